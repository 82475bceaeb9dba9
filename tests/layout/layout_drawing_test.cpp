// Snapping and clamping of clicked and moved points, the corners of a
// polygon and their packing, the right button's order of taking back, and
// the layout side of Backup and Clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/layout_state.h"
#include "layout/layout_drawing.h"

namespace olpra {
namespace {

struct Snap_Case {
    float Divisions;
    float Value;
    float Click;
    float Move;
};

TEST(Layout_Snapping, Click_And_Move_Rules) {
    const std::vector<Snap_Case> Cases = {
        // Half divisions: the click rounds to tenths first, the move does not.
        {0.5f, 3.2f, 3.0f, 3.0f},
        {0.5f, 3.25f, 3.5f, 3.0f},
        {0.5f, 3.74f, 3.5f, 3.5f},
        {0.5f, 3.8f, 4.0f, 4.0f},
        {0.5f, 3.3f, 3.5f, 3.5f},
        {0.5f, 3.7f, 3.5f, 3.5f},
        {0.5f, 3.75f, 4.0f, 4.0f},
        {0.5f, 3.0f, 3.0f, 3.0f},
        {0.5f, 0.26f, 0.5f, 0.5f},
        {0.5f, -0.8f, -1.0f, -1.0f},
        {0.5f, -0.4f, -0.5f, 0.0f},
        // Whole units: halves to the even unit.
        {1.0f, 2.5f, 2.0f, 2.0f},
        {1.0f, 3.5f, 4.0f, 4.0f},
        {1.0f, 3.49f, 3.0f, 3.0f},
        {1.0f, -0.5f, 0.0f, 0.0f},
        // Tenths: halves away from zero.
        {0.1f, 3.25f, 3.3f, 3.3f},
        {0.1f, 3.24f, 3.2f, 3.2f},
        {0.1f, 7.06f, 7.1f, 7.1f},
        {0.1f, -1.25f, -1.3f, -1.3f},
        // Any other division leaves the value.
        {0.25f, 3.13f, 3.13f, 3.13f},
    };
    for (const Snap_Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "divisions " << C.Divisions << ", " << C.Value);
        EXPECT_FLOAT_EQ(Snap_Click(C.Value, C.Divisions), C.Click);
        EXPECT_FLOAT_EQ(Snap_Move(C.Value, C.Divisions), C.Move);
    }
}

TEST(Layout_Snapping, Clamps_Margin_Points_To_The_Layout_Edge) {
    Layout_State Lay;
    Lay.Lay_Width = 20;
    Lay.Lay_Height = 15;
    struct Case {
        float X, Y, Want_X, Want_Y;
    };
    for (const Case& C : std::vector<Case>{{-2.5f, 4.0f, 0.0f, 4.0f},
                                           {3.0f, -1.0f, 3.0f, 0.0f},
                                           {22.0f, 16.5f, 20.0f, 15.0f},
                                           {-3.0f, 18.0f, 0.0f, 15.0f},
                                           {20.0f, 0.0f, 20.0f, 0.0f}}) {
        float X = C.X, Y = C.Y;
        Clamp_To_Layout(Lay, X, Y);
        EXPECT_EQ(X, C.Want_X) << C.X;
        EXPECT_EQ(Y, C.Want_Y) << C.Y;
    }
    EXPECT_EQ(Coordinate_Text(0.0f), "0.0");
    EXPECT_EQ(Coordinate_Text(12.0f), "12.0");
    EXPECT_EQ(Coordinate_Text(3.5f), "3.5");
    EXPECT_EQ(Coordinate_Text(150.3f), "150.3");
}

// Clicks a list of corners with one tool; returns what the last click did.
Corner_Click Click_All(Layout_State& Lay, bool& Pen_Down, const std::vector<Poly_Pair>& Points,
                       std::int16_t Tool) {
    Corner_Click Last;
    for (const Poly_Pair& P : Points) {
        Last = Add_Corner(Lay, Pen_Down, P.First, P.Second, Tool);
    }
    return Last;
}

TEST(Layout_Corners, Closing_Packs_Header_And_Corners) {
    const Poly_Pair A{1, 1}, B{5, 1}, C{3, 4}, D{6, 6};
    struct Case {
        const char* Name;
        std::vector<Poly_Pair> Clicks;
        std::int16_t Tool;
        int Header_N;
        std::vector<Poly_Pair> Stored; // the corners after the header
        std::vector<Poly_Pair> Filled;
    };
    const std::vector<Case> Cases = {
        {"triangle", {A, B, C, A}, 0, 3, {A, B, C, A}, {A, B, C}},
        {"closing on a later corner", {A, B, C, B}, 2, 3, {A, B, C, B}, {A, B, C}},
        {"line", {A, B, B}, 1, 2, {A, B, B}, {A, B}},
        {"single corner", {A, A}, 2, 1, {A, A}, {A}},
        {"four corners", {A, B, D, C, A}, 1, 4, {A, B, D, C, A}, {A, B, D, C}},
    };
    for (const Case& T : Cases) {
        SCOPED_TRACE(T.Name);
        Layout_State Lay;
        bool Pen_Down = false;
        const Corner_Click Last = Click_All(Lay, Pen_Down, T.Clicks, T.Tool);
        ASSERT_EQ(Last.What, Corner_Click::Kind::Closed);
        EXPECT_EQ(Last.Corners, T.Filled);
        EXPECT_EQ(Last.Tool, T.Tool);
        EXPECT_EQ(Lay.Num_Poly, 1);
        EXPECT_EQ(Lay.Num_Pts(), 0);
        EXPECT_FALSE(Pen_Down);
        ASSERT_EQ(Lay.Poly_Info.size(), T.Stored.size() + 2);
        EXPECT_EQ(Lay.Poly_Info[0],
                  (Poly_Pair{static_cast<float>(T.Header_N), static_cast<float>(T.Tool)}));
        for (std::size_t K = 0; K < T.Stored.size(); ++K) {
            EXPECT_EQ(Lay.Poly_Info[K + 1], T.Stored[K]) << K;
        }
    }
}

TEST(Layout_Corners, Drawing_Steps_And_Second_Polygon) {
    Layout_State Lay;
    bool Pen_Down = false;
    // The first corner draws nothing; each further one draws from the last.
    Corner_Click R = Add_Corner(Lay, Pen_Down, 1, 1, 0);
    EXPECT_EQ(R.What, Corner_Click::Kind::Started);
    EXPECT_TRUE(Pen_Down);
    EXPECT_EQ(Lay.Draw_Pts[1], (Draw_Point{1, 1, 0}));
    R = Add_Corner(Lay, Pen_Down, 4, 1, 0);
    EXPECT_EQ(R.What, Corner_Click::Kind::Added);
    EXPECT_EQ(R.From, (Poly_Pair{1, 1}));
    EXPECT_EQ(R.To, (Poly_Pair{4, 1}));
    EXPECT_EQ(Lay.Draw_Pts[2], (Draw_Point{4, 1, -1}));
    // A tool change keeps the polygon; it is stored with the closing tool.
    R = Click_All(Lay, Pen_Down, {{4, 3}, {1, 1}}, 2);
    EXPECT_EQ(R.What, Corner_Click::Kind::Closed);
    EXPECT_EQ(Lay.Poly_Info[0], (Poly_Pair{3, 2}));
    // A second polygon follows in the free slot.
    R = Click_All(Lay, Pen_Down, {{7, 7}, {9, 7}, {7, 7}}, 1);
    EXPECT_EQ(R.What, Corner_Click::Kind::Closed);
    EXPECT_EQ(Lay.Num_Poly, 2);
    ASSERT_EQ(Lay.Poly_Info.size(), 10u);
    EXPECT_EQ(Lay.Poly_Info[5], (Poly_Pair{2, 1}));
    EXPECT_EQ(Lay.Poly_Info[6], (Poly_Pair{7, 7}));
    EXPECT_EQ(Lay.Poly_Info[8], (Poly_Pair{7, 7}));
}

TEST(Layout_Corners, A_Pen_Left_Down_Without_Corners_Starts_Afresh) {
    // A layout emptied elsewhere (New, Open) may leave the pen down.
    Layout_State Lay;
    bool Pen_Down = true;
    const Corner_Click R = Add_Corner(Lay, Pen_Down, 2, 2, 0);
    EXPECT_EQ(R.What, Corner_Click::Kind::Started);
    EXPECT_EQ(Lay.Draw_Pts[1].Join, 0);
}

TEST(Layout_Corners, Refuses_Past_The_Largest_Count) {
    Layout_State Lay;
    bool Pen_Down = true;
    Lay.Draw_Pts.assign(Drawing_Entry_Max + 1, Draw_Point{1, 1, -1});
    Lay.Draw_Pts[1].Join = 0;
    Corner_Click R = Add_Corner(Lay, Pen_Down, 2, 2, 0);
    EXPECT_EQ(R.What, Corner_Click::Kind::Refused);
    EXPECT_EQ(Lay.Num_Pts(), Drawing_Entry_Max);

    // A closing that would take the packed list past the limit.
    Layout_State Full;
    Full.Poly_Info.resize(Drawing_Entry_Max - 3);
    Pen_Down = false;
    Click_All(Full, Pen_Down, {{1, 1}, {2, 1}}, 0);
    R = Add_Corner(Full, Pen_Down, 1, 1, 0);
    EXPECT_EQ(R.What, Corner_Click::Kind::Refused);
    EXPECT_EQ(Full.Num_Pts(), 2);
    EXPECT_EQ(Full.Num_Poly, 0);
    EXPECT_EQ(Full.Poly_Info.size(), static_cast<std::size_t>(Drawing_Entry_Max - 3));
    // One slot fewer fits exactly.
    Full.Poly_Info.resize(Drawing_Entry_Max - 4);
    R = Add_Corner(Full, Pen_Down, 1, 1, 0);
    EXPECT_EQ(R.What, Corner_Click::Kind::Closed);
    EXPECT_EQ(Full.Poly_Info.size(), static_cast<std::size_t>(Drawing_Entry_Max));
}

TEST(Layout_Peel, Corners_Then_Polygons_Last_First) {
    Layout_State Lay;
    bool Pen_Down = false;
    Click_All(Lay, Pen_Down, {{1, 1}, {4, 1}, {4, 4}, {1, 1}}, 0);
    Click_All(Lay, Pen_Down, {{6, 6}, {8, 6}, {6, 6}}, 2);
    const std::vector<Poly_Pair> After_One(Lay.Poly_Info.begin(), Lay.Poly_Info.begin() + 6);
    Click_All(Lay, Pen_Down, {{10, 1}, {12, 1}}, 1);

    // Two corners in progress: the second goes, the pen stays down.
    EXPECT_EQ(Peel_Last(Lay, Pen_Down), Peel_Kind::Corner);
    EXPECT_EQ(Lay.Num_Pts(), 1);
    EXPECT_TRUE(Pen_Down);
    // The first corner goes and lifts the pen.
    EXPECT_EQ(Peel_Last(Lay, Pen_Down), Peel_Kind::Corner);
    EXPECT_EQ(Lay.Num_Pts(), 0);
    EXPECT_FALSE(Pen_Down);
    // Then the polygons, last first; the removed header's slot is free.
    EXPECT_EQ(Peel_Last(Lay, Pen_Down), Peel_Kind::Polygon);
    EXPECT_EQ(Lay.Num_Poly, 1);
    ASSERT_EQ(Lay.Poly_Info.size(), 6u);
    EXPECT_TRUE(std::equal(After_One.begin(), After_One.begin() + 5, Lay.Poly_Info.begin()));
    EXPECT_EQ(Peel_Last(Lay, Pen_Down), Peel_Kind::Polygon);
    EXPECT_EQ(Lay.Num_Poly, 0);
    EXPECT_EQ(Lay.Poly_Info.size(), 1u);
    EXPECT_EQ(Peel_Last(Lay, Pen_Down), Peel_Kind::Nothing);

    // After peeling, the next corner starts a polygon that closes normally.
    Click_All(Lay, Pen_Down, {{2, 2}, {3, 2}, {2, 2}}, 0);
    EXPECT_EQ(Lay.Num_Poly, 1);
    EXPECT_EQ(Lay.Poly_Info[0], (Poly_Pair{2, 0}));
}

TEST(Layout_Peel, Taking_Back_A_Corner_Then_Closing_Uses_The_Rest) {
    Layout_State Lay;
    bool Pen_Down = false;
    Click_All(Lay, Pen_Down, {{1, 1}, {4, 1}, {9, 9}}, 0);
    Peel_Last(Lay, Pen_Down);
    // (9, 9) is no longer a corner: clicking it adds, it does not close.
    EXPECT_EQ(Add_Corner(Lay, Pen_Down, 9, 9, 0).What, Corner_Click::Kind::Added);
    Peel_Last(Lay, Pen_Down);
    const Corner_Click R = Click_All(Lay, Pen_Down, {{4, 4}, {1, 1}}, 0);
    EXPECT_EQ(R.What, Corner_Click::Kind::Closed);
    EXPECT_EQ(R.Corners, (std::vector<Poly_Pair>{{1, 1}, {4, 1}, {4, 4}}));
}

Layout_State With_Heads(int Count) {
    Layout_State Lay;
    for (int I = 0; I < Count; ++I) {
        Layout_Sprinkler H;
        H.X = static_cast<float>(I);
        Lay.Lay_Heads.push_back(H);
    }
    return Lay;
}

TEST(Layout_Backup_Heads, Fills_And_Single_Heads) {
    struct Case {
        const char* Name;
        int Heads;
        std::int16_t Fill_Count;
        std::int16_t Last_Step_Fill;
        std::vector<int> Counts_After; // after each Backup
    };
    const std::vector<Case> Cases = {
        {"a head and a fill of 4", 5, 4, -1, {1, 0, 0}},
        {"an empty fill", 3, 0, -1, {3, 2, 1}},
        {"a fill of 3 after Clear removed every head", 0, 3, -1, {0, 0}},
        {"a fill larger than what is left", 2, 6, -1, {0, 0}},
        {"no fill", 2, 4, 0, {1, 0, 0}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Layout_State Lay = With_Heads(C.Heads);
        Lay.Fill_Count = C.Fill_Count;
        Lay.Last_Step_Fill = C.Last_Step_Fill;
        Lay.Picked_Head = 1;
        for (int Want : C.Counts_After) {
            Backup_Heads(Lay);
            EXPECT_EQ(Lay.Lay_Head_Count(), Want);
        }
        // The count of the fill stays; only the step is forgotten.
        EXPECT_EQ(Lay.Fill_Count, C.Fill_Count);
        EXPECT_EQ(Lay.Last_Step_Fill, 0);
        if (C.Heads > 0) {
            EXPECT_EQ(Lay.Picked_Head, -1);
        }
    }
    // The heads that stay are the first ones.
    Layout_State Lay = With_Heads(5);
    Lay.Fill_Count = 4;
    Lay.Last_Step_Fill = -1;
    Backup_Heads(Lay);
    EXPECT_EQ(Lay.Lay_Heads[1].X, 0.0f);
}

TEST(Layout_Backup_Heads, Forgetting_The_Fill_Step_Makes_Backup_Take_One_Head) {
    Layout_State Lay = With_Heads(6);
    Lay.Fill_Count = 4;
    Lay.Last_Step_Fill = -1;
    Forget_Fill_Step(Lay);
    EXPECT_EQ(Backup_Heads(Lay), 1);
    EXPECT_EQ(Lay.Lay_Head_Count(), 5);
    EXPECT_EQ(Lay.Fill_Count, 0);
}

TEST(Layout_Clear, Empties_The_Drawing) {
    Layout_State Lay;
    bool Pen_Down = false;
    Click_All(Lay, Pen_Down, {{1, 1}, {4, 1}, {1, 1}, {5, 5}, {6, 5}}, 0);
    ASSERT_TRUE(Pen_Down);
    Clear_Drawing(Lay, Pen_Down);
    EXPECT_EQ(Lay.Num_Pts(), 0);
    EXPECT_EQ(Lay.Num_Poly, 0);
    EXPECT_EQ(Lay.Poly_Info.size(), 1u);
    EXPECT_FALSE(Pen_Down);
}

} // namespace
} // namespace olpra
