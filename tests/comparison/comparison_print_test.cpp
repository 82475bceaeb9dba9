/*
 * Tests the two printouts, the economic analysis page from Print_Comparison and the blank
 * sprinkler test form from Print_Audit_Form. Each is drawn on a Recording_Canvas that keeps every
 * text, line, rectangle and document mark with its coordinates and font. Texts are found by their
 * top y or their wording and checked against the page scales the printouts use. The fixture
 * supplies an organisation name, fonts, sample entries and figures, and its Scoped_Script collects
 * the messages and beeps a printout raises. ComparisonPdf prints the same pages to a PDF file and
 * reads them back with the poppler tools, skipping when those are missing.
 */
#include "comparison/comparison_print.h"

#include <QFile>
#include <QPointF>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/dialogs.h"
#include "platform/printer_canvas.h"
#include "platform/recording_canvas.h"
#include "support/pdf_tools.h"
#include "support/recorded_text.h"

namespace olpra {
namespace {

using platform::Recorded_Op;
using platform::Recording_Canvas;
using test::Printed_Text;
using Kind = Recorded_Op::Kind;

// Coordinates are doubles computed from scaled values, so comparisons allow this much slack
// instead of testing equality.
constexpr double Tol = 1e-6;

// Currency counts ten-thousandths of a dollar: Dollars(2500) gives 25000000, and llround sends a
// half unit away from zero.
Currency Dollars(double Amount) {
    return static_cast<Currency>(std::llround(Amount * 10000));
}

// The texts printed with their top at Y, left to right as printed.
std::vector<Recorded_Op> Texts_At(const Recording_Canvas& P, double Y) {
    std::vector<Recorded_Op> Out;
    for (const Recorded_Op& Op : P.Texts()) {
        if (std::abs(Op.A.y() - Y) < Tol) {
            Out.push_back(Op);
        }
    }
    return Out;
}

// Keeps every recorded operation of the one kind in the order drawn, so tests can index frames by
// position.
std::vector<Recorded_Op> Of_Kind(const Recording_Canvas& P, Kind What) {
    std::vector<Recorded_Op> Out;
    for (const Recorded_Op& Op : P.Ops()) {
        if (Op.What == What) {
            Out.push_back(Op);
        }
    }
    return Out;
}

// A line is horizontal when both ends share a y within Tol; used to pick out the table's row
// lines.
bool Horizontal(const Recorded_Op& Line) {
    return std::abs(Line.A.y() - Line.B.y()) < Tol;
}

class ComparisonPrint : public testing::Test {
protected:
    // Every test starts from these values: the organisation name is the first title line, and the
    // two fonts are the ones the printed texts must carry.
    ComparisonPrint() {
        State.Reports.Org_Name = "Irrigation Lab";
        State.Settings.Title_Font = "Times New Roman";
        State.Settings.Body_Font = "Arial";
        // "Caf\xE9" is code page 1252, as typed descriptions are stored.
        Triangular = {"Rotor R50 Caf\xE9", "40.0 x 35.0", 1.2f, " (5%)", 2};
        Layout = {"Front lawn", "120.0 x 80.0", 0.8f, " (100.0 SQ FT)", Layout_System_Type};
        // Annual cost $2,500, replacement $4,000, interest 8%, savings $625 and a 9.3-year return;
        // the last field is 0 here, while a later case sets -1 and gets No Return despite positive
        // savings.
        Figures = {Dollars(2500), Dollars(4000), 0.08f, Dollars(625), 9.3f, 0};
    }

