/*
 * Tests the pure helpers and drawing routines of a relief picture of a numeric table. They cover
 * parsing texts into values, height and shade scales, what gets recorded on a canvas and in what
 * order, the picture and section layouts, and reading back the cell under a point with its traces
 * and distance labels. Small helpers build tables from texts or from a formula, keep the recorded
 * operations of one kind, and compare points within a tolerance. Drawing tests set the canvas
 * scale before drawing, as Drawn does. Many expectations are recomputed through Relief_Point and
 * Relief_Shade, so they stay tied to the same geometry and colours the drawing uses.
 */
#include <QColor>
#include <QPointF>

#include "views/three_d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "common/state.h"
#include "platform/recording_canvas.h"
#include "reports/report_frame.h"
#include "views/densogram_drawing.h"

namespace olpra {
namespace {

using platform::Recorded_Op;
using platform::Recording_Canvas;
using Kind = Recorded_Op::Kind;

// A table from rows of texts.
Relief_Table Table_Of(const std::vector<std::vector<std::string>>& Rows) {
    // The column count comes from the first row only, so every row must be at least that long; no
    // rows gives a 0 by 0 table.
    const int Cols = Rows.empty() ? 0 : static_cast<int>(Rows.front().size());
    return Relief_Table(static_cast<int>(Rows.size()), Cols, [&Rows](int R, int C) {
        // The table calls this with row first and 1-based indices, hence the minus one. Value and
        // Text are queried with the column first.
        return Rows[static_cast<std::size_t>(R - 1)][static_cast<std::size_t>(C - 1)];
    });
}

// A table of N_r rows and N_c columns whose values all differ.
Relief_Table Ramp(int Rows, int Cols) {
    return Relief_Table(Rows, Cols, [](int R, int C) {
        // The % binds to C * 3 alone, so a cell is 0.07 per row plus 0.01 times (3C mod 5). For
        // example, row 2, column 4 gives 0.14 + 0.02 = 0.16. The value goes through the text
        // pattern so the table parses it back like real texts.
        return Format_Pattern(0.01 * (R * 7 + C * 3 % 5), "0.000 ");
    });
}

// Keeps the recorded order, so tests can index the nth line or polygon of a kind.
std::vector<Recorded_Op> Of_Kind(const Recording_Canvas& Pic, Kind K) {
    std::vector<Recorded_Op> Out;
    for (const Recorded_Op& Op : Pic.Ops()) {
        if (Op.What == K) {
            Out.push_back(Op);
        }
    }
    return Out;
}

void Expect_Point(QPointF Got, QPointF Want, const std::string& What) {
    EXPECT_NEAR(Got.x(), Want.x(), 1e-6) << What;
    EXPECT_NEAR(Got.y(), Want.y(), 1e-6) << What;
}

// The relief on a recorder in the screen view's scale.
struct Drawn {
    Recording_Canvas Pic;
    // The scale must be set before drawing. The factor defaults to 2, the same factor most tests
    // pass to Relief_Scales_For.
    Drawn(const Relief_Table& T, const Relief_Marks& Marks, int Factor = 2) {
        Set_Relief_Scale(Pic, T.Cols(), T.Rows(), Factor);
        Draw_Relief(Pic, T, Marks, Factor, 0.1);
    }
};

TEST(Relief_Table_Test, ReadsTheTextsBackAndFindsTheLargestValue) {
    const Relief_Table T = Table_Of({{"0.300 ", "", "Head"}, {" 1.5", "2.25", "-4"}});
    EXPECT_EQ(T.Cols(), 3);
    EXPECT_EQ(T.Rows(), 2);
    // Column comes first: Value(1, 2) is the first text of the second row, " 1.5", with its
    // leading space ignored.
    EXPECT_FLOAT_EQ(T.Value(1, 1), 0.3f);
    EXPECT_FLOAT_EQ(T.Value(2, 1), 0); // empty
    EXPECT_FLOAT_EQ(T.Value(3, 1), 0); // not a number
    EXPECT_FLOAT_EQ(T.Value(1, 2), 1.5f);
    EXPECT_FLOAT_EQ(T.Value(3, 2), -4);
    EXPECT_EQ(T.Text(1, 1), "0.300 ");
    // Only parsed values count toward the maximum; "Head" and the empty text act as 0.
    EXPECT_FLOAT_EQ(T.Max(), 2.25f);
    // Outside the table: nothing.
    EXPECT_FLOAT_EQ(T.Value(4, 1), 0);
    EXPECT_EQ(T.Text(0, 1), "");
    // The maximum starts at 0: a table of nothing but negatives has M = 0.
    EXPECT_FLOAT_EQ(Table_Of({{"-1", "-2"}}).Max(), 0);
    EXPECT_TRUE(Relief_Table().Empty());
}

TEST(Relief_Scales_Test, ShadesRunFromWhiteToPureBlueAndTheFactorIsHeldInRange) {
    // Height 1.5 is the factor 3 over the largest value 2, and Shade 127.5 is 255 over 2. So the
    // largest value rises by exactly the factor and is fully blue.
    const Relief_Scales S = Relief_Scales_For(2.0f, 3);
    EXPECT_FLOAT_EQ(S.Height, 1.5f);
    EXPECT_FLOAT_EQ(S.Shade, 127.5f);
    EXPECT_EQ(Relief_Shade(2.0f, S.Shade), QColor(0, 0, 255));
    EXPECT_EQ(Relief_Shade(0.0f, S.Shade), QColor(255, 255, 255));
    // Red and green are 255 minus value times Shade, clamped to 0..255. At 1.0 that is 127.5,
    // rounded up; at -1 and 3 the clamp gives white and pure blue.
    EXPECT_EQ(Relief_Shade(1.0f, S.Shade), QColor(128, 128, 255)); // 127.5 -> 128
    EXPECT_EQ(Relief_Shade(-1.0f, S.Shade), QColor(255, 255, 255));
    EXPECT_EQ(Relief_Shade(3.0f, S.Shade), QColor(0, 0, 255));
    // No water: flat and white.
    const Relief_Scales Dry = Relief_Scales_For(0.0f, 3);
    // A largest value of 0 yields zero scales rather than a division by zero, so a dry table stays
    // flat and white.
    EXPECT_FLOAT_EQ(Dry.Height, 0);
    EXPECT_FLOAT_EQ(Dry.Shade, 0);

    // The stored factor is held to 1..10, whatever its sign or size.
    for (const auto& [Stored, Used] : std::vector<std::pair<int, int>>{
             {-3, 1}, {0, 1}, {1, 1}, {2, 2}, {10, 10}, {11, 10}, {32767, 10}}) {
        EXPECT_EQ(Relief_Factor(Stored), Used) << Stored;
    }
}

// Values beyond a single's range (the sums of catches near its largest,
// where a grid is refined) and values that are no number are shaded in
// defined colours by every view and report that shades a grid: an infinite
// value as the most water, also at a scale of 0 (a largest value that is
// itself infinite), and no number, or nothing at an infinite scale, as none.
TEST(Absurd_Values, AreShadedInDefinedColoursOnScreenAndOnPaper) {
    const float Inf = std::numeric_limits<float>::infinity();
    const float Nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float Value;
        float Scale;
        bool Wettest; // else white
    };
    // An infinite value at scale 0 must still be blue, and 0 at an infinite scale must be white. A
    // plain product of value and scale would give no number in both cases.
    const std::vector<Case> Cases = {
        {Inf, 1e-36f, true}, {Inf, 0, true},  {-Inf, 1e-36f, false}, {Nan, 1e-36f, false},
        {Nan, 0, false},     {0, Inf, false}, {3e38f, Inf, true},
    };
    Program_State State;
    // The same expectation is checked against both screen shades and the printed cell colour. A
    // printed result of no colour counts as white.
    State.Settings.Dens_Multi = false;
    State.Settings.Dens_Color = 1;
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Value) + " at " + std::to_string(C.Scale));
        const QColor Want = C.Wettest ? QColor(0, 0, 255) : QColor(255, 255, 255);
        EXPECT_EQ(Relief_Shade(C.Value, C.Scale), Want);
        EXPECT_EQ(Blue_Shade(C.Value, C.Scale), Want);
        State.Reports.Dens_Scale = C.Scale;
        const std::optional<QColor> Printed = Densogram_Cell_Colour(State, C.Value);
        EXPECT_EQ(Printed.value_or(QColor(255, 255, 255)), Want);
    }
    // The palette of rates: no number is the first class, as no water.
    State.Settings.Dens_Multi = true;
    // With Dens_Multi on, no number yields no colour at all, while an infinite value still gets
    // one.
    EXPECT_EQ(Densogram_Cell_Colour(State, Nan), std::nullopt);
    EXPECT_TRUE(Densogram_Cell_Colour(State, Inf).has_value());
}

