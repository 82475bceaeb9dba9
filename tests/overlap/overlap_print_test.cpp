/*
 * Tests for Run_Overlap_Print, which prints the overlap reports the user ticked as separate
 * documents on one printer. The Print_Run fixture loads one profile record into State and builds
 * an Overlap_Print_Run whose report slots are spies; each spy records what it saw as a Call and
 * writes to a recording printer whose operations collect in Ops. The tests check report order,
 * status lines, how many printers and documents are made, refusals, and printer failures. Some
 * tests put the real reports back, through Overlap_Reports or Print_Densogram, and check the pages
 * or PDF files they produce. Grid_Print_Run switches the source to a measured single-head grid
 * built by Measured_3x4, which the head-cell listing tests also use.
 */
#include "overlap/overlap_print.h"

#include <QDir>
#include <QLatin1String>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/sc.h"
#include "engine/stats.h"
#include "engine/units.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/printer_canvas.h"
#include "platform/recording_canvas.h"
#include "profiles/profile_loader.h"
#include "reports/densogram_report.h"
#include "reports/report_frame.h"
#include "support/kept_recorder.h"
#include "support/pdf_tools.h"
#include "support/profile_fixtures.h"
#include "support/report_pages.h"

namespace olpra {
namespace {

using test::Kept_Recorder;

using platform::Recorded_Op;
using Kind = Recorded_Op::Kind;

// What a report saw when it was called.
struct Call {
    // Report name as the spy received it. Names() and the failure test compare these in call
    // order.
    std::string Name;
    // Stays -1 for every report except Grid Listing, whose slot passes on the part the run asked
    // for.
    std::int16_t Part = -1;
    // This and the fields below are copies taken at the moment of the call, so later changes the
    // run makes to State don't reach them.
    Spacing_Inputs Spacing;
    Stat_Results Stats;
    Grid_State Grid;
    // Value-initialised, so any row a report never fills reads as zeros.
    Slide_Table_Array Slide_Table{};
    std::string Sub_Head;
};

// Fixture for runs from a profile source: record 1 of a one-record file is loaded into State with
// English units, and the spacing type starts as Rectangular.
class Print_Run : public testing::Test {
protected:
    Print_Run() {
        Set_English_Units(State.Units);
        const std::string Path = (Dir.path() + "/test.prf").toStdString();
        test::Write_Profile_File(Path, {test::Profile_Record("360")});
        // Loading must succeed, or every later expectation about the reports would test an empty
        // profile.
        EXPECT_EQ(Load_Profile(Path, 1, State.Cur_Test, State.Units, State.Profile),
                  Load_Status::Ok);
        State.Spacing.Data_Source = Source_Profile;
        State.Spacing.Spc_Type = Rectangular;
    }

    // A run of the given reports for the boxes, with every report a spy
    // that prints its name and ends its job (the profile report ends its
    // page only, as the real one does).  Fail names a report that fails as
    // a printer does.
    Overlap_Print_Run Run_For(const Overlap_Print_Choice& Reports, const Spacing_Boxes& Boxes,
                              const std::string& Fail = "") {
        // Printing takes its reports, boxes and source from the run object, not from State.
        Overlap_Print_Run Run;
        Run.Reports = Reports;
        Run.Sub_Head = "North field";
        // The boxes are the typed texts. From the tests below, the second is the head spacing, the
        // third the lateral and the fourth the offset.
        Run.Command.Boxes = Boxes;
        Run.Command.Source = Source;
        // Counts each printer made. Every printer writes to the same Ops, so Ops holds the
        // documents of the whole run in order.
        Run.Make_Printer = [this] {
            ++Printers_Made;
            return std::make_unique<Kept_Recorder>(Ops);
        };
        // Collects every status line, in order, as plain strings.
        Run.Status = [this](const QString& Text) { Statuses.push_back(Text.toStdString()); };
        // Fail is captured by value, so each run made here keeps the name it was given.
        const auto Spy = [this, Fail](const std::string& Name, platform::Canvas& P,
                                      Program_State& S, std::int16_t Part) {
            // Copies the parts of the state the tests compare later.
            Call C{Name,
                   Part,
                   S.Spacing,
                   S.Stats,
                   S.Grid,
                   S.Reports.Slide_Table,
                   S.Reports.Report_Sub_Head};
            Calls.push_back(C);
            // Cleared before each report, so in the failure test the true Print_Err can only come
            // from the failing branch below.
            S.Reports.Print_Err = false;
            P.Print(QString::fromStdString(Name));
            // The named report prints its name, then fails as a printer does and returns without
            // ending its page or document.
            if (Name == Fail) {
                Report_Printer_Failure(P, S);
                return;
            }
            // The profile spy ends only its page. The test that expects five End_Doc operations
            // relies on the run ending that document itself.
            if (Name == "Profile") {
                P.New_Page();
            } else {
                P.End_Doc();
            }
        };
        // Each slot hands the spy its report name. Slots without a part argument pass -1.
        Run.Print.Profile = [Spy](platform::Canvas& P, Program_State& S) {
            Spy("Profile", P, S, -1);
        };
        // The trailing argument is ignored; only the part reaches the Call.
        Run.Print.Grid_Listing = [Spy](platform::Canvas& P, Program_State& S, std::int16_t Part,
                                       std::int16_t) { Spy("Grid Listing", P, S, Part); };
        // The spy ignores the overlap inputs and the measured-grid pointer.
        Run.Print.Densogram = [Spy](platform::Canvas& P, Program_State& S, const Overlap_Inputs&,
                                    const Measured_Grid*) { Spy("Densogram", P, S, -1); };
        Run.Print.Histogram = [Spy](platform::Canvas& P, Program_State& S) {
            Spy("Histogram", P, S, -1);
        };
        Run.Print.Window_Summary = [Spy](platform::Canvas& P, Program_State& S) {
            Spy("Sliding Window", P, S, -1);
        };
        return Run;
    }

