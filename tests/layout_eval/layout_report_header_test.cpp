/*
 * Tests the shared parts of the layout reports on a Recording_Canvas: the centred header, the
 * sprinkler table and the statistics block. Each test prints into a recorder and reads back the
 * recorded texts, lines and rectangles. Header positions are in twips; the other parts use report
 * units, where Scale_Corners(-5, 0, 90, 75) makes a unit 125 twips across and 206.4 down on the
 * 11880 x 15480 page. The header leaves the canvas in twips, so the table and the block print only
 * after the caller switches to the report scale. Failures show up through State.Reports.Print_Err
 * and through the messages and beeps collected by Script.
 */
#include <QColor>
#include <QPointF>
#include <QString>

#include "layout_eval/layout_report_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/units.h"
#include "platform/dialogs.h"
#include "platform/recording_canvas.h"
#include "support/recorded_text.h"

namespace olpra {
namespace {

using platform::Recorded_Op;
using platform::Recording_Canvas;
using test::Printed_Text;

// The recorder's page: 11880 x 15480 twips; the report scale spreads 95
// units across it and 75 down.
constexpr double Twips_Per_Unit_X = 11880.0 / 95.0;

// Width in report units of Text printed at Points on the recorder.
double Width_Units(const QString& Text, double Points) {
    // Every character has the same width, so a string's width is that width times its length,
    // divided by 125 twips per unit; at 20 points, where the header test counts 200 twips per
    // character, 14 characters make 2800 twips, or 22.4 units.
    return Recording_Canvas::Char_Width_Twips(Points) * static_cast<double>(Text.size()) /
           Twips_Per_Unit_X;
}

bool Near(double A, double B) {
    // Positions that pass through the scale are doubles, so equality is taken within 1e-9.
    return std::abs(A - B) < 1e-9;
}

double Right_Edge(const Recorded_Op& Op) {
    // Right edge in report units, used to check right-aligned numbers.
    return Op.A.x() + Width_Units(Op.Text, Op.Font.Size);
}

std::string Pad(std::string Text, std::size_t Width) {
    // resize pads with blanks, and cuts a longer text down to Width, giving the fixed widths of 20
    // and 5 used for the report record's fields here.
    Text.resize(Width, ' ');
    return Text;
}

class LayoutReportParts : public testing::Test {
protected:
    LayoutReportParts() {
        State.Reports.Org_Name = "Irrigation Lab";
        State.Reports.Report_Sub_Head = "Spring tests";
        // Result units come from a fresh English Unit_State; the statistics labels follow these,
        // not State.Units.
        Unit_State Units;
        Set_English_Units(Units);
        State.Layout.Result_Units = Units.Cur_Units;
    }

    void Add_Head(const std::string& Name, const std::string& Model, float Pressure, float Arc,
                  std::int16_t Profile, std::int16_t Tested = 0) {
        // Each call adds one head and its report record at the same index; Num_Profiles rises to
        // the highest profile seen, so heads on a repeated profile add no rows.
        Layout_State& L = State.Layout;
        L.Lay_Heads.emplace_back();
        Spr_Report_Rec R;
        R.Sprinkler_Name = Pad(Name, 20);
        R.Sprinkler_Model = Pad(Model, 5);
        R.Nozzle_Size = Pad("No. 8", 20);
        R.Pressure = Pressure;
        R.Arc = Arc;
        R.Profile_No = Profile;
        // A Tested_Flag of -1 draws the table's asterisk and footnote; 0 draws neither.
        R.Tested_Flag = Tested;
        L.Head_Info.push_back(R);
        L.Num_Profiles = std::max(L.Num_Profiles, Profile);
    }

    // Header, report scale and table, as the reports print them.
    void Print_Table(Recording_Canvas& P) {
        // The header must come first: it ends in twips, at the point and font the table starts
        // from, so the report scale is set after it.
        Print_Layout_Header(P, State);
        P.Scale_Corners(-5, 0, 90, 75);
        Print_Sprinkler_Table(P, State);
    }

    // The rule under the headings: the table's first row starts there.
    static double Rule_Y(const Recording_Canvas& P) {
        for (const Recorded_Op& Op : P.Ops()) {
            // A horizontal line spanning the frame's width, from 8 to 73, is the rule; that is how
            // it is told apart from other lines.
            if (Op.What == Recorded_Op::Kind::Line && Near(Op.A.x(), 8) && Near(Op.B.x(), 73) &&
                Near(Op.A.y(), Op.B.y())) {
                return Op.A.y();
            }
        }
        ADD_FAILURE() << "no rule";
        return 0;
    }

