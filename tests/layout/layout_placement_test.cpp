// Placing, turning, erasing, picking and re-pointing heads on a layout's
// state, without the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/layout_state.h"
#include "layout/layout_model.h"
#include "layout/layout_placement.h"

namespace olpra {
namespace {

// A W x H layout in the placing phase whose cells (X0..X1, Y0..Y1) are
// inside and every other cell outside, with one selected sprinkler per type.
Layout_State Area(int W, int H, int X0, int Y0, int X1, int Y1) {
    Layout_State Lay;
    Lay.Lay_Width = W;
    Lay.Lay_Height = H;
    Lay.Place_Phase = true;
    Lay.Cell_Map.Redim(-1, W + 1, -1, H + 1, -1);
    for (int X = X0; X <= X1; ++X) {
        for (int Y = Y0; Y <= Y1; ++Y) {
            Lay.Cell_Map(X, Y) = 0;
        }
    }
    for (int T = 0; T < Spr_Type_Count; ++T) {
        auto& List = Lay.Spr_Lists[static_cast<std::size_t>(T)];
        List = {{"A" + std::to_string(T) + ".PRF", 1}, {"B" + std::to_string(T) + ".PRF", 2}};
        Spr_Type& Kind = Lay.Spr_Types[static_cast<std::size_t>(T)];
        Kind.Sel_Index = 0;
        Kind.Radius = 10;
        Kind.Description = "Type " + std::to_string(T);
    }
    return Lay;
}

Layout_State Whole(int W, int H) {
    return Area(W, H, 0, 0, W, H);
}

TEST(Layout_Placement_Test, Auto_Rotation_Turns_Against_The_Boundary_Of_A_Rectangle) {
    struct Case {
        const char* Where;
        int Type;
        float X, Y;
        float Rotation_Before;
        float Expected;
    };
    // The area is the cells 0..10 both ways of a 10 x 10 layout.
    const std::vector<Case> Cases{
        {"quarter, top edge", Quarter_Circle, 5, 0, 45, 0},
        {"quarter, top right corner", Quarter_Circle, 10, 0, 45, 90},
        {"quarter, bottom right corner", Quarter_Circle, 10, 10, 45, 180},
        {"quarter, bottom left corner: no try fits", Quarter_Circle, 0, 10, 45, 270},
        {"quarter, in the open keeps its turn", Quarter_Circle, 5, 5, 90, 90},
        {"half, top edge", Half_Circle, 5, 0, 45, 0},
        {"half, right edge", Half_Circle, 10, 5, 45, 90},
        {"half, bottom edge", Half_Circle, 5, 10, 45, 180},
        {"half, left edge", Half_Circle, 0, 5, 45, 270},
        {"half strip, right edge", Half_Strip, 10, 5, 45, 90},
        {"half strip, left edge", Half_Strip, 0, 5, 45, 270},
        {"full circle never turns", Full_Circle, 10, 10, 45, 45},
        {"full strip never turns", Full_Strip, 10, 10, 45, 45},
        {"variable arc never turns", Variable_Arc, 10, 10, 45, 45},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Where);
        Layout_State Lay = Whole(10, 10);
        Lay.Spr_Types[static_cast<std::size_t>(C.Type)].Rotation = C.Rotation_Before;
        ASSERT_EQ(Place_Head(Lay, C.Type, C.X, C.Y, "d"), Place_Result::Placed);
        EXPECT_EQ(Lay.Spr_Types[static_cast<std::size_t>(C.Type)].Rotation, C.Expected);
        EXPECT_EQ(Lay.Lay_Heads[1].Rotation, static_cast<std::int16_t>(C.Expected));
    }
}

TEST(Layout_Placement_Test, Auto_Rotation_Off_Or_On_An_Outside_Cell_Keeps_The_Turn) {
    Layout_State Lay = Whole(10, 10);
    Lay.Auto_Rotate = false;
    Lay.Spr_Types[Quarter_Circle].Rotation = 45;
    ASSERT_EQ(Place_Head(Lay, Quarter_Circle, 10, 10, "d"), Place_Result::Placed);
    EXPECT_EQ(Lay.Lay_Heads[1].Rotation, 45);

    Layout_State Out = Area(20, 20, 0, 0, 10, 10);
    Out.Outside_Place = true;
    Out.Spr_Types[Half_Circle].Rotation = 90;
    ASSERT_EQ(Place_Head(Out, Half_Circle, 15, 15, "d"), Place_Result::Placed);
    EXPECT_EQ(Out.Lay_Heads[1].Rotation, 90);
}

TEST(Layout_Placement_Test, Cells_Of_Half_Unit_Points_Round_Halves_To_Even) {
    Layout_State Lay = Whole(10, 10);
    // Each cell holds its column number, so that a read names its column.
    for (int X = -1; X <= 11; ++X) {
        for (int Y = -1; Y <= 11; ++Y) {
            Lay.Cell_Map(X, Y) = static_cast<std::int16_t>(X);
        }
    }
    struct Case {
        float X;
        std::int16_t Column;
    };
    for (const Case& C : std::vector<Case>{
             {2.5f, 2}, {3.5f, 4}, {1.5f, 2}, {0.5f, 0}, {2.4f, 2}, {2.6f, 3}, {-0.5f, 0}}) {
        SCOPED_TRACE(C.X);
        EXPECT_EQ(Lay_Cell(Lay, C.X, 5), C.Column);
    }
    // Beyond the map every cell is outside.
    EXPECT_EQ(Lay_Cell(Lay, 12, 5), -1);
    EXPECT_EQ(Lay_Cell(Lay, 5, -2), -1);
}

TEST(Layout_Placement_Test, A_Press_Places_Once_Per_Point_Inside_The_Area) {
    Layout_State Lay = Area(20, 20, 0, 0, 10, 10);
    EXPECT_EQ(Place_Head(Lay, Full_Circle, 5, 5, "d"), Place_Result::Placed);
    EXPECT_EQ(Place_Head(Lay, Full_Circle, 5, 5, "d"), Place_Result::Refused);
    EXPECT_EQ(Place_Head(Lay, Quarter_Circle, 5, 5, "d"), Place_Result::Refused);
    EXPECT_EQ(Place_Head(Lay, Full_Circle, 5.5f, 5, "d"), Place_Result::Placed);
    EXPECT_EQ(Place_Head(Lay, Full_Circle, 15, 15, "d"), Place_Result::Refused);
    Lay.Spr_Types[Half_Circle].Sel_Index = -1;
    EXPECT_EQ(Place_Head(Lay, Half_Circle, 3, 3, "d"), Place_Result::Refused);
    // A selection beyond its list selects nothing.
    Lay.Spr_Types[Half_Circle].Sel_Index = 2;
    EXPECT_EQ(Place_Head(Lay, Half_Circle, 3, 3, "d"), Place_Result::Refused);
    EXPECT_EQ(Lay.Lay_Head_Count(), 2);
    EXPECT_EQ(Lay.Last_Place_X, 5.5f);

    Lay.Outside_Place = true;
    EXPECT_EQ(Place_Head(Lay, Full_Circle, 15, 15, "d"), Place_Result::Placed);
    EXPECT_EQ(Lay.Lay_Head_Count(), 3);
}

TEST(Layout_Placement_Test, A_Placed_Head_Takes_Its_Types_State) {
    Layout_State Lay = Whole(30, 30);
    Lay.Auto_Rotate = false;
    Lay.Last_Step_Fill = -1;
    Spr_Type& Strip = Lay.Spr_Types[Full_Strip];
    Strip = {-2, -1, 3, 4, 22.5f, 7.5f, 1, "Strip spray"};
    Spr_Type& Quarter = Lay.Spr_Types[Quarter_Circle];
    Quarter.Shape1 = -4.712389f;
    Quarter.Shape2 = -6.283186f;
    Quarter.Shape3 = 9; // not a radial type's field
    Quarter.Rotation = 23.5f;
    ASSERT_EQ(Place_Head(Lay, Full_Strip, 4, 6, "Shown text"), Place_Result::Placed);
    ASSERT_EQ(Place_Head(Lay, Quarter_Circle, 8, 6, "Q"), Place_Result::Placed);

    const Layout_Sprinkler& S = Lay.Lay_Heads[1];
    EXPECT_EQ(S.X, 4);
    EXPECT_EQ(S.Y, 6);
    EXPECT_EQ(S.Type_Index, Full_Strip);
    EXPECT_EQ(S.Rotation, 22); // halves go to even
    EXPECT_EQ(S.Shape1, -2);
    EXPECT_EQ(S.Shape4, 4);
    EXPECT_EQ(S.Profile_File, "B5.PRF");
    EXPECT_EQ(S.Record_No, 2);
    EXPECT_EQ(S.Radius, 7.5f);
    EXPECT_EQ(S.Run_Time_Pct, 100);
    EXPECT_EQ(S.Description, "Shown text");

    const Layout_Sprinkler& Q = Lay.Lay_Heads[2];
    EXPECT_EQ(Q.Rotation, 24);
    EXPECT_EQ(Q.Shape1, -4.712389f);
    EXPECT_EQ(Q.Shape3, 0);
    EXPECT_EQ(Lay.Last_Step_Fill, 0);
    EXPECT_EQ(Lay.Last_Place_X, 8);
}

TEST(Layout_Placement_Test, A_Full_Layout_Takes_No_Further_Head) {
    Layout_State Lay = Whole(200, 200);
    Lay.Lay_Heads.resize(static_cast<std::size_t>(Max_Lay_Heads) + 1);
    for (std::size_t K = 1; K < Lay.Lay_Heads.size(); ++K) {
        Lay.Lay_Heads[K].X = -5; // all on one spot away from the presses
    }
    EXPECT_EQ(Place_Head(Lay, Full_Circle, 5, 5, "d"), Place_Result::Full);
    EXPECT_EQ(Lay.Lay_Head_Count(), Max_Lay_Heads);
    Lay.Lay_Heads.pop_back();
    EXPECT_EQ(Place_Head(Lay, Full_Circle, 5, 5, "d"), Place_Result::Placed);
}

TEST(Layout_Placement_Test, Right_Clicks_Turn_The_Type_By_The_Step) {
    Layout_State Lay = Whole(10, 10);
    Lay.Rot_Degree = 90;
    std::vector<float> Seen;
    for (int I = 0; I < 4; ++I) {
        Turn_Type(Lay, Half_Circle);
        Seen.push_back(Lay.Spr_Types[Half_Circle].Rotation);
    }
    EXPECT_EQ(Seen, (std::vector<float>{90, 180, 270, 0}));

    Lay.Spr_Types[Full_Circle].Rotation = 10;
    Turn_Type(Lay, Full_Circle);
    EXPECT_EQ(Lay.Spr_Types[Full_Circle].Rotation, 10);

    Lay.Rot_Degree = 360;
    Lay.Spr_Types[Quarter_Circle].Rotation = 350;
    Turn_Type(Lay, Quarter_Circle);
    EXPECT_EQ(Lay.Spr_Types[Quarter_Circle].Rotation, 350);
}

TEST(Layout_Placement_Test, Eraser_And_Pick_Reach_One_Unit_Both_Ways) {
    struct Case {
        float X, Y;
        int Found;
    };
    // Heads 1 at (5, 5) and 2 at (6, 5).
    const std::vector<Case> Cases{
        {5, 5, 1},    {4, 4, 1},    {6, 6, 1},    {4, 6, 1},    {7, 5, 2}, {7, 6, 2},
        {3.9f, 5, 0}, {5, 3.9f, 0}, {7.1f, 5, 0}, {5.5f, 6, 1}, // within one unit of both: the
                                                                // lower index
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.X << ", " << C.Y);
        Layout_State Lay = Whole(10, 10);
        ASSERT_EQ(Place_Head(Lay, Full_Circle, 5, 5, "one"), Place_Result::Placed);
        ASSERT_EQ(Place_Head(Lay, Full_Circle, 6, 5, "two"), Place_Result::Placed);
        EXPECT_EQ(Find_Head(Lay, C.X, C.Y), C.Found);

        Lay.Picked_Head = 2;
        EXPECT_EQ(Erase_Head(Lay, C.X, C.Y), C.Found != 0);
        EXPECT_EQ(Lay.Picked_Head, -1);
        if (C.Found == 0) {
            EXPECT_EQ(Lay.Lay_Head_Count(), 2);
        } else {
            ASSERT_EQ(Lay.Lay_Head_Count(), 1);
            EXPECT_EQ(Lay.Lay_Heads[1].Description, C.Found == 1 ? "two" : "one");
        }
    }
}

