/*
 * Tests the field-area plot by drawing it onto a recording canvas and checking the recorded
 * operations in the order they were made. Each values vector leaves element 0 unused, so N points
 * are drawn from elements 1 to N, and N is the size less one. Two helpers filter the recording by
 * operation kind and colour. The cases cover the frame-top rounding, the scale margins, the dots,
 * the grid, the frame, the labels, the least-squares line, flat and empty inputs, the statistics
 * text and the pointer read-out.
 */
#include <QColor>
#include <QString>

#include "views/field_area_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "engine/units.h"
#include "platform/recording_canvas.h"

namespace olpra {
namespace {

using platform::Recorded_Op;
using platform::Recording_Canvas;

// Expected colours: blue for the dots and their fill, green for the grid lines.
const QColor Blue(0, 0, 255);
const QColor Green(0, 255, 0);

// Returns the recorded operations of one kind, in recording order. When Also is given, an
// operation must also pass it to be kept.
std::vector<Recorded_Op> Ops_Of(const Recording_Canvas& Pic, Recorded_Op::Kind Kind,
                                std::function<bool(const Recorded_Op&)> Also = {}) {
    std::vector<Recorded_Op> Out;
    for (const Recorded_Op& Op : Pic.Ops()) {
        // An empty std::function tests false, so with no Also every operation of the kind is kept.
        if (Op.What == Kind && (!Also || Also(Op))) {
            Out.push_back(Op);
        }
    }
    return Out;
}

// The line drawn in the foreground colour at width 2 is the fitted one; the
// recorder keeps no widths, so it is the black line that is not a side of
// the frame.
std::vector<Recorded_Op> Black_Lines(const Recording_Canvas& Pic) {
    return Ops_Of(Pic, Recorded_Op::Kind::Line,
                  [](const Recorded_Op& Op) { return Op.Color == QColor(Qt::black); });
}

// The top is the least value of the form k + 0.5 that lies strictly above the largest value. So
// 1.49 gives 1.5, but 1.5 itself moves up a whole step to 2.5, and 0 gives 0.5.
TEST(FieldAreaPlot, FrameTopIsTheNextHalfAboveTheLargestValue) {
    const std::pair<float, float> Cases[] = {
        {1.5f, 2.5f}, {1.49f, 1.5f}, {1.0f, 1.5f},  {0.5f, 1.5f},
        {0.3f, 0.5f}, {0.0f, 0.5f},  {2.51f, 3.5f},
    };
    for (const auto& [Largest, Top] : Cases) {
        EXPECT_EQ(Plot_Top(Largest), Top) << Largest;
    }
}

// Five points with largest 1.6 give N = 5 and top Y = 2.5. The scale adds a 20 % margin on every
// side: x from -1 to 6, y from 3 down to -0.5.
TEST(FieldAreaPlot, PointsStandAtTheirNumbersUnderTheirScale) {
    const std::vector<float> Values{0, 1.6f, 1.2f, 1.0f, 0.7f, 0.5f};
    Recording_Canvas Pic;
    Draw_Field_Area_Plot(Pic, Values);
    const double N = 5;
    const double Y = 2.5;
    EXPECT_NEAR(Pic.Scale_Left(), -0.2 * N, 1e-12);
    EXPECT_NEAR(Pic.Scale_Left() + Pic.Scale_Width(), 1.2 * N, 1e-12);
    EXPECT_NEAR(Pic.Scale_Top(), 1.2 * Y, 1e-12);
    EXPECT_NEAR(Pic.Scale_Top() + Pic.Scale_Height(), -0.2 * Y, 1e-12);
    // The clear must be the second recorded operation, so everything drawn below comes after it.
    EXPECT_EQ(Pic.Ops()[1].What, Recorded_Op::Kind::Clear);

    const auto Dots = Ops_Of(Pic, Recorded_Op::Kind::Ellipse);
    ASSERT_EQ(Dots.size(), 5u);
    for (std::size_t I = 0; I < Dots.size(); ++I) {
        const Recorded_Op& D = Dots[I];
        EXPECT_NEAR((D.A.x() + D.B.x()) / 2, static_cast<double>(I + 1), 1e-9);
        EXPECT_NEAR((D.A.y() + D.B.y()) / 2, Values[I + 1], 1e-6);
        EXPECT_NEAR((D.B.x() - D.A.x()) / 2, 0.008 * N, 1e-9);
        EXPECT_EQ(D.Color, Blue);
        EXPECT_EQ(D.Fill, std::optional<QColor>(Blue));
    }

    // Green grid: y = 0 to 2.5 every 0.5 across the frame, then x at 20 %
    // steps from the axis to the top.
    const auto Grid = Ops_Of(Pic, Recorded_Op::Kind::Line,
                             [](const Recorded_Op& Op) { return Op.Color == Green; });
    // Six level lines at 0, 0.5, ..., 2.5, then four upright ones at 20 %, 40 %, 60 % and 80 % of
    // N. Neither the axis at 0 nor the side at N is repeated as a grid line.
    ASSERT_EQ(Grid.size(), 6u + 4u);
    for (int K = 0; K < 6; ++K) {
        const Recorded_Op& L = Grid[static_cast<std::size_t>(K)];
        EXPECT_NEAR(L.A.y(), 0.5 * K, 1e-9);
        EXPECT_NEAR(L.B.y(), 0.5 * K, 1e-9);
        EXPECT_NEAR(L.A.x(), 0, 1e-9);
        EXPECT_NEAR(L.B.x(), N, 1e-9);
    }
    for (int K = 0; K < 4; ++K) {
        const Recorded_Op& L = Grid[static_cast<std::size_t>(6 + K)];
        // The tolerance is looser than for y because the x positions are float products, for
        // example 0.2 * 3 * 5 = 3.
        EXPECT_NEAR(L.A.x(), 0.2 * (K + 1) * N, 1e-5);
        EXPECT_NEAR(L.A.y(), 0, 1e-9);
        EXPECT_NEAR(L.B.y(), Y, 1e-9);
    }

    // The frame, not filled.
    const auto Frames = Ops_Of(Pic, Recorded_Op::Kind::Rect);
    ASSERT_EQ(Frames.size(), 1u);
    EXPECT_FALSE(Frames[0].Fill.has_value());
    // The frame may be recorded with either corner first, so min and max are taken for y.
    EXPECT_NEAR(std::min(Frames[0].A.y(), Frames[0].B.y()), 0, 1e-9);
    EXPECT_NEAR(std::max(Frames[0].A.y(), Frames[0].B.y()), Y, 1e-9);
    EXPECT_NEAR(Frames[0].B.x(), N, 1e-9);
}

// N = 4, and the largest value 1.2 gives a top of 1.5. R is the dot radius, 0.032, which sets how
// far left of the axis the y labels end.
TEST(FieldAreaPlot, LabelsSitLeftOfAndUnderTheFrame) {
    const std::vector<float> Values{0, 1.2f, 1.0f, 0.8f, 0.6f};
    Recording_Canvas Pic;
    Draw_Field_Area_Plot(Pic, Values);
    const double N = 4;
    const double R = 0.008 * N;
    const double H = Pic.Text_Height();
    const auto Texts = Pic.Texts();
    std::vector<QString> Order;
    for (const Recorded_Op& T : Texts) {
        Order.push_back(T.Text);
    }
    // Expected order: y labels 0.0 to 1.5 from the bottom up, then the six percentages along x,
    // then the title.
    EXPECT_EQ(Order, (std::vector<QString>{"0.0", "0.5", "1.0", "1.5", "0%", "20%", "40%", "60%",
                                           "80%", "100%", "Field Area"}));
    for (int K = 0; K < 4; ++K) {
        const Recorded_Op& T = Texts[static_cast<std::size_t>(K)];
        // Y labels are right-aligned to -R and centred on their grid line. A.y is the text's top,
        // so A.y - H/2 is its middle.
        EXPECT_NEAR(T.A.x() + Pic.Text_Width(T.Text), -R, 1e-9) << K;
        EXPECT_NEAR(T.A.y() - H / 2, 0.5 * K, 1e-9) << K;
    }
    const std::array<double, 6> Centres{0, 0.2 * N, 0.4 * N, 0.6 * N, 0.8 * N, N};
    for (std::size_t K = 0; K < 6; ++K) {
        const Recorded_Op& T = Texts[4 + K];
        // X labels are centred on each fifth of N, with their tops 0.2 H below the axis.
        EXPECT_NEAR(T.A.x() + Pic.Text_Width(T.Text) / 2, Centres[K], 1e-9) << K;
        EXPECT_NEAR(T.A.y(), -0.2 * H, 1e-9) << K;
    }
    const Recorded_Op& Title = Texts.back();
    EXPECT_NEAR(Title.A.x() + Pic.Text_Width(Title.Text) / 2, N / 2, 1e-9);
    EXPECT_NEAR(Title.A.y(), -1.4 * H, 1e-9);
}

// The drawn fit is checked against the closed-form least-squares line over x = 1..7, computed here
// in double.
TEST(FieldAreaPlot, FittedLineIsTheLeastSquaresLine) {
    const std::vector<float> Values{0, 1.9f, 1.4f, 1.3f, 1.05f, 0.9f, 0.6f, 0.2f};
    Recording_Canvas Pic;
    const Plot_Line Fit = Draw_Field_Area_Plot(Pic, Values);
    // An independent fit from the closed form.
    const double N = 7;
    double Sx = 0, Sy = 0, Sxx = 0, Sxy = 0;
    for (int I = 1; I <= 7; ++I) {
        const double Y = Values[static_cast<std::size_t>(I)];
        Sx += I;
        Sy += Y;
        Sxx += I * I;
        Sxy += I * Y;
    }
    const double M = (N * Sxy - Sx * Sy) / (N * Sxx - Sx * Sx);
    const double B = (Sy - M * Sx) / N;
    EXPECT_NEAR(Fit.M, M, 1e-6);
    EXPECT_NEAR(Fit.B, B, 1e-6);
    const auto Lines = Black_Lines(Pic);
    ASSERT_EQ(Lines.size(), 1u);
    // The fitted line is drawn across the whole frame, from x = 0 to x = N, at its own values at
    // both ends.
    EXPECT_NEAR(Lines[0].A.x(), 0, 1e-9);
    EXPECT_NEAR(Lines[0].A.y(), B, 1e-5);
    EXPECT_NEAR(Lines[0].B.x(), N, 1e-9);
    EXPECT_NEAR(Lines[0].B.y(), M * N + B, 1e-5);
}

// Flat input must give slope 0 and a level line through the common value. A single point also
// gives a level line through that point. All-zero input gives a top of 0.5 and a line at 0.
TEST(FieldAreaPlot, EvenPatternOnePointAndDryPattern) {
    struct Case {
        std::vector<float> Values;
        float Top;
        float Line_At;
    };
    const Case Cases[] = {
        // Every cell at the mean: all dots and the line at 1.
        {{0, 1, 1, 1, 1, 1, 1}, 1.5f, 1.0f},
        // One point: the line runs level through it.
        {{0, 1}, 1.5f, 1.0f},
        {{0, 0.8f}, 1.5f, 0.8f},
        // No water: every point at 0.
        {{0, 0, 0, 0}, 0.5f, 0.0f},
    };
    for (const Case& C : Cases) {
        Recording_Canvas Pic;
        const Plot_Line Fit = Draw_Field_Area_Plot(Pic, C.Values);
        EXPECT_NEAR(Fit.M, 0, 1e-6);
        EXPECT_NEAR(Fit.B, C.Line_At, 1e-6);
        // The point count leaves out the unused element 0.
        const double N = static_cast<double>(C.Values.size() - 1);
        EXPECT_NEAR(Pic.Scale_Top(), 1.2 * C.Top, 1e-6);
        for (const Recorded_Op& D : Ops_Of(Pic, Recorded_Op::Kind::Ellipse)) {
            EXPECT_NEAR((D.A.y() + D.B.y()) / 2, C.Line_At, 1e-6);
        }
        EXPECT_EQ(Ops_Of(Pic, Recorded_Op::Kind::Ellipse).size(), C.Values.size() - 1);
        const auto Lines = Black_Lines(Pic);
        ASSERT_EQ(Lines.size(), 1u);
        EXPECT_NEAR(Lines[0].A.y(), C.Line_At, 1e-6);
        EXPECT_NEAR(Lines[0].B.y(), C.Line_At, 1e-6);
        EXPECT_NEAR(Lines[0].B.x(), N, 1e-9);
        // Grid labels up to the top.
        const Recorded_Op* Last =
            Pic.Find_Text(QString::fromStdString(Format_Pattern(C.Top, "0.0")));
        EXPECT_NE(Last, nullptr);
        EXPECT_EQ(Pic.Find_Text(QString::fromStdString(Format_Pattern(C.Top + 0.5, "0.0"))),
                  nullptr);
    }
    // With only the unused element 0 there is nothing to plot, and the canvas records no operation
    // at all, not even the clear.
    Recording_Canvas Empty;
    Draw_Field_Area_Plot(Empty, {0});
    EXPECT_TRUE(Empty.Ops().empty());
}

// English rates carry three decimals and metric rates one. An assumed arc of 180 appends
// "(Modified Arc)", while 0 appends nothing.
TEST(FieldAreaPlot, StatisticsLine) {
    Unit_State English;
    Set_English_Units(English);
    Unit_State Metric;
    Set_Metric_Units(Metric);
    EXPECT_EQ(Plot_Stats_Text(0.4657f, English.Cur_Units, 0),
              "Mean Application Rate: 0.466  In/Hr");
    EXPECT_EQ(Plot_Stats_Text(11.83f, Metric.Cur_Units, 180),
              "Mean Application Rate: 11.8  mm/Hr    (Modified Arc)");
}

// X maps to the nearest point with halves going to even, as 2.5 → 2 and 3.5 → 4. Only 0 < X ≤ N
// gives a point, so 0.3 and 0.5 give point 0, while 0 and 10.01 give none.
TEST(FieldAreaPlot, ReadOutPicksTheNearestPointHalvesToEven) {
    const std::pair<double, std::optional<std::int32_t>> Cases[] = {
        {2.5, 2},
        {3.5, 4},
        {2.4, 2},
        {2.6, 3},
        {10.0, 10},
        {10.01, std::nullopt},
        {0.0, std::nullopt},
        {-1.0, std::nullopt},
        {0.3, 0},
        {0.5, 0},
        {0.51, 1},
    };
    for (const auto& [X, Point] : Cases) {
        EXPECT_EQ(Plot_Readout_Point(X, 10), Point) << X;
    }
}

} // namespace
} // namespace olpra
