#include "grids/grid_table.h"

namespace olpra {

void Fill_GridC(QTableWidget&, const Program_State&) {}

} // namespace olpra