TEST(Relief_Drawing, SurfaceSegmentsAreShadedFromTheirEndValues) {
    for (const auto& [Rows, Cols] : std::vector<std::pair<int, int>>{{3, 4}, {1, 5}, {4, 1}}) {
        SCOPED_TRACE(std::to_string(Rows) + " x " + std::to_string(Cols));
        const Relief_Table T = Ramp(Rows, Cols);
        const Relief_Scales S = Relief_Scales_For(T.Max(), 2);
        Recording_Canvas Pic;
        Set_Relief_Scale(Pic, Cols, Rows, 2);
        Draw_Relief_Surface(Pic, T, S.Height, S.Shade);
        const std::vector<Recorded_Op> Lines = Of_Kind(Pic, Kind::Line);
        // Each row gives Cols - 1 segments and each column Rows - 1. A 3 x 4 table gives 9 + 8 =
        // 17, a single row of 5 gives 4, a single column of 4 gives 3.
        ASSERT_EQ(Lines.size(), static_cast<std::size_t>(Rows * (Cols - 1) + Cols * (Rows - 1)));
        std::size_t I = 0;
        // Segments are consumed in drawing order. Each is shaded by the value at its far end, not
        // its start.
        const auto Expect_Segment = [&](int C0, int R0, int C1, int R1) {
            const Recorded_Op& L = Lines[I++];
            Expect_Point(L.A, Relief_Point(C0, R0, T.Value(C0, R0), S.Height), "from");
            Expect_Point(L.B, Relief_Point(C1, R1, T.Value(C1, R1), S.Height), "to");
            EXPECT_EQ(L.Color, Relief_Shade(T.Value(C1, R1), S.Shade));
        };
        // All row segments come first, row by row, and then the column segments, column by column.
        for (int R = 1; R <= Rows; ++R) {
            for (int C = 2; C <= Cols; ++C) {
                Expect_Segment(C - 1, R, C, R);
            }
        }
        for (int C = 1; C <= Cols; ++C) {
            for (int R = 2; R <= Rows; ++R) {
                Expect_Segment(C, R - 1, C, R);
            }
        }
    }
}

