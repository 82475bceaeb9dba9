// Placing, turning, erasing, picking and re-pointing heads: on a layout's
// state, then through the window's presses, fills and commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/layout_state.h"
#include "common/test_info_rec.h"
#include "layout/fill_dialogs.h"
#include "layout/grid_frm_fixture.h"
#include "layout/grid_size.h"
#include "layout/layout_file.h"
#include "layout/layout_model.h"
#include "layout/layout_placement.h"
#include "layout/rot_frm.h"
#include "layout/station_frm.h"
#include "profiles/profile_file.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

// A W x H layout in the placing phase whose cells (X0..X1, Y0..Y1) are
// inside and every other cell outside, with one selected sprinkler per type.
Layout_State Area(int W, int H, int X0, int Y0, int X1, int Y1) {
    Layout_State Lay;
    Lay.Lay_Width = W;
    Lay.Lay_Height = H;
    Lay.Place_Phase = true;
    // The map runs from -1 to W+1 and from -1 to H+1, all -1 (outside), so reads one cell past any
    // edge stay within the map. The loop then marks the chosen block 0, meaning inside.
    Lay.Cell_Map.Redim(-1, W + 1, -1, H + 1, -1);
    for (int X = X0; X <= X1; ++X) {
        for (int Y = Y0; Y <= Y1; ++Y) {
            Lay.Cell_Map(X, Y) = 0;
        }
    }
    // Each type gets a two-entry list, A<T>.PRF record 1 then B<T>.PRF record 2. Sel_Index indexes
    // this list, so 0 places A<T>.PRF and 1 places B<T>.PRF, as the expected file names in the
    // tests show.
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

// Cells 0..W and 0..H inclusive are inside, so points on the far edges are placeable.
Layout_State Whole(int W, int H) {
    return Area(W, H, 0, 0, W, H);
}

// Auto_Rotate is left at its default, which the next test has to switch off, so placement turns
// the type. The chosen rotation lands both on the type and, as an int16, on head 1.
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
    // A fresh layout per case, so an earlier head cannot make a later press a refused repeat.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Where);
        Layout_State Lay = Whole(10, 10);
        Lay.Spr_Types[static_cast<std::size_t>(C.Type)].Rotation = C.Rotation_Before;
        ASSERT_EQ(Place_Head(Lay, C.Type, C.X, C.Y), Place_Result::Placed);
        EXPECT_EQ(Lay.Spr_Types[static_cast<std::size_t>(C.Type)].Rotation, C.Expected);
        EXPECT_EQ(Lay.Lay_Heads[1].Rotation, static_cast<std::int16_t>(C.Expected));
    }
}

// The corner (10, 10), which turns a quarter circle to 180 above, keeps 45 once Auto_Rotate is
// off.
TEST(Layout_Placement_Test, Auto_Rotation_Off_Or_On_An_Outside_Cell_Keeps_The_Turn) {
    Layout_State Lay = Whole(10, 10);
    Lay.Auto_Rotate = false;
    Lay.Spr_Types[Quarter_Circle].Rotation = 45;
    ASSERT_EQ(Place_Head(Lay, Quarter_Circle, 10, 10), Place_Result::Placed);
    EXPECT_EQ(Lay.Lay_Heads[1].Rotation, 45);

    // Outside_Place lets the press at (15, 15) land on an outside cell, and there no turn is
    // tried, so the type's 90 stays.
    Layout_State Out = Area(20, 20, 0, 0, 10, 10);
    Out.Outside_Place = true;
    Out.Spr_Types[Half_Circle].Rotation = 90;
    ASSERT_EQ(Place_Head(Out, Half_Circle, 15, 15), Place_Result::Placed);
    EXPECT_EQ(Out.Lay_Heads[1].Rotation, 90);
}

TEST(Layout_Placement_Test, Cells_Of_Half_Unit_Points_Round_Halves_To_Even) {
    // The cases expect halves to round to the even neighbour: 2.5 reads column 2, 3.5 reads 4, 0.5
    // reads 0 and -0.5 also reads 0. Non-halves round to nearest, so 2.4 gives 2 and 2.6 gives 3.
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
    // The repeat at (5, 5) is refused whatever the type, but (5.5, 5) is placed although it rounds
    // into a neighbouring cell. The check is on the exact point, not the cell.
    EXPECT_EQ(Place_Head(Lay, Full_Circle, 5, 5), Place_Result::Placed);
    EXPECT_EQ(Place_Head(Lay, Full_Circle, 5, 5), Place_Result::Refused);
    EXPECT_EQ(Place_Head(Lay, Quarter_Circle, 5, 5), Place_Result::Refused);
    EXPECT_EQ(Place_Head(Lay, Full_Circle, 5.5f, 5), Place_Result::Placed);
    // (15, 15) is an outside cell of this 20 x 20 layout, so it is refused until Outside_Place is
    // set below.
    EXPECT_EQ(Place_Head(Lay, Full_Circle, 15, 15), Place_Result::Refused);
    Lay.Spr_Types[Half_Circle].Sel_Index = -1;
    EXPECT_EQ(Place_Head(Lay, Half_Circle, 3, 3), Place_Result::Refused);
    // A selection beyond its list selects nothing.
    Lay.Spr_Types[Half_Circle].Sel_Index = 2;
    EXPECT_EQ(Place_Head(Lay, Half_Circle, 3, 3), Place_Result::Refused);
    EXPECT_EQ(Lay.Lay_Head_Count(), 2);
    // Refused presses leave Last_Place_X at the last point actually placed.
    EXPECT_EQ(Lay.Last_Place_X, 5.5f);

    Lay.Outside_Place = true;
    EXPECT_EQ(Place_Head(Lay, Full_Circle, 15, 15), Place_Result::Placed);
    EXPECT_EQ(Lay.Lay_Head_Count(), 3);
}

