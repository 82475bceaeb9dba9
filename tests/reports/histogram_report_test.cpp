/*
 * Tests the histogram printouts by running Print_Histogram and Print_Histogram_Classes against a
 * Recording_Canvas, which logs every drawing op. Each test then searches that log for lines,
 * rectangles and texts at page coordinates worked out from the counts it set. The fixture fills a
 * Program_State with 42 class counts and the spacing settings. Free helpers pull the grid levels,
 * level labels and bar faces out of the op list. Other tests make the canvas fail at a chosen op
 * to check the error path, and a last test prints real PDFs and reads them back with poppler
 * tools.
 */
#include "reports/histogram_report.h"

#include <QColor>
#include <QImage>
#include <QPrinter>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/pdf_tools.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "engine/units.h"
#include "platform/dialogs.h"
#include "platform/printer_canvas.h"
#include "platform/recording_canvas.h"
#include "reports/report_frame.h"
#include "support/report_fixtures.h"

namespace olpra {
namespace {

using platform::Recorded_Op;
using platform::Recording_Canvas;
using Kind = Recorded_Op::Kind;

// Relative tolerance of 1e-6 of |B|, but never tighter than 1e-6 absolute, so values near zero
// still compare sensibly; for B = 180 the allowed error is 1.8e-4.
bool Near(double A, double B) {
    return std::fabs(A - B) < 1e-6 * std::max(1.0, std::fabs(B));
}

// Endpoints must match in the given order; the same segment recorded from (X2,Y2) to (X1,Y1) does
// not match.
bool Same_Line(const Recorded_Op& Op, double X1, double Y1, double X2, double Y2) {
    return Op.What == Kind::Line && Near(Op.A.x(), X1) && Near(Op.A.y(), Y1) &&
           Near(Op.B.x(), X2) && Near(Op.B.y(), Y2);
}

bool Has_Line(const Recording_Canvas& P, double X1, double Y1, double X2, double Y2) {
    return std::any_of(P.Ops().begin(), P.Ops().end(),
                       [&](const Recorded_Op& Op) { return Same_Line(Op, X1, Y1, X2, Y2); });
}

// Used mostly on End_Doc, to prove the printout closed its document exactly once.
int Count(const Recording_Canvas& P, Kind What) {
    return static_cast<int>(std::count_if(P.Ops().begin(), P.Ops().end(),
                                          [&](const auto& Op) { return Op.What == What; }));
}

// The grid levels of a chart of height H: the receding edges from the front
// axis to the wall (the one at the frame's top excepted).
std::vector<int> Levels(const Recording_Canvas& P, double H, double Dy) {
    std::vector<int> Out;
    for (const Recorded_Op& Op : P.Ops()) {
        // A level is a line from x = -2 to x = -1.25 that rises by the depth Dy. The line at 1.05
        // H has the same shape and is filtered out by its height. Levels are rounded to whole
        // numbers, which the integer steps used by the tests allow.
        if (Op.What == Kind::Line && Near(Op.A.x(), -2) && Near(Op.B.x(), -1.25) &&
            Near(Op.B.y() - Op.A.y(), Dy) && !Near(Op.A.y(), 1.05 * H)) {
            Out.push_back(static_cast<int>(std::lround(Op.A.y())));
        }
    }
    return Out;
}

// The texts right-aligned at x = 85 (the level labels), in order.
std::vector<Recorded_Op> Level_Labels(const Recording_Canvas& P) {
    std::vector<Recorded_Op> Out;
    for (const Recorded_Op& Op : P.Texts()) {
        // A text counts as a level label when its left x plus its measured width lands on 85. This
        // relies on Text_Width giving the same width the report used to right-align it.
        if (Near(Op.A.x() + P.Text_Width(Op.Text), 85)) {
            Out.push_back(Op);
        }
    }
    return Out;
}

// The bar faces: boxes filled with a colour, in drawing order.
std::vector<Recorded_Op> Faces(const Recording_Canvas& P) {
    std::vector<Recorded_Op> Out;
    for (const Recorded_Op& Op : P.Ops()) {
        // A face has the same pen and fill colour. Fills of grey 220,220,220 are excluded, and the
        // outline drawn after each face has no fill, so neither is counted.
        if (Op.What == Kind::Rect && Op.Fill && Op.Color == *Op.Fill &&
            Op.Fill != QColor(220, 220, 220)) {
            Out.push_back(Op);
        }
    }
    return Out;
}

class HistogramReport : public testing::Test {
protected:
    // Every test starts from this state and then changes the classes, Hist_Cells, Hist_Top or the
    // spacing type before printing.
    HistogramReport() {
        test::Set_Report_State(State, "Histogram");
        State.Spacing = {Rectangular, 30, 30, 0, 0, Source_Profile};
        State.Stats.Stat_Mean = 0.5f;
    }