TEST(Relief_Drawing, PointsRiseByTheFactorAtTheLargestValue) {
    const Relief_Table T = Table_Of({{"0.0", "2.0"}, {"1.0", "0.0"}});
    // Largest value 2 with factor 4 gives Height 2. A point's x is column plus 0.2 per row after
    // the first plus value times Height, and its y is row minus value times Height. For example,
    // (2, 1, 2.0) gives x = 2 + 0 + 4 = 6 and y = 1 - 4 = -3.
    const Relief_Scales S = Relief_Scales_For(T.Max(), 4);
    // Row 1 is not shifted; the largest value rises D up and D right.
    Expect_Point(Relief_Point(2, 1, 2.0f, S.Height), {6, -3}, "top");
    Expect_Point(Relief_Point(1, 2, 1.0f, S.Height), {1 + 0.2 + 2, 0}, "half");
    Expect_Point(Relief_Point(2, 2, 0.0f, S.Height), {2.2, 2}, "dry");
}

TEST(Relief_Drawing, BaseIsOnePolygonInsideItsBlackFrameAndWindowsLieOnIt) {
    const Relief_Table T = Ramp(4, 6);
    Relief_Marks Marks;
    Marks.Spc_Type = Rectangular;
    // Each window reads four bounds in turn, left column, back row, right column, front row: here
    // (1, 0, 3, 2) and then (3, 2, 5, 4).
    Marks.SC_Bounds = {1, 0, 3, 2, 3, 2, 5, 4};
    Drawn D(T, Marks);
    const std::vector<Recorded_Op> Polygons = Of_Kind(D.Pic, Kind::Polygon);
    ASSERT_EQ(Polygons.size(), 1u);
    EXPECT_EQ(Polygons[0].Color, QColor(Qt::black));
    ASSERT_TRUE(Polygons[0].Fill.has_value());
    EXPECT_EQ(*Polygons[0].Fill, QColor(0, 90, 20));
    // The canvas also keeps textual notes of calls; the test only requires this exact note to be
    // among them.
    EXPECT_NE(std::find(D.Pic.Notes().begin(), D.Pic.Notes().end(), "Polygon 4"),
              D.Pic.Notes().end());
    Expect_Point(Polygons[0].A, {1.2, 1}, "first corner");
    Expect_Point(Polygons[0].B, {1 + 0.2 * 4, 4}, "last corner");
    // Drawn first: nothing is flood-filled, and everything else lies over it.
    EXPECT_EQ(D.Pic.Ops()[1].What, Kind::Polygon);
    EXPECT_EQ(std::count_if(D.Pic.Notes().begin(), D.Pic.Notes().end(),
                            [](const std::string& N) { return N.rfind("Flood_Fill", 0) == 0; }),
              0);

    // The SC windows close the drawing: the driest in red, the wettest in
    // yellow, each enclosing columns B0 + 1 to B4 and rows B1 + 1 to B5.
    const std::vector<Recorded_Op> Lines = Of_Kind(D.Pic, Kind::Line);
    ASSERT_GE(Lines.size(), 8u);
    // The two windows are the last eight lines, four sides each, in the order back, left, right,
    // front.
    const std::vector<Recorded_Op> Windows(Lines.end() - 8, Lines.end());
    const auto Expect_Window = [&](std::size_t First, QColor Colour, int B0, int B1, int B4,
                                   int B5) {
        // Window corners use the bare 0.2 per-row shift of the back row B1 + 1 and the front row
        // B5.
        const QPointF Back_Left(B0 + 1 + 0.2 * B1, B1 + 1);
        const QPointF Back_Right(B4 + 0.2 * B1, B1 + 1);
        const QPointF Front_Left(B0 + 1 + 0.2 * B5, B5);
        const QPointF Front_Right(B4 + 0.2 * B5, B5);
        const std::pair<QPointF, QPointF> Sides[] = {{Back_Left, Back_Right},
                                                     {Back_Left, Front_Left},
                                                     {Back_Right, Front_Right},
                                                     {Front_Left, Front_Right}};
        for (std::size_t K = 0; K < 4; ++K) {
            EXPECT_EQ(Windows[First + K].Color, Colour);
            Expect_Point(Windows[First + K].A, Sides[K].first, "window side from");
            Expect_Point(Windows[First + K].B, Sides[K].second, "window side to");
        }
    };
    Expect_Window(0, QColor(255, 0, 0), 1, 0, 3, 2);
    Expect_Window(4, QColor(255, 255, 0), 3, 2, 5, 4);
    // The expected total is 8 window sides plus a 4 x 6 surface, 4 rows of 5 segments and 6
    // columns of 3. No extra frame lines are drawn for this spacing type.
    EXPECT_EQ(Lines.size(), 8u + 4 * 5 + 6 * 3);
}