TEST(Layout_Placement_Test, A_Placed_Head_Takes_Its_Types_State) {
    Layout_State Lay = Whole(30, 30);
    Lay.Auto_Rotate = false;
    Lay.Last_Step_Fill = -1;
    Spr_Type& Strip = Lay.Spr_Types[Full_Strip];
    // The aggregate's seventh field is the selection: 1 picks the B5.PRF, record 2 entry of the
    // strip's list.
    Strip = {-2, -1, 3, 4, 22.5f, 7.5f, 1, "Strip spray", {}};
    Spr_Type& Quarter = Lay.Spr_Types[Quarter_Circle];
    Quarter.Shape1 = -4.712389f;
    Quarter.Shape2 = -6.283186f;
    Quarter.Shape3 = 9; // not a radial type's field
    Quarter.Rotation = 23.5f;
    ASSERT_EQ(Place_Head(Lay, Full_Strip, 4, 6), Place_Result::Placed);
    ASSERT_EQ(Place_Head(Lay, Quarter_Circle, 8, 6), Place_Result::Placed);

    const Layout_Sprinkler& S = Lay.Lay_Heads[1];
    EXPECT_EQ(S.X, 4);
    EXPECT_EQ(S.Y, 6);
    EXPECT_EQ(S.Type_Index, Full_Strip);
    // The head's int16 rotation rounds halves to even, so 22.5 becomes 22 here and 23.5 becomes 24
    // below.
    EXPECT_EQ(S.Rotation, 22); // halves go to even
    EXPECT_EQ(S.Shape1, -2);
    EXPECT_EQ(S.Shape4, 4);
    EXPECT_EQ(S.Profile_File, "B5.PRF");
    EXPECT_EQ(S.Record_No, 2);
    EXPECT_EQ(S.Radius, 7.5f);
    EXPECT_EQ(S.Run_Time_Pct, 100);
    EXPECT_EQ(S.Description, "Strip spray");

    const Layout_Sprinkler& Q = Lay.Lay_Heads[2];
    EXPECT_EQ(Q.Rotation, 24);
    EXPECT_EQ(Q.Shape1, -4.712389f);
    // A radial head does not take Shape3, so the 9 set on the quarter type becomes 0 on the head.
    EXPECT_EQ(Q.Shape3, 0);
    // A press resets Last_Step_Fill from -1 to 0, so a later Backup takes this head and not a
    // fill.
    EXPECT_EQ(Lay.Last_Step_Fill, 0);
    EXPECT_EQ(Lay.Last_Place_X, 8);
}

TEST(Layout_Placement_Test, A_Full_Layout_Takes_No_Further_Head) {
    Layout_State Lay = Whole(200, 200);
    // Slot 0 plus Max_Lay_Heads heads makes the layout full. All of them sit at X = -5, so the
    // refusal cannot come from a head already at (5, 5).
    Lay.Lay_Heads.resize(static_cast<std::size_t>(Max_Lay_Heads) + 1);
    for (std::size_t K = 1; K < Lay.Lay_Heads.size(); ++K) {
        Lay.Lay_Heads[K].X = -5; // all on one spot away from the presses
    }
    EXPECT_EQ(Place_Head(Lay, Full_Circle, 5, 5), Place_Result::Full);
    EXPECT_EQ(Lay.Lay_Head_Count(), Max_Lay_Heads);
    // Removing one head is enough for the same press to succeed.
    Lay.Lay_Heads.pop_back();
    EXPECT_EQ(Place_Head(Lay, Full_Circle, 5, 5), Place_Result::Placed);
}

TEST(Layout_Placement_Test, Right_Clicks_Turn_The_Type_By_The_Step) {
    Layout_State Lay = Whole(10, 10);
    Lay.Rot_Degree = 90;
    std::vector<float> Seen;
    // Each turn adds Rot_Degree and wraps at 360: 270 plus 90 gives 0, not 360.
    for (int I = 0; I < 4; ++I) {
        Turn_Type(Lay, Half_Circle);
        Seen.push_back(Lay.Spr_Types[Half_Circle].Rotation);
    }
    EXPECT_EQ(Seen, (std::vector<float>{90, 180, 270, 0}));

    Lay.Spr_Types[Full_Circle].Rotation = 10;
    // A full circle is never turned, whatever the step.
    Turn_Type(Lay, Full_Circle);
    EXPECT_EQ(Lay.Spr_Types[Full_Circle].Rotation, 10);

    Lay.Rot_Degree = 360;
    Lay.Spr_Types[Quarter_Circle].Rotation = 350;
    // With a step of 360, the rotation 350 comes out unchanged.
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
    // Find_Head reaches one unit along each axis, a square and not a circle, so the diagonal (4,
    // 6) finds head 1 while 3.9 on either axis finds nothing. (5.5, 6) is within reach of both
    // heads and gets the lower index, 1.
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.X << ", " << C.Y);
        Layout_State Lay = Whole(10, 10);
        Lay.Spr_Types[Full_Circle].Description = "one";
        ASSERT_EQ(Place_Head(Lay, Full_Circle, 5, 5), Place_Result::Placed);
        Lay.Spr_Types[Full_Circle].Description = "two";
        ASSERT_EQ(Place_Head(Lay, Full_Circle, 6, 5), Place_Result::Placed);
        EXPECT_EQ(Find_Head(Lay, C.X, C.Y), C.Found);

        // The pick is cleared by every erase attempt, even one that removes nothing.
        Lay.Picked_Head = 2;
        EXPECT_EQ(Erase_Head(Lay, C.X, C.Y), C.Found != 0);
        EXPECT_EQ(Lay.Picked_Head, -1);
        if (C.Found == 0) {
            EXPECT_EQ(Lay.Lay_Head_Count(), 2);
        } else {
            ASSERT_EQ(Lay.Lay_Head_Count(), 1);
            // Heads after the erased one move down a slot, so the survivor is always at index 1.
            EXPECT_EQ(Lay.Lay_Heads[1].Description, C.Found == 1 ? "two" : "one");
        }
    }
}

