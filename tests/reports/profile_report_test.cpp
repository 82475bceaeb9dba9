/*
 * Tests the profile report by printing into a recording canvas, which logs each text, line,
 * rectangle and page operation with its coordinates, font and page, and then checking positions
 * against values derived from the recorder's twip sizes. The fixture builds an English-unit state
 * with an organisation name, the user's own axes and a profile whose catchment rates rise by 0.01
 * each. Helpers pick texts, chart lines and profile segments out of the log. Single-page tests
 * call Print_Profile_Report or Print_Own_Profile_Report. Run tests go through Print_Profile_Run
 * with a callback that prepares each record, and the last test writes a real PDF and reads it back
 * with poppler tools.
 */
#include "reports/profile_report.h"

#include <QColor>
#include <QLatin1Char>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/pdf_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/units.h"
#include "platform/dialogs.h"
#include "platform/printer_canvas.h"
#include "platform/recording_canvas.h"
#include "reports/report_frame.h"
#include "support/recorded_text.h"

namespace olpra {
namespace {

using platform::Recorded_Op;
using platform::Recording_Canvas;
using test::Printed_Text;
using Kind = Recorded_Op::Kind;

// The recorder's drawable area in twips, and its text metrics at 10 points.
constexpr double Page_Width_Twips = 11880;
constexpr double Page_Height_Twips = 15480;
// Text is Char_Twips wide per character and Line_Twips high per line; the tests scale these by 95
// / Page_Width_Twips across or 76 / Page_Height_Twips down for the header's page units, or by the
// chart's span for chart units.
constexpr double Char_Twips = 100;
constexpr double Line_Twips = 240;
// The chart's share of the printable height.
constexpr double Chart_Share = 0.1725;

// Curve treats lines of this colour as not part of the profile line.
const QColor Green(0, 255, 0);

// The fixture gives every test a fresh state: English units, axes from 0 to 50 and from 0 to 0.5,
// and eight catchments 2 feet apart with a 45.6 radius of throw.
class ProfileReport : public testing::Test {
protected:
    ProfileReport() {
        Set_English_Units(State.Units);
        State.Reports.Org_Name = "Irrigation Lab";
        // Every byte of the current test record is a space.
        State.Cur_Test.Bytes.fill(' ');
        // Distance major step 10 and minor step 1; rate major step 0.25 and minor step 0.05. The
        // first test's label positions rely on these.
        Set_Axes(50, 10, 1, 0.5f, 0.25f, 0.05f);
        Set_Profile(8, 2, 45.6f);
    }

    // Axes of the user's own.
    void Set_Axes(float X_Max, float X_Major, float X_Minor, float Y_Max, float Y_Major,
                  float Y_Minor) {
        User_Settings& S = State.Settings;
        // -1 in both flags makes these the user's own axes; AutomaticAxesAreThePrintedProfiles
        // sets 0 instead, so the printed profile's automatic axes are used.
        S.X_Custom = -1;
        S.Y_Custom = -1;
        S.X_Max = X_Max;
        S.X_Major = X_Major;
        S.X_Minor = X_Minor;
        S.Y_Max = Y_Max;
        S.Y_Major = Y_Major;
        S.Y_Minor = Y_Minor;
    }

    // Catchment k gets the rate 0.1 + k / 100.
    void Set_Profile(int Num_Catch, float Spacing, float Radius) {
        Radial_Profile& P = State.Profile;
        // Zeroing first keeps the rates of an earlier, longer profile from lingering past
        // Num_Catch.
        P.Catch_Vals.fill(0);
        for (int K = 1; K <= Num_Catch; ++K) {
            // K = 1 gives 0.11 and K = 8 gives 0.18.
            P.Catch_Vals[static_cast<std::size_t>(K)] = 0.1f + static_cast<float>(K) / 100;
        }
        // Slot 0 copies catchment 1's rate, so it also holds 0.11.
        P.Catch_Vals[0] = P.Catch_Vals[1];
        P.Num_Catch = static_cast<std::int16_t>(Num_Catch);
        P.Catch_Spc = Spacing;
        P.Radius_Throw = Radius;
    }

