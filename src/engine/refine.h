// Transformations of the current grid: refinement to twice the resolution,
// and turning a full-grid test about its head by any angle.
#pragma once

#include "common/state.h"

namespace olpra {

// Refines the current grid of R x C values to 2R - 1 x 2C - 1: the old
// values keep the odd rows and columns, a new point between two old ones
// gets their mean, and a new point between four gets the mean of the two
// means beside it.  The head marker (a cell holding exactly 9999; the last
// one in row order when there are several) is replaced by the mean of its
// neighbours below, above, right and left inside the grid while the new
// points are computed, their sum kept as a whole number rounded after each
// addition, and stands again in its refined cell afterwards.  Row 0 and
// column 0 of the result hold 0.  For full-grid data (Data_Source 2) the
// head position moves with the grid.  Grid_Refine is left to the caller.  A
// grid without a row or a column, or one whose refinement would not fit the
// row and column counts, is left as it is.
void Double_Grid(Grid_State& Grid, const Spacing_Inputs& Spacing);

// Turns the full-grid test in Grid about the centre of its head cell by
// Angle degrees, clockwise as the grid is drawn (row 1 at the top, column 1
// at the left): at 90 degrees the cell right of the head receives what lay
// above it.  The result is a square grid of rows and columns 0 to N with the
// head at (N / 2, N / 2), N being twice the larger distance from the head to
// row 0, the last row, column 0 or the last column; every cell is read from
// the old grid by bilinear interpolation, cells that fall outside it hold 0.
// Cur_Grid is dimensioned 0 to N + 1 each way, Grid_Rows = Grid_Cols = N.
// Unless the type code reads as 0 or 9 (head between cells) or the head lies
// in row or column 0, the head cell first takes the mean of its neighbours
// below, above, right and left inside the grid, or 0 when it has none; the
// turned grid holds no marker.  On return Angle holds the same angle in
// radians, pi being taken as the 32-bit value of 3.141593.
void Spin_Grid(Grid_State& Grid, float& Angle);

} // namespace olpra
