#include "grids/grid_export.h"

namespace olpra {

void Save_Catchment_Data_Command(Full_Grids&) {}

void Run_Save_Grid_Excel(Program_State&, const std::string&, QPoint, QWidget*) {}

} // namespace olpra