    // Report names in the order the reports were called.
    std::vector<std::string> Names() const {
        std::vector<std::string> Out;
        for (const Call& C : Calls) {
            Out.push_back(C.Name);
        }
        return Out;
    }
    // Counts the recorded operations of one kind across every document and printer of the run.
    int Count(Kind What) const {
        int N = 0;
        for (const Recorded_Op& Op : Ops) {
            N += Op.What == What ? 1 : 0;
        }
        return N;
    }

    // Every box except the third. With this choice the tests expect Grid Listing to be called with
    // Part 0.
    static Overlap_Print_Choice All() { return {true, true, false, true, true, true}; }

    QTemporaryDir Dir;
    Program_State State;
    Overlap_Source Source;
    // Stands in for the user: the tests read the beeps and messages it logged and use it to answer
    // the file prompt.
    platform::Scoped_Script Script;
    std::vector<Call> Calls;
    std::vector<std::string> Statuses;
    // Shared by every printer made by Run_For, and cleared only where a test does it.
    std::vector<Recorded_Op> Ops;
    int Printers_Made = 0;
    // Head spacing 40, lateral 35, offset 0.
    const Spacing_Boxes Rect_Boxes{"", "40", "35", "0", ""};
};

// With no report ticked, the run only beeps. It makes no printer and sets no status, clears
// Print_Err and leaves the sub-head untouched.
TEST_F(Print_Run, NothingTickedOnlyBeeps) {
    State.Reports.Print_Err = true;
    State.Reports.Report_Sub_Head = "kept";
    // An empty choice: every box false.
    EXPECT_EQ(Run_Overlap_Print(State, Run_For({}, Rect_Boxes)), Overlap_Print_End::Nothing_Ticked);
    EXPECT_EQ(Script->Beeps(), 1);
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_TRUE(Calls.empty());
    EXPECT_TRUE(Statuses.empty());
    EXPECT_EQ(Printers_Made, 0);
    // Print_Err was set to true above, so it is cleared even though nothing printed.
    EXPECT_FALSE(State.Reports.Print_Err);
    EXPECT_EQ(State.Reports.Report_Sub_Head, "kept");
}

// All five reports in their fixed order, each as its own document on a single printer.
TEST_F(Print_Run, EveryTickedReportPrintsInTheFixedOrderEachAsItsOwnJob) {
    EXPECT_EQ(Run_Overlap_Print(State, Run_For(All(), Rect_Boxes)), Overlap_Print_End::Printed);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Profile", "Grid Listing", "Densogram",
                                                 "Histogram", "Sliding Window"}));
    // "Filling Grid" comes before any report prints, then one status line per report.
    EXPECT_EQ(Statuses,
              (std::vector<std::string>{"Filling Grid", "Printing... Profile",
                                        "Printing... Grid Listing", "Printing... Densogram",
                                        "Printing... Histogram", "Printing... Sliding Window"}));
    // One printer; five documents, the profile's ended by the run.
    EXPECT_EQ(Printers_Made, 1);
    // Four spies end their own documents; the fifth End_Doc is the one the run adds after the
    // profile's page.
    EXPECT_EQ(Count(Kind::Begin_Doc), 5);
    EXPECT_EQ(Count(Kind::End_Doc), 5);
    ASSERT_FALSE(Ops.empty());
    // The run ends on a closed document, with nothing left open.
    EXPECT_EQ(Ops.back().What, Kind::End_Doc);
    // Calls[1] is Grid Listing. Without the partial box it gets Part 0.
    EXPECT_EQ(Calls[1].Part, 0);
    // The run's sub-head is already in State when the first report prints.
    EXPECT_EQ(Calls[0].Sub_Head, "North field");
    EXPECT_TRUE(Script->Messages().empty());
}