    // Matches are returned in drawing order and duplicates are kept, so callers can pick the
    // header's "0.00" with front or the chart's with back.
    static std::vector<Recorded_Op> Texts_Equal(const Recording_Canvas& P, const QString& T) {
        std::vector<Recorded_Op> Out;
        for (const Recorded_Op& Op : P.Texts()) {
            if (Op.Text == T) {
                Out.push_back(Op);
            }
        }
        return Out;
    }

    // All texts in drawing order, for counting how often a label occurs.
    static QStringList All_Texts(const Recording_Canvas& P) {
        QStringList Out;
        for (const Recorded_Op& Op : P.Texts()) {
            Out << Op.Text;
        }
        return Out;
    }

    // The operations between the radius line and the rate axis title: the
    // chart's lines.
    static std::vector<Recorded_Op> Chart_Lines(const Recording_Canvas& P) {
        std::vector<Recorded_Op> Out;
        bool In_Chart = false;
        // Collecting starts at the first text that begins with the radius line and stops at the
        // next text after it, so lines belonging to the header or the table are left out.
        for (const Recorded_Op& Op : P.Ops()) {
            if (Op.What == Kind::Text) {
                if (Op.Text.startsWith(QStringLiteral("Sprinkler Radius"))) {
                    In_Chart = true;
                } else if (In_Chart) {
                    // Any later text ends the window; lines drawn after it are never included.
                    break;
                }
            } else if (In_Chart && Op.What == Kind::Line) {
                Out.push_back(Op);
            }
        }
        return Out;
    }

    // The profile line's segments: black lines that run to the right of the
    // rate axis and are not vertical.
    static std::vector<Recorded_Op> Curve(const Recording_Canvas& P) {
        std::vector<Recorded_Op> Out;
        for (const Recorded_Op& Op : Chart_Lines(P)) {
            // The x test drops the tick marks left of the rate axis, and the width test drops
            // vertical lines; the tolerances absorb rounding in chart units.
            if (Op.Color != Green && Op.A.x() > -1e-6 && std::abs(Op.A.x() - Op.B.x()) > 1e-6) {
                Out.push_back(Op);
            }
        }
        return Out;
    }

    static int Count(const Recording_Canvas& P, Kind What) {
        return static_cast<int>(
            std::count_if(P.Ops().begin(), P.Ops().end(),
                          [&](const Recorded_Op& Op) { return Op.What == What; }));
    }

