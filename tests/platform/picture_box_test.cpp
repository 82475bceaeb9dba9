/*
 * These are tests of Picture_Box, a widget that draws in user-chosen coordinates, and of the
 * clipboard helpers. Each test builds a shown picture with Make_Picture and sets a scale through
 * Scale, Scale_Pixels or Scale_Corners. It then draws figures or text and reads the pixels back.
 * Image() gives the persistent drawing. Composed_Image(), Point and grab() also show what was
 * drawn while Auto_Redraw was off, until Refresh or Cls removes it. At, Bounds_Of and Near force
 * full alpha before comparing, so pixels from any image format match the opaque colour constants
 * below.
 */
#include "platform/clipboard.h"
#include "platform/picture_box.h"
#include "support/one_painter_canvas.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace olpra::platform {
namespace {

// Opaque ARGB values, so that they equal a pixel read through At or Bounds_Of, which set the alpha
// byte to 0xff.
constexpr QRgb White = 0xffffffff;
constexpr QRgb Black = 0xff000000;
constexpr QRgb Red = 0xffff0000;
constexpr QRgb Blue = 0xff0000ff;
constexpr QRgb Green = 0xff00ff00;
constexpr QRgb Yellow = 0xffffff00;

// A white picture of Width x Height pixels, shown so that it has taken its
// size.
std::unique_ptr<Picture_Box> Make_Picture(int Width, int Height) {
    auto Picture = std::make_unique<Picture_Box>();
    Picture->resize(Width, Height);
    // Tests rely on the image matching the widget's size, for example ResizingKeepsTheDrawing
    // checking Image().size() after a resize.
    Picture->show();
    return Picture;
}

QRgb At(const Picture_Box& Picture, int X, int Y) {
    // Reads the composed image, so drawing done with Auto_Redraw off counts too. The OR makes the
    // pixel opaque before it is compared.
    return Picture.Composed_Image().pixel(X, Y) | 0xff000000u;
}

// The smallest rectangle holding every pixel of colour C within Area.
QRect Bounds_Of(const QImage& Image, QRgb C, QRect Area) {
    // Starts as a null QRect. OR-ing a 1x1 rectangle into a null one gives that rectangle, so the
    // first match starts the bounds. A null result means no pixel of colour C lies in Area.
    QRect Bounds;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
        for (int X = Area.left(); X <= Area.right(); ++X) {
            if ((Image.pixel(X, Y) | 0xff000000u) == C) {
                Bounds |= QRect(X, Y, 1, 1);
            }
        }
    }
    return Bounds;
}

// Whether colour C is within one pixel of (X, Y).
bool Near(const Picture_Box& Picture, int X, int Y, QRgb C) {
    // Looks at the 3x3 square centred on (X, Y). This allows for a one-pixel difference in where
    // antialiasing-free strokes land.
    return !Bounds_Of(Picture.Composed_Image(), C, QRect(X - 1, Y - 1, 3, 3)).isNull();
}

// Each case gives a scale, two box corners and the pixel rectangle they must fill. For "twips",
// 3000 x 1500 over 200 x 100 pixels is 15 a pixel, so (150, 150) and (450, 300) become pixels (10,
// 10) and (30, 20), both filled.
TEST(PictureBox, FilledBoxesCoverBothCornerPixelsInAnyScale) {
    struct Case {
        const char* Name;
        double Left, Top, Width, Height;
        double X1, Y1, X2, Y2;
        Line_Style Style; // in force while the box is drawn
        QRect Pixels;     // expected, both corners inclusive
    };
    // For "y upward", the scale is 10 pixels a unit with the top at 10, so y 3 becomes pixel row
    // 70 and y 7 becomes row 30. For "offset", the scale is 20 pixels a unit from (-5, -2), so x
    // -3 becomes column 40 and y 0.5 becomes row 50.
    const Case Cases[] = {
        {"twips", 0, 0, 200 * 15, 100 * 15, 150, 150, 450, 300, Line_Style::Solid,
         QRect(QPoint(10, 10), QPoint(30, 20))},
        {"pixels", 0, 0, 200, 100, 40, 5, 41, 95, Line_Style::Solid,
         QRect(QPoint(40, 5), QPoint(41, 95))},
        // y upward: 10 at the top, 0 at the bottom; the corners come in any
        // order.
        {"y upward", 0, 10, 20, -10, 5, 3, 2, 7, Line_Style::Dot,
         QRect(QPoint(20, 30), QPoint(50, 70))},
        {"offset", -5, -2, 10, 5, -3, -1, -2.5, 0.5, Line_Style::Invisible,
         QRect(QPoint(40, 20), QPoint(50, 50))},
        // Corners inside pixels (6.67, 13.33) take the pixels they fall in.
        {"thirds", 0, 0, 30, 15, 1, 1, 2, 2, Line_Style::Invisible,
         QRect(QPoint(6, 6), QPoint(13, 13))},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto Picture = Make_Picture(200, 100);
        Picture->Scale(C.Left, C.Top, C.Width, C.Height);
        // Set before drawing to show that a filled box ignores the line style; even Invisible
        // still fills.
        Picture->Draw_Style = C.Style;
        Picture->Filled_Box(C.X1, C.Y1, C.X2, C.Y2, QColor(Red));
        // The bounds are taken over the whole persistent image, so a red pixel outside the
        // expected rectangle also fails the test.
        EXPECT_EQ(Bounds_Of(Picture->Image(), Red, Picture->Image().rect()), C.Pixels);
        // Solid throughout, whatever the line style.
        for (int Y = C.Pixels.top(); Y <= C.Pixels.bottom(); ++Y) {
            for (int X = C.Pixels.left(); X <= C.Pixels.right(); ++X) {
                ASSERT_EQ(At(*Picture, X, Y), Red) << X << "," << Y;
            }
        }
        // Point takes user coordinates; the corners' midpoint lies inside every case's box.
        EXPECT_EQ(Picture->Point((C.X1 + C.X2) / 2, (C.Y1 + C.Y2) / 2), QColor(Red));
    }
}