// The real reports on a printer that prints to PDF files: one file of one
// page per report, the first where the user said, the others beside it
// named after their reports, each carrying its report.
TEST_F(Print_Run, EveryReportIsAFileOfOnePage) {
    // Skips rather than fails where the PDF tools are not on the path.
    for (const char* Tool : {"pdfinfo", "pdftotext"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(Tool)).isEmpty()) {
            GTEST_SKIP() << Tool << " (poppler-utils) is not installed";
        }
    }
    // A real printer set to PDF output, so each report's document becomes a file.
    QPrinter Printer(QPrinter::HighResolution);
    Printer.setOutputFormat(QPrinter::PdfFormat);
    platform::Pdf_Job_Files Files;
    const QString First = Dir.filePath(QStringLiteral("run.pdf"));
    // The file prompt is answered with run.pdf, and that name is taken by the first document.
    Script->Answer_File(First);
    Overlap_Print_Run Run = Run_For(All(), Rect_Boxes);
    Run.Print = Overlap_Reports();
    // Every run uses this one printer through Pdf_Job_Files, which names the later documents in
    // Dir.
    Run.Make_Printer = [&] {
        return std::make_unique<platform::Printer_Canvas>(
            Printer, platform::Print_Job{&Files, QStringLiteral("Profile"), Dir.path()});
    };
    ASSERT_EQ(Run_Overlap_Print(State, Run), Overlap_Print_End::Printed);
    EXPECT_TRUE(Script->Messages().empty());

    // Each file paired with a phrase its page must carry. The profile's page is found by the run's
    // sub-head.
    const std::vector<std::pair<QString, QString>> Wanted = {
        {QStringLiteral("run.pdf"), QStringLiteral("North field")},
        {QStringLiteral("overlap-grid-listing.pdf"), QStringLiteral("Data Grid in 0.001 In/Hr")},
        {QStringLiteral("overlap-densogram.pdf"), QStringLiteral("Uniformity Evaluation")},
        {QStringLiteral("overlap-histogram.pdf"), QStringLiteral("Frequency Distribution")},
        {QStringLiteral("overlap-sliding-window.pdf"), QStringLiteral("Critical 10% Window Size")},
    };
    for (const auto& [Name, Text] : Wanted) {
        SCOPED_TRACE(Name.toStdString());
        const QString File = Dir.filePath(Name);
        // pdfinfo reports the page count, which is read from its "Pages:" line.
        const auto Info = test::Run_Tool(QStringLiteral("pdfinfo"), {File});
        ASSERT_TRUE(Info);
        const QRegularExpressionMatch Pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(*Info);
        ASSERT_TRUE(Pages.hasMatch()) << Info->toStdString();
        EXPECT_EQ(Pages.captured(1).toInt(), 1);
        // pdftotext writes to standard output ("-"). simplified() collapses whitespace so a phrase
        // broken across lines still matches.
        const QString Page = test::Run_Tool(QStringLiteral("pdftotext"),
                                            {QStringLiteral("-raw"), File, QStringLiteral("-")})
                                 .value_or(QString())
                                 .simplified();
        EXPECT_TRUE(Page.contains(Text)) << Page.toStdString();
    }
    // Exactly the five expected files, with no stray or extra document.
    EXPECT_EQ(QDir(Dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(),
              static_cast<qsizetype>(Wanted.size()));
}

