#include "grids/grid_3d.h"

namespace olpra {

void Draw_3D_View(Program_State&, const Grid_3D_Controls&, Grid_3D_Vars&) {}

} // namespace olpra
