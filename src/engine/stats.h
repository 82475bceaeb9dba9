// Uniformity statistics of the current grid.
#pragma once

#include "common/state.h"

namespace olpra {

// Mean, smallest and largest cell, low-quarter distribution uniformity (DU)
// and Christiansen's coefficient of uniformity (CU) of the cells in rows 1 to
// Grid_Rows and columns 1 to Grid_Cols, zero cells included.  Leaves the cell
// values in ascending order in Hist_Classes(1..n), with Hist_Classes(0) = 0.
// Does not touch the scheduling-coefficient results.
void Calc_Grid_Stats(const Grid_State& Grid, Stat_Results& Stats, Hist_State& Hist);

// The same statistics, bit for bit, for a run of many evaluations that needs
// the cells in order only at its end: only the low quarter is put in order
// (Hist_Classes(1..q), q = n / 4, at least 1) and the other cells follow it
// in no particular order.  Sort_Stat_Cells then leaves Hist_Classes as
// Calc_Grid_Stats would have.
void Calc_Grid_Stats_Low_Quarter(const Grid_State& Grid, Stat_Results& Stats, Hist_State& Hist);
void Sort_Stat_Cells(Hist_State& Hist);

} // namespace olpra