// Every report of a run starts from a clean printer: each prints in a run of
// all of them as it does alone, after the real reports before it and after
// reports that leave the printer untidy.
TEST_F(Print_Run, EveryReportInTheRunIsThePageItIsAlone) {
    // A report's document name and a pointer to the choice member that ticks it.
    struct Report {
        QString Document;
        bool Overlap_Print_Choice::*Box;
    };
    const Report Reports[] = {
        {QStringLiteral("overlap-profile"), &Overlap_Print_Choice::Profile},
        {QStringLiteral("overlap-grid-listing"), &Overlap_Print_Choice::Grid_List},
        {QStringLiteral("overlap-densogram"), &Overlap_Print_Choice::Densogram},
        {QStringLiteral("overlap-histogram"), &Overlap_Print_Choice::Histogram},
        {QStringLiteral("overlap-sliding-window"), &Overlap_Print_Choice::Sld_Window},
    };
    // Ops is cleared first so the page is taken from this run alone. Document_Page picks out the
    // named document's operations.
    const auto Print = [&](const Overlap_Print_Choice& Choice, const Overlap_Reports& Real,
                           const QString& Document) {
        Ops.clear();
        Overlap_Print_Run Run = Run_For(Choice, Rect_Boxes);
        Run.Print = Real;
        EXPECT_EQ(Run_Overlap_Print(State, Run), Overlap_Print_End::Printed);
        EXPECT_TRUE(Script->Messages().empty());
        return test::Document_Page(Ops, Document);
    };
    // First every report before the one under check is real, then each is replaced by a report
    // that leaves the printer untidy.
    for (const bool Untidy_Before : {false, true}) {
        for (const Report& R : Reports) {
            SCOPED_TRACE(testing::Message() << R.Document.toStdString()
                                            << (Untidy_Before ? ", after untidy reports" : ""));
            Overlap_Print_Choice Alone;
            // Only this report's box is ticked, giving the page to compare against.
            Alone.*R.Box = true;
            const std::vector<std::string> Page = Print(Alone, Overlap_Reports(), R.Document);
            // Guards against comparing two empty pages.
            ASSERT_GT(Page.size(), 10u);
            // The others before it leave the printer as untidy as they can.
            Overlap_Reports In_Run;
            if (Untidy_Before) {
                // True for every report except the one under check, which stays real.
                const auto Others = [&R](const char* Document) {
                    return R.Document != QLatin1String(Document);
                };
                if (Others("overlap-profile")) {
                    In_Run.Profile = [](platform::Canvas& P, Program_State&) {
                        test::Untidy_Report(P, false);
                    };
                }
                if (Others("overlap-grid-listing")) {
                    In_Run.Grid_Listing = [](platform::Canvas& P, Program_State&, std::int16_t,
                                             std::int16_t) { test::Untidy_Report(P); };
                }
                if (Others("overlap-densogram")) {
                    In_Run.Densogram = [](platform::Canvas& P, Program_State&,
                                          const Overlap_Inputs&,
                                          const Measured_Grid*) { test::Untidy_Report(P); };
                }
                if (Others("overlap-histogram")) {
                    In_Run.Histogram = [](platform::Canvas& P, Program_State&) {
                        test::Untidy_Report(P);
                    };
                }
            }
            // The report's page in a run of all five must match its page printed alone.
            test::Expect_Same_Page(Page, Print(All(), In_Run, R.Document));
        }
    }
}

// Ticking both listing boxes gives one listing, with Part 1, in one document.
TEST_F(Print_Run, BothListingBoxesPrintOnePartialListing) {
    Overlap_Print_Choice Choice;
    Choice.Grid_List = true;
    Choice.Grid_Part = true;
    Run_Overlap_Print(State, Run_For(Choice, Rect_Boxes));
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Part, 1);
    EXPECT_EQ(Count(Kind::End_Doc), 1);
}

// Equilateral spacing takes only the head spacing: lateral = 40 x 0.866025 = 34.641 and offset =
// 40 / 2 = 20. The typed 10 and 7 are ignored.
TEST_F(Print_Run, EquilateralIgnoresTheTypedLateralsAndOffset) {
    State.Spacing.Spc_Type = Equilateral;
    Overlap_Print_Choice Choice;
    Choice.Grid_List = true;
    Choice.Histogram = true;
    // Typed lateral 10 and offset 7, which must have no effect.
    Run_Overlap_Print(State, Run_For(Choice, {"", "40", "10", "7", ""}));
    ASSERT_EQ(Calls.size(), 2u);
    for (const Call& C : Calls) {
        EXPECT_FLOAT_EQ(C.Spacing.Head_Spc, 40.0f) << C.Name;
        EXPECT_FLOAT_EQ(C.Spacing.Lat_Spc, 40.0f * 0.866025f) << C.Name;
        EXPECT_FLOAT_EQ(C.Spacing.Offset_Dist, 20.0f) << C.Name;
    }
}

// A printer failure in any report: its one message, no later report, and
// the run ends as after a complete one.
TEST_F(Print_Run, APrinterFailureSkipsTheLaterReports) {
    // The fixed report order; the failing report moves down it, one case per loop.
    const std::vector<std::string> Order{"Profile", "Grid Listing", "Densogram", "Histogram",
                                         "Sliding Window"};
    for (std::size_t K = 0; K < Order.size(); ++K) {
        Calls.clear();
        Script->Clear_Log();
        // The run ends as Printer_Failed, whichever report fails.
        EXPECT_EQ(Run_Overlap_Print(State, Run_For(All(), Rect_Boxes, Order[K])),
                  Overlap_Print_End::Printer_Failed)
            << Order[K];
        // The reports up to and including the failing one are called, and none after it.
        EXPECT_EQ(Names(), std::vector<std::string>(Order.begin(), Order.begin() + K + 1))
            << Order[K];
        const auto Messages = Script->Messages();
        // Exactly one message, whichever report failed.
        ASSERT_EQ(Messages.size(), 1u) << Order[K];
        EXPECT_EQ(Messages[0].Text, QStringLiteral("Printer Error"));
        EXPECT_TRUE(State.Reports.Print_Err);
    }
}

