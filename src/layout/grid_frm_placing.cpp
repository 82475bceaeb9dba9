#include "layout/grid_frm.h"

namespace olpra {

void Grid_Frm::Place_Mouse_Down(int /*Button*/, float& /*X*/, float& /*Y*/) {}

void Grid_Frm::Place_Hover(float /*X*/, float /*Y*/) {}

void Grid_Frm::Place_Mouse_Move(float& /*X*/, float& /*Y*/) {}

void Grid_Frm::Place_Mouse_Up(float /*X*/, float /*Y*/) {}

void Grid_Frm::Place_DblClick() {}

void Grid_Frm::Mnu_Across_Click() {}

void Grid_Frm::Mnu_Down_Click() {}

void Grid_Frm::Mnu_AandD_Click() {}

void Grid_Frm::Mnu_Heads_Click() {}

void Grid_Frm::Cmd_Close_Head_Click() {}

void Grid_Frm::Mnu_Run_Time_Click() {}

void Grid_Frm::Mnu_Deg_Click(int /*Index*/) {}

} // namespace olpra