TEST(Relief_Drawing, SingleHeadDrawsTheFrameAgainInsteadOfWindows) {
    const Relief_Table T = Ramp(3, 3);
    Relief_Marks Marks;
    Marks.Spc_Type = Single_Head;
    Marks.SC_Bounds = {0, 0, 1, 1, 2, 2, 3, 3};
    Drawn D(T, Marks);
    const std::vector<Recorded_Op> Lines = Of_Kind(D.Pic, Kind::Line);
    // The expected total is 4 frame sides plus a 3 x 3 surface of 3 x 2 row and 3 x 2 column
    // segments.
    ASSERT_EQ(Lines.size(), 4u + 3 * 2 + 3 * 2);
    const auto Frame = Relief_Base_Frame(3, 3);
    for (std::size_t K = 0; K < 4; ++K) {
        const Recorded_Op& L = Lines[Lines.size() - 4 + K];
        EXPECT_EQ(L.Color, QColor(Qt::black));
        Expect_Point(L.A, Frame[K], "frame from");
        // The last four lines go around the base frame's corners in order; (K + 1) % 4 closes the
        // fourth side back to the first corner.
        Expect_Point(L.B, Frame[(K + 1) % 4], "frame to");
    }
    for (const Recorded_Op& L : Lines) {
        EXPECT_NE(L.Color, QColor(255, 0, 0));
        EXPECT_NE(L.Color, QColor(255, 255, 0));
    }
}

