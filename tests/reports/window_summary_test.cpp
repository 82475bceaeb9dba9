#include <QColor>
#include <QRectF>
#include <QString>

#include "reports/window_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/units.h"
#include "platform/dialogs.h"
#include "platform/recording_canvas.h"
#include "reports/report_frame.h"

namespace olpra {
namespace {

using platform::Recorded_Op;
using platform::Recording_Canvas;
using Kind = Recorded_Op::Kind;

// The recorder's page units: 11880 twips over 95 units across.
constexpr double Twips_Per_Unit_X = 11880.0 / 95.0;
constexpr double Tol = 1e-6;

// Also keeps the line width of every line and box.
class Width_Canvas : public Recording_Canvas {
public:
    std::map<std::size_t, int> Width_Of; // by index in Ops()

protected:
    void Device_Rect(const QRectF& R, const platform::Pen_State& Pen,
                     std::optional<QColor> Fill) override {
        Recording_Canvas::Device_Rect(R, Pen, Fill);
        Width_Of[Ops().size() - 1] = Pen.Width;
    }
};

// Where a printed text ends, in page units.
double Right_End(const Recorded_Op& Op) {
    return Op.A.x() + Recording_Canvas::Char_Width_Twips(Op.Font.Size) *
                          static_cast<double>(Op.Text.size()) / Twips_Per_Unit_X;
}

double Middle(const Recorded_Op& Op) {
    return (Op.A.x() + Right_End(Op)) / 2;
}

class WindowSummary : public testing::Test {
protected:
    WindowSummary() {
        Set_English_Units(State.Units);
        State.Reports.Org_Name = "Irrigation Lab";
        State.Reports.Report_Sub_Head = "Windows";
        State.Cur_Test.Bytes.fill(' ');
        State.Cur_Test.Set(Test_Field::Degree_Of_Arc, "360");
        State.Spacing = {Rectangular, 40, 40, 0, 0, Source_Profile};
        State.Grid.Grid_Cols = 20;
        State.Grid.Mirror_Cols = 1;
        State.Settings.SC_Window_Pct = 10;
        State.Stats.Stat_Mean = 0.512f;
        State.Stats.Stat_SC = 1.7f;
        State.Stats.Stat_DU = 0.8f;
        State.Stats.Stat_CU = 0.85f;
        // Driest mean, wettest mean, columns, rows of the 1 %, 5 % and 10 %
        // windows.
        State.Reports.Slide_Table[1] = {0, 0.300f, 0.700f, 2, 2};
        State.Reports.Slide_Table[2] = {0, 0.389f, 0.650f, 7, 6};
        State.Reports.Slide_Table[3] = {0, 0.420f, 0.600f, 9, 9};
    }

    // The texts printed on the line y, from left to right.
    static std::vector<Recorded_Op> Line_At(const Recording_Canvas& P, double Y) {
        std::vector<Recorded_Op> Out;
        for (const Recorded_Op& Op : P.Texts()) {
            if (std::abs(Op.A.y() - Y) < Tol) {
                Out.push_back(Op);
            }
        }
        std::sort(Out.begin(), Out.end(),
                  [](const Recorded_Op& A, const Recorded_Op& B) { return A.A.x() < B.A.x(); });
        return Out;
    }

    // The text of block K's line Row (0 the heading) that starts at or
    // right of X, the first of them.
    static Recorded_Op At(const Recording_Canvas& P, int K, int Row, double X) {
        for (const Recorded_Op& Op : Line_At(P, 7.0 * K + 20 + Row)) {
            if (Op.A.x() >= X - Tol) {
                return Op;
            }
        }
        ADD_FAILURE() << "nothing in block " << K << " line " << Row << " from " << X;
        return {};
    }

    // The value right-aligned to X on block K's line Row.
    static QString Ending_At(const Recording_Canvas& P, int K, int Row, double X) {
        for (const Recorded_Op& Op : Line_At(P, 7.0 * K + 20 + Row)) {
            if (std::abs(Right_End(Op) - X) < Tol) {
                return Op.Text;
            }
        }
        return QStringLiteral("<none>");
    }