    // The constructor rebuilds this state for each test.
    Program_State State;
    // It collects the messages and beeps that the failure tests inspect.
    platform::Scoped_Script Script;
};

TEST_F(ProfileReport, PagePlacesItsTextsAndEndsWithAPageBreak) {
    Recording_Canvas P;
    Print_Profile_Report(P, State);
    // A successful print leaves the error flag clear and shows no message.
    EXPECT_FALSE(State.Reports.Print_Err);
    EXPECT_TRUE(Script->Messages().empty());

    // The radius line, centred on 40 at y 28 in the header's page units.
    const QString Radius =
        QStringLiteral("Sprinkler Radius of Throw per ASAE Standard S398.1: 46 Feet  ");
    const Recorded_Op& R = Printed_Text(P, Radius);
    EXPECT_NEAR(R.A.y(), 28, 1e-9);
    // 45.6 prints as 46. The 61-character line is 6100 twips wide, so it starts 6100 × 95 / 11880
    // / 2 ≈ 24.39 units left of the centre at 40.
    EXPECT_NEAR(R.A.x(), 40 - Radius.size() * Char_Twips * 95 / Page_Width_Twips / 2, 1e-9);
    EXPECT_EQ(R.Font.Size, 10);
    EXPECT_FALSE(R.Font.Bold);

    // The chart's extents: distance 0 to 50 and rate 0 to 0.5 in the middle
    // of the page.
    const double Span = 0.5 / Chart_Share;
    // Left -10 and right 55 surround the distances 0 to 50. The 0.5 rate range fills Chart_Share
    // of the height, so the plot spans 0.5 / 0.1725 ≈ 2.899 rate units, and 0.4 of that span lies
    // above the maximum.
    EXPECT_NEAR(State.Chart.Plot_Left, -10, 1e-5);
    EXPECT_NEAR(State.Chart.Plot_Right, 55, 1e-5);
    EXPECT_NEAR(State.Chart.Plot_Top, 0.5 + 0.4 * Span, 1e-5);
    EXPECT_NEAR(State.Chart.Plot_Top - State.Chart.Plot_Bottom, Span, 1e-5);

    // Axis titles and labels, in chart units.
    const double Ty = Span / 150;
    const double H = Line_Twips * Span / Page_Height_Twips / 2;
    const double Char_X = Char_Twips * 65 / Page_Width_Twips;
    const Recorded_Op& Rate_Title = Printed_Text(P, QStringLiteral("In/Hr"));
    EXPECT_NEAR(Rate_Title.A.x(), -8, 1e-6);
    // Text is placed by its top, so a y half a line above 0.25 centres the title on that value.
    EXPECT_NEAR(Rate_Title.A.y(), 0.25 + H, 1e-6);
    const QStringList Texts = All_Texts(P);
    for (const char* Label : {"0.25", "0.50"}) {
        EXPECT_EQ(Texts.count(QString::fromLatin1(Label)), 1) << Label;
    }
    // "0.00" also stands in the header (minutes per revolution).
    EXPECT_NEAR(Texts_Equal(P, QStringLiteral("0.00")).back().A.y(), H, 1e-6);
    const Recorded_Op& Half = Printed_Text(P, QStringLiteral("0.25"));
    // The four-character label ends 1.5 major tick lengths (65/70 units each) left of the rate
    // axis.
    EXPECT_NEAR(Half.A.x(), -(1.5 * 65.0 / 70 + 4 * Char_X), 1e-6);
    EXPECT_NEAR(Half.A.y(), 0.25 + H, 1e-6);
    for (int X = 0; X <= 50; X += 10) {
        const Recorded_Op& L = Printed_Text(P, QString::number(X));
        // Distance labels are centred on their values and hang one Ty plus half a line below the
        // axis.
        EXPECT_NEAR(L.A.x(), X - L.Text.size() * Char_X / 2, 1e-6) << X;
        EXPECT_NEAR(L.A.y(), -Ty - H, 1e-6) << X;
    }
    const QString Distance = QStringLiteral("Distance in Feet  ");
    const Recorded_Op& D = Printed_Text(P, Distance);
    // The title is centred on 25, the middle of 0 to 50, and sits three half-lines lower than the
    // labels.
    EXPECT_NEAR(D.A.x(), 25 - Distance.size() * Char_X / 2, 1e-6);
    EXPECT_NEAR(D.A.y(), -Ty - 4 * H, 1e-6);

    // The table starts two lines below the distance title, back in page
    // units: catchment k at k x 2 feet with its rate in the depth format.
    const double Title_Twips = (State.Chart.Plot_Top - D.A.y()) / Span * Page_Height_Twips;
    const double Row_1 = (Title_Twips + 2 * Line_Twips) * 76 / Page_Height_Twips;
    const Recorded_Op& First = Printed_Text(P, QStringLiteral("2.0'"));
    // Table columns: the distance at 7, "=" at 12 and the rate at 14; the rate 0.11 prints with
    // three decimals and a trailing space.
    EXPECT_NEAR(First.A.x(), 7, 1e-9);
    EXPECT_NEAR(First.A.y(), Row_1, 1e-4);
    EXPECT_FALSE(First.Font.Bold);
    const Recorded_Op& First_Value = Printed_Text(P, QStringLiteral("0.110 "));
    EXPECT_NEAR(First_Value.A.x(), 14, 1e-9);
    EXPECT_NEAR(First_Value.A.y(), Row_1, 1e-4);
    EXPECT_NEAR(Texts_Equal(P, QStringLiteral("=")).front().A.x(), 12, 1e-9);

    // The page ends with a page break; the document stays open.
    EXPECT_EQ(P.Ops().back().What, Kind::New_Page);
    EXPECT_EQ(Count(P, Kind::New_Page), 1);
    EXPECT_EQ(Count(P, Kind::End_Doc), 0);
    EXPECT_TRUE(P.Document_Open());
    // The scale is back at the page origin, so the chart's coordinates do not carry over to
    // whatever prints next.
    EXPECT_EQ(P.Scale_Left(), 0);
    EXPECT_EQ(P.Scale_Top(), 0);
}

TEST_F(ProfileReport, TableRunsDownTheColumnsInTheDataUnits) {
    struct Case {
        const char* Name;
        bool Metric;
        int Num_Catch;
        float Spacing;
        int Rows;
        // Catchment, its distance text, column and row.
        std::vector<std::tuple<int, QString, int, int>> Cells;
        QString Value_1; // the first catchment's rate
        QString Radius_Tail;
    };
    // Rows are Num_Catch / 4 rounded up, and the columns fill top to bottom: 8 gives 2 rows in 4
    // columns, 9 gives 3 rows in 3 columns, 60 gives 15 rows, and 4 gives one row.
    const std::vector<Case> Cases = {
        {"eight English",
         false,
         8,
         2,
         2,
         {{1, "2.0'", 0, 1}, {2, "4.0'", 0, 2}, {7, "14.0'", 3, 1}, {8, "16.0'", 3, 2}},
         "0.110 ",
         "46 Feet  "},
        {"nine fill three columns",
         false,
         9,
         2,
         3,
         {{3, "6.0'", 0, 3}, {4, "8.0'", 1, 1}, {9, "18.0'", 2, 3}},
         "0.110 ",
         "46 Feet  "},
        {"sixty",
         false,
         60,
         1,
         15,
         {{15, "15.0'", 0, 15}, {60, "60.0'", 3, 15}},
         "0.110 ",
         "46 Feet  "},
        {"metric", true, 4, 0.5f, 1, {{1, "0.50M", 0, 1}, {4, "2.00M", 3, 1}}, "0.1 ", "46 Meters"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Resetting the factors makes the data itself metric rather than English data shown in
        // metric, so distances print as given with "M".
        if (C.Metric) {
            Set_Metric_Units(State.Units);
            Reset_Unit_Factors(State.Units);
        } else {
            Set_English_Units(State.Units);
        }
        Set_Profile(C.Num_Catch, C.Spacing, 45.6f);
        Recording_Canvas P;
        Print_Profile_Report(P, State);
        EXPECT_NE(
            P.Find_Text("Sprinkler Radius of Throw per ASAE Standard S398.1: " + C.Radius_Tail),
            nullptr);
        // Row 1's y is taken from the first rate, so only the spacing is checked: one 240-twip
        // line, ≈ 1.178 units of the 76-unit height.
        const double Row_1 = Printed_Text(P, C.Value_1).A.y();
        const double Line = Line_Twips * 76 / Page_Height_Twips;
        for (const auto& [K, Distance, Column, Row] : C.Cells) {
            SCOPED_TRACE(K);
            const Recorded_Op& Op = Printed_Text(P, Distance);
            // Column c starts at 20c + 7.
            EXPECT_NEAR(Op.A.x(), 20 * Column + 7, 1e-9);
            EXPECT_NEAR(Op.A.y(), Row_1 + (Row - 1) * Line, 1e-6);
        }
        // Every catchment once, in as many rows as needed.
        EXPECT_EQ(static_cast<int>(Texts_Equal(P, QStringLiteral("=")).size()), C.Num_Catch);
        double Last_Row = Row_1;
        for (const Recorded_Op& Op : Texts_Equal(P, QStringLiteral("="))) {
            Last_Row = std::max(Last_Row, Op.A.y());
        }
        EXPECT_NEAR(Last_Row, Row_1 + (C.Rows - 1) * Line, 1e-6);
    }
}

// Without axes of the user's own the chart is on the printed profile's own
// automatic axes, not on those another record's chart left in the settings.
TEST_F(ProfileReport, AutomaticAxesAreThePrintedProfiles) {
    // Axes left in the settings by another chart, 0 to 30 and 0 to 4.0; with the custom flags at 0
    // they must not be used.
    Set_Axes(30, 10, 1, 4.0f, 2.0f, 0.4f);
    State.Settings.X_Custom = 0;
    State.Settings.Y_Custom = 0;
    Set_Profile(20, 2, 45.6f);
    Recording_Canvas P;
    Print_Own_Profile_Report(P, State);
    // 21 catchments 2 feet apart end at 42 feet: 50; the largest rate 0.3.
    for (const char* Label : {"40", "50", "0.00", "0.25", "0.50"}) {
        EXPECT_NE(P.Find_Text(QString::fromLatin1(Label)), nullptr) << Label;
    }
    // No "4" label, although the left-over rate maximum 4.0 with major step 2 would have produced
    // one.
    EXPECT_EQ(P.Find_Text(QStringLiteral("4")), nullptr);
    for (const Recorded_Op& Op : Curve(P)) {
        EXPECT_LE(Op.B.x(), 42 + 1e-6);
    }
    // 20 catchments give 19 joining segments plus the closing one from 40 down to zero at 42.
    EXPECT_EQ(Curve(P).size(), 20u);
}

TEST_F(ProfileReport, AxisLabelsShowTheMajorStepsDecimals) {
    struct Case {
        float Y_Max, Y_Major;
        std::vector<QString> Labels;
    };
    // The decimals follow the major step: 0.25 gives two, 0.5 gives one and 2 gives none.
    for (const Case& C :
         {Case{0.5f, 0.25f, {"0.00", "0.25", "0.50"}}, Case{1.0f, 0.5f, {"0.0", "0.5", "1.0"}},
          Case{4.0f, 2.0f, {"0", "2", "4"}},
          // The accumulated steps land just above the maximum.
          Case{0.7f, 0.1f, {"0.0", "0.1", "0.6", "0.7"}}}) {
        SCOPED_TRACE(C.Y_Major);
        // The minor step is 0 here; only the labels are checked.
        Set_Axes(50, 10, 1, C.Y_Max, C.Y_Major, 0);
        Recording_Canvas P;
        Print_Profile_Report(P, State);
        for (const QString& Label : C.Labels) {
            EXPECT_NE(P.Find_Text(Label), nullptr) << Label.toStdString();
        }
    }
}

TEST_F(ProfileReport, ProfileLineStaysInsideTheChart) {
    struct Case {
        const char* Name;
        float X_Max;
        int Num_Catch;
        int High_Catch; // a catchment above the rate maximum, or 0
        int Segments;   // joining catchments
        bool Closing;   // down to 0 one spacing further
    };
    // Max 15 keeps catchments 2 to 14, which gives 6 segments, and drops the closing line at 18. A
    // 0.6 rate at catchment 4 removes its two adjoining segments, which leaves 5 of 7.
    for (const Case& C : {Case{"all inside", 50, 8, 0, 7, true},
                          Case{"beyond the distance maximum", 15, 8, 0, 6, false},
                          Case{"above the rate maximum", 50, 8, 4, 5, true},
                          Case{"single catchment", 50, 1, 0, 0, true}}) {
        SCOPED_TRACE(C.Name);
        Set_Axes(C.X_Max, 5, 1, 0.5f, 0.25f, 0.05f);
        Set_Profile(C.Num_Catch, 2, 20);
        if (C.High_Catch != 0) {
            // 0.6 lies above the 0.5 rate maximum set just before.
            State.Profile.Catch_Vals[static_cast<std::size_t>(C.High_Catch)] = 0.6f;
        }
        Recording_Canvas P;
        Print_Profile_Report(P, State);
        const std::vector<Recorded_Op> Lines = Curve(P);
        // ASSERT rather than EXPECT, so Lines.back() below is never taken from an empty vector.
        ASSERT_EQ(static_cast<int>(Lines.size()), C.Segments + (C.Closing ? 1 : 0));
        for (const Recorded_Op& L : Lines) {
            EXPECT_LE(L.B.x(), C.X_Max + 1e-6);
            EXPECT_LE(std::max(L.A.y(), L.B.y()), 0.5 + 1e-6);
            EXPECT_GE(L.A.x(), 2 - 1e-6); // nothing before the first catchment
        }
        if (C.Closing) {
            const Recorded_Op& Close = Lines.back();
            // M is one past the last catchment and at least 2. For 8 catchments the closing line
            // runs from 16 to 18 and starts at the last rate, 0.18.
            const int M = std::max(C.Num_Catch + 1, 2);
            EXPECT_NEAR(Close.A.x(), 2.0 * (M - 1), 1e-6);
            EXPECT_NEAR(Close.B.x(), 2.0 * M, 1e-6);
            EXPECT_NEAR(Close.B.y(), 0, 1e-6);
            EXPECT_NEAR(Close.A.y(),
                        C.Num_Catch < 2
                            ? 0.0
                            : State.Profile.Catch_Vals[static_cast<std::size_t>(C.Num_Catch)],
                        1e-6);
        }
    }
}

TEST_F(ProfileReport, TickLoopsEndWhateverTheSteps) {
    struct Case {
        const char* Name;
        float X_Major, X_Minor, Y_Major, Y_Minor;
        int Rate_Minor_Ticks, Rate_Major_Ticks, Distance_Labels;
    };
    // Rate axis to 0.5, distance axis to 50.  The rate axis always gets its
    // major tick at the maximum.
    for (const Case& C : {
             // A count of -1 only marks that the page must still end.
             Case{"ordinary", 10, 1, 0.25f, 0.125f, 4, 3, 6},
             Case{"zero minor steps use the major ones", 10, 0, 0.25f, 0, 2, 3, 6},
             Case{"zero steps draw no ticks", 0, 0, 0, 0, 0, 1, 0},
             Case{"negative steps draw no ticks", -10, -1, -0.25f, -0.05f, 0, 1, 0},
             Case{"a step too small to advance", 1e-12f, 1e-12f, 1e-12f, 1e-12f, -1, -1, -1},
         }) {
        SCOPED_TRACE(C.Name);
        Set_Axes(50, C.X_Major, C.X_Minor, 0.5f, C.Y_Major, C.Y_Minor);
        Recording_Canvas P;
        Print_Profile_Report(P, State);
        // Reaching the page break shows that the tick loops ended; for the tiny-step case this is
        // the only check.
        ASSERT_EQ(P.Ops().back().What, Kind::New_Page);
        if (C.Rate_Minor_Ticks < 0) {
            continue; // it ended: that is all to be said
        }
        // Major ticks run Tx = 65/70 units left of the rate axis and minor ones half that, both
        // horizontal and ending at x 0.
        const double Tx = 65.0 / 70;
        int Minor = 0;
        int Major = 0;
        for (const Recorded_Op& L : Chart_Lines(P)) {
            if (std::abs(L.B.x()) < 1e-9 && std::abs(L.A.y() - L.B.y()) < 1e-9) {
                Minor += std::abs(L.A.x() + Tx / 2) < 1e-6 ? 1 : 0;
                Major += std::abs(L.A.x() + Tx) < 1e-6 ? 1 : 0;
            }
        }
        EXPECT_EQ(Minor, C.Rate_Minor_Ticks);
        EXPECT_EQ(Major, C.Rate_Major_Ticks);
        int Labels = 0;
        for (int X = 0; X <= 50; X += 10) {
            Labels += P.Find_Text(QString::number(X)) != nullptr ? 1 : 0;
        }
        // With distance major step 10, each label 0 to 50 appears once; the zero and negative
        // cases print none.
        EXPECT_EQ(Labels, C.Distance_Labels);
    }
}

// ---------------------------------------------------------------------------

class ProfileReportRun : public ProfileReport {
protected:
    // Record i has the radius 10 (i + 1); the records in Skip cannot be
    // drawn.
    std::function<bool(int)> Records(std::vector<int> Skip = {}) {
        // Every index asked for is logged before the skip check, so tests can count the records
        // prepared whether or not they were drawn.
        return [this, Skip](int I) {
            Prepared.push_back(I);
            if (std::find(Skip.begin(), Skip.end(), I) != Skip.end()) {
                return false;
            }
            // A radius of 10 (I + 1) makes each page identifiable by its radius line.
            Set_Profile(8, 2, 10.0f * static_cast<float>(I + 1));
            return true;
        };
    }

    static QString Radius_Line(int Radius) {
        return QStringLiteral("Sprinkler Radius of Throw per ASAE Standard S398.1: ") +
               QString::number(Radius) + QStringLiteral(" Feet  ");
    }

    // The indices passed to the callback, in order.
    std::vector<int> Prepared;
};

TEST_F(ProfileReportRun, RecordsPrintAsOneJobOfOnePageEach) {
    Recording_Canvas P;
    // The run returns true when no printer error occurred.
    EXPECT_TRUE(Print_Profile_Run(P, State, 3, Records()));
    EXPECT_FALSE(State.Reports.Print_Err);
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(Count(P, Kind::Begin_Doc), 1);
    // One document, named after its report for the file it is printed to.
    EXPECT_EQ(P.Ops().front().Text, QStringLiteral("profile-report"));
    EXPECT_EQ(Count(P, Kind::New_Page), 3);
    EXPECT_EQ(Count(P, Kind::End_Doc), 1);
    EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
    for (int I = 0; I < 3; ++I) {
        SCOPED_TRACE(I);
        const Recorded_Op& R = Printed_Text(P, Radius_Line(10 * (I + 1)));
        // Pages are numbered from 1 in the log.
        EXPECT_EQ(R.Page, I + 1);
        // Each page has its own header.
        EXPECT_EQ(
            Texts_Equal(P, QStringLiteral("Irrigation Lab"))[static_cast<std::size_t>(I)].Page,
            I + 1);
    }
}

// The records print as stored: an arc that the overlap window assumes for
// its own evaluation is not theirs, and stays the overlap window's.
TEST_F(ProfileReportRun, RecordsPrintWithoutAnArcAssumedElsewhere) {
    // As if the overlap window had assumed a half circle for its own evaluation.
    State.Reports.Assumed_Arc = 180;
    Recording_Canvas P;
    EXPECT_TRUE(Print_Profile_Run(P, State, 2, Records()));
    for (const Recorded_Op& Op : P.Texts()) {
        EXPECT_FALSE(Op.Text.contains(QStringLiteral("modified to assume")))
            << Op.Text.toStdString();
    }
    // Each of the two pages prints its "Comment" label once.
    EXPECT_EQ(Texts_Equal(P, QStringLiteral("Comment")).size(), 2u);
    // The run leaves the assumed arc as it found it.
    EXPECT_EQ(State.Reports.Assumed_Arc, 180);
}

TEST_F(ProfileReportRun, SkippedRecordsAreNotPrinted) {
    struct Case {
        const char* Name;
        int Count;
        std::vector<int> Skip;
        std::vector<int> Printed_Radii;
    };
    for (const Case& C : {Case{"middle record", 3, {1}, {10, 30}},
                          Case{"every record", 2, {0, 1}, {}}, Case{"no records", 0, {}, {}}}) {
        SCOPED_TRACE(C.Name);
        Prepared.clear();
        Recording_Canvas P;
        // If a skipped record were printed with the state's old profile, it would show 99.
        State.Profile.Radius_Throw = 99;
        EXPECT_TRUE(Print_Profile_Run(P, State, C.Count, Records(C.Skip)));
        // Every record is prepared, whether skipped or not.
        EXPECT_EQ(static_cast<int>(Prepared.size()), C.Count);
        std::vector<int> Radii;
        for (const Recorded_Op& Op : P.Texts()) {
            if (Op.Text.startsWith(QStringLiteral("Sprinkler Radius"))) {
                // The word at index 8 of the radius line, counting from 0, is the radius.
                Radii.push_back(Op.Text.section(QLatin1Char(' '), 8, 8).toInt());
            }
        }
        EXPECT_EQ(Radii, C.Printed_Radii);
        EXPECT_EQ(Count(P, Kind::New_Page), static_cast<int>(C.Printed_Radii.size()));
        // The job is ended even when nothing was printed.
        EXPECT_EQ(Count(P, Kind::End_Doc), 1);
        EXPECT_TRUE(Script->Messages().empty());
    }
}

TEST_F(ProfileReportRun, PrinterFailureStopsTheRunWithOneMessage) {
    // Device operations of a header, and of a whole page.
    int Header_Ops = 0;
    int Page_Ops = 0;
    {
        Recording_Canvas P;
        Print_Report_Header(P, State, 0);
        // Subtracting one leaves out the document's start, so these are the counts of operations
        // for a header and for a whole page.
        Header_Ops = static_cast<int>(P.Ops().size()) - 1;
        Recording_Canvas Q;
        Print_Profile_Report(Q, State);
        Page_Ops = static_cast<int>(Q.Ops().size()) - 1;
        // This makes sure the "chart" failure point falls inside the first page's body.
        ASSERT_GT(Page_Ops, Header_Ops + 20);
    }
    struct Case {
        const char* Name;
        int Fail_At;
        int Pages_Done;    // page breaks before the failure
        int Records_Drawn; // records prepared before the run stopped
    };
    // Fail_At counts operations from 1. A failure on the first page stops the run before record 1
    // is prepared; Page_Ops + 3 lands in the second header after one page break.
    for (const Case& C : {
             Case{"first header", 1, 0, 1},
             Case{"radius line", Header_Ops + 1, 0, 1},
             Case{"chart", Header_Ops + 10, 0, 1},
             Case{"first page break", Page_Ops, 0, 1},
             Case{"second header", Page_Ops + 3, 1, 2},
             Case{"second body", Page_Ops + Header_Ops + 20, 1, 2},
         }) {
        SCOPED_TRACE(C.Name);
        Script->Clear_Log();
        Prepared.clear();
        Recording_Canvas P;
        P.Fail_At(C.Fail_At);
        // A printer error makes the run return false.
        EXPECT_FALSE(Print_Profile_Run(P, State, 3, Records()));
        EXPECT_TRUE(State.Reports.Print_Err);
        const auto Messages = Script->Messages();
        // Exactly one message and one beep, even though later operations would also fail.
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, QStringLiteral("Printer Error"));
        EXPECT_EQ(Messages[0].Title, QStringLiteral("OLPRA"));
        EXPECT_EQ(Messages[0].Icon, platform::Msg_Icon::Exclamation);
        EXPECT_EQ(Script->Beeps(), 1);
        EXPECT_EQ(static_cast<int>(Prepared.size()), C.Records_Drawn);
        EXPECT_EQ(Count(P, Kind::New_Page), C.Pages_Done);
        EXPECT_EQ(Count(P, Kind::End_Doc), 1);
        // The document is still ended once after the failure and is left closed.
        EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
        EXPECT_FALSE(P.Document_Open());
    }
}

// ---------------------------------------------------------------------------

using test::Run_Tool;

TEST_F(ProfileReportRun, ThreeRecordsMakeAThreePagePdf) {
    // The test is skipped unless both poppler tools are found.
    for (const char* Tool : {"pdfinfo", "pdftotext"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(Tool)).isEmpty()) {
            GTEST_SKIP() << Tool << " (poppler-utils) is not installed";
        }
    }
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath(QStringLiteral("profiles.pdf"));
    QPrinter Printer(QPrinter::HighResolution);
    // Printer output goes to a PDF file instead of a system printer.
    platform::Printer_Canvas::Set_Pdf_Output(Printer, File);
    {
        // The canvas lives in this block so that it is destroyed before the tools read the file.
        platform::Printer_Canvas Canvas(Printer);
        EXPECT_TRUE(Print_Profile_Run(Canvas, State, 3, Records()));
        EXPECT_FALSE(Canvas.Document_Open());
    }
    EXPECT_TRUE(Script->Messages().empty());

