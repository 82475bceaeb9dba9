#include "layout/layout_canvas.h"
#include "layout/layout_geometry.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/state.h"
#include "engine/units.h"
#include "platform/picture_box.h"
#include "support/one_painter_canvas.h"

namespace olpra {
namespace {

constexpr QRgb Black = 0xff000000;
constexpr QRgb White = 0xffffffff;
constexpr QRgb Grey = 0xff808080;
constexpr QRgb Blue = 0xff000080;
constexpr QRgb Green = 0xff008000;

Layout_State Layout(int W, int H, std::int16_t P = 10) {
    Layout_State L;
    L.Lay_Width = W;
    L.Lay_Height = H;
    L.Point_Size = P;
    L.Border_Units = Border_Units_For(P);
    L.Unit_Length = 1.0f;
    return L;
}

// A picture sized for the layout, with the grid drawn.
std::unique_ptr<platform::Picture_Box> Canvas_For(const Layout_State& L) {
    auto C = std::make_unique<platform::Picture_Box>();
    const Canvas_Size S =
        Layout_Canvas_Size(L.Lay_Width, L.Lay_Height, L.Point_Size, L.Border_Units);
    C->Set_Size(QSize(S.Width, S.Height));
    Draw_Grid(*C, L);
    return C;
}

QRgb At(const QImage& I, int X, int Y) {
    return I.pixel(X, Y) | 0xff000000u;
}

// Every pixel of colour C within Area.
QRect Bounds_Of(const QImage& I, QRgb C, QRect Area) {
    QRect B;
    Area &= I.rect();
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
        for (int X = Area.left(); X <= Area.right(); ++X) {
            if (At(I, X, Y) == C) {
                B |= QRect(X, Y, 1, 1);
            }
        }
    }
    return B;
}

bool All_Of(const QImage& I, QRgb C, QRect Area) {
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
        for (int X = Area.left(); X <= Area.right(); ++X) {
            if (At(I, X, Y) != C) {
                return false;
            }
        }
    }
    return true;
}

// The pixel rectangle of grid units (X1, Y1) to (X2, Y2).
QRect Units(const Layout_State& L, double X1, double Y1, double X2, double Y2) {
    const double P = L.Point_Size;
    const double B = L.Border_Units;
    const int L1 = static_cast<int>(std::lround((X1 + B) * P));
    const int T1 = static_cast<int>(std::lround((Y1 + B) * P));
    const int R1 = static_cast<int>(std::lround((X2 + B) * P));
    const int B1 = static_cast<int>(std::lround((Y2 + B) * P));
    return QRect(QPoint(L1, T1), QPoint(R1 - 1, B1 - 1));
}

// The grid lines that carry black digits within the band of rows Top to
// Top + Height (grid units), over the area's width (the side scales'
// digits lie further out).
std::set<int> Lines_With_Digits(const platform::Picture_Box& C, const Layout_State& L, double Top,
                                double Height) {
    const QImage& I = C.Image();
    const double P = L.Point_Size;
    const double B = L.Border_Units;
    const int Y1 = static_cast<int>(std::floor((Top + B) * P));
    const int Y2 = static_cast<int>(std::ceil((Top + Height + B) * P)) - 1;
    std::set<int> Lines;
    for (int Y = std::max(Y1, 0); Y <= std::min(Y2, I.height() - 1); ++Y) {
        const int X1 = static_cast<int>(std::ceil((B - 0.5) * P));
        const int X2 = static_cast<int>(std::floor((L.Lay_Width + B + 0.5) * P));
        for (int X = X1; X < X2; ++X) {
            if (At(I, X, Y) == Black) {
                // A pixel halfway between two lines counts for the right one,
                // left of line 0 as anywhere else.
                Lines.insert(static_cast<int>(std::floor(X / P - B + 0.5)));
            }
        }
    }
    return Lines;
}

