// The layout window's evaluation: "Show densogram" and its slider, the
// densogram view's paint, grid toggle and copy, the scheduling coefficient
// and the comparison entry.
#include "layout/grid_frm.h"

namespace olpra {

void Grid_Frm::Cmd_Close_Click() {}

void Grid_Frm::Slider1_Click() {}

void Grid_Frm::Slider1_Scroll() {}

void Grid_Frm::Cmd_SC_Click() {}

void Grid_Frm::Cmd_Grid_Click() {}

void Grid_Frm::Pic_Grid_Paint() {}

void Grid_Frm::Draw_Densogram() {}

void Grid_Frm::Copy_Densogram() {}

void Grid_Frm::Cmd_Compare_Click() {}

} // namespace olpra
