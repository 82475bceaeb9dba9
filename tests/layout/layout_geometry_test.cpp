#include "layout/layout_geometry.h"

#include <gtest/gtest.h>

namespace olpra {
namespace {

TEST(LayoutGeometry, BorderUnitsFollowThePointSize) {
    const int Expected[] = {6, 5, 4, 4, 3, 3, 3, 3, 2, 2};
    for (int P = 6; P <= 15; ++P) {
        EXPECT_EQ(Border_Units_For(static_cast<std::int16_t>(P)), Expected[P - 6]) << P;
    }
    // A point size not yet set counts as 6.
    EXPECT_EQ(Border_Units_For(0), 6);
}

Resize_Input Window(int W, int H, int Lay_W, int Lay_H, std::int16_t P) {
    Resize_Input In;
    In.W = W;
    In.H = H;
    In.Lay_Width = Lay_W;
    In.Lay_Height = Lay_H;
    In.Point_Size = P;
    In.Border_Units = Border_Units_For(P);
    In.Canvas = Layout_Canvas_Size(Lay_W, Lay_H, P, In.Border_Units);
    In.V_Min = -1 - In.Border_Units;
    In.Canvas_Visible = true;
    In.Layout_Open = true;
    return In;
}

TEST(LayoutGeometry, SmallLayoutFitsWithoutBars) {
    const Resize_Input In = Window(700, 500, 20, 15, 10);
    EXPECT_EQ(In.Border_Units, 3);
    EXPECT_EQ(In.Canvas.Width, 260);
    EXPECT_EQ(In.Canvas.Height, 210);
    const Resize_Layout R = Compute_Resize(In);
    EXPECT_FALSE(R.HScroll.Visible);
    EXPECT_FALSE(R.VScroll.Visible);
    for (const Bar_Place& S : R.Squares) {
        EXPECT_FALSE(S.Visible);
    }
    // At the horizontal minimum -1 the canvas sits one unit in; a hidden
    // vertical bar puts its top at 53.
    EXPECT_EQ(Scroll_Offset(10, -1), 10);
    EXPECT_EQ(Hidden_Bar_Canvas_Top, 53);
}

TEST(LayoutGeometry, LargeLayoutShowsBothBarsAndEverySquare) {
    const Resize_Input In = Window(700, 500, 100, 60, 10);
    EXPECT_EQ(In.Canvas.Width, 1060);
    EXPECT_EQ(In.Canvas.Height, 660);
    const Resize_Layout R = Compute_Resize(In);
    EXPECT_TRUE(R.HScroll.Visible);
    EXPECT_TRUE(R.VScroll.Visible);
    for (const Bar_Place& S : R.Squares) {
        EXPECT_TRUE(S.Visible);
    }
    EXPECT_EQ(R.H_Max, 38);
    // 60 + 6 - 50 + 2, and two steps more for the top position below the
    // strip.
    EXPECT_EQ(R.V_Max, 20);
    EXPECT_EQ(In.V_Min, -4);

    // The bars and squares around the canvas: the vertical bar from y 69 to
    // H - 17, the horizontal from x 17 to W - 17, square 1 at y 52.
    EXPECT_EQ(R.VScroll.Left, 683);
    EXPECT_EQ(R.VScroll.Top, 69);
    EXPECT_EQ(R.VScroll.Top + R.VScroll.Height, 483);
    EXPECT_EQ(R.HScroll.Left, 17);
    EXPECT_EQ(R.HScroll.Left + R.HScroll.Width, 683);
    EXPECT_EQ(R.HScroll.Top, 483);
    EXPECT_EQ(R.Squares[0].Left, 683);
    EXPECT_EQ(R.Squares[0].Top, 483);
    EXPECT_EQ(R.Squares[1].Left, 683);
    EXPECT_EQ(R.Squares[1].Top, 52);
    EXPECT_EQ(R.Squares[2].Left, 0);
    EXPECT_EQ(R.Squares[2].Top, 483);
    EXPECT_EQ(R.Table_Width, 700);
    EXPECT_EQ(R.Table_Height, 448);
    EXPECT_EQ(R.Strip_Width, 700);
    EXPECT_EQ(R.Cmd_X_Left, 680);
}

TEST(LayoutGeometry, BarsShowExactlyWhenTheCanvasOverflows) {
    struct Case {
        int Canvas_W, Canvas_H;
        bool H_Bar, V_Bar;
        bool Sq0, Sq1, Sq2;
    } Cases[] = {
        {690, 448, false, false, false, false, false}, // exactly W - P and H - 52
        {691, 448, true, false, true, false, true},    // one pixel wider
        {690, 449, false, true, true, true, false},    // one pixel taller
        {691, 449, true, true, true, true, true},
    };
    for (const Case& C : Cases) {
        Resize_Input In = Window(700, 500, 20, 15, 10);
        In.Canvas = {C.Canvas_W, C.Canvas_H};
        const Resize_Layout R = Compute_Resize(In);
        SCOPED_TRACE(std::to_string(C.Canvas_W) + " x " + std::to_string(C.Canvas_H));
        EXPECT_EQ(R.HScroll.Visible, C.H_Bar);
        EXPECT_EQ(R.VScroll.Visible, C.V_Bar);
        EXPECT_EQ(R.Squares[0].Visible, C.Sq0);
        EXPECT_EQ(R.Squares[1].Visible, C.Sq1);
        EXPECT_EQ(R.Squares[2].Visible, C.Sq2);
    }
}

TEST(LayoutGeometry, NoBarsWithoutALayoutWhateverTheOldCanvas) {
    Resize_Input In = Window(700, 500, 100, 60, 10);
    In.Canvas_Visible = false;
    In.Layout_Open = false;
    const Resize_Layout R = Compute_Resize(In);
    EXPECT_FALSE(R.HScroll.Visible);
    EXPECT_FALSE(R.VScroll.Visible);
    for (const Bar_Place& S : R.Squares) {
        EXPECT_FALSE(S.Visible);
    }
}

TEST(LayoutGeometry, WindowSmallerThanItsStripGivesNoNegativeSizes) {
    const Resize_Layout R = Compute_Resize(Window(10, 20, 100, 60, 10));
    EXPECT_GE(R.Table_Height, 0);
    EXPECT_GE(R.HScroll.Width, 0);
    EXPECT_GE(R.VScroll.Height, 0);
}

TEST(LayoutGeometry, ScrollOffsetIsMinusPointSizeTimesValue) {
    EXPECT_EQ(Scroll_Offset(10, 38), -380);
    EXPECT_EQ(Scroll_Offset(15, -3), 45);
    // The largest layout scrolled to its end stays well inside 16 bits.
    EXPECT_EQ(Scroll_Offset(15, 200 + 4 + 2), -3090);
}

// At the top position of the vertical bar the canvas lies where it lies
// without the bar, wholly below the strip (rows 28 to 51), whatever the
// point size; at the end of the range its bottom comes at least as far up
// as -Point_Size x value would bring it.
TEST(LayoutGeometry, TheTopPositionIsBelowTheStripAndTheBottomStaysInReach) {
    for (std::int16_t P = 6; P <= 15; ++P) {
        SCOPED_TRACE(P);
        const Resize_Input In = Window(900, 700, 200, 200, P);
        const Resize_Layout R = Compute_Resize(In);
        ASSERT_TRUE(R.VScroll.Visible);
        EXPECT_EQ(Scroll_Top(P, In.V_Min, In.V_Min), Hidden_Bar_Canvas_Top);
        EXPECT_GT(Scroll_Top(P, In.V_Min, In.V_Min), In.Design.Strip_Top + In.Design.Strip_Height);
        EXPECT_EQ(Scroll_Top(P, In.V_Min + 3, In.V_Min), Hidden_Bar_Canvas_Top - 3 * P);
        // The end of the range measured with -Point_Size x value: a bar
        // whose minimum lies far enough up needs no more steps.
        Resize_Input Far = In;
        Far.V_Min = -1000;
        const int End_Top = Scroll_Offset(P, Compute_Resize(Far).V_Max);
        const int Top_At_End = Scroll_Top(P, R.V_Max, In.V_Min);
        EXPECT_LE(Top_At_End, End_Top);
        EXPECT_GT(Top_At_End, End_Top - P);
    }
}

} // namespace
} // namespace olpra