TEST(LayoutCanvas, AxisDigitsStackOnTheirLines) {
    for (int W : {9, 10, 97, 100, 120}) {
        SCOPED_TRACE(W);
        const Layout_State L = Layout(W, 5);
        auto C = Canvas_For(L);
        const double h = C->Text_Height(QStringLiteral("0")) / 2;
        std::set<int> Units_Lines, Tens, Hundreds;
        for (int K = 0; K <= W; ++K) {
            Units_Lines.insert(K);
            if (K % 10 == 0 && K > 0) {
                Tens.insert(K);
                if (K >= 100) {
                    Hundreds.insert(K);
                }
            }
        }
        const double H = L.Lay_Height;
        // Top scale: hundreds, tens, units rows from the top down.
        EXPECT_EQ(Lines_With_Digits(*C, L, -2 * h, 2 * h), Units_Lines);
        EXPECT_EQ(Lines_With_Digits(*C, L, -4 * h, 2 * h), Tens);
        EXPECT_EQ(Lines_With_Digits(*C, L, -6 * h, 2 * h), Hundreds);
        // Bottom scale: hundreds on the area's edge, units lowest.
        EXPECT_EQ(Lines_With_Digits(*C, L, H + 4 * h, 2 * h), Units_Lines);
        EXPECT_EQ(Lines_With_Digits(*C, L, H + 2 * h, 2 * h), Tens);
        EXPECT_EQ(Lines_With_Digits(*C, L, H, 2 * h), Hundreds);
    }
}

TEST(LayoutCanvas, EmptyLayoutShowsMarginAreaAndGridOnly) {
    const Layout_State L = Layout(30, 20);
    auto C = Canvas_For(L);
    const QImage& I = C->Image();
    // Inside each unit square the area is white; the lines are light grey.
    for (int X = 0; X < 30; ++X) {
        for (int Y = 0; Y < 20; ++Y) {
            ASSERT_TRUE(All_Of(I, White, Units(L, X, Y, X + 1, Y + 1).adjusted(1, 1, 0, 0)))
                << X << "," << Y;
        }
    }
    EXPECT_EQ(At(I, 60, 100), 0xffc0c0c0u);
    // The margin's corners are grey (digits never reach them).
    EXPECT_TRUE(All_Of(I, Grey, QRect(0, 0, 5, 5)));
    EXPECT_TRUE(All_Of(I, Grey, QRect(I.width() - 5, I.height() - 5, 5, 5)));
    EXPECT_TRUE(Bounds_Of(I, Blue, I.rect()).isNull());
}

void Add_Polygon(Layout_State& L, int Kind, std::vector<QPointF> Corners) {
    if (L.Num_Poly == 0) {
        L.Poly_Info.clear();
    }
    L.Poly_Info.push_back({static_cast<float>(Corners.size()), static_cast<float>(Kind)});
    Corners.push_back(Corners.front());
    for (const QPointF& P : Corners) {
        L.Poly_Info.push_back({static_cast<float>(P.x()), static_cast<float>(P.y())});
    }
    ++L.Num_Poly;
}

std::vector<QPointF> Square(double X1, double Y1, double X2, double Y2) {
    return {{X1, Y1}, {X2, Y1}, {X2, Y2}, {X1, Y2}};
}

TEST(LayoutCanvas, PolygonKindsByColour) {
    Layout_State L = Layout(30, 20);
    Add_Polygon(L, Tool_Bordered_Polygon, Square(2, 2, 8, 8));
    Add_Polygon(L, Tool_Polygon, Square(12, 2, 18, 8));
    Add_Polygon(L, Tool_Line, Square(22, 2, 28, 8));
    auto C = Canvas_For(L);
    Draw_Polygons(*C, L, 0);
    const QImage& I = C->Image();
    struct Case {
        int Kind;
        double X1;
        QRgb Inside;
        bool Black_Border;
    } Cases[] = {{0, 2, Grey, true}, {1, 12, Grey, false}, {2, 22, White, true}};
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Kind);
        const QRect Outer = Units(L, K.X1, 2, K.X1 + 6, 8).adjusted(-2, -2, 2, 2);
        const QRect Inner = Units(L, K.X1, 2, K.X1 + 6, 8).adjusted(2, 2, -2, -2);
        if (K.Inside == Grey) {
            EXPECT_TRUE(All_Of(I, Grey, Inner));
        } else {
            // Kind 2 leaves the area and its grid lines as they were.
            EXPECT_TRUE(Bounds_Of(I, Grey, Inner).isNull());
            EXPECT_TRUE(Bounds_Of(I, Black, Inner).isNull());
        }
        const QRect Border = Bounds_Of(I, Black, Outer);
        if (K.Black_Border) {
            // The outline: a 2-pixel frame about the corners.
            EXPECT_TRUE(Border.contains(Inner));
            EXPECT_LE(Border.width(), Inner.width() + 8);
        } else {
            EXPECT_TRUE(Border.isNull());
        }
    }
}