    static std::vector<Recorded_Op> Texts_At_Row(const Recording_Canvas& P, double Y) {
        std::vector<Recorded_Op> Out;
        for (const Recorded_Op& Op : P.Texts()) {
            // Rows are matched by their y in report units, one unit apart in the table.
            if (Near(Op.A.y(), Y)) {
                Out.push_back(Op);
            }
        }
        return Out;
    }

    static std::vector<Recorded_Op> Filled_Rows(const Recording_Canvas& P) {
        std::vector<Recorded_Op> Out;
        for (const Recorded_Op& Op : P.Ops()) {
            // Row shading is a filled rectangle that starts at the frame's left edge, x = 8; the
            // frame itself is unfilled.
            if (Op.What == Recorded_Op::Kind::Rect && Op.Fill && Near(Op.A.x(), 8)) {
                Out.push_back(Op);
            }
        }
        return Out;
    }

    Program_State State;
    // Collects the messages and beeps raised by the code under test, read back through
    // Script->Messages() and Script->Beeps().
    platform::Scoped_Script Script;
};

// ---- Header --------------------------------------------------------------

TEST_F(LayoutReportParts, HeaderCentresBothLinesAndLeavesTenPointTwips) {
    struct Case {
        std::string Org, Sub;
    };
    for (const Case& C : {Case{"Irrigation Lab", "Spring tests"}, Case{"Irrigation Lab", ""},
                          Case{"", "Spring tests"}}) {
        SCOPED_TRACE(C.Org + "/" + C.Sub);
        State.Reports.Org_Name = C.Org;
        State.Reports.Report_Sub_Head = C.Sub;
        // Print_Err starts set, to show that a header clears it for the new job.
        State.Reports.Print_Err = true;
        Recording_Canvas P;
        // The report scale and the point (40, 40) are set beforehand; the header must still print
        // from the page's top, in twips.
        P.Scale_Corners(-5, 0, 90, 75);
        P.Set_Current(40, 40);
        Print_Layout_Header(P, State);
        EXPECT_FALSE(State.Reports.Print_Err);
        const std::vector<Recorded_Op> Texts = P.Texts();
        std::size_t K = 0;
        if (!C.Org.empty()) {
            ASSERT_LT(K, Texts.size());
            const Recorded_Op& Org = Texts[K++];
            EXPECT_EQ(Org.Text.toStdString(), C.Org);
            // 5940 is the page's middle; 14 characters at 200 twips each centre the name at 5940 -
            // 1400 = 4540.
            EXPECT_EQ(Org.A, QPointF(5940 - 200.0 * 14 / 2, 0));
            EXPECT_EQ(Org.Font.Size, 20);
            EXPECT_TRUE(Org.Font.Bold);
            EXPECT_EQ(Org.Font.Name, QStringLiteral("Times New Roman"));
        }
        if (!C.Sub.empty()) {
            ASSERT_LT(K, Texts.size());
            const Recorded_Op& Sub = Texts[K++];
            EXPECT_EQ(Sub.Text.toStdString(), C.Sub);
            // Under the 20-point line (480 twips) even when the name is empty.
            EXPECT_EQ(Sub.A, QPointF(5940 - 160.0 * 12 / 2, 480));
            EXPECT_EQ(Sub.Font.Size, 16);
            EXPECT_TRUE(Sub.Font.Bold);
        }
        EXPECT_EQ(K, Texts.size());
        // Twips again, at the left edge under the 16-point line.
        EXPECT_EQ(P.Scale_Left(), 0);
        EXPECT_EQ(P.Scale_Width(), 11880);
        EXPECT_EQ(P.Current_X(), 0);
        // 864 = 480 + 384, the heights of the 20- and 16-point lines; it holds even when either
        // line is empty.
        EXPECT_EQ(P.Current_Y(), 480 + 384);
        EXPECT_EQ(P.Font().Size, 10);
        EXPECT_FALSE(P.Font().Bold);
        EXPECT_TRUE(Script->Messages().empty());
    }
}

TEST_F(LayoutReportParts, HeaderPrinterFailureIsReportedOnceAndEndsTheJob) {
    Recording_Canvas P;
    // With the failure set at 1, no text gets recorded; the header reports it once, sets Print_Err
    // and ends the document.
    P.Fail_At(1);
    Print_Layout_Header(P, State);
    EXPECT_TRUE(State.Reports.Print_Err);
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Text, QStringLiteral("Printer Error"));
    EXPECT_EQ(Script->Messages()[0].Title, QStringLiteral("OLPRA"));
    EXPECT_EQ(Script->Messages()[0].Icon, platform::Msg_Icon::Exclamation);
    EXPECT_EQ(Script->Beeps(), 1);
    EXPECT_TRUE(P.Texts().empty());
    ASSERT_FALSE(P.Ops().empty());
    EXPECT_EQ(P.Ops().back().What, Recorded_Op::Kind::End_Doc);

