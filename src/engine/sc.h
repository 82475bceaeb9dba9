// The scheduling coefficient: the mean of the whole grid over the mean of its
// driest near-square window, together with the wettest window.
#pragma once

#include <cstdint>

#include "common/state.h"

namespace olpra {

// The wanted number of window cells for a window of Pct percent of one
// head-by-lateral spacing area: with c the width of one column of the whole
// pattern (Head_Spc over Mirror_Cols x Grid_Cols), (Head_Spc / c) x
// (Lat_Spc / c) x Pct / 100, rounded with halves to even.
std::int16_t SC_Window_Cells(float Head_Spc, float Lat_Spc, std::int16_t Mirror_Cols,
                             std::int16_t Grid_Cols, std::int16_t Pct);

// Turns the wanted count in Win_Cells into the window's shape: the largest of
// 2 x 1, 2 x 2, 3 x 2, 3 x 3 ... 50 x 50 (rows x columns) that does not
// exceed it, turned to lie along the longer spacing, at least 2 x 2.  Sets
// Win_Rows and Win_Cols and leaves the actual count in Win_Cells.
void Set_SC_Window_Shape(Stat_Results& Stats, float Head_Spc, float Lat_Spc);

// The search over an overlap pattern, whose windows may reach past its edges
// into the neighbouring repetitions of the pattern: mirrored for a pattern
// from a profile, periodic for a pattern from a full grid.  Needs a current
// Stat_Mean and the wanted cell count in Win_Cells.
void Calc_Overlap_SC(const Grid_State& Grid, const Spacing_Inputs& Spacing,
                     const Test_Info_Rec& Cur_Test, Stat_Results& Stats);

// The search over a full-grid test evaluated without overlap: windows stay
// inside the grid and every cell lies in some window.
void Calc_Grid_SC(const Grid_State& Grid, const Spacing_Inputs& Spacing, Stat_Results& Stats);

} // namespace olpra