TEST(LayoutCanvas, CornerPixelIsRoundEvenOfPointTimesXPlusBorder) {
    struct Case {
        float X;
        std::int16_t P, B;
        int Pixel;
    } Cases[] = {{0, 10, 3, 30},   {0.5f, 7, 5, 38},  {1.5f, 7, 5, 46},
                 {2.5f, 9, 4, 58}, {0.1f, 15, 2, 32}, {200, 6, 6, 1236}};
    for (const Case& K : Cases) {
        EXPECT_EQ(Corner_Pixel(K.X, K.P, K.B), K.Pixel) << K.X << " at " << K.P;
    }
    // Drawn: the left edge of an outline through x = 0.5 at point size 7
    // sits on pixel 38 (38.5 to even), whatever the layout's size.
    for (int W : {10, 37, 150}) {
        Layout_State L = Layout(W, 10, 7);
        Add_Polygon(L, Tool_Line, Square(0.5, 2, 3, 6));
        auto C = Canvas_For(L);
        Draw_Polygons(*C, L, 0);
        const int Row = Corner_Pixel(4, 7, L.Border_Units);
        const QRect Edge = Bounds_Of(C->Image(), Black, QRect(30, Row, 15, 1));
        EXPECT_TRUE(Edge.left() == 38 || Edge.right() == 38) << W;
        EXPECT_LE(Edge.width(), 2) << W;
    }
}

TEST(LayoutCanvas, LinesBetweenDrawingPointsFollowTheirJoinFlags) {
    Layout_State L = Layout(20, 10);
    L.Draw_Pts.push_back({2, 2, 0});
    L.Draw_Pts.push_back({8, 2, -1}); // joined
    L.Draw_Pts.push_back({8, 8, 0});  // starts anew: no line from (8, 2)
    for (int Tool : {0, 1}) {
        auto C = Canvas_For(L);
        Draw_Polygons(*C, L, Tool);
        const QImage& I = C->Image();
        const QRgb Ink = Tool == 1 ? Grey : Black;
        EXPECT_TRUE(All_Of(I, Ink,
                           QRect(Units(L, 3, 2, 7, 2).left(), Units(L, 0, 2, 0, 2).top(),
                                 Units(L, 3, 2, 7, 2).width(), 1)))
            << Tool;
        EXPECT_TRUE(Bounds_Of(I, Ink, Units(L, 7.5, 3, 8.5, 7)).isNull()) << Tool;
        EXPECT_EQ(C->Draw_Style, platform::Line_Style::Dot);
        EXPECT_EQ(C->Draw_Width, 1);
    }
}

Layout_Sprinkler Head(std::int16_t Type, float X, float Y, std::int16_t Rotation, float S1,
                      float S2, float S3 = 0, float S4 = 0, float Radius = 5) {
    Layout_Sprinkler S;
    S.X = X;
    S.Y = Y;
    S.Type_Index = Type;
    S.Rotation = Rotation;
    S.Shape1 = S1;
    S.Shape2 = S2;
    S.Shape3 = S3;
    S.Shape4 = S4;
    S.Radius = Radius;
    return S;
}

constexpr float Pi = Lay_Pi;

// The dark-blue pixels of a layout with one head, in grid units relative to
// the head (pixel rectangle), and the green dot's.
struct Symbol_Pixels {
    QRect Blue_Px;
    QRect Green_Px;
    QPoint Head_Px;
};

