/*
 * Tests Print_Distribution_Curve by drawing it on a recording canvas and checking the recorded
 * operations. Plot_Of sorts everything from the first recorded ellipse onward into dots, green
 * value and area lines, other lines, frames and labels, so the header and statistics box are
 * skipped only while they draw no ellipse. The fixture fills Program_State, and Set_Values places
 * the sorted values from index 1. Print draws onto a Width_Canvas, which also keeps pen widths.
 * Later tests cover printer failures part-way through the page and a real PDF read back with
 * poppler tools.
 */
#include "reports/field_area_report.h"

#include <QColor>
#include <QPointF>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/units.h"
#include "platform/dialogs.h"
#include "platform/printer_canvas.h"
#include "platform/recording_canvas.h"
#include "reports/report_frame.h"
#include "support/pdf_tools.h"

namespace olpra {
namespace {

using platform::Recorded_Op;
using platform::Recording_Canvas;
using Kind = Recorded_Op::Kind;

// Exact colours that Plot_Of and the tests compare recorded colours against: green marks grid
// lines, blue the dots and black the fitted line.
const QColor Blue(0, 0, 255);
const QColor Green(0, 255, 0);
const QColor Black(0, 0, 0);

// Also keeps the width of every line.
class Width_Canvas : public Recording_Canvas {
public:
    // Keyed by the index of the op the base class has just appended, so it lines up with the
    // indices kept in Plot.
    std::map<std::size_t, int> Width_Of; // by index in Ops()

protected:
    void Device_Line(QPointF A, QPointF B, const platform::Pen_State& Pen) override {
        // The base call must come first so that its op exists and Ops().size() - 1 is that op's
        // index; swapping them would put each width one op early.
        Recording_Canvas::Device_Line(A, B, Pen);
        Width_Of[Ops().size() - 1] = Pen.Width;
    }
};

// What the plot drew, after the header and the statistics box, in order.
struct Plot {
    // Indices into Ops() rather than copies, so tests can check drawing order, such as the fit
    // coming after the last dot.
    std::vector<std::size_t> Dots, Value_Lines, Area_Lines, Black_Lines, Frames;
    std::vector<Recorded_Op> Labels;
};

class FieldAreaReport : public testing::Test {
protected:
    // Each test starts from this state: English units, a blank current test, rectangular 40 by 40
    // spacing and a mean of 0.5.
    FieldAreaReport() {
        Set_English_Units(State.Units);
        State.Reports.Org_Name = "Irrigation Lab";
        State.Cur_Test.Bytes.fill(' ');
        State.Spacing = {Rectangular, 40, 40, 0, 0, Source_Profile};
        State.Stats.Stat_Mean = 0.5f;
    }

    // Hist_Classes as the sort leaves them: entry 0 unused, then Values.
    void Set_Values(const std::vector<float>& Values) {
        State.Hist.Hist_Classes.assign(1, 0.0f);
        State.Hist.Hist_Classes.insert(State.Hist.Hist_Classes.end(), Values.begin(), Values.end());
    }

    // N values falling evenly from Top to Bottom.
    void Set_Falling(int N, float Top, float Bottom) {
        std::vector<float> V;
        for (int I = 0; I < N; ++I) {
            // For example, N = 10, Top 1.8 and Bottom 0.2 step by -1.6 / 9, so I = 9 gives exactly
            // 0.2; N == 1 avoids dividing by zero.
            V.push_back(N == 1 ? Top : Top + (Bottom - Top) * static_cast<float>(I) / (N - 1));
        }
        Set_Values(V);
    }

    Width_Canvas Print() {
        // A fresh canvas on every call, so a loop over cases never mixes ops from two prints.
        Width_Canvas P;
        Print_Distribution_Curve(P, State);
        return P;
    }