TEST(Layout_Placement_Test, Pick_And_Drop_Carry_The_Heads_Shape) {
    Layout_State Lay = Whole(20, 20);
    Lay.Auto_Rotate = false;
    // The type's state at placement is the one stored on the head: shapes -1, -2, 3, 4, rotation
    // 90 and radius 6.
    Lay.Spr_Types[Half_Strip] = {-1, -2, 3, 4, 90, 6, 0, "Strip", {}};
    ASSERT_EQ(Place_Head(Lay, Half_Strip, 5, 5), Place_Result::Placed);
    // The type changes after the placement; a pick brings the head's back.
    Lay.Spr_Types[Half_Strip] = {-9, -9, 9, 9, 180, 1, 0, "Strip", {}};

    // Pick_Head copies the head's rotation, shapes and radius back into its type, undoing the
    // change made after placement.
    Pick_Head(Lay, 1);
    const Spr_Type& Kind = Lay.Spr_Types[Half_Strip];
    EXPECT_EQ(Kind.Rotation, 90);
    EXPECT_EQ(Kind.Shape1, -1);
    EXPECT_EQ(Kind.Shape4, 4);
    EXPECT_EQ(Kind.Radius, 6);
    EXPECT_EQ(Lay.Picked_Head, 1);

    Lay.Spr_Types[Half_Strip].Shape3 = 7;
    Lay.Spr_Types[Half_Strip].Rotation = 270;
    // Drop_Head moves the head to the exact point given (12.5 stays 12.5). It takes the type's
    // current Shape3 of 7, but keeps the head's rotation of 90 rather than the type's 270.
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
    for (const int T : {Variable_Arc, Half_Circle, Quarter_Circle}) {
        Lay.Spr_Types[static_cast<std::size_t>(T)].Description = "old";
    }
    ASSERT_EQ(Place_Head(Lay, Variable_Arc, 2, 2), Place_Result::Placed);
    ASSERT_EQ(Place_Head(Lay, Half_Circle, 4, 4), Place_Result::Placed);
    ASSERT_EQ(Place_Head(Lay, Quarter_Circle, 6, 6), Place_Result::Placed);
    EXPECT_EQ(Placed_Arc(Lay.Lay_Heads[1]), 90);
    for (const int T : {Variable_Arc, Half_Circle}) {
        Spr_Type& Kind = Lay.Spr_Types[static_cast<std::size_t>(T)];
        Kind.Sel_Index = 1;
        Kind.Radius = 12;
        Kind.Shape1 = -1;
        Kind.Shape2 = -2;
        Kind.Description = "new";
    }
    Lay.Spr_Types[Quarter_Circle].Sel_Index = -1;

    // Heads 1 and 2 have a selection and are repointed. Head 3's quarter type has Sel_Index -1 and
    // index 4 does not exist, and both return false.
    EXPECT_TRUE(Repoint_Head(Lay, 1));
    EXPECT_TRUE(Repoint_Head(Lay, 2));
    EXPECT_FALSE(Repoint_Head(Lay, 3));
    EXPECT_FALSE(Repoint_Head(Lay, 4));

    const Layout_Sprinkler& Arc = Lay.Lay_Heads[1];
    EXPECT_EQ(Arc.Profile_File, "B2.PRF");
    EXPECT_EQ(Arc.Radius, 12);
    EXPECT_EQ(Arc.Description, "new");
    // A variable-arc head takes the new file, radius and description but keeps its own shapes, so
    // its arc stays 90.
    EXPECT_EQ(Arc.Shape1, -4.712389f);
    EXPECT_EQ(Placed_Arc(Arc), 90);
    const Layout_Sprinkler& Half = Lay.Lay_Heads[2];
    EXPECT_EQ(Half.Profile_File, "B1.PRF");
    EXPECT_EQ(Half.Record_No, 2);
    // A half circle also takes the type's new shapes, here Shape2 = -2.
    EXPECT_EQ(Half.Shape2, -2);
    EXPECT_EQ(Lay.Lay_Heads[3].Profile_File, "A0.PRF");
    // The refused head keeps its file and description.
    EXPECT_EQ(Lay.Lay_Heads[3].Description, "old");
}

} // namespace
} // namespace olpra

// ---- The window ----------------------------------------------------------------

namespace olpra {
namespace {

class Placing_Window_Test : public test::Grid_Frm_Fixture {
protected:
    // A 30 x 20 layout, all inside, in the placing phase at 10 points, with a
    // sprinkler selected for every type.
    Grid_Frm& Placing() {
        // The layout is 30 x 20. Types get a selection before Place sprinklers so that the placing
        // phase can start, then again afterwards.
        Grid_Frm& F = Open();
        Setup_Layout(30, 20);
        Layout_State& L = State.Layout;
        Select_All_Types();
        F.Cmd_Spr_Click();
        // Loading a line may change a type; the tests want theirs.
        Select_All_Types();
        // Auto-rotation is off, so placed rotations and positions depend only on the presses.
        L.Auto_Rotate = false;
        EXPECT_TRUE(L.Place_Phase);
        return F;
    }

    // Both the data lists and the combo texts are set, each type gets radius 4, and fixed shapes
    // go to the radial and strip types. Placing calls it twice to undo whatever loading changed.
    void Select_All_Types() {
        Layout_State& L = State.Layout;
        for (int T = 0; T < Spr_Type_Count; ++T) {
            const auto S = static_cast<std::size_t>(T);
            L.Spr_Lists[S] = {{"A" + std::to_string(T) + ".PRF", 1},
                              {"B" + std::to_string(T) + ".PRF", 2}};
            L.Spr_List_Texts[S] = {"A", "B"};
            L.Spr_Types[S].Sel_Index = 0;
            L.Spr_Types[S].Radius = 4;
            L.Spr_Types[S].Description = "Type " + std::to_string(T);
        }
        L.Spr_Types[Quarter_Circle].Shape1 = -4.712389f;
        L.Spr_Types[Quarter_Circle].Shape2 = -6.283186f;
        L.Spr_Types[Half_Circle].Shape1 = -3.141593f;
        L.Spr_Types[Half_Circle].Shape2 = -6.283186f;
        L.Spr_Types[Variable_Arc].Shape1 = -4.712389f;
        L.Spr_Types[Variable_Arc].Shape2 = -6.283186f;
        L.Spr_Types[Full_Circle].Shape1 = 0;
        L.Spr_Types[Full_Circle].Shape2 = Lay_Two_Pi;
        for (const auto T : {Half_Strip, Full_Strip}) {
            Spr_Type& S = L.Spr_Types[static_cast<std::size_t>(T)];
            // The two strip types differ only in Shape1: 0 for the half strip, -2 for the full
            // strip.
            S.Shape1 = T == Half_Strip ? 0 : -2;
            S.Shape2 = -1;
            S.Shape3 = 3;
            S.Shape4 = 1;
        }
    }

    void Press(int Button, float X, float Y, int Tool) {
        // The tool is set directly before the press, so one call both chooses and uses it. Tool 6
        // erases and tool 7 picks in the tests below.
        Window->Cur_Tool = static_cast<std::int16_t>(Tool);
        Window->Pic_Grid_MouseDown(Button, 0, X, Y);
    }

