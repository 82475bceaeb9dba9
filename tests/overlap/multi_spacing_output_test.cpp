#include "overlap/multi_spacing_output.h"

#include <QClipboard>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLatin1Char>
#include <QListWidget>
#include <QPointF>
#include <QPrinter>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/units.h"
#include "overlap/multi_spacing_run.h"
#include "overlap/multi_spc.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/printer_canvas.h"
#include "platform/recording_canvas.h"
#include "reports/report_frame.h"
#include "support/pdf_tools.h"
#include "support/profile_fixtures.h"
#include "support/report_fixtures.h"

namespace olpra {
namespace {

using platform::Recorded_Op;
using Kind = Recorded_Op::Kind;

// A search of Steps rows, lockstep from 30 x 30 by 1 foot, the same row
// everywhere unless a test changes it, made with a 10 % SC window.
Multi_Spc_Search Search_Of(int Steps, std::int16_t Type = Rectangular) {
    Multi_Spc_Search S;
    S.Step_Count = static_cast<std::int16_t>(Steps);
    S.Walk.Spc_Type = Type;
    const float End = 30.0f + static_cast<float>(Steps - 1);
    S.Walk.Params = {0, 30, 30, 0, 1, 1, 0, End, End, 0};
    S.Results.assign(static_cast<std::size_t>(Steps) + 1, {});
    for (int I = 1; I <= Steps; ++I) {
        S.Results[static_cast<std::size_t>(I)] = {0, 0.8f, 0.7f, 1.2f, 0.2f, 0.4f, 0.6f, 0.5f};
    }
    S.Best_Step = 1;
    S.Context.Spc_Type = Type;
    S.Context.Source_Kind = Source_Profile;
    S.Context.Unit_System = English_System;
    S.Context.SC_Window_Pct = 10;
    // The units and record a run keeps for its pages.
    Unit_State Units;
    Set_English_Units(Units);
    S.Units = Units.Cur_Units;
    S.Context.Value_Round = Units.Value_Round;
    S.Record.Bytes.fill(' ');
    S.Record.Set(Test_Field::Sprinkler_Name, "Rotor R5");
    return S;
}

// A recorder whose operations outlive the window's print that owns it.
class Kept_Canvas : public platform::Recording_Canvas {
public:
    Kept_Canvas(std::vector<Recorded_Op>& Out, int Fail) : Out_(Out) {
        if (Fail > 0) {
            Fail_At(Fail);
        }
    }
    ~Kept_Canvas() override { Out_ = Ops(); }

private:
    std::vector<Recorded_Op>& Out_;
};

class Multi_Spacing_Output : public testing::Test {
protected:
    Multi_Spacing_Output() { test::Set_Report_State(State, "North field"); }

    // A results window of Search whose prints go to a recorder (failing at
    // its Fail-th operation when Fail is given), with the list, the labels
    // and the graph that the search would have filled.
    std::unique_ptr<Multi_Spc> Window(Multi_Spc_Search Search, const QStringList& Lines = {},
                                      int Fail = 0) {
        Result_Services Services;
        Services.Make_Printer = [this, Fail]() -> std::unique_ptr<platform::Canvas> {
            ++Printers_Made;
            return std::make_unique<Kept_Canvas>(Ops, Fail);
        };
        auto W = std::make_unique<Multi_Spc>(State, Services, std::move(Search));
        if (W->Lst_Stats == nullptr) {
            W->Lst_Stats = new QListWidget(W.get());
        }
        W->Lst_Stats->clear();
        W->Lst_Stats->addItems(Lines);
        if (W->Lbl_Spc_Type == nullptr) {
            W->Lbl_Spc_Type = new QLabel(W.get());
        }
        W->Lbl_Spc_Type->setText(QStringLiteral("Rectangular Spacing"));
        if (W->Lbl_Best_Spc == nullptr) {
            W->Lbl_Best_Spc = new QLabel(W.get());
        }
        W->Lbl_Best_Spc->setText(QStringLiteral("Best Spacing (Lowest SC): 30.0 x 30.0"));
        if (W->Pic_Graph == nullptr) {
            W->Pic_Graph = new platform::Picture_Box(W.get());
            W->Pic_Graph->Set_Size(QSize(521, 289));
        }
        return W;
    }

