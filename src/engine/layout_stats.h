// Uniformity statistics and the scheduling coefficient of a whole layout's
// coverage.
#pragma once

#include <cstdint>

#include "common/array2d.h"
#include "common/state.h"
#include "common/unit_set.h"

namespace olpra {

// The coverage of a layout as the layout designer computes it.
struct Layout_Coverage {
    // Indexed (column x, row y), x from -1 to Lay_Width + 1 and y from -1 to
    // Lay_Height + 1.  A negative cell lies outside the irrigated area or in a
    // blocked part; every other cell holds the application rate as a whole
    // number in storage units (the rate times Depth_Round).
    Array2D<std::int16_t> Cell_Map;
    // The layout's extent in grid units (1 to 200).
    std::int32_t Lay_Width = 0;
    std::int32_t Lay_Height = 0;
    // The length of one grid unit, in feet or metres.
    float Unit_Length = 0;
};

// Mean, smallest and largest cell (as rates: stored values over Depth_Round),
// low-quarter DU and CU of the cells in rows 1 to Lay_Height and columns 1 to
// Lay_Width that are not negative, zero cells included.  Leaves those cells in
// ascending order in Hist_Classes(1..n), with Hist_Classes(0) = 0.  A layout
// with no counted cell gives 0 for every figure; with fewer than four the low
// quarter is the lowest cell.  Does not touch the scheduling-coefficient
// results.
void Calc_Layout_Stats(const Layout_Coverage& Layout, const Unit_Set& Cur_Units,
                       Stat_Results& Stats, Hist_State& Hist);

// What a layout window search found.
struct Layout_SC_Result {
    // The window's number of cells, Win_Rows x Win_Cols.
    std::int16_t Window_Cells = 0;
    // False when no window lies wholly inside the irrigated area; the SC is
    // then 0 and the window positions are 0 and mean nothing.
    bool Window_Found = false;
    // Means of the driest and the wettest window, as rates.
    float Dry_Mean = 0;
    float Wet_Mean = 0;
};

// The window for an area of Window_Area square layout units: the largest of
// 2 x 1, 2 x 2, 3 x 2, 3 x 3 ... 19 x 19 cells (rows x columns) whose area in
// square units fits in it, turned to lie along the layout's longer side, at
// least 2 x 2.  Sets Win_Rows and Win_Cols and returns their product; leaves
// Win_Cells as it is.
std::int16_t Set_Layout_SC_Window_Shape(float Window_Area, const Layout_Coverage& Layout,
                                        const Unit_Set& Cur_Units, Stat_Results& Stats);

// Searches the driest and the wettest window of Window_Area square units over
// the coverage, among the windows that lie wholly inside the irrigated area,
// and sets Win_Rows, Win_Cols, Dry_Row, Dry_Col, Wet_Row, Wet_Col (Cell_Map
// indices of the window's first row and column) and Stat_SC = Stat_Mean over
// the driest mean.  Needs Stat_Mean from Calc_Layout_Stats on the same
// coverage.  Leaves Win_Cells, SC_Win_Rows, SC_Win_Cols, Dry_Mean and Wet_Mean
// as they are.
Layout_SC_Result Calc_Layout_SC(const Layout_Coverage& Layout, const Unit_Set& Cur_Units,
                                float Window_Area, Stat_Results& Stats);

} // namespace olpra