    // Whether every pixel within R pixels of the layout point (X, Y) has
    // Colour (Has true) or none has it (Has false), on the persistent image.
    bool Disc_Is(float X, float Y, int R, QColor Colour, bool Has = true) const {
        const Layout_State& L = State.Layout;
        const QImage& Image = Window->Pic_Grid->Image();
        // A layout point maps to the pixel (coordinate + Border_Units) * Point_Size, rounded to
        // nearest. For example, X = 5 with Point_Size 10 lands at (5 + Border_Units) * 10.
        const int Cx = static_cast<int>(std::lround((X + L.Border_Units) * L.Point_Size));
        const int Cy = static_cast<int>(std::lround((Y + L.Border_Units) * L.Point_Size));
        for (int Dx = -R; Dx <= R; ++Dx) {
            for (int Dy = -R; Dy <= R; ++Dy) {
                // Only pixels inside the circle of radius R are tested, with rgb() so alpha is
                // ignored. The first pixel that breaks the rule returns false.
                if (Dx * Dx + Dy * Dy <= R * R &&
                    (Image.pixelColor(Cx + Dx, Cy + Dy).rgb() == Colour.rgb()) != Has) {
                    return false;
                }
            }
        }
        return true;
    }

    // The positions of heads 1..N in slot order. Slot 0 is skipped.
    std::vector<std::pair<float, float>> Positions() const {
        std::vector<std::pair<float, float>> Out;
        for (std::size_t K = 1; K < State.Layout.Lay_Heads.size(); ++K) {
            Out.emplace_back(State.Layout.Lay_Heads[K].X, State.Layout.Lay_Heads[K].Y);
        }
        return Out;
    }
};

// The colour expected where a placed head is drawn.
const QColor Green(0, 128, 0);

TEST_F(Placing_Window_Test, A_Press_Places_Draws_And_Opens_The_Fills) {
    Grid_Frm& F = Placing();
    Layout_State& L = State.Layout;
    L.Spr_Types[Full_Circle].Description = "Rotor 45 psi";
    EXPECT_FALSE(F.Mnu_Across->isEnabled());
    // Before any head exists the spot is not green, so the green afterwards comes from this press.
    EXPECT_TRUE(Disc_Is(5, 5, 3, Green, false));
    // (5.3, 4.8) snaps to (5, 5), as the stored X and the repeat press below show.
    Press(1, 5.3f, 4.8f, Full_Circle);
    ASSERT_EQ(L.Lay_Head_Count(), 1);
    EXPECT_EQ(L.Lay_Heads[1].X, 5);
    EXPECT_EQ(L.Lay_Heads[1].Description, "Rotor 45 psi");
    EXPECT_TRUE(Disc_Is(5, 5, 3, Green));
    // The fills and Backup become available once a head is placed; before that Fill Across is off.
    for (QAction* Item : {F.Mnu_Across, F.Mnu_Down, F.Mnu_AandD, F.Mnu_Undo}) {
        EXPECT_TRUE(Item->isEnabled());
    }
    Press(1, 5, 5, Full_Circle);
    EXPECT_EQ(L.Lay_Head_Count(), 1);
    // The right button turns the type and places nothing.
    L.Rot_Degree = 90;
    Press(2, 8, 8, Half_Circle);
    EXPECT_EQ(L.Lay_Head_Count(), 1);
    EXPECT_EQ(L.Spr_Types[Half_Circle].Rotation, 90);
    // A full layout beeps.
    L.Lay_Heads.resize(static_cast<std::size_t>(Max_Lay_Heads) + 1, L.Lay_Heads[1]);
    Press(1, 9, 9, Full_Circle);
    EXPECT_EQ(Script->Beeps(), 1);
    EXPECT_EQ(L.Lay_Head_Count(), Max_Lay_Heads);
}

TEST_F(Placing_Window_Test, The_Eraser_Removes_And_Redraws_And_Forgets_The_Pick) {
    Grid_Frm& F = Placing();
    Layout_State& L = State.Layout;
    Press(1, 5, 5, Full_Circle);
    Press(1, 12, 5, Full_Circle);
    // A pointer press near head 2, then a release, picks head 2.
    Press(1, 12, 5.6f, 7);
    F.Place_Mouse_Up(12, 5);
    EXPECT_EQ(L.Picked_Head, 2);
    // (5.8, 5.9) is within one unit of head 1 at (5, 5), so the eraser removes it. Head 2 moves to
    // slot 1 and the pick is forgotten rather than renumbered.
    Press(1, 5.8f, 5.9f, 6);
    EXPECT_EQ(Positions(), (std::vector<std::pair<float, float>>{{12, 5}}));
    EXPECT_EQ(L.Picked_Head, -1);
    EXPECT_TRUE(Disc_Is(5, 5, 3, Green, false));
    EXPECT_TRUE(Disc_Is(12, 5, 3, Green));
    // The double click then opens nothing.
    F.Place_DblClick();
    EXPECT_TRUE(F.Frm_Sprs->isHidden());
}

TEST_F(Placing_Window_Test, A_Fill_Presses_Through_The_Canvas_And_Backup_Takes_It_Back) {
    Grid_Frm& F = Placing();
    Layout_State& L = State.Layout;
    Press(1, 5, 5, Full_Circle);
    Script->On_Modal([](QDialog& D) {
        auto& Fill = dynamic_cast<Fill_Frm&>(D);
        EXPECT_EQ(Fill.windowTitle(), "Fill Across");
        // The dialog's proposal of 4.0 matches the radius of 4 set for every type.
        EXPECT_EQ(Fill.Txt_Fill->text(), "4.0"); // the radius over the unit length
        Fill.Txt_Fill->setText("10");
        Fill.Cmd_OK->click();
        return Fill.result();
    });
    F.Mnu_Across_Click();
    // From X = 5 at a distance of 10, the fill adds 15 and 25. The next step, 35, lies past the
    // width of 30.
    EXPECT_EQ(Positions(), (std::vector<std::pair<float, float>>{{5, 5}, {15, 5}, {25, 5}}));
    EXPECT_TRUE(Disc_Is(15, 5, 3, Green));
    // Fill_Count counts the heads the fill added, and Last_Step_Fill = -1 marks the last step as a
    // fill, so the next Backup removes both fill heads at once.
    EXPECT_EQ(L.Fill_Count, 2);
    EXPECT_EQ(L.Last_Step_Fill, -1);
    for (QAction* Item : {F.Mnu_Across, F.Mnu_Down, F.Mnu_AandD}) {
        // After a fill the fill menus turn off until the next press.
        EXPECT_FALSE(Item->isEnabled());
    }
    F.Mnu_Undo_Click();
    EXPECT_EQ(Positions(), (std::vector<std::pair<float, float>>{{5, 5}}));
    EXPECT_TRUE(Disc_Is(15, 5, 3, Green, false));

    // A press places again and opens the fills; a closed dialog fills nothing.
    Press(1, 5, 10, Full_Circle);
    Script->On_Modal([](QDialog& D) {
        D.close();
        return D.result();
    });
    // The closed dialog makes Across and Down fill nothing: the count stays 2 and the menu stays
    // enabled.
    F.Mnu_AandD_Click();
    EXPECT_EQ(L.Lay_Head_Count(), 2);
    EXPECT_TRUE(F.Mnu_AandD->isEnabled());

    // With the eraser chosen a fill does nothing at all.
    F.Cur_Tool = 6;
    Script->Clear_Log();
    F.Mnu_Down_Click();
    EXPECT_EQ(L.Lay_Head_Count(), 2);
    // With the eraser chosen, no dialog is even shown: the script log stays empty.
    EXPECT_TRUE(Script->Log().empty());
}

TEST_F(Placing_Window_Test, Fill_Down_And_Across_And_Down_Use_Their_Dialogs) {
    Grid_Frm& F = Placing();
    Press(1, 0, 0, Full_Circle);
    Script->On_Modal([](QDialog& D) {
        auto& Fill = dynamic_cast<ACDN_Frm&>(D);
        // The three boxes give 10 across, 10 down and 5 of offset, so the second row at Y = 10
        // starts 5 to the right.
        Fill.Txt_Fill[0]->setText("10");
        Fill.Txt_Fill[1]->setText("10");
        Fill.Txt_Fill[2]->setText("5");
        Fill.Cmd_OK->click();
        return Fill.result();
    });
    F.Mnu_AandD_Click();
    EXPECT_EQ(Positions(),
              (std::vector<std::pair<float, float>>{{0, 0}, {10, 0}, {20, 0}, {5, 10}, {15, 10}}));
    Press(1, 29, 0, Full_Circle);
    Script->On_Modal([](QDialog& D) {
        auto& Fill = dynamic_cast<Fill_Frm&>(D);
        EXPECT_EQ(Fill.windowTitle(), "Fill Down");
        Fill.Txt_Fill->setText("7.5");
        Fill.Cmd_OK->click();
        return Fill.result();
    });
    F.Mnu_Down_Click();
    // 7.5 snaps to 8, 15.5 to 16.
    EXPECT_EQ(State.Layout.Lay_Heads.back().Y, 16);
    // From Y = 0, the steps 8 and 16 fit in the height of 20, but a third at 23.5 would not, so
    // the fill adds two heads.
    EXPECT_EQ(State.Layout.Fill_Count, 2);
}

TEST_F(Placing_Window_Test, Pick_Drag_Drop_And_Double_Click_Then_Close_Repoints) {
    Grid_Frm& F = Placing();
    Layout_State& L = State.Layout;
    Press(1, 10, 10, Variable_Arc);
    Press(1, 20, 10, Half_Circle);
    // Pick the half circle, drag it, drop it off the snapping grid.
    Press(1, 20.6f, 10.4f, 7);
    float X = 22.3f;
    float Y = 12.6f;
    F.Pic_Grid_MouseMove(1, 0, X, Y);
    F.Place_Mouse_Up(22.3f, 12.6f);
    // The release snaps (22.3, 12.6) to (22, 13) and redraws, so the old spot loses its disc and
    // the new one gains it.
    EXPECT_EQ(Positions(), (std::vector<std::pair<float, float>>{{10, 10}, {22, 13}}));
    EXPECT_TRUE(Disc_Is(20, 10, 3, Green, false));
    EXPECT_TRUE(Disc_Is(22, 13, 3, Green));
    EXPECT_EQ(L.Picked_Head, 2);

    // A double click opens the frame with only the head's list enabled.
    F.Place_DblClick();
    EXPECT_FALSE(F.Frm_Sprs->isHidden());
    for (int T = 0; T < Spr_Type_Count; ++T) {
        EXPECT_EQ(F.Cmb_Sprs[static_cast<std::size_t>(T)]->isEnabled(), T == Half_Circle) << T;
    }
    // Another line and its data; Close gives the head the new sprinkler.
    Select_All_Types();
    L.Spr_Types[Half_Circle].Sel_Index = 1;
    L.Spr_Types[Half_Circle].Radius = 9;
    L.Spr_Types[Half_Circle].Description = "Other";
    // Close repoints only the picked head, clears the pick and enables every list again.
    F.Cmd_Close_Head_Click();
    EXPECT_TRUE(F.Frm_Sprs->isHidden());
    EXPECT_EQ(L.Lay_Heads[2].Profile_File, "B1.PRF");
    EXPECT_EQ(L.Lay_Heads[2].Radius, 9);
    EXPECT_EQ(L.Lay_Heads[2].Description, "Other");
    EXPECT_EQ(L.Picked_Head, -1);
    for (QComboBox* List : F.Cmb_Sprs) {
        EXPECT_TRUE(List->isEnabled());
    }

    // A variable-arc head's arc goes to the arc box.
    Press(1, 10, 10, 7);
    F.Place_Mouse_Up(10, 10);
    F.Place_DblClick();
    // The head's arc of 90, placed from the variable-arc shapes, is shown in the arc box.
    EXPECT_EQ(F.Txt_Arc->text(), "90");
    F.Cmd_Close_Head_Click();
}

TEST_F(Placing_Window_Test, Change_Heads_Repoints_The_Ticked_Types_Only) {
    Grid_Frm& F = Placing();
    Layout_State& L = State.Layout;
    Press(1, 5, 5, Half_Circle);
    Press(1, 10, 5, Variable_Arc);
    Press(1, 15, 5, Full_Circle);
    // Change Heads marks the layout unsaved at once and shows one unticked box per type.
    F.Mnu_Heads_Click();
    EXPECT_FALSE(F.Frm_Sprs->isHidden());
    EXPECT_FALSE(L.Lay_Saved);
    for (QCheckBox* Box : F.Chk_Head) {
        EXPECT_FALSE(Box->isHidden());
        EXPECT_FALSE(Box->isChecked());
    }
    const int Wide = F.Frm_Sprs->width();
    for (const auto T : {Half_Circle, Variable_Arc, Full_Circle}) {
        Spr_Type& Kind = L.Spr_Types[static_cast<std::size_t>(T)];
        Kind.Sel_Index = 1;
        Kind.Radius = 7;
        Kind.Shape1 = -1;
        Kind.Shape2 = -2;
        Kind.Description = "New";
    }
    F.Chk_Head[Half_Circle]->setChecked(true);
    F.Chk_Head[Variable_Arc]->setChecked(true);
    F.Cmd_Close_Head_Click();
    // Head 1 is a ticked half circle: it takes the new file, shapes and description.
    EXPECT_EQ(L.Lay_Heads[1].Profile_File, "B1.PRF");
    EXPECT_EQ(L.Lay_Heads[1].Shape1, -1);
    EXPECT_EQ(L.Lay_Heads[1].Description, "New");
    EXPECT_EQ(L.Lay_Heads[2].Radius, 7);
    // Head 2 is a ticked variable arc: it takes the new radius but keeps its arc shape.
    EXPECT_EQ(L.Lay_Heads[2].Shape1, -4.712389f); // keeps its arc
    // The full circle was not ticked and keeps A3.PRF.
    EXPECT_EQ(L.Lay_Heads[3].Profile_File, "A3.PRF");
    for (QCheckBox* Box : F.Chk_Head) {
        EXPECT_TRUE(Box->isHidden());
    }
    // Hiding the boxes after Close narrows the frame again.
    EXPECT_LT(F.Frm_Sprs->width(), Wide);
}

// A profile record with a name, model, nozzle and pressure.
std::string Profile_Record(const std::string& Name, const std::string& Pressure) {
    // Starts from a record of Test_Rec_Len spaces, so every field left unset is blank.
    Test_Info_Rec Rec;
    Rec.Set_Raw(std::string(Test_Rec_Len, ' '));
    Rec.Set(Test_Field::Sprinkler_Name, Name);
    Rec.Set(Test_Field::Sprinkler_Model, "M1");
    Rec.Set(Test_Field::Nozzle_Size, "N");
    Rec.Set(Test_Field::Base_Pressure, Pressure);
    return std::string(Rec.Raw());
}

TEST_F(Placing_Window_Test, Run_Time_Sorts_Lists_And_Sets_The_Selected_Heads) {
    Grid_Frm& F = Placing();
    Layout_State& L = State.Layout;
    // A1.PRF holds two records and A3.PRF one. A0.PRF is never written, so the quarter circles'
    // file cannot be read.
    Put(Data_Folder + "A1.PRF", Profile_Record("Bee", "30") + Profile_Record("Bee 2", "35"));
    Put(Data_Folder + "A3.PRF", Profile_Record("Ay", "40"));
    Press(1, 5, 5, Half_Circle);     // A1.PRF record 1
    Press(1, 10, 5, Full_Circle);    // A3.PRF
    Press(1, 15, 5, Quarter_Circle); // A0.PRF: missing
    Press(1, 20, 5, Quarter_Circle); // the same missing file
    L.Lay_Saved = true;
    QStringList Lines;
    Script->On_Modal([&](QDialog& D) {
        auto& S = dynamic_cast<Station_Frm&>(D);
        for (int I = 0; I < S.Lst_Sprs->count(); ++I) {
            Lines << S.Lst_Sprs->item(I)->text();
        }
        S.Lst_Sprs->item(2)->setSelected(true);
        S.Txt_Runtime->setText("50");
        S.Txt_Runtime_Change();
        S.Cmd_Close->click();
        return S.result();
    });
    // The dialog lists the heads after sorting by file. The two A0.PRF heads come first with empty
    // lines, then the A1.PRF and A3.PRF heads with the data read from their records.
    F.Mnu_Run_Time_Click();
    ASSERT_EQ(Lines.size(), 4);
    EXPECT_EQ(Lines[0], "");
    EXPECT_EQ(Lines[1], "");
    EXPECT_EQ(Lines[2], "Bee M1   \tN                   \t30.0\t180");
    EXPECT_EQ(Lines[3], "Ay M1   \tN                   \t40.0\t360");
    const auto Messages = Script->Messages();
    ASSERT_EQ(Messages.size(), 1u);
    // Two heads share the missing file, but only one message is shown.
    EXPECT_EQ(Messages[0].Text, "A0.PRF could not be read");
    EXPECT_FALSE(L.Lay_Saved);
    EXPECT_EQ(L.Lay_Heads[1].Run_Time_Pct, 50);
    // Sorting moved the A1.PRF head to slot 3, the line selected in the dialog, and it took the
    // run time of 50.
    EXPECT_EQ(L.Lay_Heads[3].Profile_File, "A1.PRF");
    EXPECT_EQ(L.Lay_Heads[3].Run_Time_Pct, 50);
    // Head 4 was not selected and keeps the default 100.
    EXPECT_EQ(L.Lay_Heads[4].Run_Time_Pct, 100);
}

TEST_F(Placing_Window_Test, Run_Time_Then_Close_Repoints_The_Picked_Head_Only) {
    Grid_Frm& F = Placing();
    Layout_State& L = State.Layout;
    Put(Data_Folder + "A1.PRF", Profile_Record("Bee", "30"));
    Put(Data_Folder + "A3.PRF", Profile_Record("Ay", "40"));
    Press(1, 5, 5, Full_Circle);  // A3.PRF
    Press(1, 10, 5, Half_Circle); // A1.PRF: sorts first
    // Pick the full circle, then let Run Time sort the heads.
    Press(1, 5, 5, 7);
    F.Place_Mouse_Up(5, 5);
    // Before the sort, the full circle at (5, 5) is head 1.
    ASSERT_EQ(L.Picked_Head, 1);
    Script->On_Modal([](QDialog& D) {
        dynamic_cast<Station_Frm&>(D).Cmd_Close->click();
        return static_cast<int>(QDialog::Accepted);
    });
    F.Mnu_Run_Time_Click();
    // The sort puts the A1.PRF half circle first, so the picked full circle is now in slot 2 and
    // the pick has to follow it.
    ASSERT_EQ(L.Lay_Heads[1].Profile_File, "A1.PRF");

    // Another full-circle line; Edit Sprinklers > Close gives it to the
    // picked full circle and leaves the half circle as it was.
    F.Mnu_Edit_Spr_Click();
    Select_All_Types();
    L.Spr_Types[Full_Circle].Sel_Index = 1;
    L.Spr_Types[Full_Circle].Radius = 9;
    // Close repoints only the picked head, now slot 2, so the half circle in slot 1 keeps its file
    // and radius of 4.
    F.Cmd_Close_Head_Click();
    const Layout_Sprinkler& Full = L.Lay_Heads[2];
    const Layout_Sprinkler& Half = L.Lay_Heads[1];
    EXPECT_EQ(Full.Type_Index, Full_Circle);
    EXPECT_EQ(Full.Profile_File, "B3.PRF");
    EXPECT_EQ(Full.Radius, 9);
    EXPECT_EQ(Half.Type_Index, Half_Circle);
    EXPECT_EQ(Half.Profile_File, "A1.PRF");
    EXPECT_EQ(Half.Radius, 4);
}

TEST_F(Placing_Window_Test, Data_Directory_Without_A_List_Asks_And_Falls_Back_To_The_Pointer) {
    struct Case {
        platform::Msg_Result Answer;
        bool Emptied;
    } Cases[] = {{platform::Msg_Result::Yes, true},
                 {platform::Msg_Result::No, false},
                 {platform::Msg_Result::Cancel, true}};
    for (const Case& K : Cases) {
        SCOPED_TRACE(static_cast<int>(K.Answer));
        QTemporaryDir Other;
        // The chosen folder is a new empty temporary one, so it has no lists and the question is
        // always asked. Cur_Dir is reset each round because the button changes it.
        Chosen_Data_Dir = Folder_Of(Other);
        State.Shell.Cur_Dir = Data_Folder;
        Grid_Frm& F = Placing();
        Layout_State& L = State.Layout;
        ASSERT_EQ(F.Cur_Tool, Quarter_Circle);
        Script->Clear_Log();
        Script->Answer(K.Answer);
        // Choosing a folder first saves the lists of the folder being left, then switches folders
        // and asks whether to continue without sprinklers.
        F.Toolbar1_ButtonClick(QStringLiteral("Data Directory"));

        // The lists of the folder left are kept in its list file.
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(Data_Folder + "sprinklers.ini")));
        EXPECT_EQ(State.Shell.Cur_Dir, Chosen_Data_Dir);
        const auto Shown = Script->Messages();
        ASSERT_EQ(Shown.size(), 1U);
        EXPECT_EQ(Shown[0].Text.toStdString(), "No sprinklers have been selected in directory " +
                                                   Chosen_Data_Dir + ",Continue?");
        EXPECT_EQ(Shown[0].Title, "OLPRA");
        EXPECT_EQ(Shown[0].Icon, platform::Msg_Icon::Exclamation);
        EXPECT_EQ(Shown[0].Buttons, platform::Msg_Buttons::Yes_No_Cancel);
        EXPECT_EQ(Script->Beeps(), 1);
        for (int T = 0; T < Spr_Type_Count; ++T) {
            const auto S = static_cast<std::size_t>(T);
            // Yes and Cancel empty every list and clear every selection; No keeps them.
            EXPECT_EQ(L.Spr_Lists[S].empty(), K.Emptied) << T;
            EXPECT_EQ(L.Spr_Types[S].Sel_Index < 0, K.Emptied) << T;
        }
        // Without a sprinkler for the tool the pointer takes over; the tool
        // of a kept list stays.
        EXPECT_EQ(F.Cur_Tool, K.Emptied ? 7 : Quarter_Circle);
        EXPECT_FALSE(L.Dens_View);
        // Each round tears down the window and the state so that the next starts fresh.
        Window.reset();
        State.Layout = Layout_State{};
    }
}