    Program_State State;
    // Collects the messages and beeps raised while printing; tests read and reset it through
    // Messages, Beeps and Clear_Log.
    platform::Scoped_Script Script;
    Compare_Entry Triangular;
    Compare_Entry Layout;
    Economics Figures;
};

// Configuration_Text joins the type's name, " - " and the spacing text; the cases check which type
// numbers have a name.
TEST_F(ComparisonPrint, ConfigurationTextNamesTheTypeAsTheTableReadsNow) {
    struct Case {
        std::int16_t Type;
        const char* Spacing;
        const char* Expected;
    };
    // Names appear for types 6, 2 and 7 only; any other type leaves the name empty before " - ",
    // and an empty spacing leaves just " - ".
    for (const Case& C : {Case{6, "120.0 x 80.0", "Layout - 120.0 x 80.0"},
                          Case{2, "40.0 x 35.0", "Triangular - 40.0 x 35.0"},
                          Case{7, "30.0 x 30.0", "Double Row - 30.0 x 30.0"}, Case{0, "", " - "},
                          // Types a damaged or newer file may hold have no name.
                          Case{8, "40.0 x 35.0", " - 40.0 x 35.0"},
                          Case{-1, "40.0 x 35.0", " - 40.0 x 35.0"}, Case{32767, "", " - "}}) {
        SCOPED_TRACE(C.Type);
        Compare_Entry Entry;
        Entry.System_Type = C.Type;
        Entry.Spacing_Text = C.Spacing;
        EXPECT_EQ(Configuration_Text(Entry), C.Expected);
    }
    // An Offset entry is named by its own "Repeating" box.
    EXPECT_EQ(Configuration_Text({"", "12.0 x 10.0 x 6.0", 1.1f, "", 4, 1}),
              "Repeating Offset - 12.0 x 10.0 x 6.0");
    // The sixth field, the Repeating flag, set to 0 drops the prefix for the same type 4.
    EXPECT_EQ(Configuration_Text({"", "12.0 x 10.0 x 6.0", 1.1f, "", 4, 0}),
              "Offset - 12.0 x 10.0 x 6.0");
}

// Checks every text on the analysis page: two titles in twips, then eleven rows in the page's own
// scale, then the frames and the end of the document.
TEST_F(ComparisonPrint, AnalysisPagePlacesEveryTextInItsFont) {
    Recording_Canvas P;
    Print_Comparison(P, State, Triangular, Layout, Figures);
    // A good printing raises no message and leaves Print_Err clear.
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_FALSE(State.Reports.Print_Err);

    // Title lines in twips, centred over the 11880 twips of the printable
    // width, one 20-point line (480 twips) apart.
    for (const auto& [Text, Y] : {std::pair{QStringLiteral("Irrigation Lab"), 0.0},
                                  std::pair{QStringLiteral("Economic Analysis"), 480.0}}) {
        const Recorded_Op& Op = Printed_Text(P, Text);
        // Each character is taken as 200 twips wide, so "Irrigation Lab", 14 characters, starts at
        // 5940 - 1400 = 4540.
        EXPECT_DOUBLE_EQ(Op.A.x(), 5940 - Text.size() * 200 / 2) << Text.toStdString();
        EXPECT_DOUBLE_EQ(Op.A.y(), Y);
        EXPECT_EQ(Op.Font.Name, QStringLiteral("Times New Roman"));
        EXPECT_EQ(Op.Font.Size, 20);
        EXPECT_TRUE(Op.Font.Bold);
    }

    // The rows, in the scale (-5, 0)-(90, 56): label, separator and value
    // with the separator's boldness; a value right-aligned ends at x 57.
    struct Row {
        double Y;
        const char* Label;
        const char* Separator;
        QString Value;
        bool Right_Aligned;
    };
    const std::vector<Row> Rows = {
        {6, "Current System", ":", QStringLiteral("Rotor R50 Café"), false},
        {7, "Current Configuration", ":", "Triangular - 40.0 x 35.0", false},
        {8, "Current Scheduling Coefficient", ":", "1.20", false},
        {10, "Optional System", ":", "Front lawn", false},
        {11, "Optional Configuration", ":", "Layout - 120.0 x 80.0", false},
        {12, "Optional Scheduling Coefficient", ":", "0.80", false},
        {14, "Annual Cost of Current System", ": ", "$2,500", true},
        {15, "Cost to Replace Current System", ": ", "$4,000", true},
        {16, "Interest Rate", ": ", "8%", true},
        {17, "Annual Savings", ": ", "$625", true},
        {18, "Return on Investment (Years)", ": ", "9.3", true},
    };
    // Starts with the two title texts; each row adds three, so the final check allows 2 + 11 x 3 =
    // 35 texts and no stray ones.
    std::size_t Printed = 2;
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Label);
        const std::vector<Recorded_Op> Texts = Texts_At(P, R.Y);
        // Each row is exactly three texts sharing one top y: label, separator and value, in that
        // order.
        ASSERT_EQ(Texts.size(), 3u);
        Printed += Texts.size();
        const Recorded_Op& Label = Texts[0];
        const Recorded_Op& Separator = Texts[1];
        const Recorded_Op& Value = Texts[2];
        EXPECT_EQ(Label.Text, QString::fromLatin1(R.Label));
        // Left-aligned rows start the label at x 0 and the separator at 27; the right-aligned
        // economics rows move them to 22 and 48.
        EXPECT_NEAR(Label.A.x(), R.Right_Aligned ? 22 : 0, Tol);
        EXPECT_TRUE(Label.Font.Bold);
        EXPECT_EQ(Separator.Text, QString::fromLatin1(R.Separator));
        EXPECT_NEAR(Separator.A.x(), R.Right_Aligned ? 48 : 27, Tol);
        // Separators are bold for the system rows and plain for the economics rows, while labels
        // are always bold and values never.
        EXPECT_EQ(Separator.Font.Bold, !R.Right_Aligned);
        EXPECT_EQ(Value.Text, R.Value);
        EXPECT_FALSE(Value.Font.Bold);
        // A left-aligned value starts at 28; a right-aligned one starts at 57 minus its width as
        // the canvas measures it.
        const double Value_X = R.Right_Aligned ? 57 - P.Text_Width(R.Value) : 28;
        EXPECT_NEAR(Value.A.x(), Value_X, Tol);
        for (const Recorded_Op* Op : {&Label, &Separator, &Value}) {
            EXPECT_EQ(Op->Font.Name, QStringLiteral("Arial"));
            EXPECT_EQ(Op->Font.Size, 10);
        }
    }
    EXPECT_EQ(P.Texts().size(), Printed);