TEST(Relief_Drawing, AnAllDryTableDrawsAFlatWhiteMesh) {
    // The empty text reads as 0, so the largest value is 0 and both scales are 0.
    const Relief_Table T = Table_Of({{"0.000 ", "0.000 ", "0.000 "}, {"0.000 ", "", "0.000 "}});
    ASSERT_FLOAT_EQ(T.Max(), 0);
    Relief_Marks Marks;
    Marks.Spc_Type = Single_Head;
    Drawn D(T, Marks, 10);
    const std::vector<Recorded_Op> Lines = Of_Kind(D.Pic, Kind::Line);
    // The expected total is 2 rows of 2 segments, 3 columns of 1 segment, and the 4 frame sides.
    // The loop below skips those last four.
    ASSERT_EQ(Lines.size(), 2u * 2 + 3 * 1 + 4);
    for (std::size_t I = 0; I + 4 < Lines.size(); ++I) {
        EXPECT_EQ(Lines[I].Color, QColor(255, 255, 255));
        // With Height 0 no point is lifted, so every end stays exactly on its integer row.
        EXPECT_DOUBLE_EQ(Lines[I].A.y() - std::round(Lines[I].A.y()), 0); // on its row
        EXPECT_DOUBLE_EQ(Lines[I].B.y() - std::round(Lines[I].B.y()), 0);
    }
}

TEST(Relief_Drawing, MarkerCentresFollowTheSpacingTypeAndSource) {
    const int Nc = 10;
    const int Nr = 8;
    struct Case {
        std::int16_t Type;
        std::int16_t Source;
        float Offset;
        std::vector<QPointF> Centres;
    };
    // Head 40, laterals 30, pattern width 60: off = 10 x 10 / 40 = 2.5; for
    // Double Row a = 15, b = 45, y_a = 2, y_b = 6.
    const std::vector<Case> Cases = {
        {Rectangular, Source_Profile, 0, {{1.2, 1}, {10.2, 1}, {2.6, 8}, {11.6, 8}}},
        {Triangular, Source_Profile, 10, {{1.2, 1}, {10.2, 1}, {2.5 + 1.6, 8}}},
        {Offset, Source_Profile, 10, {{1.2, 1}, {10.2, 1}, {2.5 + 1.6, 8}}},
        {Equilateral, Source_Full_Grid, 10, {{2.5, 1}, {4.1, 8}, {1.8, 4}, {10.8, 4}}},
        {Single_Row, Source_Profile, 0, {{6.6, 8}, {5, 1}}},
        {Single_Head, Source_Full_Grid, 0, {{5.8, 4}}},
        {Double_Row, Source_Profile, 10, {{2.2, 6}, {11.2, 6}, {1 + 2.5 + 0.4, 2}}},
        {Double_Row, Source_Profile, 0, {{2.2, 6}, {11.2, 6}, {1.4, 2}, {10.4, 2}}},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(std::to_string(K.Type) + " from " + std::to_string(K.Source) + " offset " +
                     std::to_string(K.Offset));
        Relief_Marks Marks;
        Marks.Spc_Type = K.Type;
        Marks.Source = K.Source;
        Marks.Head_Spc = 40;
        Marks.Lat_Spc = 30;
        Marks.Offset_Dist = K.Offset;
        Marks.Pattern_Width = 60;
        // An 8-row, 10-column ramp at factor 2. Only the spacing fields set here vary between
        // cases.
        Drawn D(Ramp(Nr, Nc), Marks);
        const std::vector<Recorded_Op> Circles = Of_Kind(D.Pic, Kind::Ellipse);
        ASSERT_EQ(Circles.size(), K.Centres.size());
        for (std::size_t I = 0; I < Circles.size(); ++I) {
            // A circle's centre is the midpoint of its recorded corners A and B. Every marker is
            // grey with a black outline.
            Expect_Point((Circles[I].A + Circles[I].B) / 2, K.Centres[I], "centre");
            ASSERT_TRUE(Circles[I].Fill.has_value());
            EXPECT_EQ(*Circles[I].Fill, QColor(100, 100, 100));
            EXPECT_EQ(Circles[I].Color, QColor(Qt::black));
        }
    }
}

