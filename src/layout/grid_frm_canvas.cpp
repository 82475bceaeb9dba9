#include "layout/grid_frm.h"

namespace olpra {

void Grid_Frm::Draw_Grid() {}

void Grid_Frm::Draw_Polygons() {}

void Grid_Frm::Draw_Sprinklers() {}

void Grid_Frm::Size_Layout_Grid() {}

void Grid_Frm::Form_Resize() {}

void Grid_Frm::HScroll1_Change() {}

void Grid_Frm::HScroll1_Scroll() {}

void Grid_Frm::VScroll1_Change() {}

void Grid_Frm::VScroll1_Scroll() {}

void Grid_Frm::Pic_Gray_Click(int /*Index*/) {}

void Grid_Frm::Pic_Gray_DblClick(int /*Index*/) {}

void Grid_Frm::Mnu_Grid_Size_Click() {}

bool Grid_Frm::Pic_Gray_Event(int /*Index*/, QEvent* /*Event*/) {
    return false;
}

} // namespace olpra