    // Three outline frames, and the page ended once.
    const std::vector<Recorded_Op> Boxes = Of_Kind(P, Kind::Rect);
    // The first two frame the current and optional system rows (6 to 8 and 10 to 12) and the third
    // the economics rows 14 to 18, each given as top-left and bottom-right corners.
    const std::vector<std::pair<QPointF, QPointF>> Frames = {
        {{-0.5, 5.85}, {80, 9}}, {{-0.5, 9.85}, {80, 13}}, {{21, 13.75}, {58, 19.25}}};
    ASSERT_EQ(Boxes.size(), Frames.size());
    for (std::size_t I = 0; I < Frames.size(); ++I) {
        EXPECT_NEAR(Boxes[I].A.x(), Frames[I].first.x(), Tol);
        EXPECT_NEAR(Boxes[I].A.y(), Frames[I].first.y(), Tol);
        EXPECT_NEAR(Boxes[I].B.x(), Frames[I].second.x(), Tol);
        EXPECT_NEAR(Boxes[I].B.y(), Frames[I].second.y(), Tol);
        EXPECT_FALSE(Boxes[I].Fill.has_value());
    }
    // The analysis page draws frames only, never lines.
    EXPECT_TRUE(Of_Kind(P, Kind::Line).empty());
    // End_Doc must be the very last operation and occur once: one page, and the document closed.
    EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
    EXPECT_EQ(Of_Kind(P, Kind::End_Doc).size(), 1u);
    EXPECT_EQ(P.Pages(), 1);
    EXPECT_FALSE(P.Document_Open());
}

