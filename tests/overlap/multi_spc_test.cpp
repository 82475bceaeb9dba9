/*
 * Checks the results of a multiple-spacing search. The graph's drawing functions are run against a
 * recording canvas that logs every text and line with its position, colour and style. The list
 * line, best-spacing text and tab-stop layout are checked as strings and pixel positions. The
 * Multi_Spc window is built by Show_Multi_Spc from a hand-made Multi_Spc_Search, which Search_Of
 * fills with a blank row 0 and one results row per step. The Multi_Spc_Window fixture loads a
 * profile record into the shared Program_State that the windows read and restore on activation;
 * its tests cover the caption, list, header picture, restore, a failed grid re-read, toolbar
 * dispatch and the drawn graph.
 */
#include "overlap/multi_spc.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLatin1Char>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/units.h"
#include "overlap/multi_spacing_graph.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/recording_canvas.h"
#include "platform/screen.h"
#include "profiles/profile_loader.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

using platform::Line_Style;
using platform::Recorded_Op;
using Kind = Recorded_Op::Kind;

using Row = std::array<float, 8>;

// A row of results: CU and DU fractions, SC, minimum, mean, maximum and
// theoretical rate.
Row Make_Row(float CU, float DU, float SC, float Theor = 0.5f) {
    // Element 0 stays 0. Minimum, mean and maximum are fixed at 0.25, 0.5 and 0.75, so rows differ
    // only in CU, DU, SC and the theoretical rate.
    return {0, CU, DU, SC, 0.25f, 0.5f, 0.75f, Theor};
}

// A search of Rows.size() steps over heads From by Step, laterals fixed.
Multi_Spc_Search Search_Of(const std::vector<Row>& Rows, std::int16_t Type = Rectangular,
                           float From = 30, float Step = 5) {
    // Results starts with a blank row, so the results of step K are Results[K] for K from 1 to
    // Step_Count. Walk.Params follows the dialog's box numbers: slot 1 is the first heads, 2 the
    // first laterals, 4 the heads' increment, 5 the laterals' increment, and 7 and 8 the last
    // heads and laterals.
    Multi_Spc_Search S;
    S.Step_Count = static_cast<std::int16_t>(Rows.size());
    S.Results.assign(1, Row{});
    S.Results.insert(S.Results.end(), Rows.begin(), Rows.end());
    S.Walk.Spc_Type = Type;
    // The last heads follow from the row count: six rows from 30 by 5 end at 55.
    S.Walk.Params = {0,  From, 30, 0, Step, 0, 0, From + Step * static_cast<float>(Rows.size() - 1),
                     30, 0};
    S.Context.Spc_Type = Type;
    S.Context.SC_Window_Pct = 5;
    S.Context.Source_Kind = Source_Profile;
    return S;
}

// Keeps the recorded operations of one kind in the order they were drawn; the legend check relies
// on that order.
std::vector<Recorded_Op> Ops_Of(const platform::Recording_Canvas& C, Kind What) {
    std::vector<Recorded_Op> Out;
    for (const Recorded_Op& Op : C.Ops()) {
        if (Op.What == What) {
            Out.push_back(Op);
        }
    }
    return Out;
}

// ---- The graph on the recorder ---------------------------------------------