TEST(PictureBox, AdjacentCellsShareNoGap) {
    // A densogram: cells of one unit side by side in a y-upward scale.
    auto Picture = Make_Picture(100, 100);
    Picture->Scale(0, 10, 10, -10);
    const QRgb Colours[] = {Red, Green, Blue};
    for (int I = 0; I < 3; ++I) {
        Picture->Filled_Box(I, 0, I + 1, 1, QColor(Colours[I]));
    }
    // Columns 0 through 30 include each shared edge (10, 20) and the last cell's right edge. A
    // rounding that left an edge pixel out of both neighbouring cells would leave white here.
    for (int X = 0; X <= 30; ++X) {
        EXPECT_NE(At(*Picture, X, 95), White) << X;
    }
    EXPECT_EQ(At(*Picture, 5, 95), Red);
    EXPECT_EQ(At(*Picture, 15, 95), Green);
    EXPECT_EQ(At(*Picture, 25, 95), Blue);
}

TEST(PictureBox, LinesMeetBoxEdgesOnTheSamePixels) {
    // 6.67 pixels a unit: x = 1 falls inside pixel column 6.
    auto Picture = Make_Picture(200, 100);
    // Gives 6.67 pixels a unit both ways, so the box from 1 to 2 covers pixels 6 to 13, as in the
    // "thirds" case above.
    Picture->Scale(0, 0, 30, 15);
    Picture->Filled_Box(1, 1, 2, 2, QColor(Red));
    Picture->Line(1, 0.2, 1, 2.8, QColor(Blue));
    Picture->Line(0.2, 2, 2.8, 2, QColor(Green));
    // The vertical line at x = 1 falls on column 6, the box's own left column, and (7, 10) stays
    // red. Likewise the line at y = 2 lies on row 13, the box's bottom row.
    EXPECT_EQ(At(*Picture, 6, 10), Blue);
    EXPECT_EQ(At(*Picture, 7, 10), Red);
    EXPECT_EQ(At(*Picture, 10, 13), Green);
    EXPECT_EQ(At(*Picture, 10, 12), Red);
}