TEST(Relief_Layout, PictureHeightAndScalesFollowTheTable) {
    // The picture height is 0.4 times the width times rows over columns, rounded to nearest. The
    // first argument is the column count and the second the row count.
    EXPECT_EQ(Relief_Picture_Height(20, 40, 649), 519); // 0.4 x 649 x 2 = 519.2
    EXPECT_EQ(Relief_Picture_Height(10, 1, 649), 26);   // one row: 25.96
    EXPECT_EQ(Relief_Picture_Height(1, 3, 649), 779);   // one column: 778.8
    EXPECT_EQ(Relief_Picture_Height(0, 0, 649), 260);   // no table: as if square
    EXPECT_NEAR(Relief_Marker_Radius(20, 649, 15), 20.0 / 649 * 5, 1e-12);

    Recording_Canvas Pic;
    // Columns 20, rows 10, factor 3. The top is minus the factor and the right edge adds the
    // factor plus 2, leaving room for points lifted up to the factor up and right.
    Set_Relief_Scale(Pic, 20, 10, 3);
    EXPECT_DOUBLE_EQ(Pic.Scale_Left(), -1);
    EXPECT_DOUBLE_EQ(Pic.Scale_Top(), -3);
    EXPECT_DOUBLE_EQ(Pic.Scale_Left() + Pic.Scale_Width(), 20 + 2 + 3);
    EXPECT_DOUBLE_EQ(Pic.Scale_Top() + Pic.Scale_Height(), 12);

    // The sections: right edge at the larger count + 1, 2M + 1 high, y up.
    for (const auto& [Rows, Cols, Right] :
         std::vector<std::tuple<int, int, int>>{{5, 5, 6}, {4, 7, 8}, {9, 2, 10}}) {
        Recording_Canvas Horz;
        Set_Section_Scale(Horz, Ramp(Rows, Cols));
        EXPECT_DOUBLE_EQ(Horz.Scale_Left() + Horz.Scale_Width(), Right);
        EXPECT_DOUBLE_EQ(Horz.Scale_Top(), 2.0 * static_cast<double>(Ramp(Rows, Cols).Max()) + 1);
        // The top lies above the bottom of 0, so section values grow upward. The height 2M + 1
        // fits the row section and the column section stacked.
        EXPECT_DOUBLE_EQ(Horz.Scale_Top() + Horz.Scale_Height(), 0);
    }
}