    // The table that follows prints nothing; the next header tries again.
    const std::size_t Ops = P.Ops().size();
    P.Scale_Corners(-5, 0, 90, 75);
    Print_Sprinkler_Table(P, State);
    // While Print_Err is set, the table adds no operation.
    EXPECT_EQ(P.Ops().size(), Ops);
    Recording_Canvas Next;
    // A new header on a fresh canvas clears Print_Err and raises no second message.
    Print_Layout_Header(Next, State);
    EXPECT_FALSE(State.Reports.Print_Err);
    EXPECT_EQ(Script->Messages().size(), 1u);
}

// A failure that is not the printer's shows its own text; the job stays open
// and the report goes on.
TEST_F(LayoutReportParts, HeaderOtherFailureShowsItsTextAndTheReportGoesOn) {
    // Throws from every text draw, with an exception that is not a printer error.
    class Failing_Font : public Recording_Canvas {
    protected:
        void Device_Text(QPointF, const QString&, const platform::Font_State&, QColor,
                         std::optional<QColor>, double) override {
            throw std::runtime_error("Font not available");
        }
    };
    Failing_Font P;
    Print_Layout_Header(P, State);
    // This kind of failure leaves Print_Err clear and does not end the document; the message shows
    // the exception's text.
    EXPECT_FALSE(State.Reports.Print_Err);
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Text, QStringLiteral("Font not available"));
    EXPECT_EQ(Script->Messages()[0].Title, QStringLiteral("OLPRA"));
    EXPECT_EQ(Script->Beeps(), 1);
    for (const Recorded_Op& Op : P.Ops()) {
        EXPECT_NE(Op.What, Recorded_Op::Kind::End_Doc);
    }
}

// ---- Sprinkler table ------------------------------------------------------

TEST_F(LayoutReportParts, TableWithoutSprinklersIsFrameAndRuleOnly) {
    Recording_Canvas P;
    Print_Table(P);
    const double T = Rule_Y(P);
    // With no heads there is no shading, and the frame is only the heading band, 1.25 units tall,
    // above the rule.
    EXPECT_TRUE(Filled_Rows(P).empty());
    bool Frame = false;
    for (const Recorded_Op& Op : P.Ops()) {
        if (Op.What == Recorded_Op::Kind::Rect && !Op.Fill) {
            EXPECT_NEAR(Op.A.y(), T - 1.25, 1e-9);
            EXPECT_NEAR(Op.B.y(), T, 1e-9);
            EXPECT_NEAR(Op.A.x(), 8, 1e-9);
            EXPECT_NEAR(Op.B.x(), 73, 1e-9);
            EXPECT_EQ(Op.Color, QColor(Qt::black));
            Frame = true;
        }
    }
    EXPECT_TRUE(Frame);
    const Recorded_Op* No = P.Find_Text("No.");
    ASSERT_NE(No, nullptr);
    EXPECT_TRUE(No->Font.Bold);
    EXPECT_NEAR(No->A.x(), 10, 1e-9);
    EXPECT_NEAR(P.Find_Text("Arc")->A.x(), 69.2, 1e-9);
    // The headings stand 0.2 below the header; the rows start one bold line
    // (240 twips) lower.
    EXPECT_NEAR(No->A.y(), 864 / 206.4 + 0.2, 1e-9);
    EXPECT_NEAR(T, No->A.y() + 240 / 206.4, 1e-9);
    // The table ends two units below the rule, at the scale's left edge of -5, with opaque text.
    EXPECT_NEAR(P.Current_Y(), T + 2, 1e-9);
    EXPECT_EQ(P.Current_X(), -5);
    EXPECT_FALSE(P.Font_Transparent);
    EXPECT_EQ(P.Find_Text("*Sprinkler was not tested at QOV."), nullptr);
}

