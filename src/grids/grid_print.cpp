#include "grids/grid_print.h"

namespace olpra {

void Print_Grid_Command(Full_Grids&, const Grid_Print_Services&) {}

void Run_Print_Grid_Opts(Program_State&, const std::string&, QWidget*, QPoint,
                         const Grid_Print_Services&) {}

} // namespace olpra
