// Rate distributions of the current grid: the deviation histogram, the
// absolute histogram and the field-area distribution.  Each reads the cells
// of rows 1 to Grid_Rows and columns 1 to Grid_Cols, rows in the outer loop,
// and needs a current Calc_Grid_Stats run (Stat_Mean, and Stat_Max for the
// absolute histogram).
#pragma once

#include "common/state.h"

namespace olpra {

// Number of classes of both histograms less one: Hist_Classes(0..41).
inline constexpr int Hist_Last_Class = 41;

// Histogram of the cells relative to the mean in 41 classes of 5 % of the
// mean: class k (0 to 40) holds the cells above the upper bound of class
// k - 1 and at most Stat_Mean x (0.025 + 0.05 k), the bounds stepped in
// 32-bit floats.  Class 0 takes everything up to 2.5 % of the mean, zeros
// included; a value on a bound belongs to the lower class; cells above the
// last bound (about 2.025 x the mean) are not counted.  Entry 41 stays 0.
// Sets Hist_Max to the largest count of classes 0 to 40; leaves Hist_Top and
// Hist_Cells unchanged.
void Calc_Histogram_Pct(const Grid_State& Grid, const Stat_Results& Stats, Hist_State& Hist);

// Histogram in absolute units in 42 classes of width w = Hist_Top / 41,
// class k centred on k x w and holding the cells above k x w - w / 2 and at
// most k x w + w / 2.  Hist_Top is 2 x Stat_Mean, or 1.1 x Stat_Max when that
// is larger.  Hist_Cells counts every cell visited, classed or not; Hist_Max
// is the largest count of classes 0 to 41.  A grid whose top is 0 (all cells
// 0) puts its cells of 0 or less in class 0.
void Calc_Histogram_Abs(const Grid_State& Grid, const Stat_Results& Stats, Hist_State& Hist);

// The field-area distribution: every cell divided by Stat_Mean in
// Hist_Classes(1..n), n = Grid_Rows x Grid_Cols, sorted from the wettest to
// the driest, with Hist_Classes(0) = 0.  With a mean of 0 the relative values
// are undefined and every entry is left 0.  Leaves Hist_Max, Hist_Top and
// Hist_Cells unchanged.
void Sort_Grid_Values(const Grid_State& Grid, const Stat_Results& Stats, Hist_State& Hist);

} // namespace olpra