// Five heads on three profiles: one row per profile from its first head, in
// alternating greys, the values formatted and aligned.
TEST_F(LayoutReportParts, TableRowsComeFromTheFirstHeadOfEachProfile) {
    // Heads 2 and 5 repeat profiles 1 and 3, so their own names and values never print.
    Add_Head("Spray", "S1", 45, 90, 1);
    Add_Head("Spray other", "S9", 99, 180, 1);
    Add_Head("Rotor R5", "R5", 2.26f, 359.6f, 2);
    Add_Head("Stream", "ST", 0, 0, 3);
    Add_Head("Stream other", "SX", 1, 1, 3);
    Recording_Canvas P;
    Print_Table(P);
    const double T = Rule_Y(P);

    const std::vector<Recorded_Op> Shades = Filled_Rows(P);
    ASSERT_EQ(Shades.size(), 3u);
    // Shades alternate between grey 236 and 250, starting with the darker one.
    const QColor Greys[] = {QColor(236, 236, 236), QColor(250, 250, 250), QColor(236, 236, 236)};
    for (std::size_t I = 0; I < 3; ++I) {
        EXPECT_EQ(*Shades[I].Fill, Greys[I]);
        EXPECT_NEAR(Shades[I].A.y(), T + static_cast<double>(I), 1e-9);
        EXPECT_NEAR(Shades[I].B.y(), T + static_cast<double>(I) + 1, 1e-9);
        EXPECT_NEAR(Shades[I].B.x(), 73, 1e-9);
    }

    struct Row {
        QString Number, Name, Pressure, Arc;
    };
    // Names are trimmed, then followed by one blank and the model still padded to five; pressure
    // rounds to one decimal (2.26 to 2.3), arc to a whole number (359.6 to 360), and an arc of 0
    // prints nothing.
    const Row Rows[] = {{"1", "Spray S1   ", "45.0", "90"},
                        {"2", "Rotor R5 R5   ", "2.3", "360"},
                        {"3", "Stream ST   ", "0.0", ""}};
    for (std::size_t I = 0; I < 3; ++I) {
        SCOPED_TRACE(I);
        const std::vector<Recorded_Op> Texts = Texts_At_Row(P, T + static_cast<double>(I));
        // A row holds the mark slot, number, name, nozzle, pressure and arc: six texts, or five
        // when the arc is left out.
        ASSERT_EQ(Texts.size(), Rows[I].Arc.isEmpty() ? 5u : 6u);
        // The mark slot is a blank for a head with Tested_Flag 0.
        EXPECT_EQ(Texts[0].Text, QStringLiteral(" "));
        EXPECT_NEAR(Texts[0].A.x(), 9, 1e-9);
        EXPECT_EQ(Texts[1].Text, Rows[I].Number);
        // Number, pressure and arc are right-aligned at 12, 60 and 72; name and nozzle start at 14
        // and 35.
        EXPECT_NEAR(Right_Edge(Texts[1]), 12, 1e-9);
        EXPECT_EQ(Texts[2].Text, Rows[I].Name);
        EXPECT_NEAR(Texts[2].A.x(), 14, 1e-9);
        EXPECT_EQ(Texts[3].Text, QString::fromStdString(Pad("No. 8", 20)));
        EXPECT_NEAR(Texts[3].A.x(), 35, 1e-9);
        EXPECT_EQ(Texts[4].Text, Rows[I].Pressure);
        EXPECT_NEAR(Right_Edge(Texts[4]), 60, 1e-9);
        if (!Rows[I].Arc.isEmpty()) {
            EXPECT_EQ(Texts[5].Text, Rows[I].Arc);
            EXPECT_NEAR(Right_Edge(Texts[5]), 72, 1e-9);
        }
        for (const Recorded_Op& Op : Texts) {
            // Over the shading: no background of their own.
            EXPECT_FALSE(Op.Fill.has_value());
            EXPECT_FALSE(Op.Font.Bold);
        }
    }
    EXPECT_TRUE(Texts_At_Row(P, T + 3).empty());
    EXPECT_EQ(P.Find_Text("*"), nullptr);
    EXPECT_EQ(P.Find_Text("*Sprinkler was not tested at QOV."), nullptr);
    // Three rows, then two units of space after the last one.
    EXPECT_NEAR(P.Current_Y(), T + 5, 1e-9);
}

