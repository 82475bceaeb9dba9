/*
 * Tests of the densogram drawing. Rate classes, blue shades and bearings are checked as pure
 * functions, and the statistics line's water share is checked on a hand-filled Program_State. The
 * drawing itself is checked pixel by pixel on a small pattern of known values and on patterns the
 * overlap window's command computed. The drawing calls go in a fixed order:
 * Prepare_Densogram_Picture sizes and clears the picture, Draw_Densogram_Cells paints the cells
 * and returns the colour scale, and Mirror_Densogram copies them. Wrong_Pixels needs that returned
 * scale to rebuild every expected colour. The fixture tests call Open or Run, then read the
 * window's pictures, table and labels against the State the command filled.
 */
#include "views/densogram_drawing.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "engine/units.h"
#include "views/densogram_test_support.h"

namespace olpra {
namespace {

using test::Densogram_Fixture;
using test::Profile_Record;

// ---------------------------------------------------------------------------
// Colour classes

TEST(DensogramColours, RateClassesOfMetricAndInchRates) {
    // Each case gives the rate, the units' depth factor and rounding, and the class expected from
    // Rate_Class.
    struct Case {
        float Value;
        float Depth_Factor;
        std::int16_t Value_Round;
        int Class;
    };
    // Halves go to the even class (2.5 -> 2, 44.5 -> 44), classes stop at 45 (300 -> 45) and at 0
    // (-1 -> 0). With rounding 1000 and factor 1 the class is the rate times 25.4, rounded: 1.0 ->
    // 25.4 -> 25, and 0.5 -> 12.7 -> 13.
    const Case Cases[] = {
        {0.5f, 25.4f, 1000, 0}, {1.5f, 25.4f, 1000, 2}, {2.5f, 25.4f, 1000, 2},
        {3.5f, 1.0f, 10, 4},    {44.5f, 1.0f, 10, 44},  {45.5f, 1.0f, 10, 45},
        {300.0f, 1.0f, 10, 45}, {0.0f, 1.0f, 10, 0},    {1.0f, 1.0f, 1000, 25},
        {0.5f, 1.0f, 1000, 13}, {2.0f, 1.0f, 1000, 45}, {-1.0f, 1.0f, 10, 0},
    };
    // Every case is checked even after a failure, and its inputs are printed with it.
    for (const Case& C : Cases) {
        EXPECT_EQ(Rate_Class(C.Value, C.Depth_Factor, C.Value_Round), C.Class)
            << C.Value << " factor " << C.Depth_Factor << " round " << C.Value_Round;
    }
}

TEST(DensogramColours, BlueShadesRunFromWhiteToPureBlue) {
    // The scale is 255 over a maximum of 2, the way the window builds Dens_Scale from Data_Max.
    // Red and green fall from 255 as value times scale grows, and a value past the maximum (3)
    // stays pure blue.
    const float Scale = 255.0f / 2.0f;
    EXPECT_EQ(Blue_Shade(2.0f, Scale), QColor(0, 0, 255));
    EXPECT_EQ(Blue_Shade(1.0f, Scale), QColor(128, 128, 255)); // 127.5 to even
    EXPECT_EQ(Blue_Shade(0.0f, Scale), QColor(255, 255, 255));
    EXPECT_EQ(Blue_Shade(3.0f, Scale), QColor(0, 0, 255));
}

// From the cases, the arguments are row, column, centre row and centre column, and a smaller row
// lies upward. Straight up gives 360, not 0, and the centre itself gives 90.
TEST(DensogramColours, BearingsRunClockwiseFromStraightUp) {
    EXPECT_FLOAT_EQ(Cell_Bearing(1, 5, 5, 5), 360.0f); // up
    EXPECT_FLOAT_EQ(Cell_Bearing(5, 9, 5, 5), 90.0f);  // right
    EXPECT_FLOAT_EQ(Cell_Bearing(9, 5, 5, 5), 180.0f); // down
    EXPECT_FLOAT_EQ(Cell_Bearing(5, 1, 5, 5), 270.0f); // left
    EXPECT_FLOAT_EQ(Cell_Bearing(5, 5, 5, 5), 90.0f);  // the centre
    EXPECT_NEAR(Cell_Bearing(1, 9, 5, 5), 45.0f, 1e-4);
}

// The water in the pattern takes the metric formula by the rule of the
// printed statistics box: a profile record's units code " 2" exactly or a
// number 5, a grid's type code 5 or more.
TEST(DensogramStatsLine, WaterInThePatternUsesTheMetricRuleOfTheStatisticsBox) {
    // Only the source, the record's units code and the grid type code differ between cases, so the
    // formula chosen is the only thing that can move the share.
    struct Case {
        const char* Name;
        std::int16_t Source;
        const char* Units_Code;
        const char* Grid_Type;
        const char* Share; // 0.214 over 0.428 (English) or 0.2667 (metric)
    };
    // For full grids the grid's code decides: a record coded " 5" still gives 50% under grid type
    // "2", and " 4" gives 80% under type "5".
    const Case Cases[] = {
        {"English record", Source_Profile, " 4", "", "50%"},
        {"metric record coded 2", Source_Profile, " 2", "", "80%"},
        {"metric record coded 5", Source_Profile, " 5", "", "80%"},
        {"a 2 not in its place", Source_Profile, "2 ", "", "50%"},
        {"English grid, whatever the record says", Source_Full_Grid, " 5", "2", "50%"},
        {"metric grid", Source_Full_Grid, " 4", "5", "80%"},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        // A fresh state for each case, so no setting carries over from the case before.
        Program_State State;
        Set_English_Units(State.Units);
        State.Settings.SC_Window_Pct = 5;
        // Blank the record first, so every field not set below reads as spaces.
        State.Cur_Test.Bytes.fill(' ');
        State.Cur_Test.Set(Test_Field::Flow_Rate, "4");
        State.Cur_Test.Set(Test_Field::Degree_Of_Arc, "360");
        State.Cur_Test.Set(Test_Field::Units_Code, K.Units_Code);
        State.Grid.Grid_Type_Code = K.Grid_Type;
        // Single_Row at 30 by 30; the last member is the source of the evaluation that picks the
        // rule.
        State.Spacing = {Single_Row, 30, 30, 0, 0, K.Source};
        // The mean rate is the numerator of the share in every case.
        State.Stats.Stat_Mean = 0.214f;
        const std::string Line = Densogram_Stats_Line(State);
        // The label is matched with its two leading spaces, as it follows other fields on the
        // line.
        EXPECT_NE(Line.find(std::string("  Water in Pat.: ") + K.Share), std::string::npos) << Line;
    }
}

// ---------------------------------------------------------------------------
// The drawing on a small pattern of its own

class Small_Pattern : public testing::Test {
protected:
    // A 3 by 4 grid whose cell (I, J) holds I*10 + J (11 to 34), so every cell has its own colour
    // and a misplaced cell shows up.
    Small_Pattern() {
        Grid.Grid_Rows = 3;
        Grid.Grid_Cols = 4;
        Grid.Mirror_Rows = 2;
        Grid.Mirror_Cols = 2;
        // Bounds start at 0, so the 1-based indices below are in range.
        Grid.Cur_Grid.Redim(0, 3, 0, 4, 0.0f);
        for (int I = 1; I <= 3; ++I) {
            for (int J = 1; J <= 4; ++J) {
                Grid.Cur_Grid(I, J) = static_cast<float>(I * 10 + J);
            }
        }
        // Rectangular 40 by 30, whole pattern mirrored twice each way: 48 by 36 pixels at 6 pixels
        // a cell.
        Spacing.Spc_Type = Rectangular;
        Spacing.Head_Spc = 40;
        Spacing.Lat_Spc = 30;
        D.Grid = &Grid;
        D.Spacing = &Spacing;
        D.Stats = &Stats;
        D.Cell = 6;
        D.Multi = false;
        // The largest cell, 3*10 + 4, so it draws pure blue.
        D.Data_Max = 34;
        // The margins must stay white, as Wrong_Pixels expects.
        Pic.Back_Color = Qt::white;
        // Sized here, so a test may draw at once; tests that change the mirrors prepare again.
        Prepare_Densogram_Picture(Pic, D);
    }

