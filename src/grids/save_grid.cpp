#include "grids/save_grid.h"

namespace olpra {

bool Save_Grid(Program_State&, const Grid_Test_Texts&, const Save_Grid_Hooks&) { return false; }

} // namespace olpra