TEST_F(LayoutReportParts, MarkAndFootnoteOnlyForUserMadeData) {
    Add_Head("Spray", "S1", 30, 90, 1);
    // Tested_Flag -1 on the second head only.
    Add_Head("Rotor", "R5", 40, 360, 2, -1);
    Recording_Canvas P;
    Print_Table(P);
    const double T = Rule_Y(P);
    EXPECT_EQ(Texts_At_Row(P, T)[0].Text, QStringLiteral(" "));
    const Recorded_Op Mark = Texts_At_Row(P, T + 1)[0];
    EXPECT_EQ(Mark.Text, QStringLiteral("*"));
    EXPECT_NEAR(Mark.A.x(), 9, 1e-9);
    const Recorded_Op* Note = P.Find_Text("*Sprinkler was not tested at QOV.");
    ASSERT_NE(Note, nullptr);
    EXPECT_NEAR(Note->A.x(), 9, 1e-9);
    // The footnote comes right under the last row, two rows below the rule.
    EXPECT_NEAR(Note->A.y(), T + 2, 1e-9);
    // The frame still closes under the last row, above the footnote.
    for (const Recorded_Op& Op : P.Ops()) {
        if (Op.What == Recorded_Op::Kind::Rect && !Op.Fill) {
            EXPECT_NEAR(Op.B.y(), T + 2, 1e-9);
        }
    }
    // The footnote adds nothing to the end point: two rows plus the usual two units give T + 4.
    EXPECT_NEAR(P.Current_Y(), T + 4, 1e-9);
}

// Rows beyond seventy print on white; a fill left solid by the caller never
// turns the frame into a box that hides the rows.
TEST_F(LayoutReportParts, ShadingStopsAtSeventyRowsAndTheFrameIsAnOutline) {
    // 72 profiles, each on its own row.
    for (std::int16_t K = 1; K <= 72; ++K) {
        Add_Head("Spray", "S1", 30, 90, K);
    }
    Recording_Canvas P;
    Print_Layout_Header(P, State);
    P.Scale_Corners(-5, 0, 90, 75);
    // A solid white fill left on by the caller; the frame must not take it, and it must still be
    // in place afterwards.
    P.Fill_Style = platform::Fill_Mode::Solid;
    P.Fill_Color = Qt::white;
    Print_Sprinkler_Table(P, State);
    EXPECT_EQ(Filled_Rows(P).size(), 70u);
    const double T = Rule_Y(P);
    // Row 72 still prints, 71 units under the rule, though unshaded.
    EXPECT_EQ(Texts_At_Row(P, T + 71)[1].Text, QStringLiteral("72"));
    int Frames = 0;
    for (const Recorded_Op& Op : P.Ops()) {
        // Rectangles at x = 8 above the rule belong to the frame; there must be exactly one, and
        // it must be unfilled.
        if (Op.What == Recorded_Op::Kind::Rect && Near(Op.A.x(), 8) && Op.A.y() < T) {
            EXPECT_FALSE(Op.Fill.has_value());
            ++Frames;
        }
    }
    EXPECT_EQ(Frames, 1);
    EXPECT_EQ(P.Fill_Style, platform::Fill_Mode::Solid);
}

// ---- Statistics block -------------------------------------------------------

class LayoutStats : public LayoutReportParts {
protected:
    LayoutStats() {
        Layout_Results& R = State.Layout.Results;
        R.Stat_DU = 0.8149f;
        R.Stat_CU = 0.9f;
        R.Stat_SC = 1.234f;
        R.Stat_Min = 0.25f;
        R.Stat_Mean = 0.5f;
        R.Stat_Max = 0.75f;
        R.Lay_SC_Area = 100;
        State.Layout.Unit_Length = 1;
        // What other windows leave in the program-wide values is not read.
        State.Stats.Stat_DU = 0.5f;
        State.Stats.Stat_SC = 9;
        // Metric goes only into State.Units; the labels still say In/Hr, because they follow
        // Layout.Result_Units, which the base fixture set to English.
        Set_Metric_Units(State.Units);
    }