// A chart scaled for a huge value names points billions of pixels away; what
// reaches the picture is drawn where it belongs and the rest is left off.
TEST(PictureBox, FiguresFarOffThePictureKeepTheirVisiblePart) {
    struct Case {
        const char* Name;
        std::function<void(Picture_Box&)> Draw;
        std::vector<QPoint> Red_Pixels;   // drawn
        std::vector<QPoint> White_Pixels; // left as they were
    };
    // At one pixel a unit this lies billions of pixels off the 100 x 100 picture.
    const double Far = 4.2e10;
    const Case Cases[] = {
        {"a marker line beyond the right edge",
         [&](Picture_Box& P) { P.Line(Far, 0, Far, 50, QColor(Red)); },
         {},
         {{99, 0}, {99, 25}, {0, 25}}},
        {"a slanting line running off the picture keeps its slope",
         [&](Picture_Box& P) { P.Line(0, 0, 2 * Far, Far, QColor(Red)); },
         {{20, 10}, {60, 30}},
         {{30, 30}, {20, 20}}},
        {"a line from far left to far right",
         [&](Picture_Box& P) { P.Line(-Far, 40, Far, 40, QColor(Red)); },
         {{0, 40}, {50, 40}, {99, 40}},
         {{50, 41}}},
        {"a box with a corner far off fills the picture from its near corner",
         [&](Picture_Box& P) { P.Filled_Box(10, 10, Far, Far, QColor(Red)); },
         {{10, 10}, {99, 99}},
         {{9, 50}, {50, 9}}},
        {"a point far off and a line to no number draw nothing",
         [&](Picture_Box& P) {
             // Nothing may be drawn for a point this far off. The line that follows has a NaN end
             // and must draw nothing either; the white pixels checked include its start (0, 0).
             P.Pset(Far, -Far, QColor(Red));
             P.Line(0, 0, std::nan(""), 50, QColor(Red));
         },
         {},
         {{0, 0}, {0, 50}, {99, 0}}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto Picture = Make_Picture(100, 100);
        // One pixel a unit, so the points in each case are also pixel positions. The slanting line
        // from (0, 0) toward (2 Far, Far) has slope 1/2 and must pass through (20, 10) and (60,
        // 30).
        Picture->Scale(0, 0, 100, 100);
        C.Draw(*Picture);
        for (const QPoint& P : C.Red_Pixels) {
            EXPECT_EQ(At(*Picture, P.x(), P.y()), Red) << P.x() << "," << P.y();
        }
        for (const QPoint& P : C.White_Pixels) {
            EXPECT_EQ(At(*Picture, P.x(), P.y()), White) << P.x() << "," << P.y();
        }
        // Point returns nullopt for coordinates outside the picture, however far.
        EXPECT_EQ(Picture->Point(Far, 0), std::nullopt);
    }
}

TEST(PictureBox, LineStyles) {
    struct Case {
        Line_Style Style;
        int Min_Black, Max_Black; // of the 50 pixels of the line
        int Min_Run, Max_Run;     // longest unbroken stretch
    };
    const Case Cases[] = {
        {Line_Style::Solid, 50, 50, 50, 50},  {Line_Style::Inside_Solid, 50, 50, 50, 50},
        {Line_Style::Dot, 10, 30, 1, 2},      {Line_Style::Dash, 25, 45, 3, 8},
        {Line_Style::Dash_Dot, 20, 40, 3, 8}, {Line_Style::Invisible, 0, 0, 0, 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Style));
        auto Picture = Make_Picture(100, 20);
        Picture->Scale_Pixels();
        Picture->Draw_Style = C.Style;
        // No colour is given, so the line takes the picture's default, which this test expects to
        // be black.
        Picture->Line(10, 10, 60, 10);
        int Black_Pixels = 0;
        int Run = 0;
        int Longest = 0;
        for (int X = 10; X < 60; ++X) {
            // The run restarts at 0 on every non-black pixel. This keeps Run above zero exactly
            // when the current pixel is black, which the next line counts.
            Run = At(*Picture, X, 10) == Black ? Run + 1 : 0;
            Black_Pixels += Run > 0 ? 1 : 0;
            Longest = std::max(Longest, Run);
        }
        EXPECT_GE(Black_Pixels, C.Min_Black);
        EXPECT_LE(Black_Pixels, C.Max_Black);
        EXPECT_GE(Longest, C.Min_Run);
        EXPECT_LE(Longest, C.Max_Run);
        // Nothing off the line.
        EXPECT_EQ(Bounds_Of(Picture->Image(), Black, QRect(0, 0, 100, 9)), QRect());
        EXPECT_EQ(Bounds_Of(Picture->Image(), Black, QRect(0, 11, 100, 9)), QRect());
        // The position moves to the line's end.
        EXPECT_DOUBLE_EQ(Picture->Current_X(), 60);
    }
}

TEST(PictureBox, WideLinesAreWidthPixelsThick) {
    auto Picture = Make_Picture(100, 40);
    Picture->Scale_Pixels();
    Picture->Draw_Width = 3;
    Picture->Line(10, 20, 60, 20);
    const QRect Bounds = Bounds_Of(Picture->Image(), Black, Picture->Image().rect());
    // With width 3 the line covers three rows, and one of them is row 20, where the line was
    // drawn.
    EXPECT_EQ(Bounds.height(), 3);
    EXPECT_TRUE(Bounds.contains(30, 20));
}

TEST(PictureBox, CirclesStayRoundUnderUnequalScales) {
    // x: 20 pixels a unit, y: 10 pixels a unit, upward.
    auto Picture = Make_Picture(200, 200);
    // On 200 pixels, 10 units across give 20 pixels a unit in x; 20 units down give 10 pixels a
    // unit in y, upward.
    Picture->Scale(0, 20, 10, -20);
    // The centre is at column 5*20 = 100 and row (20-10)*10 = 100. The radius is 2 x-units, which
    // is 40 pixels.
    Picture->Circle(5, 10, 2); // centre (100, 100), radius 40 pixels each way
    EXPECT_TRUE(Near(*Picture, 60, 100, Black));
    EXPECT_TRUE(Near(*Picture, 140, 100, Black));
    EXPECT_TRUE(Near(*Picture, 100, 60, Black));
    EXPECT_TRUE(Near(*Picture, 100, 140, Black));
    // Not squashed to the y scale, and not filled while the fill is
    // transparent.
    EXPECT_FALSE(Near(*Picture, 100, 80, Black));
    // Rows 80 and 120 are where a radius of 2 y-units, 20 pixels, would put the circle.
    EXPECT_FALSE(Near(*Picture, 100, 120, Black));
    EXPECT_EQ(At(*Picture, 100, 100), White);
    // Drawing a circle moves the current position to its centre.
    EXPECT_EQ(Picture->Current_X(), 5);
    EXPECT_EQ(Picture->Current_Y(), 10);
}