// Single Row: the densogram report gives the distances back in the typed
// order and refines the pattern; the reports after it print the evaluation
// the run began with.
TEST_F(Print_Run, ReportsAfterTheDensogramPrintTheEvaluationOfTheRun) {
    // The same check for Single_Row and for Rectangular, with head 30 and width 50.
    for (std::int16_t Type : {Single_Row, Rectangular}) {
        Calls.clear();
        // The grid is reset so that each type starts from an empty grid.
        State.Grid = Grid_State{};
        State.Spacing.Spc_Type = Type;
        Overlap_Print_Run Run = Run_For(All(), {"", "30", "50", "0", ""});
        // The densogram is real here, so it is missing from Calls: four names, not five.
        Run.Print.Densogram = Print_Densogram; // the real one
        ASSERT_EQ(Run_Overlap_Print(State, Run), Overlap_Print_End::Printed);
        ASSERT_EQ(Names(), (std::vector<std::string>{"Profile", "Grid Listing", "Histogram",
                                                     "Sliding Window"}));
        const Call& Listing = Calls[1];
        const Call& Histogram = Calls[2];
        // The histogram and sliding window see the spacing and grid the listing saw, not what the
        // densogram left.
        EXPECT_EQ(Histogram.Spacing, Listing.Spacing) << Type;
        // The refinement the densogram applies does not reach the histogram, which sees 1.
        EXPECT_EQ(Histogram.Grid.Grid_Refine, 1) << Type;
        EXPECT_EQ(Histogram.Grid.Grid_Rows, Listing.Grid.Grid_Rows) << Type;
        EXPECT_EQ(Histogram.Grid.Grid_Cols, Listing.Grid.Grid_Cols) << Type;
        EXPECT_FLOAT_EQ(Histogram.Stats.Stat_SC, Listing.Stats.Stat_SC) << Type;
        EXPECT_FLOAT_EQ(Histogram.Stats.Stat_Mean, Listing.Stats.Stat_Mean) << Type;
        EXPECT_EQ(Calls[3].Spacing, Listing.Spacing) << Type;
        // A single row's pattern is the pattern width across.
        EXPECT_FLOAT_EQ(Listing.Spacing.Head_Spc, Type == Single_Row ? 50.0f : 30.0f) << Type;
    }
}

// A Single Row run prints the spacing as it was typed, heads then pattern
// width, on every page that names it, as the densogram's page does.
TEST_F(Print_Run, SingleRowPagesNameTheSpacingAsTyped) {
    // Real densogram, histogram and sliding-window pages for a single row typed as 30 then 50.
    State.Spacing.Spc_Type = Single_Row;
    Overlap_Print_Choice Choice;
    Choice.Densogram = true;
    Choice.Histogram = true;
    Choice.Sld_Window = true;
    Overlap_Print_Run Run = Run_For(Choice, {"", "30", "50", "0", ""});
    Run.Print = Overlap_Reports{}; // the real reports
    ASSERT_EQ(Run_Overlap_Print(State, Run), Overlap_Print_End::Printed);
    EXPECT_TRUE(Script->Messages().empty());
    int Typed = 0;
    int Exchanged = 0;
    for (const Recorded_Op& Op : Ops) {
        // Counts exact text operations: the typed order against the exchanged one.
        Typed += Op.What == Kind::Text && Op.Text == QStringLiteral("30.0' x 50.0'") ? 1 : 0;
        Exchanged += Op.What == Kind::Text && Op.Text == QStringLiteral("50.0' x 30.0'") ? 1 : 0;
    }
    // Each of the three pages names the spacing once, in typed order, and none exchanged.
    EXPECT_EQ(Typed, 3);
    EXPECT_EQ(Exchanged, 0);
    EXPECT_EQ(Count(Kind::End_Doc), 3);
}