Symbol_Pixels Draw_One(const Layout_Sprinkler& S, float Unit_Length = 1.0f) {
    Layout_State L = Layout(30, 20);
    L.Unit_Length = Unit_Length;
    L.Lay_Heads.push_back(S);
    auto C = Canvas_For(L);
    Draw_Sprinklers(*C, L);
    const QImage& I = C->Image();
    return {Bounds_Of(I, Blue, I.rect()), Bounds_Of(I, Green, I.rect()),
            QPoint(Corner_Pixel(S.X, L.Point_Size, L.Border_Units),
                   Corner_Pixel(S.Y, L.Point_Size, L.Border_Units))};
}

TEST(LayoutCanvas, SectorsTurnClockwiseWithTheirRotation) {
    // Each case: the quadrants (in 10-pixel radius steps, relative to the
    // head) that the symbol's bounding box spans.
    struct Case {
        const char* Name;
        Layout_Sprinkler S;
        int Left, Top, Right, Bottom; // head-relative, in pixels of radius 50
    } Cases[] = {
        {"quarter at 0: 6 to 3 o'clock", Head(Quarter_Circle, 15, 10, 0, -1.5f * Pi, -2 * Pi), 0, 0,
         50, 50},
        {"quarter at 90: 6 to 9 o'clock", Head(Quarter_Circle, 15, 10, 90, -1.5f * Pi, -2 * Pi),
         -50, 0, 0, 50},
        {"quarter at 180: 9 to 12 o'clock", Head(Quarter_Circle, 15, 10, 180, -1.5f * Pi, -2 * Pi),
         -50, -50, 0, 0},
        {"half at 0: lower half", Head(Half_Circle, 15, 10, 0, -Pi, -2 * Pi), -50, 0, 50, 50},
        {"full circle", Head(Full_Circle, 15, 10, 45, 0, 2 * Pi), -50, -50, 50, 50},
        {"radius in metres over a half-metre unit",
         Head(Full_Circle, 15, 10, 0, 0, 2 * Pi, 0, 0, 2.5f), -50, -50, 50, 50},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        const float Unit = std::string(K.Name).find("metres") != std::string::npos ? 0.5f : 1.0f;
        const Symbol_Pixels P = Draw_One(K.S, Unit);
        const QRect R = P.Blue_Px.translated(-P.Head_Px);
        EXPECT_NEAR(R.left(), K.Left, 1);
        EXPECT_NEAR(R.top(), K.Top, 1);
        EXPECT_NEAR(R.right(), K.Right, 1);
        EXPECT_NEAR(R.bottom(), K.Bottom, 1);
    }
}

TEST(LayoutCanvas, StripIsItsTurnedRectangle) {
    struct Case {
        std::int16_t Rotation;
        int Left, Top, Right, Bottom; // pixels relative to the head
    } Cases[] = {{0, -20, -10, 30, 40}, {90, -40, -20, 10, 30}};
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Rotation);
        const Symbol_Pixels P = Draw_One(Head(Half_Strip, 15, 10, K.Rotation, -2, -1, 3, 4, 0));
        const QRect R = P.Blue_Px.translated(-P.Head_Px);
        EXPECT_NEAR(R.left(), K.Left, 1);
        EXPECT_NEAR(R.top(), K.Top, 1);
        EXPECT_NEAR(R.right(), K.Right, 1);
        EXPECT_NEAR(R.bottom(), K.Bottom, 1);
    }
    // An extent of 0 puts that side through the head.
    const Symbol_Pixels P = Draw_One(Head(Full_Strip, 15, 10, 0, 0, -1, 3, 4, 0));
    EXPECT_NEAR(P.Blue_Px.left(), P.Head_Px.x(), 1);
}

TEST(LayoutCanvas, RadiusZeroDrawsTheDotOnly) {
    const Symbol_Pixels P = Draw_One(Head(Quarter_Circle, 15, 10, 0, -1.5f * Pi, -2 * Pi, 0, 0, 0));
    EXPECT_TRUE(P.Blue_Px.isNull());
    // The dot: half a unit about the head, filled green.
    EXPECT_NEAR(P.Green_Px.left(), P.Head_Px.x() - 5, 1);
    EXPECT_NEAR(P.Green_Px.right(), P.Head_Px.x() + 5, 1);
}