TEST(Multi_Spacing_Graph, Frame_Scale_Grid_Labels_And_Legend) {
    struct Case {
        int Steps;
        double Left, Right, Legend_X;
        int Vertical_Grid;
    };
    // Nine steps get a vertical grid line at each inner step, 2 to 8, which makes 7; two steps
    // have no inner step and get none. The horizontal scale and the legend's start depend on the
    // step count, the vertical scale does not.
    for (const Case& C : {Case{9, -0.575, 10.18125, 1.72, 7}, Case{2, 0.65, 2.2625, 1.09, 0}}) {
        SCOPED_TRACE(C.Steps);
        platform::Recording_Canvas Pic;
        MS_Graph_Frame Frame;
        Frame.Steps = C.Steps;
        Frame.First_Label = "30.0 x 30.0";
        Frame.Last_Label = "40.0 x 50.0";
        Frame.SC_Pct = 10;
        Draw_MS_Graph_Frame(Pic, Frame);
        EXPECT_NEAR(Pic.Scale_Left(), C.Left, 1e-5);
        EXPECT_NEAR(Pic.Scale_Left() + Pic.Scale_Width(), C.Right, 1e-5);
        EXPECT_DOUBLE_EQ(Pic.Scale_Top(), 5.3);
        // Values run from 0 at the frame's bottom to 5 at its top. The room below 0 holds the
        // spacing labels at -0.25 and the legend at -0.63 and -0.75.
        EXPECT_DOUBLE_EQ(Pic.Scale_Top() + Pic.Scale_Height(), -1);

        const auto Rects = Ops_Of(Pic, Kind::Rect);
        ASSERT_EQ(Rects.size(), 1u);
        EXPECT_NEAR(std::min(Rects[0].A.x(), Rects[0].B.x()), 1, 1e-9);
        // The frame spans x from step 1 to the last step.
        EXPECT_NEAR(std::max(Rects[0].A.x(), Rects[0].B.x()), C.Steps, 1e-9);
        int Vertical = 0, Horizontal = 0;
        for (const Recorded_Op& L : Ops_Of(Pic, Kind::Line)) {
            if (L.Color != MS_Grid_Color) {
                continue;
            }
            if (L.A.x() == L.B.x()) {
                ++Vertical;
                EXPECT_TRUE(L.A.x() >= 2 && L.A.x() <= C.Steps - 1);
            } else {
                ++Horizontal;
                EXPECT_NEAR(L.A.x(), 1, 1e-9);
                EXPECT_NEAR(L.B.x(), C.Steps, 1e-9);
            }
        }
        EXPECT_EQ(Vertical, C.Vertical_Grid);
        // Four horizontal grid lines, each spanning the frame from step 1 to the last, whatever
        // the step count.
        EXPECT_EQ(Horizontal, 4);

        // The scales: right-aligned against the frame, centred on the lines.
        for (int J = 0; J <= 5; ++J) {
            // The left scale reads 50 % to 100 % in tens at y 0 to 5, so one unit of y is 10
            // points of CU or DU; the right scale reads the SC value J itself.
            const QString Pct = QStringLiteral("%1% ").arg(50 + 10 * J);
            const Recorded_Op* Left = Pic.Find_Text(Pct);
            ASSERT_NE(Left, nullptr) << Pct.toStdString();
            EXPECT_NEAR(Left->A.x() + Pic.Text_Width(Pct), 1, 1e-6);
            // Placing the text half its height below the line centres it there; the height is
            // negative under this flipped scale, hence the absolute value.
            EXPECT_NEAR(Left->A.y(), J + std::abs(Pic.Text_Height(Pct)) / 2, 1e-6);
            const Recorded_Op* Right = Pic.Find_Text(QStringLiteral(" %1 ").arg(J));
            ASSERT_NE(Right, nullptr);
            EXPECT_NEAR(Right->A.x(), C.Steps, 1e-6);
        }
        // The first and last spacings centred under their steps.
        const Recorded_Op* First = Pic.Find_Text(QStringLiteral("30.0 x 30.0"));
        const Recorded_Op* Last = Pic.Find_Text(QStringLiteral("40.0 x 50.0"));
        ASSERT_TRUE(First && Last);
        EXPECT_NEAR(First->A.x() + Pic.Text_Width(First->Text) / 2, 1, 1e-6);
        EXPECT_NEAR(Last->A.x() + Pic.Text_Width(Last->Text) / 2, C.Steps, 1e-6);
        EXPECT_NEAR(First->A.y(), -0.25, 1e-6);

        // The legend: each text followed by its line, fifteen blanks long.
        const Recorded_Op* CU = Pic.Find_Text(QStringLiteral("CU "));
        ASSERT_NE(CU, nullptr);
        // The legend's start moves with the step count, 1.72 for nine steps and 1.09 for two; its
        // texts sit at y -0.63 and its lines at -0.75.
        EXPECT_NEAR(CU->A.x(), C.Legend_X, 1e-5);
        EXPECT_NEAR(CU->A.y(), -0.63, 1e-6);
        ASSERT_NE(Pic.Find_Text(QStringLiteral("   DU ")), nullptr);
        ASSERT_NE(Pic.Find_Text(QStringLiteral("  SC(10%) ")), nullptr);
        const double Blanks = Pic.Text_Width(QString(15, QLatin1Char(' ')));
        std::vector<Recorded_Op> Legend;
        for (const Recorded_Op& L : Ops_Of(Pic, Kind::Line)) {
            // Only the legend's lines lie at y -0.75, and Ops_Of keeps their drawing order: CU,
            // DU, SC.
            if (std::abs(L.A.y() + 0.75) < 1e-6) {
                Legend.push_back(L);
            }
        }
        ASSERT_EQ(Legend.size(), 3u);
        EXPECT_EQ(Legend[0].Color, MS_CU_Color);
        EXPECT_EQ(Legend[0].Style, Line_Style::Solid);
        EXPECT_EQ(Legend[1].Color, MS_DU_Color);
        EXPECT_EQ(Legend[1].Style, Line_Style::Dash);
        EXPECT_EQ(Legend[2].Color, MS_SC_Color);
        EXPECT_EQ(Legend[2].Style, Line_Style::Dot);
        // The CU line begins where its text ends.
        EXPECT_NEAR(Legend[0].A.x(), CU->A.x() + Pic.Text_Width(CU->Text), 1e-6);
        for (const Recorded_Op& L : Legend) {
            EXPECT_NEAR(L.B.x() - L.A.x(), Blanks, 1e-6);
        }

        // The rotated titles.
        for (const char* Title : {"Coefficient of Uniformity", "Distribution Uniformity",
                                  "Scheduling Coefficient (10%)"}) {
            const Recorded_Op* T = Pic.Find_Text(QString::fromLatin1(Title));
            ASSERT_NE(T, nullptr) << Title;
            // Each title is drawn turned by 90 degrees.
            EXPECT_EQ(T->Degrees, 90);
        }
    }
}

