#include "layout/grid_frm.h"

namespace olpra {

void Grid_Frm::Img_Tools_Click(int /*Index*/) {}

void Grid_Frm::Select_Current_Tool(int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {}

void Grid_Frm::Pic_Grid_MouseDown(int /*Button*/, int /*Shift*/, float& /*X*/, float& /*Y*/) {}

void Grid_Frm::Pic_Grid_MouseMove(int /*Button*/, int /*Shift*/, float& /*X*/, float& /*Y*/) {}

void Grid_Frm::Pic_Grid_MouseUp(int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {}

void Grid_Frm::Pic_Grid_DblClick() {}

void Grid_Frm::Cmd_Spr_Click() {}

void Grid_Frm::Mnu_Undo_Click() {}

void Grid_Frm::Cmd_Clear_Click() {}

void Grid_Frm::Cmd_Anchor_Click() {}

void Grid_Frm::Pic_Grid_KeyDown(int /*Key_Code*/, int /*Shift*/) {}

void Grid_Frm::Pic_Grid_KeyPress(int /*Key_Ascii*/) {}

void Grid_Frm::Pic_Grid_LostFocus() {}

bool Grid_Frm::Pic_Grid_Event(QEvent* /*Event*/) {
    return false;
}

} // namespace olpra