TEST(LayoutCanvas, GridLabelInBothUnitSystems) {
    Unit_State Units;
    Layout_State L = Layout(30, 20);
    Set_English_Units(Units);
    EXPECT_EQ(Grid_Label(L, Units.Cur_Units), "&Grid Size: 30.0' x 20.0', 1 Unit = 1.0'");
    Set_Metric_Units(Units);
    L.Unit_Length = 1.5f;
    L.Lay_Height = 7;
    EXPECT_EQ(Grid_Label(L, Units.Cur_Units), "&Grid Size: 45.0M x 10.5M, 1 Unit = 1.5M");
}

TEST(LayoutCanvas, ScWindowsOnlyWhenOneWasFound) {
    const Layout_State L = Layout(30, 20);
    struct Case {
        float SC;
        std::int16_t Rows;
        bool Drawn;
    } Cases[] = {{-1, 0, false}, {-1, 3, false}, {0, 3, false}, {1.2f, 0, false}, {1.2f, 3, true}};
    for (const Case& K : Cases) {
        auto C = Canvas_For(L);
        Layout_Results R;
        R.Stat_SC = K.SC;
        R.Win_Rows = K.Rows;
        R.Win_Cols = K.Rows;
        R.Dry_Col = 2;
        R.Dry_Row = 2;
        R.Wet_Col = 10;
        R.Wet_Row = 10;
        Draw_SC_Boxes(*C, R);
        const QImage& I = C->Image();
        EXPECT_EQ(!Bounds_Of(I, 0xff800000, I.rect()).isNull(), K.Drawn) << K.SC;
        EXPECT_EQ(!Bounds_Of(I, Green, I.rect()).isNull(), K.Drawn) << K.SC;
    }
}

// Adds to a 30 x 20 layout every polygon kind, a line and the six sprinkler
// types.
void Add_Every_Kind(Layout_State& L) {
    Add_Polygon(L, Tool_Bordered_Polygon, {{1, 1}, {6, 1}, {4, 5}});
    Add_Polygon(L, Tool_Polygon, Square(24, 1, 29, 4));
    Add_Polygon(L, Tool_Line, {{1, 14}, {8, 12}, {9, 19}, {2, 19}});
    L.Draw_Pts.push_back({12, 18, 0});
    L.Draw_Pts.push_back({20, 18, -1});
    L.Lay_Heads.push_back(Head(Quarter_Circle, 10, 4, 0, -1.5f * Pi, -2 * Pi));
    L.Lay_Heads.push_back(Head(Half_Circle, 18, 4, 0, -Pi, -2 * Pi));
    L.Lay_Heads.push_back(Head(Variable_Arc, 10, 12, 0, -Pi, -Pi / 2));
    L.Lay_Heads.push_back(Head(Full_Circle, 18, 12, 0, 0, 2 * Pi, 0, 0, 3));
    L.Lay_Heads.push_back(Head(Half_Strip, 24, 10, 0, -2, -1, 3, 4, 0));
    L.Lay_Heads.push_back(Head(Full_Strip, 26, 16, 30, -2, -2, 2, 2, 0));
}

// A 30 x 20 layout with every polygon kind, a line and the six sprinkler
// types, saved for a look when OLPRA_SHOT_DIR names a folder.
TEST(LayoutCanvas, FullLayoutPicture) {
    Layout_State L = Layout(30, 20);
    Add_Every_Kind(L);
    auto C = Canvas_For(L);
    Draw_Polygons(*C, L, 0);
    Draw_Sprinklers(*C, L);
    const QImage& I = C->Image();
    EXPECT_FALSE(Bounds_Of(I, Blue, I.rect()).isNull());
    EXPECT_EQ(Bounds_Of(I, Green, I.rect()).width() > 0, true);
    if (const char* Dir = std::getenv("OLPRA_SHOT_DIR")) {
        I.save(QString::fromLocal8Bit(Dir) + "/layout_canvas.png");
    }
}