    // Classes 0 to 41 from Counts (the rest 0), Hist_Max their largest.
    void Set_Classes(std::vector<float> Counts) {
        // Counts is taken by value and padded with zeros, or cut, to exactly 42 classes. An empty
        // list gives 42 zeros and a Hist_Max of 0, which the nothing-counted test depends on.
        Counts.resize(42, 0.0f);
        State.Hist.Hist_Classes = Counts;
        // Class 41 is included, so it can set the chart's height even though the table never lists
        // it (Hist_Max 60 gives a top of 180 later on).
        State.Hist.Hist_Max = *std::max_element(Counts.begin(), Counts.end());
    }

    // A fresh canvas per call keeps ops from an earlier print out of the log.
    Recording_Canvas Print() {
        Recording_Canvas P;
        Print_Histogram(P, State);
        return P;
    }

    Recording_Canvas Print_Classes() {
        Recording_Canvas P;
        Print_Histogram_Classes(P, State);
        return P;
    }

    // Tests change State between prints and read Reports.Print_Err back after failures.
    Program_State State;
    platform::Scoped_Script Script;
};

// ---------------------------------------------------------------------------
// The frequency distribution

TEST_F(HistogramReport, GridLevelStepsAndTheirLabels) {
    // H becomes the tallest class. Step is the expected level spacing, which in every case equals
    // H/6 rounded down, at least 1. Labels are the expected level texts: one decimal below 50,
    // none from 50 up, so the 49 and 50 cases pin the switch.
    struct Case {
        float H;
        int Step;
        std::vector<const char*> Labels;
    };
    const Case Cases[] = {
        {37, 6, {"6.0", "12.0", "18.0", "24.0", "30.0", "36.0"}},
        {120, 20, {"20", "40", "60", "80", "100", "120"}},
        {5, 1, {"1.0", "2.0", "3.0", "4.0", "5.0"}},
        {49, 8, {"8.0", "16.0", "24.0", "32.0", "40.0", "48.0"}},
        {50, 8, {"8", "16", "24", "32", "40", "48"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.H);
        // Every other class holds 1, so class 20 alone sets Hist_Max.
        std::vector<float> Counts(42, 1.0f);
        Counts[20] = C.H;
        Set_Classes(Counts);
        const Recording_Canvas P = Print();
        ASSERT_TRUE(Script->Messages().empty());
        // The chart's scale: x -18 to 102, y from 2 H down to -0.5 H.
        EXPECT_EQ(P.Scale_Left(), -18);
        EXPECT_EQ(P.Scale_Width(), 120);
        // The y axis points up and spans 2 H down to -0.5 H; for H = 37 that is 74 to -18.5.
        EXPECT_NEAR(P.Scale_Top(), 2 * C.H, 1e-9);
        EXPECT_NEAR(P.Scale_Height(), -2.5 * C.H, 1e-9);
        // Dy is the depth by which back edges sit above front edges: 37/64 = 0.578 for H = 37.
        const double Dy = C.H / 64.0;

        std::vector<int> Wanted;
        for (int J = 0; J <= C.H; J += C.Step) {
            Wanted.push_back(J);
        }
        EXPECT_EQ(Levels(P, C.H, Dy), Wanted);
        const std::vector<Recorded_Op> Labels = Level_Labels(P);
        ASSERT_EQ(Labels.size(), C.Labels.size());
        for (std::size_t I = 0; I < Labels.size(); ++I) {
            EXPECT_EQ(Labels[I].Text, QString::fromLatin1(C.Labels[I]));
            // Its bottom on the level's back line.
            const double J = static_cast<double>(Wanted[I + 1]);
            // A's y is the text's top, so subtracting the text height gives its bottom, which must
            // sit on the level raised by Dy.
            EXPECT_TRUE(Near(Labels[I].A.y() - P.Text_Height(Labels[I].Text), J + Dy))
                << Labels[I].A.y();
            // The level's line runs along the wall from its left to its
            // right edge.
            EXPECT_TRUE(Has_Line(P, -1.25, J + Dy, -0.6, J + Dy));
            EXPECT_TRUE(Has_Line(P, 81.35, J + Dy, 85.75, J + Dy));
        }
        // The back wall and the title above it.
        EXPECT_TRUE(Has_Line(P, -1.25, 1.05 * C.H + Dy, 85.75, 1.05 * C.H + Dy));
        const Recorded_Op* Title = P.Find_Text("Frequency Distribution");
        ASSERT_NE(Title, nullptr);
        EXPECT_TRUE(Title->Font.Bold);
        // The title sits at 1.1 H + Dy and is centred on x = 40, the middle of the 0 to 80 class
        // axis (class K at x = 2K).
        EXPECT_TRUE(Near(Title->A.y(), 1.1 * C.H + Dy));
        EXPECT_TRUE(Near(Title->A.x() + P.Text_Width(Title->Text) / 2, 40));
        // The print call ends the document itself, so End_Doc is the last op and occurs only once.
        EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
        EXPECT_EQ(Count(P, Kind::End_Doc), 1);
    }
}

TEST_F(HistogramReport, BarsTheirShadesAndTheGridBehindThem) {
    // H = 37: levels every 6 cells.  Class 5 exactly as tall as level 12,
    // class 10 empty.
    std::vector<float> Counts(42, 0.0f);
    // H = 37 gives Dy = 0.578 and T = 3.7, a tenth of the tallest class. T is the tick length
    // scale here and in the other tests.
    Counts[0] = 3;
    Counts[5] = 12;
    Counts[20] = 37;
    Counts[40] = 7;
    Set_Classes(Counts);
    const Recording_Canvas P = Print();
    const double Dy = 37 / 64.0;
    const double T = 3.7;

    const std::vector<Recorded_Op> F = Faces(P);
    ASSERT_EQ(F.size(), 4u);
    // Shade follows the class index, not the count. Red and green match 255*(41-K)/41 rounded:
    // class 5 gives 255*36/41 = 223.9, so 224, and class 40 gives 6.2, so 6.
    const struct {
        int K;
        QColor Colour;
    } Bars[] = {{0, QColor(255, 255, 255)},
                {5, QColor(224, 224, 255)},
                {20, QColor(131, 131, 255)},
                {40, QColor(6, 6, 255)}};
    for (std::size_t I = 0; I < 4; ++I) {
        const int K = Bars[I].K;
        SCOPED_TRACE(K);
        // Class K's face is centred at x = 2K, 1.2 wide, and runs from 0 up to its count.
        const double X = 2.0 * K;
        const double V = Counts[static_cast<std::size_t>(K)];
        EXPECT_EQ(*F[I].Fill, Bars[I].Colour);
        EXPECT_TRUE(Near(std::min(F[I].A.x(), F[I].B.x()), X - 0.6));
        EXPECT_TRUE(Near(std::max(F[I].A.x(), F[I].B.x()), X + 0.6));
        EXPECT_TRUE(Near(std::min(F[I].A.y(), F[I].B.y()), 0));
        EXPECT_TRUE(Near(std::max(F[I].A.y(), F[I].B.y()), V));
        // The back and receding edges.
        EXPECT_TRUE(Has_Line(P, X + 1.35, Dy, X + 1.35, V + Dy));
        EXPECT_TRUE(Has_Line(P, X + 0.15, V + Dy, X + 1.35, V + Dy));
        EXPECT_TRUE(Has_Line(P, X - 0.6, V, X + 0.15, V + Dy));
        EXPECT_TRUE(Has_Line(P, X + 0.6, V, X + 1.35, V + Dy));
        EXPECT_TRUE(Has_Line(P, X + 0.6, 0, X + 1.35, Dy));
        // The black outline drawn over the face, not filled.
        const auto Face = std::find_if(P.Ops().begin(), P.Ops().end(), [&](const Recorded_Op& Op) {
            return Op.What == Kind::Rect && Op.Fill == Bars[I].Colour;
        });
        ASSERT_NE(Face, P.Ops().end());
        const Recorded_Op& Outline = *(Face + 1);
        EXPECT_EQ(Outline.What, Kind::Rect);
        EXPECT_FALSE(Outline.Fill.has_value());
        EXPECT_EQ(Outline.Color, QColor(Qt::black));
    }
    // Ticks: long under 0, 20 and 40, short elsewhere; an empty class has
    // its tick and nothing of a bar.
    EXPECT_TRUE(Has_Line(P, 0, 0, 0, -T / 2));
    EXPECT_TRUE(Has_Line(P, 40, 0, 40, -T / 2));
    EXPECT_TRUE(Has_Line(P, 80, 0, 80, -T / 2));
    EXPECT_TRUE(Has_Line(P, 20, 0, 20, -T / 4));
    // The slot spans class 10's face (19.4 to 20.6) and back edges (to 21.35). It stops short of
    // 21.4, so the grid piece from 19.35 to 21.4 through the slot is not taken for a bar edge.
    const auto In_Slot = [](double X) { return X > 19.3 && X < 21.36; };
    for (const Recorded_Op& Op : P.Ops()) {
        const bool Tick = Near(Op.A.x(), 20) && Near(Op.B.x(), 20);
        if ((Op.What == Kind::Line || Op.What == Kind::Rect) && In_Slot(Op.A.x()) &&
            In_Slot(Op.B.x()) && !Tick) {
            ADD_FAILURE() << "class 10 has a bar edge at " << Op.A.x() << "," << Op.A.y();
        }
    }
    // Grid pieces: through the empty class 10 at every level; behind a bar
    // from the level it reaches on (class 5 holds 12, class 40 holds 7),
    // never behind class 20, which stands above the top level.
    for (int J = 0; J <= 36; J += 6) {
        SCOPED_TRACE(J);
        const double Y = J + Dy;
        EXPECT_TRUE(Has_Line(P, 20 - 0.65, Y, 21.4, Y));
        EXPECT_EQ(Has_Line(P, 10 - 0.65, Y, 11.4, Y), J >= 12);
        EXPECT_FALSE(Has_Line(P, 40 - 0.65, Y, 41.4, Y));
        EXPECT_EQ(Has_Line(P, 80 - 0.65, Y, 81.4, Y), J >= 12);
    }
}

TEST_F(HistogramReport, TheClassAxisRow) {
    // The tallest class is 3, so T = 0.3 and the labels' top sits at -0.15.
    Set_Classes({1, 2, 3});
    const Recording_Canvas P = Print();
    const double T = 0.3;
    for (const auto& [Text, X] :
         {std::pair{"-100%", 0.0}, std::pair{"+100%", 80.0}, std::pair{"Mean", 40.0},
          std::pair{"Drier", 20.0}, std::pair{"Wetter", 60.0}}) {
        SCOPED_TRACE(Text);
        const Recorded_Op* Op = P.Find_Text(QString::fromLatin1(Text));
        ASSERT_NE(Op, nullptr);
        EXPECT_TRUE(Near(Op->A.y(), -T / 2));
        EXPECT_TRUE(Near(Op->A.x() + P.Text_Width(Op->Text) / 2, X));
    }
    // Ya is half a text height below the labels' top, which is the middle of the label row. The
    // strokes below are checked at that height.
    const double Ya = -T / 2 - P.Text_Height() / 2;
    EXPECT_TRUE(Has_Line(P, 6, Ya, 9, Ya + 0.2 * T));
    EXPECT_TRUE(Has_Line(P, 74, Ya, 71, Ya - 0.2 * T));
    EXPECT_TRUE(Has_Line(P, 24, Ya, 32, Ya));
    EXPECT_TRUE(Has_Line(P, 65.5, Ya, 74, Ya));
}

TEST_F(HistogramReport, SingleHeadHasTwoTitleLinesAndNoStatisticsBox) {
    Set_Classes({4, 8, 2});
    const Recording_Canvas Full = Print();
    EXPECT_NE(Full.Find_Text("Uniformity Evaluation"), nullptr);
    EXPECT_NE(Full.Find_Text("Distr. Uniformity"), nullptr);

    // Only the spacing type changes; the same classes are printed again.
    State.Spacing.Spc_Type = Single_Head;
    const Recording_Canvas P = Print();
    EXPECT_EQ(P.Find_Text("Uniformity Evaluation"), nullptr);
    EXPECT_NE(P.Find_Text("Irrigation Lab"), nullptr);
    EXPECT_EQ(P.Find_Text("Distr. Uniformity"), nullptr);
    // The chart is the same.
    EXPECT_EQ(Faces(P).size(), Faces(Full).size());
    EXPECT_NE(P.Find_Text("Frequency Distribution"), nullptr);
    EXPECT_EQ(Count(P, Kind::End_Doc), 1);
    EXPECT_TRUE(Script->Messages().empty());
}

TEST_F(HistogramReport, NothingCountedPrintsTheFrameOverAnExtentOfOne) {
    // With no counts, the zero maximum is treated as an extent of 1. That gives scale heights of
    // -2.5 and -3.5, and a depth of |height| * 0.00625.
    Set_Classes({});
    State.Hist.Hist_Cells = 0;
    State.Hist.Hist_Top = 0;
    for (const bool Classes : {false, true}) {
        SCOPED_TRACE(Classes);
        Recording_Canvas P;
        Classes ? Print_Histogram_Classes(P, State) : Print_Histogram(P, State);
        EXPECT_TRUE(Script->Messages().empty());
        EXPECT_FALSE(State.Reports.Print_Err);
        // The classes report spans 3.5 extents against the frequency report's 2.5.
        EXPECT_NEAR(P.Scale_Height(), Classes ? -3.5 : -2.5, 1e-9);
        EXPECT_TRUE(Faces(P).empty());
        EXPECT_TRUE(Level_Labels(P).empty());
        EXPECT_EQ(Levels(P, 1, std::fabs(P.Scale_Height()) * 0.00625), std::vector<int>{0});
        EXPECT_NE(P.Find_Text("Frequency Distribution"), nullptr);
        EXPECT_EQ(Count(P, Kind::End_Doc), 1);
        // Every op must have finite coordinates, so nothing was computed by dividing by the zero
        // extent.
        for (const Recorded_Op& Op : P.Ops()) {
            EXPECT_TRUE(std::isfinite(Op.A.x()) && std::isfinite(Op.A.y()));
        }
    }
}

TEST_F(HistogramReport, APrinterFailureIsReportedOnceAndEndsTheDocument) {
    Set_Classes({4, 8, 2});
    int Header_Ops = 0;
    int Page_Ops = 0;
    {
        Recording_Canvas P;
        Print_Report_Header(P, State, 1);
        // The op count of the header alone, less one, serves as an index inside the page just past
        // the header.
        Header_Ops = static_cast<int>(P.Ops().size()) - 1;
        const Recording_Canvas Q = Print();
        // A full page's op count less two puts a failure near the end, at the title, which is then
        // expected to be missing.
        Page_Ops = static_cast<int>(Q.Ops().size()) - 2;
    }
    struct Case {
        const char* Name;
        int Fail_At;
    };
    for (const Case& K : {Case{"header", 1}, Case{"statistics box", Header_Ops + 2},
                          Case{"bars", Header_Ops + 60}, Case{"title", Page_Ops}}) {
        SCOPED_TRACE(K.Name);
        Script->Clear_Log();
        for (const bool Classes : {false, true}) {
            Recording_Canvas P;
            // Fail_At takes the op number that fails; for example, Header_Ops + 60 lands among the
            // bars.
            P.Fail_At(K.Fail_At);
            Classes ? Print_Histogram_Classes(P, State) : Print_Histogram(P, State);
            EXPECT_TRUE(State.Reports.Print_Err);
            EXPECT_FALSE(P.Document_Open());
            EXPECT_EQ(Count(P, Kind::End_Doc), 1);
            // Nothing after the failure.
            const int Before = K.Fail_At - 1;
            // Only the Before successful ops plus two more are logged, or a single op when the
            // very first one fails. For example, Fail_At 10 leaves 11 ops.
            EXPECT_EQ(static_cast<int>(P.Ops().size()), Before + (Before > 0 ? 2 : 1));
            EXPECT_EQ(P.Find_Text("Frequency Distribution"), nullptr);
        }
        const auto Messages = Script->Messages();
        // Clear_Log runs per case, and both report variants are printed, so two messages mean each
        // failed print reported exactly once.
        ASSERT_EQ(Messages.size(), 2u);
        for (const auto& M : Messages) {
            EXPECT_EQ(M.Text, QStringLiteral("Printer Error"));
            EXPECT_EQ(M.Title, QStringLiteral("OLPRA"));
        }
    }
}

// ---------------------------------------------------------------------------
// The histogram in absolute classes

class HistogramClassesReport : public HistogramReport {
protected:
    // Widths and places in the page units of the header (x -5 to 90 over
    // the printable width, the body font at 10 points).
    static double Page_Width(const QString& Text) {
        // Measured on a fresh canvas scaled like the header, from x -5 to 90 at 10 points, so the
        // chart's scale does not distort the width.
        Recording_Canvas Q;
        Q.Scale_Corners(-5, 0, 90, 76);
        Q.Set_Font_Size(10);
        return Q.Text_Width(Text);
    }

    QString Rate(double V) const {
        // Formats with the current units' depth pattern. The tests show it leaves a trailing
        // space, as in "2.000 ".
        return QString::fromStdString(Format_Pattern(V, State.Units.Cur_Units.Depth_Format));
    }

    // The table's label of class K: the centre of the class.
    QString Label(int K) const { return Rate(State.Hist.Hist_Top / 41.0f * static_cast<float>(K)); }
};

TEST_F(HistogramClassesReport, TheTableGivesEachClassItsCentreAndShare) {
    // 100 cells, 12 of them in class 5; class 41 holds the most.
    std::vector<float> Counts(42, 0.0f);
    Counts[0] = 20;
    Counts[5] = 12;
    Counts[33] = 5;
    Counts[40] = 3;
    Counts[41] = 60;
    Set_Classes(Counts);
    // Shares are count over Hist_Cells, so class 5's count of 12 prints as 12.0%.
    State.Hist.Hist_Cells = 100;
    State.Hist.Hist_Top = 2.05f;
    const Recording_Canvas P = Print_Classes();
    ASSERT_TRUE(Script->Messages().empty());

    // Every class 0 to 40 has its "label = " and its share, in four
    // columns; class 41 has none.
    std::vector<Recorded_Op> Labels, Shares;
    const std::vector<Recorded_Op> Texts = P.Texts();
    // Each text ending in " = " is a label and the next text is its share; starting at 1 keeps I -
    // 1 valid.
    for (std::size_t I = 1; I < Texts.size(); ++I) {
        if (Texts[I - 1].Text.endsWith(QStringLiteral(" = "))) {
            Labels.push_back(Texts[I - 1]);
            Shares.push_back(Texts[I]);
        }
    }
    // Classes 0 to 40 give 41 rows; class 41 holds 60 but gets no row.
    ASSERT_EQ(Labels.size(), 41u);
    ASSERT_EQ(Shares.size(), 41u);
    // Printed row by row: the index of class K's texts.
    const double Y0 = Labels[0].A.y();
    // The table is printed row by row across four columns of 11, so class K sits at column K/11
    // and row K%11. Its index is the number of labels in earlier rows plus its column. For class
    // 40 (row 7, column 3) that is 7*4 + 3 = 31.
    const auto Index_Of = [&](int K) {
        const int Row = K % 11;
        return static_cast<std::size_t>(
            std::count_if(Labels.begin(), Labels.end(),
                          [&](const Recorded_Op& Op) { return Op.A.y() < Y0 + Row - 1e-9; }) +
            K / 11);
    };
    for (int K = 0; K <= 40; ++K) {
        SCOPED_TRACE(K);
        const int Column = K / 11;
        const int Row = K % 11;
        const std::size_t I = Index_Of(K);
        ASSERT_LT(I, Labels.size());
        const Recorded_Op& L = Labels[I];
        const Recorded_Op& S = Shares[I];
        EXPECT_EQ(L.Text, Label(K) + " = ");
        EXPECT_TRUE(L.Font.Bold);
        EXPECT_FALSE(S.Font.Bold);
        EXPECT_TRUE(Near(L.A.y(), Y0 + Row));
        EXPECT_TRUE(Near(S.A.y(), Y0 + Row));
        // The label (without " = ") ends at 12, 31, 50, 69; the share at 19,
        // 38, 57, 76.
        EXPECT_NEAR(L.A.x() + Page_Width(Label(K)), 19 * Column + 12, 1e-9);
        EXPECT_NEAR(S.A.x() + Page_Width(S.Text), 19 * Column + 19, 1e-9);
        EXPECT_EQ(S.Text, QString::fromStdString(Format_Pattern(
                              Counts[static_cast<std::size_t>(K)] / 100.0, "#0.0%")));
    }
    // Class 5 of 100 cells: the sixth row of the first column; 0.25 x 5.
    EXPECT_EQ(Labels[Index_Of(5)].Text, QStringLiteral("0.250  = "));
    EXPECT_EQ(Shares[Index_Of(5)].Text, QStringLiteral("12.0%"));
    // The fourth column stops after class 40, in its eighth row.
    EXPECT_EQ(Label(40), QStringLiteral("2.000 "));
    // Column 3 holds classes 33 to 40, so rows 8 to 10 carry only three labels.
    for (int Row = 8; Row <= 10; ++Row) {
        EXPECT_EQ(std::count_if(Labels.begin(), Labels.end(),
                                [&](const Recorded_Op& Op) { return Near(Op.A.y(), Y0 + Row); }),
                  3);
    }
    EXPECT_EQ(Labels[Index_Of(40)].Text, QStringLiteral("2.000  = "));
    EXPECT_TRUE(Near(Labels[Index_Of(40)].A.y(), Y0 + 7));
    EXPECT_EQ(P.Find_Text(Label(41) + " = "), nullptr);

    // Class 41 still sets the chart's height: 60 cells, levels every 10.
    EXPECT_NEAR(P.Scale_Top(), 180, 1e-9);
    EXPECT_NEAR(P.Scale_Height(), -210, 1e-9);
    const double Dy = 210 * 0.00625;
    EXPECT_EQ(Levels(P, 60, Dy), (std::vector<int>{0, 10, 20, 30, 40, 50, 60}));
    // No bar for it either: the faces of classes 0, 5, 33 and 40.
    EXPECT_EQ(Faces(P).size(), 4u);
    // The class axis: 0, the centre of class 40 and of class 20.
    const double T = 6;
    for (const auto& [Text, X] :
         {std::pair{Rate(0), 0.0}, std::pair{Label(40), 80.0}, std::pair{Label(20), 40.0}}) {
        SCOPED_TRACE(Text.toStdString());
        const QString& Wanted = Text;
        const auto Found = std::find_if(Texts.begin(), Texts.end(), [&](const auto& Op) {
            return Op.Text == Wanted && Near(Op.A.y(), -T / 2);
        });
        ASSERT_NE(Found, Texts.end());
        EXPECT_TRUE(Near(Found->A.x() + P.Text_Width(Text) / 2, X));
    }
    EXPECT_EQ(Label(20), QStringLiteral("1.000 "));
    EXPECT_NE(P.Find_Text("Drier"), nullptr);
    EXPECT_NE(P.Find_Text("Wetter"), nullptr);
    EXPECT_EQ(P.Find_Text("Mean"), nullptr);
    // The title two depths above the top.
    const Recorded_Op* Title = P.Find_Text("Frequency Distribution");
    ASSERT_NE(Title, nullptr);
    // The title sits at 1.1 H = 66, raised by twice the depth: 68.625.
    EXPECT_TRUE(Near(Title->A.y(), 66 + 2 * Dy));
    EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
}

TEST_F(HistogramClassesReport, LevelsAreSharesOfAllCells) {
    std::vector<float> Counts(42, 0.0f);
    Counts[10] = 37;
    Counts[11] = 20;
    Set_Classes(Counts);
    State.Hist.Hist_Cells = 400;
    State.Hist.Hist_Top = 1;
    const Recording_Canvas P = Print_Classes();
    // The depth is 37 * 3.5 * 0.00625 = 0.809. With 400 cells, level 6 is labelled 6/400 = 1.5%
    // and level 36 is labelled 9.0%.
    EXPECT_EQ(Levels(P, 37, 37 * 3.5 * 0.00625), (std::vector<int>{0, 6, 12, 18, 24, 30, 36}));
    std::vector<QString> Texts;
    for (const Recorded_Op& Op : Level_Labels(P)) {
        Texts.push_back(Op.Text);
    }
    // The table's shares end at 76, left of the labels' 85.
    EXPECT_EQ(Texts, (std::vector<QString>{"1.5%", "3.0%", "4.5%", "6.0%", "7.5%", "9.0%"}));
}

TEST_F(HistogramClassesReport, SingleHeadStartsTheTableSixUnitsBelowTheHeader) {
    Set_Classes({5, 5});
    State.Hist.Hist_Cells = 10;
    State.Hist.Hist_Top = 1;
    State.Spacing.Spc_Type = Single_Head;
    Recording_Canvas Header;
    // Current_Y after printing the header alone marks where the page body starts.
    Print_Report_Header(Header, State, 0);
    const double Y = Header.Current_Y();
    const Recording_Canvas P = Print_Classes();
    EXPECT_EQ(P.Find_Text("Uniformity Evaluation"), nullptr);
    EXPECT_EQ(P.Find_Text("Distr. Uniformity"), nullptr);
    const Recorded_Op* First = P.Find_Text(Label(0) + " = ");
    ASSERT_NE(First, nullptr);
    EXPECT_TRUE(Near(First->A.y(), Y + 6));
    // 5 of 10 cells gives 50.0%.
    EXPECT_NE(P.Find_Text("50.0%"), nullptr);
}

// ---------------------------------------------------------------------------
// On paper

TEST_F(HistogramReport, APdfPageWithItsTitleAndBlueBars) {
    // Both tools are run below, so the test is skipped when either is not on the PATH.
    for (const char* Tool : {"pdftotext", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(Tool)).isEmpty()) {
            GTEST_SKIP() << Tool << " (poppler-utils) is not installed";
        }
    }
    std::vector<float> Counts(42, 0.0f);
    // Classes 15 to 40 hold their own index, and 700 cells leave every share under 6%.
    for (int K = 15; K <= 40; ++K) {
        Counts[static_cast<std::size_t>(K)] = static_cast<float>(K);
    }
    Set_Classes(Counts);
    State.Hist.Hist_Cells = 700;
    State.Hist.Hist_Top = 1;
    for (const bool Classes : {false, true}) {
        SCOPED_TRACE(Classes);
        QTemporaryDir Dir;
        ASSERT_TRUE(Dir.isValid());
        const QString File = Dir.filePath(QStringLiteral("histogram.pdf"));
        QPrinter Printer(QPrinter::HighResolution);
        platform::Printer_Canvas::Set_Pdf_Output(Printer, File);
        {
            // The canvas lives in its own block, so it is destroyed before the tools read the
            // file.
            platform::Printer_Canvas Canvas(Printer);
            Classes ? Print_Histogram_Classes(Canvas, State) : Print_Histogram(Canvas, State);
            EXPECT_FALSE(Canvas.Document_Open());
        }
        EXPECT_TRUE(Script->Messages().empty());
        EXPECT_FALSE(State.Reports.Print_Err);
        const QString Text = test::Run_Tool(QStringLiteral("pdftotext"),
                                            {QStringLiteral("-raw"), File, QStringLiteral("-")})
                                 .value_or(QString())
                                 .simplified();
        EXPECT_TRUE(Text.contains(QStringLiteral("Frequency Distribution"))) << Text.toStdString();
        EXPECT_TRUE(Text.contains(QStringLiteral("Drier"))) << Text.toStdString();
        // The classes variant labels its axis with rates, so "+100%" appears only in the frequency
        // variant.
        EXPECT_EQ(Text.contains(QStringLiteral("+100%")), !Classes) << Text.toStdString();

        const QString Root = File + QStringLiteral("-page");
        // Rendering at 72 dpi with anti-aliasing off keeps bar colours exact. With -singlefile,
        // the page is written as Root plus ".png".
        ASSERT_TRUE(test::Run_Tool(
            QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), QStringLiteral("-aa"), QStringLiteral("no"),
             QStringLiteral("-aaVector"), QStringLiteral("no"), File, Root}));
        const QImage Page(Root + QStringLiteral(".png"));
        ASSERT_FALSE(Page.isNull());
        // The deep blue of the last bars fills a patch of the page.
        int Deep_Blue = 0;
        for (int Y = 0; Y < Page.height(); ++Y) {
            for (int X = 0; X < Page.width(); ++X) {
                const QColor C = Page.pixelColor(X, Y);
                // This needs nearly pure blue with equal red and green below 40. Class 40's face,
                // at (6,6,255), qualifies.
                Deep_Blue += C.blue() >= 250 && C.red() == C.green() && C.red() < 40;
            }
        }
        EXPECT_GT(Deep_Blue, 20);
    }
}

} // namespace
} // namespace olpra