// A large search draws a vertical grid line only every so many steps, so
// that the lines stand at least four pixels apart and the curves stay
// visible; a small one draws one at every step.
TEST(Multi_Spacing_Graph, Vertical_Grid_Lines_Stand_Apart_In_A_Large_Search) {
    struct Case {
        int Steps;
        int Every; // the steps from one line to the next
    };
    // The recorder's page is 792 pixels wide.  Nine steps are about 74
    // pixels apart; 961 steps about 0.63 and 6,561 about 0.09.
    for (const Case& C : {Case{9, 1}, Case{961, 7}, Case{6561, 44}}) {
        SCOPED_TRACE(C.Steps);
        platform::Recording_Canvas Pic;
        MS_Graph_Frame Frame;
        Frame.Steps = C.Steps;
        Draw_MS_Graph_Frame(Pic, Frame);
        std::vector<double> Xs;
        for (const Recorded_Op& L : Ops_Of(Pic, Kind::Line)) {
            if (L.Color == MS_Grid_Color && L.A.x() == L.B.x()) {
                Xs.push_back(L.A.x());
            }
        }
        ASSERT_FALSE(Xs.empty());
        // The first line stands Every steps after the frame's left edge at step 1.
        EXPECT_NEAR(Xs.front(), 1 + C.Every, 1e-6);
        // One step in device units, brought to 96 dots per inch, so the four-pixel rule does not
        // depend on the recorder's resolution.
        const double Pixels_Per_Step = Pic.To_Device_Dx(1) * 96 / Pic.Dpi_X();
        for (std::size_t K = 1; K < Xs.size(); ++K) {
            EXPECT_NEAR(Xs[K] - Xs[K - 1], C.Every, 1e-6);
        }
        // Every is the smallest count that reaches four pixels: at 961 steps, 7 times 0.63 is
        // about 4.4, while 6 times 0.63 is about 3.8.
        EXPECT_GE(C.Every * Pixels_Per_Step, 4);
        EXPECT_LT((C.Every - 1) * Pixels_Per_Step, 4) << "no sparser than needed";
        // The last line stands at or before step Steps - 1 and is the last one that fits, so none
        // falls on the frame's right edge.
        EXPECT_LE(Xs.back(), C.Steps - 1);
        EXPECT_GT(Xs.back() + C.Every, C.Steps - 1);
    }
}

TEST(Multi_Spacing_Graph, Segments_Only_With_Both_Ends_Within_The_Plot) {
    // Step 3's CU lies below 50 %, step 4's SC above 5; step 5's SC is 0 and
    // step 6's CU exactly 100 %: both ends on the frame are drawn.
    const std::vector<Row> Rows = {Make_Row(0.80f, 0.70f, 1.2f), Make_Row(0.85f, 0.75f, 1.1f),
                                   Make_Row(0.45f, 0.60f, 1.3f), Make_Row(0.90f, 0.80f, 6.0f),
                                   Make_Row(0.95f, 0.85f, 0.0f), Make_Row(1.00f, 0.90f, 5.0f)};
    Multi_Spc_Search S = Search_Of(Rows);
    platform::Recording_Canvas Pic;
    // Sets by hand a user scale like the frame's, x from 0 to 7 and y from 5.3 down to -1, because
    // the frame is not drawn here.
    Pic.Scale_Corners(0, 5.3, 7, -1);
    for (int Step = 1; Step <= S.Step_Count; ++Step) {
        // Each call draws the segments from step Step - 1 to Step, so step 1 draws nothing and the
        // ends start at 2.
        Draw_MS_Segments(Pic, S.Results, Step);
    }
    struct Expected {
        QColor Color;
        Line_Style Style;
        std::vector<int> Ends; // the steps at which the drawn segments end
    };
    // CU loses the two segments touching step 3, whose 0.45 is below the scale; SC loses the two
    // touching step 4, whose 6.0 is above it. DU stays within the scale at every step, so all five
    // of its segments are drawn.
    for (const Expected& E : {Expected{MS_CU_Color, Line_Style::Solid, {2, 5, 6}},
                              Expected{MS_DU_Color, Line_Style::Dash, {2, 3, 4, 5, 6}},
                              Expected{MS_SC_Color, Line_Style::Dot, {2, 3, 6}}}) {
        std::vector<int> Ends;
        for (const Recorded_Op& L : Ops_Of(Pic, Kind::Line)) {
            if (L.Color != E.Color || L.Style != E.Style) {
                continue;
            }
            // Each drawn segment is known by its right end, rounded to a step.
            Ends.push_back(static_cast<int>(std::lround(L.B.x())));
            EXPECT_NEAR(L.B.x() - L.A.x(), 1, 1e-9);
            for (const double Y : {L.A.y(), L.B.y()}) {
                EXPECT_TRUE(Y >= 0 && Y <= 5) << Y;
            }
        }
        EXPECT_EQ(Ends, E.Ends) << E.Color.name().toStdString();
    }
}

// ---- The list lines and the best spacing --------------------------------

TEST(Multi_Spacing_Graph, List_Line_And_Best_Text) {
    // CU and DU show as whole percentages and SC with one decimal, so 1.25 becomes 1.3. Minimum,
    // mean and the theoretical rate follow in the given format, then the maximum, so the
    // theoretical rate comes before the maximum.
    EXPECT_EQ(MS_List_Line(Make_Row(0.853f, 0.7f, 1.25f, 0.428f), "30.0 x 30.0", "0.000 "),
              "30.0 x 30.0\t85%\t70%\t1.3\t0.250 \t0.500 \t0.428 \t0.750   ");
    // Under the format " 0", 0.25 shows as 0 while 0.5 and 0.75 both show as 1; a theoretical rate
    // of 0 shows N/A, and an SC of 0 shows 0.0.
    EXPECT_EQ(MS_List_Line(Make_Row(0.9f, 0.8f, 0, 0), "30.0 x 30.0", " 0"),
              "30.0 x 30.0\t90%\t80%\t0.0\t 0\t 1\t N/A \t 1  ");

    const std::vector<std::string> Lines = {"30.0 x 30.0\t90%", "35.0 x 30.0\t91%"};
    // The best step counts from 1, so step 2 is the second line's spacing; step 0 gives the text
    // for an SC that could not be calculated.
    EXPECT_EQ(MS_Best_Text(2, Lines), "Best Spacing (Lowest SC): 35.0 x 30.0");
    EXPECT_EQ(MS_Best_Text(0, Lines), "Cannot Calculate Scheduling Coefficient");
}