TEST_F(Placing_Window_Test, The_Pointer_Names_The_Head_Under_It) {
    Grid_Frm& F = Placing();
    State.Layout.Spr_Types[Full_Circle].Description = "Spray 30 psi";
    Press(1, 10, 10, Full_Circle);
    struct Case {
        int Tool;
        float X, Y;
        bool Shown;
    };
    // With the pointer, (10.4, 9.2) is within one unit of the head at (10, 10). (12.5, 10) is 2.5
    // away and (-1, 10) is outside. A placing tool such as 3 never names a head.
    for (const Case& C : std::vector<Case>{{7, 10.4f, 9.2f, true},
                                           {7, 12.5f, 10, false},
                                           {7, -1, 10, false},
                                           {3, 10, 10, false}}) {
        SCOPED_TRACE(testing::Message() << C.Tool << " " << C.X << ", " << C.Y);
        F.Cur_Tool = static_cast<std::int16_t>(C.Tool);
        F.Place_Hover(C.X, C.Y);
        EXPECT_EQ(F.Lbl_Amt->isVisible(), C.Shown);
        if (C.Shown) {
            EXPECT_EQ(F.Lbl_Amt->text(), "Spray 30 psi");
            // The label sits below the pixel row of the hovered point.
            EXPECT_GT(F.Lbl_Amt->y(), (C.Y + State.Layout.Border_Units) * State.Layout.Point_Size);
        }
    }
}