TEST(Relief_Read_Out, PicksTheNearestBasePointWithHalvesToEven) {
    const Relief_Table T = Ramp(6, 5);
    struct Case {
        double X, Y;
        std::optional<std::pair<int, int>> Cell;
    };
    // The row is y rounded half to even, and the column is x minus 0.2 times the unrounded y,
    // rounded the same way. For example (3.5, 5) gives 3.5 - 1.0 = 2.5, which rounds to 2. A
    // column or row outside 1..5 or 1..6 gives no cell, as with 0.3 - 0.2 = 0.1, which rounds to
    // 0.
    const std::vector<Case> Cases = {
        {1 + 0.2 * 1, 1, std::pair{1, 1}},
        {3.5, 5, std::pair{2, 5}}, // c = 2.5 -> 2
        {5.5, 5, std::pair{4, 5}}, // c = 4.5 -> 4
        {2.0 + 0.2 * 2.5, 2.5, std::pair{2, 2}},
        {2.0 + 0.2 * 3.5, 3.5, std::pair{2, 4}},
        {0.3, 1, std::nullopt}, // left of column 1
        {3, 0.4, std::nullopt}, // behind row 1
        {6.6, 3, std::nullopt}, // beyond the last column
        {3, 6.6, std::nullopt}, // beyond the last row
    };
    for (const Case& K : Cases) {
        const auto Cell = Relief_Cell_At(T, K.X, K.Y);
        ASSERT_EQ(Cell.has_value(), K.Cell.has_value()) << K.X << "," << K.Y;
        if (Cell) {
            EXPECT_EQ(Cell->C, K.Cell->first) << K.X << "," << K.Y;
            EXPECT_EQ(Cell->R, K.Cell->second) << K.X << "," << K.Y;
        }
    }

    // The label: below and right of the cell, three heights up near the
    // bottom, the left edge kept from the first top.
    const QPointF Near_Top = Relief_Label_Place({2, 1}, 1.0, 0.5, 10, 9);
    // The label sits at row plus 0.75, so 1.75 for row 1.
    EXPECT_DOUBLE_EQ(Near_Top.y(), 1.75);
    EXPECT_DOUBLE_EQ(Near_Top.x(), 2 - 2 * 1.0 / 10 + 0.2 * 1.75);
    const QPointF Near_Bottom = Relief_Label_Place({2, 7}, 1.0, 0.5, 10, 9);
    // For row 7 of 9 it is lifted by three times 0.5. The x shift still uses the unlifted 7.75.
    EXPECT_DOUBLE_EQ(Near_Bottom.y(), 7.75 - 1.5);
    EXPECT_DOUBLE_EQ(Near_Bottom.x(), 2 - 0.2 + 0.2 * 7.75);
}