// A field of heads 5 units apart, quarter circles in the corners and half
// circles along the edges turned inwards, full circles inside: every head
// drawn, at the placing size and at the smallest, is the pixels a painter of
// its own gives it, also where its symbol reaches past the picture.
TEST(LayoutCanvas, AFieldOfHeadsIsDrawnAsHeadByHead) {
    for (const std::int16_t P : {10, 2, 7}) {
        SCOPED_TRACE(P);
        Layout_State L = Layout(60, 40, P);
        const int Last_X = 12;
        const int Last_Y = 8;
        for (int I = 0; I <= Last_X; ++I) {
            for (int J = 0; J <= Last_Y; ++J) {
                const bool Edge_X = I == 0 || I == Last_X;
                const bool Edge_Y = J == 0 || J == Last_Y;
                const int Type = Edge_X && Edge_Y   ? Quarter_Circle
                                 : Edge_X || Edge_Y ? Half_Circle
                                                    : Full_Circle;
                const float Start = Type == Quarter_Circle ? -1.5f * Lay_Pi
                                    : Type == Half_Circle  ? -Lay_Pi
                                                           : 0;
                const float End = Type == Full_Circle ? 2 * Lay_Pi : -2 * Lay_Pi;
                const auto Turn =
                    static_cast<std::int16_t>(Type == Full_Circle ? 0
                                                                  : (J == 0        ? 0
                                                                     : J == Last_Y ? 180
                                                                     : I == 0      ? 270
                                                                                   : 90));
                L.Lay_Heads.push_back(Head(Type, 5.0f * I, 5.0f * J, Turn, Start, End, 0, 0, 13));
            }
        }
        auto C = Canvas_For(L);
        const QImage Grid = C->Image().copy();
        test::One_Painter_Canvas Want(Grid, C->Dpi_X());
        Set_Layout_Scale(Want, L);
        Draw_Sprinklers(*C, L);
        Draw_Sprinklers(Want, L);
        const QImage& Got = C->Image();
        ASSERT_NE(Got, Grid);
        if (Got == Want.Image()) {
            continue;
        }
        for (int Y = 0; Y < Got.height(); ++Y) {
            for (int X = 0; X < Got.width(); ++X) {
                ASSERT_EQ(At(Got, X, Y), At(Want.Image(), X, Y)) << X << "," << Y;
            }
        }
    }
}

} // namespace
} // namespace olpra

// ---- The window's canvas ------------------------------------------------------

#include "layout/grid_frm_fixture.h"

namespace olpra {
namespace {

class Window_Canvas : public test::Grid_Frm_Fixture {};

// The window with no layout, then with a 30 x 20 layout holding every
// polygon kind, a line and the six sprinkler types; saved for a look when
// OLPRA_SHOT_DIR names a folder.
TEST_F(Window_Canvas, FullRedrawOnThePersistentImage) {
    Grid_Frm& F = Open();
    const char* Dir = std::getenv("OLPRA_SHOT_DIR");
    if (Dir != nullptr) {
        F.grab().save(QString::fromLocal8Bit(Dir) + "/window_no_layout.png");
    }
    Setup_Layout(30, 20, 12);
    Layout_State& L = State.Layout;
    Add_Every_Kind(L);
    F.Draw_Grid();
    F.Draw_Polygons();
    F.Draw_Sprinklers();
    F.Pic_Grid->Auto_Redraw = false;
    // A transient mark goes with the next scroll; the drawing stays.
    F.Pic_Grid->Line(0, 0, 30, 20, QColor(255, 0, 0));
    F.HScroll1_Change();
    const QImage Shown = F.Pic_Grid->Composed_Image();
    EXPECT_TRUE(Bounds_Of(Shown, 0xffff0000, Shown.rect()).isNull());
    EXPECT_FALSE(Bounds_Of(Shown, Blue, Shown.rect()).isNull());
    EXPECT_TRUE(All_Of(Shown, Grey, Units(L, 24.3, 1.3, 28.7, 3.7)));
    if (Dir != nullptr) {
        F.grab().save(QString::fromLocal8Bit(Dir) + "/window_layout.png");
    }
}

} // namespace
} // namespace olpra
