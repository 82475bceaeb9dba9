/*
 * Checks the layout statistics and the SC window search against coverage grids built by hand. In
 * these grids a negative cell lies outside the area, and the ring at index -1 and Width + 1 exists
 * but is never counted. Calc_Layout_Stats reads cells x 1..Lay_Width, y 1..Lay_Height into
 * Stat_Results and the histogram classes; a cell of 30 gives 0.03 in English units and 3.0 in
 * metric. Calc_Layout_SC sizes a near-square window from an area, walks it from row and column 0,
 * records the driest and wettest positions and sets Stat_SC from the Stat_Mean already in
 * Stat_Results. Stat_Mean must therefore be set first, either by Calc_Layout_Stats or by hand as
 * several tests do. Plain_Search is a brute-force reference for that walk.
 */
#include "engine/layout_stats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/units.h"
#include "test_support.h"

namespace olpra {
namespace {

using test::English;

// Unit set with metric units switched on; under it cells are divided by 10 rather than by 1000 as
// under English().
Unit_Set Metric() {
    Unit_State S;
    Set_Metric_Units(S);
    return S.Cur_Units;
}

// A layout Width x Height units of Unit_Length, every cell of the coverage
// grid (border included) holding Fill.
Layout_Coverage Layout_Of(int Width, int Height, std::int16_t Fill, float Unit_Length = 1.0f) {
    Layout_Coverage L;
    L.Lay_Width = Width;
    L.Lay_Height = Height;
    L.Unit_Length = Unit_Length;
    // Index ranges run -1..Width+1 and -1..Height+1, so callers may address the outer ring and row
    // and column 0, which the SC walk reads.
    L.Cell_Map.Redim(-1, Width + 1, -1, Height + 1, Fill);
    return L;
}

// Sets the cells x = X0..X1, y = Y0..Y1 to Value.
void Fill_Block(Layout_Coverage& L, int X0, int X1, int Y0, int Y1, std::int16_t Value) {
    // Both bounds are inclusive, so Fill_Block(L, 1, 2, 1, 2, V) sets four cells.
    for (int Y = Y0; Y <= Y1; ++Y) {
        for (int X = X0; X <= X1; ++X) {
            L.Cell_Map(X, Y) = Value;
        }
    }
}

TEST(LayoutStats, FourCellsInsideTheArea) {
    Layout_Coverage L = Layout_Of(6, 5, -1);
    L.Cell_Map(2, 1) = 30;
    L.Cell_Map(5, 2) = 10;
    L.Cell_Map(1, 4) = 40;
    L.Cell_Map(6, 5) = 20;
    Stat_Results S;
    Hist_State H;
    Calc_Layout_Stats(L, English(), S, H);
    // Counted cells are 10, 20, 30, 40 and the rest are -1, so the mean of 25 thousandths gives
    // 0.025.
    EXPECT_FLOAT_EQ(S.Stat_Mean, 0.025f);
    EXPECT_FLOAT_EQ(S.Stat_Min, 0.01f);
    EXPECT_FLOAT_EQ(S.Stat_Max, 0.04f);
    // The lowest quarter of four cells is the single 10, so DU = 10 / 25 = 0.4.
    EXPECT_FLOAT_EQ(S.Stat_DU, 0.4f);
    // CU = 1 - (15 + 5 + 5 + 15) / 100 = 0.6, the summed absolute deviation over the summed
    // values.
    EXPECT_FLOAT_EQ(S.Stat_CU, 0.6f);
    // The classes are compared in raw cell units, not in converted depths.
    EXPECT_EQ(H.Hist_Classes, (std::vector<float>{0, 10, 20, 30, 40}));
}

TEST(LayoutStats, MetricCellsAreTenthsOfAMillimetre) {
    Layout_Coverage L = Layout_Of(2, 2, 0);
    Fill_Block(L, 1, 2, 1, 2, 0);
    L.Cell_Map(1, 1) = 10;
    L.Cell_Map(2, 1) = 20;
    L.Cell_Map(1, 2) = 30;
    L.Cell_Map(2, 2) = 40;
    Stat_Results S;
    Hist_State H;
    Calc_Layout_Stats(L, Metric(), S, H);
    // Dividing by 10 turns 10..40 into 1..4, while DU and CU are ratios and match the English
    // case.
    EXPECT_FLOAT_EQ(S.Stat_Mean, 2.5f);
    EXPECT_FLOAT_EQ(S.Stat_Min, 1.0f);
    EXPECT_FLOAT_EQ(S.Stat_Max, 4.0f);
    EXPECT_FLOAT_EQ(S.Stat_DU, 0.4f);
    EXPECT_FLOAT_EQ(S.Stat_CU, 0.6f);
}

TEST(LayoutStats, ZeroCellsCountAndOutsideCellsNever) {
    Layout_Coverage L = Layout_Of(4, 2, -1);
    L.Cell_Map(1, 1) = 0;
    L.Cell_Map(2, 1) = 60;
    L.Cell_Map(3, 2) = 30;
    L.Cell_Map(4, 2) = 30;
    Stat_Results S;
    Hist_State H;
    Calc_Layout_Stats(L, English(), S, H);
    // Four counted cells: 0, 60, 30, 30.
    EXPECT_FLOAT_EQ(S.Stat_Mean, 0.03f);
    // A zero cell is inside the area, so it sets the minimum and the low quarter to 0 and hence DU
    // to 0.
    EXPECT_FLOAT_EQ(S.Stat_Min, 0.0f);
    EXPECT_FLOAT_EQ(S.Stat_Max, 0.06f);
    EXPECT_FLOAT_EQ(S.Stat_DU, 0.0f);
    EXPECT_FLOAT_EQ(S.Stat_CU, 0.5f); // deviations 30 + 30 + 0 + 0 over 120
}

TEST(LayoutStats, BorderRowsAndColumnsAreNotRead) {
    // Everything outside x = 1..3, y = 1..2 holds a large value.
    Layout_Coverage L = Layout_Of(3, 2, 5000);
    // The counted block holds 100; the 5000 left in row 0, column 0 and the outer ring would raise
    // the mean and maximum if read.
    Fill_Block(L, 1, 3, 1, 2, 100);
    Stat_Results S;
    Hist_State H;
    Calc_Layout_Stats(L, English(), S, H);
    EXPECT_FLOAT_EQ(S.Stat_Mean, 0.1f);
    EXPECT_FLOAT_EQ(S.Stat_Max, 0.1f);
    EXPECT_FLOAT_EQ(S.Stat_DU, 1.0f);
    EXPECT_FLOAT_EQ(S.Stat_CU, 1.0f);
    EXPECT_EQ(H.Hist_Classes.size(), 7u);
}

TEST(LayoutStats, NoCountedCellGivesZeros) {
    Layout_Coverage L = Layout_Of(5, 5, -1);
    Stat_Results S;
    // Seeded with 7 so that each zero expected below proves the field was written.
    S.Stat_Mean = S.Stat_Min = S.Stat_Max = S.Stat_DU = S.Stat_CU = 7;
    S.Stat_SC = 1.5f;
    Hist_State H;
    Calc_Layout_Stats(L, English(), S, H);
    EXPECT_EQ(S.Stat_Mean, 0.0f);
    EXPECT_EQ(S.Stat_Min, 0.0f);
    EXPECT_EQ(S.Stat_Max, 0.0f);
    EXPECT_EQ(S.Stat_DU, 0.0f);
    EXPECT_EQ(S.Stat_CU, 0.0f);
    EXPECT_EQ(S.Stat_SC, 1.5f); // the SC is not the statistics' business
}

TEST(LayoutStats, AllZeroCoverageGivesZeroDUAndCU) {
    Layout_Coverage L = Layout_Of(3, 3, 0);
    Stat_Results S;
    Hist_State H;
    Calc_Layout_Stats(L, English(), S, H);
    // With a zero mean, DU and CU would divide by zero, so both are reported as 0.
    EXPECT_EQ(S.Stat_Mean, 0.0f);
    EXPECT_EQ(S.Stat_Min, 0.0f);
    EXPECT_EQ(S.Stat_DU, 0.0f);
    EXPECT_EQ(S.Stat_CU, 0.0f);
}

TEST(LayoutStats, FewerThanFourCellsTakeTheLowestAsTheLowQuarter) {
    Layout_Coverage L = Layout_Of(3, 1, -1);
    L.Cell_Map(1, 1) = 20;
    L.Cell_Map(3, 1) = 60;
    Stat_Results S;
    Hist_State H;
    Calc_Layout_Stats(L, English(), S, H);
    // Cells 20 and 60 are counted and (2, 1) is outside, giving a mean of 0.04. With fewer than
    // four cells the lowest value, 20, forms the low quarter alone, so DU = 20 / 40 = 0.5.
    EXPECT_FLOAT_EQ(S.Stat_Mean, 0.04f);
    EXPECT_FLOAT_EQ(S.Stat_DU, 0.5f);
}

TEST(LayoutStats, AllCellsAtTheTopOfTheRangeGiveTheTrueMinimum) {
    Layout_Coverage L = Layout_Of(2, 2, 32000);
    Stat_Results S;
    Hist_State H;
    Calc_Layout_Stats(L, English(), S, H);
    // 32000 is near the top of int16_t; the minimum must still come out as 32.0, found from the
    // cells themselves.
    EXPECT_FLOAT_EQ(S.Stat_Min, 32.0f);
    EXPECT_FLOAT_EQ(S.Stat_Max, 32.0f);
}

TEST(LayoutSCWindow, ShapeIsTheLargestNearSquareWhoseAreaFits) {
    struct Case {
        float Area;
        float Unit_Length;
        int Width, Height;
        int Rows, Cols, Cells;
    };
    // Each row holds area, unit length, width and height, then the expected rows, columns and
    // cells. Area 95 fits 10 x 9 (90) but not 10 x 10; the larger count goes to columns on a wider
    // layout and to rows otherwise. Areas under four cells, including 0, still give 2 x 2. On
    // these 50 x 50 layouts the window stops at 19 x 19, so 1000 gives 361. A unit length of 2
    // quarters the cell count, so 100 gives 5 x 5.
    const Case Cases[] = {
        {100, 1, 50, 50, 10, 10, 100}, {95, 1, 50, 50, 10, 9, 90},
        {95, 1, 60, 50, 9, 10, 90},    {95, 1, 50, 60, 10, 9, 90},
        {1, 1, 50, 50, 2, 2, 4},       {1000, 1, 50, 50, 19, 19, 361},
        {342, 1, 50, 50, 19, 18, 342}, {341.9f, 1, 50, 50, 18, 18, 324},
        {100, 2, 50, 50, 5, 5, 25},    {6, 1, 50, 50, 3, 2, 6},
        {0, 1, 50, 50, 2, 2, 4},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Area);
        const Layout_Coverage L = Layout_Of(C.Width, C.Height, 100, C.Unit_Length);
        Stat_Results S;
        S.Win_Cells = 77;
        const Layout_SC_Result R = Calc_Layout_SC(L, English(), C.Area, S);
        EXPECT_EQ(S.Win_Rows, C.Rows);
        EXPECT_EQ(S.Win_Cols, C.Cols);
        EXPECT_EQ(R.Window_Cells, C.Cells);
        EXPECT_EQ(S.Win_Cells, 77); // the grid windows' count is not touched
    }
}

TEST(LayoutSC, RepeatedSearchesKeepTheWindow) {
    const Layout_Coverage L = Layout_Of(40, 40, 100);
    Stat_Results S;
    // Three searches share one Stat_Results, so a window size left by one search must not alter
    // the next.
    for (int Run = 0; Run < 3; ++Run) {
        EXPECT_EQ(Calc_Layout_SC(L, English(), 100.0f, S).Window_Cells, 100);
        EXPECT_EQ(S.Win_Rows, 10);
    }
}

TEST(LayoutSC, UniformCoverageGivesOneAndTheFirstWindow) {
    Layout_Coverage L = Layout_Of(12, 10, 250);
    Stat_Results S;
    Hist_State H;
    Calc_Layout_Stats(L, English(), S, H);
    S.Dry_Mean = 3;
    S.Wet_Mean = 4;
    // Arbitrary values in the grid-window fields, checked again at the end.
    S.SC_Win_Rows = 5;
    const Layout_SC_Result R = Calc_Layout_SC(L, English(), 9.0f, S);
    // Every 3 x 3 window has mean 0.25, and ties keep the first window walked, so both positions
    // are (0, 0) and SC = 0.25 / 0.25 = 1.
    EXPECT_TRUE(R.Window_Found);
    EXPECT_FLOAT_EQ(S.Stat_SC, 1.0f);
    EXPECT_FLOAT_EQ(R.Dry_Mean, 0.25f);
    EXPECT_FLOAT_EQ(R.Wet_Mean, 0.25f);
    EXPECT_EQ(S.Dry_Row, 0);
    EXPECT_EQ(S.Dry_Col, 0);
    EXPECT_EQ(S.Wet_Row, 0);
    EXPECT_EQ(S.Wet_Col, 0);
    // The grid windows' results stay.
    EXPECT_EQ(S.Dry_Mean, 3.0f);
    EXPECT_EQ(S.Wet_Mean, 4.0f);
    EXPECT_EQ(S.SC_Win_Rows, 5);
}

TEST(LayoutSC, FindsTheDriestAndWettestWindows) {
    Layout_Coverage L = Layout_Of(10, 8, -1);
    // Row 0 and column 0 stay -1, so any window touching them is skipped.
    Fill_Block(L, 1, 10, 1, 8, 100);
    Fill_Block(L, 3, 5, 2, 4, 40);  // a dry 3 x 3 patch
    Fill_Block(L, 7, 8, 5, 6, 300); // a wet 2 x 2 patch
    Stat_Results S;
    Hist_State H;
    Calc_Layout_Stats(L, English(), S, H);
    const Layout_SC_Result R = Calc_Layout_SC(L, English(), 4.0f, S);
    ASSERT_TRUE(R.Window_Found);
    // Area 4 at unit length 1 gives a 2 x 2 window; Row positions are y and Col positions are x.
    EXPECT_EQ(S.Win_Rows, 2);
    EXPECT_EQ(S.Win_Cols, 2);
    // The first 2 x 2 window wholly in the dry patch, in walk order.
    EXPECT_EQ(S.Dry_Row, 2);
    EXPECT_EQ(S.Dry_Col, 3);
    EXPECT_EQ(S.Wet_Row, 5);
    EXPECT_EQ(S.Wet_Col, 7);
    // Means of 40 and 300 thousandths; SC is the Stat_Mean from the statistics divided by the dry
    // mean.
    EXPECT_FLOAT_EQ(R.Dry_Mean, 0.04f);
    EXPECT_FLOAT_EQ(R.Wet_Mean, 0.3f);
    EXPECT_FLOAT_EQ(S.Stat_SC, S.Stat_Mean / 0.04f);
}

TEST(LayoutSC, WindowTouchingACellOutsideTheAreaIsSkipped) {
    Layout_Coverage L = Layout_Of(8, 8, 100);
    // The driest window would be the one at x 1, y 1 over the dry patch, but
    // its cell (1, 2) lies outside the area while its other three are inside.
    Fill_Block(L, 1, 2, 1, 2, 10);
    L.Cell_Map(1, 2) = -1;
    Stat_Results S;
    S.Stat_Mean = 0.1f;
    // Stat_Mean is set directly, without Calc_Layout_Stats, so that SC has a nonzero numerator.
    const Layout_SC_Result R = Calc_Layout_SC(L, English(), 4.0f, S);
    ASSERT_TRUE(R.Window_Found);
    // Of the rest, x 1..2, y 0..1 holds 100, 100, 10, 10: mean 55; x 2..3,
    // y 1..2 holds 10, 100, 10, 100, as dry but later in the walk.
    EXPECT_EQ(S.Dry_Row, 0);
    EXPECT_EQ(S.Dry_Col, 1);
    EXPECT_FLOAT_EQ(R.Dry_Mean, 0.055f);
}

TEST(LayoutSC, WalkReachesColumnZeroButNeverColumnLayWidth) {
    Layout_Coverage L = Layout_Of(6, 6, 100);
    // Dry cells in the last column and the last row are never read...
    Fill_Block(L, 6, 6, 0, 6, 0);
    Fill_Block(L, 0, 6, 6, 6, 0);
    Stat_Results S;
    S.Stat_Mean = 0.1f;
    Layout_SC_Result R = Calc_Layout_SC(L, English(), 4.0f, S);
    // Every window read holds 100, so the dry mean is 0.1 and SC = 0.1 / 0.1 = 1.
    EXPECT_FLOAT_EQ(R.Dry_Mean, 0.1f);
    EXPECT_FLOAT_EQ(S.Stat_SC, 1.0f);
    // ... while those in column 0 and row 0 are.
    L.Cell_Map(0, 0) = 20;
    R = Calc_Layout_SC(L, English(), 4.0f, S);
    EXPECT_EQ(S.Dry_Row, 0);
    EXPECT_EQ(S.Dry_Col, 0);
    // The window at (0, 0) averages (20 + 100 + 100 + 100) / 4 = 80 thousandths.
    EXPECT_FLOAT_EQ(R.Dry_Mean, 0.08f);
}

TEST(LayoutSC, NoWindowInsideTheAreaGivesZeroAndNoPositions) {
    Layout_Coverage L = Layout_Of(10, 10, 100);
    Stat_Results S;
    S.Stat_Mean = 0.1f;
    Fill_Block(L, 2, 2, 2, 2, 10);
    ASSERT_TRUE(Calc_Layout_SC(L, English(), 4.0f, S).Window_Found);
    // The patch at (2, 2) first lies in the window at row 1, leaving a nonzero position for the
    // failing search below to reset.
    ASSERT_NE(S.Dry_Row, 0);

    // A strip one cell wide: no 2 x 2 window fits.
    Layout_Coverage Narrow = Layout_Of(10, 10, -1);
    Fill_Block(Narrow, 0, 9, 4, 4, 100);
    const Layout_SC_Result R = Calc_Layout_SC(Narrow, English(), 4.0f, S);
    EXPECT_FALSE(R.Window_Found);
    // Window_Cells still reports the 2 x 2 size although no window was found.
    EXPECT_EQ(R.Window_Cells, 4);
    EXPECT_EQ(S.Stat_SC, 0.0f);
    EXPECT_EQ(S.Dry_Row, 0);
    EXPECT_EQ(S.Dry_Col, 0);
    EXPECT_EQ(S.Wet_Row, 0);
    EXPECT_EQ(S.Wet_Col, 0);

    // A window larger than the layout.
    const Layout_Coverage Small = Layout_Of(5, 5, 100);
    // Area 100 asks for 10 x 10, which is more than the 5 x 5 layout holds.
    EXPECT_FALSE(Calc_Layout_SC(Small, English(), 100.0f, S).Window_Found);
    EXPECT_EQ(S.Stat_SC, 0.0f);
}

TEST(LayoutSC, DryWindowOfZerosGivesZero) {
    Layout_Coverage L = Layout_Of(6, 6, 100);
    Fill_Block(L, 2, 3, 2, 3, 0);
    Stat_Results S;
    S.Stat_Mean = 0.1f;
    const Layout_SC_Result R = Calc_Layout_SC(L, English(), 4.0f, S);
    EXPECT_TRUE(R.Window_Found);
    // A zero dry mean would make SC a division by zero, so it is reported as 0.
    EXPECT_EQ(R.Dry_Mean, 0.0f);
    EXPECT_EQ(S.Stat_SC, 0.0f);
    EXPECT_EQ(S.Dry_Row, 2);
    EXPECT_EQ(S.Dry_Col, 2);
}

// Each window summed on its own, row by row, abandoned at its first cell
// outside the area.
struct Plain_Result {
    // Found turns true at the first window wholly inside, and that window sets both extremes.
    bool Found = false;
    float Dry = 0, Wet = 0;
    int Dry_Row = 0, Dry_Col = 0, Wet_Row = 0, Wet_Col = 0;
};

Plain_Result Plain_Search(const Layout_Coverage& L, int R, int C) {
    Plain_Result P;
    // Start positions run from 0 to Height - R and Width - C inclusive, the same range the tests
    // above expect from Calc_Layout_SC.
    for (int Y = 0; Y <= L.Lay_Height - R; ++Y) {
        for (int X = 0; X <= L.Lay_Width - C; ++X) {
            float Sum = 0;
            bool Inside = true;
            // The break leaves only the column loop; the Inside test in this condition ends the
            // row loop too.
            for (int Yy = Y; Yy < Y + R && Inside; ++Yy) {
                for (int Xx = X; Xx < X + C; ++Xx) {
                    if (L.Cell_Map(Xx, Yy) < 0) {
                        Inside = false;
                        break;
                    }
                    // Float sums in row-major order, whose means the test below compares with
                    // exact equality.
                    Sum = Sum + static_cast<float>(L.Cell_Map(Xx, Yy));
                }
            }
            if (!Inside) {
                continue;
            }
            const float Mean = Sum / static_cast<float>(R * C);
            // Strict comparisons keep the earliest window in walk order on ties.
            if (!P.Found || Mean < P.Dry) {
                P.Dry = Mean;
                P.Dry_Row = Y;
                P.Dry_Col = X;
            }
            if (!P.Found || Mean > P.Wet) {
                P.Wet = Mean;
                P.Wet_Row = Y;
                P.Wet_Col = X;
            }
            P.Found = true;
        }
    }
    return P;
}

TEST(LayoutSC, MatchesAPlainWalkOnAnIrregularArea) {
    // The fixed seed makes the grid, and so any failure, reproducible.
    std::mt19937 Gen(12345);
    std::uniform_int_distribution<int> Value(0, 32767);
    std::uniform_int_distribution<int> Percent(0, 99);
    for (const float Area : {4.0f, 95.0f, 1000.0f}) {
        // Starting every cell at -1 leaves the ring at x -1 and 84 and y -1 and 62 outside, since
        // the fill loop skips it.
        Layout_Coverage L = Layout_Of(83, 61, -1);
        for (int Y = 0; Y <= 61; ++Y) {
            for (int X = 0; X <= 83; ++X) {
                // Mostly inside, with scattered holes and a blocked corner.
                if (Percent(Gen) >= 1 && !(X > 60 && Y > 40)) {
                    L.Cell_Map(X, Y) = static_cast<std::int16_t>(Value(Gen));
                }
            }
        }
        Stat_Results S;
        // Arbitrary Stat_Mean so that SC is computed; its value is not checked.
        S.Stat_Mean = 16.0f;
        const Layout_SC_Result R = Calc_Layout_SC(L, English(), Area, S);
        // The reference uses the window size Calc_Layout_SC chose, so only the search itself is
        // compared.
        const Plain_Result P = Plain_Search(L, S.Win_Rows, S.Win_Cols);
        SCOPED_TRACE(Area);
        ASSERT_TRUE(P.Found);
        ASSERT_TRUE(R.Window_Found);
        // In English units the means are the raw means divided by 1000, compared with no
        // tolerance.
        EXPECT_EQ(R.Dry_Mean, P.Dry / 1000.0f);
        EXPECT_EQ(R.Wet_Mean, P.Wet / 1000.0f);
        EXPECT_EQ(S.Dry_Row, P.Dry_Row);
        EXPECT_EQ(S.Dry_Col, P.Dry_Col);
        EXPECT_EQ(S.Wet_Row, P.Wet_Row);
        EXPECT_EQ(S.Wet_Col, P.Wet_Col);
    }
}

} // namespace
} // namespace olpra
