// The layout window's canvas driven as a user drives it: mouse events off
// the snap grid, the tools, Backup, Clear and Anchor, and the canvas keys
// with a pointer that only remembers.
#include <QAction>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QTest>
#include <QToolButton>

#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "grid_frm_fixture.h"
#include "layout/layout_canvas.h"
#include "layout/layout_drawing.h"
#include "layout/layout_pointer.h"

namespace olpra {
namespace {

class Layout_Canvas_Use : public test::Grid_Frm_Fixture {
protected:
    Grid_Frm& F() { return *Window; }
    Layout_State& L() { return State.Layout; }
    // The canvas pixel of the layout point (X, Y).
    QPoint Pixel(double X, double Y) { return F().Pic_Grid->To_Device(QPointF(X, Y)).toPoint(); }
    void Click(double X, double Y, Qt::MouseButton B = Qt::LeftButton) {
        QTest::mouseClick(F().Pic_Grid, B, Qt::NoModifier, Pixel(X, Y));
    }
    void Press(float X, float Y, int Button = 1) { F().Pic_Grid_MouseDown(Button, 0, X, Y); }
    QColor At(double X, double Y) { return F().Pic_Grid->Image().pixelColor(Pixel(X, Y)); }
    bool Backup_On() { return F().Mnu_Undo->isEnabled(); }
    void Polygon(std::initializer_list<QPointF> Corners) {
        for (const QPointF& C : Corners) {
            Press(static_cast<float>(C.x()), static_cast<float>(C.y()));
        }
    }
};

TEST_F(Layout_Canvas_Use, Mouse_Draws_Snapped_Corners_And_A_Double_Click_Adds_One) {
    Open();
    Setup_Layout(20, 15, 10);
    L().Divisions = 1.0f;
    // Off the grid: 2.3, 2.2 snaps to 2, 2.
    Click(2.3, 2.2);
    EXPECT_EQ(F().Txt_XY[0]->text(), "2.0");
    EXPECT_EQ(F().Txt_XY[1]->text(), "2.0");
    QTest::mouseMove(F().Pic_Grid, Pixel(7.8, 2.4));
    EXPECT_EQ(F().Txt_XY[0]->text(), "8.0");
    // The rubber band is transient: the persistent image stays white.
    EXPECT_EQ(F().Pic_Grid->Composed_Image().pixelColor(Pixel(5, 2)), QColor(Qt::black));
    EXPECT_EQ(At(5.5, 2.5), QColor(Qt::white));
    // A double click at (8, 2), as the platform delivers it: a click, then
    // the double click.  One corner, no closing on the second click.
    QTest::mouseClick(F().Pic_Grid, Qt::LeftButton, Qt::NoModifier, Pixel(7.9, 1.8));
    QTest::mouseDClick(F().Pic_Grid, Qt::LeftButton, Qt::NoModifier, Pixel(7.9, 1.8));
    ASSERT_EQ(L().Num_Pts(), 2);
    EXPECT_EQ(L().Draw_Pts[2], (Draw_Point{8, 2, -1}));
    EXPECT_EQ(L().Num_Poly, 0);
    Click(8.1, 6.7);
    Click(1.6, 2.4); // back on the first corner: closes
    EXPECT_EQ(L().Num_Poly, 1);
    EXPECT_EQ(L().Num_Pts(), 0);
    EXPECT_FALSE(F().Pen_Down());
    EXPECT_EQ(L().Poly_Info[0], (Poly_Pair{3, 0}));
    EXPECT_EQ(L().Poly_Info[4], (Poly_Pair{2, 2}));
    // A margin click is clamped to the edge.
    Click(-2.0, 17.5);
    EXPECT_EQ(L().Draw_Pts[1], (Draw_Point{0, 15, 0}));
    EXPECT_FALSE(L().Lay_Saved);
}

TEST_F(Layout_Canvas_Use, The_Three_Kinds_By_Pixel_Colour_And_A_Full_Redraw_Agrees) {
    Open();
    Setup_Layout(20, 15, 10);
    const QColor Grey(128, 128, 128), Black(0, 0, 0), White(255, 255, 255);
    for (int Tool = 0; Tool < 3; ++Tool) {
        F().Img_Tools_Click(Tool);
        const float X0 = 1.0f + 6.0f * static_cast<float>(Tool);
        Polygon({{X0, 2}, {X0 + 4, 2}, {X0 + 4, 6}, {X0, 6}, {X0, 2}});
    }
    ASSERT_EQ(L().Num_Poly, 3);
    const QImage Drawn = F().Pic_Grid->Image();
    struct Case {
        double X, Y;
        QColor Want;
    };
    const std::vector<Case> Cases = {
        {3, 4, Grey},       {1, 4, Black},  // bordered: grey inside, black border
        {9, 4, Grey},       {7, 4, Grey},   // without border: grey border too
        {15.5, 4.5, White}, {13, 4, Black}, // line polygon: white inside, black border
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(At(C.X, C.Y), C.Want) << C.X << "," << C.Y;
    }
    F().Draw_Grid();
    F().Draw_Polygons();
    // Every pixel inside the layout matches what the clicks drew.
    const QRect Area(Pixel(0, 0), Pixel(20, 15));
    int Differ = 0;
    for (int Y = Area.top(); Y < Area.bottom(); ++Y) {
        for (int X = Area.left(); X < Area.right(); ++X) {
            Differ += Drawn.pixel(X, Y) != F().Pic_Grid->Image().pixel(X, Y) ? 1 : 0;
        }
    }
    EXPECT_EQ(Differ, 0);
}

TEST_F(Layout_Canvas_Use, Right_Button_And_Backup_Take_Back_In_Order) {
    Open();
    Setup_Layout(20, 15, 10);
    F().Mnu_Undo->setEnabled(false);
    // Choosing a tool with nothing drawn leaves Backup as it was.
    F().Img_Tools_Click(1);
    EXPECT_FALSE(Backup_On());
    Polygon({{1, 1}, {5, 1}, {5, 5}, {1, 1}});
    Polygon({{8, 8}, {12, 8}, {8, 8}});
    Polygon({{14, 2}, {16, 2}});
    EXPECT_TRUE(Backup_On());
    Click(3, 3, Qt::RightButton);
    EXPECT_EQ(L().Num_Pts(), 1);
    EXPECT_TRUE(F().Pen_Down());
    QTest::mouseMove(F().Pic_Grid, Pixel(18, 12)); // a rubber band
    F().Mnu_Undo_Click();
    EXPECT_EQ(L().Num_Pts(), 0);
    EXPECT_FALSE(F().Pen_Down());
    EXPECT_EQ(F().Pic_Grid->Composed_Image(), F().Pic_Grid->Image()); // no band left
    EXPECT_EQ(F().Txt_XY[0]->text(), "0.0");
    F().Mnu_Undo_Click();
    EXPECT_EQ(L().Num_Poly, 1);
    EXPECT_TRUE(Backup_On());
    EXPECT_NE(At(10, 8), QColor(Qt::black)); // the line is gone from the canvas
    EXPECT_EQ(At(3.5, 2.5), QColor(128, 128, 128));
    F().Mnu_Undo_Click();
    EXPECT_EQ(L().Num_Poly, 0);
    EXPECT_FALSE(Backup_On());
    EXPECT_EQ(At(3.5, 2.5), QColor(Qt::white));
}

TEST_F(Layout_Canvas_Use, Anchor_Presses_At_The_Typed_Point) {
    Open();
    Setup_Layout(20, 15, 10);
    L().Divisions = 1.0f;
    struct Case {
        const char* X;
        const char* Y;
        Draw_Point Want;
        const char* Shown_X;
        const char* Shown_Y;
    };
    const std::vector<Case> Cases = {
        {"", "", {0, 0, 0}, "0.0", "0.0"},
        {"12.4", "3.6", {12, 4, -1}, "12.0", "4.0"},
        {"99", "7.5", {20, 8, -1}, "20.0", "8.0"},
    };
    for (const Case& C : Cases) {
        F().Txt_XY[0]->setText(C.X);
        F().Txt_XY[1]->setText(C.Y);
        F().Cmd_Anchor_Click();
        EXPECT_EQ(L().Draw_Pts.back(), C.Want) << C.X;
        EXPECT_EQ(F().Txt_XY[0]->text(), C.Shown_X);
        EXPECT_EQ(F().Txt_XY[1]->text(), C.Shown_Y);
    }
}

TEST_F(Layout_Canvas_Use, Clear_Three_Times_From_The_Placing_Phase) {
    Open();
    Setup_Layout(20, 15, 10);
    Polygon({{1, 1}, {5, 1}, {5, 5}, {1, 1}});
    L().Spr_Types[Full_Circle].Sel_Index = 0;
    L().Spr_Types[Full_Circle].Radius = 12;
    F().Cmd_Spr_Click();
    ASSERT_TRUE(L().Place_Phase);
    L().Lay_Heads.resize(4);
    L().Fill_Count = 2;
    L().Last_Step_Fill = -1;
    L().Picked_Head = 2;

    F().Cmd_Clear_Click();
    EXPECT_TRUE(L().Place_Phase);
    EXPECT_EQ(L().Lay_Head_Count(), 0);
    EXPECT_EQ(L().Picked_Head, -1);
    EXPECT_EQ(L().Fill_Count, 0);
    EXPECT_EQ(L().Last_Step_Fill, 0);
    EXPECT_EQ(L().Num_Poly, 1);
    F().Cmd_Clear_Click();
    EXPECT_FALSE(L().Place_Phase);
    EXPECT_EQ(L().Num_Poly, 1);
    EXPECT_EQ(At(3.5, 2.5), QColor(128, 128, 128));
    EXPECT_TRUE(Backup_On());
    F().Cmd_Clear_Click();
    EXPECT_EQ(L().Num_Poly, 0);
    EXPECT_EQ(L().Poly_Info.size(), 1u);
    EXPECT_EQ(At(3.5, 2.5), QColor(Qt::white));
    EXPECT_FALSE(Backup_On());
}

TEST_F(Layout_Canvas_Use, Backup_In_The_Placing_Phase_Takes_The_Fill_Then_Heads) {
    Open();
    Setup_Layout(20, 15, 10);
    L().Spr_Types[Quarter_Circle].Sel_Index = 0;
    F().Cmd_Spr_Click();
    L().Lay_Heads.resize(6); // one by hand, four by a fill
    L().Fill_Count = 4;
    L().Last_Step_Fill = -1;
    for (int Want : {1, 0, 0}) {
        F().Mnu_Undo_Click();
        EXPECT_EQ(L().Lay_Head_Count(), Want);
    }
    EXPECT_FALSE(Backup_On());
    EXPECT_TRUE(L().Place_Phase);
}

TEST_F(Layout_Canvas_Use, Densogram_Backup_Restores_Point_Size_And_Area_Clear_Draws_No_Boxes) {
    Open();
    Setup_Layout(20, 15, 10);
    Polygon({{0, 0}, {20, 0}, {20, 5}, {0, 5}, {0, 0}});
    L().Spr_Types[Half_Circle].Sel_Index = 0;
    F().Cmd_Spr_Click();
    const auto Area = L().Cell_Map;
    // What the evaluation leaves: coverage in the map, its own point size.
    L().Dens_View = true;
    L().Point_Size = 6;
    L().Cell_Map.Redim(-1, 21, -1, 16, 250);
    F().Cmd_Clear->setProperty("Tag", QStringLiteral("1"));
    L().Results.Win_Rows = 0;
    const QImage Before = F().Pic_Grid->Image();
    F().Cmd_Clear_Click();
    EXPECT_EQ(F().Pic_Grid->Image(), Before);
    EXPECT_TRUE(F().Cmd_SC->isHidden());

    // The type's list has no source to load, so each loading takes the
    // selection away again; a real selection stays.
    L().Spr_Types[Half_Circle].Sel_Index = 0;
    F().Mnu_Undo_Click();
    EXPECT_FALSE(L().Dens_View);
    EXPECT_EQ(L().Point_Size, 10);
    EXPECT_TRUE(L().Place_Phase);
    EXPECT_EQ(L().Cell_Map, Area);
    EXPECT_EQ(L().Cell_Map(3, 2), -1);
    EXPECT_EQ(L().Cell_Map(3, 8), 0);
}

TEST_F(Layout_Canvas_Use, Place_Sprinklers_Picks_The_First_Selected_Type) {
    Open();
    Setup_Layout(10, 5, 10);
    // No selection: the message, nothing changed.
    F().Cmd_Spr_Click();
    ASSERT_EQ(Script->Messages().size(), 1u);
    // The message's first line, then where the lists come from and what to do.
    const QString Text = Script->Messages()[0].Text;
    EXPECT_EQ(Text.section('\n', 0, 0), "No sprinklers available");
    EXPECT_TRUE(Text.contains(QString::fromStdString(State.Shell.Cur_Dir))) << Text.toStdString();
    EXPECT_TRUE(Text.contains("Search...")) << Text.toStdString();
    EXPECT_EQ(Script->Messages()[0].Icon, platform::Msg_Icon::Exclamation);
    EXPECT_EQ(Script->Beeps(), 1);
    EXPECT_FALSE(L().Place_Phase);
    EXPECT_EQ(L().Cell_Map(-1, -1), 0); // as Set_Mode left it
    // Only the full-circle list has a selection.
    L().Spr_Types[Full_Circle].Sel_Index = 2;
    L().Spr_Types[Full_Circle].Radius = 15;
    L().Unit_Length = 2.5f;
    F().Cmd_Spr_Click();
    EXPECT_TRUE(L().Place_Phase);
    EXPECT_EQ(F().Cur_Tool, 3);
    EXPECT_EQ(F().Tool_Pic_Base, 3);
    EXPECT_EQ(F().Img_Tools[3]->icon().cacheKey(), F().Img_Dwn[6].cacheKey());
    EXPECT_EQ(F().Img_Tools[0]->icon().cacheKey(), F().Img_Up[3].cacheKey());
    EXPECT_FLOAT_EQ(L().Fill_Dist_Across, 6.0f);
    EXPECT_FLOAT_EQ(L().Fill_Dist_Down, 6.0f);
    EXPECT_EQ(L().Offset_Dist, 0.0f);
    for (int Y = 0; Y <= 5; ++Y) {
        for (int X = 0; X <= 10; ++X) {
            EXPECT_EQ(L().Cell_Map(X, Y), 0) << X << "," << Y;
        }
    }
    EXPECT_EQ(L().Cell_Map(11, 3), -1);
    EXPECT_EQ(L().Cell_Map(4, -1), -1);
    // A sprinkler tool without a selection refuses.
    Script->Clear_Log();
    F().Img_Tools_Click(0);
    EXPECT_EQ(Script->Messages().at(0).Text, "No sprinkler selected");
    EXPECT_EQ(F().Cur_Tool, 3);
}

// ---- Keys ---------------------------------------------------------------------

class Layout_Keys : public Layout_Canvas_Use {
protected:
    std::shared_ptr<Fake_Pointer> Fake = std::make_shared<Fake_Pointer>();
    void Start(int W, int H, int Point, float Divisions) {
        Open();
        F().Use_Pointer(Fake);
        Setup_Layout(W, H, Point);
        L().Divisions = Divisions;
    }
    // Puts the pointer over the canvas at the layout point (X, Y).
    void Hover(double X, double Y) { QTest::mouseMove(F().Pic_Grid, Pixel(X, Y)); }
};

TEST_F(Layout_Keys, Arrows_Move_The_Pointer_By_One_Division) {
    struct Case {
        int Point;
        float Divisions;
        int Key;
        QPoint Step;
    };
    for (const Case& C : std::vector<Case>{{10, 0.5f, 39, {5, 0}},
                                           {10, 0.1f, 39, {1, 0}},
                                           {10, 1.0f, 37, {-10, 0}},
                                           {10, 0.5f, 40, {0, 5}},
                                           {15, 1.0f, 38, {0, -15}}}) {
        SCOPED_TRACE(testing::Message() << C.Point << " " << C.Divisions << " key " << C.Key);
        Start(20, 15, C.Point, C.Divisions);
        Hover(2, 2); // a move the test tool cannot skip as a repeat
        Hover(5, 5);
        const QPoint Before = Fake->Position();
        F().Pic_Grid_KeyDown(C.Key, 0);
        EXPECT_EQ(Fake->Position() - Before, C.Step);
        // The move handler followed: the read-out shows the new division.
        const float Want_X = 5 + static_cast<float>(C.Step.x()) / static_cast<float>(C.Point);
        EXPECT_EQ(F().Txt_XY[0]->text().toStdString(), Coordinate_Text(Want_X));
        Window.reset();
    }
}

TEST_F(Layout_Keys, Left_At_The_Edge_Scrolls_Instead) {
    Start(100, 60, 10, 1.0f);
    ASSERT_FALSE(F().HScroll1->isHidden());
    F().HScroll1->setValue(F().HScroll1->minimum() + 3);
    Fake->Moved(QPoint(8, 300));
    F().Pic_Grid_KeyDown(37, 0);
    EXPECT_EQ(F().HScroll1->value(), F().HScroll1->minimum() + 2);
    EXPECT_EQ(Fake->Position(), QPoint(8, 300));
    F().HScroll1->setValue(F().HScroll1->minimum());
    F().Pic_Grid_KeyDown(37, 0);
    EXPECT_EQ(Fake->Position(), QPoint(-2, 300));
}

TEST_F(Layout_Keys, Paging_Home_And_End) {
    Start(100, 60, 10, 1.0f);
    QScrollBar& V = *F().VScroll1;
    ASSERT_FALSE(V.isHidden());
    V.setValue(V.minimum() + 4);
    F().Pic_Grid_KeyDown(33, 0);
    EXPECT_EQ(V.value(), V.minimum());
    V.setValue(V.maximum() - 10);
    F().Pic_Grid_KeyDown(34, 0);
    EXPECT_EQ(V.value(), V.maximum());
    F().Pic_Grid_KeyDown(36, 0);
    EXPECT_EQ(V.value(), V.minimum());
    EXPECT_EQ(F().HScroll1->value(), F().HScroll1->minimum());
    F().Pic_Grid_KeyDown(35, 0);
    EXPECT_EQ(V.value(), V.maximum());
    // In the densogram view paging still works, the pointer keys do not.
    L().Dens_View = true;
    F().Pic_Grid_KeyDown(33, 0);
    EXPECT_EQ(V.value(), std::max(V.maximum() - 10, V.minimum()));
    const QPoint Before = Fake->Position();
    F().Pic_Grid_KeyDown(39, 0);
    F().Pic_Grid_KeyDown(45, 0);
    EXPECT_EQ(Fake->Position(), Before);
    EXPECT_EQ(L().Num_Pts(), 0);
}

TEST_F(Layout_Keys, Insert_And_Delete_Click_At_The_Pointer) {
    Start(20, 15, 10, 0.5f);
    Hover(3.3, 4.1);
    F().Pic_Grid_KeyDown(45, 0);
    ASSERT_EQ(L().Num_Pts(), 1);
    EXPECT_EQ(L().Draw_Pts[1], (Draw_Point{3.5f, 4.0f, 0}));
    Hover(8.0, 4.0);
    F().Pic_Grid_KeyDown(45, 0);
    Hover(8.0, 9.0);
    ASSERT_EQ(L().Num_Pts(), 2);
    // Delete takes the second corner back and the band runs from the first.
    F().Pic_Grid_KeyDown(46, 0);
    EXPECT_EQ(L().Num_Pts(), 1);
    EXPECT_TRUE(F().Pen_Down());
    // The old segment along y = 4 is gone; the band runs from (3.5, 4) to
    // the pointer and is all the transient drawing there is.
    EXPECT_NE(At(6.25, 4.0), QColor(Qt::black));
    const QImage Shown = F().Pic_Grid->Composed_Image();
    const QImage Kept = F().Pic_Grid->Image();
    const QRect Band = QRect(Pixel(3.5, 4), Pixel(8, 9)).adjusted(-1, -1, 1, 1);
    int Band_Pixels = 0;
    for (int Y = 0; Y < Shown.height(); ++Y) {
        for (int X = 0; X < Shown.width(); ++X) {
            if (Shown.pixel(X, Y) != Kept.pixel(X, Y)) {
                ++Band_Pixels;
                EXPECT_TRUE(Band.contains(X, Y)) << X << "," << Y;
            }
        }
    }
    EXPECT_GT(Band_Pixels, 10);
}

TEST_F(Layout_Keys, Ctrl_R_And_Ctrl_L_Turn_The_Current_Type) {
    Start(20, 15, 10, 1.0f);
    struct Case {
        int Tool;
        float Rotation;
        int Key;
        float Want;
    };
    for (const Case& C :
         std::vector<Case>{{0, 0, 12, 359}, {0, 359, 18, 0}, {3, 10, 18, 11}, {5, 0.5f, 12, 359}}) {
        F().Cur_Tool = static_cast<std::int16_t>(C.Tool);
        L().Spr_Types[static_cast<std::size_t>(C.Tool)].Rotation = C.Rotation;
        F().Pic_Grid_KeyPress(C.Key);
        EXPECT_EQ(L().Spr_Types[static_cast<std::size_t>(C.Tool)].Rotation, C.Want) << C.Tool;
    }
    // Through the canvas's key events.
    F().Cur_Tool = 1;
    L().Spr_Types[1].Rotation = 90;
    QTest::keyClick(F().Pic_Grid, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(L().Spr_Types[1].Rotation, 91);
    // The eraser and the pointer have no rotation.
    F().Cur_Tool = 6;
    F().Pic_Grid_KeyPress(18);
    for (const Spr_Type& T : L().Spr_Types) {
        EXPECT_NE(T.Rotation, 1);
    }
}

} // namespace
} // namespace olpra