TEST(Layout_Placement_Test, Pick_And_Drop_Carry_The_Heads_Shape) {
    Layout_State Lay = Whole(20, 20);
    Lay.Auto_Rotate = false;
    Lay.Spr_Types[Half_Strip] = {-1, -2, 3, 4, 90, 6, 0, "Strip"};
    ASSERT_EQ(Place_Head(Lay, Half_Strip, 5, 5, "S"), Place_Result::Placed);
    // The type changes after the placement; a pick brings the head's back.
    Lay.Spr_Types[Half_Strip] = {-9, -9, 9, 9, 180, 1, 0, "Strip"};

    Pick_Head(Lay, 1);
    const Spr_Type& Kind = Lay.Spr_Types[Half_Strip];
    EXPECT_EQ(Kind.Rotation, 90);
    EXPECT_EQ(Kind.Shape1, -1);
    EXPECT_EQ(Kind.Shape4, 4);
    EXPECT_EQ(Kind.Radius, 6);
    EXPECT_EQ(Lay.Picked_Head, 1);

    Lay.Spr_Types[Half_Strip].Shape3 = 7;
    Lay.Spr_Types[Half_Strip].Rotation = 270;
    Drop_Head(Lay, 1, 12.5f, 3);
    const Layout_Sprinkler& Head = Lay.Lay_Heads[1];
    EXPECT_EQ(Head.X, 12.5f);
    EXPECT_EQ(Head.Y, 3);
    EXPECT_EQ(Head.Shape3, 7);
    EXPECT_EQ(Head.Rotation, 90);
}