// A new layout whose quarter-circle line is chosen before Place sprinklers,
// or chosen again after it: either way the heads placed tell the spray they
// were placed with, under the pointer and in the saved file.
TEST_F(Placing_Window_Test, A_Heads_Description_Comes_From_Its_Data_Whenever_Its_Line_Was_Chosen) {
    Test_Info_Rec Spray = test::Profile_Record("90");
    Spray.Set(Test_Field::Sprinkler_Name, "SPRAY");
    Spray.Set(Test_Field::Sprinkler_Model, "12");
    Spray.Set(Test_Field::Nozzle_Size, "S12 12Q");
    Spray.Set(Test_Field::Base_Pressure, "40");
    test::Write_Profile_File(Data_Folder + "SPRAY.PRF", {Spray});
    // The description joins name, model, nozzle and the pressure with one decimal place and "psi".
    const std::string Expected = "SPRAY 12 S12 12Q @ 40.0 psi";

    for (const bool Again_While_Placing : {false, true}) {
        SCOPED_TRACE(Again_While_Placing ? "chosen again while placing" : "chosen while drawing");
        Grid_Frm& F = Open();
        Layout_State& L = State.Layout;
        // The grid size dialog is answered 30 by 20, so New opens a layout still in the drawing
        // phase.
        Script->On_Modal([](QDialog& D) {
            auto& G = dynamic_cast<Grid_Size&>(D);
            G.Txt_Grid->setText("30");
            G.Txt_Grid1->setText("20");
            G.Cmd_OK->click();
            return 1;
        });
        F.Mnu_New_Click();
        ASSERT_TRUE(L.Layout_Open);
        ASSERT_FALSE(L.Place_Phase);

        // Edit > Sprinklers: the quarter-circle list offers the spray.
        L.Spr_Lists[Quarter_Circle] = {{"SPRAY.PRF", 1}};
        L.Spr_List_Texts[Quarter_Circle] = {"SPRAY"};
        QComboBox& List = *F.Cmb_Sprs[Quarter_Circle];
        List.addItem(QStringLiteral("SPRAY"));
        const auto Choose = [&] {
            F.Mnu_Edit_Spr_Click();
            List.setCurrentIndex(0);
            // setCurrentIndex alone does not emit activated, so the signal is emitted by hand, the
            // way a user's choice would emit it.
            emit List.activated(0);
            F.Cmd_Close_Head_Click();
        };
        // In the first round the line is chosen only here, before Place sprinklers. In the second
        // it is chosen again afterwards, and the tool reselected.
        Choose();
        F.Cmd_Spr_Click();
        ASSERT_TRUE(L.Place_Phase);
        ASSERT_EQ(F.Cur_Tool, Quarter_Circle);
        // The strip tells what the tool places.
        EXPECT_EQ(F.Lbl_Xy[4]->text().toStdString(), Expected);
        if (Again_While_Placing) {
            Choose();
            F.Img_Tools_Click(Quarter_Circle);
        }
        for (float X : {5.0f, 15.0f}) {
            float Y = 10;
            // Both presses use the quarter-circle tool chosen when placing began.
            F.Pic_Grid_MouseDown(1, 0, X, Y);
        }
        ASSERT_EQ(L.Lay_Head_Count(), 2);

        // The pointer over a head names it.
        F.Img_Tools_Click(7);
        F.Place_Hover(15, 10);
        EXPECT_TRUE(F.Lbl_Amt->isVisible());
        EXPECT_EQ(F.Lbl_Amt->text().toStdString(), Expected);

        const std::string Path = Data_Folder + "spray.lyt";
        Script->Answer_File(QString::fromStdString(Path));
        // The file answer makes the save write to Path. The parsed image holds slot 0 plus the two
        // heads, and each saved head keeps the description.
        F.Mnu_Save_Click(1);
        std::string Bytes;
        ASSERT_TRUE(Read_File_Content(Path, Bytes));
        const auto Saved = Parse_Layout_File(Bytes);
        ASSERT_TRUE(std::holds_alternative<Layout_File_Image>(Saved));
        const Layout_File_Image& Image = std::get<Layout_File_Image>(Saved);
        ASSERT_EQ(Image.Lay_Heads.size(), 3U);
        for (std::size_t K = 1; K <= 2; ++K) {
            EXPECT_EQ(Image.Lay_Heads[K].Description, Expected) << K;
        }
        // Torn down each round, as in the data directory test, so the second round opens a fresh
        // layout.
        Window.reset();
        State.Layout = Layout_State{};
    }
}

