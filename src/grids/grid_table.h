// The grid window's value table: the application rate of every point of the
// current grid, row and column numbers as headings.
#pragma once

#include "common/state.h"

class QTableWidget;

namespace olpra {

// Fills Table from Cur_Grid: Grid_Rows + 1 rows and Grid_Cols + 1 columns
// (row 0 and column 0 the headings), each point's rate per hour in display
// units formatted with Depth_Format, "Head" for the head's cell, an empty
// cell for a rate of 0 or less.
void Fill_GridC(QTableWidget& Table, const Program_State& State);

} // namespace olpra