TEST(PictureBox, ClosedFiguresTakeTheFillColour) {
    constexpr double Pi = std::numbers::pi;
    struct Case {
        const char* Name;
        std::optional<double> Start, End;
        QRgb Inside_Arc;  // at 45 degrees, half the radius out
        QRgb Outside_Arc; // at 225 degrees, half the radius out
    };
    // Negative angles give pies closed to the centre and positive ones an open arc. The third pie,
    // from 2 pi minus 0.5 to 1.5 rad, crosses angle 0.
    const Case Cases[] = {
        {"full circle", std::nullopt, std::nullopt, Blue, Blue},
        {"pie from 0.1 to 1.5 rad", -0.1, -1.5, Blue, White},
        {"pie across 0", -(2 * Pi - 0.5), -1.5, Blue, White},
        {"open arc", 0.1, 1.5, White, White},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto Picture = Make_Picture(200, 200);
        Picture->Scale(0, 20, 10, -20);
        Picture->Fill_Style = Fill_Mode::Solid;
        Picture->Fill_Color = QColor(Blue);
        Picture->Circle(5, 10, 2, QColor(Red), C.Start, C.End);
        // Centre (100, 100) with a 40-pixel radius, so half the radius out at 45 degrees is about
        // (114, 86), and at 225 degrees (86, 114). Only the full circle contains the latter.
        EXPECT_EQ(At(*Picture, 114, 86), C.Inside_Arc);
        EXPECT_EQ(At(*Picture, 86, 114), C.Outside_Arc);
        // About 28 pixels along each axis from the centre is the stroke at 45 degrees, an angle
        // that every case's outline covers.
        EXPECT_TRUE(Near(*Picture, 128, 72, Red)); // on the arc at 45 degrees
    }
}

TEST(PictureBox, PolygonsAreOutlinedAndFilled) {
    auto Picture = Make_Picture(100, 100);
    Picture->Scale_Pixels();
    Picture->Fill_Style = Fill_Mode::Solid;
    Picture->Fill_Color = QColor(Green);
    // The hypotenuse runs where x + y = 100. Point (70, 70) lies beyond it and stays white; (30,
    // 30) is inside and takes the fill.
    Picture->Polygon({{10, 10}, {90, 10}, {10, 90}}, QColor(Red));
    EXPECT_EQ(At(*Picture, 30, 30), Green);
    EXPECT_EQ(At(*Picture, 70, 70), White);
    EXPECT_EQ(At(*Picture, 50, 10), Red);
    EXPECT_EQ(At(*Picture, 10, 50), Red);
}

TEST(PictureBox, PrintPutsTextAtTheCurrentPositionAndMovesOn) {
    struct Case {
        const char* Name;
        double Left, Top, Width, Height;
        double X0, Y0; // device pixel (30, 20)
    };
    // Each case puts (X0, Y0) on device pixel (30, 20). In "y upward", 10 pixels a unit gives x 3
    // and y 10 - 2 = 8. In twips, 15 a pixel gives 450 and 300.
    const Case Cases[] = {
        {"pixels", 0, 0, 300, 100, 30, 20},
        {"y upward", 0, 10, 30, -10, 3, 8},
        {"twips", 0, 0, 300 * 15, 100 * 15, 450, 300},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto Picture = Make_Picture(300, 100);
        Picture->Scale_Pixels();
        // Measured in pixels first, so that the scaled measures below can be checked against them.
        const double Width_Pixels = Picture->Text_Width(QStringLiteral("Hello"));
        const double Height_Pixels = Picture->Text_Height();
        ASSERT_GT(Width_Pixels, 10);
        ASSERT_GT(Height_Pixels, 5);

        Picture->Scale(C.Left, C.Top, C.Width, C.Height);
        const double W = Picture->Text_Width(QStringLiteral("Hello"));
        const double H = Picture->Text_Height();
        // Measured in the scale, always positive.
        EXPECT_NEAR(W, Width_Pixels * std::fabs(C.Width) / 300, 1e-9);
        EXPECT_NEAR(H, Height_Pixels * std::fabs(C.Height) / 100, 1e-9);
        // In the y-upward scale a line further down has a smaller y, so one line down is -H there.
        const double Down = C.Height > 0 ? H : -H;

        Picture->Set_Current(C.X0, C.Y0);
        // The false argument keeps the position on the line: x advances by the text's width and y
        // stays.
        Picture->Print(QStringLiteral("Hello"), false);
        EXPECT_NEAR(Picture->Current_X(), C.X0 + W, 1e-9);
        EXPECT_NEAR(Picture->Current_Y(), C.Y0, 1e-9);
        // The glyphs lie in the text's cell, from its top-left corner.
        const QRect Ink = Bounds_Of(Picture->Image(), Black, Picture->Image().rect());
        ASSERT_FALSE(Ink.isNull());
        // The glyphs may start up to three pixels right of the cell's left edge, but never left of
        // it or above it.
        EXPECT_GE(Ink.left(), 30);
        EXPECT_LE(Ink.left(), 33);
        EXPECT_GE(Ink.top(), 20);
        EXPECT_LE(Ink.right(), 30 + Width_Pixels);
        EXPECT_LT(Ink.bottom(), 20 + Height_Pixels);

        // Ending the line, even with no text, goes to the left edge one line
        // down.
        Picture->Print(QString());
        EXPECT_NEAR(Picture->Current_X(), C.Left, 1e-9);
        EXPECT_NEAR(Picture->Current_Y(), C.Y0 + Down, 1e-9);
        // A printed text ends its line by default, like the empty one above, so two lines down in
        // all.
        Picture->Print(QStringLiteral("World"));
        EXPECT_NEAR(Picture->Current_X(), C.Left, 1e-9);
        EXPECT_NEAR(Picture->Current_Y(), C.Y0 + 2 * Down, 1e-9);
    }
}