    // The statistics box's SC value (right-aligned to 24.25, its third row).
    static QString Box_SC(const Recording_Canvas& P) {
        const Recorded_Op* Label = P.Find_Text(QStringLiteral("Distr. Uniformity"));
        if (Label == nullptr) {
            return QStringLiteral("<no box>");
        }
        for (const Recorded_Op& Op : P.Texts()) {
            if (std::abs(Op.A.y() - (Label->A.y() + 2)) < Tol &&
                std::abs(Right_End(Op) - 24.25) < Tol) {
                return Op.Text;
            }
        }
        return QStringLiteral("<none>");
    }

    Width_Canvas Print() {
        Width_Canvas P;
        Print_Window_Summary(P, State);
        return P;
    }

    Program_State State;
    platform::Scoped_Script Script;
};

// An overlap's Single Row stands in the shared state as its pattern uses it,
// the pattern width first: the overlap page names the spacing as typed and
// measures the windows on the pattern; the grid window's page prints the
// distances as they stand.
TEST_F(WindowSummary, AnOverlapSingleRowNamesItsSpacingAsTypedAndMeasuresThePattern) {
    State.Spacing = {Single_Row, 60, 40, 0, 0, Source_Profile};
    Recording_Canvas Overlap_Page;
    Print_Overlap_Window_Summary(Overlap_Page, State);
    EXPECT_NE(Overlap_Page.Find_Text("40.0' x 60.0'"), nullptr);
    EXPECT_EQ(Overlap_Page.Find_Text("60.0' x 40.0'"), nullptr);
    // 7 by 6 cells of 60 / 20 = 3 feet.
    EXPECT_EQ(At(Overlap_Page, 2, 3, 67).Text, "378'");
    EXPECT_FLOAT_EQ(State.Spacing.Head_Spc, 60);
    EXPECT_FLOAT_EQ(State.Spacing.Lat_Spc, 40);

    Recording_Canvas Grid_Page;
    Print_Window_Summary(Grid_Page, State);
    EXPECT_NE(Grid_Page.Find_Text("60.0' x 40.0'"), nullptr);
}

TEST_F(WindowSummary, BlocksCompareTheThreeWindowsAndTheBoxShowsTheFivePercentOne) {
    const Width_Canvas P = Print();
    EXPECT_NE(P.Find_Text("Uniformity Evaluation"), nullptr);
    EXPECT_NE(P.Find_Text("Sched Coeff (5%)"), nullptr);
    EXPECT_EQ(P.Find_Text("Sched Coeff (10%)"), nullptr);
    EXPECT_EQ(Box_SC(P), "1.3");

    // Block 2: mean 0.512 over the driest 0.389.  Rates carry the blank of
    // the unit set's format, as everywhere.
    const Recorded_Op Mean_Label = At(P, 2, 2, 0);
    EXPECT_EQ(Mean_Label.Text, "Mean In/Hr");
    EXPECT_NEAR(Mean_Label.A.x(), 0, Tol);
    EXPECT_NEAR(At(P, 2, 2, 17).A.x(), 17, Tol);
    EXPECT_EQ(At(P, 2, 2, 17).Text, ": ");
    EXPECT_EQ(Ending_At(P, 2, 2, 23), "0.512 ");
    EXPECT_EQ(At(P, 2, 2, 30).Text, "Sched. Coefficient");
    EXPECT_EQ(At(P, 2, 2, 50).Text, ":");
    EXPECT_EQ(Ending_At(P, 2, 2, 55), "1.3");
    EXPECT_EQ(At(P, 2, 3, 0).Text, "Min Window In/Hr");
    EXPECT_EQ(Ending_At(P, 2, 3, 23), "0.389 ");
    EXPECT_EQ(At(P, 2, 3, 30).Text, "Min Window % of Mean");
    EXPECT_EQ(Ending_At(P, 2, 3, 55), "76%");
    EXPECT_EQ(At(P, 2, 4, 0).Text, "Max Window In/Hr");
    EXPECT_EQ(Ending_At(P, 2, 4, 23), "0.650 ");
    EXPECT_EQ(At(P, 2, 4, 30).Text, "Max Window % of Mean");
    EXPECT_EQ(Ending_At(P, 2, 4, 55), "127%");

    // Every block's own coefficient; the headings centred on 30 and 70.
    const char* Headings[] = {"Critical 1% Window Size", "Critical 5% Window Size",
                              "Critical 10% Window Size"};
    const char* Coefficients[] = {"1.7", "1.3", "1.2"};
    for (int K = 1; K <= 3; ++K) {
        SCOPED_TRACE(K);
        const std::vector<Recorded_Op> Heading = Line_At(P, 7.0 * K + 20);
        ASSERT_EQ(Heading.size(), 2u);
        EXPECT_EQ(Heading[0].Text, Headings[K - 1]);
        EXPECT_NEAR(Middle(Heading[0]), 30, Tol);
        EXPECT_TRUE(Heading[0].Font.Bold);
        EXPECT_EQ(Heading[1].Text, "Window Size");
        EXPECT_NEAR(Middle(Heading[1]), 70, Tol);
        EXPECT_FALSE(At(P, K, 2, 0).Font.Bold);
        EXPECT_EQ(Ending_At(P, K, 2, 55), Coefficients[K - 1]);
    }

    // One document, ended by the report; the program's SC and window size
    // are as they were.
    EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
    EXPECT_EQ(P.Pages(), 1);
    EXPECT_FLOAT_EQ(State.Stats.Stat_SC, 1.7f);
    EXPECT_EQ(State.Settings.SC_Window_Pct, 10);
    EXPECT_FALSE(State.Reports.Print_Err);
    EXPECT_TRUE(Script->Messages().empty());
}

TEST_F(WindowSummary, WindowFigureGivesColumnsRowsAndAreaOfTheCells) {
    struct Case {
        std::int16_t Mirror_Cols;
        const char* Area;
    };
    // 7 x 6 cells of 2 feet (40 / 20) or 1 foot (40 / (2 x 20)).
    for (const Case& C : {Case{1, "168'"}, Case{2, "42'"}}) {
        SCOPED_TRACE(C.Area);
        State.Grid.Mirror_Cols = C.Mirror_Cols;
        const Width_Canvas P = Print();
        const double Y = 34;
        const Recorded_Op Cols = At(P, 2, 1, 0);
        EXPECT_EQ(Cols.Text, "7");
        EXPECT_NEAR(Middle(Cols), 70, Tol);
        EXPECT_EQ(Ending_At(P, 2, 3, 66.5), "6");
        // The area centred on 70 as if followed by a blank, and a raised,
        // smaller 2 right after it.
        const Recorded_Op Area = At(P, 2, 3, 67);
        EXPECT_EQ(Area.Text, C.Area);
        const double Blank = Recording_Canvas::Char_Width_Twips(10) / Twips_Per_Unit_X;
        EXPECT_NEAR((Area.A.x() + Right_End(Area) + Blank) / 2, 70, Tol);
        const auto Squared = Line_At(P, Y + 2.5);
        ASSERT_EQ(Squared.size(), 1u);
        EXPECT_EQ(Squared[0].Text, "2");
        EXPECT_EQ(Squared[0].Font.Size, 8);
        EXPECT_NEAR(Squared[0].A.x(), Right_End(Area), Tol);
        EXPECT_EQ(At(P, 2, 4, 0).Font.Size, 10);

        // The box of the figure, drawn 4 wide; the page ends with width 1.
        std::vector<std::size_t> Boxes;
        for (std::size_t I = 0; I < P.Ops().size(); ++I) {
            const Recorded_Op& Op = P.Ops()[I];
            if (Op.What == Kind::Rect && std::abs(Op.A.x() - 67) < Tol) {
                Boxes.push_back(I);
            }
        }
        ASSERT_EQ(Boxes.size(), 3u);
        const Recorded_Op& Box = P.Ops()[Boxes[1]];
        EXPECT_NEAR(Box.A.y(), Y + 2, Tol);
        EXPECT_NEAR(Box.B.x(), 73, Tol);
        EXPECT_NEAR(Box.B.y(), Y + 5, Tol);
        EXPECT_FALSE(Box.Fill.has_value());
        EXPECT_EQ(P.Width_Of.at(Boxes[1]), 4);
        EXPECT_EQ(P.Draw_Width, 1);
    }
}

TEST_F(WindowSummary, DryWindowsAndADryGrid) {
    // A 1 % window without water: its coefficient 0.0, the others and the
    // box as before.
    State.Reports.Slide_Table[1][1] = 0;
    {
        const Width_Canvas P = Print();
        EXPECT_EQ(Ending_At(P, 1, 2, 55), "0.0");
        EXPECT_EQ(Ending_At(P, 1, 3, 55), "0%");
        EXPECT_EQ(Ending_At(P, 2, 2, 55), "1.3");
        EXPECT_EQ(Box_SC(P), "1.3");
    }
    // A 5 % window without water: the box shows 0.0.
    State.Reports.Slide_Table[2][1] = 0;
    EXPECT_EQ(Box_SC(Print()), "0.0");

    // A grid without water: no share of its mean.
    State.Stats.Stat_Mean = 0;
    const Width_Canvas P = Print();
    for (int K = 1; K <= 3; ++K) {
        SCOPED_TRACE(K);
        EXPECT_EQ(Ending_At(P, K, 2, 55), "0.0");
        EXPECT_EQ(Ending_At(P, K, 3, 55), "N/A");
        EXPECT_EQ(Ending_At(P, K, 4, 55), "N/A");
    }
    EXPECT_FLOAT_EQ(State.Stats.Stat_SC, 1.7f);
    EXPECT_TRUE(Script->Messages().empty());
}

TEST_F(WindowSummary, MetricUnitsLabelAndFormatTheRates) {
    Set_Metric_Units(State.Units);
    State.Stats.Stat_Mean = 13.0f;
    State.Reports.Slide_Table[2] = {0, 9.88f, 16.5f, 7, 6};
    const Width_Canvas P = Print();
    EXPECT_EQ(At(P, 2, 2, 0).Text, "Mean mm/Hr");
    EXPECT_EQ(At(P, 2, 3, 0).Text, "Min Window mm/Hr");
    EXPECT_EQ(At(P, 2, 4, 0).Text, "Max Window mm/Hr");
    EXPECT_EQ(Ending_At(P, 2, 2, 23), "13.0 ");
    EXPECT_EQ(Ending_At(P, 2, 3, 23), "9.9 ");
    EXPECT_EQ(At(P, 2, 3, 67).Text, "168M");
}

TEST_F(WindowSummary, PrinterFailures) {
    int Header_Ops = 0;
    int Page_Ops = 0;
    {
        Recording_Canvas P;
        Print_Report_Header(P, State, 1);
        Header_Ops = static_cast<int>(P.Ops().size()) - 1;
        Page_Ops = static_cast<int>(Print().Ops().size()) - 2;
    }
    struct Case {
        const char* Name;
        int Fail_At;
        bool Blocks; // the blocks printed before the failure
    };
    for (const Case& K :
         {Case{"header", 1, false}, Case{"header's last value", Header_Ops, false},
          Case{"statistics box", Header_Ops + 3, false}, Case{"last box", Page_Ops, true}}) {
        SCOPED_TRACE(K.Name);
        Script->Clear_Log();
        Recording_Canvas P;
        P.Fail_At(K.Fail_At);
        Print_Window_Summary(P, State);
        EXPECT_TRUE(State.Reports.Print_Err);
        ASSERT_EQ(Script->Messages().size(), 1u);
        EXPECT_EQ(Script->Messages()[0].Text, "Printer Error");
        EXPECT_EQ(Script->Messages()[0].Title, "OLPRA");
        EXPECT_EQ(Script->Beeps(), 1);
        // Nothing after the failure but the document's end.
        const int Before = K.Fail_At - 1;
        EXPECT_EQ(static_cast<int>(P.Ops().size()), Before + (Before > 0 ? 2 : 1));
        EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
        EXPECT_FALSE(P.Document_Open());
        EXPECT_EQ(P.Find_Text("Critical 1% Window Size") != nullptr, K.Blocks);
        EXPECT_FLOAT_EQ(State.Stats.Stat_SC, 1.7f);
        EXPECT_EQ(State.Settings.SC_Window_Pct, 10);
    }
}

} // namespace
} // namespace olpra