    // The plot's part of the page: everything after the statistics box.
    static Plot Plot_Of(const Recording_Canvas& P) {
        const auto& Ops = P.Ops();
        std::size_t Start = 0;
        // With no ellipse, Start stays 0 and the whole page gets classified.
        for (std::size_t I = 0; I < Ops.size(); ++I) {
            if (Ops[I].What == Kind::Ellipse) {
                Start = I;
                break;
            }
        }
        Plot Out;
        for (std::size_t I = Start; I < Ops.size(); ++I) {
            const Recorded_Op& Op = Ops[I];
            // A green line is a value line when horizontal and an area line otherwise.
            if (Op.What == Kind::Ellipse) {
                Out.Dots.push_back(I);
            } else if (Op.What == Kind::Line && Op.Color == Green) {
                (Op.A.y() == Op.B.y() ? Out.Value_Lines : Out.Area_Lines).push_back(I);
            } else if (Op.What == Kind::Line) {
                // Any other line after the start counts here; the tests expect only the fitted
                // line.
                Out.Black_Lines.push_back(I);
            } else if (Op.What == Kind::Rect) {
                Out.Frames.push_back(I);
            } else if (Op.What == Kind::Text) {
                Out.Labels.push_back(Op);
            }
        }
        return Out;
    }

    // Text size in the plot's units (the recorder's page of 11880 x 15480
    // twips spans 1.4 n across and 2.5 Y down).
    static double Width_Of_Text(const Recorded_Op& Op, int N) {
        // The plot spans 1.4 N units across 11880 twips, so a label of c characters is c times the
        // char width times 1.4 N / 11880 units wide; height scales by 2.5 Y_Top / 15480.
        return Recording_Canvas::Char_Width_Twips(Op.Font.Size) *
               static_cast<double>(Op.Text.size()) * 1.4 * N / 11880;
    }
    static double Height_Of_Text(const Recorded_Op& Op, double Y_Top) {
        return Recording_Canvas::Line_Height_Twips(Op.Font.Size) * 2.5 * Y_Top / 15480;
    }