// ---- Tab stops ---------------------------------------------------------------

TEST(Multi_Spacing_Graph, Tab_Stops_And_Field_Positions) {
    // 604 / 6 = 100.67 -> 101 dialog units -> 151.5 pixels.
    const auto Stops = MS_Tab_Stops_Px(6);
    EXPECT_DOUBLE_EQ(Stops[0], 151.5);
    // The last of the seven stops, 327 dialog units, is 490.5 pixels with the same factor of the
    // width over four.
    EXPECT_DOUBLE_EQ(Stops[6], 327 * 6 / 4.0);
    QFont Font(QStringLiteral("Arial"));
    Font.setPointSizeF(8.25);
    const QFontMetricsF M(Font);
    const QString Line =
        QStringLiteral("30.0 x 30.0\t85%\t70%\t1.3\t0.250 \t0.500 \t N/A \t0.750   ");
    const QStringList Fields = Line.split(QLatin1Char('\t'));
    // Each field after the first ends exactly at the stop before it, so the columns are
    // right-aligned: 85% ends at 151.5 pixels.
    const std::vector<double> Lefts = Tab_Field_Lefts(Line, Stops, M);
    ASSERT_EQ(Lefts.size(), 8u);
    EXPECT_EQ(Lefts[0], 0);
    for (std::size_t K = 1; K < 8; ++K) {
        EXPECT_NEAR(Lefts[K] + M.horizontalAdvance(Fields[static_cast<qsizetype>(K)]), Stops[K - 1],
                    1e-9);
    }
    // A field wider than its column follows the one before it.
    const QString Wide = QString(60, QLatin1Char('W')) + QStringLiteral("\t85%");
    const std::vector<double> After = Tab_Field_Lefts(Wide, Stops, M);
    // Sixty W glyphs reach past the first stop, so 85% starts right where they end instead of
    // ending at the stop.
    EXPECT_NEAR(After[1], M.horizontalAdvance(QString(60, QLatin1Char('W'))), 1e-9);
}

// ---- The window ---------------------------------------------------------------

class Multi_Spc_Window : public testing::Test {
protected:
    // The window is laid out for a fixed 640-pixel screen and a character width of 6, the same
    // width the tab-stop checks pass to MS_Tab_Stops_Px.
    Multi_Spc_Window() : Fixed_(test::Screen_640()) {
        Set_English_Units(State.Units);
        State.Units.Unit_System = English_System;
        State.Settings.SC_Window_Pct = 5;
        State.Shell.Avg_Char_Width = 6;
        Path_A = (Dir.path() + "/a.prf").toStdString();
        Path_B = (Dir.path() + "/b.prf").toStdString();
        // File a has one record. File b has two, and its second holds the 4.0 flow and the 180
        // degrees that the activation test reads back.
        test::Write_Profile_File(Path_A, {test::Profile_Record("360", "3.5")});
        test::Write_Profile_File(
            Path_B, {test::Profile_Record("360", "9.9"), test::Profile_Record("180", "4.0")});
        EXPECT_EQ(Load_Profile(Path_A, 1, State.Cur_Test, State.Units, State.Profile),
                  Load_Status::Ok);
    }

    // A search of the profile record Record of Path.
    Multi_Spc_Search Profile_Search(const std::vector<Row>& Rows, const std::string& Path,
                                    std::int16_t Record, std::int16_t Type) {
        Multi_Spc_Search S = Search_Of(Rows, Type);
        S.Source.Kind = Source_Profile;
        S.Source.Data_File = Path;
        S.Source.Record_No = Record;
        S.Context.Data_File = Path;
        S.Context.Record_No = Record;
        return S;
    }

    // The flow text of the loaded record, used to tell which profile the state holds.
    std::string Flow() const { return std::string(State.Cur_Test.Get(Test_Field::Flow_Rate)); }

    platform::Fixed_Screen Fixed_;
    Program_State State;
    QTemporaryDir Dir;
    std::string Path_A, Path_B;
};

// CU runs from 0.70 to 0.86 and DU from 0.60 to 0.84. SC cycles 1.8, 1.7, 1.6, 1.5, 1.4 by K % 5,
// so its lowest value, 1.4, is at K 4, which is step 5, the Best_Step the tests set.
std::vector<Row> Nine_Rows() {
    std::vector<Row> Rows;
    for (int K = 0; K < 9; ++K) {
        Rows.push_back(Make_Row(0.7f + 0.02f * static_cast<float>(K),
                                0.6f + 0.03f * static_cast<float>(K),
                                1.8f - 0.1f * static_cast<float>(K % 5)));
    }
    return Rows;
}

