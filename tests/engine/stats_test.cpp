#include "engine/stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace olpra {
namespace {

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

struct Stats_Case {
    const char* Name;
    int Rows, Cols;
    std::vector<float> Values;
    float Mean, Min, Max, DU, CU;
};

TEST(CalcGridStats, ComputesMeanExtremesDUAndCU) {
    const Stats_Case Cases[] = {
        // Low quarter of one cell: DU 1 / 2.5; deviations 1.5 + .5 + .5 + 1.5.
        {"two by two", 2, 2, {1, 2, 3, 4}, 2.5f, 1, 4, 0.4f, 0.6f},
        {"uniform",
         3,
         3,
         {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
         0.5f,
         0.5f,
         0.5f,
         1,
         1},
        {"all zero", 2, 3, {0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0},
        // Seven cells: the low quarter is the single lowest value.
        {"seven cells",
         1,
         7,
         {7, 1, 6, 2, 5, 3, 4},
         4,
         1,
         7,
         0.25f,
         static_cast<float>(1.0 - 12.0 / 28)},
        // Eight cells: the lowest two.
        {"eight cells",
         2,
         4,
         {8, 1, 7, 2, 6, 3, 5, 4},
         4.5f,
         1,
         8,
         static_cast<float>(1.5f / 4.5f),
         static_cast<float>(1.0 - 16.0 / 36)},
        // Zero cells count in the mean, the low quarter and the minimum.
        {"zero cells count", 2, 2, {0, 4, 4, 4}, 3, 0, 4, 0, static_cast<float>(1.0 - 6.0 / 12)},
        // Very uneven grids have a negative CU.
        {"negative CU",
         1,
         8,
         {0, 0, 0, 0, 0, 0, 0, 100},
         12.5f,
         0,
         100,
         0,
         static_cast<float>(1.0 - 175.0 / 100)},
        // Values at or above the old start value of the minimum.
        {"large values",
         1,
         4,
         {30000, 40000, 50000, 60000},
         45000,
         30000,
         60000,
         static_cast<float>(30000.0 / 45000),
         static_cast<float>(1.0 - 40000.0 / 180000)},
        // Fewer than four cells: the low quarter is the lowest value.
        {"one cell", 1, 1, {2}, 2, 2, 2, 1, 1},
        {"three cells", 1, 3, {1, 2, 3}, 2, 1, 3, 0.5f, static_cast<float>(1.0 - 2.0 / 6)},
    };
    for (const Stats_Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const Grid_State G = Grid_Of(C.Rows, C.Cols, C.Values);
        Stat_Results S;
        S.Stat_SC = 1.5f;
        S.Dry_Mean = 3;
        Hist_State H;
        Calc_Grid_Stats(G, S, H);
        EXPECT_FLOAT_EQ(S.Stat_Mean, C.Mean);
        EXPECT_EQ(S.Stat_Min, C.Min);
        EXPECT_EQ(S.Stat_Max, C.Max);
        EXPECT_FLOAT_EQ(S.Stat_DU, C.DU);
        EXPECT_FLOAT_EQ(S.Stat_CU, C.CU);
        EXPECT_EQ(S.Stat_SC, 1.5f) << "the SC results are not touched";
        EXPECT_EQ(S.Dry_Mean, 3.0f);
        ASSERT_EQ(H.Hist_Classes.size(), C.Values.size() + 1);
        EXPECT_EQ(H.Hist_Classes[0], 0.0f);
        EXPECT_TRUE(std::is_sorted(H.Hist_Classes.begin() + 1, H.Hist_Classes.end()));
    }
}

// The statistics of a run that puts only the low quarter in order are those
// of the full sort, bit for bit, and its cells sorted afterwards are the
// same cells in the same order: ties across the quarter's edge, dry cells of
// both signs of zero, counts that four does not divide, the tiniest grids
// and a large uneven one whose float sums would show any other order.
TEST(CalcGridStats, LowQuarterAloneGivesTheSameBits) {
    std::vector<float> Large;
    std::uint32_t Seed = 12345;
    for (int K = 0; K < 61 * 61; ++K) {
        Seed = Seed * 1664525u + 1013904223u;
        // Many cells dry, the others spread over four decades.
        const float U = static_cast<float>(Seed >> 8) / static_cast<float>(1u << 24);
        Large.push_back(U < 0.2f ? 0.0f : U * U * U * 1000.0f);
    }
    struct Case {
        const char* Name;
        int Rows, Cols;
        std::vector<float> Values;
    };
    const std::vector<Case> Cases = {
        {"one cell", 1, 1, {0.3f}},
        {"two cells", 1, 2, {0.7f, 0.2f}},
        {"three cells", 1, 3, {0.5f, 0.1f, 0.1f}},
        {"five cells", 1, 5, {0.4f, 0.1f, 0.3f, 0.1f, 0.2f}},
        {"ties across the quarter's edge",
         2,
         5,
         {0.3f, 0.1f, 0.1f, 0.9f, 0.1f, 0.1f, 0.5f, 0.1f, 0.7f, 0.1f}},
        {"dry cells of both signs", 3, 3, {0.0f, 0.5f, -0.0f, 0.2f, 0.0f, -0.0f, 0.9f, 0.1f, 0.0f}},
        {"all dry", 2, 3, {-0.0f, 0.0f, -0.0f, 0.0f, 0.0f, -0.0f}},
        {"all equal", 3, 7, std::vector<float>(21, 0.37f)},
        {"61 x 61", 61, 61, Large},
        {"61 x 59", 59, 61, std::vector<float>(Large.begin(), Large.begin() + 59 * 61)},
    };
    const auto Bits = [](float V) { return std::bit_cast<std::uint32_t>(V); };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const Grid_State G = Grid_Of(C.Rows, C.Cols, C.Values);
        Stat_Results Full;
        Hist_State Full_Hist;
        Calc_Grid_Stats(G, Full, Full_Hist);
        Stat_Results Part;
        Hist_State Part_Hist;
        Calc_Grid_Stats_Low_Quarter(G, Part, Part_Hist);
        EXPECT_EQ(Bits(Part.Stat_Mean), Bits(Full.Stat_Mean));
        EXPECT_EQ(Bits(Part.Stat_Min), Bits(Full.Stat_Min));
        EXPECT_EQ(Bits(Part.Stat_Max), Bits(Full.Stat_Max));
        EXPECT_EQ(Bits(Part.Stat_DU), Bits(Full.Stat_DU));
        EXPECT_EQ(Bits(Part.Stat_CU), Bits(Full.Stat_CU));
        Sort_Stat_Cells(Part_Hist);
        EXPECT_EQ(Part_Hist.Hist_Classes, Full_Hist.Hist_Classes);
    }
}

TEST(CalcGridStats, TwoByTwoLeavesTheSortedCells) {
    const Grid_State G = Grid_Of(2, 2, {3, 1, 4, 2});
    Stat_Results S;
    Hist_State H;
    Calc_Grid_Stats(G, S, H);
    EXPECT_EQ(H.Hist_Classes, (std::vector<float>{0, 1, 2, 3, 4}));
}

TEST(CalcGridStats, ReadsOnlyTheCellsInRangeAndSumsInFloat) {
    Grid_State G = Grid_Of(2, 2, {0.1f, 0.2f, 0.3f, 0.4f});
    // Row 0, column 0 and anything beyond the extent are never read.
    G.Cur_Grid(0, 0) = 1000;
    G.Cur_Grid(0, 1) = 1000;
    G.Cur_Grid(1, 0) = 1000;
    Stat_Results S;
    Hist_State H;
    Calc_Grid_Stats(G, S, H);
    float Total = 0;
    for (float V : {0.1f, 0.2f, 0.3f, 0.4f}) {
        Total = Total + V;
    }
    EXPECT_EQ(S.Stat_Mean, static_cast<float>(static_cast<double>(Total) / 4));
    EXPECT_EQ(S.Stat_Max, 0.4f);

    // A second run gives the very same results.
    const Stat_Results First = S;
    Calc_Grid_Stats(G, S, H);
    EXPECT_EQ(S.Stat_Mean, First.Stat_Mean);
    EXPECT_EQ(S.Stat_CU, First.Stat_CU);
    EXPECT_EQ(S.Stat_DU, First.Stat_DU);
}

TEST(CalcGridStats, EmptyGridGivesZeros) {
    Grid_State G;
    Stat_Results S;
    S.Stat_Min = 5;
    Hist_State H;
    Calc_Grid_Stats(G, S, H);
    EXPECT_EQ(S.Stat_Mean, 0.0f);
    EXPECT_EQ(S.Stat_Min, 0.0f);
    EXPECT_EQ(S.Stat_Max, 0.0f);
    EXPECT_EQ(S.Stat_DU, 0.0f);
    EXPECT_EQ(S.Stat_CU, 0.0f);
    EXPECT_EQ(H.Hist_Classes, std::vector<float>{0});
}

} // namespace
} // namespace olpra