TEST(PictureBox, RotatedTextTurnsCounterclockwiseAboutItsStart) {
    auto Picture = Make_Picture(100, 200);
    Picture->Scale_Pixels();
    Picture->Font_Transparent = true;
    const double W = Picture->Text_Width(QStringLiteral("Hello"));
    const double H = Picture->Text_Height();
    Picture->Set_Current(50, 150);
    // The turn is about the start: the text's cell, from its top-left corner, swings up and to the
    // right of (50, 150), bounded by the width W upward and the height H rightward.
    Picture->Print_Rotated(QStringLiteral("Hello"), 90);
    // Reading upward, the tops of the letters to the left of the start.
    const QRect Ink = Bounds_Of(Picture->Image(), Black, Picture->Image().rect());
    ASSERT_FALSE(Ink.isNull());
    EXPECT_LE(Ink.bottom(), 150);
    EXPECT_GE(Ink.top(), 150 - W - 1);
    EXPECT_GE(Ink.left(), 50);
    EXPECT_LE(Ink.right(), 50 + H);
    EXPECT_GT(Ink.height(), Ink.width());
    // Rotated printing leaves the current position where it was.
    EXPECT_EQ(Picture->Current_X(), 50);
    EXPECT_EQ(Picture->Current_Y(), 150);
}

TEST(PictureBox, TextBackgroundIsOpaqueUnlessTransparent) {
    struct Case {
        bool Transparent;
        QRgb Behind_Text;
    };
    for (const Case& C : {Case{false, Yellow}, Case{true, Blue}}) {
        SCOPED_TRACE(C.Transparent);
        auto Picture = Make_Picture(200, 60);
        Picture->Scale_Pixels();
        // A blue background, so that only an opaque text cell turns pixels yellow.
        Picture->Filled_Box(0, 0, 199, 59, QColor(Blue));
        Picture->Back_Color = QColor(Yellow);
        Picture->Font_Transparent = C.Transparent;
        Picture->Set_Current(10, 10);
        // Truncated to whole pixels, so (10 + W - 1, 10 + H - 1) is still inside the cell.
        const int W = static_cast<int>(Picture->Text_Width(QStringLiteral("Hi")));
        const int H = static_cast<int>(Picture->Text_Height(QStringLiteral("Hi")));
        Picture->Print(QStringLiteral("Hi"), false);
        // The cell's corners are clear of the glyphs.
        EXPECT_EQ(At(*Picture, 10, 10), C.Behind_Text);
        EXPECT_EQ(At(*Picture, 10 + W - 1, 10 + H - 1), C.Behind_Text);
        EXPECT_FALSE(Bounds_Of(Picture->Image(), Black, QRect(10, 10, W, H)).isNull());
        // Only the cell.
        EXPECT_EQ(At(*Picture, 10 + W + 2, 10), Blue);
        EXPECT_EQ(At(*Picture, 9, 10), Blue);
    }
}

TEST(PictureBox, PointReadsThePixelColours) {
    auto Picture = Make_Picture(100, 100);
    // 10 pixels a unit, so a coordinate c lands in pixel floor(10 c). For example, 2.5 and 3.5
    // give pixel (25, 35), and 2.58 gives the same pixel.
    Picture->Scale(0, 0, 10, 10);
    Picture->Pset(2.5, 3.5, QColor(Red));
    Picture->Pset(9.95, 9.95, QColor(Green));
    Picture->Pset(7.77, 1.23, QColor(Blue)); // inside pixel (77, 12)
    struct Case {
        double X, Y;
        std::optional<QColor> Colour;
    };
    // 2.4 falls in column 24, which was not set. 9.99 reaches pixel 99, the last one. -0.1 and
    // 10.05 fall at -1 and 100, outside the 100-pixel picture, so Point gives nullopt.
    const Case Cases[] = {
        {2.5, 3.5, QColor(Red)},   {2.58, 3.58, QColor(Red)},   // same pixel
        {2.4, 3.5, QColor(White)}, {9.99, 9.99, QColor(Green)}, // the last pixel
        {-0.1, 5, std::nullopt},   {5, 10.05, std::nullopt},    // outside
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(Picture->Point(C.X, C.Y), C.Colour) << C.X << "," << C.Y;
    }
}