TEST_F(Multi_Spc_Window, Shows_Caption_Labels_List_And_Best_Spacing) {
    Multi_Spc_Search S = Profile_Search(Nine_Rows(), Path_A, 1, Rectangular);
    S.Walk.All_Iterations = true;
    // Heads 30, 35, 40 by 5 and laterals 30, 40, 50 by 10 give the nine steps, with the heads
    // changing first: step 5 is 35 x 40 and step 9 is 40 x 50.
    S.Walk.Params = {0, 30, 30, 0, 5, 10, 0, 40, 50, 0};
    S.Best_Step = 5;
    std::unique_ptr<Multi_Spc> W(Show_Multi_Spc(State, {}, S));
    ASSERT_TRUE(W);
    EXPECT_EQ(W->windowTitle(),
              QStringLiteral("Rectangular 30.0 x 30.0 - 40.0 x 50.0 (ROTOR B2 #8 @ 50.0)"));
    EXPECT_EQ(W->Lbl_Spc_Type->text(), QStringLiteral("Rectangular Spacing"));
    ASSERT_EQ(W->Lst_Stats->count(), 9);
    // The first row's CU of 0.70 shows as 70%.
    EXPECT_TRUE(W->Lst_Stats->item(0)->text().startsWith(QStringLiteral("30.0 x 30.0\t70%\t")));
    EXPECT_TRUE(W->Lst_Stats->item(8)->text().startsWith(QStringLiteral("40.0 x 50.0\t")));
    EXPECT_EQ(W->Lbl_Best_Spc->text(), QStringLiteral("Best Spacing (Lowest SC): 35.0 x 40.0"));
    // The window's size on the fixed 640-pixel screen.
    EXPECT_EQ(W->size(), QSize(547, 478));
    // The list is Arial 8.25 point, not the window's bold.
    EXPECT_FALSE(W->Lst_Stats->font().bold());
    EXPECT_TRUE(W->font().bold());

    // With no best step, the label says the SC could not be calculated.
    S.Best_Step = 0;
    std::unique_ptr<Multi_Spc> None(Show_Multi_Spc(State, {}, S));
    EXPECT_EQ(None->Lbl_Best_Spc->text(),
              QStringLiteral("Cannot Calculate Scheduling Coefficient"));
}

TEST_F(Multi_Spc_Window, Walked_Spacings_Of_Equilateral_And_Double_Row) {
    // Equilateral: the laterals follow the heads (30 -> 25.98075), also
    // under the graph, never the dialog's empty laterals box.
    Multi_Spc_Search E = Profile_Search(Nine_Rows(), Path_A, 1, Equilateral);
    // Heads from 30 to 40 by 1.25 give the nine steps. Each lateral is the heads times the square
    // root of 3 over 2, so 30 gives 25.98, shown as 26.0, and 40 gives 34.64, shown as 34.6, while
    // slot 2 stays 0.
    E.Walk.Params = {0, 30, 0, 0, 1.25f, 0, 0, 40, 0, 0};
    std::unique_ptr<Multi_Spc> W(Show_Multi_Spc(State, {}, E));
    EXPECT_TRUE(W->Lst_Stats->item(0)->text().startsWith(QStringLiteral("30.0 x 26.0\t")));
    EXPECT_TRUE(W->Lst_Stats->item(8)->text().startsWith(QStringLiteral("40.0 x 34.6\t")));
    const std::vector<MS_Spacing> Walk = MS_Walk(E.Walk, 9);
    EXPECT_FLOAT_EQ(Walk[0].Lat_Spc, 25.98075f);

    // Double Row: the offset box and the pattern width follow the lateral.
    Multi_Spc_Search D = Profile_Search(Nine_Rows(), Path_A, 1, Double_Row);
    D.Walk.Params = {0, 30, 30, 90, 5, 0, 0, 70, 0, 90};
    // The third field, 10.0, comes from Offset_Box, and the fourth, 90.0, is the pattern width of
    // the parameters.
    D.Walk.Offset_Box = 10;
    std::unique_ptr<Multi_Spc> Dw(Show_Multi_Spc(State, {}, D));
    EXPECT_TRUE(
        Dw->Lst_Stats->item(0)->text().startsWith(QStringLiteral("30.0 x 30.0 x 10.0 x 90.0\t")));
    // The caption's last spacing takes the last-laterals slot as it stands, so it shows 0.0 there.
    EXPECT_TRUE(Dw->windowTitle().startsWith(
        QStringLiteral("Double Row 30.0 x 30.0 x 10.0 x 90.0 - 70.0 x 0.0 x 10.0 x 90.0 (")));
}

