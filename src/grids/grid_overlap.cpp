#include "grids/grid_overlap.h"

namespace olpra {

void Grid_Overlap_Command(Full_Grids&, const Grid_Overlap_Services&, const Grid_Print_Services&) {}

} // namespace olpra