    const auto Info = Run_Tool(QStringLiteral("pdfinfo"), {File});
    ASSERT_TRUE(Info);
    const QRegularExpressionMatch Pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(*Info);
    ASSERT_TRUE(Pages.hasMatch()) << Info->toStdString();
    const int Page_Count = Pages.captured(1).toInt();
    // -raw keeps the content order, -f and -l limit the output to one page, and "-" writes it to
    // standard output; simplified collapses the radius line's double spaces so it can be compared.
    const auto Page_Text = [&](int Page) {
        const QString N = QString::number(Page);
        return Run_Tool(QStringLiteral("pdftotext"),
                        {QStringLiteral("-raw"), QStringLiteral("-f"), N, QStringLiteral("-l"), N,
                         File, QStringLiteral("-")})
            .value_or(QString())
            .simplified();
    };
    // One page per record, in order, each with its own header, and no
    // empty sheet after the last.
    ASSERT_EQ(Page_Count, 3) << Info->toStdString();
    for (int Page = 1; Page <= 3; ++Page) {
        SCOPED_TRACE(Page);
        const QString Text = Page_Text(Page);
        EXPECT_TRUE(Text.contains(QStringLiteral("Irrigation Lab"))) << Text.toStdString();
        EXPECT_TRUE(Text.contains(Radius_Line(10 * Page).simplified())) << Text.toStdString();
        EXPECT_TRUE(Text.contains(QStringLiteral("Distance in Feet"))) << Text.toStdString();
    }
}

} // namespace
} // namespace olpra