// Checks how each economics figure is formatted: dollars with thousands separators, losses in
// parentheses, whole percentages, and when the return reads No Return.
TEST_F(ComparisonPrint, EconomicsRowsAndTheReturnLine) {
    struct Case {
        const char* Name;
        Economics Figures;
        std::vector<QString> Values; // rows 14 to 18
    };
    // Each case lists the value texts of rows 14 to 18 in turn; e.g. interest 0.125 prints 13%,
    // $12,000.50 prints $12,001 and a 12-year return prints 12.0.
    const std::vector<Case> Cases = {
        {"before any calculation", {}, {"$0", "$0", "0%", "$0", "No Return"}},
        {"worked example",
         {Dollars(2500), Dollars(4000), 0.08f, Dollars(625), 9.3f, 0},
         {"$2,500", "$4,000", "8%", "$625", "9.3"}},
        {"a loss prints in parentheses and never returns",
         {Dollars(1000), Dollars(4000), 0.08f, Dollars(-2500), 1.6f, 0},
         {"$1,000", "$4,000", "8%", "($2,500)", "No Return"}},
        {"no return although it saves",
         {Dollars(3000), Dollars(1000), 0.7f, Dollars(600), 1.7f, -1},
         {"$3,000", "$1,000", "70%", "$600", "No Return"}},
        {"zero savings",
         {Dollars(3000), Dollars(1000), 0, 0, 1.7f, 0},
         {"$3,000", "$1,000", "0%", "$0", "No Return"}},
        // Printed amounts round a half dollar away from zero.
        {"millions and a whole-year return",
         {Dollars(1234567.4), Dollars(12000.5), 0.125f, Dollars(1000000), 12, 0},
         {"$1,234,567", "$12,001", "13%", "$1,000,000", "12.0"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Recording_Canvas P;
        Print_Comparison(P, State, Triangular, Layout, C.Figures);
        for (std::size_t I = 0; I < C.Values.size(); ++I) {
            const std::vector<Recorded_Op> Texts = Texts_At(P, 14 + static_cast<double>(I));
            ASSERT_EQ(Texts.size(), 3u);
            EXPECT_EQ(Texts[2].Text, C.Values[I]);
            // Every economics value ends at x 57 whatever its length, so all are right-aligned to
            // one edge.
            EXPECT_NEAR(Texts[2].A.x() + P.Text_Width(C.Values[I]), 57, Tol);
        }
    }
}

// A huge figure may be printed smaller, but it must stay right-aligned at 57, clear of the colon
// and inside its row.
TEST_F(ComparisonPrint, HugeFiguresStayClearOfTheirLabels) {
    // The largest Currency, or its negation, is wide enough that the test expects it printed below
    // size 10.
    constexpr Currency Huge = std::numeric_limits<Currency>::max();
    struct Case {
        const char* Name;
        Economics Figures;
        const char* Label; // of the row with the huge figure
    };
    const std::vector<Case> Cases = {
        {"replacement cost",
         {Dollars(2500), Huge, 0.08f, Dollars(625), 9.3f, 0},
         "Cost to Replace Current System"},
        {"annual cost",
         {Huge, Dollars(4000), 0.08f, Dollars(625), 9.3f, 0},
         "Annual Cost of Current System"},
        {"loss", {Dollars(1000), Dollars(4000), 0.08f, -Huge, 1.6f, 0}, "Annual Savings"},
        {"return",
         {Dollars(2500), Dollars(4000), 0.08f, Dollars(625), 1e15f, 0},
         "Return on Investment (Years)"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Recording_Canvas P;
        Print_Comparison(P, State, Triangular, Layout, C.Figures);
        const std::vector<Recorded_Op> Texts = P.Texts();
        const auto Label = std::find_if(Texts.begin(), Texts.end(), [&](const Recorded_Op& Op) {
            return Op.Text == QString::fromLatin1(C.Label);
        });
        // The label must be followed by its separator and value, so at least two more texts are
        // needed after it.
        ASSERT_LT(Label + 2, Texts.end());
        const Recorded_Op& Separator = *(Label + 1);
        const Recorded_Op& Value = *(Label + 2);
        ASSERT_EQ(Separator.Text, QStringLiteral(": "));
        // Setting the canvas font to the separator's makes Text_Width measure the colon as
        // printed; the blank after it may be overlapped, the colon may not.
        P.Font() = Separator.Font;
        const double Colon_End = Separator.A.x() + P.Text_Width(QStringLiteral(":"));
        // The row height in the row's own font bounds where the shrunk value may sit.
        const double Row_Height = P.Text_Height();
        // Measuring the value now needs the smaller font it was printed in.
        P.Font() = Value.Font;
        EXPECT_LT(Value.Font.Size, 10) << Value.Text.toStdString();
        EXPECT_GE(Value.A.x(), Colon_End - Tol) << Value.Text.toStdString();
        EXPECT_NEAR(Value.A.x() + P.Text_Width(Value.Text), 57, Tol);
        // Within its row, and the figures after it back in the row's size.
        EXPECT_GE(Value.A.y(), Label->A.y() - Tol);
        EXPECT_LE(Value.A.y() + P.Text_Height(), Label->A.y() + Row_Height + Tol);
        // A following text, when there is one, must be back at size 10, so the smaller size does
        // not carry over.
        if (Label + 3 < Texts.end()) {
            EXPECT_EQ((Label + 3)->Font.Size, 10);
        }
    }
}

TEST_F(ComparisonPrint, UnchosenAndUnknownSystemsPrintWithoutATypeName) {
    // Index 0 of the list: the empty entry; and a type no table names.
    Compare_Entry Unknown = Triangular;
    // 12 is not among the named types, so the optional configuration prints with no name.
    Unknown.System_Type = 12;
    Recording_Canvas P;
    Print_Comparison(P, State, Compare_Entry{}, Unknown, Economics{});
    // The values at x 28 of a system's three rows; an empty text prints
    // nothing.
    const auto Values = [&](double Y0) {
        std::vector<QString> Out;
        // Each system block spans three rows: description, configuration and coefficient.
        for (double Y = Y0; Y < Y0 + 3; ++Y) {
            QString Value;
            for (const Recorded_Op& Op : Texts_At(P, Y)) {
                if (std::abs(Op.A.x() - 28) < Tol) {
                    Value = Op.Text;
                }
            }
            Out.push_back(Value);
        }
        return Out;
    };
    // The empty entry prints no description, " - " for its configuration and 0.00 for its
    // coefficient.
    EXPECT_EQ(Values(6), (std::vector<QString>{"", " - ", "0.00"}));
    EXPECT_EQ(Values(10),
              (std::vector<QString>{QStringLiteral("Rotor R50 Café"), " - 40.0 x 35.0", "1.20"}));
    EXPECT_TRUE(Script->Messages().empty());
}

TEST_F(ComparisonPrint, EmptyOrganisationNameKeepsTheTitlesInPlace) {
    // With no organisation name, the titles below it must keep their places and not move up.
    State.Reports.Org_Name.clear();
    Recording_Canvas Analysis;
    Print_Comparison(Analysis, State, Triangular, Layout, Figures);
    EXPECT_DOUBLE_EQ(Printed_Text(Analysis, "Economic Analysis").A.y(), 480);
    Recording_Canvas Form;
    Print_Audit_Form(Form, State);
    EXPECT_NEAR(Printed_Text(Form, "Sprinkler Test Information").A.y(), 0, Tol);
}

// Makes each printout fail at chosen operations and checks that the error is reported once and the
// document still ends.
TEST_F(ComparisonPrint, PrinterFailuresAreReportedOnceAndEndTheDocument) {
    using Print_Fn = std::function<void(Recording_Canvas&)>;
    const std::vector<std::pair<const char*, Print_Fn>> Printouts = {
        {"analysis",
         [&](Recording_Canvas& P) { Print_Comparison(P, State, Triangular, Layout, Figures); }},
        {"form", [&](Recording_Canvas& P) { Print_Audit_Form(P, State); }},
    };
    for (const auto& [Name, Print] : Printouts) {
        Recording_Canvas Good;
        Print(Good);
        // Every drawing operation but the document's own two marks.
        const int Drawn = static_cast<int>(Good.Ops().size()) - 2;
        // The first output, a text after the titles, the last frame or line.
        for (const int Fail_At : {1, 5, Drawn}) {
            SCOPED_TRACE(std::string(Name) + " failing at " + std::to_string(Fail_At));
            // The fixture's Script and State persist across the loop, so each run first resets the
            // log and the error flag.
            Script->Clear_Log();
            State.Reports.Print_Err = false;
            Recording_Canvas P;
            // The recording canvas is told to fail at the given drawing operation.
            P.Fail_At(Fail_At);
            Print(P);
            // Exactly one message and one beep, whichever operation fails.
            ASSERT_EQ(Script->Messages().size(), 1u);
            EXPECT_EQ(Script->Messages()[0].Text, QStringLiteral("Printer Error"));
            EXPECT_EQ(Script->Beeps(), 1);
            EXPECT_TRUE(State.Reports.Print_Err);
            // The document is still ended and closed after a failure.
            EXPECT_FALSE(P.Document_Open());
            EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
        }
    }
    // A good printing afterwards clears the flag.
    Recording_Canvas P;
    Print_Comparison(P, State, Triangular, Layout, Figures);
    EXPECT_FALSE(State.Reports.Print_Err);
}

// ---------------------------------------------------------------------------

TEST_F(ComparisonPrint, FormTextsStandWhereTheyAreWritten) {
    Recording_Canvas P;
    Print_Audit_Form(P, State);
    EXPECT_TRUE(Script->Messages().empty());

    // Alignment says which point of the text X names: its left edge, its centre or its right edge.
    enum class Align { Left, Centre, Right };
    struct Text_Case {
        QString Text;
        double X;
        double Y;
        Align How;
    };
    const std::vector<Text_Case> Cases = {
        {"Sprinkler Mfg.", 0, 4, Align::Left},
        {"Catchment Data", 60, 4, Align::Centre},
        {"Sprinkler Model", 0, 5.5, Align::Left},
        {"Catch. #", 44, 6, Align::Centre},
        {"Test Date", 1, 8.25, Align::Left},
        {"Nozzle", 1, 9.75, Align::Left},
        {"Pressure", 1, 12.75, Align::Left},
        {"Flow Rate", 1, 14.25, Align::Left},
        {"Deg. of Arc", 1, 15.75, Align::Left},
        {"Riser Ht.", 1, 17.25, Align::Left},
        {"Mins/Rev", 1, 18.75, Align::Left},
        {"Set Screw", 1, 20.25, Align::Left},
        {"Start Time", 1, 21.75, Align::Left},
        {"End Time", 1, 23.25, Align::Left},
        {"Total Time", 1, 24.75, Align::Left},
        {"Head Spacing", 1, 26.25, Align::Left},
        {"Row Spacing", 1, 27.75, Align::Left},
        {"Layout Type", 1, 29.25, Align::Left},
        {"Revs", 6, 36, Align::Right},
        {"Comments:", 0, 49, Align::Left},
        {"Catchment Spacing", 40, 58, Align::Left},
    };
    const auto Check = [&](const Recorded_Op& Op, const Text_Case& C) {
        const double W = P.Text_Width(C.Text);
        // E.g. "Revs" is right-aligned at 6, so it starts at 6 minus its width; "Catch. #" starts
        // half its width left of 44.
        const double Left = C.How == Align::Left     ? C.X
                            : C.How == Align::Centre ? C.X - W / 2
                                                     : C.X - W;
        EXPECT_NEAR(Op.A.x(), Left, Tol) << C.Text.toStdString();
        EXPECT_NEAR(Op.A.y(), C.Y, Tol) << C.Text.toStdString();
        EXPECT_EQ(Op.Font.Name, QStringLiteral("Arial")) << C.Text.toStdString();
        EXPECT_EQ(Op.Font.Size, 10) << C.Text.toStdString();
        EXPECT_FALSE(Op.Font.Bold) << C.Text.toStdString();
    };
    for (const Text_Case& C : Cases) {
        Check(Printed_Text(P, C.Text), C);
    }
    // The column headings "#1" to "#4" stand twice: over the catch data at
    // y 6, over the test information at y 7.
    for (int I = 1; I <= 4; ++I) {
        const QString Head = "#" + QString::number(I);
        std::vector<Recorded_Op> Found;
        for (const Recorded_Op& Op : P.Texts()) {
            if (Op.Text == Head) {
                Found.push_back(Op);
            }
        }
        ASSERT_EQ(Found.size(), 2u) << Head.toStdString();
        Check(Found[0], {Head, 44.0 + 8 * I, 6, Align::Centre});
        Check(Found[1], {Head, 9.0 + 6 * I, 7, Align::Centre});
    }

    // The titles, in the title font and bold.
    const Recorded_Op& Org = Printed_Text(P, "Irrigation Lab");
    // Titles are centred on x 40, with the width measured at the body size 10 scaled up to the
    // title's 20 points before halving; the organisation line's top is at -2, above the title at
    // 0.
    EXPECT_NEAR(Org.A.x(), 40 - P.Text_Width("Irrigation Lab") * 20 / 10 / 2, Tol);
    EXPECT_NEAR(Org.A.y(), -2, Tol);
    EXPECT_EQ(Org.Font.Size, 20);
    const Recorded_Op& Title = Printed_Text(P, "Sprinkler Test Information");
    EXPECT_NEAR(Title.A.x(), 40 - P.Text_Width("Sprinkler Test Information") * 14 / 10 / 2, Tol);
    EXPECT_NEAR(Title.A.y(), 0, Tol);
    EXPECT_EQ(Title.Font.Size, 14);
    for (const Recorded_Op* Op : {&Org, &Title}) {
        EXPECT_EQ(Op->Font.Name, QStringLiteral("Times New Roman"));
        EXPECT_TRUE(Op->Font.Bold);
    }

    // The catch numbers 1 to 50, each ending at x 45 with its top at n + 6.
    std::vector<int> Numbers;
    // Only the catch numbers parse as whole integers; labels such as "#1" fail toInt and are
    // skipped.
    for (const Recorded_Op& Op : P.Texts()) {
        bool Is_Number = false;
        const int N = Op.Text.toInt(&Is_Number);
        if (!Is_Number) {
            continue;
        }
        Numbers.push_back(N);
        EXPECT_NEAR(Op.A.x() + P.Text_Width(Op.Text), 45, Tol) << N;
        // Number n sits in the row between lines n + 6 and n + 7, e.g. catch 1 between 7 and 8 and
        // catch 50 between 56 and the frame at 57.
        EXPECT_NEAR(Op.A.y(), N + 6, Tol) << N;
        EXPECT_EQ(Op.Font.Size, 10);
    }
    std::vector<int> Expected(50);
    for (int N = 1; N <= 50; ++N) {
        Expected[static_cast<std::size_t>(N - 1)] = N;
    }
    // The numbers must come out in order 1 to 50, none missing or repeated.
    EXPECT_EQ(Numbers, Expected);
    EXPECT_EQ(P.Pages(), 1);
    EXPECT_FALSE(P.Document_Open());
}

// Compares the form's lines as a multiset with the full list of wanted segments, then checks its
// two frames.
TEST_F(ComparisonPrint, FormLinesAndBoxes) {
    Recording_Canvas P;
    Print_Audit_Form(P, State);

    // Lines as (x1, y1, x2, y2), rounded to hundredths so that sets compare.
    using Segment = std::array<long, 4>;
    // Rounding to hundredths lets computed ends equal the listed ones; a multiset also catches a
    // line drawn twice.
    const auto Key = [](double X1, double Y1, double X2, double Y2) {
        return Segment{std::lround(X1 * 100), std::lround(Y1 * 100), std::lround(X2 * 100),
                       std::lround(Y2 * 100)};
    };
    std::multiset<Segment> Drawn;
    for (const Recorded_Op& Op : Of_Kind(P, Kind::Line)) {
        Drawn.insert(Key(Op.A.x(), Op.A.y(), Op.B.x(), Op.B.y()));
    }
    std::multiset<Segment> Wanted;
    // Catch-data table: four column lines and a line under every row but the
    // last, whose bottom is the frame.
    for (const double X : {48.0, 56.0, 64.0, 72.0}) {
        Wanted.insert(Key(X, 6, X, 57));
    }
    for (int Y = 7; Y <= 56; ++Y) {
        Wanted.insert(Key(40, Y, 80, Y));
    }
    // Test-information table: no line at 11 (the nozzle row), then the Revs
    // block's bands across the data columns only.
    for (const double X : {12.0, 18.0, 24.0, 30.0}) {
        // Column lines run from the frame's top at 8 to its bottom at 42.5.
        Wanted.insert(Key(X, 8, X, 42.5));
    }
    for (const double Y :
         {9.5, 12.5, 14.0, 15.5, 17.0, 18.5, 20.0, 21.5, 23.0, 24.5, 26.0, 27.5, 29.0, 30.5}) {
        Wanted.insert(Key(0, Y, 36, Y));
    }
    // The Revs block from 30.5 to 42.5 is banded every two units, starting at x 12, past the label
    // column.
    for (const double Y : {32.5, 34.5, 36.5, 38.5, 40.5}) {
        Wanted.insert(Key(12, Y, 36, Y));
    }
    // Comment lines.
    for (const double Y : {47.0, 49.0, 51.0, 53.0, 55.0, 57.0}) {
        Wanted.insert(Key(0, Y, 36, Y));
    }
    // Fill-in lines from the end of their labels, one unit below their tops.
    for (const auto& [Label, X, Y, End] :
         {std::tuple{QStringLiteral("Sprinkler Mfg."), 0.0, 4.0, 36.0},
          std::tuple{QStringLiteral("Sprinkler Model"), 0.0, 5.5, 36.0},
          std::tuple{QStringLiteral("Catchment Spacing"), 40.0, 58.0, 70.0}}) {
        // End is the right end of each line: 36 for the two sprinkler lines and 70 for the
        // catchment spacing.
        Wanted.insert(Key(X + P.Text_Width(Label), Y + 1, End, Y + 1));
    }
    EXPECT_EQ(Drawn, Wanted);

    // Nothing crosses the nozzle row, nor the Revs block's label column.
    for (const Recorded_Op& Op : Of_Kind(P, Kind::Line)) {
        // Horizontal lines left of x 36 must stay 0.25 clear of the nozzle row at 11, and inside
        // the Revs block they must start at 12.
        if (Horizontal(Op) && Op.A.x() < 36) {
            EXPECT_GT(std::abs(Op.A.y() - 11), 0.25);
            if (Op.A.y() > 30.5 + Tol && Op.A.y() < 42.5) {
                EXPECT_NEAR(Op.A.x(), 12, Tol) << Op.A.y();
            }
        }
    }

    const std::vector<Recorded_Op> Boxes = Of_Kind(P, Kind::Rect);
    ASSERT_EQ(Boxes.size(), 2u);
    // The catch-data frame spans 40 to 80 across and 6 to 57 down.
    EXPECT_EQ(Key(Boxes[0].A.x(), Boxes[0].A.y(), Boxes[0].B.x(), Boxes[0].B.y()),
              Key(40, 6, 80, 57));
    // The test-information frame spans 0 to 36 across and 8 to 42.5 down.
    EXPECT_EQ(Key(Boxes[1].A.x(), Boxes[1].A.y(), Boxes[1].B.x(), Boxes[1].B.y()),
              Key(0, 8, 36, 42.5));
    for (const Recorded_Op& Box : Boxes) {
        EXPECT_FALSE(Box.Fill.has_value());
    }
}

// Prints the form twice, with the comparison list, repeat offset and sub-heading changed between
// the two printings.
TEST_F(ComparisonPrint, TwoFormsAreIdenticalWhateverTheComparisonHolds) {
    Recording_Canvas First;
    Print_Audit_Form(First, State);
    // Nothing of the comparison, the units or the type names enters the form.
    State.Compare.Compare_List = {Compare_Entry{}, Triangular, Layout};
    State.Compare.Compare_Count = 2;
    State.Spacing.Repeat_Offset = 1;
    State.Reports.Report_Sub_Head = "Spring audit";
    Recording_Canvas Second;
    Print_Audit_Form(Second, State);
    // The notes and each operation's kind, points, text, size and boldness must match after these
    // changes.
    EXPECT_EQ(First.Notes(), Second.Notes());
    ASSERT_EQ(First.Ops().size(), Second.Ops().size());
    for (std::size_t I = 0; I < First.Ops().size(); ++I) {
        const Recorded_Op& A = First.Ops()[I];
        const Recorded_Op& B = Second.Ops()[I];
        EXPECT_TRUE(A.What == B.What && A.A == B.A && A.B == B.B && A.Text == B.Text &&
                    A.Font.Size == B.Font.Size && A.Font.Bold == B.Font.Bold)
            << "operation " << I;
    }
}

// ---------------------------------------------------------------------------

class ComparisonPdf : public ComparisonPrint {
protected:
    void SetUp() override {
        // Without pdfinfo and pdftotext on the path, the PDF tests are skipped rather than failed.
        for (const char* Tool : {"pdfinfo", "pdftotext"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(Tool)).isEmpty()) {
                GTEST_SKIP() << Tool << " (poppler-utils) is not installed";
            }
        }
        // The temporary directory that holds the PDFs must have been created.
        ASSERT_TRUE(Dir.isValid());
    }

    // Prints into a PDF file and gives its text; expects one page.
    QString Pdf_Text(const QString& Name, const std::function<void(platform::Canvas&)>& Print) {
        const QString File = Dir.filePath(Name);
        QPrinter Printer(QPrinter::HighResolution);
        // Set_Pdf_Output points the printer at the file, so the printout lands in a PDF.
        platform::Printer_Canvas::Set_Pdf_Output(Printer, File);
        {
            // The canvas is destroyed at the end of this block, before the file is inspected.
            platform::Printer_Canvas Canvas(Printer);
            Print(Canvas);
            EXPECT_FALSE(Canvas.Document_Open());
        }
        EXPECT_TRUE(Script->Messages().empty());
        // Setting OLPRA_KEEP_PDF to a directory keeps a copy of each PDF there for inspection.
        if (!qEnvironmentVariableIsEmpty("OLPRA_KEEP_PDF")) {
            QFile::copy(File, qEnvironmentVariable("OLPRA_KEEP_PDF") + "/" + Name);
        }
        // value_or turns a failed tool run into an empty text, so the check fails instead of the
        // test stopping on an empty optional.
        const QString Info = test::Run_Tool(QStringLiteral("pdfinfo"), {File}).value_or(QString());
        EXPECT_TRUE(Info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
            << Info.toStdString();
        // -layout keeps the page's columns on their lines, and "-" sends the text to standard
        // output.
        return test::Run_Tool(QStringLiteral("pdftotext"),
                              {QStringLiteral("-layout"), File, QStringLiteral("-")})
            .value_or(QString());
    }

    QTemporaryDir Dir;
};

TEST_F(ComparisonPdf, AnalysisPrintsOnOnePage) {
    const QString Text = Pdf_Text(QStringLiteral("analysis.pdf"), [&](platform::Canvas& P) {
        Print_Comparison(P, State, Triangular, Layout, Figures);
    });
    // The list includes the accented description, which must come through the conversion into the
    // PDF's text.
    for (const QString& Line :
         {QStringLiteral("Irrigation Lab"), QStringLiteral("Economic Analysis"),
          QStringLiteral("Current System"), QStringLiteral("Rotor R50 Café"),
          QStringLiteral("Triangular - 40.0 x 35.0"), QStringLiteral("Layout - 120.0 x 80.0"),
          QStringLiteral("Optional Scheduling Coefficient"), QStringLiteral("$2,500"),
          QStringLiteral("$4,000"), QStringLiteral("8%"), QStringLiteral("$625"),
          QStringLiteral("Return on Investment (Years)"), QStringLiteral("9.3")}) {
        EXPECT_TRUE(Text.contains(Line)) << Line.toStdString() << "\n" << Text.toStdString();
    }
}

TEST_F(ComparisonPdf, AnalysisBeforeAnyCalculation) {
    const QString Text = Pdf_Text(QStringLiteral("analysis_empty.pdf"), [&](platform::Canvas& P) {
        // With empty entries and zero figures, the page must still print the zero amounts and No
        // Return.
        Print_Comparison(P, State, Compare_Entry{}, Compare_Entry{}, Economics{});
    });
    EXPECT_TRUE(Text.contains(QStringLiteral("No Return"))) << Text.toStdString();
    EXPECT_TRUE(Text.contains(QStringLiteral("$0"))) << Text.toStdString();
}

TEST_F(ComparisonPdf, FormPrintsOnOnePage) {
    const QString Text = Pdf_Text(QStringLiteral("form.pdf"),
                                  [&](platform::Canvas& P) { Print_Audit_Form(P, State); });
    for (const QString& Line :
         {QStringLiteral("Sprinkler Test Information"), QStringLiteral("Catchment Data"),
          QStringLiteral("Sprinkler Mfg."), QStringLiteral("Catch. #"), QStringLiteral("Revs"),
          QStringLiteral("Layout Type"), QStringLiteral("Comments:"),
          QStringLiteral("Catchment Spacing")}) {
        EXPECT_TRUE(Text.contains(Line)) << Line.toStdString() << "\n" << Text.toStdString();
    }
    // Every catch number, 1 to 50, once as a word of its own.
    for (int N = 1; N <= 50; ++N) {
        // Requiring a space or an end on both sides stops "1" from matching inside "10" or "21".
        const QRegularExpression Word("(^|\\s)" + QString::number(N) + "(\\s|$)");
        EXPECT_TRUE(Text.contains(Word)) << N;
    }
}

} // namespace
} // namespace olpra
