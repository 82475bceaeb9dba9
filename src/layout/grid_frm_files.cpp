#include "layout/grid_frm.h"

namespace olpra {

void Grid_Frm::Mnu_New_Click() {}

void Grid_Frm::Mnu_Open_Click() {}

void Grid_Frm::Mnu_Save_Click(int /*Index*/) {}

void Grid_Frm::Mnu_Data_Click(int /*Index*/) {}

void Grid_Frm::Read_Program_List() {}

void Grid_Frm::Save_Program_List() {}

void Grid_Frm::Save_Sprinkler_List(const std::string& /*Folder*/) {}

void Grid_Frm::Read_Sprinkler_List(const std::string& /*Folder*/) {}

void Grid_Frm::Cmb_Sprs_Click(int /*Index*/) {}

void Grid_Frm::Cmb_Sprs_GotFocus(int /*Index*/) {}

void Grid_Frm::Cmd_Srch_Click() {}

} // namespace olpra