// The table holds the 1, 5 and 10 % windows whatever percentage is set. Here the setting is 5.
TEST_F(Print_Run, TheSlidingWindowTableHoldsTheOneFiveAndTenPercentWindows) {
    Overlap_Print_Choice Choice;
    Choice.Sld_Window = true;
    State.Settings.SC_Window_Pct = 5;
    Run_Overlap_Print(State, Run_For(Choice, Rect_Boxes));
    ASSERT_EQ(Calls.size(), 1u);
    const Call& Printed = Calls[0];

    // The same searches done by hand on the pattern the report saw.
    Program_State S = State;
    S.Grid = Printed.Grid;
    S.Spacing = Printed.Spacing;
    // Grid statistics come first, as the window search below reads them.
    Calc_Grid_Stats(S.Grid, S.Stats, S.Hist);
    const std::int16_t Pcts[] = {1, 5, 10};
    // Table rows 1 to 3 hold the 1, 5 and 10 % windows. Columns 1 to 4 hold dry mean, wet mean,
    // window columns and window rows; column 0 stays 0.
    for (std::size_t K = 1; K <= 3; ++K) {
        S.Stats.Win_Cells = SC_Window_Cells(S.Spacing.Head_Spc, S.Spacing.Lat_Spc,
                                            S.Grid.Mirror_Cols, S.Grid.Grid_Cols, Pcts[K - 1]);
        Calc_Overlap_SC(S.Grid, S.Spacing, S.Cur_Test, S.Stats);
        const auto& Row = Printed.Slide_Table[K];
        EXPECT_FLOAT_EQ(Row[1], S.Stats.Dry_Mean) << K;
        EXPECT_FLOAT_EQ(Row[2], S.Stats.Wet_Mean) << K;
        EXPECT_FLOAT_EQ(Row[3], S.Stats.SC_Win_Cols) << K;
        EXPECT_FLOAT_EQ(Row[4], S.Stats.SC_Win_Rows) << K;
        EXPECT_FLOAT_EQ(Row[0], 0.0f);
    }
    // Row 0 is never filled.
    EXPECT_EQ(Printed.Slide_Table[0], (std::array<float, 5>{}));
    // The shared results are the 10 % window's.
    EXPECT_EQ(State.Stats.SC_Win_Cols, Printed.Slide_Table[3][3]);
    EXPECT_EQ(State.Stats.SC_Win_Rows, Printed.Slide_Table[3][4]);
    // Window area grows with the percentage: the 1 % window covers fewer cells than the 10 % one.
    EXPECT_LT(Printed.Slide_Table[1][3] * Printed.Slide_Table[1][4],
              Printed.Slide_Table[3][3] * Printed.Slide_Table[3][4]);
}

// The profile page draws the record the overlap evaluates on the axes that
// record takes by itself, whatever chart the profile window drew last (here
// one of 50 feet): its distance axis reaches past the 81-foot radius.  The
// axis settings are left as they were.
TEST_F(Print_Run, TheProfilePageTakesItsOwnRecordsAxes) {
    // A record of 40 catchments, with slots 0 to 40 reading 100 and the rest 0. Loading it gives
    // an 81-foot radius.
    Test_Info_Rec Long = test::Profile_Record("360");
    Long.Set(Test_Field::Num_Catchments, "40");
    for (int K = 0; K <= 60; ++K) {
        // Each slot text ends in a carriage return.
        Long.Set_Catch_Slot(K, std::string(K <= 40 ? "100" : "0") + "\r");
    }
    const std::string Path = (Dir.path() + "/long.prf").toStdString();
    test::Write_Profile_File(Path, {Long});
    ASSERT_EQ(Load_Profile(Path, 1, State.Cur_Test, State.Units, State.Profile), Load_Status::Ok);
    ASSERT_FLOAT_EQ(State.Profile.Radius_Throw, 81.0f);
    User_Settings& S = State.Settings;
    // Axis settings as if the profile window last drew a 50-foot chart at 0.5 height.
    S.X_Custom = 0;
    S.Y_Custom = 0;
    S.X_Max = 50;
    S.X_Major = 10;
    S.X_Minor = 1;
    S.Y_Max = 0.5f;
    S.Y_Major = 0.25f;
    S.Y_Minor = 0.05f;

    Overlap_Print_Choice Profile_Only;
    Profile_Only.Profile = true;
    // Spacing of 80 x 80.
    Overlap_Print_Run Run = Run_For(Profile_Only, {"", "80", "80", "0", ""});
    Run.Print = Overlap_Reports{};
    EXPECT_EQ(Run_Overlap_Print(State, Run), Overlap_Print_End::Printed);
    const auto Printed = [this](const QString& Text) {
        return std::any_of(Ops.begin(), Ops.end(), [&](const Recorded_Op& Op) {
            return Op.What == Kind::Text && Op.Text == Text;
        });
    };
    // Labels from the record's own axes appear: the 50 is there as well as 60 and 90.
    for (const char* Label : {"50", "60", "90"}) {
        EXPECT_TRUE(Printed(QString::fromLatin1(Label))) << Label;
    }
    // No 100 label, which rules out an axis too long for this record.
    EXPECT_FALSE(Printed(QStringLiteral("100")));
    // The printed page leaves the user's axis settings as they were.
    EXPECT_FLOAT_EQ(S.X_Max, 50);
    EXPECT_FLOAT_EQ(S.Y_Max, 0.5f);
}

