// The fills' positions, driven through a press that snaps, clamps and
// places as the canvas does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "common/layout_state.h"
#include "common/numbers.h"
#include "layout/layout_fill.h"
#include "layout/layout_placement.h"

namespace olpra {
namespace {

using Points = std::vector<std::pair<float, float>>;

// A W x H layout, every cell inside, with a full circle placed at (X, Y).
Layout_State Layout_With_Head(int W, int H, float X, float Y, float Divisions = 1.0f) {
    // The head placed here takes slot 1 after the default slot 0, so Placed_After_First reads from
    // index 2.
    Layout_State Lay;
    Lay.Lay_Width = W;
    Lay.Lay_Height = H;
    Lay.Divisions = Divisions;
    Lay.Place_Phase = true;
    // Only cells 0..W by 0..H, edges included, are set to 0; the test that blocks a position sets
    // one of them to -1 so Place_Head refuses it.
    Lay.Cell_Map.Redim(-1, W + 1, -1, H + 1, -1);
    for (int I = 0; I <= W; ++I) {
        for (int J = 0; J <= H; ++J) {
            Lay.Cell_Map(I, J) = 0;
        }
    }
    // One full-circle profile, selected, so Place_Head has something to place.
    Lay.Spr_Lists[Full_Circle] = {{"F.PRF", 1}};
    Lay.Spr_Types[Full_Circle].Sel_Index = 0;
    EXPECT_EQ(Place_Head(Lay, Full_Circle, X, Y), Place_Result::Placed);
    return Lay;
}

// Snaps to the divisions, clamps to the layout and places a full circle.
struct Press {
    Layout_State& Lay;
    // Counts calls, for the test that bounds the presses of fills that make no progress.
    int Presses = 0;
    // X and Y are references: Run_Fill goes on from the snapped, clamped position, so in the
    // negative-offset case a row clamped to 0 goes on to 10.
    void operator()(float& X, float& Y) {
        ++Presses;
        const auto Snap = [this](float V, int Limit) {
            // Rounds half to even in division units: with divisions 1, 17.5 becomes 18 but 10.5
            // becomes 10, which gives 8, 10, 12, 14 for steps of 2.5 from 5.
            const float S = static_cast<float>(Round_Half_Even(V / Lay.Divisions)) * Lay.Divisions;
            return std::clamp(S, 0.0f, static_cast<float>(Limit));
        };
        X = Snap(X, Lay.Lay_Width);
        Y = Snap(Y, Lay.Lay_Height);
        // Its result is not checked; a refused position leaves no head, and Run_Fill moves on.
        Place_Head(Lay, Full_Circle, X, Y);
    }
};

Points Placed_After_First(const Layout_State& Lay) {
    Points Out;
    for (std::size_t K = 2; K < Lay.Lay_Heads.size(); ++K) {
        Out.emplace_back(Lay.Lay_Heads[K].X, Lay.Lay_Heads[K].Y);
    }
    return Out;
}

TEST(Layout_Fill_Test, Fills_Place_Along_Rows_And_Columns) {
    struct Case {
        const char* Name;
        Fill_Kind Kind;
        int W, H;
        float X, Y;
        float Across, Down, Offset;
        Points Expected;
    };
    // In the offset case the rows at y 0, 10 and 20 start at x 0, 5 and 0, and no position lands
    // on the far edge at x 40.
    const std::vector<Case> Cases{
        {"across 10 from 5", Fill_Kind::Across, 30, 20, 5, 5, 10, 0, 0, {{15, 5}, {25, 5}}},
        {"across 12.5 snaps 17.5 to 18", Fill_Kind::Across, 30, 20, 5, 5, 12.5f, 0, 0, {{18, 5}}},
        {"across 2.5 from 5",
         Fill_Kind::Across,
         15,
         20,
         5,
         5,
         2.5f,
         0,
         0,
         {{8, 5}, {10, 5}, {12, 5}, {14, 5}}},
        {"across from 0 never on the far edge",
         Fill_Kind::Across,
         30,
         20,
         0,
         0,
         10,
         0,
         0,
         {{10, 0}, {20, 0}}},
        {"down 5 from 5", Fill_Kind::Down, 30, 20, 5, 5, 0, 5, 0, {{5, 10}, {5, 15}}},
        {"rows: the first press falls on the head",
         Fill_Kind::Across_Down,
         30,
         5,
         0,
         0,
         10,
         10,
         0,
         {{10, 0}, {20, 0}}},
        {"rows: a row stops a position early",
         Fill_Kind::Across_Down,
         30,
         5,
         5,
         0,
         10,
         10,
         0,
         {{15, 0}}},
        {"rows with an offset",
         Fill_Kind::Across_Down,
         40,
         30,
         0,
         0,
         10,
         10,
         5,
         {{10, 0},
          {20, 0},
          {30, 0},
          {5, 10},
          {15, 10},
          {25, 10},
          {0, 20},
          {10, 20},
          {20, 20},
          {30, 20}}},
        // A 60 x 40 area, heads 15 apart from (20, 20): across reaches x = 50;
        // a row of the rows fill stops where the next position would lie
        // less than a distance inside the edge, before 50.
        {"across 15 from 20 on 60",
         Fill_Kind::Across,
         60,
         40,
         20,
         20,
         15,
         0,
         0,
         {{35, 20}, {50, 20}}},
        {"down 15 from 20 on 40", Fill_Kind::Down, 60, 40, 20, 20, 0, 15, 0, {{20, 35}}},
        {"rows 15 from 20 on 60 x 40",
         Fill_Kind::Across_Down,
         60,
         40,
         20,
         20,
         15,
         15,
         0,
         {{35, 20}, {20, 35}, {35, 35}}},
        {"rows with a negative offset clamp at 0",
         Fill_Kind::Across_Down,
         25,
         15,
         0,
         0,
         10,
         10,
         -5,
         {{10, 0}, {0, 10}, {10, 10}}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Layout_State Lay = Layout_With_Head(C.W, C.H, C.X, C.Y);
        Lay.Fill_Dist_Across = C.Across;
        Lay.Fill_Dist_Down = C.Down;
        Lay.Offset_Dist = C.Offset;
        Press P{Lay};
        // std::ref makes Run_Fill call this Press rather than a copy, so Presses counts every
        // call.
        Run_Fill(Lay, C.Kind, std::ref(P));
        EXPECT_EQ(Placed_After_First(Lay), C.Expected);
        // Fill_Count counts only the heads this fill placed.
        EXPECT_EQ(Lay.Fill_Count, static_cast<std::int16_t>(C.Expected.size()));
        // Every fill ends with Last_Step_Fill at -1.
        EXPECT_EQ(Lay.Last_Step_Fill, -1);
    }
}

TEST(Layout_Fill_Test, Distances_That_Do_Not_Move_Forward_End_The_Fill) {
    struct Case {
        const char* Name;
        Fill_Kind Kind;
        float Divisions;
        float Across, Down;
        int Max_Presses;
    };
    // A step too short to move one snapped division lands back on the same point: 5 + 0.4 snaps to
    // 5, and 5 + 1e-30f is 5 in float, so such a fill ends after at most one press; zero and
    // negative distances end it before any.
    const std::vector<Case> Cases{
        {"across 0.4 at divisions 1", Fill_Kind::Across, 1.0f, 0.4f, 5, 1},
        {"down 0.2 at divisions 0.5", Fill_Kind::Down, 0.5f, 5, 0.2f, 1},
        {"rows across 0.4", Fill_Kind::Across_Down, 1.0f, 0.4f, 5, 2},
        {"rows down 0.4", Fill_Kind::Across_Down, 1.0f, 5, 0.4f, 6},
        {"across 0", Fill_Kind::Across, 1.0f, 0, 5, 0},
        {"down negative", Fill_Kind::Down, 1.0f, 5, -3, 0},
        {"rows across 0", Fill_Kind::Across_Down, 1.0f, 0, 5, 0},
        {"rows down negative", Fill_Kind::Across_Down, 1.0f, 5, -1, 0},
        {"across too small to add", Fill_Kind::Across, 1.0f, 1e-30f, 5, 1},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Layout_State Lay = Layout_With_Head(30, 20, 5, 5, C.Divisions);
        Lay.Fill_Dist_Across = C.Across;
        Lay.Fill_Dist_Down = C.Down;
        Press P{Lay};
        Run_Fill(Lay, C.Kind, std::ref(P));
        EXPECT_LE(P.Presses, C.Max_Presses);
        // A rows fill may place a first row before its down step fails to move, so only
        // single-line fills must leave the lone head.
        if (C.Kind != Fill_Kind::Across_Down) {
            EXPECT_EQ(Lay.Lay_Head_Count(), 1);
            EXPECT_EQ(Lay.Fill_Count, 0);
        }
        EXPECT_EQ(Lay.Last_Step_Fill, -1);
    }
}

TEST(Layout_Fill_Test, Refused_Positions_Are_Skipped_And_A_Full_Layout_Stops) {
    Layout_State Lay = Layout_With_Head(30, 20, 5, 5);
    // Across 5 from 5 presses 10, 15, 20 and 25; 15 is refused and skipped, and no head goes on
    // the edge at 30.
    Lay.Cell_Map(15, 5) = -1;
    Lay.Fill_Dist_Across = 5;
    Press P{Lay};
    Run_Fill(Lay, Fill_Kind::Across, std::ref(P));
    EXPECT_EQ(Placed_After_First(Lay), (Points{{10, 5}, {20, 5}, {25, 5}}));
    EXPECT_EQ(Lay.Fill_Count, 3);

    Layout_State Full = Layout_With_Head(30, 20, 5, 5);
    Full.Lay_Heads.resize(static_cast<std::size_t>(Max_Lay_Heads)); // one place left
    Full.Fill_Dist_Across = 5;
    Press Q{Full};
    Run_Fill(Full, Fill_Kind::Across, std::ref(Q));
    // The single press fills the last place, and the fill stops with Fill_Count 1.
    EXPECT_EQ(Q.Presses, 1);
    EXPECT_EQ(Full.Lay_Head_Count(), Max_Lay_Heads);
    EXPECT_EQ(Full.Fill_Count, 1);
}

} // namespace
} // namespace olpra
