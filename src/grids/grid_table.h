// The grid window's value table: the application rate of every point of the
// current grid, row and column numbers as headings.
#pragma once

#include <string>

#include "common/state.h"

class QTableWidget;

namespace olpra {

// Fills Table from Cur_Grid: Grid_Rows data rows and Grid_Cols data columns,
// numbered from 1 in the table's row and column headings (so the table's
// cell (r - 1, c - 1) shows grid point (r, c)).  A point shows its rate per
// hour in display units, v / T x 60 / Value_Round x Depth_Factor formatted
// with Depth_Format, T the test duration in minutes (the leading number of
// Test_Duration); "Head" for the head's cell (9999); an empty cell for a
// rate that reads as 0 or less, and for every point of a test without a
// duration (T empty or 0), whose rates cannot be given.
void Fill_GridC(QTableWidget& Table, const Program_State& State);

// A cell of the table, by its grid row and column (from 1); 0 for none.
struct Table_Head_Cell {
    int Row = 0;
    int Col = 0;
};

// Puts in place of "Head" the mean of the head's neighbours that exist (left,
// right, above, below), in the depth format and aligned as the other
// numbers, so that a relief stands on the neighbours' level there.  The last
// head cell found is the head; none gives {0, 0}.
Table_Head_Cell Fill_Head_Cells(QTableWidget& Table, const std::string& Depth_Format);

} // namespace olpra
