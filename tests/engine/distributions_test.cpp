/*
 * Checks the three distributions drawn from a catch grid. The percent histogram classes each cell
 * by its ratio to the mean. The absolute histogram classes it by depth, up to a top worked out
 * from the mean and maximum. The third is the sorted list of cell-to-mean ratios. Grids are built
 * by hand with Grid_Of, and stats come from Stats_Of or from Calc_Grid_Stats. Each case checks
 * which of the 42 classes a cell lands in and which Hist_State fields a call leaves as they were.
 */
#include "engine/distributions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/stats.h"

namespace olpra {
namespace {

// Builds a Rows by Cols grid whose cells are indexed from 1; row 0 and column 0 exist and stay
// zero. Values is read row by row and must hold Rows × Cols entries.
Grid_State Grid_Of(int Rows, int Cols, const std::vector<float>& Values) {
    Grid_State G;
    G.Grid_Rows = static_cast<std::int16_t>(Rows);
    G.Grid_Cols = static_cast<std::int16_t>(Cols);
    G.Cur_Grid.Redim(0, Rows, 0, Cols, 0.0f);
    std::size_t K = 0;
    for (int R = 1; R <= Rows; ++R) {
        for (int C = 1; C <= Cols; ++C) {
            G.Cur_Grid(R, C) = Values[K++];
        }
    }
    return G;
}

// Sets only the mean and the maximum; every other stat keeps its default.
Stat_Results Stats_Of(float Mean, float Max) {
    Stat_Results S;
    S.Stat_Mean = Mean;
    S.Stat_Max = Max;
    return S;
}

// The class that a single cell falls in, or -1 when it falls in none.
int Class_Of(const Hist_State& Hist) {
    int Found = -1;
    for (std::size_t K = 0; K < Hist.Hist_Classes.size(); ++K) {
        // On a one-cell grid each count must be 0 or 1, so a second class holding 1, or any class
        // holding another count, fails the test.
        if (Hist.Hist_Classes[K] == 1) {
            EXPECT_EQ(Found, -1) << "cell counted twice";
            Found = static_cast<int>(K);
        } else {
            EXPECT_EQ(Hist.Hist_Classes[K], 0) << "class " << K;
        }
    }
    return Found;
}

struct Class_Case {
    float Mean;
    float Max;
    float Cell;
    int Expected; // -1: counted in no class
};

// Class 0 holds ratios up to 0.025 and each later class is 0.05 wide, so class K ends at 0.025 +
// 0.05 K. So 0.96 falls in (0.925, 0.975], class 19, and 2.02 falls in (1.975, 2.025], class 40;
// beyond that a cell is counted in no class.
TEST(HistogramPct, PutsEachCellInItsClass) {
    const float Above = std::nextafter(0.025f, 1.0f);
    const Class_Case Cases[] = {
        {1.0f, 0, 1.0f, 20},
        {1.0f, 0, 0.96f, 19},
        {1.0f, 0, 0.0f, 0},
        {1.0f, 0, 2.02f, 40},
        {1.0f, 0, 2.1f, -1},
        // A value on a class bound belongs to the lower class.
        {1.0f, 0, 0.025f, 0},
        {1.0f, 0, Above, 1},
        {2.0f, 0, 0.05f, 0},
        // The last bound is the accumulated 2.0249991, not 2.025.
        {1.0f, 0, 2.0249991f, 40},
        {1.0f, 0, 2.025f, -1},
        // Negative cells lie below every bound.
        {1.0f, 0, -0.5f, 0},
    };
    for (const Class_Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "mean " << C.Mean << " cell " << C.Cell);
        const Grid_State G = Grid_Of(1, 1, {C.Cell});
        Hist_State Hist;
        // Top and cell count are seeded with odd values to show that the percent histogram leaves
        // both untouched.
        Hist.Hist_Top = 7;
        Hist.Hist_Cells = 9;
        Calc_Histogram_Pct(G, Stats_Of(C.Mean, C.Max), Hist);
        ASSERT_EQ(Hist.Hist_Classes.size(), 42u);
        EXPECT_EQ(Class_Of(Hist), C.Expected);
        EXPECT_EQ(Hist.Hist_Top, 7);
        EXPECT_EQ(Hist.Hist_Cells, 9);
    }
}

TEST(HistogramPct, CountsAGridAndFindsTheLargestClass) {
    // Mean 1: two cells in class 20, one each in 0, 19 and 40, one not
    // counted.
    const Grid_State G = Grid_Of(2, 3, {1.0f, 0.96f, 0, 2.02f, 1.01f, 2.1f});
    Hist_State Hist;
    Calc_Histogram_Pct(G, Stats_Of(1.0f, 2.1f), Hist);
    std::vector<float> Expected(42, 0.0f);
    Expected[0] = 1;
    Expected[19] = 1;
    Expected[20] = 2;
    Expected[40] = 1;
    EXPECT_EQ(Hist.Hist_Classes, Expected);
    // Hist_Max is the largest class count, here the two cells of class 20 (1.0 and 1.01).
    EXPECT_EQ(Hist.Hist_Max, 2);
}

// Classes are Top / 41 wide, and Top is 2 at mean 1 and maximum 1.5. So 0.5 is 10.25 widths, class
// 10, and 2.0 is exactly 41 widths, class 41. With maximum 3 the top is 3.3, and 3.0 lands in
// class 37.
TEST(HistogramAbs, PutsEachCellInItsClass) {
    // Maximum 0.34 at mean 0.17: 41 added widths would pass the top, yet the
    // top cell still lands in class 41.
    const Class_Case Cases[] = {
        {1.0f, 1.5f, 0.0f, 0},  {1.0f, 1.5f, 0.5f, 10}, {1.0f, 1.5f, 2.0f, 41},
        {1.0f, 3.0f, 3.0f, 37}, {1.0f, 3.0f, 3.3f, 41}, {0.17f, 0.34f, 0.34f, 41},
        {1.0f, 1.5f, 2.2f, -1},
    };
    for (const Class_Case& C : Cases) {
        SCOPED_TRACE(testing::Message()
                     << "mean " << C.Mean << " max " << C.Max << " cell " << C.Cell);
        const Grid_State G = Grid_Of(1, 1, {C.Cell});
        Hist_State Hist;
        Calc_Histogram_Abs(G, Stats_Of(C.Mean, C.Max), Hist);
        ASSERT_EQ(Hist.Hist_Classes.size(), 42u);
        EXPECT_EQ(Class_Of(Hist), C.Expected);
        // Hist_Cells counts the one cell even when, as with 2.2, it falls in no class.
        EXPECT_EQ(Hist.Hist_Cells, 1);
    }
}

// The top is twice the mean unless the maximum passes that; then it is the maximum raised by a
// tenth, so 3 gives 3.3.
TEST(HistogramAbs, TopIsTwiceTheMeanOrMoreThanTheMaximum) {
    const Grid_State G = Grid_Of(1, 1, {1.0f});
    Hist_State Hist;
    Calc_Histogram_Abs(G, Stats_Of(1.0f, 1.5f), Hist);
    EXPECT_EQ(Hist.Hist_Top, 2.0f);
    // A maximum of exactly twice the mean keeps the top at twice the mean.
    Calc_Histogram_Abs(G, Stats_Of(1.0f, 2.0f), Hist);
    EXPECT_EQ(Hist.Hist_Top, 2.0f);
    Calc_Histogram_Abs(G, Stats_Of(1.0f, 3.0f), Hist);
    EXPECT_EQ(Hist.Hist_Top, 3.0f * 1.1f);
}

TEST(HistogramAbs, CountsEveryCellVisitedAndFindsTheLargestClass) {
    // Mean 1, maximum 1.5: classes of width 2 / 41; 2.5 is beyond them all.
    const Grid_State G = Grid_Of(2, 3, {0, 0.5f, 0.5f, 0.49f, 2.0f, 2.5f});
    Hist_State Hist;
    Calc_Histogram_Abs(G, Stats_Of(1.0f, 1.5f), Hist);
    std::vector<float> Expected(42, 0.0f);
    Expected[0] = 1;
    Expected[10] = 3;
    Expected[41] = 1;
    EXPECT_EQ(Hist.Hist_Classes, Expected);
    // Six cells are counted, though only five are classed: the 2.5 cell is visited but lies past
    // class 41.
    EXPECT_EQ(Hist.Hist_Cells, 6);
    EXPECT_EQ(Hist.Hist_Max, 3);
}

// At mean and maximum 0 the top is 0, yet the call still returns and places all four zero cells in
// class 0.
TEST(HistogramAbs, AllZeroGridEndsAndCountsItsCellsInClassZero) {
    const Grid_State G = Grid_Of(2, 2, {0, 0, 0, 0});
    Stat_Results Stats;
    Hist_State Hist;
    Calc_Grid_Stats(G, Stats, Hist);
    Calc_Histogram_Abs(G, Stats, Hist);
    EXPECT_EQ(Hist.Hist_Top, 0);
    EXPECT_EQ(Hist.Hist_Cells, 4);
    EXPECT_EQ(Hist.Hist_Classes[0], 4);
    EXPECT_EQ(Hist.Hist_Max, 4);
}

// Sort_Grid_Values fills slot 0 with 0 and then one slot per cell with cell / mean, sorted from
// largest down: {1, 2, 3, 2} / 2 gives 1.5, 1, 1, 0.5. The histogram fields stay as seeded.
TEST(FieldArea, SortsRelativeValuesFromWettestToDriest) {
    const Grid_State G = Grid_Of(2, 2, {1, 2, 3, 2});
    Hist_State Hist;
    Hist.Hist_Max = 5;
    Hist.Hist_Top = 6;
    Hist.Hist_Cells = 7;
    Sort_Grid_Values(G, Stats_Of(2.0f, 3.0f), Hist);
    EXPECT_EQ(Hist.Hist_Classes, (std::vector<float>{0, 1.5f, 1, 1, 0.5f}));
    EXPECT_EQ(Hist.Hist_Max, 5);
    EXPECT_EQ(Hist.Hist_Top, 6);
    EXPECT_EQ(Hist.Hist_Cells, 7);
}

// With a zero mean no ratio is formed, and the three cell slots and slot 0 all stay 0.
TEST(FieldArea, ZeroMeanLeavesZeros) {
    const Grid_State G = Grid_Of(1, 3, {0, 0, 0});
    Hist_State Hist;
    Sort_Grid_Values(G, Stats_Of(0, 0), Hist);
    EXPECT_EQ(Hist.Hist_Classes, (std::vector<float>(4, 0.0f)));
}

TEST(DistributionsAfterStats, WorkOnAGridJustEvaluated) {
    // Mean 2.5, maximum 4: the top is 5.
    const Grid_State G = Grid_Of(2, 2, {4, 1, 3, 2});
    Stat_Results Stats;
    Hist_State Hist;
    // Calc_Grid_Stats fills the mean and maximum that both distributions read.
    Calc_Grid_Stats(G, Stats, Hist);
    Calc_Histogram_Pct(G, Stats, Hist);
    // 1 / 2.5 = 40 %, class 8; 2 -> 80 %, class 16; 3 -> 120 %, class 24;
    // 4 -> 160 %, class 32.
    for (int K : {8, 16, 24, 32}) {
        EXPECT_EQ(Hist.Hist_Classes[static_cast<std::size_t>(K)], 1) << K;
    }
    // The same Hist_Classes is overwritten with the sorted ratios, from 4 / 2.5 = 1.6 down to 1 /
    // 2.5 = 0.4.
    Sort_Grid_Values(G, Stats, Hist);
    EXPECT_EQ(Hist.Hist_Classes, (std::vector<float>{0, 1.6f, 1.2f, 0.8f, 0.4f}));
}

} // namespace
} // namespace olpra