    Program_State State;
    // Holds the messages and beeps the report raises; tests read them through Messages(), Beeps()
    // and Clear_Log().
    platform::Scoped_Script Script;
};

TEST_F(FieldAreaReport, ValueAxisTopsAtTheFirstHalfStepAboveTheLargestValue) {
    struct Case {
        float Largest;
        double Y_Top;
    };
    for (const Case& C :
         {Case{1.8f, 2.5}, Case{1.5f, 2.5}, Case{1.49f, 1.5}, Case{1.0f, 1.5}, Case{3.2f, 3.5}}) {
        SCOPED_TRACE(C.Largest);
        Set_Falling(10, C.Largest, 0.2f);
        const Width_Canvas P = Print();
        const Plot Q = Plot_Of(P);
        // Lines run from 0 to the top inclusive, so a top of 2.5 gives 2.5 / 0.5 + 1 = 6 value
        // lines.
        const int Steps = static_cast<int>(C.Y_Top / 0.5) + 1;
        ASSERT_EQ(Q.Value_Lines.size(), static_cast<std::size_t>(Steps));
        for (int K = 0; K < Steps; ++K) {
            const Recorded_Op& Line = P.Ops()[Q.Value_Lines[static_cast<std::size_t>(K)]];
            EXPECT_NEAR(Line.A.y(), 0.5 * K, 1e-9);
            EXPECT_NEAR(Line.A.x(), 0, 1e-9);
            // Value lines span the area axis from 0 to the cell count, here 10.
            EXPECT_NEAR(Line.B.x(), 10, 1e-9);
            // Its label right-aligned just left of the axis, its bottom on
            // the line.
            const Recorded_Op& Label = Q.Labels[static_cast<std::size_t>(K)];
            EXPECT_EQ(Label.Text, QString::number(0.5 * K, 'f', 1));
            // The label's right edge, its left x plus its width, sits 0.08 left of the axis.
            EXPECT_NEAR(Label.A.x() + Width_Of_Text(Label, 10), -0.08, 1e-9);
            // A.y is the label's top, so subtracting its height gives its bottom.
            EXPECT_NEAR(Label.A.y() - Height_Of_Text(Label, C.Y_Top), 0.5 * K, 1e-9);
        }
        // The frame spans the plot to the top of the axis.
        ASSERT_EQ(Q.Frames.size(), 1u);
        const Recorded_Op& Frame = P.Ops()[Q.Frames[0]];
        EXPECT_NEAR(std::max(Frame.A.y(), Frame.B.y()), C.Y_Top, 1e-9);
        EXPECT_NEAR(std::min(Frame.A.y(), Frame.B.y()), 0, 1e-9);
    }
}

TEST_F(FieldAreaReport, AFarTopWidensTheValueStepToAtMostFiftyLines) {
    struct Case {
        const char* Name;
        int Cells;
        float Largest; // the others fall to 0.2, or are dry with One_Wet
        bool One_Wet;
        double Y_Top;
        double Step;
    };
    // At 24.5, 49 half steps plus the axis give 50 lines; at 25.5 they would give 52, so the step
    // becomes 1.0. For 400.5, 8.0 would give 51 lines while 8.5 gives 48. For 40000.5, 800.0 would
    // give 51 while 800.5 gives 50.
    const Case Cases[] = {
        {"fifty lines at half steps", 10, 24.4f, false, 24.5, 0.5},
        {"one more half step doubles the step", 10, 24.6f, false, 25.5, 1.0},
        {"one wet cell in 400", 400, 400.0f, true, 400.5, 8.5},
        {"one wet cell in 40000", 40000, 40000.0f, true, 40000.5, 800.5},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        if (C.One_Wet) {
            // All cells dry but the first, so the largest value sits far above the rest.
            std::vector<float> V(static_cast<std::size_t>(C.Cells), 0.0f);
            V[0] = C.Largest;
            Set_Values(V);
        } else {
            Set_Falling(C.Cells, C.Largest, 0.2f);
        }
        const Width_Canvas P = Print();
        const Plot Q = Plot_Of(P);
        ASSERT_EQ(Q.Dots.size(), static_cast<std::size_t>(C.Cells));
        ASSERT_LE(Q.Value_Lines.size(), 50u);
        // Lines from the axis up by the step as far as the top reaches, no
        // further: the next one would lie above the frame.
        const auto Lines = static_cast<int>(Q.Value_Lines.size());
        EXPECT_EQ(Lines, static_cast<int>(std::floor(C.Y_Top / C.Step)) + 1);
        // Lines * Step above the top means the next line would fall outside the frame.
        EXPECT_GT(Lines * C.Step, C.Y_Top);
        // The step is the smallest whole number of halves that fits.
        const double Smaller = C.Step - 0.5;
        if (Smaller > 0) {
            EXPECT_GT(std::floor(C.Y_Top / Smaller) + 1, 50);
        }
        for (int K = 0; K < Lines; ++K) {
            const double Y = C.Step * K;
            EXPECT_NEAR(P.Ops()[Q.Value_Lines[static_cast<std::size_t>(K)]].A.y(), Y, 1e-9);
            const Recorded_Op& Label = Q.Labels[static_cast<std::size_t>(K)];
            EXPECT_EQ(Label.Text, QString::number(Y, 'f', 1));
            // The tolerance grows with the top, since label heights scale with Y_Top.
            EXPECT_NEAR(Label.A.y() - Height_Of_Text(Label, C.Y_Top), Y, 1e-6 * C.Y_Top);
        }
        const Recorded_Op& Frame = P.Ops()[Q.Frames.at(0)];
        EXPECT_NEAR(std::max(Frame.A.y(), Frame.B.y()), C.Y_Top, 1e-9);
        // The page holds the dots and a bounded rest.
        EXPECT_LT(P.Ops().size(), static_cast<std::size_t>(C.Cells) + 300);
    }
}

TEST_F(FieldAreaReport, FittedLineIsTheLeastSquaresLineOfTheDots) {
    struct Case {
        const char* Name;
        std::vector<float> Values;
    };
    const Case Cases[] = {
        {"uneven", {1.9f, 1.4f, 1.35f, 1.1f, 1.0f, 0.95f, 0.7f, 0.4f, 0.3f}},
        {"even grid", std::vector<float>(12, 1.0f)},
        {"one cell", {1.0f}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Set_Values(C.Values);
        const Width_Canvas P = Print();
        const Plot Q = Plot_Of(P);
        const auto N = static_cast<int>(C.Values.size());
        // Sums for an ordinary least-squares fit of value against rank 1..N.
        double Sx = 0, Sy = 0, Sxx = 0, Sxy = 0;
        for (int I = 1; I <= N; ++I) {
            const double V = C.Values[static_cast<std::size_t>(I - 1)];
            Sx += I;
            Sy += V;
            Sxx += static_cast<double>(I) * I;
            Sxy += I * V;
        }
        const double D = N * Sxx - Sx * Sx;
        // D is 0 only when N = 1 (1 * 1 - 1 * 1), and then the slope is taken as 0, so the line
        // sits at the single value.
        const double Slope = D == 0 ? 0 : (N * Sxy - Sx * Sy) / D;
        const double Intercept = (Sy - Slope * Sx) / N;

        // Blue dots, one per cell, at their rank and value.
        ASSERT_EQ(Q.Dots.size(), C.Values.size());
        for (int I = 1; I <= N; ++I) {
            const Recorded_Op& Dot = P.Ops()[Q.Dots[static_cast<std::size_t>(I - 1)]];
            EXPECT_NEAR((Dot.A.x() + Dot.B.x()) / 2, I, 1e-9);
            EXPECT_NEAR((Dot.A.y() + Dot.B.y()) / 2, C.Values[static_cast<std::size_t>(I - 1)],
                        1e-6);
            EXPECT_EQ(Dot.Color, Blue);
            EXPECT_EQ(Dot.Fill, Blue);
        }
        // The line across the plot, two wide, over the dots and under the
        // grid.
        ASSERT_EQ(Q.Black_Lines.size(), 1u);
        const std::size_t Fit_Index = Q.Black_Lines[0];
        const Recorded_Op& Fit = P.Ops()[Fit_Index];
        // The fitted line runs from x = 0 to x = N, with its ends taken at those two x values
        // rather than at ranks 1 and N.
        EXPECT_NEAR(Fit.A.x(), 0, 1e-9);
        EXPECT_NEAR(Fit.B.x(), N, 1e-9);
        EXPECT_NEAR(Fit.A.y(), Intercept, 1e-5);
        EXPECT_NEAR(Fit.B.y(), Intercept + Slope * N, 1e-5);
        EXPECT_EQ(Fit.Color, Black);
        EXPECT_EQ(P.Width_Of.at(Fit_Index), 2);
        // Drawing order: dots, then the fit, then the value grid; the frame comes after the last
        // area line.
        EXPECT_GT(Fit_Index, Q.Dots.back());
        EXPECT_GT(Q.Value_Lines.front(), Fit_Index);
        EXPECT_EQ(P.Width_Of.at(Q.Value_Lines.front()), 1);
        EXPECT_GT(Q.Frames[0], Q.Area_Lines.back());
        // With equal values or a single cell the slope is 0, so both ends lie at 1.0; the falling
        // values give a falling line.
        if (C.Values.size() == 1 || C.Name == std::string("even grid")) {
            EXPECT_NEAR(Fit.A.y(), 1.0, 1e-6);
            EXPECT_NEAR(Fit.B.y(), 1.0, 1e-6);
        } else {
            EXPECT_LT(Fit.B.y(), Fit.A.y());
        }
    }
}

TEST_F(FieldAreaReport, AreaAxisOfFourHundredCells) {
    Set_Falling(400, 1.6f, 0.3f);
    const Width_Canvas P = Print();
    const Plot Q = Plot_Of(P);
    ASSERT_EQ(Q.Dots.size(), 400u);
    const Recorded_Op& First = P.Ops()[Q.Dots.front()];
    const Recorded_Op& Last = P.Ops()[Q.Dots.back()];
    // Half the dot's box width is 3.2 area units, against an axis of 400 cells.
    EXPECT_NEAR((First.B.x() - First.A.x()) / 2, 3.2, 1e-9);
    EXPECT_NEAR((First.A.x() + First.B.x()) / 2, 1, 1e-9);
    EXPECT_NEAR((Last.A.x() + Last.B.x()) / 2, 400, 1e-9);

    // Green lines at 20 % steps from the axis to the top (2.5).
    ASSERT_EQ(Q.Area_Lines.size(), 4u);
    for (std::size_t K = 0; K < 4; ++K) {
        const Recorded_Op& Line = P.Ops()[Q.Area_Lines[K]];
        EXPECT_NEAR(Line.A.x(), 80.0 * static_cast<double>(K + 1), 1e-9);
        EXPECT_NEAR(Line.A.y(), 0, 1e-9);
        EXPECT_NEAR(Line.B.y(), 2.5, 1e-9);
    }

    // The labels centred under their lines, a fifth of a line below the
    // axis; the caption under the middle.
    const char* Shares[] = {"0%", "20%", "40%", "60%", "80%", "100%"};
    // The last seven labels are the six share labels followed by the caption.
    std::vector<Recorded_Op> Row(Q.Labels.end() - 7, Q.Labels.end());
    for (std::size_t K = 0; K < 6; ++K) {
        SCOPED_TRACE(Shares[K]);
        const Recorded_Op& Label = Row[K];
        EXPECT_EQ(Label.Text, Shares[K]);
        EXPECT_NEAR(Label.A.x() + Width_Of_Text(Label, 400) / 2, 80.0 * static_cast<double>(K),
                    1e-9);
        // A.y is the label's top, placed 0.2 line heights below the axis.
        EXPECT_NEAR(Label.A.y(), -0.2 * Height_Of_Text(Label, 2.5), 1e-9);
    }
    const Recorded_Op& Caption = Row[6];
    EXPECT_EQ(Caption.Text, "Field Area");
    // Centred at 200, half of the 400 cells, and 1.4 line heights below the axis.
    EXPECT_NEAR(Caption.A.x() + Width_Of_Text(Caption, 400) / 2, 200, 1e-9);
    EXPECT_NEAR(Caption.A.y(), -1.4 * Height_Of_Text(Caption, 2.5), 1e-9);
    EXPECT_FALSE(Caption.Font.Bold);
    EXPECT_EQ(Caption.Font.Size, 10);

    // A clean print ends its document on one page and raises no message.
    EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
    EXPECT_EQ(P.Pages(), 1);
    EXPECT_TRUE(Script->Messages().empty());
}

TEST_F(FieldAreaReport, SingleHeadHasNoSecondTitleNorStatisticsBox) {
    Set_Falling(20, 1.4f, 0.5f);
    // The same values print under both types; only the second title and the statistics box depend
    // on Single_Head.
    for (const std::int16_t Type : {Single_Head, Triangular}) {
        State.Spacing.Spc_Type = Type;
        const Width_Canvas P = Print();
        const bool Box = Type != Single_Head;
        EXPECT_EQ(P.Find_Text("Uniformity Evaluation") != nullptr, Box);
        EXPECT_EQ(P.Find_Text("Distr. Uniformity") != nullptr, Box);
        EXPECT_EQ(Plot_Of(P).Dots.size(), 20u);
        EXPECT_NE(P.Find_Text("Field Area"), nullptr);
    }
}

TEST_F(FieldAreaReport, PrinterFailures) {
    Set_Falling(30, 1.4f, 0.5f);
    int Header_Ops = 0;
    int Page_Ops = 0;
    {
        Recording_Canvas P;
        Print_Report_Header(P, State, 1);
        // Counts taken from clean runs, less the trailing ops the test does not count, so each
        // Fail_At lands on a known op.
        Header_Ops = static_cast<int>(P.Ops().size()) - 1;
        Page_Ops = static_cast<int>(Print().Ops().size()) - 2;
    }
    struct Case {
        const char* Name;
        int Fail_At;
        bool Dots; // some dots drawn before the failure
    };
    // The dots case counts 30 ops back from the caption case, which must still fall after at least
    // one of the 30 dots.
    for (const Case& K : {Case{"header", 1, false}, Case{"header's last value", Header_Ops, false},
                          Case{"dots", Page_Ops - 30, true}, Case{"caption", Page_Ops, true}}) {
        SCOPED_TRACE(K.Name);
        // Clears messages and beeps from the earlier case, so each case counts only its own.
        Script->Clear_Log();
        Recording_Canvas P;
        P.Fail_At(K.Fail_At);
        Print_Distribution_Curve(P, State);
        // Every failure point must set Print_Err and give one "Printer Error" message and one
        // beep.
        EXPECT_TRUE(State.Reports.Print_Err);
        ASSERT_EQ(Script->Messages().size(), 1u);
        EXPECT_EQ(Script->Messages()[0].Text, "Printer Error");
        EXPECT_EQ(Script->Beeps(), 1);
        const int Before = K.Fail_At - 1;
        // The ops before the failure stay recorded, and the count expects two more when at least
        // one op succeeded, or one when the first op fails; the last op is always End_Doc.
        EXPECT_EQ(static_cast<int>(P.Ops().size()), Before + (Before > 0 ? 2 : 1));
        EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
        EXPECT_FALSE(P.Document_Open());
        EXPECT_EQ(!Plot_Of(P).Dots.empty(), K.Dots);
        // No failure point reaches the caption, since even the last case fails on it.
        EXPECT_EQ(P.Find_Text("Field Area"), nullptr);
    }
}

TEST_F(FieldAreaReport, OnePagePdfWithItsCaption) {
    for (const char* Tool : {"pdfinfo", "pdftotext"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(Tool)).isEmpty()) {
            // Skips instead of failing on machines without the tools used to read the PDF back.
            GTEST_SKIP() << Tool << " (poppler-utils) is not installed";
        }
    }
    Set_Falling(100, 1.7f, 0.2f);
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath(QStringLiteral("field_area.pdf"));
    QPrinter Printer(QPrinter::HighResolution);
    platform::Printer_Canvas::Set_Pdf_Output(Printer, File);
    {
        // The scope ends the canvas before the tools read the file.
        platform::Printer_Canvas Canvas(Printer);
        Print_Distribution_Curve(Canvas, State);
        EXPECT_FALSE(Canvas.Document_Open());
    }
    EXPECT_TRUE(Script->Messages().empty());
    // value_or turns a failed tool run into an empty string, so the check below fails instead of
    // throwing.
    const QString Info = test::Run_Tool(QStringLiteral("pdfinfo"), {File}).value_or(QString());
    EXPECT_TRUE(Info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << Info.toStdString();
    // -raw with "-" writes text in content order to stdout; simplified collapses the whitespace so
    // phrases match across line breaks.
    const QString Text = test::Run_Tool(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-raw"), File, QStringLiteral("-")})
                             .value_or(QString())
                             .simplified();
    EXPECT_TRUE(Text.contains(QStringLiteral("Field Area"))) << Text.toStdString();
    EXPECT_TRUE(Text.contains(QStringLiteral("100%"))) << Text.toStdString();
    EXPECT_TRUE(Text.contains(QStringLiteral("Uniformity Evaluation"))) << Text.toStdString();
}

} // namespace
} // namespace olpra
