#include "engine/overlap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "engine/grid_pattern.h"
#include "engine/stats.h"
#include "test_support.h"

namespace olpra {
namespace {

using test::English;
using test::Record_With_Arc;
using test::Spacing_Of;
using test::Uniform_Profile;

// The heads laid, the walk having succeeded.
std::vector<Overlap_Head> Heads_Of(const Spacing_Inputs& Spacing, const Radial_Profile& Profile,
                                   const Test_Info_Rec& Rec, const Overlap_Inputs& Inputs) {
    std::vector<Overlap_Head> Heads;
    EXPECT_EQ(Overlap_Heads(Spacing, Profile, Rec, Inputs, Heads), Overlap_Status::Ok);
    return Heads;
}

struct Size_Case {
    const char* Name;
    Spacing_Inputs Spacing;
    float Catch_Spc;
    bool Manual;
    const char* Txt_OVS;
    int Rows, Cols, Mirror_Rows, Mirror_Cols;
    double Row_Catch_Spc, Col_Catch_Spc;
};

TEST(CalcOverlap, GridSizeFollowsTheSpacingTypeAndCatchmentSpacing) {
    const Size_Case Cases[] = {
        // 11 x 11 (22 mirrored) is under 32 cells across, so the multiplier
        // doubles once.
        {"rectangular", Spacing_Of(Rectangular, 40, 40), 2, false, "", 22, 22, 2, 2, 20.0 / 22,
         20.0 / 22},
        {"equilateral", Spacing_Of(Equilateral, 40, 34.641f, 20), 2, false, "", 36, 22, 1, 2,
         20.0 / 22, 34.641 / 36},
        {"triangular", Spacing_Of(Triangular, 40, 40, 20), 2, false, "", 42, 22, 1, 2, 20.0 / 22,
         40.0 / 42},
        {"offset", Spacing_Of(Offset, 40, 40, 10), 2, false, "", 42, 42, 1, 1, 40.0 / 42,
         40.0 / 42},
        {"double row", Spacing_Of(Double_Row, 40, 20, 0, 60), 2, false, "", 62, 42, 1, 1, 40.0 / 42,
         60.0 / 62},
        // Radius of throw 30 ft: both distances 60 ft; 16 x 16 is 32 mirrored.
        {"single head", Spacing_Of(Single_Head, 60, 60), 2, false, "", 16, 16, 2, 2, 1.875, 1.875},
        // 40 ft between heads, 60 ft pattern width: the columns span the width.
        {"single row", Spacing_Of(Single_Row, 40, 60), 2, false, "", 11, 16, 2, 2, 30.0 / 16,
         20.0 / 11},
        // A tiny spacing: the multiplier stops at 8 although 16 < 32.
        {"tiny", Spacing_Of(Rectangular, 2, 2), 2, false, "", 8, 8, 2, 2, 1.0 / 8, 1.0 / 8},
        // A manual spacing replaces the counts; the multiplier plays no part.
        {"manual 1.5", Spacing_Of(Rectangular, 40, 40), 2, true, "1.5", 13, 13, 2, 2, 20.0 / 13,
         20.0 / 13},
        {"manual offset", Spacing_Of(Offset, 40, 30, 10), 2, true, "4ft", 7, 10, 1, 1, 4.0,
         30.0 / 7},
        // Manual chosen but no positive number typed: the automatic size.
        {"manual empty", Spacing_Of(Rectangular, 40, 40), 2, true, "", 22, 22, 2, 2, 20.0 / 22,
         20.0 / 22},
        {"manual zero", Spacing_Of(Rectangular, 40, 40), 2, true, "0", 22, 22, 2, 2, 20.0 / 22,
         20.0 / 22},
        {"manual negative", Spacing_Of(Rectangular, 40, 40), 2, true, "-3", 22, 22, 2, 2, 20.0 / 22,
         20.0 / 22},
        // Typed but not chosen.
        {"automatic chosen", Spacing_Of(Rectangular, 40, 40), 2, false, "1.5", 22, 22, 2, 2,
         20.0 / 22, 20.0 / 22},
    };
    for (const Size_Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Grid_State G;
        Spacing_Inputs S = C.Spacing;
        const Overlap_Inputs In{C.Manual, C.Txt_OVS, 0};
        ASSERT_EQ(Calc_Overlap(G, S, Uniform_Profile(0.5f, 15, C.Catch_Spc), English(),
                               Record_With_Arc("360"), In),
                  Overlap_Status::Ok);
        EXPECT_EQ(G.Grid_Rows, C.Rows);
        EXPECT_EQ(G.Grid_Cols, C.Cols);
        EXPECT_EQ(G.Mirror_Rows, C.Mirror_Rows);
        EXPECT_EQ(G.Mirror_Cols, C.Mirror_Cols);
        EXPECT_EQ(G.Grid_Refine, 1);
        EXPECT_EQ(G.Row_Catch_Spc, static_cast<float>(C.Row_Catch_Spc));
        EXPECT_EQ(G.Col_Catch_Spc, static_cast<float>(C.Col_Catch_Spc));
        EXPECT_EQ(G.Cur_Grid.Row_Hi(), C.Rows);
        EXPECT_EQ(G.Cur_Grid.Col_Hi(), C.Cols);
        for (int R = 0; R <= C.Rows; ++R) {
            EXPECT_EQ(G.Cur_Grid(R, 0), 0.0f);
        }
    }
}

TEST(CalcOverlap, DistanceFactorScalesTheAutomaticSize) {
    // A metric view of English data: 40 ft = 12.192 m, catch cans 2 ft apart.
    Unit_State U;
    Set_Metric_Units(U);
    Grid_State G;
    Spacing_Inputs S = Spacing_Of(Rectangular, 12.192f, 12.192f);
    ASSERT_EQ(Calc_Overlap(G, S, Uniform_Profile(0.5f, 15, 2, 0.3048f), U.Cur_Units,
                           Record_With_Arc("360"), {}),
              Overlap_Status::Ok);
    EXPECT_EQ(G.Grid_Rows, 22);
    EXPECT_EQ(G.Grid_Cols, 22);
}

TEST(CalcOverlap, RefusesGridsItCannotBuildAndLeavesTheGridAlone) {
    struct Case {
        const char* Name;
        Spacing_Inputs Spacing;
        Overlap_Inputs In;
        Overlap_Status Expected;
    };
    const Case Cases[] = {
        {"manual spacing wider than half the distance",
         Spacing_Of(Rectangular, 40, 40),
         {true, "25", 0},
         Overlap_Status::Bad_Grid_Size},
        {"manual spacing wider than the whole distance",
         Spacing_Of(Offset, 40, 40),
         {true, "41", 0},
         Overlap_Status::Bad_Grid_Size},
        {"more cells than a grid holds",
         Spacing_Of(Rectangular, 40, 40),
         {true, "0.1", 0},
         Overlap_Status::Bad_Grid_Size},
        {"absurdly fine spacing",
         Spacing_Of(Rectangular, 40, 40),
         {true, "1e-300", 0},
         Overlap_Status::Bad_Grid_Size},
        {"no distance between heads",
         Spacing_Of(Rectangular, 0, 40),
         {},
         Overlap_Status::Bad_Distances},
        {"negative distance between laterals",
         Spacing_Of(Triangular, 40, -1),
         {},
         Overlap_Status::Bad_Distances},
        {"double row without a pattern width",
         Spacing_Of(Double_Row, 40, 20, 0, 0),
         {},
         Overlap_Status::Bad_Distances},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Grid_State G;
        G.Grid_Rows = 3;
        G.Grid_Cols = 4;
        G.Cur_Grid.Redim(0, 3, 0, 4, 7.0f);
        const Grid_State Before = G;
        Spacing_Inputs S = C.Spacing;
        EXPECT_EQ(Calc_Overlap(G, S, Uniform_Profile(0.5f, 15, 2), English(),
                               Record_With_Arc("360"), C.In),
                  C.Expected);
        EXPECT_EQ(G.Cur_Grid, Before.Cur_Grid);
        EXPECT_EQ(G.Grid_Rows, 3);
        EXPECT_EQ(G.Grid_Cols, 4);
        EXPECT_FALSE(Overlap_Status_Text(C.Expected).empty());
    }
}

TEST(CalcOverlap, LargestManualGridIsAccepted) {
    // 181 x 181 cells is the largest square grid whose cell count fits.
    Grid_State G;
    Spacing_Inputs S = Spacing_Of(Rectangular, 40, 40);
    ASSERT_EQ(Calc_Overlap(G, S, Uniform_Profile(0.5f, 15, 2), English(), Record_With_Arc("360"),
                           {true, "0.1104", 0}),
              Overlap_Status::Ok);
    EXPECT_EQ(G.Grid_Rows, 181);
    EXPECT_EQ(G.Grid_Cols, 181);
}

TEST(CalcOverlap, FullGridDataAreNotOverlappedFromAProfile) {
    // Full-grid data: the measured grid is overlapped by Prepare_Grid_Pattern,
    // whatever the profile holds.  A 21 x 21 grid, head in (11, 11), 500
    // thousandths of an inch an hour in rows and columns 1 to 20.
    auto Measured = [] {
        Grid_State G;
        G.Cur_Grid.Redim(0, 61, 0, 61, 0.0f);
        G.Grid_Rows = 21;
        G.Grid_Cols = 21;
        for (int R = 1; R <= 20; ++R) {
            for (int C = 1; C <= 20; ++C) {
                G.Cur_Grid(R, C) = 500;
            }
        }
        G.Cur_Grid(11, 11) = Head_Marker;
        G.Head_Row = 11;
        G.Head_Col = 11;
        G.Grid_Type_Code = "2";
        G.Mirror_Rows = 2;
        G.Mirror_Cols = 2;
        G.Grid_Refine = 4;
        return G;
    };
    Test_Info_Rec Rec = Record_With_Arc("360");
    Rec.Set(Test_Field::Test_Duration, "60");

    Grid_State G = Measured();
    Spacing_Inputs S = Spacing_Of(Single_Row, 40, 60);
    S.Data_Source = Source_Full_Grid;
    Radial_Profile Profile = Uniform_Profile(7.5f, 15, 2);
    ASSERT_EQ(Calc_Overlap(G, S, Profile, English(), Rec, {true, "0.5", 0}), Overlap_Status::Ok);
    EXPECT_EQ(G.Mirror_Rows, 1);
    EXPECT_EQ(G.Mirror_Cols, 1);
    EXPECT_EQ(G.Grid_Refine, 1);
    // Single Row exchanges the distances for grids too; the manual overlap
    // catchment spacing plays no part: one cell per catchment spacing + 1.
    EXPECT_EQ(S.Head_Spc, 60.0f);
    EXPECT_EQ(S.Lat_Spc, 40.0f);
    EXPECT_EQ(G.Grid_Cols, 31);
    EXPECT_EQ(G.Grid_Rows, 21);
    // The middle column lies on the row of heads: the grid's 0.5 in/h,
    // nothing of the profile's 7.5.
    EXPECT_NEAR(G.Cur_Grid(5, 16), 0.5f, 1e-5);
    EXPECT_EQ(G.Cur_Grid(5, 1), 0.0f);

    // The same as the grid branch called directly.
    Grid_State Direct = Measured();
    Spacing_Inputs S2 = Spacing_Of(Single_Row, 40, 60);
    S2.Data_Source = Source_Full_Grid;
    Radial_Profile Grid_Profile = Profile;
    ASSERT_EQ(Prepare_Grid_Pattern(Direct, S2, Grid_Profile, English(), Rec, {}),
              Overlap_Status::Ok);
    EXPECT_EQ(G.Cur_Grid, Direct.Cur_Grid);
    EXPECT_EQ(Grid_Profile.Test_Minutes, 60.0f);

    // A grid whose test duration is missing has no rates: refused, unchanged.
    Grid_State Bad = Measured();
    Spacing_Inputs S3 = Spacing_Of(Rectangular, 40, 40);
    S3.Data_Source = Source_Full_Grid;
    EXPECT_EQ(Calc_Overlap(Bad, S3, Profile, English(), Record_With_Arc("360"), {}),
              Overlap_Status::Bad_Test_Duration);
    EXPECT_EQ(Bad.Cur_Grid, Measured().Cur_Grid);
}

TEST(CalcOverlap, ReadsTheProfileByLinearInterpolation) {
    // Double Row, laterals at 2.5 and 7.5 ft across a 10 ft pattern, heads
    // 10 ft apart, 1 ft cells: the cell centred at (2.5, 2.5) lies 2.5 ft
    // from the head at the start of the first lateral, and beyond the 3 ft
    // leg from every other head.
    Radial_Profile P = Uniform_Profile(0, 1, 2);
    P.Leg_Extent = 3;
    P.Catch_Vals[0] = 0.5f;
    P.Catch_Vals[1] = 0.4f;
    P.Catch_Vals[2] = 0.2f;
    Grid_State G;
    Spacing_Inputs S = Spacing_Of(Double_Row, 10, 5, 0, 10);
    ASSERT_EQ(Calc_Overlap(G, S, P, English(), Record_With_Arc(""), {true, "1", 0}),
              Overlap_Status::Ok);
    const auto Expected = static_cast<float>((0.2 - static_cast<double>(0.4f)) * 0.25f + 0.4f);
    EXPECT_EQ(G.Cur_Grid(3, 3), Expected);
    EXPECT_NEAR(G.Cur_Grid(3, 3), 0.4f + 0.25f * (0.2f - 0.4f), 1e-7);
    // The cell on the head's line 0.5 ft from it: 0.5 + 0.25 x (0.4 - 0.5).
    EXPECT_NEAR(G.Cur_Grid(3, 1), 0.475f, 1e-7);
}

TEST(CalcOverlap, LastSlotOfAFullLegIsReadAtItsExactEnd) {
    // 60 cans 1 ft apart; the cell centred at (60, 4) lies exactly 60 ft from
    // the head at the start of the lateral at 4 ft.
    Radial_Profile P = Uniform_Profile(0, 60, 1);
    P.Catch_Vals[60] = 1.0f;
    Grid_State G;
    Spacing_Inputs S = Spacing_Of(Double_Row, 80, 8, 0, 16);
    ASSERT_EQ(Calc_Overlap(G, S, P, English(), Record_With_Arc(""), {true, "8", 0}),
              Overlap_Status::Ok);
    ASSERT_EQ(G.Row_Catch_Spc, 8.0f);
    EXPECT_EQ(G.Cur_Grid(1, 8), 1.0f);
    // The cell one column nearer lies 52 ft away, where the profile is dry.
    EXPECT_EQ(G.Cur_Grid(1, 7), 0.0f);
}

TEST(CalcOverlap, HeadsWithinReachDependOnTheArc) {
    const Radial_Profile P = Uniform_Profile(0.5f, 50, 2); // a 100 ft leg
    auto Heads_For = [&](const char* Arc) {
        return Heads_Of(Spacing_Of(Rectangular, 40, 40), P, Record_With_Arc(Arc), {});
    };
    auto Positions = [](const std::vector<Overlap_Head>& Heads) {
        std::set<std::pair<float, float>> Out;
        for (const auto& H : Heads) {
            Out.insert({H.P, H.Q});
        }
        return Out;
    };
    // Quarter circle (and an empty arc field): the four corners of the cell.
    const std::set<std::pair<float, float>> Corners{{0, 0}, {40, 0}, {0, 40}, {40, 40}};
    EXPECT_EQ(Positions(Heads_For("90")), Corners);
    EXPECT_EQ(Positions(Heads_For("")), Corners);
    // Half circle: every head within reach on the two bounding laterals.
    const auto Half = Heads_For("180");
    EXPECT_EQ(Half.size(), 12u);
    EXPECT_EQ(Half.front().P, -80.0f);
    EXPECT_EQ(Half.back().P, 120.0f);
    // Full circle: laterals on both sides as well, in order from the lowest.
    const auto Full = Heads_For("360");
    ASSERT_EQ(Full.size(), 36u);
    EXPECT_EQ(Full.front().Q, -80.0f);
    EXPECT_EQ(Full.back().Q, 120.0f);
    EXPECT_TRUE(Full.front().Before_First_Col);
}

TEST(CalcOverlap, ReachStopsSixteenSpacingsAway) {
    const Radial_Profile P = Uniform_Profile(0.5f, 60, 100); // a 6000 ft leg
    const auto Heads = Heads_Of(Spacing_Of(Rectangular, 40, 40), P, Record_With_Arc("360"), {});
    EXPECT_EQ(Heads.size(), 33u * 33u);
    EXPECT_EQ(Heads.front().Q, -640.0f);
    EXPECT_EQ(Heads.front().P, -640.0f);
    EXPECT_EQ(Heads.back().Q, 640.0f);
}

TEST(CalcOverlap, AWalkOfHeadsEndsOrIsRefused) {
    struct Case {
        float Lo, Hi, Step;
        bool Laid;
        std::size_t Count;
    };
    const Case Cases[] = {
        {-640, 640, 40, true, 33},    // sixteen spacings either side
        {0, 2, 0.125f, true, 17},     // 2.125 lies beyond the slack
        {0, 0.25f, 0.0625f, true, 6}, // the slack of 0.1 adds one position
        {0, 0, 0.001f, false, 0},     // the slack alone would lay 101
        {-1.6e-8f, 1.6e-8f, 1e-9f, false, 0},
        {1e8f, 1e8f, 16.0f, true, 1}, // the next position ends the walk
        {1e8f, 1e8f, 1.0f, false, 0}, // a step lost against the position
        {0, 10, 0, false, 0},
    };
    for (const Case& C : Cases) {
        std::vector<float> Out;
        EXPECT_EQ(Walk_Positions(C.Lo, C.Hi, 0.1, C.Step, Out), C.Laid)
            << C.Lo << " " << C.Hi << " " << C.Step;
        if (C.Laid) {
            EXPECT_EQ(Out.size(), C.Count);
        }
    }
}

TEST(CalcOverlap, ASpacingTooSmallToLayHeadsIsRefusedAndChangesNothing) {
    const Radial_Profile P = Uniform_Profile(0.5f, 20, 2);
    for (const Spacing_Inputs& Tiny :
         {Spacing_Of(Single_Row, 1e-9f, 40), Spacing_Of(Single_Row, 4e-5f, 40),
          Spacing_Of(Rectangular, 40, 1e-9f), Spacing_Of(Rectangular, 4e-5f, 4e-5f),
          Spacing_Of(Offset, 4e-5f, 30, 0), Spacing_Of(Double_Row, 4e-5f, 30, 0, 60)}) {
        SCOPED_TRACE(testing::Message()
                     << Tiny.Spc_Type << " " << Tiny.Head_Spc << " x " << Tiny.Lat_Spc);
        Grid_State G;
        Spacing_Inputs Ok = Spacing_Of(Rectangular, 40, 40);
        ASSERT_EQ(Calc_Overlap(G, Ok, P, English(), Record_With_Arc("360"), {}),
                  Overlap_Status::Ok);
        const Grid_State Before = G;
        Spacing_Inputs S = Tiny;
        EXPECT_EQ(Calc_Overlap(G, S, P, English(), Record_With_Arc("360"), {}),
                  Overlap_Status::Spacing_Too_Small);
        EXPECT_FALSE(Overlap_Status_Text(Overlap_Status::Spacing_Too_Small).empty());
        EXPECT_EQ(G.Cur_Grid, Before.Cur_Grid);
        EXPECT_EQ(G.Grid_Rows, Before.Grid_Rows);
        EXPECT_EQ(S.Head_Spc, Tiny.Head_Spc) << "a refused Single Row keeps its order";
    }
}

TEST(CalcOverlap, AlternateLateralsAreShiftedByTheOffset) {
    const Radial_Profile P = Uniform_Profile(0.5f, 10, 2); // a 20 ft leg
    const auto Heads = Heads_Of(Spacing_Of(Triangular, 30, 26, 15), P, Record_With_Arc("360"), {});
    ASSERT_FALSE(Heads.empty());
    EXPECT_EQ(Heads.front().Q, 0.0f) << "no lateral lies within reach before the pattern";
    for (const auto& H : Heads) {
        const float Shift = H.Q == 0 ? 0.0f : 15.0f;
        EXPECT_EQ(H.P - H.X, Shift) << "lateral " << H.Q;
    }
}

TEST(CalcOverlap, RepeatingOffsetAccumulatesAndIsRestored) {
    // 30 ft between heads, 10 ft offset, laterals 30 ft apart, a 70 ft leg:
    // laterals from -60 ft, whose accumulated shift of 20 ft lowers the first
    // head by 20 ft.
    const Radial_Profile P = Uniform_Profile(0.5f, 35, 2);
    Spacing_Inputs S = Spacing_Of(Offset, 30, 30, 10);
    const Overlap_Inputs Repeating{false, "", 1};
    const auto Heads = Heads_Of(S, P, Record_With_Arc("360"), Repeating);
    std::vector<float> Lateral_Shifts;
    float Last_Q = -1e9f;
    for (const auto& H : Heads) {
        if (H.Q != Last_Q) {
            Lateral_Shifts.push_back(H.P - H.X);
            Last_Q = H.Q;
        }
    }
    EXPECT_EQ(Lateral_Shifts, (std::vector<float>{0, 10, 20, 0, 10, 20}));
    EXPECT_EQ(Heads.front().Q, -60.0f);
    EXPECT_EQ(Heads.front().X, -80.0f);

    Grid_State G;
    ASSERT_EQ(Calc_Overlap(G, S, P, English(), Record_With_Arc("360"), Repeating),
              Overlap_Status::Ok);
    EXPECT_EQ(S.Offset_Dist, 10.0f);
}

// The water that one full-circle head spreads, from its piecewise-linear
// profile: the integral of rate x 2 pi r over the leg.
double Water_Of_One_Head(const Radial_Profile& P) {
    double Sum = 0;
    const int Steps = 20000;
    const double Dr = P.Leg_Extent / Steps;
    for (int I = 0; I < Steps; ++I) {
        const double R = (I + 0.5) * Dr;
        const double T = R / P.Catch_Spc;
        const auto K = static_cast<std::size_t>(T);
        const double F = T - static_cast<double>(K);
        const double V = P.Catch_Vals[K] + (P.Catch_Vals[K + 1] - P.Catch_Vals[K]) * F;
        Sum += V * 2 * std::numbers::pi * R * Dr;
    }
    return Sum;
}

TEST(CalcOverlap, FullCircleOffsetPatternsHoldTheWaterOfOneHeadPerSpacing) {
    // A smooth sprinkler profile 30 ft long; the spacing cell of an offset
    // pattern, repeating or not, must receive exactly one head's water.
    Radial_Profile P = Uniform_Profile(0, 30, 1);
    for (int K = 0; K <= 30; ++K) {
        P.Catch_Vals[static_cast<std::size_t>(K)] =
            static_cast<float>(0.4 * std::cos(K / 30.0 * std::numbers::pi / 2));
    }
    const double Water = Water_Of_One_Head(P);
    struct Case {
        float H, L, Offset_Dist;
    };
    // Laterals closer than the leg is long start before the pattern, and the
    // shift accumulated up to them moves every row of heads.
    const Case Cases[] = {{40, 40, 10}, {30, 35, 20}, {25, 30, 12.5f}, {45, 12, 15}, {50, 18, 45},
                          {36, 24, 27}, {35, 10, 30}, {32, 14, 7},     {40, 12, 35}};
    for (const Case& C : Cases) {
        for (std::int16_t Repeating : {0, 1}) {
            SCOPED_TRACE(testing::Message() << C.H << " x " << C.L << " offset " << C.Offset_Dist
                                            << (Repeating ? " repeating" : ""));
            Grid_State G;
            Spacing_Inputs S = Spacing_Of(Offset, C.H, C.L, C.Offset_Dist);
            ASSERT_EQ(
                Calc_Overlap(G, S, P, English(), Record_With_Arc("360"), {true, "0.25", Repeating}),
                Overlap_Status::Ok);
            Stat_Results Stats;
            Hist_State Hist;
            Calc_Grid_Stats(G, Stats, Hist);
            EXPECT_NEAR(Stats.Stat_Mean, Water / (C.H * C.L), 2e-5 * Water / (C.H * C.L));
        }
    }
}

TEST(CalcOverlap, UniformProfileGivesAUniformPatternForEverySpacingType) {
    // A leg far longer than the widest reach: every cell receives the same
    // value from every head laid.
    const Radial_Profile P = Uniform_Profile(0.25f, 60, 100);
    const Spacing_Inputs Spacings[] = {
        Spacing_Of(Rectangular, 40, 30),          Spacing_Of(Triangular, 40, 30, 20),
        Spacing_Of(Equilateral, 40, 34.641f, 20), Spacing_Of(Offset, 40, 30, 10),
        Spacing_Of(Single_Row, 40, 50),           Spacing_Of(Single_Head, 60, 60),
        Spacing_Of(Double_Row, 40, 20, 5, 60),
    };
    for (const Spacing_Inputs& Spacing : Spacings) {
        for (const char* Arc : {"90", "180", "360"}) {
            for (std::int16_t Repeating : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "type " << Spacing.Spc_Type << " arc " << Arc
                                                << " repeating " << Repeating);
                Spacing_Inputs S = Spacing;
                const Test_Info_Rec Rec = Record_With_Arc(Arc);
                const Overlap_Inputs In{false, "", Repeating};
                Spacing_Inputs Layout = S;
                if (S.Spc_Type == Single_Row) {
                    std::swap(Layout.Head_Spc, Layout.Lat_Spc);
                }
                const auto Heads = Heads_Of(Layout, P, Rec, In);
                Grid_State G;
                ASSERT_EQ(Calc_Overlap(G, S, P, English(), Rec, In), Overlap_Status::Ok);
                const float Expected = 0.25f * static_cast<float>(Heads.size());
                for (int R = 1; R <= G.Grid_Rows; ++R) {
                    for (int C = 1; C <= G.Grid_Cols; ++C) {
                        ASSERT_EQ(G.Cur_Grid(R, C), Expected) << R << ", " << C;
                    }
                }
            }
        }
    }
}

TEST(CalcOverlap, SingleRowExchangesItsDistances) {
    const Radial_Profile P = Uniform_Profile(0.5f, 15, 2);
    Grid_State G;
    Spacing_Inputs S = Spacing_Of(Single_Row, 40, 60);
    ASSERT_EQ(Calc_Overlap(G, S, P, English(), Record_With_Arc("360"), {}), Overlap_Status::Ok);
    EXPECT_EQ(S.Head_Spc, 60.0f);
    EXPECT_EQ(S.Lat_Spc, 40.0f);
    EXPECT_EQ(G.Grid_Cols, 16) << "columns span half the 60 ft pattern width";
    // A second call without resetting computes with the distances swapped
    // back.
    ASSERT_EQ(Calc_Overlap(G, S, P, English(), Record_With_Arc("360"), {}), Overlap_Status::Ok);
    EXPECT_EQ(S.Head_Spc, 40.0f);
    EXPECT_EQ(S.Lat_Spc, 60.0f);
    EXPECT_EQ(G.Grid_Cols, 11);
}

TEST(CalcOverlap, SingleHeadLiesBeyondTheLastRowAndColumn) {
    // Linear profile: the rate read off it is the distance itself.
    Radial_Profile P = Uniform_Profile(0, 30, 2);
    for (int K = 0; K <= 60; ++K) {
        P.Catch_Vals[static_cast<std::size_t>(K)] = static_cast<float>(2 * K);
    }
    Grid_State G;
    Spacing_Inputs S = Spacing_Of(Single_Head, 60, 60);
    ASSERT_EQ(Calc_Overlap(G, S, P, English(), Record_With_Arc("360"), {}), Overlap_Status::Ok);
    // The cell next to the head is 0.9375 x sqrt 2 ft from it, the far corner
    // cell 29.0625 x sqrt 2 ft (within the 60 ft leg).
    EXPECT_NEAR(G.Cur_Grid(16, 16), 0.9375 * std::sqrt(2.0), 1e-5);
    EXPECT_NEAR(G.Cur_Grid(1, 1), 29.0625 * std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(G.Cur_Grid(16, 1), std::hypot(29.0625, 0.9375), 1e-4);
}

} // namespace
} // namespace olpra