TEST_F(Multi_Spc_Window, List_Fields_End_At_Their_Stops) {
    Multi_Spc_Search S = Profile_Search(Nine_Rows(), Path_A, 1, Rectangular);
    std::unique_ptr<Multi_Spc> W(Show_Multi_Spc(State, {}, S));
    // With no row selected or current, the first row is drawn as dark text on a light background,
    // which the pixel check expects.
    W->Lst_Stats->clearSelection();
    W->Lst_Stats->setCurrentRow(-1);
    QApplication::processEvents(); // the list lays its items out
    const QImage Shot = W->Lst_Stats->viewport()->grab().toImage();
    const QRect Item = W->Lst_Stats->visualItemRect(W->Lst_Stats->item(0));
    const auto Stops = MS_Tab_Stops_Px(6);
    // Whether any pixel of column X within the first item's rows is darker than mid grey.
    const auto Dark = [&](int X) {
        for (int Y = Item.top(); Y <= Item.bottom(); ++Y) {
            if (qGray(Shot.pixel(X, Y)) < 128) {
                return true;
            }
        }
        return false;
    };
    // Each field's ink ends where its trailing blanks begin, right before
    // its stop (within the glyphs' side bearings), and nothing is drawn
    // between the ink and the stop.
    const QStringList Fields = W->Lst_Stats->item(0)->text().split(QLatin1Char('\t'));
    const QFontMetricsF Metrics(W->Lst_Stats->font());
    for (std::size_t K = 0; K < Stops.size(); ++K) {
        SCOPED_TRACE(K);
        const QString Field = Fields[static_cast<qsizetype>(K + 1)];
        // The blanks after the field's text, found from where the trimmed text starts plus its
        // length.
        const QString Blanks = Field.mid(Field.trimmed().size() + Field.indexOf(Field.trimmed()));
        // Where the field should end: the stop, measured from the item's left edge plus the
        // delegate's margin.
        const double End = Item.left() + Tab_Stop_Delegate::Margin + Stops[K];
        const double Ink_End = End - Metrics.horizontalAdvance(Blanks);
        int Last_Ink = -1;
        // Scans from 30 pixels before the stop to 3 after it. The ink may end up to 3 pixels early
        // or 1 late, which allows for side bearings and rounding.
        for (int X = static_cast<int>(End) - 30; X <= static_cast<int>(End) + 3; ++X) {
            if (Dark(X)) {
                Last_Ink = X;
            }
        }
        EXPECT_LE(Last_Ink, Ink_End + 1);
        EXPECT_GE(Last_Ink, Ink_End - 3);
    }
}

TEST_F(Multi_Spc_Window, Header_Shows_The_Searchs_SC_Window) {
    Multi_Spc_Search S = Profile_Search(Nine_Rows(), Path_A, 1, Rectangular);
    // The search was made with a 10 % window while the settings now say 5 %; the header must
    // follow the search.
    S.Context.SC_Window_Pct = 10;
    State.Settings.SC_Window_Pct = 5;
    std::unique_ptr<Multi_Spc> W(Show_Multi_Spc(State, {}, S));
    EXPECT_EQ(MS_Header(10)[3].Text, "SC(10%)");
    // The header kept in the picture is the one of a 10 % window.
    const auto Header_Image = [&](std::int16_t Pct) {
        platform::Picture_Box Pic;
        Pic.Back_Color = W->Pic_label->Back_Color;
        Pic.Set_Size(W->Pic_label->size());
        Pic.Cls();
        Pic.Scale_Pixels();
        Pic.Set_Font_Bold(true);
        for (const MS_Header_Text& H : MS_Header(Pct)) {
            Pic.Set_Current(H.Units, 0);
            Pic.Print(QString::fromStdString(H.Text), false);
        }
        return Pic.Image();
    };
    EXPECT_EQ(W->Pic_label->Image(), Header_Image(10));
    // The 5 % picture differs, which shows that the comparison can tell the two headers apart.
    EXPECT_NE(W->Pic_label->Image(), Header_Image(5));
}

TEST_F(Multi_Spc_Window, Each_Window_Restores_Its_Own_Data_On_Activation) {
    platform::Mdi_Main_Window Main;
    Main.resize(640, 480);
    Main.show();
    Result_Services Services;
    Services.Main = &Main;

    // A is made from record 1 of file a while the state holds that record.
    Multi_Spc* A =
        Show_Multi_Spc(State, Services, Profile_Search(Nine_Rows(), Path_A, 1, Rectangular));
    // Loading record 2 of file b and choosing Triangular change the shared state before B is made.
    ASSERT_EQ(Load_Profile(Path_B, 2, State.Cur_Test, State.Units, State.Profile), Load_Status::Ok);
    State.Spacing.Spc_Type = Triangular;
    Multi_Spc_Search Sb = Profile_Search(Nine_Rows(), Path_B, 2, Triangular);
    Sb.Context.Assumed_Arc = 360; // the record's 180 degrees taken as 360
    Multi_Spc* B = Show_Multi_Spc(State, Services, Sb);
    ASSERT_TRUE(A && B);
    // Activating a window right after it was made reads nothing again.
    EXPECT_EQ(Main.Active_Child(), B);
    // B was made from the current state and is active, so it needs no restore; the state A was
    // made from has since changed.
    EXPECT_FALSE(B->Need_Restore);
    EXPECT_TRUE(A->Need_Restore);

    // The state is changed again. Activating A must put back its type, its profile source and
    // record 1's flow, and clear its flag.
    State.Spacing.Spc_Type = Offset;
    State.Spacing.Data_Source = Source_Full_Grid;
    Main.Mdi_Area()->setActiveSubWindow(A->Sub_Window());
    EXPECT_EQ(Main.Active_Child(), A);
    EXPECT_EQ(State.Spacing.Spc_Type, Rectangular);
    EXPECT_EQ(State.Spacing.Data_Source, Source_Profile);
    EXPECT_EQ(Flow().substr(0, 3), "3.5");
    EXPECT_FALSE(A->Need_Restore);

    Main.Mdi_Area()->setActiveSubWindow(B->Sub_Window());
    EXPECT_EQ(State.Spacing.Spc_Type, Triangular);
    EXPECT_EQ(Flow().substr(0, 3), "4.0");
    // B's arc comes back as the search's assumed 360, not the record's 180.
    EXPECT_EQ(State.Cur_Test.Get(Test_Field::Degree_Of_Arc).substr(0, 3), "360");

    // The window menu's items arrange by the codes 1, 2, 0, 3: tiling
    // horizontally makes every child as wide as the area.
    B->Mnu_Arr[0]->trigger();
    // Tiling horizontally makes each child as wide as the area's viewport.
    EXPECT_EQ(A->Sub_Window()->width(), Main.Mdi_Area()->viewport()->width());
    EXPECT_EQ(B->Sub_Window()->width(), Main.Mdi_Area()->viewport()->width());
    // Closes the children while Main still exists.
    Main.Close_All_Children();
}