    std::vector<Recorded_Op> Of(Kind What) const {
        std::vector<Recorded_Op> Out;
        for (const Recorded_Op& Op : Ops) {
            if (Op.What == What) {
                Out.push_back(Op);
            }
        }
        return Out;
    }

    Program_State State;
    platform::Scoped_Script Script;
    std::vector<Recorded_Op> Ops;
    int Printers_Made = 0;
};

TEST(Multi_Spacing_Stats_Text, HeaderAndLinesEndInACarriageReturnAlone) {
    const QStringList Lines = {
        "30.0 x 30.0 x 10.0 x 60.0\t85%\t78%\t1.2\t0.300 \t0.450 \t0.500 \t0.600   ",
        "35.0 x 30.0 x 10.0 x 60.0\t85%\t78%\t1.2\t0.300 \t0.450 \t N/A \t0.600   ",
    };
    struct Case {
        std::int16_t Type;
        QString Text;
    };
    const std::vector<Case> Cases = {
        {Double_Row, "Spacing\tCU\tDU\tSC(10%)\tMin\tMean\tTheor.\tMax\tWater in Pat.\r" +
                         Lines[0] + "\t90%\r" + Lines[1] + "\r"},
        {Rectangular,
         "Spacing\tCU\tDU\tSC(10%)\tMin\tMean\tTheor.\tMax\r" + Lines[0] + "\r" + Lines[1] + "\r"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Type);
        EXPECT_EQ(MS_Stats_Text(Lines, 10, C.Type), C.Text);
    }
    EXPECT_EQ(MS_Stats_Text({}, 5, Rectangular),
              "Spacing\tCU\tDU\tSC(5%)\tMin\tMean\tTheor.\tMax\r");
}

TEST(Multi_Spacing_Step_Label, FirstAndLastWalkedSpacings) {
    struct Case {
        std::int16_t Type;
        MS_Spacing Spacing;
        QString Text;
    };
    const std::vector<Case> Cases = {
        {Rectangular, {30, 40, 0, 0}, "30.0 x 40.0"},
        {Equilateral, {30, 25.98075f, 15, 0}, "30.0 x 26.0"},
        {Offset, {30, 40, 0, 0}, "30.0 x 40.0 x 0.0"},
        {Double_Row, {30, 20, 10, 60}, "30.0 x 20.0 x 10.0 x 60.0"},
        {Rectangular, {0.25f, 0, 0, 0}, ".3 x .0"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Text.toStdString());
        EXPECT_EQ(MS_Step_Label(C.Spacing, C.Type), C.Text);
    }
}

// The window copies its list's lines under the search's SC window, even
// after the shared one changed.
TEST_F(Multi_Spacing_Output, CopyStatsTakesTheListAndTheSearchesWindow) {
    State.Settings.SC_Window_Pct = 3;
    const QString Line =
        "30.0 x 30.0 x 10.0 x 60.0\t85%\t78%\t1.2\t0.300 \t0.450 \t0.500 \t0.600   ";
    auto W = Window(Search_Of(2, Double_Row), {Line, Line});
    W->Copy_Stats();
    EXPECT_EQ(platform::Clipboard_Text(),
              "Spacing\tCU\tDU\tSC(10%)\tMin\tMean\tTheor.\tMax\tWater in Pat.\r" + Line +
                  "\t90%\r" + Line + "\t90%\r");
    EXPECT_EQ(State.Settings.SC_Window_Pct, 3);
}

TEST_F(Multi_Spacing_Output, CopyGraphPutsThePictureLessTwoPixelsOnTheClipboard) {
    auto W = Window(Search_Of(2));
    platform::Picture_Box& Pic = *W->Pic_Graph;
    Pic.Scale_Corners(0, 0, 10, 10);
    Pic.Filled_Box(2, 2, 6, 6, QColor(128, 0, 0));
    QGuiApplication::clipboard()->clear();
    W->Copy_Graph();
    const QImage Copied = QGuiApplication::clipboard()->image();
    const QImage Whole = Pic.Composed_Image();
    ASSERT_EQ(Copied.size(), QSize(Whole.width() - 2, Whole.height() - 2));
    EXPECT_EQ(Copied.convertToFormat(QImage::Format_RGB32),
              Whole.copy(0, 0, Whole.width() - 2, Whole.height() - 2)
                  .convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(Copied.pixelColor(Copied.width() / 3, Copied.height() / 3), QColor(128, 0, 0));
}

// Nine steps through every combination of heads 30 to 40 by 5 and laterals
// 30 to 50 by 10: the page's coordinates, the labels, the legend and the
// curves with their gaps.
TEST_F(Multi_Spacing_Output, GraphPage) {
    Multi_Spc_Search S = Search_Of(9);
    S.Walk.Params = {0, 30, 30, 0, 5, 10, 0, 40, 50, 0};
    S.Walk.All_Iterations = true;
    S.Results[2][1] = 1.0f;  // CU at the top line: drawn
    S.Results[4][1] = 0.45f; // CU below 50 %: no CU segment 3-4 or 4-5
    S.Results[6][3] = 5.5f;  // SC above 5: no SC segment 5-6 or 6-7
    S.Results[8][3] = 0.0f;  // SC on the bottom line: drawn
    State.Settings.SC_Window_Pct = 10;
    platform::Recording_Canvas P;
    Print_MS_Graph_Page(P, State, S, QStringLiteral("Rectangular Spacing"),
                        QStringLiteral("Best Spacing (Lowest SC): 35.0 x 30.0"));
    ASSERT_FALSE(State.Reports.Print_Err);
    EXPECT_EQ(P.Pages(), 1);
    ASSERT_FALSE(P.Ops().empty());
    EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
    EXPECT_TRUE(Script->Messages().empty());

    // x from -0.575 to 10.575, y from 10 down to -5.
    EXPECT_NEAR(P.Scale_Left(), -0.575, 1e-6);
    EXPECT_NEAR(P.Scale_Left() + P.Scale_Width(), 10.575, 1e-6);
    EXPECT_DOUBLE_EQ(P.Scale_Top(), 10);
    EXPECT_DOUBLE_EQ(P.Scale_Top() + P.Scale_Height(), -5);

    const auto Text_At = [&](const QString& Text) {
        const Recorded_Op* Op = P.Find_Text(Text);
        EXPECT_NE(Op, nullptr) << Text.toStdString();
        return Op != nullptr ? Op->A : QPointF(-99, -99);
    };
    const auto Centre = [&](const QString& Text) {
        return Text_At(Text).x() + P.Text_Width(Text) / 2;
    };
    const double H = std::abs(P.Text_Height(QStringLiteral("H"))) / 2;
    EXPECT_NEAR(Centre("30.0 x 30.0"), 1, 1e-9);
    EXPECT_NEAR(Centre("40.0 x 50.0"), 9, 1e-9);
    EXPECT_NEAR(Text_At("30.0 x 30.0").y(), -0.25, 1e-9);
    EXPECT_NEAR(Text_At("40.0 x 50.0").y(), -0.25, 1e-9);
    EXPECT_NEAR(Centre("Rectangular Spacing"), 5, 1e-9);
    EXPECT_NEAR(Text_At("Rectangular Spacing").y(), 6, 1e-9);
    EXPECT_NEAR(Centre("Best Spacing (Lowest SC): 35.0 x 30.0  "), 5, 1e-9);
    const QString L = "  Scheduling Coefficient (10%) ";
    EXPECT_NEAR(Text_At(L).x() + P.Text_Width(L + "      ") / 2, 5, 1e-9);
    EXPECT_NEAR(Text_At(L).y(), -1 - 8 * H, 1e-9);
    EXPECT_NEAR(Text_At("  Coefficient of Uniformity  ").x(), Text_At(L).x(), 1e-9);
    EXPECT_NEAR(Text_At("  Distribution Uniformity    ").y(), -1 - 4 * H, 1e-9);
    EXPECT_NEAR(Text_At("CU").x(), 0.7875 - P.Text_Width("        "), 1e-9);
    EXPECT_NEAR(Text_At("CU").y(), 2.5 + 3 * H, 1e-9);
    EXPECT_NEAR(Text_At("DU").y(), 2.5 - 2 * H, 1e-9);
    EXPECT_NEAR(Text_At("SC").x(), 9.39375, 1e-9);
    // The scales, right against the frame and beside it.
    for (int K = 0; K <= 5; ++K) {
        const QString Pct = QString::number(50 + 10 * K) + "% ";
        EXPECT_NEAR(Text_At(Pct).x() + P.Text_Width(Pct), 1, 1e-9) << K;
        EXPECT_NEAR(Text_At(Pct).y(), K + std::abs(P.Text_Height(Pct)) / 2, 1e-9) << K;
        EXPECT_NEAR(Text_At(" " + QString::number(K) + " ").x(), 9 + P.Text_Width(" "), 1e-9);
    }

    // Frame, seven vertical and four horizontal grid lines.
    int Vertical = 0;
    int Horizontal = 0;
    for (const Recorded_Op& Op : P.Ops()) {
        if (Op.What == Kind::Line && Op.Color == QColor(0, 128, 128)) {
            Vertical += Op.A.x() == Op.B.x() ? 1 : 0;
            Horizontal += Op.A.y() == Op.B.y() ? 1 : 0;
        }
    }
    EXPECT_EQ(Vertical, 7);
    EXPECT_EQ(Horizontal, 4);

    // The curves: per style, the steps at which a segment ends.
    std::map<platform::Line_Style, std::vector<int>> Ends;
    for (const Recorded_Op& Op : P.Ops()) {
        if (Op.What == Kind::Line && Op.Color == QColor(Qt::black) &&
            std::abs(Op.B.x() - Op.A.x() - 1) < 1e-9 && Op.A.y() >= 0) {
            Ends[Op.Style].push_back(static_cast<int>(std::lround(Op.B.x())));
        }
    }
    using enum platform::Line_Style;
    EXPECT_EQ(Ends[Solid], (std::vector<int>{2, 3, 6, 7, 8, 9}));
    EXPECT_EQ(Ends[Dash], (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Ends[Dot], (std::vector<int>{2, 3, 4, 5, 8, 9}));
}

// On paper the grid lines are two pixels wide: a large search draws them at
// least eight pixels apart, a small one at every step (GraphPage).
TEST_F(Multi_Spacing_Output, GraphPageOfALargeSearchThinsOutItsGridLines) {
    for (const int Steps : {961, 6561}) {
        SCOPED_TRACE(Steps);
        platform::Recording_Canvas P;
        Print_MS_Graph_Page(P, State, Search_Of(Steps), QStringLiteral("Rectangular Spacing"),
                            QStringLiteral("Best Spacing (Lowest SC): 30.0 x 30.0"));
        ASSERT_FALSE(State.Reports.Print_Err);
        std::vector<double> Xs;
        int Horizontal = 0;
        for (const Recorded_Op& Op : P.Ops()) {
            if (Op.What == Kind::Line && Op.Color == QColor(0, 128, 128)) {
                if (Op.A.x() == Op.B.x()) {
                    Xs.push_back(Op.A.x());
                } else {
                    ++Horizontal;
                }
            }
        }
        EXPECT_EQ(Horizontal, 4);
        ASSERT_GT(Xs.size(), 10u);
        const double Pixels_Per_Step = P.To_Device_Dx(1) * 96 / P.Dpi_X();
        const double Plot_Pixels = (Steps - 1) * Pixels_Per_Step;
        EXPECT_LE(static_cast<double>(Xs.size()), Plot_Pixels / 8);
        for (std::size_t K = 1; K < Xs.size(); ++K) {
            EXPECT_GE((Xs[K] - Xs[K - 1]) * Pixels_Per_Step, 8) << Xs[K];
        }
        // The curves are drawn over every step all the same.
        int Segments = 0;
        for (const Recorded_Op& Op : P.Ops()) {
            Segments += Op.What == Kind::Line && Op.Color == QColor(Qt::black) &&
                                std::abs(Op.B.x() - Op.A.x() - 1) < 1e-9 && Op.A.y() >= 0
                            ? 1
                            : 0;
        }
        EXPECT_EQ(Segments, 3 * (Steps - 1));
    }
}

// Twelve boxes to a page, every page under its own header; a Double Row
// prints the search's offset box in every box, after every wrap of the
// heads too.
TEST_F(Multi_Spacing_Output, StatsPagesHoldTwelveBoxes) {
    struct Case {
        int Rows;
        std::vector<int> Boxes; // per page
    };
    const std::vector<Case> Cases = {{12, {12}}, {13, {12, 1}}, {25, {12, 12, 1}}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Rows);
        Multi_Spc_Search S = Search_Of(C.Rows, Double_Row);
        S.Walk.Params = {0, 30, 20, 60, 5, 10, 0, 40, 100, 0};
        S.Walk.All_Iterations = true;
        S.Walk.Offset_Box = 10;
        platform::Recording_Canvas P;
        Print_MS_Stats_Pages(P, State, S);
        EXPECT_FALSE(State.Reports.Print_Err);
        EXPECT_EQ(P.Pages(), static_cast<int>(C.Boxes.size()));
        std::vector<int> Boxes(C.Boxes.size(), 0);
        std::vector<int> Headers(C.Boxes.size(), 0);
        std::vector<QString> Spacings;
        for (const Recorded_Op& Op : P.Texts()) {
            const auto Page = static_cast<std::size_t>(Op.Page - 1);
            ASSERT_LT(Page, Boxes.size());
            Boxes[Page] += Op.Text == "Spacing" ? 1 : 0;
            Headers[Page] += Op.Text == "Uniformity Evaluation" ? 1 : 0;
            if (Op.Text.endsWith(QStringLiteral("x 60.0'"))) {
                Spacings.push_back(Op.Text);
            }
        }
        EXPECT_EQ(Boxes, C.Boxes);
        EXPECT_EQ(Headers, std::vector<int>(C.Boxes.size(), 1));
        ASSERT_EQ(Spacings.size(), static_cast<std::size_t>(C.Rows));
        EXPECT_EQ(Spacings[0], "30.0' x 20.0' x 10.0' x 60.0'");
        EXPECT_EQ(Spacings[2], "40.0' x 20.0' x 10.0' x 60.0'");
        EXPECT_EQ(Spacings[3], "30.0' x 30.0' x 10.0' x 60.0'");
        EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
        // The last box's row and spacing stay in force.
        EXPECT_FLOAT_EQ(State.Spacing.Offset_Dist, 10);
        EXPECT_FLOAT_EQ(State.Stats.Stat_Mean, 0.4f);
    }
}

// The prints run under the search's units, SC window and assumed arc and
// put the units and SC window in force before back; the offset type's name
// takes the search's "Repeating" choice.
TEST_F(Multi_Spacing_Output, PrintsRunUnderTheSearchesSettingsAndPutThemBack) {
    for (const bool Graph : {true, false}) {
        SCOPED_TRACE(Graph);
        State.Units.Unit_System = Metric_System;
        State.Settings.SC_Window_Pct = 3;
        State.Reports.Assumed_Arc = 0;
        Multi_Spc_Search S = Search_Of(13);
        S.Context.Repeat_Offset = 1;
        S.Context.Assumed_Arc = 180;
        auto W = Window(S);
        Graph ? W->Print_Graph() : W->Print_Stats();
        EXPECT_EQ(Printers_Made, 1);
        Printers_Made = 0;
        // Named after the report, not after the window both share: the
        // file a printer that prints to PDF files writes.
        const auto Begun = Of(Kind::Begin_Doc);
        ASSERT_EQ(Begun.size(), 1u);
        EXPECT_EQ(Begun[0].Text, Graph ? QStringLiteral("multi-spacing-graph")
                                       : QStringLiteral("multi-spacing-statistics"));
        EXPECT_EQ(State.Units.Unit_System, Metric_System);
        EXPECT_EQ(State.Settings.SC_Window_Pct, 3);
        EXPECT_EQ(State.Reports.Assumed_Arc, 180);
        EXPECT_EQ(State.Spacing.Repeat_Offset, 0)
            << "the search's Repeating box stays with its print";
        EXPECT_TRUE(Script->Messages().empty());
        // The search's SC window is the one printed.
        const QString Wanted = Graph ? "  Scheduling Coefficient (10%) " : "Sched Coeff (10%)";
        bool Found = false;
        for (const Recorded_Op& Op : Of(Kind::Text)) {
            Found = Found || Op.Text == Wanted;
        }
        EXPECT_TRUE(Found);
        EXPECT_EQ(Of(Kind::End_Doc).size(), 1u);
    }
}

// A search made in English units of a record of 3.5 flow, printed after the
// shared state moved on to metric units and another record, and after the
// window failed to read its record again: the pages name the search's units,
// spacing marks and record, and the units and record in force come back.
TEST_F(Multi_Spacing_Output, PrintsShowTheSearchsUnitsAndRecordWhateverIsInForce) {
    QTemporaryDir Dir;
    const std::string Path = (Dir.path() + "/searched.prf").toStdString();
    test::Write_Profile_File(
        Path, {test::Profile_Record("360", "3.5"), test::Profile_Record("360", "9.9")});
    State.Units.Unit_System = English_System;
    MS_Run_Inputs Run;
    Run.Source.Data_File = Path;
    Run.Source.Record_No = 1;
    ASSERT_FALSE(Load_MS_Data(State, Run.Source, Run.Settings, {}));
    Run.Walk.Spc_Type = Rectangular;
    Run.Walk.Params = {0, 30, 30, 0, 5, 0, 0, 35, 30, 0};
    MS_Run_Result R = Run_Multi_Spacing(State, Run, {});
    ASSERT_EQ(R.What, MS_Run_Result::Outcome::Done);
    auto W = Window(std::move(R.Search));

    // Metric units and the other record in force; then the window's own
    // record cannot be read again when it is activated.
    State.Units.Unit_System = Metric_System;
    Overlap_Source Other = Run.Source;
    Other.Record_No = 2;
    ASSERT_FALSE(Reload_Source(State, Other, {}));
    std::vector<std::int16_t> Ticks;
    State.Units.On_Units_Ticked = [&Ticks](std::int16_t System) { Ticks.push_back(System); };
    ASSERT_TRUE(QFile::remove(QString::fromStdString(Path)));
    W->Form_Deactivate();
    W->Form_Activate();
    ASSERT_EQ(Script->Messages().size(), 1u);
    Script->Clear_Log();
    const Unit_State Units_Before = State.Units;
    const Test_Info_Rec Record_Before = State.Cur_Test;
    const Radial_Profile Profile_Before = State.Profile;
    ASSERT_EQ(Units_Before.Cur_Units.Rate_Unit, " mm/Hr");

    for (const bool Graph : {true, false}) {
        SCOPED_TRACE(Graph);
        Graph ? W->Print_Graph() : W->Print_Stats();
        EXPECT_TRUE(Script->Messages().empty());
        QStringList Texts;
        for (const Recorded_Op& Op : Of(Kind::Text)) {
            Texts.push_back(Op.Text);
        }
        const QString All = Texts.join(QLatin1Char('|'));
        // The search's record and its units in the header.
        EXPECT_TRUE(Texts.contains(QStringLiteral("Flow Rate (GPM)"))) << All.toStdString();
        EXPECT_TRUE(Texts.contains(QStringLiteral("3.50"))) << All.toStdString();
        EXPECT_FALSE(All.contains(QStringLiteral("LPM")));
        EXPECT_FALSE(All.contains(QStringLiteral("9.90")));
        if (!Graph) {
            EXPECT_TRUE(Texts.contains(QStringLiteral("Mean(In/Hr)"))) << All.toStdString();
            EXPECT_TRUE(Texts.contains(QStringLiteral("30.0' x 30.0'"))) << All.toStdString();
            EXPECT_FALSE(All.contains(QStringLiteral("mm/Hr")));
        }
        // The units and the record in force are those before the print.
        EXPECT_EQ(State.Units.Unit_System, Metric_System);
        EXPECT_EQ(State.Units.Cur_Units, Units_Before.Cur_Units);
        EXPECT_EQ(State.Units.Value_Round, Units_Before.Value_Round);
        EXPECT_TRUE(Ticks.empty() || Ticks.back() == Metric_System);
        EXPECT_EQ(State.Cur_Test.Bytes, Record_Before.Bytes);
        EXPECT_EQ(State.Profile.Catch_Vals, Profile_Before.Catch_Vals);
        EXPECT_EQ(State.Profile.Radius_Throw, Profile_Before.Radius_Throw);
    }
}

// A printer failing in the header, or later on a page: one "Printer Error",
// the document ended, nothing printed after it, and the units and SC window
// back as they were.
TEST_F(Multi_Spacing_Output, PrinterFailures) {
    struct Case {
        const char* Name;
        bool Graph;
        int Fail;
    };
    // The operations of a header.
    platform::Recording_Canvas Header;
    Print_Report_Header(Header, State, 1);
    const int Header_Ops = static_cast<int>(Header.Ops().size()) - 1;
    const std::vector<Case> Cases = {
        {"graph header", true, 1},
        {"stats header", false, 1},
        {"graph body", true, Header_Ops + 5},
        {"stats body", false, Header_Ops + 30},
        {"second page", false, 0}, // set below: the page break
    };
    for (Case C : Cases) {
        SCOPED_TRACE(C.Name);
        if (C.Fail == 0) {
            // Count the operations of a whole first page, then fail at the
            // page break.
            platform::Recording_Canvas Count;
            Print_MS_Stats_Pages(Count, State, Search_Of(13));
            int Before = 0;
            for (const Recorded_Op& Op : Count.Ops()) {
                if (Op.What == Kind::New_Page) {
                    break;
                }
                Before += Op.What != Kind::Begin_Doc ? 1 : 0;
            }
            C.Fail = Before + 1;
        }
        Script->Clear_Log();
        State.Units.Unit_System = Metric_System;
        State.Settings.SC_Window_Pct = 3;
        auto W = Window(Search_Of(13), {}, C.Fail);
        C.Graph ? W->Print_Graph() : W->Print_Stats();
        EXPECT_TRUE(State.Reports.Print_Err);
        const auto Messages = Script->Messages();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, "Printer Error");
        EXPECT_EQ(Script->Beeps(), 1);
        ASSERT_FALSE(Ops.empty());
        EXPECT_EQ(Ops.back().What, Kind::End_Doc);
        EXPECT_EQ(Of(Kind::End_Doc).size(), 1u);
        EXPECT_EQ(Of(Kind::New_Page).size(), 0u);
        EXPECT_EQ(State.Units.Unit_System, Metric_System);
        EXPECT_EQ(State.Settings.SC_Window_Pct, 3);
    }
}

// On a printer that prints to PDF: one page per twelve boxes, each page with
// its header and its boxes' spacings.
TEST_F(Multi_Spacing_Output, StatsOnPdfPages) {
    for (const char* Tool : {"pdfinfo", "pdftotext"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(Tool)).isEmpty()) {
            GTEST_SKIP() << Tool << " (poppler-utils) is not installed";
        }
    }
    QTemporaryDir Dir;
    for (const auto& [Rows, Pages] : std::vector<std::pair<int, int>>{{12, 1}, {13, 2}, {25, 3}}) {
        SCOPED_TRACE(Rows);
        const QString File = Dir.filePath(QString::number(Rows) + ".pdf");
        QPrinter Printer(QPrinter::HighResolution);
        platform::Printer_Canvas::Set_Pdf_Output(Printer, File);
        Result_Services Services;
        Services.Make_Printer = [&] { return std::make_unique<platform::Printer_Canvas>(Printer); };
        Multi_Spc W(State, Services, Search_Of(Rows));
        W.Print_Stats();
        EXPECT_TRUE(Script->Messages().empty());
        const auto Info = test::Run_Tool(QStringLiteral("pdfinfo"), {File});
        ASSERT_TRUE(Info);
        const QRegularExpressionMatch Count =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(*Info);
        ASSERT_TRUE(Count.hasMatch()) << Info->toStdString();
        EXPECT_EQ(Count.captured(1).toInt(), Pages);
        const QString Text = test::Run_Tool(QStringLiteral("pdftotext"),
                                            {QStringLiteral("-raw"), File, QStringLiteral("-")})
                                 .value_or(QString());
        EXPECT_EQ(Text.count(QStringLiteral("Uniformity Evaluation")), Pages);
        const QString Last =
            QString::number(30 + Rows - 1) + ".0' x " + QString::number(30 + Rows - 1) + ".0'";
        EXPECT_TRUE(Text.contains(Last)) << Text.toStdString();
    }
}

} // namespace
} // namespace olpra