    Recording_Canvas Print(std::int32_t Width = 50, std::int32_t Height = 30,
                           std::int16_t Refine = 1) {
        Recording_Canvas P;
        P.Scale_Corners(-5, 0, 90, 75);
        // The block starts at the current y, Y0 = 20, and puts one row per unit.
        P.Set_Current(0, Y0);
        // Width and Height are grid counts; Refine divides them and Unit_Length scales them to
        // give the overall size.
        Print_Layout_Stats(P, State, Width, Height, Refine);
        return P;
    }

    static constexpr double Y0 = 20;
};

TEST_F(LayoutStats, LabelsAndValuesOfTheLayoutsOwnResults) {
    const Recording_Canvas P = Print();
    struct Placed {
        QString Text;
        double Y;
        double X; // left edge, or the right edge when Right
        bool Right;
        bool Bold;
    };
    // DU 0.8149 prints as 81%, CU 0.9 as 90% and SC 1.234 as 1.2; rates take three decimals and a
    // trailing blank. Labels start at 5 and 27, and values end at 24.25 and 45.
    const Placed Expected[] = {
        {"Distr. Uniformity", Y0, 5, false, true},
        {"Min (In/Hr)", Y0, 27, false, true},
        {"CU (Christiansen)", Y0 + 1, 5, false, true},
        {"Mean(In/Hr)", Y0 + 1, 27, false, true},
        {QStringLiteral("Sched Coeff (100.0'\u00B2)"), Y0 + 2, 5, false, true},
        {"Max (In/Hr)", Y0 + 2, 27, false, true},
        {"81%", Y0, 24.25, true, false},
        {"90%", Y0 + 1, 24.25, true, false},
        {"1.2", Y0 + 2, 24.25, true, false},
        {"0.250 ", Y0, 45, true, false},
        {"0.500 ", Y0 + 1, 45, true, false},
        {"0.750 ", Y0 + 2, 45, true, false},
    };
    for (const Placed& E : Expected) {
        SCOPED_TRACE(E.Text.toStdString());
        const Recorded_Op& Op = Printed_Text(P, E.Text);
        EXPECT_NEAR(Op.A.y(), E.Y, 1e-9);
        EXPECT_NEAR(E.Right ? Right_Edge(Op) : Op.A.x(), E.X, 1e-9);
        EXPECT_EQ(Op.Font.Bold, E.Bold);
        EXPECT_EQ(Op.Font.Size, 8);
        EXPECT_FALSE(Op.Fill.has_value());
    }
    const Recorded_Op& Title = Printed_Text(P, "Overall Size");
    // The overall-size title is centred on x = 69.
    EXPECT_NEAR(Title.A.x() + Width_Units(Title.Text, 8) / 2, 69, 1e-9);
    // The grey cells and the frame.
    std::vector<std::pair<QPointF, QPointF>> Grey;
    for (const Recorded_Op& Op : P.Ops()) {
        if (Op.What == Recorded_Op::Kind::Rect && Op.Fill) {
            EXPECT_EQ(*Op.Fill, QColor(220, 220, 220));
            Grey.emplace_back(Op.A, Op.B);
        }
    }
    // One grey cell spans the three DU, CU and SC rows from 3 to 19, one spans the three rate rows
    // from 25 to 38, and one spans the size title's row from 58 to 80.
    const std::vector<std::pair<QPointF, QPointF>> Cells = {
        {{3, Y0}, {19, Y0 + 3}}, {{25, Y0}, {38, Y0 + 3}}, {{58, Y0}, {80, Y0 + 1}}};
    EXPECT_EQ(Grey, Cells);
    // Left on the third row, in 10 points, over an opaque background.
    EXPECT_NEAR(P.Current_Y(), Y0 + 2, 1e-9);
    EXPECT_NEAR(P.Current_X(), 45, 1e-9);
    EXPECT_EQ(P.Font().Size, 10);
    EXPECT_FALSE(P.Font().Bold);
    EXPECT_FALSE(P.Font_Transparent);
}