TEST(PictureBox, FloodFillStopsAtTheBorder) {
    struct Case {
        const char* Name;
        int X, Y; // start, pixels
        QRgb Inside, Outside, Border;
    };
    const Case Cases[] = {
        {"inside", 30, 25, Green, White, Red},
        {"outside", 5, 5, White, Green, Red},
        {"on the border", 10, 25, White, White, Red},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto Picture = Make_Picture(100, 60);
        Picture->Scale_Pixels();
        ASSERT_TRUE(Picture->Can_Flood_Fill());
        // Red outline from (10, 10) to (50, 40). The fill below names red as the border, so only
        // it stops the fill.
        Picture->Box(10, 10, 50, 40, QColor(Red));
        // Other colours inside do not stop the fill; only the border does.
        Picture->Pset(20, 20, QColor(Blue));
        Picture->Fill_Color = QColor(Green);
        // Fills with Fill_Color from the start pixel. Starting on the red border itself changes
        // nothing, as the "on the border" case expects.
        Picture->Flood_Fill(C.X, C.Y, QColor(Red));
        EXPECT_EQ(At(*Picture, 30, 25), C.Inside);
        // The blue dot is inside the box, so it stays blue unless the inside was filled.
        EXPECT_EQ(At(*Picture, 20, 20), C.Inside == White ? Blue : Green);
        EXPECT_EQ(At(*Picture, 60, 30), C.Outside);
        EXPECT_EQ(At(*Picture, 99, 59), C.Outside);
        EXPECT_EQ(At(*Picture, 10, 25), C.Border);
        EXPECT_EQ(At(*Picture, 50, 40), C.Border);
    }
}

TEST(PictureBox, FloodFillWithTheColourAlreadyThereEnds) {
    auto Picture = Make_Picture(50, 50);
    Picture->Scale_Pixels();
    Picture->Fill_Color = QColor(White);
    // The fill colour equals the colour already at the start. The test passes only if the call
    // returns and the pixel stays white.
    Picture->Flood_Fill(25, 25, QColor(Red));
    EXPECT_EQ(At(*Picture, 25, 25), White);
}

TEST(PictureBox, CopyRectCopiesThePictureOntoItself) {
    auto Picture = Make_Picture(40, 20);
    Picture->Scale_Pixels();
    // A one-pixel column, copied one pixel to the right.
    Picture->Line(5, 0, 5, 20, QColor(Red));
    // The source column is 5 and the destination is column 6. Column 7 stays white, so exactly one
    // column was written.
    Picture->Copy_Rect(QRect(5, 0, 1, 20), QPoint(6, 0));
    for (int Y = 0; Y < 20; ++Y) {
        EXPECT_EQ(At(*Picture, 6, Y), Red) << Y;
    }
    EXPECT_EQ(At(*Picture, 7, 10), White);

    // Overlapping rectangles: a row of distinct colours shifted by one.
    for (int X = 10; X < 20; ++X) {
        Picture->Pset(X, 15, QColor(X * 20, 0, 255 - X * 10));
    }
    // A snapshot taken before the copy. The source and destination overlap in nine pixels, so a
    // copy that read pixels it had already written would repeat one colour across the row.
    const QImage Before = Picture->Image();
    Picture->Copy_Rect(QRect(10, 15, 10, 1), QPoint(11, 15));
    for (int X = 10; X < 20; ++X) {
        EXPECT_EQ(Picture->Image().pixel(X + 1, 15), Before.pixel(X, 15)) << X;
    }
    // Pixel 10 is only in the source, so it keeps its colour.
    EXPECT_EQ(Picture->Image().pixel(10, 15), Before.pixel(10, 15));
}

TEST(PictureBox, TransientDrawingGoesAwayOnRefresh) {
    auto Picture = Make_Picture(100, 100);
    Picture->Scale_Pixels();
    Picture->Filled_Box(10, 10, 30, 30, QColor(Red));
    // From here on, drawing goes to the transient layer. Point and Composed_Image see it, but
    // Image() keeps the persistent red box.
    Picture->Auto_Redraw = false;
    Picture->Line(0, 20, 100, 20, QColor(Blue));
    EXPECT_EQ(Picture->Point(20, 20), QColor(Blue));
    EXPECT_EQ(Picture->Point(50, 20), QColor(Blue));
    EXPECT_EQ(Picture->Image().pixel(20, 20), Red);
    EXPECT_EQ(Picture->Composed_Image().pixel(50, 20), Blue);

    // Refresh drops the transient blue line and shows the persistent drawing again.
    Picture->Refresh();
    EXPECT_EQ(Picture->Point(20, 20), QColor(Red));
    EXPECT_EQ(Picture->Point(50, 20), QColor(White));

    // Clearing with Auto_Redraw off uncovers the persistent drawing.
    Picture->Line(0, 20, 100, 20, QColor(Blue));
    Picture->Cls();
    EXPECT_EQ(Picture->Point(20, 20), QColor(Red));
    EXPECT_EQ(Picture->Point(50, 20), QColor(White));

    Picture->Auto_Redraw = true;
    // With Auto_Redraw on, Cls clears the persistent drawing as well, back to the white
    // background.
    Picture->Cls();
    EXPECT_EQ(Picture->Point(20, 20), QColor(White));
}