    // The colour at the centre of cell (I, J), in picture coordinates whose origin is the
    // pattern's corner: cell (1, 1) is read at (3, 3).
    QColor At(int I, int J) const {
        return Pic.Point((J - 0.5) * D.Cell, (I - 0.5) * D.Cell).value();
    }

    Grid_State Grid;
    Spacing_Inputs Spacing;
    Stat_Results Stats;
    // D holds pointers to the three members above, so a test's changes to Grid or Spacing reach
    // the drawing without re-pointing D.
    Densogram_Drawing D;
    platform::Picture_Box Pic;
};

// Every pixel of the picture against the cell it belongs to: a pixel of the
// whole pattern has the colour of its source cell (mirrored copies reading
// the computed cell they mirror), a pixel of the margins is white.  Returns
// the number of pixels that differ.
int Wrong_Pixels(const platform::Picture_Box& Pic, const Densogram_Drawing& D, float Scale) {
    const Grid_State& G = *D.Grid;
    const int C = D.Cell;
    // The whole pattern; with a mirror count of 1 there is no copy on that axis.
    const int Rows = G.Mirror_Rows * G.Grid_Rows;
    const int Cols = G.Mirror_Cols * G.Grid_Cols;
    const QImage& Image = Pic.Image();
    int Wrong = 0;
    // The drawable area; its pixel (2c, 2c) is the pattern's corner.
    for (int Py = 0; Py < Image.height() - 4; ++Py) {
        for (int Px = 0; Px < Image.width() - 4; ++Px) {
            const int X = Px - 2 * C;
            const int Y = Py - 2 * C;
            QColor Expected = Qt::white;
            if (X >= 0 && Y >= 0 && X < Cols * C && Y < Rows * C) {
                // 1-based cell of the pixel: with C = 6, pattern pixel y = 13 lies in row 3.
                int I = Y / C + 1;
                int J = X / C + 1;
                // Copies are reflections: with 3 rows, row 4 reads row 3 and row 6 reads row 1, so
                // the seam repeats a row.
                I = I > G.Grid_Rows ? 2 * G.Grid_Rows + 1 - I : I;
                J = J > G.Grid_Cols ? 2 * G.Grid_Cols + 1 - J : J;
                // Rebuilt with the scale the drawing returned, so a wrong scale would show on
                // every pattern pixel.
                Expected = Blue_Shade(G.Cur_Grid(I, J), Scale);
            }
            if (Image.pixelColor(Px, Py) != Expected) {
                ++Wrong;
            }
        }
    }
    return Wrong;
}

TEST_F(Small_Pattern, EveryPixelOfAMirroredCellHasItsSourceColour) {
    struct Case {
        std::int16_t Mirror_Rows, Mirror_Cols;
    };
    // Full mirroring, columns only, and none, so each axis is checked with and without its copy.
    for (const Case& K : {Case{2, 2}, Case{1, 2}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << "mirrors " << K.Mirror_Rows << " x " << K.Mirror_Cols);
        Grid.Mirror_Rows = K.Mirror_Rows;
        Grid.Mirror_Cols = K.Mirror_Cols;
        // Prepared again so the picture takes the new mirror counts and starts blank.
        Prepare_Densogram_Picture(Pic, D);
        // The pattern plus a 2-cell margin on each side (24) plus 4: at 2 x 2 that is 48 + 28 = 76
        // wide and 36 + 28 = 64 high.
        EXPECT_EQ(Pic.Image().size(),
                  QSize(K.Mirror_Cols * 4 * 6 + 24 + 4, K.Mirror_Rows * 3 * 6 + 24 + 4));
        // The scale must come from this call, not be recomputed, for Wrong_Pixels to judge the
        // mirroring alone.
        const float Scale = Draw_Densogram_Cells(Pic, D);
        Mirror_Densogram(Pic, D);
        EXPECT_EQ(Wrong_Pixels(Pic, D, Scale), 0);
    }
}

TEST_F(Small_Pattern, HeadDotsFollowTheSpacingType) {
    struct Case {
        std::int16_t Type;
        float Offset;
        std::int16_t Source;
        std::vector<QPointF> Dots; // whole pattern W = 48, H = 36
        std::vector<QPointF> No_Dots;
    };
    // An offset of 10 on 40 between heads, drawn 48 pixels wide, moves the bottom dot 10 x 48/40 =
    // 12 pixels. Triangular puts heads at the edge midpoints and leaves the corners bare.
    const Case Cases[] = {
        {Rectangular, 0, Source_Profile, {{0, 0}, {48, 0}, {0, 36}, {48, 36}}, {{24, 18}}},
        {Offset, 10, Source_Profile, {{0, 0}, {48, 0}, {12, 36}}, {{0, 36}, {48, 36}}},
        {Offset, 0, Source_Profile, {{0, 0}, {48, 0}, {0, 36}, {48, 36}}, {}},
        {Triangular, 20, Source_Full_Grid, {{24, 0}, {24, 36}, {0, 18}, {48, 18}}, {{0, 0}}},
    };
    for (const Case& C : Cases) {
        Spacing.Spc_Type = C.Type;
        Spacing.Offset_Dist = C.Offset;
        D.Draw_Source = C.Source;
        // Prepared afresh each case, so a dot left from the case before cannot stand in for, or
        // spoil, this one's expectations.
        Prepare_Densogram_Picture(Pic, D);
        Draw_Laterals_And_Heads(Pic, D);
        for (const QPointF& P : C.Dots) {
            EXPECT_EQ(Pic.Point(P.x(), P.y()).value(), Head_Colour)
                << "type " << C.Type << " at " << P.x() << "," << P.y();
        }
        for (const QPointF& P : C.No_Dots) {
            EXPECT_NE(Pic.Point(P.x(), P.y()).value(), Head_Colour)
                << "type " << C.Type << " at " << P.x() << "," << P.y();
        }
    }
}

// ---------------------------------------------------------------------------
// The overlap window's densogram command, through its window

class Overlap_Densogram : public Densogram_Fixture {
protected:
    // Each test starts with one default record; tests that need another arc rewrite the profile
    // before Open.
    Overlap_Densogram() { Profile_Path = Write_Profile({Profile_Record()}); }
};

TEST_F(Overlap_Densogram, BlueCellsShadeByRateAndMirror) {
    Densogram_Frm& W = Open(Rectangular, {"", "40", "40", "0", "0"});
    const Grid_State& G = State.Grid;
    ASSERT_EQ(G.Mirror_Rows, 2);
    ASSERT_EQ(G.Mirror_Cols, 2);
    // The cell must be an even number of pixels, at least 2.
    EXPECT_GE(Cell(), 2);
    EXPECT_EQ(Cell() % 2, 0);
    // The same layout as the small pattern: twice the computed cells, 4 cells of margin, plus 4
    // pixels.
    EXPECT_EQ(W.Pic_Densogram->Image().width(), 2 * G.Grid_Cols * Cell() + 4 * Cell() + 4);
    EXPECT_EQ(W.Pic_Densogram->Image().height(), 2 * G.Grid_Rows * Cell() + 4 * Cell() + 4);
    float Max = 0;
    for (int I = 1; I <= G.Grid_Rows; ++I) {
        for (int J = 1; J <= G.Grid_Cols; ++J) {
            Max = std::max(Max, G.Cur_Grid(I, J));
        }
    }
    EXPECT_FLOAT_EQ(State.Reports.Data_Max, Max);
    // The largest computed value, times this scale, gives 255, the pure blue of the shade
    // function.
    EXPECT_FLOAT_EQ(State.Reports.Dens_Scale, 255.0f / Max);
    // Cells clear of the marks: their centres lie a third of a cell or more
    // from every boundary, and the head dots sit at the four corners.
    const auto Clear = [&](int I, int J) {
        const int Last_I = 2 * G.Grid_Rows;
        const int Last_J = 2 * G.Grid_Cols;
        // Within two cells of a horizontal edge and a vertical edge at once, where a head dot may
        // cover the cell.
        const bool Corner = (I <= 2 || I >= Last_I - 1) && (J <= 2 || J >= Last_J - 1);
        const Stat_Results& S = State.Stats;
        const int R = G.Grid_Refine;
        const auto Near_Box = [&](int Row0, int Col0) {
            // Window rows and columns times Grid_Refine give cells; the extra cell past Bottom and
            // Right keeps the outline line clear. Example: Dry_Row 1, 2 rows, refine 2 skips rows
            // 2 to 7.
            const int Top = Row0 * R;
            const int Left = Col0 * R;
            const int Bottom = (Row0 + S.SC_Win_Rows) * R;
            const int Right = (Col0 + S.SC_Win_Cols) * R;
            return I >= Top && I <= Bottom + 1 && J >= Left && J <= Right + 1;
        };
        return !Corner && !Near_Box(S.Dry_Row, S.Dry_Col) && !Near_Box(S.Wet_Row, S.Wet_Col);
    };
    int Checked = 0;
    for (int I = 1; I <= 2 * G.Grid_Rows; ++I) {
        for (int J = 1; J <= 2 * G.Grid_Cols; ++J) {
            if (!Clear(I, J)) {
                continue;
            }
            // The same reflection as Wrong_Pixels, back to the computed cell.
            const int Si = I > G.Grid_Rows ? 2 * G.Grid_Rows + 1 - I : I;
            const int Sj = J > G.Grid_Cols ? 2 * G.Grid_Cols + 1 - J : J;
            ASSERT_EQ(Cell_Colour(I, J), Blue_Shade(G.Cur_Grid(Si, Sj), State.Reports.Dens_Scale))
                << I << "," << J;
            ++Checked;
        }
    }
    // More than the computed cells alone, so mirrored copies were checked too.
    EXPECT_GT(Checked, G.Grid_Rows * G.Grid_Cols);
    // The blue densogram has no legend.
    EXPECT_TRUE(W.Pic_Clrs->isHidden());
}

// Every spacing type, with the Single_Head at half a circle, as a 360 head alone needs no spacing
// boxes.
TEST_F(Overlap_Densogram, EveryPixelOfTheMirroredPatternsOfTheCommand) {
    struct Case {
        std::int16_t Type;
        Spacing_Boxes Boxes;
        const char* Arc;
    };
    const Case Cases[] = {
        {Triangular, {"", "40", "35", "0", "0"}, "360"},
        {Single_Row, {"", "40", "60", "0", "0"}, "360"},
        {Single_Head, {"", "", "", "", ""}, "180"},
        {Rectangular, {"", "30", "40", "0", "0"}, "360"},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(testing::Message() << "type " << K.Type);
        // A new profile for each case, so the arc matches the type.
        Profile_Path = Write_Profile({Profile_Record(K.Arc)});
        Open(K.Type, K.Boxes);
        // The cells and their copies as the command drew them, without the
        // marks laid over them afterwards.
        Densogram_Drawing D;
        D.Grid = &State.Grid;
        D.Spacing = &State.Spacing;
        D.Stats = &State.Stats;
        D.Cell = Cell();
        D.Multi = false;
        D.Data_Max = State.Reports.Data_Max;
        platform::Picture_Box Pic;
        Prepare_Densogram_Picture(Pic, D);
        // The same size as the window's picture, so the layout is the command's.
        ASSERT_EQ(Pic.Image().size(), Window->Pic_Densogram->Image().size());
        const float Scale = Draw_Densogram_Cells(Pic, D);
        Mirror_Densogram(Pic, D);
        EXPECT_EQ(Wrong_Pixels(Pic, D, Scale), 0);
    }
}

TEST_F(Overlap_Densogram, PaletteCellsAndLegendFollowTheRateClasses) {
    State.Settings.Dens_Multi = true;
    Densogram_Frm& W = Open(Rectangular, {"", "40", "40", "0", "0"});
    const Grid_State& G = State.Grid;
    // Class K's colour: the palette entry at index K, through Palette_Colour.
    const auto Palette = [&](int K) {
        return Palette_Colour(State.Shell.Dens_Palette[static_cast<std::size_t>(K)]);
    };
    // A computed cell away from the corner dots and the lateral lines.
    const int I = G.Grid_Rows / 2;
    const int J = G.Grid_Cols / 2;
    const int K =
        Rate_Class(G.Cur_Grid(I, J), State.Units.Cur_Units.Depth_Factor, State.Units.Value_Round);
    // Class 0 would not test the palette's use, so the cell must carry water.
    EXPECT_GE(K, 1);
    EXPECT_EQ(Cell_Colour(I, J), Palette(K));
    // The cell's reflection in both axes shares its class.
    EXPECT_EQ(Cell_Colour(2 * G.Grid_Rows + 1 - I, 2 * G.Grid_Cols + 1 - J), Palette(K));

    ASSERT_FALSE(W.Pic_Clrs->isHidden());
    // The legend has three columns of 15 entries for classes 1 to 45; class 16 (Q = 1, S = 1) is
    // sampled at (39, 15).
    for (int Q = 0; Q <= 2; ++Q) {
        for (int S = 1; S <= 15; ++S) {
            // The lower left of each entry, below its label.
            EXPECT_EQ(W.Pic_Clrs->Point(37 * Q + 2, 17 * S - 2).value(), Palette(15 * Q + S))
                << "class " << 15 * Q + S;
        }
    }
    Densogram_Drawing D;
    D.Depth_Factor = 1.0f;
    D.Value_Round = 1000;
    D.Depth_Format = "0.000 ";
    // Labels run the other way from Rate_Class: 1/25.4 = 0.0394 shows as 0.039, and 45/25.4 =
    // 1.7717 as 1.772.
    EXPECT_EQ(Legend_Label(1, D), "0.039 ");
    EXPECT_EQ(Legend_Label(45, D), "1.772 ");
    D.Depth_Factor = 25.4f;
    D.Depth_Format = "##0.0 ";
    EXPECT_EQ(Legend_Label(45, D), "45.0 ");
}

TEST_F(Overlap_Densogram, SCWindowsAreOutlinedWhereTheSearchFoundThem) {
    Densogram_Frm& W = Open(Rectangular, {"", "40", "40", "0", "0"});
    const Stat_Results& S = State.Stats;
    // Pixels per window unit: window rows and columns are in units of Grid_Refine cells.
    const double K = static_cast<double>(Cell()) * State.Grid.Grid_Refine;
    ASSERT_GT(S.SC_Win_Rows, 0);
    // Windows may start before the pattern's first cell (they wrap round
    // it) and are drawn as computed: check the edges that fall inside the
    // picture, pixel by pixel.
    const auto Outline_Share = [&](int Row0, int Col0, const QColor& Colour) {
        // Edges in picture coordinates; the ends are kept 2 pixels in, away from the corners,
        // where other edges and marks meet.
        const double L = Col0 * K, T = Row0 * K;
        const double R = (Col0 + S.SC_Win_Cols) * K, B = (Row0 + S.SC_Win_Rows) * K;
        int Inside = 0, Match = 0;
        const auto Sample = [&](double X, double Y) {
            // A point outside the picture gives no value, so an edge that falls off the picture is
            // left out rather than counted as wrong.
            if (const auto C = W.Pic_Densogram->Point(X, Y)) {
                ++Inside;
                Match += *C == Colour ? 1 : 0;
            }
        };
        for (double X = L + 2; X <= R - 2; X += 1) {
            Sample(X, T);
            Sample(X, B);
        }
        for (double Y = T + 2; Y <= B - 2; Y += 1) {
            Sample(L, Y);
            Sample(R, Y);
        }
        EXPECT_GT(Inside, 0);
        return Inside == 0 ? 0.0 : static_cast<double>(Match) / Inside;
    };
    // More than 80% of the edge, as other marks may cover parts of the outline.
    EXPECT_GT(Outline_Share(S.Dry_Row, S.Dry_Col, Driest_Colour), 0.8);
    EXPECT_GT(Outline_Share(S.Wet_Row, S.Wet_Col, Wettest_Colour), 0.8);
    // Their keys carry frames in the same colours.
    const QPointF Dry_Frame = W.Pic_SC->To_Device({4, 4});
    EXPECT_EQ(W.Pic_SC->Image().pixelColor(W.Pic_SC->Image().width() / 2,
                                           static_cast<int>(Dry_Frame.y())),
              Driest_Colour);
    EXPECT_EQ(W.Pic_SCHigh->Image().pixelColor(W.Pic_SCHigh->Image().width() / 2,
                                               static_cast<int>(Dry_Frame.y())),
              Wettest_Colour);
    // The window keeps the same bounds for its read-outs and prints.
    EXPECT_EQ(W.SC_Bounds[0], S.Dry_Col * State.Grid.Grid_Refine);
    EXPECT_EQ(W.SC_Bounds[5], (S.Dry_Row + S.SC_Win_Rows) * State.Grid.Grid_Refine);
    // A dot at every corner of the spacing.
    const double Wd = 2.0 * State.Grid.Grid_Cols * Cell();
    const double Hd = 2.0 * State.Grid.Grid_Rows * Cell();
    for (const QPointF& P : {QPointF(0, 0), QPointF(Wd, 0), QPointF(0, Hd), QPointF(Wd, Hd)}) {
        EXPECT_EQ(W.Pic_Densogram->Point(P.x(), P.y()).value(), Head_Colour);
    }
}

TEST_F(Overlap_Densogram, ValueTableHoldsTheWholePatternWithRepeatedSeams) {
    Densogram_Frm& W = Open(Rectangular, {"", "40", "40", "0", "0"});
    const Grid_State& G = State.Grid;
    const QTableWidget& T = *W.Grid_APR;
    ASSERT_EQ(T.rowCount(), 2 * G.Grid_Rows);
    ASSERT_EQ(T.columnCount(), 2 * G.Grid_Cols);
    EXPECT_TRUE(T.isHidden());
    // Shares the densogram's corner, as the table is shown over it.
    EXPECT_EQ(T.geometry().topLeft(), W.Pic_Densogram->geometry().topLeft());
    const auto Text = [&](int I, int J) { return T.item(I - 1, J - 1)->text().toStdString(); };
    for (int I = 1; I <= G.Grid_Rows; ++I) {
        for (int J = 1; J <= G.Grid_Cols; ++J) {
            // Each computed value stands in four places: itself and its reflections across the
            // columns, the rows and both.
            const std::string V = Format_Pattern(G.Cur_Grid(I, J), "0.000 ");
            ASSERT_EQ(Text(I, J), V);
            ASSERT_EQ(Text(I, 2 * G.Grid_Cols + 1 - J), V);
            ASSERT_EQ(Text(2 * G.Grid_Rows + 1 - I, J), V);
            ASSERT_EQ(Text(2 * G.Grid_Rows + 1 - I, 2 * G.Grid_Cols + 1 - J), V);
        }
    }
    // Reflection repeats the seam column.
    EXPECT_EQ(Text(1, G.Grid_Cols + 1), Text(1, G.Grid_Cols));
    // Headers number from 1.
    EXPECT_EQ(T.horizontalHeaderItem(0)->text(), "1");
    EXPECT_EQ(T.verticalHeaderItem(2 * G.Grid_Rows - 1)->text(), QString::number(2 * G.Grid_Rows));
}

TEST_F(Overlap_Densogram, StatisticsLineAndCaption) {
    // A typed offset of 7 still reads 20.0 for Triangular, half the 40 between heads.
    Densogram_Frm& W = Open(Triangular, {"", "40", "35", "7", "0"});
    EXPECT_EQ(W.windowTitle(), "Dens. - Triangular 40.0 x 35.0 (ROTOR B2 #8 @ 50.0)");
    ASSERT_TRUE(Offset_Text.has_value());
    EXPECT_EQ(*Offset_Text, "20.0");
    const Stat_Results& S = State.Stats;
    // Fields are split by ten spaces; the rate is in In/Hr, as these units are English.
    const std::string Expected =
        "CU = " + Format_Pattern(S.Stat_CU, "##0%") +
        "  DU = " + Format_Pattern(S.Stat_DU, "##0%") + std::string(10, ' ') +
        "App. Rate: " + Format_Pattern(S.Stat_Mean, "0.000 ") + " In/Hr" + std::string(10, ' ') +
        "Sched. Coeff. (5%): " + Format_Pattern(S.Stat_SC, "#0.0");
    EXPECT_EQ(W.Lbl_Stats->text().toStdString(), Expected);
}

TEST_F(Overlap_Densogram, WaterInThePatternIsTheSameShareInEitherUnitSystem) {
    const auto Share = [this](std::int16_t System) {
        // The unit system is set before Open, which reads it for the distances and the line.
        State.Units.Unit_System = System;
        // The same distances, in feet or in metres.
        const double Unit = System == English_System ? 1.0 : 0.3048;
        Densogram_Frm& W =
            Open(Single_Row, {"", std::to_string(40 * Unit), std::to_string(60 * Unit), "0", "0"});
        const std::string Line = W.Lbl_Stats->text().toStdString();
        const auto At = Line.find("  Water in Pat.: ");
        EXPECT_NE(At, std::string::npos) << Line;
        return At == std::string::npos ? std::string() : Line.substr(At);
    };
    const auto Percent = [](const std::string& Text) {
        // The number after the colon, the percentage of the share.
        return Leading_Number(Text.substr(Text.find(':') + 1));
    };
    const std::string English = Share(English_System);
    // English data shown in metric units: the theoretical rate goes into
    // millimetres per hour with the mean.
    const std::string Metric = Share(Metric_System);
    ASSERT_FALSE(English.empty());
    // A share above 10% keeps two zero shares from passing as equal.
    EXPECT_GT(Percent(English), 10);
    // Within 2 points, allowing for the rounding of the converted distances.
    EXPECT_NEAR(Percent(English), Percent(Metric), 2) << English << " / " << Metric;
}

TEST_F(Overlap_Densogram, SingleRowKeepsTheTypedOrderAndDrawsItsLateral) {
    Densogram_Frm& W = Open(Single_Row, {"", "40", "60", "0", "0"});
    EXPECT_FLOAT_EQ(W.Snapshot.Head_Spc, 40);
    EXPECT_FLOAT_EQ(W.Snapshot.Lat_Spc, 60);
    EXPECT_EQ(W.windowTitle(), "Dens. - Single Row 40.0 x 60.0 (ROTOR B2 #8 @ 50.0)");
    const Grid_State& G = State.Grid;
    const double Wd = 2.0 * G.Grid_Cols * Cell();
    const double Hd = 2.0 * G.Grid_Rows * Cell();
    // Heads at the middle of the top and bottom edges, the lateral dotted
    // down the middle.
    EXPECT_EQ(W.Pic_Densogram->Point(Wd / 2, 0).value(), Head_Colour);
    EXPECT_EQ(W.Pic_Densogram->Point(Wd / 2, Hd).value(), Head_Colour);
    int Dark = 0;
    // The column between 2 and 1 cells above the pattern, in the margin, where the lateral runs
    // alone.
    for (int Y = -2 * Cell(); Y < -Cell(); ++Y) {
        Dark += W.Pic_Densogram->Point(Wd / 2, Y).value() == QColor(Qt::black) ? 1 : 0;
    }
    EXPECT_GT(Dark, 0);
    // Some of it black but not all of it: the lateral is dotted.
    EXPECT_LT(Dark, Cell());
}

TEST_F(Overlap_Densogram, HalfCircleSingleHeadKeepsTheRightHalf) {
    Profile_Path = Write_Profile({Profile_Record("180")});
    Densogram_Frm& W = Open(Single_Head, {"", "", "", "", ""});
    const Grid_State& G = State.Grid;
    const int Rows = 2 * G.Grid_Rows;
    const int Cols = 2 * G.Grid_Cols;
    // Table: zero left of the centre column and at the centre.
    const QTableWidget& T = *W.Grid_APR;
    // The centre row and column of the whole pattern, with halves to even.
    const int Rc = static_cast<int>(Round_Half_Even(Rows / 2.0));
    const int Cc = static_cast<int>(Round_Half_Even(Cols / 2.0));
    EXPECT_EQ(T.item(Rc - 1, Cc - 1)->text(), "0.000 ");
    EXPECT_EQ(T.item(Rc - 1, 0)->text(), "0.000 ");
    // Next to the right edge, inside the watered half.
    EXPECT_NE(T.item(Rc - 1, Cols - 2)->text(), "0.000 ");
    // Picture: the left half is white, the right half is painted.
    EXPECT_EQ(Cell_Colour(Rows / 2 - 2, 3), QColor(Qt::white));
    EXPECT_EQ(Cell_Colour(Rows / 2 + 3, 3), QColor(Qt::white));
    EXPECT_NE(Cell_Colour(Rows / 2 - 2, Cols - 3), QColor(Qt::white));
    EXPECT_NE(Cell_Colour(Rows / 2 + 3, Cols - 3), QColor(Qt::white));
    // The head in the middle; no statistics, no SC windows.
    EXPECT_EQ(W.Pic_Densogram->Point(G.Grid_Cols * Cell(), G.Grid_Rows * Cell()).value(),
              Head_Colour);
    EXPECT_TRUE(W.Lbl_Stats->text().isEmpty());
    const QImage Key = W.Pic_SC->Image();
    // Sampled every 3 pixels: the key is all grey when there are no windows.
    for (int Y = 0; Y < Key.height(); Y += 3) {
        for (int X = 0; X < Key.width(); X += 3) {
            ASSERT_EQ(Key.pixelColor(X, Y), QColor(192, 192, 192));
        }
    }
    // With no spacing, the head spacing is taken as twice the throw.
    EXPECT_FLOAT_EQ(W.Snapshot.Head_Spc, 2 * State.Profile.Radius_Throw);
}

TEST_F(Overlap_Densogram, DegenerateEvaluationsAreRefusedWithAMessage) {
    struct Case {
        const char* Name;
        std::int16_t Type;
        Spacing_Boxes Boxes;
        bool Dry;
        QRect Screen;
        const char* Title;
    };
    // Zero distance, a dry profile, and a 64 by 48 screen, each refused by its own check.
    const Case Cases[] = {
        {"no distance",
         Rectangular,
         {"", "0", "40", "0", "0"},
         false,
         QRect(0, 0, 640, 480),
         "Overlap"},
        {"dry pattern",
         Rectangular,
         {"", "40", "40", "0", "0"},
         true,
         QRect(0, 0, 640, 480),
         "Overlap"},
        {"screen too small",
         Rectangular,
         {"", "40", "40", "0", "0"},
         false,
         QRect(0, 0, 64, 48),
         "Overlap"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The dry flag in the record makes the whole pattern dry.
        Profile_Path = Write_Profile({Profile_Record("360", "3.5", C.Dry)});
        platform::Screen_Metrics M = test::Screen_640();
        M.Screen = C.Screen;
        platform::Fixed_Screen Small(M);
        // Only this case's messages are counted.
        Script->Clear_Log();
        // Owned here, so a window opened by a case that fails is still deleted.
        std::unique_ptr<Densogram_Frm> Refused(Run(C.Type, C.Boxes));
        EXPECT_EQ(Refused, nullptr);
        ASSERT_EQ(Script->Messages().size(), 1u);
        EXPECT_EQ(Script->Messages()[0].Title, C.Title);
    }
}

} // namespace
} // namespace olpra