// ---- The window's controls ------------------------------------------------

#include "layout/grid_frm_fixture.h"

#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QRgb>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <string>

namespace olpra {
namespace {

class Window_Geometry : public test::Grid_Frm_Fixture {
protected:
    Grid_Frm& Sized(int W, int H, int Lay_W, int Lay_H) {
        Grid_Frm& F = Open();
        F.resize(W, H);
        Setup_Layout(Lay_W, Lay_H, 10);
        F.resize(W, H);
        F.Form_Resize();
        return F;
    }
};

TEST_F(Window_Geometry, SmallLayoutSitsAtTenAnd53WithoutBars) {
    Grid_Frm& F = Sized(700, 500, 20, 15);
    EXPECT_EQ(State.Layout.Border_Units, 3);
    EXPECT_EQ(F.Pic_Grid->size(), QSize(260, 210));
    EXPECT_EQ(F.Pic_Grid->pos(), QPoint(10, 53));
    EXPECT_TRUE(F.HScroll1->isHidden());
    EXPECT_TRUE(F.VScroll1->isHidden());
    for (QWidget* S : F.Pic_Gray) {
        EXPECT_TRUE(S->isHidden());
    }
}

TEST_F(Window_Geometry, LargeLayoutScrollsAndTheSquaresJump) {
    Grid_Frm& F = Sized(700, 500, 100, 60);
    EXPECT_EQ(F.Pic_Grid->size(), QSize(1060, 660));
    EXPECT_FALSE(F.HScroll1->isHidden());
    EXPECT_FALSE(F.VScroll1->isHidden());
    EXPECT_EQ(F.HScroll1->maximum(), 38);
    EXPECT_EQ(F.VScroll1->maximum(), 20);
    EXPECT_EQ(F.VScroll1->minimum(), -4);
    // At the top the canvas lies where it would without the bar.
    EXPECT_EQ(F.Pic_Grid->pos(), QPoint(10, 53));

    // A value set as the keyboard or a bar does moves the canvas, a grid
    // unit a step.
    F.VScroll1->setValue(5);
    EXPECT_EQ(F.Pic_Grid->y(), 53 - 9 * 10);

    struct Case {
        int Square;
        bool Double;
        QPoint Pos;
    } Cases[] = {
        {0, false, {-380, -187}}, // bottom right end
        {0, true, {10, 53}},      // home
        {1, true, {-380, 53}},    // top right
        {2, true, {10, -187}},    // bottom left
        {1, false, {10, 53}},     // top (left already)
        {2, false, {10, 53}},
    };
    for (const Case& C : Cases) {
        QWidget* Square = F.Pic_Gray[static_cast<std::size_t>(C.Square)];
        const QPointF At(5, 5);
        QMouseEvent Press(QEvent::MouseButtonPress, At, Square->mapToGlobal(At), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent Dbl(QEvent::MouseButtonDblClick, At, Square->mapToGlobal(At), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        EXPECT_TRUE(F.Pic_Gray_Event(C.Square, &Press));
        if (C.Double) {
            EXPECT_TRUE(F.Pic_Gray_Event(C.Square, &Dbl));
        }
        EXPECT_EQ(F.Pic_Grid->pos(), C.Pos) << C.Square << (C.Double ? " double" : " click");
    }
}

TEST_F(Window_Geometry, HiddenVerticalBarPutsTheTopAt53ButItsScrollUsesTheValue) {
    Grid_Frm& F = Sized(700, 500, 20, 15);
    ASSERT_TRUE(F.VScroll1->isHidden());
    {
        const QSignalBlocker Quiet(F.VScroll1);
        F.VScroll1->setMaximum(10);
        F.VScroll1->setValue(2);
    }
    F.VScroll1_Change();
    EXPECT_EQ(F.Pic_Grid->y(), 53);
    F.VScroll1_Scroll();
    EXPECT_EQ(F.Pic_Grid->y(), 53 - 6 * 10);
}

TEST_F(Window_Geometry, NoBarsWithoutALayout) {
    Grid_Frm& F = Sized(700, 500, 100, 60);
    State.Layout.Layout_Open = false;
    F.Pic_Grid->hide();
    F.Form_Resize();
    EXPECT_TRUE(F.HScroll1->isHidden());
    EXPECT_TRUE(F.VScroll1->isHidden());
    for (QWidget* S : F.Pic_Gray) {
        EXPECT_TRUE(S->isHidden());
    }
}

TEST_F(Window_Geometry, ScWindowsRedrawnOnTheTransientLayerWhenScrolling) {
    Grid_Frm& F = Sized(700, 500, 100, 60);
    Layout_Results& R = State.Layout.Results;
    State.Layout.Dens_View = true;
    R.Stat_SC = 1.3f;
    R.Win_Rows = 4;
    R.Win_Cols = 4;
    R.Dry_Col = 5;
    R.Dry_Row = 5;
    R.Wet_Col = 20;
    R.Wet_Row = 20;
    F.HScroll1->setValue(3);
    const QImage Shown = F.Pic_Grid->Composed_Image();
    auto Has = [&](const QImage& I, QRgb C) {
        for (int Y = 0; Y < I.height(); ++Y) {
            for (int X = 0; X < I.width(); ++X) {
                if ((I.pixel(X, Y) | 0xff000000u) == C) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(Has(Shown, 0xff800000));
    // Not on the persistent image, which the area determination reads.
    EXPECT_FALSE(Has(F.Pic_Grid->Image(), 0xff800000));
    // No window found: nothing.
    R.Win_Rows = 0;
    F.HScroll1->setValue(4);
    EXPECT_FALSE(Has(F.Pic_Grid->Composed_Image(), 0xff800000));
}

} // namespace
} // namespace olpra