// A head spacing of 0 is refused before any printer is made or any report runs.
TEST_F(Print_Run, ARefusedSpacingPrintsNothing) {
    EXPECT_EQ(Run_Overlap_Print(State, Run_For(All(), {"", "0", "35", "0", ""})),
              Overlap_Print_End::Refused);
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(Printers_Made, 0);
    const auto Messages = Script->Messages();
    ASSERT_EQ(Messages.size(), 1u);
    // The single message carries the title "Overlap".
    EXPECT_EQ(Messages[0].Title, QStringLiteral("Overlap"));
}

// The print boxes offered for each source and spacing type. The wanted fields follow Profile,
// Grid_List, Grid_Part, Densogram, Histogram, Sld_Window.
TEST(Offered_Reports, SingleHeadOffersWhatItsSourceCanPrint) {
    struct Case {
        std::int16_t Source;
        std::int16_t Type;
        Offered_Print_Boxes Want;
    };
    const Case Cases[] = {
        {Source_Profile, Rectangular, {true, true, true, true, true, true}},
        {Source_Full_Grid, Rectangular, {false, true, true, true, true, true}},
        {Source_Profile, Single_Head, {true, false, true, true, false, false}},
        {Source_Full_Grid, Single_Head, {false, true, true, false, false, false}},
        {Source_Profile, Double_Row, {true, true, true, true, true, true}},
    };
    for (const Case& C : Cases) {
        // Depends only on the source and the type.
        const Offered_Print_Boxes B = Offered_Overlap_Reports(C.Source, C.Type);
        EXPECT_EQ(B.Profile, C.Want.Profile) << C.Source << " " << C.Type;
        EXPECT_EQ(B.Grid_List, C.Want.Grid_List) << C.Source << " " << C.Type;
        EXPECT_EQ(B.Grid_Part, C.Want.Grid_Part) << C.Source << " " << C.Type;
        EXPECT_EQ(B.Densogram, C.Want.Densogram) << C.Source << " " << C.Type;
        EXPECT_EQ(B.Histogram, C.Want.Histogram) << C.Source << " " << C.Type;
        EXPECT_EQ(B.Sld_Window, C.Want.Sld_Window) << C.Source << " " << C.Type;
    }
}

// ---- The listing of a single-sprinkler grid --------------------------------

// A measured 3 x 4 grid (values 10 x row + column), the head's cell marked.
Grid_State Measured_3x4(int Head_Row, int Head_Col, const std::string& Code = "2") {
    // Cells outside 3 x 4 hold 0, as the grid is sized 0 to 61 in both directions.
    Grid_State G;
    G.Cur_Grid.Redim(0, 61, 0, 61, 0.0f);
    G.Grid_Rows = 3;
    G.Grid_Cols = 4;
    G.Head_Row = static_cast<std::int16_t>(Head_Row);
    G.Head_Col = static_cast<std::int16_t>(Head_Col);
    G.Grid_Type_Code = Code;
    for (int R = 1; R <= 3; ++R) {
        for (int C = 1; C <= 4; ++C) {
            // Each cell reads 10 x row + column: row 2, column 3 reads 23.
            G.Cur_Grid(R, C) = static_cast<float>(10 * R + C);
        }
    }
    // A grid whose code puts the head between cells keeps every reading. Otherwise the head's cell
    // holds Head_Marker.
    if (!Head_Between_Cells(Code)) {
        G.Cur_Grid(Head_Row, Head_Col) = Head_Marker;
    }
    return G;
}