TEST_F(LayoutStats, SchedulingCoefficientBelowOneIsNotAvailable) {
    struct Case {
        float SC;
        const char* Text;
    };
    // Any SC under 1, including -1 and 0, prints N/A in the same place; from 1 up it prints with
    // one decimal.
    for (const Case& C : {Case{-1, "N/A"}, Case{0, "N/A"}, Case{0.99f, "N/A"}, Case{1.0f, "1.0"},
                          Case{1.234f, "1.2"}}) {
        SCOPED_TRACE(C.SC);
        State.Layout.Results.Stat_SC = C.SC;
        const Recording_Canvas P = Print();
        const Recorded_Op& Op = Printed_Text(P, C.Text);
        EXPECT_NEAR(Op.A.y(), Y0 + 2, 1e-9);
        EXPECT_NEAR(Right_Edge(Op), 24.25, 1e-9);
    }
}

// A search that found no window inside the area keeps SC 0, printed as
// "N/A"; the heading gives the area typed for the window, not the 0 of no
// window.
TEST_F(LayoutStats, WithoutAFittingWindowTheHeadingGivesTheTypedArea) {
    Layout_Results& R = State.Layout.Results;
    R.Stat_SC = 0;
    R.Win_Rows = 0;
    R.Win_Cols = 0;
    R.Lay_SC_Area = 0;
    // With no window found, the heading uses SC_Typed_Area instead of Lay_SC_Area's 0.
    R.SC_Typed_Area = 200;
    const Recording_Canvas P = Print();
    const Recorded_Op& Heading = Printed_Text(P, QStringLiteral("Sched Coeff (200.0'\u00B2)"));
    EXPECT_NEAR(Heading.A.y(), Y0 + 2, 1e-9);
    EXPECT_NEAR(Right_Edge(Printed_Text(P, "N/A")), 24.25, 1e-9);
}

// A long rate keeps the format's trailing blank and still ends at 45.
TEST_F(LayoutStats, RatesEndAtTheirColumnWithTheFormatsBlank) {
    State.Layout.Results.Stat_Max = 1000;
    const Recording_Canvas P = Print();
    // A longer value grows leftwards from 45; its right end stays put.
    EXPECT_NEAR(Right_Edge(Printed_Text(P, "1000.000 ")), 45, 1e-9);

    Set_Metric_Units(State.Units);
    // Metric in both the program's units and the layout's result units: rates drop to one decimal,
    // still with the blank, and the labels say mm/Hr.
    State.Layout.Result_Units = State.Units.Cur_Units;
    State.Layout.Results.Stat_Min = 6.2f;
    const Recording_Canvas M = Print();
    EXPECT_NEAR(Right_Edge(Printed_Text(M, "6.2 ")), 45, 1e-9);
    Printed_Text(M, "Mean(mm/Hr)");
}

TEST_F(LayoutStats, OverallSizeInTheLayoutsUnitsAtAnyResolution) {
    Unit_State Metric;
    Set_Metric_Units(Metric);
    struct Case {
        std::int32_t W, H;
        std::int16_t Refine;
        float Unit_Length;
        bool Metric;
        QString Text;
    };
    // Size = count / Refine x Unit_Length: 100 / 2 = 50 and 200 / 4 = 50 feet, and 40 x 0.5 = 20
    // metres; feet print with ' and metres with M.
    for (const Case& C : {Case{50, 30, 1, 1.0f, false, "50.0' x 30.0'"},
                          Case{100, 60, 2, 1.0f, false, "50.0' x 30.0'"},
                          Case{200, 120, 4, 1.0f, false, "50.0' x 30.0'"},
                          Case{40, 20, 1, 0.5f, true, "20.0M x 10.0M"}}) {
        SCOPED_TRACE(C.Text.toStdString() + " " + std::to_string(C.Refine));
        if (C.Metric) {
            // The switch to metric is not undone, so this case must stay the last one.
            State.Layout.Result_Units = Metric.Cur_Units;
        }
        State.Layout.Unit_Length = C.Unit_Length;
        const Recording_Canvas P = Print(C.W, C.H, C.Refine);
        const Recorded_Op& Op = Printed_Text(P, C.Text);
        // Half a unit below the title's row, and centred on 69 like the title.
        EXPECT_NEAR(Op.A.y(), Y0 + 1.5, 1e-9);
        EXPECT_NEAR(Op.A.x() + Width_Units(Op.Text, 8) / 2, 69, 1e-9);
    }
}

} // namespace
} // namespace olpra