// The figures of one drawing share a painter; whatever reads the picture in
// between sees every figure drawn so far, and a copy taken keeps what it
// had when later figures are drawn.
TEST(PictureBox, TheDrawingSoFarIsWhatIsReadCopiedAndShown) {
    auto Picture = Make_Picture(60, 40);
    Picture->Scale_Pixels();
    Picture->Filled_Box(0, 0, 9, 9, QColor(Red));
    // Image() returns a QImage the test keeps. Later figures drawn on the picture must not reach
    // it.
    const QImage Copy = Picture->Image();
    Picture->Filled_Box(5, 5, 19, 19, QColor(Blue));
    EXPECT_EQ(Copy.pixel(7, 7), Red);
    EXPECT_EQ(Copy.pixel(15, 15), White);
    EXPECT_EQ(Picture->Image().pixel(7, 7), Blue);

    // The widget shows the drawing when it repaints.
    Picture->Line(0, 30, 59, 30, QColor(Green));
    // grab() renders the widget, so the green line drawn just before must already be on screen.
    const QImage Shown = Picture->grab().toImage();
    EXPECT_EQ(Shown.pixel(40, 30) | 0xff000000u, Green);
    EXPECT_EQ(Shown.pixel(15, 15) | 0xff000000u, Blue);

    // An image put on the picture lands pixel for pixel, over both layers'
    // figures as the layer in force decides.
    QImage Two(2, 1, QImage::Format_RGB32);
    Two.setPixel(0, 0, Yellow);
    Two.setPixel(1, 0, Black);
    EXPECT_TRUE(Picture->Put_Image(Two, QPoint(40, 30)));
    EXPECT_EQ(At(*Picture, 39, 30), Green);
    EXPECT_EQ(At(*Picture, 40, 30), Yellow);
    EXPECT_EQ(At(*Picture, 41, 30), Black);
    Picture->Auto_Redraw = false;
    // With Auto_Redraw off the image goes to the transient layer, over the red box at (1, 0).
    // After Refresh the red shows through again.
    EXPECT_TRUE(Picture->Put_Image(Two, QPoint(0, 0)));
    EXPECT_EQ(At(*Picture, 1, 0), Black);
    Picture->Refresh();
    EXPECT_EQ(At(*Picture, 1, 0), Red);
}

// Circles, arcs and pies drawn again and again are copied from their first
// drawing: wherever they land, on either layer, in part off the picture,
// they are the pixels a painter of their own gives them.
TEST(PictureBox, RepeatedCirclesArcsAndPiesAreTheirOwnPixels) {
    struct Figure {
        const char* Name;
        double R;
        int Pen_Width;
        std::optional<QColor> Fill;
        std::optional<double> Start, End;
    };
    const Figure Figures[] = {
        {"dot", 0.5, 1, QColor(0, 128, 0), {}, {}},
        {"circle", 4.3, 1, {}, {}, {}},
        {"wide circle", 3.1, 2, {}, {}, {}},
        {"filled circle", 2.2, 1, QColor(Yellow), {}, {}},
        {"pie", 5.7, 1, {}, -0.3, -2.9},
        {"filled pie", 3.3, 2, QColor(Yellow), -4.0, -5.5},
        {"arc", 6.1, 1, {}, 1.0, 2.5},
    };
    for (const bool Transient : {false, true}) {
        for (const Figure& F : Figures) {
            SCOPED_TRACE(testing::Message() << F.Name << (Transient ? " transient" : ""));
            auto Picture = Make_Picture(203, 157);
            // A reference canvas at the same size and dpi. Both canvases get the same calls
            // through the Canvas interface.
            test::One_Painter_Canvas Want(QSize(203, 157), Picture->Dpi_X());
            Picture->Auto_Redraw = !Transient;
            for (Canvas* C : {static_cast<Canvas*>(Picture.get()), static_cast<Canvas*>(&Want)}) {
                // Corners (-3.7, -2.1) and (51.3, 33.9) span 55 by 36 units. That matches Pixel_X
                // and Pixel_Y below, the size of one pixel in units.
                C->Scale_Corners(-3.7, -2.1, 51.3, 33.9);
                C->Draw_Width = F.Pen_Width;
                C->Fill_Style = F.Fill ? Fill_Mode::Solid : Fill_Mode::Transparent;
                C->Fill_Color = F.Fill.value_or(QColor(Black));
                // Every place of two grids that run off all four edges: one
                // at steps that fall between pixels, one at steps of whole
                // pixels.
                for (double Y = -4.5; Y <= 36; Y += 2.93) {
                    for (double X = -6; X <= 53; X += 2.41) {
                        C->Circle(X, Y, F.R, QColor(Blue), F.Start, F.End);
                    }
                }
                const double Pixel_X = 55.0 / 203;
                const double Pixel_Y = 36.0 / 157;
                // Steps of 11 rows and 9 columns from just outside each edge, -3 and -5, to past
                // 157 and 203. Each centre is an exact pixel position.
                for (int J = -3; J <= 160; J += 11) {
                    for (int I = -5; I <= 210; I += 9) {
                        C->Circle(-3.7 + I * Pixel_X, -2.1 + J * Pixel_Y, F.R, QColor(Red), F.Start,
                                  F.End);
                    }
                }
            }
            // Converted to RGB32, so that both images are compared as opaque 32-bit pixels.
            const QImage Got = Picture->Composed_Image().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(Got.size(), Want.Image().size());
            // Whole-image equality is the fast path. Only when it fails does the loop below report
            // the first pixel that differs.
            if (Got == Want.Image()) {
                continue;
            }
            for (int Y = 0; Y < Got.height(); ++Y) {
                for (int X = 0; X < Got.width(); ++X) {
                    ASSERT_EQ(Got.pixel(X, Y), Want.Image().pixel(X, Y)) << X << "," << Y;
                }
            }
        }
    }
}

