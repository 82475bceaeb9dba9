/*
 * Tests for the sliding-window view: how many cells each critical window size takes, the per-size
 * table of driest and wettest window means, and the text and placement of the summary table and
 * the area caption. Cell counts come from Slide_Window_Cells, and each row filled by
 * Compute_Slide_Size is compared with a direct Calc_Overlap_SC run given the same count. Drawing
 * tests run against a Recording_Canvas and check the recorded operations and the canvas scale.
 * Helpers build unit sets and a grid whose values rise along rows and columns.
 */
#include <QSizeF>
#include <QString>

#include "views/sliding_window_view.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/sc.h"
#include "engine/units.h"
#include "platform/recording_canvas.h"

namespace olpra {
namespace {

using platform::Recorded_Op;
using platform::Recording_Canvas;

// Applies the metric or English setup to a fresh Unit_State and keeps only its current unit set,
// so each text case can pick its unit system.
Unit_Set Units_Of(bool Metric) {
    Unit_State S;
    if (Metric) {
        Set_Metric_Units(S);
    } else {
        Set_English_Units(S);
    }
    return S.Cur_Units;
}

// A pattern of Rows x Cols cells whose values rise along the rows and
// columns, so that the driest and wettest windows lie at opposite corners.
Grid_State Sloped_Grid(int Rows, int Cols) {
    Grid_State G;
    G.Grid_Rows = static_cast<std::int16_t>(Rows);
    G.Grid_Cols = static_cast<std::int16_t>(Cols);
    // Index 0 of each axis is allocated but left at 0; the loops fill 1..Rows by 1..Cols, so cell
    // (1,1) holds 0.3 and cell (14,25) holds 6.4.
    G.Cur_Grid.Redim(0, Rows, 0, Cols, 0.0f);
    for (int I = 1; I <= Rows; ++I) {
        for (int J = 1; J <= Cols; ++J) {
            G.Cur_Grid(I, J) = 0.1f * static_cast<float>(I + 2 * J);
        }
    }
    return G;
}

TEST(SlidingWindowCells, SinglePrecisionFractionsOfOneSpacing) {
    struct Case {
        float Head;
        float Lat;
        std::int16_t Mirror_Cols;
        std::int16_t Grid_Cols;
        std::array<int, 3> Wanted;
    };
    const Case Cases[] = {
        // 14 x 25 square cells of 1: 350 x 0.01 lies just under 3.5.
        {14, 25, 1, 14, {3, 18, 35}},
        {14, 25, 2, 7, {3, 18, 35}},
        // 40 x 40 in cells of 2: 400 cells.
        {40, 40, 2, 10, {4, 20, 40}},
        // No columns: no cell width.
        {40, 40, 1, 0, {0, 0, 0}},
    };
    // Each case is checked at all three sizes; the expected counts are the cell total times each
    // fraction, rounded, so 400 cells give 4, 20 and 40.
    for (const Case& C : Cases) {
        for (int K = 0; K < 3; ++K) {
            EXPECT_EQ(Slide_Window_Cells(C.Head, C.Lat, C.Mirror_Cols, C.Grid_Cols,
                                         Slide_Fractions[static_cast<std::size_t>(K)]),
                      C.Wanted[static_cast<std::size_t>(K)])
                << C.Head << " x " << C.Lat << " size " << K + 1;
        }
    }
    // The width of 2 fits 40 / (2 x 10); by the same rule 14 / (2 x 7) = 1, which is why the
    // second case expects the same counts as the first.
    EXPECT_FLOAT_EQ(Slide_Cell_Width(40, 2, 10), 2.0f);
    EXPECT_EQ(Slide_Cell_Width(40, 1, 0), 0.0f);
}

TEST(SlidingWindowCells, EachSizeRowHoldsTheSearchOfItsOwnWindow) {
    const Grid_State G = Sloped_Grid(14, 25);
    Spacing_Inputs S;
    S.Spc_Type = Rectangular;
    S.Data_Source = Source_Full_Grid;
    S.Head_Spc = 25;
    S.Lat_Spc = 14;
    Test_Info_Rec Rec;
    Rec.Set(Test_Field::Degree_Of_Arc, "360");
    Stat_Results Stats;
    Stats.Stat_Mean = 2.0f;
    Slide_Table_Array Table{};
    const std::array<std::int16_t, 3> Wanted{3, 18, 35};
    // Each pass fills one size into Table and Stats, then reruns the overlap search directly with
    // that size's cell count, so both the table row and the shared Stats can be compared with a
    // fresh result.
    for (int I = 1; I <= 3; ++I) {
        Compute_Slide_Size(G, S, Rec, Stats, Table, I);
        Stat_Results Engine;
        Engine.Stat_Mean = 2.0f;
        Engine.Win_Cells = Wanted[static_cast<std::size_t>(I - 1)];
        Calc_Overlap_SC(G, S, Rec, Engine);
        const auto& Row = Table[static_cast<std::size_t>(I)];
        EXPECT_EQ(Row[0], 0.0f);
        EXPECT_EQ(Row[1], Engine.Dry_Mean) << I;
        EXPECT_EQ(Row[2], Engine.Wet_Mean) << I;
        EXPECT_EQ(Row[3], static_cast<float>(Engine.SC_Win_Cols)) << I;
        EXPECT_EQ(Row[4], static_cast<float>(Engine.SC_Win_Rows)) << I;
        EXPECT_EQ(Stats.Stat_SC, Engine.Stat_SC) << I;
        EXPECT_EQ(Stats.Win_Cells, Engine.Win_Cells) << I;
    }
    // Only indices 1 to 3 are filled, one per size, so row 0 must stay all zero.
    EXPECT_EQ(Table[0], (std::array<float, 5>{}));
    // Sizes 1 and 3: 3 cells make the 2 x 2 minimum, 35 a 5 x 6 window.
    EXPECT_EQ(Table[1][3], 2.0f);
    EXPECT_EQ(Table[1][4], 2.0f);
    // The product is 30 rather than 35, so the window's area in cells need not equal Win_Cells.
    EXPECT_EQ(Table[3][3] * Table[3][4], 30.0f);
}

TEST(SlidingWindowCells, ASmallPatternStillGetsTwoByTwo) {
    const Grid_State G = Sloped_Grid(3, 3);
    Spacing_Inputs S;
    S.Spc_Type = Rectangular;
    S.Head_Spc = 9;
    S.Lat_Spc = 9;
    Test_Info_Rec Rec;
    Rec.Set(Test_Field::Degree_Of_Arc, "360");
    Stat_Results Stats;
    Stats.Stat_Mean = 1.0f;
    Slide_Table_Array Table{};
    // Even at the smallest size, this tiny pattern must come out at the 2 x 2 minimum.
    Compute_Slide_Size(G, S, Rec, Stats, Table, 1);
    EXPECT_EQ(Table[1][3], 2.0f);
    EXPECT_EQ(Table[1][4], 2.0f);
}

TEST(SlidingWindowView, FrameCaptionsNameThePercentages) {
    EXPECT_EQ(Slide_Frame_Caption(Slide_Fractions[0]), "Critical 1% Window Size");
    EXPECT_EQ(Slide_Frame_Caption(Slide_Fractions[1]), "Critical 5% Window Size");
    EXPECT_EQ(Slide_Frame_Caption(Slide_Fractions[2]), "Critical 10% Window Size");
}

TEST(SlidingWindowView, TableTextsInBothUnitSystems) {
    struct Case {
        bool Metric;
        Slide_Table_Values Values;
        std::array<const char*, 12> Texts;
    };
    // Each case lists the twelve texts in order, four per table row as label, value, label, value.
    // The shares are window means over the overall mean: 0.4 / 0.5 = 80%, 0.62 / 0.5 = 124%, 11.5
    // / 12.7 = 90.6% shown as 91%. An SC of 1.25 prints as 1.3.
    const Case Cases[] = {
        {false,
         {0.5f, 1.25f, 0.4f, 0.62f},
         {"Mean In/Hr", "0.500 ", "Sched. Coefficient", "1.3", "Min Window In/Hr", "0.400 ",
          "Min Window % of Mean", "80%", "Max Window In/Hr", "0.620 ", "Max Window % of Mean",
          "124%"}},
        {true,
         {12.7f, 1.1f, 11.5f, 14.0f},
         {"Mean mm/Hr", "12.7 ", "Sched. Coefficient", "1.1", "Min Window mm/Hr", "11.5 ",
          "Min Window % of Mean", "91%", "Max Window mm/Hr", "14.0 ", "Max Window % of Mean",
          "110%"}},
        // A dry driest window: an SC of 0 and a share of 0.
        {false,
         {0.5f, 0.0f, 0.0f, 0.9f},
         {"Mean In/Hr", "0.500 ", "Sched. Coefficient", "0.0", "Min Window In/Hr", "0.000 ",
          "Min Window % of Mean", "0%", "Max Window In/Hr", "0.900 ", "Max Window % of Mean",
          "180%"}},
        // A mean of 0: no shares.
        {false,
         {0.0f, 0.0f, 0.0f, 0.0f},
         {"Mean In/Hr", "0.000 ", "Sched. Coefficient", "0.0", "Min Window In/Hr", "0.000 ",
          "Min Window % of Mean", "N/A", "Max Window In/Hr", "0.000 ", "Max Window % of Mean",
          "N/A"}},
    };
    for (const Case& C : Cases) {
        const auto Texts = Slide_Table_Texts(C.Values, Units_Of(C.Metric));
        for (std::size_t K = 0; K < 12; ++K) {
            EXPECT_EQ(Texts[K], QString::fromLatin1(C.Texts[K])) << K;
        }
    }
}

TEST(SlidingWindowView, TableLabelsStartAndValuesEndAtTheirColumns) {
    Recording_Canvas Pic;
    const Unit_Set Units = Units_Of(false);
    const Slide_Table_Values Values{0.5f, 1.25f, 0.4f, 0.62f};
    Draw_Slide_Table(Pic, Values, Units);
    const auto Texts = Pic.Texts();
    ASSERT_EQ(Texts.size(), 12u);
    EXPECT_EQ(Pic.Ops().size(), 13u); // the twelve texts, nothing cleared or drawn
    const auto Expected = Slide_Table_Texts(Values, Units);
    for (std::size_t K = 0; K < 12; ++K) {
        const Recorded_Op& T = Texts[K];
        EXPECT_EQ(T.Text, Expected[K]);
        // Integer division places texts 0 to 3 on row top 1, texts 4 to 7 on 2, and texts 8 to 11
        // on 3.
        const double Row_Top = 1.0 + static_cast<double>(K / 4);
        EXPECT_NEAR(T.A.y(), Row_Top, 1e-9) << K;
        const double Width = Pic.Text_Width(T.Text);
        // Labels start at x 1 and 3, while values end at x 2.8 and 4.8, so the values are
        // right-aligned against their column edge.
        switch (K % 4) {
        case 0:
            EXPECT_NEAR(T.A.x(), 1.0, 1e-9) << K;
            break;
        case 1:
            EXPECT_NEAR(T.A.x() + Width, 2.8, 1e-9) << K;
            break;
        case 2:
            EXPECT_NEAR(T.A.x(), 3.0, 1e-9) << K;
            break;
        default:
            // The SC ends one "%" short of the shares' right edge.
            EXPECT_NEAR(T.A.x() + Width + (K == 3 ? Pic.Text_Width(QStringLiteral("%")) : 0.0), 4.8,
                        1e-9)
                << K;
            break;
        }
    }
    // The table's scale: 1 to 5 across, 1 to 4 down.
    EXPECT_EQ(Pic.Scale_Left(), 1.0);
    EXPECT_EQ(Pic.Scale_Top(), 1.0);
    EXPECT_EQ(Pic.Scale_Width(), 4.0);
    EXPECT_EQ(Pic.Scale_Height(), 3.0);
}

TEST(SlidingWindowView, AreaSquareIsCentredInSquareUnits) {
    // The area is the cell width times the columns, by the cell width times the rows: (2 x 2) x (2
    // x 2) = 16 and (2 x 5) x (2 x 4) = 80. A width of 0 gives 0.
    EXPECT_EQ(Slide_Area_Text(2.0f, 2, 2, "M"), QStringLiteral("16M \u00B2"));
    EXPECT_EQ(Slide_Area_Text(2.0f, 5, 4, "'"), QStringLiteral("80' \u00B2"));
    EXPECT_EQ(Slide_Area_Text(0.0f, 2, 2, "'"), QStringLiteral("0' \u00B2"));

    Recording_Canvas Pic;
    Pic.Scale_Corners(0, 0, 1, 1);
    const QString Text = Slide_Area_Text(2.0f, 2, 2, "M");
    Draw_Slide_Area(Pic, Text);
    ASSERT_EQ(Pic.Ops().size(), 3u);
    EXPECT_EQ(Pic.Ops()[1].What, Recorded_Op::Kind::Clear);
    const Recorded_Op& T = Pic.Ops()[2];
    EXPECT_EQ(T.Text, Text);
    // Centring is checked in device twips, whatever scale is set: the text's midpoint, found from
    // its width and height, must lie at the midpoint of the drawable area.
    const QSizeF Area = Pic.Drawable_Size_Twips();
    EXPECT_NEAR(T.A.x() + Pic.Text_Width(Text) / 2, Area.width() / 2, 1e-6);
    EXPECT_NEAR(T.A.y() + Pic.Text_Height(Text) / 2, Area.height() / 2, 1e-6);
}

} // namespace
} // namespace olpra