TEST_F(Placing_Window_Test, Degree_Of_Rotation_Shows_The_Rotation_Dialog) {
    Grid_Frm& F = Placing();
    State.Layout.Rot_Degree = 45;
    Script->On_Modal([](QDialog& D) {
        auto& R = dynamic_cast<Rot_Frm&>(D);
        R.Txt_Fill->setText("30");
        R.Cmd_OK->click();
        return R.result();
    });
    // The rotation dialog replaces the step of 45 with the 30 typed into it.
    F.Mnu_Deg_Click(1);
    EXPECT_EQ(State.Layout.Rot_Degree, 30);
    // The first logged event is the dialog titled "Rotation".
    EXPECT_EQ(Script->Log().front().Text, "Rotation");
}

TEST_F(Placing_Window_Test, Every_Type_Placed_Shows_On_The_Canvas) {
    Grid_Frm& F = Placing();
    const std::vector<std::pair<float, float>> Where{{4, 4},  {12, 4},  {20, 4},
                                                     {4, 13}, {12, 13}, {22, 13}};
    // One head of every type, each at its own spot, so the discs do not overlap.
    for (int T = 0; T < Spr_Type_Count; ++T) {
        Press(1, Where[static_cast<std::size_t>(T)].first,
              Where[static_cast<std::size_t>(T)].second, T);
    }
    ASSERT_EQ(State.Layout.Lay_Head_Count(), Spr_Type_Count);
    for (const auto& [X, Y] : Where) {
        EXPECT_TRUE(Disc_Is(X, Y, 3, Green));
    }
    // The next quarter circle's outline follows the pointer on the
    // transient layer only.
    float X = 26;
    float Y = 8;
    F.Cur_Tool = Quarter_Circle;
    // A move with no button and the quarter tool draws the next head's outline. It changes the
    // composed image only, while the persistent image keeps just the placed heads.
    F.Pic_Grid_MouseMove(0, 0, X, Y);
    const QImage Composed = F.Pic_Grid->Composed_Image();
    const QImage Persistent = F.Pic_Grid->Image();
    EXPECT_NE(Composed, Persistent);
    // Images are written only when OLPRA_SCREENSHOTS is set, so normal runs write no files.
    if (qEnvironmentVariableIsSet("OLPRA_SCREENSHOTS")) {
        Composed.save(QStringLiteral("/tmp/olpra_placing_phase.png"));
        F.grab().save(QStringLiteral("/tmp/olpra_placing_window.png"));
    }
}

} // namespace
} // namespace olpra