TEST_F(Multi_Spc_Window, A_Grid_That_Cannot_Be_Read_Again_Is_Reported_And_The_Window_Stays) {
    platform::Scoped_Script Script;
    std::vector<std::string> Read;
    Result_Services Services;
    // Records each path read and fails the read with the text File not found.
    Services.Read_Grid = [&Read](const std::string& Path, Program_State&) {
        Read.push_back(Path);
        return std::optional<std::string>("File not found");
    };
    Multi_Spc_Search S = Search_Of(Nine_Rows());
    S.Context.Source_Kind = Source_Full_Grid;
    S.Source.Kind = Source_Full_Grid;
    S.Source.Data_Folder = "/grids/";
    S.Source.Data_File = "TEST.DTA";
    std::unique_ptr<Multi_Spc> W(Show_Multi_Spc(State, Services, S));
    // Activating right after the window is made reads nothing.
    W->Form_Activate();
    EXPECT_TRUE(Read.empty());
    W->Form_Deactivate();
    W->Form_Activate();
    // After a deactivation, the next activation reads the grid again from the folder and file name
    // joined.
    EXPECT_EQ(Read, std::vector<std::string>{"/grids/TEST.DTA"});
    const auto Shown = (*Script).Messages();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, QStringLiteral("File not found"));
    EXPECT_EQ(Shown[0].Title, QStringLiteral("OLPRA"));
    // The failed read is shown once under the title OLPRA, Need_Restore is cleared anyway, and the
    // window keeps its nine rows.
    EXPECT_FALSE(W->Need_Restore);
    EXPECT_TRUE(W->isVisible());
    EXPECT_EQ(W->Lst_Stats->count(), 9);
}

