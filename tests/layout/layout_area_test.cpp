// The irrigated area read back from a painted canvas, at the smallest and
// the largest point size.
#include <gtest/gtest.h>

#include <QColor>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <string>
#include <vector>

#include "common/layout_state.h"
#include "layout/layout_area.h"
#include "platform/picture_box.h"

namespace olpra {
namespace {

// Paints both the margin and blocked units.
const QColor Grey(128, 128, 128);

// A canvas as the layout window paints it: grey margin, white layout.
struct Painted_Layout {
    Layout_State Lay;
    platform::Picture_Box Canvas;

    Painted_Layout(int W, int H, int Point_Size) {
        Lay.Lay_Width = W;
        Lay.Lay_Height = H;
        Lay.Point_Size = static_cast<std::int16_t>(Point_Size);
        Lay.Border_Units = 3;
        const int B = Lay.Border_Units;
        // Three border units on each side: for example, 10 x 5 at point 6 gives 96 by 66 pixels.
        Canvas.Set_Size(QSize((W + 2 * B) * Point_Size, (H + 2 * B) * Point_Size));
        // Maps grid units -B to W + B onto the picture, so the filled boxes below take grid
        // coordinates.
        Canvas.Scale_Corners(-B, -B, W + B, H + B);
        Canvas.Back_Color = Grey;
        // Cls fills with the grey back colour first; the white layout is then painted over it,
        // leaving the grey margin.
        Canvas.Cls();
        Canvas.Filled_Box(0, 0, W, H, QColor(Qt::white));
    }
    void Block(int X, int Y) { Canvas.Filled_Box(X, Y, X + 1, Y + 1, Grey); }
    void Read() { Determine_Area(Lay, Canvas.Image()); }
    // The map's values, row by row, as text: '.' inside, '#' outside.
    std::vector<std::string> Rows() const {
        std::vector<std::string> Out;
        // Covers the map's full extent: every corner from 0 to the width and height, plus the ring
        // at -1 and one past the end. '?' marks any value other than 0 or -1.
        for (int Y = -1; Y <= Lay.Lay_Height + 1; ++Y) {
            std::string Row;
            for (int X = -1; X <= Lay.Lay_Width + 1; ++X) {
                const std::int16_t V = Lay.Cell_Map(X, Y);
                Row += V == 0 ? '.' : V == -1 ? '#' : '?';
            }
            Out.push_back(Row);
        }
        return Out;
    }
};

class Layout_Area : public testing::TestWithParam<int> {};

TEST_P(Layout_Area, Empty_Layout_Is_Inside_With_An_Outer_Ring) {
    Painted_Layout L(10, 5, GetParam());
    L.Read();
    ASSERT_EQ(L.Lay.Cell_Map.Row_Lo(), -1);
    ASSERT_EQ(L.Lay.Cell_Map.Row_Hi(), 11);
    ASSERT_EQ(L.Lay.Cell_Map.Col_Lo(), -1);
    ASSERT_EQ(L.Lay.Cell_Map.Col_Hi(), 6);
    // 10 x 5 units have 11 x 6 corners, so with the ring each row is 13 cells wide and there are 8
    // rows.
    const std::string Ring(13, '#');
    const std::string Inside = "#" + std::string(11, '.') + "#";
    EXPECT_EQ(L.Rows(), (std::vector<std::string>{Ring, Inside, Inside, Inside, Inside, Inside,
                                                  Inside, Ring}));
}

TEST_P(Layout_Area, White_Unit_Among_Blocked_Ones_Keeps_Its_Corners) {
    Painted_Layout L(5, 4, GetParam());
    for (int Y = 0; Y < 4; ++Y) {
        for (int X = 0; X < 5; ++X) {
            // Only unit (2, 1) stays white. Its four corners, X 2 to 3 and Y 1 to 2, are the only
            // ones inside.
            if (!(X == 2 && Y == 1)) {
                L.Block(X, Y);
            }
        }
    }
    L.Read();
    EXPECT_EQ(L.Rows(), (std::vector<std::string>{"########", "########", "###..###", "###..###",
                                                  "########", "########", "########"}));
}

TEST_P(Layout_Area, Lines_Through_Centres_Remove_Units_Lines_Along_Edges_Do_Not) {
    Painted_Layout L(6, 4, GetParam());
    L.Canvas.Draw_Width = 2;
    // Along the edge between rows 1 and 2 and between columns 2 and 3.
    L.Canvas.Line(0, 2, 6, 2, QColor(Qt::black));
    L.Canvas.Line(3, 0, 3, 4, QColor(Qt::black));
    L.Read();
    const std::string Ring(9, '#');
    const std::string Inside = "#" + std::string(7, '.') + "#";
    EXPECT_EQ(L.Rows(),
              (std::vector<std::string>{Ring, Inside, Inside, Inside, Inside, Inside, Ring}));
    // Through the centres of row 3: its units go; the corners they share
    // with row 2 stay.
    L.Canvas.Line(0, 3.5, 6, 3.5, QColor(Qt::black));
    L.Read();
    EXPECT_EQ(L.Rows(),
              (std::vector<std::string>{Ring, Inside, Inside, Inside, Inside, Ring, Ring}));
}

TEST_P(Layout_Area, Covering_Everything_Gives_Only_Outside_And_Reading_Twice_Agrees) {
    Painted_Layout L(4, 3, GetParam());
    L.Block(1, 1);
    L.Read();
    const auto First = L.Lay.Cell_Map;
    L.Read();
    EXPECT_EQ(L.Lay.Cell_Map, First);
    // The map is rebuilt, not merged: blocking more removes corners.
    L.Canvas.Filled_Box(0, 0, 4, 3, Grey);
    L.Read();
    for (int Y = -1; Y <= 4; ++Y) {
        for (int X = -1; X <= 5; ++X) {
            EXPECT_EQ(L.Lay.Cell_Map(X, Y), -1) << X << "," << Y;
        }
    }
}

// The smallest point size, a middle one and the largest.
INSTANTIATE_TEST_SUITE_P(Point_Sizes, Layout_Area, testing::Values(6, 10, 15));

TEST(Layout_Area_Pixel, Centre_Pixel_At_Every_Point_Size) {
    Layout_State Lay;
    Lay.Border_Units = 3;
    struct Case {
        int P;
        double X, Y;
        QPoint Want;
    };
    // The centre pixel is (X + B) × P with the half dropped: at point 15, 52.5 gives 52 and 67.5
    // gives 67, and at point 7, 24.5 gives 24.
    for (const Case& C : std::vector<Case>{{10, 0.5, 0.5, {35, 35}},
                                           {15, 0.5, 1.5, {52, 67}},
                                           {6, 9.5, 4.5, {75, 45}},
                                           {7, 0.5, 0.5, {24, 24}}}) {
        Lay.Point_Size = static_cast<std::int16_t>(C.P);
        EXPECT_EQ(Layout_Pixel(Lay, C.X, C.Y), C.Want) << C.P;
    }
}

} // namespace
} // namespace olpra
