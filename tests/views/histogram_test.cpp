/*
 * Tests the histogram in two layers: the pure drawing on a recording canvas, and the windows that
 * show, read out, copy and print it. The drawing tests build a Histogram_Drawing of 42 classes and
 * check bar geometry, depth edges, gridlines, label rows, the empty case and read-out helpers
 * against numbers worked from the plot's world coordinates. The window fixture writes a one-record
 * profile, evaluates it through Show_Histogram and owns every window it opens. The print fixture
 * stubs the grid reader to count and fail reads. Many tests rely on test::Switched_Windows, whose
 * In runs an action on an enrolled window and whose Of returns the evaluation in force during it.
 * They check that a stale window brings back its own evaluation for printing while the shared
 * state keeps what other windows left.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLatin1String>
#include <QMenu>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "engine/distributions.h"
#include "engine/grid_pattern.h"
#include "engine/stats.h"
#include "platform/recording_canvas.h"
#include "profiles/profile_save.h"
#include "views/densogram_test_support.h"
#include "views/histogram_drawing.h"
#include "views/histogram_frm.h"
#include "views/overlap_histogram.h"

namespace olpra {
namespace {

using platform::Recorded_Op;
using Kind = Recorded_Op::Kind;

// Tolerance for Near: relative above magnitude 1, absolute below it.
constexpr double Tol = 1e-6;

// |A - B| must be under 1e-6 × max(1, |B|), so at B = 390 the allowance is 3.9e-4.
bool Near(double A, double B) {
    return std::fabs(A - B) < Tol * std::max(1.0, std::fabs(B));
}

// Pads with zeros or cuts Classes to exactly 42 entries. Max is taken over all 42, class 41
// included, so tests where class 41 is large set Max themselves afterwards.
Histogram_Drawing Drawing(Histogram_Kind Kind_Of, std::vector<float> Classes) {
    Histogram_Drawing D;
    D.Kind = Kind_Of;
    Classes.resize(42, 0.0f);
    D.Classes = Classes;
    for (int K = 0; K < 42; ++K) {
        D.Max = std::max(D.Max, Classes[static_cast<std::size_t>(K)]);
    }
    D.Depth_Format = "0.000 ";
    return D;
}

// Each call draws on a fresh recorder and returns a copy of its operations.
std::vector<Recorded_Op> Draw(const Histogram_Drawing& D) {
    platform::Recording_Canvas Pic;
    Draw_Histogram(Pic, D);
    return Pic.Ops();
}

std::vector<Recorded_Op> Of(const std::vector<Recorded_Op>& Ops, Kind What) {
    std::vector<Recorded_Op> Out;
    for (const Recorded_Op& Op : Ops) {
        if (Op.What == What) {
            Out.push_back(Op);
        }
    }
    return Out;
}

// Matches a line only in its recorded direction: A must equal the first point and B the second.
bool Has_Line(const std::vector<Recorded_Op>& Ops, double X1, double Y1, double X2, double Y2) {
    for (const Recorded_Op& Op : Ops) {
        if (Op.What == Kind::Line && Near(Op.A.x(), X1) && Near(Op.A.y(), Y1) &&
            Near(Op.B.x(), X2) && Near(Op.B.y(), Y2)) {
            return true;
        }
    }
    return false;
}

// The heights of the gridlines: their traces across the left wall.
std::vector<int> Gridline_Heights(const std::vector<Recorded_Op>& Ops, double E) {
    std::vector<int> Out;
    for (const Recorded_Op& Op : Ops) {
        if (Op.What == Kind::Line && Near(Op.A.x(), -2) && Near(Op.B.x(), -1.25) &&
            Near(Op.B.y() - Op.A.y(), E) && Near(Op.A.y(), std::round(Op.A.y()))) {
            Out.push_back(static_cast<int>(std::lround(Op.A.y())));
        }
    }
    return Out;
}

// ---------------------------------------------------------------------------
// The drawing, on the recorder

TEST(Histogram_Drawing, BarsStandAtTwiceTheirClassAsTallAsTheirCountsInTheirShades) {
    std::vector<float> Counts(42, 0.0f);
    Counts[0] = 3;
    Counts[7] = 1;
    Counts[20] = 6;
    Counts[40] = 2;
    // Class 41 holds the largest count here, so Drawing sets Max to 9; the line below puts it back
    // to 6.
    Counts[41] = 9; // counted, never drawn
    Histogram_Drawing D = Drawing(Histogram_Kind::Absolute, Counts);
    D.Max = 6; // the largest of classes 0 to 40 as the engine gives it
    D.Cells = 21;
    D.Top = 2.05f;
    const auto Ops = Draw(D);
    // The depth offset E is one eightieth of the scale height 1.375 × Max: 6 × 1.375 / 80 =
    // 0.103125.
    const double E = 1.375 * 6 / 80;

    const auto Rects = Of(Ops, Kind::Rect);
    // Four non-empty classes among 0 to 40, each drawn as a filled face followed by its black
    // outline, give eight rectangles.
    ASSERT_EQ(Rects.size(), 8u); // a filled face and its outline per bar
    std::set<int> Drawn;
    for (std::size_t I = 0; I < Rects.size(); I += 2) {
        const Recorded_Op& Face = Rects[I];
        const Recorded_Op& Outline = Rects[I + 1];
        // A bar is centred on x = 2K, so the sum of its corner x values is 4K and dividing by 4
        // gives back K.
        const int K = static_cast<int>(std::lround((Face.A.x() + Face.B.x()) / 4));
        Drawn.insert(K);
        SCOPED_TRACE(K);
        EXPECT_TRUE(Near(std::min(Face.A.x(), Face.B.x()), 2 * K - 0.6));
        EXPECT_TRUE(Near(std::max(Face.A.x(), Face.B.x()), 2 * K + 0.6));
        EXPECT_TRUE(Near(std::min(Face.A.y(), Face.B.y()), 0));
        EXPECT_TRUE(Near(std::max(Face.A.y(), Face.B.y()), Counts[static_cast<std::size_t>(K)]));
        ASSERT_TRUE(Face.Fill.has_value());
        EXPECT_EQ(*Face.Fill, Histogram_Shade(K));
        EXPECT_FALSE(Outline.Fill.has_value());
        EXPECT_EQ(Outline.Color, QColor(Qt::black));
        EXPECT_EQ(Outline.A, Face.A);
        // The depth edges of its right side and top.
        const double X = 2 * K, C = Counts[static_cast<std::size_t>(K)];
        // The depth faces are the front face shifted 0.75 right and E up. For class 7 with count
        // 1, the right back edge runs from (15.35, E) to (15.35, 1 + E).
        EXPECT_TRUE(Has_Line(Ops, X + 1.35, E, X + 1.35, C + E));
        EXPECT_TRUE(Has_Line(Ops, X + 0.15, C + E, X + 1.35, C + E));
        EXPECT_TRUE(Has_Line(Ops, X - 0.6, C, X + 0.15, C + E));
        EXPECT_TRUE(Has_Line(Ops, X + 0.6, C, X + 1.35, C + E));
        EXPECT_TRUE(Has_Line(Ops, X + 0.6, 0, X + 1.35, E));
    }
    EXPECT_EQ(Drawn, (std::set<int>{0, 7, 20, 40}));
    // The three shades lie on one line that drops red and green by 6.225 per class: 255 − 20 ×
    // 6.225 = 130.5, recorded as 131, and 255 − 40 × 6.225 = 6.
    EXPECT_EQ(Histogram_Shade(0), QColor(255, 255, 255));
    EXPECT_EQ(Histogram_Shade(20), QColor(131, 131, 255));
    EXPECT_EQ(Histogram_Shade(40), QColor(6, 6, 255));
    // Every class has its tick, long at 0, 20 and 40.
    for (int K = 0; K <= 40; ++K) {
        // Ticks hang below the axis: 0.075 Max deep at classes 0, 20 and 40, and 0.0375 Max deep
        // elsewhere.
        const double Depth = (K == 0 || K == 20 || K == 40) ? 0.075 * 6 : 0.0375 * 6;
        EXPECT_TRUE(Has_Line(Ops, 2 * K, 0, 2 * K, -Depth)) << K;
    }
    EXPECT_FALSE(Has_Line(Ops, 2 * 41, 0, 2 * 41, -0.0375 * 6));
}

// Counts 7K mod 11 run from 0 to 10, so Max is 10. Behind each class, the gridline at height J
// appears only where the bar does not reach above J, so a bar of exactly J leaves the line whole.
TEST(Histogram_Drawing, GridlinesStopExactlyAtTheTallerBars) {
    std::vector<float> Counts(42, 0.0f);
    for (int K = 0; K <= 40; ++K) {
        Counts[static_cast<std::size_t>(K)] = static_cast<float>((K * 7) % 11);
    }
    const Histogram_Drawing D = Drawing(Histogram_Kind::Deviation, Counts);
    ASSERT_EQ(D.Max, 10);
    const auto Ops = Draw(D);
    const double E = 1.375 * 10 / 80;
    for (int J = 0; J <= 10; ++J) {
        for (int K = 0; K <= 40; ++K) {
            const bool Piece = Has_Line(Ops, 2 * K - 0.65, J + E, 2 * K + 1.4, J + E);
            EXPECT_EQ(Piece, Counts[static_cast<std::size_t>(K)] <= J) << J << " " << K;
        }
        // The parts of every gridline on the left wall and to the right of the last class are
        // always drawn.
        EXPECT_TRUE(Has_Line(Ops, -1.25, J + E, -0.6, J + E));
        EXPECT_TRUE(Has_Line(Ops, 81.35, J + E, 85.75, J + E));
    }
}

TEST(Histogram_Drawing, GridlineStepsAndTheirLabels) {
    struct Case {
        float M;
        std::vector<int> Heights;
    };
    std::vector<int> To_96;
    for (int J = 0; J <= 96; J += 16) {
        To_96.push_back(J);
    }
    // The step grows with Max: 1 for a Max of 5, 2 for 12 and 13, and 16 for 100. Lines run from 0
    // up to the last step not above Max, so 13 stops at 12 and 100 at 96.
    const std::vector<Case> Cases = {{5, {0, 1, 2, 3, 4, 5}},
                                     {12, {0, 2, 4, 6, 8, 10, 12}},
                                     {13, {0, 2, 4, 6, 8, 10, 12}},
                                     {100, To_96}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.M);
        std::vector<float> Counts(42, 0.0f);
        Counts[20] = C.M;
        const auto Ops = Draw(Drawing(Histogram_Kind::Deviation, Counts));
        const double E = 1.375 * C.M / 80;
        EXPECT_EQ(Gridline_Heights(Ops, E), C.Heights);
        // The counts label every line but the one at 0, right-aligned at 85
        // with their bottoms on the line.
        platform::Recording_Canvas Measure;
        // A canvas with the drawing's own scale, x from -6 to 89.75 and y from 1.225 M to -0.15 M,
        // so its text sizes are in the same world units.
        Measure.Scale_Corners(-6, 1.225 * C.M, 89.75, -0.15 * C.M);
        const std::vector<Recorded_Op> Texts = Of(Ops, Kind::Text);
        for (int J : C.Heights) {
            const Recorded_Op* Label = nullptr;
            for (const Recorded_Op& Op : Texts) {
                // Count labels are the texts right of x = 80. When several match, the last one
                // recorded is used.
                if (Op.Text == QString::number(J) && Op.A.x() > 80) {
                    Label = &Op;
                }
            }
            if (J == 0) {
                EXPECT_EQ(Label, nullptr);
                continue;
            }
            ASSERT_NE(Label, nullptr) << J;
            // The label's right edge is at 85 and its bottom sits on the line at J + E; A.y is the
            // text's top.
            EXPECT_TRUE(Near(Label->A.x() + Measure.Text_Width(Label->Text), 85));
            EXPECT_TRUE(Near(Label->A.y() - Measure.Text_Height(Label->Text), J + E));
        }
    }
}

TEST(Histogram_Drawing, LabelRowsOfBothKinds) {
    std::vector<float> Counts(42, 0.0f);
    Counts[10] = 10;
    Counts[20] = 390;
    // Shares of all cells: 10 of 400 is 2.5 %.
    Histogram_Drawing A = Drawing(Histogram_Kind::Absolute, {});
    A.Classes = std::vector<float>(42, 0.0f);
    A.Classes[10] = 10;
    A.Max = 10;
    A.Cells = 400;
    A.Top = 0.82f;
    const auto Abs_Ops = Draw(A);
    std::vector<QString> Texts;
    for (const Recorded_Op& Op : Of(Abs_Ops, Kind::Text)) {
        Texts.push_back(Op.Text);
    }
    // The classes are labelled at their centres: 0, 20 x 0.82/41 and
    // 40 x 0.82/41.
    const std::vector<QString> Abs_Expected = {"0.3%",   "0.5%",   "0.8%",   "1.0%",  "1.3%",
                                               "1.5%",   "1.8%",   "2.0%",   "2.3%",  "2.5%",
                                               "0.000 ", "0.800 ", "0.400 ", "Drier", "Wetter"};
    EXPECT_EQ(Texts, Abs_Expected);

    // Here Max is 390, the count of class 20, which sets the scale of the row checks below.
    const auto Dev_Ops = Draw(Drawing(Histogram_Kind::Deviation, Counts));
    std::vector<QString> Row;
    for (const Recorded_Op& Op : Of(Dev_Ops, Kind::Text)) {
        // Only texts below the axis belong to the label row.
        if (Op.A.y() < 0) {
            Row.push_back(Op.Text);
        }
    }
    EXPECT_EQ(Row, (std::vector<QString>{"-100%", "+100%", "Mean", "Drier", "Wetter"}));
    // Centred on 0, 80, 40, 20 and 60, tops at -0.075 M.
    platform::Recording_Canvas Measure;
    Measure.Scale_Corners(-6, 1.225 * 390, 89.75, -0.15 * 390);
    const std::map<QString, double> Centre = {
        {"-100%", 0}, {"+100%", 80}, {"Mean", 40}, {"Drier", 20}, {"Wetter", 60}};
    for (const Recorded_Op& Op : Of(Dev_Ops, Kind::Text)) {
        if (Centre.count(Op.Text)) {
            EXPECT_TRUE(Near(Op.A.x() + Measure.Text_Width(Op.Text) / 2, Centre.at(Op.Text)))
                << Op.Text.toStdString();
            EXPECT_TRUE(Near(Op.A.y(), -0.075 * 390));
        }
    }
    // The arrows through the middle of the row.
    const double Ya = -0.075 * 390 - Measure.Text_Height(QStringLiteral("Mean")) / 2;
    // The drier arrowhead starts at x = 6 and climbs 0.03 M over 3 units. The wetter head mirrors
    // it at 74, and the wetter shaft runs from 65.5 to 74.
    EXPECT_TRUE(Has_Line(Dev_Ops, 6, Ya, 9, Ya + 0.03 * 390));
    EXPECT_TRUE(Has_Line(Dev_Ops, 74, Ya, 71, Ya - 0.03 * 390));
    EXPECT_TRUE(Has_Line(Dev_Ops, 65.5, Ya, 74, Ya));
}

// Each case is undrawable: no counted cell, an absolute drawing with Top 0, or one with no cells.
// Each still draws the frame, scaled as if Max were 1/1.375 so the scale height is exactly 1, and
// draws no bars, no texts and only the gridline at 0.
TEST(Histogram_Drawing, NothingToScaleDrawsTheFrameOverAnExtentOfOne) {
    struct Case {
        const char* What;
        Histogram_Drawing D;
    };
    Histogram_Drawing Empty = Drawing(Histogram_Kind::Deviation, {});
    Histogram_Drawing No_Width = Drawing(Histogram_Kind::Absolute, {});
    No_Width.Classes[0] = 25; // an all-dry pattern: every cell in class 0
    No_Width.Max = 25;
    No_Width.Cells = 25;
    No_Width.Top = 0;
    Histogram_Drawing No_Cells = Drawing(Histogram_Kind::Absolute, {});
    No_Cells.Top = 1;
    for (const Case& C : std::vector<Case>{
             {"no counted cell", Empty}, {"class width 0", No_Width}, {"no cells", No_Cells}}) {
        SCOPED_TRACE(C.What);
        platform::Recording_Canvas Pic;
        Draw_Histogram(Pic, C.D);
        EXPECT_FALSE(Histogram_Drawable(C.D));
        EXPECT_TRUE(Near(std::fabs(Pic.Scale_Height()), 1));
        EXPECT_TRUE(Of(Pic.Ops(), Kind::Text).empty());
        EXPECT_TRUE(Of(Pic.Ops(), Kind::Rect).empty());
        // With M = 1/1.375 the top frame line sits at 1.075 M + E, and E = 1 / 80.
        const double M = 1 / 1.375, E = 1.0 / 80;
        EXPECT_TRUE(Has_Line(Pic.Ops(), -1.25, 1.075 * M + E, 85.75, 1.075 * M + E));
        EXPECT_TRUE(Has_Line(Pic.Ops(), -2, 0, 85, 0));
        EXPECT_EQ(Gridline_Heights(Pic.Ops(), E), std::vector<int>{0});
    }
}

// A 6 by 9 grid with every cell at 0.37 puts all 54 cells in class 20, the mean, giving one bar
// from 39.4 to 40.6 that is 54 tall.
TEST(Histogram_Drawing, TheEvenPatternHasOneBarUnderTheMean) {
    Grid_State G;
    G.Grid_Rows = 6;
    G.Grid_Cols = 9;
    G.Cur_Grid.Redim(0, 6, 0, 9, 0.37f);
    Stat_Results Stats;
    Hist_State Hist;
    Calc_Grid_Stats(G, Stats, Hist);
    Calc_Histogram_Pct(G, Stats, Hist);
    Histogram_Drawing D = Drawing(Histogram_Kind::Deviation, Hist.Hist_Classes);
    D.Max = Hist.Hist_Max;
    const auto Rects = Of(Draw(D), Kind::Rect);
    ASSERT_EQ(Rects.size(), 2u);
    EXPECT_TRUE(Near(Rects[0].A.x(), 39.4));
    EXPECT_TRUE(Near(Rects[0].B.x(), 40.6));
    EXPECT_TRUE(Near(std::max(Rects[0].A.y(), Rects[0].B.y()), 54));
}

TEST(Histogram_Drawing, ReadOutsTakeTheNearestClass) {
    // A read-out takes class round(X / 2), halves to even, for 0 < X < 81. So 1 → 0, 3 → 2, 5 → 2
    // and 80.9 → 40, while 0, 81 and -3 give no class.
    const std::vector<std::pair<double, std::optional<int>>> Cases = {{1, 0},
                                                                      {3, 2},
                                                                      {5, 2},
                                                                      {80.9, 40},
                                                                      {0, std::nullopt},
                                                                      {81, std::nullopt},
                                                                      {-3, std::nullopt},
                                                                      {0.5, 0},
                                                                      {80.99, 40}};
    for (const auto& [X, K] : Cases) {
        EXPECT_EQ(Histogram_Read_Out_Class(X), K) << X;
    }
    Histogram_Counts Counts{};
    Counts[20] = 50;
    EXPECT_EQ(Deviation_Read_Out(Counts, 20), "50");
    // Class 20 of top 0.82 sits at 0.82 × 20 / 41 = 0.400, and 50 of 400 cells is 12.5 %. With no
    // cells or a zero top there is no read-out.
    EXPECT_EQ(Absolute_Read_Out(Counts, 20, 0.82f, 400, "0.000 "), "0.400  - 12.5%");
    EXPECT_EQ(Absolute_Read_Out(Counts, 20, 0.82f, 0, "0.000 "), std::nullopt);
    EXPECT_EQ(Absolute_Read_Out(Counts, 0, 0.0f, 400, "0.000 "), std::nullopt);
    EXPECT_EQ(Histogram_Stats_Line(0.4567f, "0.000 ", "  in/hr", 0),
              "Mean Application Rate: 0.457   in/hr");
    EXPECT_EQ(Histogram_Stats_Line(0.4567f, "0.000 ", "  in/hr", 180),
              "Mean Application Rate: 0.457   in/hr    (Modified Arc)");
    // Whole_Class_Counts rounds each count half to even: 0.5 → 0, 1.5 → 2 and 2.5 → 2.
    EXPECT_EQ(Whole_Class_Counts({0.5f, 1.5f, 2.5f, 3.0f})[0], 0);
    EXPECT_EQ(Whole_Class_Counts({0.5f, 1.5f, 2.5f, 3.0f})[1], 2);
    EXPECT_EQ(Whole_Class_Counts({0.5f, 1.5f, 2.5f, 3.0f})[2], 2);
}

// ---------------------------------------------------------------------------
// The windows

class Histogram_Windows : public test::Densogram_Fixture {
protected:
    // Every window test starts from a profile file holding one rotor record at record 1.
    Histogram_Windows() { Profile_Path = Write_Profile({Rotor_Record()}); }

    // A rotor of 22 catch cans 2 feet apart, wettest at mid radius.
    static Test_Info_Rec Rotor_Record() {
        Test_Info_Rec R = test::Profile_Record("360", "4.2");
        R.Set(Test_Field::Num_Catchments, "22");
        // Twenty-three catch values for slots 0 to 22. Slots 23 to 60 are written as 0, and every
        // slot value ends in a carriage return.
        const int Values[23] = {150, 152, 158, 166, 178, 193, 210, 228, 243, 253, 256, 250,
                                236, 217, 194, 168, 141, 114, 87,  61,  36,  14,  0};
        for (int K = 0; K <= 60; ++K) {
            R.Set_Catch_Slot(K, std::to_string(K <= 22 ? Values[K] : 0) + "\r");
        }
        return R;
    }

    // Starts a fresh command pointing at record 1 of the profile and sets the spacing type, data
    // source and Hist_Pct. It then opens the histogram, and Opened takes ownership of the window.
    Histogram_Window* Show(std::int16_t Type, const Spacing_Boxes& Boxes, bool Percent,
                           bool Reload = true) {
        Command = Overlap_Command_Inputs{};
        Command.Source.Kind = Source_Profile;
        Command.Source.Data_File = Profile_Path;
        Command.Source.Data_Folder = Folder.toStdString();
        Command.Source.Record_No = 1;
        // With Reload false the loaded state is kept, so the evaluation can find its pattern
        // already current.
        if (Reload) {
            EXPECT_FALSE(Reload_Source(State, Command.Source, {}).has_value());
        }
        State.Spacing.Spc_Type = Type;
        State.Spacing.Data_Source = Source_Profile;
        State.Settings.Hist_Pct = Percent;
        Command.Boxes = Boxes;
        Histogram_Window* W = Show_Histogram(State, Command, Services);
        if (W != nullptr) {
            Opened.emplace_back(W);
        }
        return W;
    }

    // Converts plot coordinates to device pixels and delivers a mouse move synchronously, so the
    // read-out updates before this returns.
    void Move_To(Histogram_Window& W, double X, double Y) {
        const QPointF At = W.Pic_Histogram->To_Device({X, Y});
        QMouseEvent Move(QEvent::MouseMove, At, W.Pic_Histogram->mapToGlobal(At), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(W.Pic_Histogram, &Move);
    }

    // Owns every opened window so each is destroyed with the fixture.
    std::vector<std::unique_ptr<Histogram_Window>> Opened;
};

TEST_F(Histogram_Windows, EachKindOpensAsChosenWithItsFrameAndSnapshot) {
    State.Reports.Assumed_Arc = 0;
    for (const bool Percent : {false, true}) {
        SCOPED_TRACE(Percent);
        Histogram_Window* W = Show(Rectangular, {"", "40", "40", "0", "0"}, Percent);
        ASSERT_NE(W, nullptr);
        // Percent selects the absolute window HistogramA_Frm; otherwise the deviation window
        // Histogram_Frm opens.
        EXPECT_EQ(qobject_cast<HistogramA_Frm*>(W) != nullptr, Percent);
        EXPECT_EQ(qobject_cast<Histogram_Frm*>(W) != nullptr, !Percent);
        ASSERT_EQ(W->Toolbar1->actions().size(), 2);
        EXPECT_EQ(W->Buttons["Copy to Clipboard"]->toolTip(), "Copy to Clipboard");
        EXPECT_EQ(W->Buttons["Print"]->toolTip(), "Print");
        EXPECT_TRUE(W->Buttons["Print"]->isEnabled());
        EXPECT_TRUE(W->Mnu_Print->isEnabled());
        EXPECT_EQ(W->Mnu_Hist->title(), "&Histogram");
        EXPECT_EQ(W->Mnu_Copy->text(), "&Copy to Clipboard");
        EXPECT_EQ(W->Mnu_Window->title(), "&Window");

        // Its own counts are those the picture was drawn from.
        EXPECT_EQ(W->Own_Classes, Whole_Class_Counts(State.Hist.Hist_Classes));
        // Own_Classes reaches index 42, which stays 0.
        EXPECT_EQ(W->Own_Classes[42], 0);
        const Overlap_Context& S = W->Snapshot;
        EXPECT_EQ(S.Data_File, Profile_Path);
        EXPECT_EQ(S.Data_Folder, Folder.toStdString());
        EXPECT_EQ(S.SC_Window_Pct, 5);
        // Only the absolute window keeps the cell count and top in its snapshot; the deviation
        // window keeps 0 for both.
        EXPECT_EQ(S.Hist_Cells, Percent ? State.Hist.Hist_Cells : 0);
        EXPECT_EQ(S.Hist_Top, Percent ? State.Hist.Hist_Top : 0);
        EXPECT_FALSE(W->Need_Restore);
        EXPECT_EQ(W->size(),
                  QSize(platform::Twips_To_Pixels_X(7905), platform::Twips_To_Pixels_Y(5000)));
        EXPECT_EQ(W->Lbl_Stats->width(), W->width() - W->Toolbar1->width());
        EXPECT_EQ(W->Lbl_Stats->text().toStdString(),
                  Histogram_Stats_Line(State.Stats.Stat_Mean, "0.000 ",
                                       State.Units.Cur_Units.Rate_Unit, 0));
        // The classes hold every cell of the pattern.
        int Cells = 0;
        // Classes 0 to 41 together hold every cell of the rows by columns pattern.
        for (int K = 0; K <= 41; ++K) {
            Cells += W->Own_Classes[static_cast<std::size_t>(K)];
        }
        EXPECT_EQ(Cells, State.Grid.Grid_Rows * State.Grid.Grid_Cols);
        // Deactivation marks the window stale: its evaluation may no longer be the one in force.
        W->Form_Deactivate();
        EXPECT_TRUE(W->Need_Restore);
    }
}

TEST_F(Histogram_Windows, CaptionsShowTheSpacingAsTyped) {
    struct Case {
        std::int16_t Type;
        Spacing_Boxes Boxes;
        bool Percent;
        const char* Caption;
    };
    const std::vector<Case> Cases = {
        {Offset,
         {"", "40", "35", "10", "0"},
         false,
         "Hist. - Offset 40.0 x 35.0 x 10.0 (ROTOR B2 #8 @ 50.0)"},
        {Offset,
         {"", "40", "35", "10", "0"},
         true,
         "Hist. - Offset 40.0 x 35.0 x 10.0 (ROTOR B2 #8 @ 50.0)"},
        {Double_Row,
         {"", "40", "30", "10", "70"},
         false,
         "Hist. - Double Row 40.0 x 30.0 (ROTOR B2 #8 @ 50.0)"},
        {Double_Row,
         {"", "40", "30", "10", "70"},
         true,
         "Hist. - Double Row 40.0 x 30.0 x 10.0 x 70.0 (ROTOR B2 #8 @ 50.0)"},
        {Triangular,
         {"", "40", "40", "", "0"},
         true,
         "Hist. - Triangular 40.0 x 40.0 (ROTOR B2 #8 @ 50.0)"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Caption);
        Histogram_Window* W = Show(C.Type, C.Boxes, C.Percent);
        ASSERT_NE(W, nullptr);
        EXPECT_EQ(W->windowTitle().toStdString(), C.Caption);
    }
    // Single Row, whether the second command rebuilds the pattern or finds
    // it current.
    for (int Run = 0; Run < 2; ++Run) {
        Histogram_Window* W = Show(Single_Row, {"", "40", "60", "0", "0"}, Run == 1, false);
        ASSERT_NE(W, nullptr);
        EXPECT_EQ(W->windowTitle().toStdString(),
                  "Hist. - Single Row 40.0 x 60.0 (ROTOR B2 #8 @ 50.0)");
    }
}

TEST_F(Histogram_Windows, AStaleWindowReestablishesItsOwnEvaluationWhateverOthersDid) {
    // A fresh window prints the results in force as they stand: they still
    // hold its evaluation.
    Histogram_Window* Fresh = Show(Rectangular, {"", "40", "40", "0", "0"}, false);
    ASSERT_NE(Fresh, nullptr);
    // Shared results are changed after opening. A fresh window's print must leave them exactly as
    // they are.
    State.Hist.Hist_Classes.assign(42, 1.0f);
    State.Units.Unit_System = Metric_System;
    Fresh->Print_Result();
    EXPECT_EQ(State.Hist.Hist_Classes, std::vector<float>(42, 1.0f));
    EXPECT_EQ(State.Units.Unit_System, Metric_System);
    State.Units.Unit_System = English_System;

    test::Switched_Windows Events(State);
    struct Case {
        std::int16_t Type;
        Spacing_Boxes Boxes;
        bool Percent;
    };
    // Single Row twice in a row: the second evaluation finds its pattern
    // current.
    const std::vector<Case> Cases = {{Triangular, {"", "40", "40", "", "0"}, false},
                                     {Triangular, {"", "40", "40", "", "0"}, true},
                                     {Single_Row, {"", "40", "60", "0", "0"}, false},
                                     {Single_Row, {"", "40", "60", "0", "0"}, true}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Type << " " << C.Percent);
        const bool Percent = C.Percent;
        Histogram_Window* W = Show(C.Type, C.Boxes, Percent);
        ASSERT_NE(W, nullptr);
        Events.Enroll(*W);
        // The second window, opened without a reload, finds the same pattern current and must
        // count the same classes.
        Histogram_Window* Again = Show(C.Type, C.Boxes, Percent, false);
        ASSERT_NE(Again, nullptr);
        Events.Enroll(*Again);
        ASSERT_EQ(Again->Own_Classes, W->Own_Classes);
        const std::vector<float> Shown = State.Hist.Hist_Classes;
        const float Top = State.Hist.Hist_Top;
        Events.In(*W, [W] { W->Form_Deactivate(); });
        // Another evaluation, units and SC window since.
        ASSERT_NE(Show(Rectangular, {"", "30", "50", "0", "0"}, !Percent), nullptr);
        const std::vector<float> Others = State.Hist.Hist_Classes;
        ASSERT_NE(Others, Shown);
        State.Units.Unit_System = Metric_System;
        State.Settings.SC_Window_Pct = 8;
        Events.In(*W, [W] { W->Print_Result(); });
        // The window's own evaluation, in its own units and SC window ...
        const Kept_Evaluation Own = Events.Of(*W);
        EXPECT_EQ(Own.Hist.Hist_Classes, Shown);
        if (Percent) {
            EXPECT_EQ(Own.Hist.Hist_Top, Top);
        }
        EXPECT_EQ(Own.Spacing.Spc_Type, C.Type);
        EXPECT_EQ(Own.Units.Unit_System, English_System);
        EXPECT_EQ(Own.Settings.SC_Window_Pct, 5);
        EXPECT_FALSE(W->Need_Restore);
        // ... and what the others left is theirs still.
        EXPECT_EQ(State.Hist.Hist_Classes, Others);
        EXPECT_EQ(State.Spacing.Spc_Type, Rectangular);
        EXPECT_EQ(State.Units.Unit_System, Metric_System);
        EXPECT_EQ(State.Settings.SC_Window_Pct, 8);
        // And once more from the other window, which found the pattern
        // current when it loaded.
        Events.In(*Again, [Again] { Again->Form_Deactivate(); });
        ASSERT_NE(Show(Rectangular, {"", "30", "50", "0", "0"}, Percent), nullptr);
        Events.In(*Again, [Again] { Again->Print_Result(); });
        EXPECT_EQ(Events.Of(*Again).Hist.Hist_Classes, Shown);
        // Puts back the English units and SC window of 5 for the next case.
        State.Units.Unit_System = English_System;
        State.Settings.SC_Window_Pct = 5;
    }
}

// A window made in English units prints after the user changed to metric
// elsewhere: the page is in its own units, its own evaluation holds the whole
// English unit set again, and the others keep the whole metric unit set.
TEST_F(Histogram_Windows, APrintIsInTheWindowsWholeUnitSetAndLeavesTheOthersTheirs) {
    Histogram_Window* W = Show(Rectangular, {"", "40", "40", "0", "0"}, false);
    ASSERT_NE(W, nullptr);
    const Unit_State Made_In = State.Units;
    test::Switched_Windows Events(State);
    Events.Enroll(*W);
    Events.In(*W, [W] { W->Form_Deactivate(); });
    State.Units.Unit_System = Metric_System;
    // Reloading under the metric system makes the shared unit set metric, with rate unit " mm/Hr".
    ASSERT_FALSE(Reload_Source(State, Command.Source, {}).has_value());
    const Unit_State Before = State.Units;
    ASSERT_EQ(Before.Cur_Units.Rate_Unit, " mm/Hr");
    Printed.clear();
    Events.In(*W, [W] { W->Print_Result(); });
    EXPECT_TRUE(Script->Messages().empty());
    // The page heading is in the window's own English rate unit.
    EXPECT_TRUE(std::any_of(Printed.begin(), Printed.end(), [](const auto& Op) {
        return Op.Text == QStringLiteral("Mean(In/Hr)");
    }));
    const Unit_Values Own = Events.Of(*W).Units;
    EXPECT_EQ(Own.Unit_System, English_System);
    EXPECT_EQ(Own.Cur_Units, Made_In.Cur_Units);
    EXPECT_EQ(Own.Value_Round, Made_In.Value_Round);
    EXPECT_EQ(State.Units.Unit_System, Metric_System);
    EXPECT_EQ(State.Units.Cur_Units, Before.Cur_Units);
    EXPECT_EQ(State.Units.Value_Round, Before.Value_Round);
}

// On activation the absolute window puts the shared cell count and top back to its snapshot; the
// deviation window changes neither.
TEST_F(Histogram_Windows, TheAbsoluteWindowPutsItsRangeBackOnActivation) {
    auto* A = qobject_cast<HistogramA_Frm*>(Show(Rectangular, {"", "40", "40", "0", "0"}, true));
    ASSERT_NE(A, nullptr);
    const std::int32_t Cells = State.Hist.Hist_Cells;
    const float Top = State.Hist.Hist_Top;
    A->Form_Deactivate();
    ASSERT_NE(Show(Rectangular, {"", "20", "30", "0", "0"}, true), nullptr);
    ASSERT_NE(State.Hist.Hist_Top, Top);
    A->Form_Activate();
    EXPECT_EQ(State.Hist.Hist_Cells, Cells);
    EXPECT_EQ(State.Hist.Hist_Top, Top);
    // The deviation window leaves them alone.
    Histogram_Window* D = Show(Rectangular, {"", "20", "30", "0", "0"}, false);
    State.Hist.Hist_Top = 7;
    D->Form_Activate();
    EXPECT_EQ(State.Hist.Hist_Top, 7);
}

TEST_F(Histogram_Windows, ReadOutsShowTheWindowsOwnClasses) {
    auto* A = qobject_cast<HistogramA_Frm*>(Show(Triangular, {"", "40", "40", "", "0"}, true));
    auto* D = qobject_cast<Histogram_Frm*>(Show(Triangular, {"", "40", "40", "", "0"}, false));
    ASSERT_TRUE(A && D);
    // Another histogram moves the shared class range; the read-outs keep theirs.
    ASSERT_NE(Show(Rectangular, {"", "20", "30", "0", "0"}, true), nullptr);
    const double Y = 1;
    for (const double X : {1.0, 3.0, 5.0, 41.0, 80.9}) {
        // Each X maps to a class by the same rule the read-out uses, for instance 41 → 20 and 80.9
        // → 40.
        const int K = *Histogram_Read_Out_Class(X);
        Move_To(*D, X, Y);
        EXPECT_FALSE(D->Lbl_Amt->isHidden());
        EXPECT_EQ(D->Lbl_Amt->text().toStdString(),
                  std::to_string(D->Own_Classes[static_cast<std::size_t>(K)]));
        Move_To(*A, X, Y);
        EXPECT_FALSE(A->Lbl_Amt->isHidden());
        EXPECT_EQ(A->Lbl_Amt->text().toStdString(),
                  *Absolute_Read_Out(A->Own_Classes, K, A->Snapshot.Hist_Top,
                                     A->Snapshot.Hist_Cells, "0.000 "));
    }
    // At x = 0 and x = 81 no class is under the pointer, so both labels hide.
    for (const double X : {0.0, 81.0}) {
        Move_To(*D, X, Y);
        EXPECT_TRUE(D->Lbl_Amt->isHidden());
        Move_To(*A, X, Y);
        EXPECT_TRUE(A->Lbl_Amt->isHidden());
    }
    // Without a catchment spacing the label only follows the pointer.
    State.Profile.Catch_Spc = 0;
    const QString Before = D->Lbl_Amt->text();
    const QPoint Was = D->Lbl_Amt->pos();
    Move_To(*D, 21, 2);
    EXPECT_TRUE(D->Lbl_Amt->isHidden());
    EXPECT_EQ(D->Lbl_Amt->text(), Before);
    EXPECT_NE(D->Lbl_Amt->pos(), Was);
}

TEST_F(Histogram_Windows, CopyTakesThePictureLessTwoPixels) {
    Histogram_Window* W = Show(Rectangular, {"", "40", "40", "0", "0"}, false);
    ASSERT_NE(W, nullptr);
    W->Toolbar1_ButtonClick("Copy to Clipboard");
    const QImage Copied = QGuiApplication::clipboard()->image();
    const QImage& Pic = W->Pic_Histogram->Image();
    // The copy is the picture less its two rightmost columns and two bottom rows.
    ASSERT_EQ(Copied.size(), QSize(Pic.width() - 2, Pic.height() - 2));
    EXPECT_EQ(
        Copied.convertToFormat(QImage::Format_RGB32),
        Pic.copy(0, 0, Pic.width() - 2, Pic.height() - 2).convertToFormat(QImage::Format_RGB32));
    // The picture shows the bars: some pixel in the deepest blue band.
    bool Blue = false;
    for (int Y = 0; Y < Pic.height() && !Blue; ++Y) {
        for (int X = 0; X < Pic.width() && !Blue; ++X) {
            const QColor C = Pic.pixelColor(X, Y);
            // A pixel with full blue and equal red and green below 200 can only come from a bar's
            // shade, as class 20 is (131, 131, 255).
            Blue = C.blue() == 255 && C.red() < 200 && C.red() == C.green();
        }
    }
    EXPECT_TRUE(Blue);
}

// ---------------------------------------------------------------------------
// Their prints

// The bar faces of a printed histogram: the heights of the filled boxes
// above the axis, whole counts, by class (x / 2).
std::map<int, int> Printed_Bars(const std::vector<Recorded_Op>& Ops) {
    std::map<int, int> Out;
    for (const Recorded_Op& Op : Ops) {
        if (Op.What == Kind::Rect && Op.Fill && Op.Color == *Op.Fill &&
            *Op.Fill != QColor(220, 220, 220)) {
            const int K = static_cast<int>(std::lround((Op.A.x() + Op.B.x()) / 4));
            const double Height = std::max(Op.A.y(), Op.B.y());
            Out[K] = static_cast<int>(std::lround(Height));
            EXPECT_TRUE(Near(Height, Out[K])) << Height;
        }
    }
    return Out;
}

// The counts of classes 0 to 40 that are above zero, keyed by class, for comparison with
// Printed_Bars.
std::map<int, int> Window_Bars(const Histogram_Window& W) {
    std::map<int, int> Out;
    for (int K = 0; K <= 40; ++K) {
        if (W.Own_Classes[static_cast<std::size_t>(K)] > 0) {
            Out[K] = W.Own_Classes[static_cast<std::size_t>(K)];
        }
    }
    return Out;
}

bool Has_Text(const std::vector<Recorded_Op>& Ops, const QString& Text) {
    return std::any_of(Ops.begin(), Ops.end(), [&](const Recorded_Op& Op) {
        return Op.What == Kind::Text && Op.Text == Text;
    });
}

// The table row of the window's fullest class as the report prints it.
std::pair<QString, QString> Fullest_Class_Row(const Histogram_Window& W) {
    int Best = 0;
    for (int K = 0; K <= 40; ++K) {
        if (W.Own_Classes[static_cast<std::size_t>(K)] >
            W.Own_Classes[static_cast<std::size_t>(Best)]) {
            Best = K;
        }
    }
    const float Top = W.Snapshot.Hist_Top;
    return {QString::fromStdString(
                Format_Pattern(Top / 41.0f * static_cast<float>(Best), "0.000 ") + " = "),
            QString::fromStdString(
                Format_Pattern(static_cast<double>(W.Own_Classes[static_cast<std::size_t>(Best)]) /
                                   W.Snapshot.Hist_Cells,
                               "#0.0%"))};
}

// The printed texts right after Label.
bool Prints_Row(const std::vector<Recorded_Op>& Ops, const std::pair<QString, QString>& Row) {
    for (std::size_t I = 0; I + 1 < Ops.size(); ++I) {
        if (Ops[I].What == Kind::Text && Ops[I].Text == Row.first) {
            return Ops[I + 1].Text == Row.second;
        }
    }
    return false;
}

class Histogram_Prints : public Histogram_Windows {
protected:
    Histogram_Prints() {
        // Every grid read is counted and its path recorded. A non-empty Grid_Error is returned as
        // the failure; otherwise the grid is filled and no error is returned.
        Services.Read_Grid = [this](const std::string& Path, Program_State& Into) {
            ++Grid_Reads;
            Read_Paths.push_back(Path);
            if (!Grid_Error.empty()) {
                return std::optional<std::string>(Grid_Error);
            }
            Put_Grid(Into);
            return std::optional<std::string>();
        };
    }

    // An 11 x 11 catch-can grid about a head in the centre cell, in
    // thousandths of an inch over 30 minutes, 2 feet apart.
    static void Put_Grid(Program_State& Into) {
        Grid_State& G = Into.Grid;
        G = Grid_State{};
        G.Grid_Rows = 11;
        G.Grid_Cols = 11;
        G.Head_Row = 6;
        G.Head_Col = 6;
        G.Grid_Type_Code = "2";
        G.Cur_Grid.Redim(0, 12, 0, 12, 0.0f);
        for (int I = 1; I <= 11; ++I) {
            for (int J = 1; J <= 11; ++J) {
                const double D = std::hypot(I - 6, J - 6);
                G.Cur_Grid(I, J) = static_cast<float>(std::max(0.0, 400 - 45 * D));
            }
        }
        G.Cur_Grid(6, 6) = Head_Marker;
        Into.Cur_Test = test::Profile_Record("360", "4.2");
        Into.Cur_Test.Set(Test_Field::Test_Duration, "30");
        Into.Profile.Catch_Spc = 2;
    }

    // The grid read as the grid window reads it, then the histogram command.
    Histogram_Window* Show_Grid(const Spacing_Boxes& Boxes, bool Percent) {
        Command = Overlap_Command_Inputs{};
        Command.Source.Kind = Source_Full_Grid;
        Command.Source.Data_File = "test.dta";
        Command.Source.Data_Folder = Folder.toStdString();
        EXPECT_FALSE(Reload_Source(State, Command.Source, Services.Read_Grid).has_value());
        State.Spacing.Spc_Type = Rectangular;
        State.Spacing.Data_Source = Source_Full_Grid;
        State.Settings.Hist_Pct = Percent;
        Command.Boxes = Boxes;
        Histogram_Window* W = Show_Histogram(State, Command, Services);
        if (W != nullptr) {
            Opened.emplace_back(W);
        }
        return W;
    }

    int Grid_Reads = 0;
    std::vector<std::string> Read_Paths;
    std::string Grid_Error;
};

TEST_F(Histogram_Prints, FreshWindowsPrintAtOnceStaleOnesReadTheirGridAgain) {
    test::Switched_Windows Events(State);
    for (const bool Percent : {false, true}) {
        SCOPED_TRACE(Percent);
        Grid_Reads = 0;
        Read_Paths.clear();
        Histogram_Window* W = Show_Grid({"", "16", "12", "0", "0"}, Percent);
        ASSERT_NE(W, nullptr);
        Events.Enroll(*W);
        ASSERT_EQ(Grid_Reads, 1);
        // Asserts the window counted something, so the bar comparisons below test something.
        ASSERT_FALSE(W->Own_Classes == Histogram_Counts{});
        const auto Row = Fullest_Class_Row(*W);
        // The window's own units and SC window, whatever the others hold.
        const auto Expect_Own_And_Others = [&] {
            const Kept_Evaluation Own = Events.Of(*W);
            EXPECT_EQ(Own.Units.Unit_System, English_System);
            EXPECT_EQ(Own.Settings.SC_Window_Pct, 5);
            EXPECT_EQ(State.Units.Unit_System, Metric_System);
            EXPECT_EQ(State.Settings.SC_Window_Pct, 8);
        };

        // Fresh: the results in force are the window's.
        State.Units.Unit_System = Metric_System;
        State.Settings.SC_Window_Pct = 8;
        // Printers_Made goes up once for each page actually printed.
        const int Made = Printers_Made;
        Events.In(*W, [W] { W->Toolbar1_ButtonClick("Print"); });
        EXPECT_EQ(Grid_Reads, 1);
        EXPECT_EQ(Printers_Made, Made + 1);
        EXPECT_TRUE(Has_Text(Printed, "Frequency Distribution"));
        EXPECT_EQ(Printed_Bars(Printed), Window_Bars(*W));
        // Only the absolute print carries the class table row, and only the deviation print
        // carries the "+100%" label.
        EXPECT_EQ(Prints_Row(Printed, Row), Percent);
        EXPECT_EQ(Has_Text(Printed, "+100%"), !Percent);
        Expect_Own_And_Others();
        EXPECT_FALSE(W->Need_Restore);

        // Stale, after another evaluation of the other kind: the grid is
        // read again from the window's own folder and file, and the page
        // shows the window's classes.
        Events.In(*W, [W] { W->Form_Deactivate(); });
        ASSERT_NE(Show_Grid({"", "24", "20", "0", "0"}, !Percent), nullptr);
        // Opening the other window read the grid a second time.
        ASSERT_EQ(Grid_Reads, 2);
        State.Units.Unit_System = Metric_System;
        State.Settings.SC_Window_Pct = 8;
        Events.In(*W, [W] { W->Mnu_Print->trigger(); });
        // The stale print reads its grid again from the window's own folder and file name.
        EXPECT_EQ(Grid_Reads, 3);
        EXPECT_EQ(Read_Paths.back(), Folder.toStdString() + "/test.dta");
        EXPECT_EQ(Printers_Made, Made + 2);
        EXPECT_EQ(Printed_Bars(Printed), Window_Bars(*W));
        EXPECT_EQ(Prints_Row(Printed, Row), Percent);
        EXPECT_TRUE(Has_Text(Printed, "Frequency Distribution"));
        Expect_Own_And_Others();
        EXPECT_FALSE(W->Need_Restore);
        EXPECT_TRUE(Script->Messages().empty());

        // Printed again at once: fresh again, no read.
        Events.In(*W, [W] { W->Print_Result(); });
        EXPECT_EQ(Grid_Reads, 3);
        EXPECT_EQ(Printed_Bars(Printed), Window_Bars(*W));
        State.Units.Unit_System = English_System;
        State.Settings.SC_Window_Pct = 5;
    }
}

TEST_F(Histogram_Prints, AGridThatCannotBeReadAgainIsReportedAndNothingPrinted) {
    test::Switched_Windows Events(State);
    for (const bool Percent : {false, true}) {
        SCOPED_TRACE(Percent);
        Grid_Error.clear();
        Histogram_Window* W = Show_Grid({"", "16", "12", "0", "0"}, Percent);
        ASSERT_NE(W, nullptr);
        Events.Enroll(*W);
        Events.In(*W, [W] { W->Form_Deactivate(); });
        // From here every grid read fails with this message.
        Grid_Error = "File not found";
        State.Units.Unit_System = Metric_System;
        State.Settings.SC_Window_Pct = 8;
        Script->Clear_Log();
        const int Made = Printers_Made;
        Events.In(*W, [W] { W->Print_Result(); });
        // A failed re-read prints nothing and shows one message titled "OLPRA". The window stays
        // stale and the shared units and SC window are untouched.
        EXPECT_EQ(Printers_Made, Made);
        const auto Messages = Script->Messages();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, QStringLiteral("File not found"));
        EXPECT_EQ(Messages[0].Title, QStringLiteral("OLPRA"));
        // Still stale: the next print tries its grid again.
        EXPECT_TRUE(W->Need_Restore);
        EXPECT_EQ(State.Settings.SC_Window_Pct, 8);
        EXPECT_EQ(State.Units.Unit_System, Metric_System);
        State.Units.Unit_System = English_System;
        State.Settings.SC_Window_Pct = 5;
    }
}

// A record inserted in front of the window's record by the profile window:
// the window prints its own record under its new number, not the one that
// took its old number.
TEST_F(Histogram_Windows, AStaleWindowFollowsItsRecordPastAnInsert) {
    for (const bool Percent : {false, true}) {
        SCOPED_TRACE(Percent);
        Test_Info_Rec Alpha = Rotor_Record();
        Alpha.Set(Test_Field::Sprinkler_Name, "ALPHA");
        Test_Info_Rec Delta = test::Profile_Record("360", "6.0");
        Delta.Set(Test_Field::Sprinkler_Name, "DELTA");
        Profile_Path = Write_Profile({Alpha}, "inserted.prf");
        Histogram_Window* W = Show(Rectangular, {"", "40", "40", "0", "0"}, Percent);
        ASSERT_NE(W, nullptr);
        const auto Bars = Window_Bars(*W);
        W->Form_Deactivate();

        Open_Profile File;
        File.Prof_File_Path = Profile_Path;
        ASSERT_TRUE(File.File.Open(Profile_Path));
        File.Prof_Rec_Count = static_cast<std::int16_t>(File.File.Record_Count());
        // Inserting the second record at position 0 puts it ahead of ALPHA, which becomes record
        // 2.
        ASSERT_TRUE(Write_Profile_Record(File, Delta, Save_Mode::Insert, 0).Ok);
        File.File.Close();

        Printed.clear();
        W->Print_Result();
        const auto Names = [this](const char* Name) {
            return std::any_of(Printed.begin(), Printed.end(), [Name](const Recorded_Op& Op) {
                return Op.What == Kind::Text && Op.Text.startsWith(QLatin1String(Name));
            });
        };
        EXPECT_TRUE(Names("ALPHA"));
        EXPECT_FALSE(Names("DELTA"));
        EXPECT_EQ(Printed_Bars(Printed), Bars);
        // The stale print finds ALPHA under its new number and records 2 in its snapshot.
        EXPECT_EQ(W->Snapshot.Record_No, 2);
    }
}

TEST_F(Histogram_Prints, AStaleProfileWindowPrintsWithItsAssumedArcAgain) {
    for (const bool Percent : {false, true}) {
        SCOPED_TRACE(Percent);
        // The overlap window's 180 degree assumption on the record just read.
        Command.Source.Data_File = Profile_Path;
        Command.Source.Record_No = 1;
        ASSERT_FALSE(Reload_Source(State, Command.Source, {}).has_value());
        // The record just read is modified to a 180 degree arc before the window opens without a
        // reload, so the window evaluates the modified record.
        ASSERT_FALSE(Apply_Assumed_Arc(State.Cur_Test, State.Profile, 180).has_value());
        State.Reports.Assumed_Arc = 180;
        Histogram_Window* W = Show(Rectangular, {"", "40", "40", "0", "0"}, Percent, false);
        ASSERT_NE(W, nullptr);
        const auto Row = Fullest_Class_Row(*W);
        W->Form_Deactivate();
        // Another evaluation of the record as tested.
        State.Reports.Assumed_Arc = 0;
        ASSERT_NE(Show(Rectangular, {"", "40", "40", "0", "0"}, Percent), nullptr);
        // The later evaluation at 0 degrees must differ, so the stale print has to bring the 180
        // degree evaluation back to match its bars.
        ASSERT_NE(Window_Bars(*Opened.back()), Window_Bars(*W));

        W->Print_Result();
        // After the print the current test again shows the 180 degree arc, and the page carries
        // the arc note.
        EXPECT_EQ(State.Cur_Test.Get(Test_Field::Degree_Of_Arc).substr(0, 3), "180");
        EXPECT_EQ(Printed_Bars(Printed), Window_Bars(*W));
        EXPECT_EQ(Prints_Row(Printed, Row), Percent);
        EXPECT_TRUE(
            Has_Text(Printed, QStringLiteral("Arc, mins/rev., and appl. rate modified to assume "
                                             "180° arc")));
        State.Reports.Assumed_Arc = 0;
    }
}

} // namespace
} // namespace olpra