TEST(Relief_Read_Out, TracesFollowTheRowAndColumnWithTheirDistances) {
    const Relief_Table T = Ramp(4, 5);
    const Relief_Scales S = Relief_Scales_For(T.Max(), 2);
    Recording_Canvas Pic;
    Recording_Canvas Horz;
    Set_Relief_Scale(Pic, 5, 4, 2);
    Set_Section_Scale(Horz, T);
    // The column section is drawn above this line, raised by Half, and the row section below it,
    // so the two never overlap.
    const double Half = T.Max() + 0.5;
    const Relief_Cell Cell{3, 2};
    // The cell is column 3, row 2. The spacings 40 and 30 and the unit mark feed the distance
    // texts.
    Draw_Relief_Traces(Pic, Horz, T, S.Height, Cell, 40, 30, "'");

    const std::vector<Recorded_Op> On_Pic = Of_Kind(Pic, Kind::Line);
    // Five columns give 4 row segments and four rows give 3 column segments.
    ASSERT_EQ(On_Pic.size(), 4u + 3u);
    for (int K = 2; K <= 5; ++K) { // the row, 0.2 to the right of its surface
        const Recorded_Op& L = On_Pic[static_cast<std::size_t>(K - 2)];
        EXPECT_EQ(L.Color, QColor(0, 255, 0));
        const QPointF On_Surface = Relief_Point(K, 2, T.Value(K, 2), S.Height);
        Expect_Point(L.B, On_Surface + QPointF(0.2, 0), "row trace");
    }
    for (int K = 2; K <= 4; ++K) { // the column, on its surface
        const Recorded_Op& L = On_Pic[static_cast<std::size_t>(4 + K - 2)];
        EXPECT_EQ(L.Color, QColor(255, 0, 0));
        Expect_Point(L.A, Relief_Point(3, K - 1, T.Value(3, K - 1), S.Height), "column from");
        Expect_Point(L.B, Relief_Point(3, K, T.Value(3, K), S.Height), "column to");
    }

    const std::vector<Recorded_Op> On_Horz = Of_Kind(Horz, Kind::Line);
    // The section lines are 4 row lines, 3 column lines, and three marks: column, row, divider.
    ASSERT_EQ(On_Horz.size(), 4u + 3u + 3u);
    Expect_Point(On_Horz[0].A, {1, T.Value(1, 2)}, "row section");
    Expect_Point(On_Horz[3].B, {5, T.Value(5, 2)}, "row section end");
    Expect_Point(On_Horz[4].A, {1, T.Value(3, 1) + Half}, "column section");
    Expect_Point(On_Horz[6].B, {4, T.Value(3, 4) + Half}, "column section end");
    // The column's place on the row, the row's place on the column, the
    // dividing line.
    EXPECT_EQ(On_Horz[7].Color, QColor(255, 0, 0));
    Expect_Point(On_Horz[7].A, {3, 0}, "column mark");
    Expect_Point(On_Horz[7].B, {3, Half}, "column mark");
    EXPECT_EQ(On_Horz[8].Color, QColor(0, 255, 0));
    Expect_Point(On_Horz[8].A, {2, Half}, "row mark");
    Expect_Point(On_Horz[8].B, {2, 2 * Half}, "row mark");
    EXPECT_EQ(On_Horz[9].Color, QColor(Qt::black));
    Expect_Point(On_Horz[9].A, {-5, Half}, "divider");
    Expect_Point(On_Horz[9].B, {Horz.Scale_Width(), Half}, "divider");

    // "V:" at the middle of the upper half, "H:" one text height below the
    // divider; the distances of the cell's centre.
    const std::vector<Recorded_Op> Texts = Horz.Texts();
    ASSERT_EQ(Texts.size(), 2u);
    const double Th = Horz.Text_Height();
    // The column centre 3 - 0.5 = 2.5, times 40, over 5 columns.
    EXPECT_EQ(Texts[0].Text, "V: 20.0'"); // 2.5 x 40 / 5
    EXPECT_NEAR(Texts[0].A.x(), -4.8, 1e-9);
    EXPECT_NEAR(Texts[0].A.y(), 1.5 * Half + Th / 2, 1e-9);
    // The row centre 2 - 0.5 = 1.5, times 30, over 4 rows, is 11.25, shown with one decimal as
    // 11.3.
    EXPECT_EQ(Texts[1].Text, "H: 11.3'"); // 1.5 x 30 / 4 = 11.25
    EXPECT_NEAR(Texts[1].A.y(), Half - Th, 1e-9);
}

TEST(Relief_Read_Out, DistancesUseTheSpacingAsThePatternUsesIt) {
    const Relief_Spans Rect = Relief_Section_Spans(Rectangular, 40, 30);
    EXPECT_FLOAT_EQ(Rect.Across, 40);
    EXPECT_FLOAT_EQ(Rect.Along, 30);
    // For Single_Row the two spacings swap roles: Across takes the second and Along the first.
    const Relief_Spans Row = Relief_Section_Spans(Single_Row, 40, 30);
    EXPECT_FLOAT_EQ(Row.Across, 30);
    EXPECT_FLOAT_EQ(Row.Along, 40);
    // (1 - 0.5) x 30 / 12 = 1.25, shown as 1.3 with the unit appended.
    EXPECT_EQ(Section_Distance_Text("V: ", 1, 30, 12, "M"), "V: 1.3M");
    // A zero span over a zero count must print 0.0, not a value that is no number.
    EXPECT_EQ(Section_Distance_Text("H: ", 3, 0, 0, "'"), "H: 0.0'");
}

} // namespace
} // namespace olpra