TEST(PictureBox, ResizingKeepsTheDrawing) {
    struct Case {
        const char* Name;
        bool User_Scale;
    };
    for (const Case& C : {Case{"default scale", false}, Case{"user scale", true}}) {
        SCOPED_TRACE(C.Name);
        auto Picture = Make_Picture(100, 50);
        // Twips at the offscreen screen's 96 dpi.
        ASSERT_EQ(Picture->Dpi_X(), 96);
        EXPECT_DOUBLE_EQ(Picture->Scale_Width(), 1500);
        EXPECT_DOUBLE_EQ(Picture->Scale_Height(), 750);
        if (C.User_Scale) {
            Picture->Scale(0, 10, 10, -10);
        }
        Picture->Back_Color = QColor(Yellow);
        // In both scales the scale's own left and top corner is pixel (0, 0).
        Picture->Pset(Picture->Scale_Left(), Picture->Scale_Top(), QColor(Red));
        Picture->resize(150, 80);
        ASSERT_EQ(Picture->Image().size(), QSize(150, 80));
        EXPECT_EQ(At(*Picture, 0, 0), Red);
        // (50, 25) was inside the old size and keeps its white. (120, 70) is new area and takes
        // the Back_Color set before the resize.
        EXPECT_EQ(At(*Picture, 50, 25), White);
        EXPECT_EQ(At(*Picture, 120, 70), Yellow);
        if (C.User_Scale) {
            EXPECT_DOUBLE_EQ(Picture->Scale_Width(), 10);
            EXPECT_DOUBLE_EQ(Picture->Scale_Height(), -10);
        } else {
            // The default scale follows the new size: 150 x 80 pixels at 15 twips each.
            EXPECT_DOUBLE_EQ(Picture->Scale_Width(), 2250);
            EXPECT_DOUBLE_EQ(Picture->Scale_Height(), 1200);
        }
    }
}

TEST(Clipboard, PictureLessTwoPixelsEachWay) {
    auto Picture = Make_Picture(60, 40);
    Picture->Scale_Pixels();
    Picture->Filled_Box(0, 0, 59, 39, QColor(Blue));
    Picture->Filled_Box(5, 5, 20, 20, QColor(Red));
    Picture->Auto_Redraw = false;
    Picture->Line(0, 30, 60, 30, QColor(Green)); // shown, so copied too
    Copy_Picture_To_Clipboard(*Picture);
    const QImage Copied = QGuiApplication::clipboard()->image();
    // The copy is the composed picture from its top-left corner, two pixels narrower and shorter
    // than the 60 x 40 picture.
    ASSERT_EQ(Copied.size(), QSize(58, 38));
    const QImage Shown = Picture->Composed_Image();
    for (int Y = 0; Y < 38; ++Y) {
        for (int X = 0; X < 58; ++X) {
            ASSERT_EQ(Copied.pixel(X, Y) | 0xff000000u, Shown.pixel(X, Y) | 0xff000000u)
                << X << "," << Y;
        }
    }
    // Row 30 holds the transient green line, which the copy includes because it is shown.
    EXPECT_EQ(Copied.pixel(10, 30) | 0xff000000u, Green);
}

TEST(Clipboard, TextRoundTrip) {
    for (const QString& Text :
         {QStringLiteral("Uniformity 87.5 %"), QStringLiteral("a\tb\nc"), QStringLiteral("")}) {
        Set_Clipboard_Text(Text);
        EXPECT_EQ(Clipboard_Text(), Text);
    }
}

} // namespace
} // namespace olpra::platform