TEST_F(Multi_Spc_Window, Toolbar_Keys_Dispatch_Exactly) {
    std::unique_ptr<Multi_Spc> W(
        Show_Multi_Spc(State, {}, Profile_Search(Nine_Rows(), Path_A, 1, Rectangular)));
    struct Case {
        const char* Key;
        Multi_Spc::Procedure Action;
    };
    // Toolbar_Action matches the key text exactly, so a different case or a trailing blank gives
    // no action. Each matched key names a button whose tooltip is the same text.
    for (const Case& C :
         {Case{"Copy Stats to Clipboard", &Multi_Spc::Copy_Stats},
          Case{"Print Stats", &Multi_Spc::Print_Stats},
          Case{"Copy Graph to Clipboard", &Multi_Spc::Copy_Graph},
          Case{"Print Graph", &Multi_Spc::Print_Graph}, Case{"Densogram", &Multi_Spc::Densogram},
          Case{"Histogram", &Multi_Spc::Histogram}, Case{"print stats", nullptr},
          Case{"Histogram ", nullptr}}) {
        SCOPED_TRACE(C.Key);
        EXPECT_EQ(Multi_Spc::Toolbar_Action(QString::fromLatin1(C.Key)), C.Action);
        if (C.Action != nullptr) {
            const QAction* Button = W->Buttons.at(QString::fromLatin1(C.Key));
            EXPECT_EQ(Button->toolTip(), QString::fromLatin1(C.Key));
        }
    }
    // Six toolbar buttons, and shortcuts for printing and copying the graph.
    EXPECT_EQ(W->Toolbar1->actions().size(), 6);
    EXPECT_EQ(W->Mnu_Prnt_Gr->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(W->Mnu_Cpy_Gr->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
}

// The window of a search of 961 spacings: the plot area is mostly white,
// with the curves between the grid lines, not a solid green.
TEST_F(Multi_Spc_Window, A_Large_Search_Leaves_The_Plot_Area_Mostly_White) {
    std::vector<Row> Rows;
    for (int K = 0; K < 961; ++K) {
        Rows.push_back(Make_Row(0.8f, 0.7f, 1.5f));
    }
    Multi_Spc_Search S = Profile_Search(Rows, Path_A, 1, Rectangular);
    // Heads and laterals each run from 20 to 50 by 1 in every combination: 31 times 31 gives 961
    // steps, all with the same results.
    S.Walk.Params = {0, 20, 20, 0, 1, 1, 0, 50, 50, 0};
    S.Walk.All_Iterations = true;
    S.Best_Step = 1;
    std::unique_ptr<Multi_Spc> W(Show_Multi_Spc(State, {}, S));
    ASSERT_TRUE(W);
    const platform::Picture_Box& Pic = *W->Pic_Graph;
    const QImage Image = Pic.Image().convertToFormat(QImage::Format_RGB32);
    // Along y 4.5, between two horizontal grid lines and above the curves.
    const int Y = static_cast<int>(std::lround(Pic.To_Device({1, 4.5}).y()));
    // Staying two pixels in from each end keeps the frame's edges out of the count.
    const int From = static_cast<int>(std::lround(Pic.To_Device({1, 4.5}).x())) + 2;
    const int To = static_cast<int>(std::lround(Pic.To_Device({961, 4.5}).x())) - 2;
    ASSERT_GT(To - From, 100);
    int Green = 0;
    for (int X = From; X <= To; ++X) {
        Green += QColor(Image.pixel(X, Y)) == MS_Grid_Color ? 1 : 0;
    }
    EXPECT_GT(Green, 0);
    // Grid lines at least four pixels apart leave at most one grid-coloured pixel in four.
    EXPECT_LE(Green * 4, To - From + 1) << "a green line at most every fourth pixel";
}

// The window's graph as the user sees it: the frame, the grid, the curves in
// their colours with a gap where a CU leaves the scale.  The picture is also
// saved when OLPRA_SCREENSHOT_DIR names a folder, to look at.
TEST_F(Multi_Spc_Window, Screenshot) {
    Multi_Spc_Search S = Profile_Search(Nine_Rows(), Path_A, 1, Rectangular);
    S.Walk.All_Iterations = true;
    S.Walk.Params = {0, 30, 30, 0, 5, 10, 0, 40, 50, 0};
    S.Best_Step = 5;
    S.Results[3][1] = 0.45f; // below the scale: a gap in the CU curve
    std::unique_ptr<Multi_Spc> W(Show_Multi_Spc(State, {}, S));
    ASSERT_TRUE(W);
    const QImage Shot = W->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QByteArray Folder = qgetenv("OLPRA_SCREENSHOT_DIR");
    if (!Folder.isEmpty()) {
        EXPECT_TRUE(Shot.save(QString::fromLocal8Bit(Folder) + "/multi_spc_window.png"));
    }

    // The graph's pixels on the window, found through its user scale.
    const platform::Picture_Box& Pic = *W->Pic_Graph;
    const QPoint Origin = Pic.mapTo(W.get(), QPoint(0, 0));
    // The graph lies wholly within the grab, so every point checked can be read.
    ASSERT_TRUE(QRect(QPoint(0, 0), Shot.size()).contains(QRect(Origin, Pic.size())));
    // Turns a point in the graph's user scale into a pixel of the window's grab.
    const auto At = [&](double X, double Y) {
        const QPointF D = Pic.To_Device({X, Y});
        return QPoint(Origin.x() + static_cast<int>(std::lround(D.x())),
                      Origin.y() + static_cast<int>(std::lround(D.y())));
    };
    // Whether Colour is within R pixels of the point of the graph at (X, Y).
    const auto Near = [&](double X, double Y, const QColor& Colour, int R = 2) {
        const QPoint P = At(X, Y);
        for (int Dy = -R; Dy <= R; ++Dy) {
            for (int Dx = -R; Dx <= R; ++Dx) {
                const QPoint Q(P.x() + Dx, P.y() + Dy);
                if (Shot.valid(Q) && QColor(Shot.pixel(Q)) == Colour) {
                    return true;
                }
            }
        }
        return false;
    };
    // A step's CU in the graph's y units: 0.70 at step 1 gives 2.0.
    const auto CU_Y = [&](int Step) {
        return (S.Results[static_cast<std::size_t>(Step)][1] - 0.5) * 10;
    };

    // The white background, the black frame, the dark green grid.
    EXPECT_EQ(QColor(Shot.pixel(At(1.5, 4.5))), QColor(Qt::white));
    // The frame's four edges, between the labels of its scales.
    for (const QPointF& Edge :
         {QPointF(4.5, 0), QPointF(4.5, 5), QPointF(1, 2.5), QPointF(9, 2.5)}) {
        EXPECT_TRUE(Near(Edge.x(), Edge.y(), QColor(Qt::black), 1)) << Edge.x() << " " << Edge.y();
    }
    // A vertical grid line at step 5 and a horizontal one at y 4.
    EXPECT_TRUE(Near(5, 4.5, MS_Grid_Color, 1));
    EXPECT_TRUE(Near(8.5, 4, MS_Grid_Color, 1));
    // The CU curve: drawn from step 1 to 2 and from 4 on, missing on both
    // sides of step 3.
    for (const int Step : {1, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(Step);
        EXPECT_TRUE(Near(Step + 0.5, (CU_Y(Step) + CU_Y(Step + 1)) / 2, MS_CU_Color));
    }
    for (const int Step : {2, 3}) {
        SCOPED_TRACE(Step);
        // Nine points along each missing segment, checked with a radius of 3 pixels, must show no
        // CU colour.
        for (double T = 0.1; T <= 0.9; T += 0.1) {
            EXPECT_FALSE(Near(Step + T, (1 - T) * CU_Y(Step) + T * CU_Y(Step + 1), MS_CU_Color, 3));
        }
    }
    // The DU curve dark blue, the SC curve black; neither has a gap.
    for (const int Step : {1, 2, 3}) {
        SCOPED_TRACE(Step);
        const auto& A = S.Results[static_cast<std::size_t>(Step)];
        const auto& B = S.Results[static_cast<std::size_t>(Step + 1)];
        bool DU = false;
        bool SC = false;
        // Dashed and dotted lines: one of the points along the segment.
        for (double T = 0.2; T <= 0.8; T += 0.05) {
            // DU maps like CU, as (value - 0.5) times 10; SC is plotted at its own value.
            DU = DU || Near(Step + T, ((1 - T) * A[2] + T * B[2] - 0.5) * 10, MS_DU_Color, 1);
            SC = SC || Near(Step + T, (1 - T) * A[3] + T * B[3], MS_SC_Color, 1);
        }
        EXPECT_TRUE(DU);
        EXPECT_TRUE(SC);
    }
}

} // namespace
} // namespace olpra
