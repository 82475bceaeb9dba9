#include "engine/sc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "test_support.h"

namespace olpra {
namespace {

using test::Record_With_Arc;
using test::Spacing_Of;

Grid_State Filled_Grid(int Rows, int Cols, float Value) {
    Grid_State G;
    G.Grid_Rows = static_cast<std::int16_t>(Rows);
    G.Grid_Cols = static_cast<std::int16_t>(Cols);
    G.Cur_Grid.Redim(0, Rows, 0, Cols, 0.0f);
    for (int R = 1; R <= Rows; ++R) {
        for (int C = 1; C <= Cols; ++C) {
            G.Cur_Grid(R, C) = Value;
        }
    }
    return G;
}

Stat_Results Wanting(int Cells, float Mean = 1) {
    Stat_Results S;
    S.Win_Cells = static_cast<std::int16_t>(Cells);
    S.Stat_Mean = Mean;
    return S;
}

TEST(SCWindow, ShapeIsTheLargestNearSquareWithinTheWantedCount) {
    struct Case {
        int Wanted;
        int Rows, Cols;           // equal spacings
        int Rows_Long, Cols_Long; // Head_Spc > Lat_Spc
    };
    const Case Cases[] = {
        {0, 2, 2, 2, 2},         {3, 2, 2, 2, 2},        {5, 2, 2, 2, 2},
        {6, 3, 2, 2, 3},         {8, 3, 2, 2, 3},        {9, 3, 3, 3, 3},
        {11, 3, 3, 3, 3},        {12, 4, 3, 3, 4},       {15, 4, 3, 3, 4},
        {16, 4, 4, 4, 4},        {19, 4, 4, 4, 4},       {30, 6, 5, 5, 6},
        {2450, 50, 49, 49, 50},  {2499, 50, 49, 49, 50}, {2500, 50, 50, 50, 50},
        {32767, 50, 50, 50, 50},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Wanted);
        Stat_Results S = Wanting(C.Wanted);
        Set_SC_Window_Shape(S, 40, 40);
        EXPECT_EQ(S.Win_Rows, C.Rows);
        EXPECT_EQ(S.Win_Cols, C.Cols);
        EXPECT_EQ(S.Win_Cells, C.Rows * C.Cols);
        S = Wanting(C.Wanted);
        Set_SC_Window_Shape(S, 40, 30);
        EXPECT_EQ(S.Win_Rows, C.Rows_Long);
        EXPECT_EQ(S.Win_Cols, C.Cols_Long);
    }
}

TEST(SCWindow, WantedCellsArePercentOfOneSpacingArea) {
    struct Case {
        float Head, Lat;
        std::int16_t Mirror_Cols, Grid_Cols, Pct;
        int Expected;
    };
    const Case Cases[] = {
        {40, 40, 2, 22, 5, 97},                            // 44 x 44 x 5 % = 96.8
        {40, 40, 2, 22, 10, 194},                          // 193.6
        {60, 60, 2, 60, 10, 1440}, {40, 30, 2, 22, 1, 15}, // 44 x 33 x 1 % = 14.52
        {25, 25, 1, 25, 2, 12},                            // 12.5: halves go to the even neighbour
        {35, 35, 1, 35, 2, 24},                            // 24.5
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(SC_Window_Cells(C.Head, C.Lat, C.Mirror_Cols, C.Grid_Cols, C.Pct), C.Expected)
            << C.Head << " x " << C.Lat << " at " << C.Pct << " %";
    }
}

TEST(CalcGridSC, EveryCellCanLieInAWindow) {
    // A dry cell in the last row and column of a 10 x 10 grid: the window
    // that reaches it starts at row and column 8 (stored as 7).
    Grid_State G = Filled_Grid(10, 10, 1);
    G.Cur_Grid(10, 10) = 0;
    G.Cur_Grid(1, 1) = 3;
    Stat_Results S = Wanting(9);
    Calc_Grid_SC(G, Spacing_Of(Rectangular, 40, 40), S);
    EXPECT_EQ(S.Win_Rows, 3);
    EXPECT_EQ(S.Dry_Row, 7);
    EXPECT_EQ(S.Dry_Col, 7);
    EXPECT_FLOAT_EQ(S.Dry_Mean, 8.0f / 9);
    EXPECT_EQ(S.Wet_Row, 0);
    EXPECT_EQ(S.Wet_Col, 0);
    EXPECT_FLOAT_EQ(S.Wet_Mean, 11.0f / 9);
    EXPECT_EQ(S.SC_Win_Rows, 3);
    EXPECT_EQ(S.SC_Win_Cols, 3);
    EXPECT_FLOAT_EQ(S.Stat_SC, 9.0f / 8);
}

TEST(CalcGridSC, GridAsTallAsTheWindowHasOneStartRow) {
    Grid_State G = Filled_Grid(3, 6, 1);
    G.Cur_Grid(3, 6) = 0;
    Stat_Results S = Wanting(9);
    Calc_Grid_SC(G, Spacing_Of(Rectangular, 40, 40), S);
    EXPECT_EQ(S.Dry_Row, 0);
    EXPECT_EQ(S.Dry_Col, 3);
}

TEST(CalcGridSC, WindowLargerThanTheGridCoversTheWholeGrid) {
    Grid_State G = Filled_Grid(2, 3, 2);
    Stat_Results S = Wanting(100, 2);
    Calc_Grid_SC(G, Spacing_Of(Rectangular, 40, 40), S);
    EXPECT_EQ(S.Win_Rows, 2);
    EXPECT_EQ(S.Win_Cols, 3);
    EXPECT_EQ(S.Win_Cells, 6);
    EXPECT_EQ(S.Dry_Mean, 2.0f);
    EXPECT_EQ(S.Stat_SC, 1.0f);
}

// Which start offsets the overlap walk takes, seen through a dry line: a row
// or column of zeros in an otherwise wet pattern pulls the driest window to
// the start offset that reads it most often, the first such in walk order.
TEST(CalcOverlapSC, WalkRangeFollowsSourceTypeAndArc) {
    struct Case {
        const char* Name;
        std::int16_t Source, Type;
        const char* Arc;
        bool Line_Is_Row;
        int Line;
        int Expected;
    };
    const Case Cases[] = {
        // Mirrored: windows reach half their size past either edge, and the
        // edge cell repeats (offset -1 reads rows 1, 1, 2).
        {"full circle first row", Source_Profile, Rectangular, "360", true, 1, -1},
        {"full circle last row", Source_Profile, Rectangular, "360", true, 10, 8},
        {"full circle first column", Source_Profile, Rectangular, "360", false, 1, -1},
        {"full circle last column", Source_Profile, Rectangular, "360", false, 10, 8},
        // Periodic: every cyclic position once, from 1 - R (rows 9, 10, 1).
        {"grid pattern first row", Source_Full_Grid, Rectangular, "360", true, 1, -2},
        {"grid pattern first column", Source_Full_Grid, Rectangular, "360", false, 1, -2},
        // Half circle: no rows before the pattern; the end stays for
        // Rectangular and Offset only.
        {"half circle triangular first row", Source_Profile, Triangular, "180", true, 1, 0},
        {"half circle triangular last row", Source_Profile, Triangular, "180", true, 10, 7},
        {"half circle triangular last column", Source_Profile, Triangular, "180", false, 10, 8},
        {"half circle rectangular last row", Source_Profile, Rectangular, "180", true, 10, 8},
        // Quarter circle: the columns are bounded the same way.
        {"quarter circle triangular first column", Source_Profile, Triangular, "90", false, 1, 0},
        {"quarter circle triangular last column", Source_Profile, Triangular, "90", false, 10, 7},
        {"quarter circle offset last column", Source_Profile, Offset, "90", false, 10, 8},
        {"empty arc reads as 0", Source_Profile, Triangular, "", true, 1, 0},
        // Single Row starts the columns at 0; Double Row keeps the rows inside.
        {"single row first column", Source_Profile, Single_Row, "360", false, 1, 0},
        {"single row first row", Source_Profile, Single_Row, "360", true, 1, -1},
        {"double row first row", Source_Profile, Double_Row, "360", true, 1, 0},
        {"double row last row", Source_Profile, Double_Row, "360", true, 10, 7},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Grid_State G = Filled_Grid(10, 10, 1);
        for (int K = 1; K <= 10; ++K) {
            if (C.Line_Is_Row) {
                G.Cur_Grid(C.Line, K) = 0;
            } else {
                G.Cur_Grid(K, C.Line) = 0;
            }
        }
        Spacing_Inputs Sp = Spacing_Of(C.Type, 40, 40);
        Sp.Data_Source = C.Source;
        Stat_Results S = Wanting(9);
        Calc_Overlap_SC(G, Sp, Record_With_Arc(C.Arc), S);
        EXPECT_EQ(C.Line_Is_Row ? S.Dry_Row : S.Dry_Col, C.Expected);
    }
}

TEST(CalcOverlapSC, MirroredAndPeriodicEdgesReadTheMappedCells) {
    // One dry cell in the corner: the mirrored window at (-1, -1) reads it
    // four times (rows 1, 1, 2 by columns 1, 1, 2).
    Grid_State G = Filled_Grid(10, 10, 1);
    G.Cur_Grid(1, 1) = 0;
    Stat_Results S = Wanting(9);
    Calc_Overlap_SC(G, Spacing_Of(Rectangular, 40, 40), Record_With_Arc("360"), S);
    EXPECT_EQ(S.Dry_Row, -1);
    EXPECT_EQ(S.Dry_Col, -1);
    EXPECT_FLOAT_EQ(S.Dry_Mean, 5.0f / 9);

    // A wet cell in the far corner: the window at (8, 8) reads rows and
    // columns 9, 10, 10.
    G = Filled_Grid(10, 10, 1);
    G.Cur_Grid(10, 10) = 5;
    S = Wanting(9);
    Calc_Overlap_SC(G, Spacing_Of(Rectangular, 40, 40), Record_With_Arc("360"), S);
    EXPECT_EQ(S.Wet_Row, 8);
    EXPECT_EQ(S.Wet_Col, 8);
    EXPECT_FLOAT_EQ(S.Wet_Mean, 25.0f / 9);

    // Periodic: the window at (-2, -2) reads rows and columns 9, 10, 1, so it
    // holds the corner cell once, and is the first that does.
    G = Filled_Grid(10, 10, 1);
    G.Cur_Grid(1, 1) = 0;
    Spacing_Inputs Sp = Spacing_Of(Rectangular, 40, 40);
    Sp.Data_Source = Source_Full_Grid;
    S = Wanting(9);
    Calc_Overlap_SC(G, Sp, Record_With_Arc("360"), S);
    EXPECT_EQ(S.Dry_Row, -2);
    EXPECT_EQ(S.Dry_Col, -2);
    EXPECT_FLOAT_EQ(S.Dry_Mean, 8.0f / 9);
}

TEST(CalcOverlapSC, UniformAndDryPatterns) {
    struct Case {
        float Value;
        float SC;
    };
    for (const Case& C : {Case{0.5f, 1.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(C.Value);
        Grid_State G = Filled_Grid(10, 10, C.Value);
        Stat_Results S = Wanting(9, C.Value);
        // Stale positions from an earlier search must not survive.
        S.Dry_Row = S.Wet_Row = 5;
        Calc_Overlap_SC(G, Spacing_Of(Rectangular, 40, 40), Record_With_Arc("360"), S);
        EXPECT_EQ(S.Stat_SC, C.SC);
        EXPECT_EQ(S.Dry_Mean, C.Value);
        EXPECT_EQ(S.Wet_Mean, C.Value);
        // The first window of the walk is both the driest and the wettest.
        EXPECT_EQ(S.Dry_Row, -1);
        EXPECT_EQ(S.Dry_Col, -1);
        EXPECT_EQ(S.Wet_Row, -1);
        EXPECT_EQ(S.Wet_Col, -1);
    }
}

TEST(CalcOverlapSC, HighValuesStillFindTheDriestWindow) {
    Grid_State G = Filled_Grid(6, 6, 20000);
    G.Cur_Grid(3, 3) = 10000;
    Stat_Results S = Wanting(4, 20000);
    Calc_Overlap_SC(G, Spacing_Of(Rectangular, 40, 40), Record_With_Arc("360"), S);
    EXPECT_EQ(S.Dry_Mean, 17500.0f);
    EXPECT_EQ(S.Dry_Row, 1);
    EXPECT_EQ(S.Dry_Col, 1);
}

TEST(CalcOverlapSC, WindowLargerThanThePatternContinuesIntoItsRepetitions) {
    for (std::int16_t Source : {Source_Profile, Source_Full_Grid}) {
        Grid_State G = Filled_Grid(2, 2, 0.5f);
        Spacing_Inputs Sp = Spacing_Of(Triangular, 40, 40);
        Sp.Data_Source = Source;
        Stat_Results S = Wanting(100, 0.5f);
        Calc_Overlap_SC(G, Sp, Record_With_Arc("90"), S);
        EXPECT_EQ(S.Win_Rows, 10);
        EXPECT_EQ(S.Dry_Mean, 0.5f);
        EXPECT_EQ(S.Stat_SC, 1.0f);
    }
}

TEST(CalcOverlapSC, EmptyPatternHasNoWindow) {
    Grid_State G;
    Stat_Results S = Wanting(9);
    Calc_Overlap_SC(G, Spacing_Of(Rectangular, 40, 40), Record_With_Arc("360"), S);
    EXPECT_EQ(S.Stat_SC, 0.0f);
    EXPECT_EQ(S.Dry_Mean, 0.0f);
    Calc_Grid_SC(G, Spacing_Of(Rectangular, 40, 40), S);
    EXPECT_EQ(S.Stat_SC, 0.0f);
}

} // namespace
} // namespace olpra