// The head cell becomes the mean of its up to four neighbours inside the grid, with the running
// sum rounded at each step.
TEST(Listing_Head_Cell, TheMeanOfTheNeighboursInsideTheGridWithARoundedRunningSum) {
    struct Case {
        const char* Where;
        int Row, Col;
        // Cells overwritten before the fill, given as ((row, column), value).
        std::vector<std::pair<std::pair<int, int>, float>> Set; // cells changed first
        float Want;
    };
    const Case Cases[] = {
        // below 32, above 12, right 23, left 21.
        {"inside", 2, 2, {}, (32 + 12 + 23 + 21) / 4.0f},
        // below 22, right 13, left 11.
        {"top edge", 1, 2, {}, (22 + 13 + 11) / 3.0f},
        // above 24, left 33.
        {"corner", 3, 4, {}, (24 + 33) / 2.0f},
        // 2.5 then 2.5: the sum rounds to 2, then 4 (halves to even): 2,
        // where a plain mean gives 2.5.
        {"halves to even", 1, 1, {{{2, 1}, 2.5f}, {{1, 2}, 2.5f}}, 2.0f},
        // 0.4 + 0.4 rounds to 0 each time: 0.
        {"small readings", 1, 1, {{{2, 1}, 0.4f}, {{1, 2}, 0.4f}}, 0.0f},
    };
    for (const Case& C : Cases) {
        Grid_State G = Measured_3x4(C.Row, C.Col);
        for (const auto& [Cell, V] : C.Set) {
            G.Cur_Grid(Cell.first, Cell.second) = V;
        }
        Fill_Listing_Head_Cell(G);
        EXPECT_FLOAT_EQ(G.Cur_Grid(C.Row, C.Col), C.Want) << C.Where;
    }
    // One cell: nothing to take the mean of.
    Grid_State One = Measured_3x4(1, 1);
    One.Grid_Rows = 1;
    One.Grid_Cols = 1;
    Fill_Listing_Head_Cell(One);
    EXPECT_EQ(One.Cur_Grid(1, 1), Head_Marker);
    // A head between cells has no cell of its own: the readings stay.
    Grid_State Between = Measured_3x4(2, 2, "0");
    Fill_Listing_Head_Cell(Between);
    EXPECT_EQ(Between.Cur_Grid(2, 2), 22.0f);
}

class Grid_Print_Run : public Print_Run {
protected:
    // A measured single-head grid source, 3 x 4 with the head at (2,2), over a 30-minute,
    // 360-degree test.
    Grid_Print_Run() {
        State.Spacing.Data_Source = Source_Full_Grid;
        State.Spacing.Spc_Type = Single_Head;
        State.Grid = Measured_3x4(2, 2);
        State.Profile.Catch_Spc = 2;
        State.Profile.Radius_Throw = 6;
        State.Cur_Test.Set(Test_Field::Test_Duration, "30");
        State.Cur_Test.Set(Test_Field::Degree_Of_Arc, "360");
        Source.Kind = Source_Full_Grid;
        // The run's source holds its own kept copy of the measured grid.
        Source.Measured = std::make_shared<const Measured_Grid>(Keep_Measured_Grid(State.Grid));
    }
};

TEST_F(Grid_Print_Run, TheSingleHeadListingPrintsTheGridsOwnCellsAsRates) {
    // Sentinel value: the single-head listing computes no statistics, so 7 must survive the run.
    State.Stats.Stat_SC = 7; // no statistics are computed
    Overlap_Print_Choice Choice;
    Choice.Grid_List = true;
    // Empty boxes, since a single head has no spacing.
    ASSERT_EQ(Run_Overlap_Print(State, Run_For(Choice, {})), Overlap_Print_End::Printed);
    ASSERT_EQ(Calls.size(), 1u);
    const Grid_State& G = Calls[0].Grid;
    EXPECT_EQ(Calls[0].Part, 0);
    EXPECT_EQ(G.Grid_Rows, 3);
    EXPECT_EQ(G.Grid_Cols, 4);
    // A single head is not mirrored: one copy each way.
    EXPECT_EQ(G.Mirror_Rows, 1);
    EXPECT_EQ(G.Mirror_Cols, 1);
    // Reading / 30 minutes x 60 / 1000 x 1: inches per hour.
    const auto Rate = [](float Reading) { return Reading / 30.0f * 60.0f / 1000.0f; };
    for (int R = 1; R <= 3; ++R) {
        for (int C = 1; C <= 4; ++C) {
            // The head cell is first filled with its neighbours' mean of 22 and then converted:
            // 0.044.
            const float Want = R == 2 && C == 2 ? Rate((32 + 12 + 23 + 21) / 4.0f)
                                                : Rate(static_cast<float>(10 * R + C));
            EXPECT_FLOAT_EQ(G.Cur_Grid(R, C), Want) << R << "," << C;
        }
    }
    EXPECT_EQ(State.Stats.Stat_SC, 7.0f);
    // The run stores the test duration as minutes in the profile.
    EXPECT_FLOAT_EQ(State.Profile.Test_Minutes, 30.0f);
}

// A zero duration would divide every rate by zero. The run refuses it with one message before any
// printer is made.
TEST_F(Grid_Print_Run, ATestDurationOfZeroIsRefusedBeforeAnythingPrints) {
    State.Cur_Test.Set(Test_Field::Test_Duration, "0");
    Overlap_Print_Choice Choice;
    Choice.Grid_Part = true;
    Choice.Densogram = true;
    EXPECT_EQ(Run_Overlap_Print(State, Run_For(Choice, {})), Overlap_Print_End::Refused);
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(Printers_Made, 0);
    const auto Messages = Script->Messages();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("The test duration must be greater than 0."));
}

} // namespace
} // namespace olpra