TEST(Layout_Placement_Test, Repointing_Gives_The_Selected_Sprinkler_But_Keeps_A_Variable_Arc) {
    Layout_State Lay = Whole(20, 20);
    Lay.Auto_Rotate = false;
    Lay.Spr_Types[Variable_Arc].Shape1 = -4.712389f;
    Lay.Spr_Types[Variable_Arc].Shape2 = -6.283186f;
    ASSERT_EQ(Place_Head(Lay, Variable_Arc, 2, 2, "old"), Place_Result::Placed);
    ASSERT_EQ(Place_Head(Lay, Half_Circle, 4, 4, "old"), Place_Result::Placed);
    ASSERT_EQ(Place_Head(Lay, Quarter_Circle, 6, 6, "old"), Place_Result::Placed);
    EXPECT_EQ(Head_Arc_Degrees(Lay.Lay_Heads[1]), 90);
    for (const int T : {Variable_Arc, Half_Circle}) {
        Spr_Type& Kind = Lay.Spr_Types[static_cast<std::size_t>(T)];
        Kind.Sel_Index = 1;
        Kind.Radius = 12;
        Kind.Shape1 = -1;
        Kind.Shape2 = -2;
        Kind.Description = "new";
    }
    Lay.Spr_Types[Quarter_Circle].Sel_Index = -1;

    EXPECT_TRUE(Repoint_Head(Lay, 1));
    EXPECT_TRUE(Repoint_Head(Lay, 2));
    EXPECT_FALSE(Repoint_Head(Lay, 3));
    EXPECT_FALSE(Repoint_Head(Lay, 4));

    const Layout_Sprinkler& Arc = Lay.Lay_Heads[1];
    EXPECT_EQ(Arc.Profile_File, "B2.PRF");
    EXPECT_EQ(Arc.Radius, 12);
    EXPECT_EQ(Arc.Description, "new");
    EXPECT_EQ(Arc.Shape1, -4.712389f);
    EXPECT_EQ(Head_Arc_Degrees(Arc), 90);
    const Layout_Sprinkler& Half = Lay.Lay_Heads[2];
    EXPECT_EQ(Half.Profile_File, "B1.PRF");
    EXPECT_EQ(Half.Record_No, 2);
    EXPECT_EQ(Half.Shape2, -2);
    EXPECT_EQ(Lay.Lay_Heads[3].Profile_File, "A0.PRF");
    EXPECT_EQ(Lay.Lay_Heads[3].Description, "old");
}

} // namespace
} // namespace olpra
