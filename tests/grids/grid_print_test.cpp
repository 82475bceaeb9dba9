// Printing from the grid window: the grid file's print options, the audit
// report run and dialog, and the printed 3-D view, on a recorder and on
// real PDF files.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QPoint>
#include <QPointF>
#include <QPrinter>
#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QScrollBar>
#include <QStandardPaths>
#include <QString>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "engine/units.h"
#include "grids/full_grids.h"
#include "grids/grid_print.h"
#include "grids/grid_print_dialogs.h"
#include "grids/read_grid.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/printer.h"
#include "platform/printer_canvas.h"
#include "platform/recording_canvas.h"
#include "platform/screen.h"
#include "reports/report_frame.h"
#include "support/kept_recorder.h"
#include "support/pdf_tools.h"
#include "support/profile_fixtures.h"
#include "support/report_fixtures.h"
#include "support/report_pages.h"
#include "views/three_d.h"

namespace olpra {
namespace {

using test::Kept_Recorder;

using Kind = platform::Recorded_Op::Kind;

// A grid file of Cols x Rows values (row by row) with its type code, test
// duration and, for an audit, its audit record.
std::string Grid_Bytes(int Cols, int Rows, const std::string& Code,
                       const std::vector<std::string>& Values, const std::string& Minutes = "30",
                       const std::string& Audit = "") {
    // Pad cuts a longer text and fills a shorter one with spaces, so each header field takes
    // exactly its column width. For example, Pad("45", 9) gives "45" followed by seven spaces.
    const auto Pad = [](std::string S, std::size_t Width) {
        S.resize(Width, ' ');
        return S;
    };
    // The first line holds the column count, the row count and a third field, here "2", followed
    // by the type code on its own line, and every line ends in CR LF. For a 2 x 2 grid of code "2"
    // this prefix is "2,2,2\r\n2\r\n", which is the whole of short.dta in the test below, so that
    // file stops before any header field.
    std::string Out = std::to_string(Cols) + "," + std::to_string(Rows) + ",2\r\n" + Code + "\r\n";
    // Ten fixed-width header fields in this order. Minutes is the seventh and is padded to four
    // characters, so "30" becomes "30" and two spaces, and "0" gives the file whose duration
    // counts as zero.
    for (const std::string& Line :
         {Pad("R-1", 10), Pad("05/14/26", 8), Pad("", 40), Pad("ROTOR", 20), Pad("45", 9),
          Pad("3.5", 7), Pad(Minutes, 4), Pad("12", 4), Pad("2", 4), Pad("#8", 20)}) {
        Out += Line + "\r\n";
    }
    // The values follow one per line, row by row. Nothing here checks that their count equals Cols
    // x Rows, so each caller passes exactly that many.
    for (const std::string& V : Values) {
        Out += V + "\r\n";
    }
    // Four more fixed-width fields come after the values.
    for (const std::string& Line :
         {Pad("360", 4), Pad("1.5", 4), Pad("B2", 5), Pad("Test field", 20)}) {
        Out += Line + "\r\n";
    }
    // Audit is appended to the "07:45" line itself. A plain grid ends with "07:45\r\n"; an audit
    // grid carries Audit_Record on that same line.
    Out += "07:45" + Audit + "\r\n";
    return Out;
}

// A 4 x 4 audit grid, 30 between heads and 40 between laterals, rectangular.
const std::string Audit_Record = "30        40        0                  1";
// A 4 x 4 grid of type "3" whose catches fall from First down to 100. First lets two files of the
// same name be told apart by their first cell (500 against 50 in the list-folder test), and
// Minutes set to "0" makes the file that a run refuses.
std::string Audit_Grid(const std::string& Minutes = "30", const std::string& First = "500") {
    return Grid_Bytes(4, 4, "3",
                      {First, "400", "300", "250", "450", "350", "300", "200", "400", "300", "250",
                       "150", "350", "250", "200", "100"},
                      Minutes, Audit_Record);
}

// A key pressed and released on W, with its text.
void Key_Click(QWidget* W, int Key, const QString& Text = QString()) {
    // sendEvent delivers the press and the release synchronously, so the widget has handled both
    // before Key_Click returns. The text is passed because a line edit inserts the event's text,
    // not the key code.
    QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
    QApplication::sendEvent(W, &Press);
    QKeyEvent Release(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
    QApplication::sendEvent(W, &Release);
}

// The file is opened binary so the CR LF endings are written as given, and trunc replaces what an
// earlier case wrote. The stream closes, and so flushes, when Out leaves scope, before any run
// reads the file.
void Put(const std::string& Path, const std::string& Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// The reports as spies: each notes its name (with the first cell of the
// grid it sees) and ends its document, or fails on the printer when named.
struct Spies {
    // The names of the reports called, in call order. Both kinds of listing note "Listing", so the
    // name alone does not tell them apart.
    std::vector<std::string> Called;
    // The name of the report that fails on its printer; empty means that none fails.
    std::string Fail;
    // Cur_Grid(1, 1) as each report saw it, one entry per entry of Called.
    std::vector<float> First_Cell;
    // S.Stats.Win_Cells as each report saw it, also parallel to Called.
    std::vector<std::int16_t> Win_Cells;

    // The name and the state are recorded before the failure is decided, so a failing report still
    // appears in Called. The case failing at "Listing", for example, expects {"Listing"}.
    void Note(const char* Name, platform::Canvas& P, Program_State& S) {
        Called.push_back(Name);
        First_Cell.push_back(S.Grid.Cur_Grid(1, 1));
        Win_Cells.push_back(S.Stats.Win_Cells);
        if (Fail == Name) {
            // Goes through the program's own printer-failure report instead of printing; each case
            // that fails expects a single "Printer Error" message afterwards.
            Report_Printer_Failure(P, S);
        } else {
            // Prints the report's name and ends the document, so each spy report leaves one
            // finished document on its canvas.
            P.Print(QString::fromLatin1(Name), true);
            P.End_Doc();
        }
    }

    Grid_Reports Reports() {
        Grid_Reports R;
        // The lambdas capture this, so the Spies object must outlive every run that holds them.
        // The fixture's Spy member does, and reassigning it with Spy = {} keeps its address.
        R.Grid_Listing = [this](platform::Canvas& P, Program_State& S) { Note("Listing", P, S); };
        // The densogram is handed a reader of the grid file. The spy calls it first and returns
        // false without noting anything when reading fails, which hands that result back to the
        // run.
        R.Grid_Densogram = [this](platform::Canvas& P, Program_State& S,
                                  const std::function<bool()>& Read) {
            if (!Read()) {
                return false;
            }
            Note("Densogram", P, S);
            return true;
        };
        // The two int16_t arguments are ignored; this listing is noted under the same name as the
        // grid listing.
        R.SC_Listing = [this](platform::Canvas& P, Program_State& S, std::int16_t, std::int16_t) {
            Note("Listing", P, S);
        };
        R.Histogram = [this](platform::Canvas& P, Program_State& S) { Note("Histogram", P, S); };
        R.Window_Summary = [this](platform::Canvas& P, Program_State& S) {
            Note("Sliding Window", P, S);
        };
        return R;
    }
};

// Looks only at Text operations and compares the whole text, so a text that merely contains Text
// does not count.
bool Has_Text(const std::vector<platform::Recorded_Op>& Ops, const QString& Text) {
    return std::any_of(Ops.begin(), Ops.end(), [&Text](const platform::Recorded_Op& Op) {
        return Op.What == Kind::Text && Op.Text == Text;
    });
}

// The names the documents of a recording were given, in order.
std::vector<QString> Document_Names(const std::vector<platform::Recorded_Op>& Ops) {
    // Each Begin_Doc operation carries its document's name in Text; the other kinds are skipped.
    std::vector<QString> Names;
    for (const auto& Op : Ops) {
        if (Op.What == Kind::Begin_Doc) {
            Names.push_back(Op.Text);
        }
    }
    return Names;
}

class GridPrint : public testing::Test {
protected:
    // The fixture sets the report state with the header title "Audit of May", which a later test
    // looks for, and English units. Folder gets a trailing slash so that Folder + name is a path
    // in the temporary directory, and the current directory is set to the same folder.
    GridPrint() {
        test::Set_Report_State(State, "Audit of May");
        State.Units.Unit_System = English_System;
        Folder = Dir.path().toStdString() + "/";
        State.Shell.Cur_Dir = Folder;
        State.Settings.SC_Window_Pct = 5;
    }

    // A recorder that the run opens; Fail_At counts from its first drawing.
    std::function<std::unique_ptr<platform::Canvas>()> Recorder(int Fail_At = 0) {
        // Each call of the returned function clears Printed and hands out a Kept_Recorder that
        // writes into it, so Printed holds only the last printer's operations. Printers_Made
        // counts the printers opened, which lets a test check that none was opened.
        return [this, Fail_At] {
            Printed.clear();
            auto P = std::make_unique<Kept_Recorder>(Printed);
            // Zero leaves the recorder never failing; a positive count makes it fail at that
            // drawing.
            if (Fail_At > 0) {
                P->Fail_At(Fail_At);
            }
            ++Printers_Made;
            return P;
        };
    }

    // The texts of the messages Script has logged since its last Clear_Log, in order.
    std::vector<QString> Message_Texts() {
        std::vector<QString> Out;
        for (const auto& M : Script->Messages()) {
            Out.push_back(M.Text);
        }
        return Out;
    }

    // A full-grid, rectangular spacing of 30 between heads and 40 between laterals with no offset,
    // matching the "30" and "40" of Audit_Record.
    void Audit_Spacing() {
        State.Spacing.Data_Source = Source_Full_Grid;
        State.Spacing.Spc_Type = Rectangular;
        State.Spacing.Head_Spc = 30;
        State.Spacing.Lat_Spc = 40;
        State.Spacing.Offset_Dist = 0;
    }

    // Dir is declared first, so it is built before the constructor body reads its path and
    // destroyed last, after everything that may still use its files.
    QTemporaryDir Dir;
    std::string Folder;
    Program_State State;
    // Script is what the tests query for messages and beeps and what answers modal dialogs through
    // On_Modal.
    platform::Scoped_Script Script;
    // What the run's last printer recorded.
    std::vector<platform::Recorded_Op> Printed;
    int Printers_Made = 0;
    Spies Spy;
};

// ---- The grid file's print options ------------------------------------------

TEST_F(GridPrint, GridFileRunPrintsTheTickedReportsEachUnderItsOwnHeader) {
    // A 2 x 2 grid of code "2" with 9999 in its second cell; every case of the table below prints
    // from this one file.
    Put(Folder + "a.dta", Grid_Bytes(2, 2, "2", {"500", "9999", "250", "0"}));
    struct Case {
        bool Grid, Dens;
        int Fail_At; // the printer fails at this drawing (the first header)
        std::vector<std::string> Called;
        Grid_Print_End End;
    };
    const Case Cases[] = {
        {true, true, 0, {"Listing", "Densogram"}, Grid_Print_End::Printed},
        {true, false, 0, {"Listing"}, Grid_Print_End::Printed},
        {false, true, 0, {"Densogram"}, Grid_Print_End::Printed},
        {false, false, 0, {}, Grid_Print_End::Printed},
        // The first header fails: no listing, and no densogram is tried.
        {true, true, 1, {}, Grid_Print_End::Printer_Failed},
    };
    for (const Case& C : Cases) {
        // Spy = {} clears Fail and every list between cases. The reports made further down capture
        // this same Spy, so they see the reset.
        Spy = {};
        Printers_Made = 0;
        Script->Clear_Log();
        // The grid is emptied beforehand, so the 500 the listing sees can only come from reading
        // the file.
        State.Grid.Cur_Grid = Float_Grid();
        State.Grid.Grid_Rows = 0;
        Grid_File_Print_Run Run;
        Run.Grid = C.Grid;
        Run.Densogram = C.Dens;
        Run.Sub_Head = "North lawn";
        Run.Grid_Path = Folder + "a.dta";
        Run.Make_Printer = Recorder(C.Fail_At);
        std::vector<QString> Status;
        // Status keeps every status text, so its last entry names the last report that was begun.
        Run.Status = [&Status](const QString& T) { Status.push_back(T); };
        Run.Print = Spy.Reports();

        EXPECT_EQ(Run_Grid_File_Print(State, Run), C.End);
        EXPECT_EQ(Spy.Called, C.Called);
        EXPECT_EQ(State.Reports.Report_Sub_Head, "North lawn");
        // When the first header fails, only the message and Print_Err are checked; nothing was
        // printed to inspect.
        if (C.Fail_At > 0) {
            EXPECT_EQ(Message_Texts(), std::vector<QString>{QStringLiteral("Printer Error")});
            EXPECT_TRUE(State.Reports.Print_Err);
            continue;
        }
        EXPECT_TRUE(Script->Messages().empty());
        if (C.Grid) {
            // The listing sees the file's catches and its duration.
            EXPECT_EQ(Spy.First_Cell.front(), 500.0f);
            EXPECT_EQ(State.Profile.Test_Minutes, 30.0f);
        }
        if (C.Grid || C.Dens) {
            // Each report under a header without the title line.
            int Headers = 0;
            // Counts the operations whose text is the sub-heading: one header per printed report.
            // The title "Uniformity Evaluation" must appear nowhere on the grid file's pages.
            for (const auto& Op : Printed) {
                EXPECT_NE(Op.Text, QStringLiteral("Uniformity Evaluation"));
                Headers += Op.Text == QStringLiteral("North lawn") ? 1 : 0;
            }
            EXPECT_EQ(Headers, (C.Grid ? 1 : 0) + (C.Dens ? 1 : 0));
            std::vector<QString> Names;
            if (C.Grid) {
                Names.push_back(QStringLiteral("grid-listing"));
            }
            if (C.Dens) {
                Names.push_back(QStringLiteral("grid-densogram"));
            }
            // The listing's document comes before the densogram's, under the names the grid file's
            // reports print to.
            EXPECT_EQ(Document_Names(Printed), Names);
            // The densogram prints after the listing, so when it is ticked it is the last status.
            EXPECT_EQ(Status.back(), C.Dens ? QStringLiteral("Printing... Densogram")
                                            : QStringLiteral("Printing... Grid Listing"));
        } else {
            // With neither box ticked the run ends as Printed without ever opening a printer.
            EXPECT_EQ(Printers_Made, 0);
        }
    }
}

TEST_F(GridPrint, GridFileRunRefusesAListingWithoutDurationAndEndsOnAnUnreadableFile) {
    // zero.dta has a duration of "0", short.dta holds only the size and type lines, and gone.dta
    // is never written.
    Put(Folder + "zero.dta", Grid_Bytes(2, 2, "2", {"500", "9999", "250", "0"}, "0"));
    Put(Folder + "short.dta", "2,2,2\r\n2\r\n");
    struct Case {
        std::string File;
        Grid_Print_End End;
        QString Message;
    };
    const Case Cases[] = {
        {"zero.dta", Grid_Print_End::Refused,
         QStringLiteral(
             "The test duration is 0 or missing: the application rates cannot be printed.")},
        {"short.dta", Grid_Print_End::Read_Failed, QStringLiteral("short.dta is not a Grid file")},
        {"gone.dta", Grid_Print_End::Read_Failed, QString()},
    };
    for (const Case& C : Cases) {
        Spy = {};
        Printers_Made = 0;
        Script->Clear_Log();
        // The case's file is also made the current file name; the unreadable file's message names
        // it, as in "short.dta is not a Grid file".
        State.Shell.Cur_File_Name = C.File;
        Grid_File_Print_Run Run;
        Run.Grid = true;
        Run.Densogram = true;
        Run.Grid_Path = Folder + C.File;
        Run.Make_Printer = Recorder();
        Run.Print = Spy.Reports();
        EXPECT_EQ(Run_Grid_File_Print(State, Run), C.End) << C.File;
        EXPECT_TRUE(Spy.Called.empty()) << C.File;
        // A refusal and a read failure are both found before any printer is made.
        EXPECT_EQ(Printers_Made, 0) << "nothing printed for " << C.File;
        ASSERT_EQ(Script->Messages().size(), 1u) << C.File;
        // The missing file must produce exactly one message, but its text is not checked.
        if (!C.Message.isEmpty()) {
            EXPECT_EQ(Script->Messages().front().Text, C.Message);
        }
    }
}

// ---- The audit's reports -------------------------------------------------------

TEST_F(GridPrint, AuditRunPrintsInItsOrderAndStopsAtAPrinterFailure) {
    Put(Folder + "audit.dta", Audit_Grid());
    struct Case {
        std::string Fail;
        std::vector<std::string> Called;
        Grid_Print_End End;
    };
    // The order in which the audit prints its four reports when all are ticked.
    const std::vector<std::string> All = {"Listing", "Densogram", "Histogram", "Sliding Window"};
    // A failure stops the run at the failing report: failing at the listing leaves one call, and
    // failing at the histogram leaves three.
    const Case Cases[] = {
        {"", All, Grid_Print_End::Printed},
        {"Listing", {"Listing"}, Grid_Print_End::Printer_Failed},
        {"Histogram", {"Listing", "Densogram", "Histogram"}, Grid_Print_End::Printer_Failed},
    };
    for (const Case& C : Cases) {
        Spy = {};
        Spy.Fail = C.Fail;
        Script->Clear_Log();
        // The spacing is set again on each pass, so every case starts from the same spacing.
        Audit_Spacing();
        Audit_Print_Run Run;
        // The four flags follow the audit's order: listing, densogram, histogram and sliding
        // window.
        Run.Reports = {true, true, true, true};
        Run.Sub_Head = "Park";
        Run.Grid_Path = Folder + "audit.dta";
        Run.Make_Printer = Recorder();
        std::vector<QString> Status;
        Run.Status = [&Status](const QString& T) { Status.push_back(T); };
        Run.Print = Spy.Reports();
        EXPECT_EQ(Run_Audit_Print(State, Run), C.End);
        EXPECT_EQ(Spy.Called, C.Called);
        // Every case begins by filling the grid, before any report's status.
        EXPECT_EQ(Status.front(), QStringLiteral("Filling Grid"));
        if (C.Fail.empty()) {
            EXPECT_EQ(Status, (std::vector<QString>{QStringLiteral("Filling Grid"),
                                                    QStringLiteral("Printing... Grid Listing"),
                                                    QStringLiteral("Printing... Densogram"),
                                                    QStringLiteral("Printing... Histogram"),
                                                    QStringLiteral("Printing... Sliding Window")}));
            // Listing, histogram and sliding window see rates: 500 in 30
            // minutes is 1 inch an hour; the densogram reads the file itself.
            EXPECT_EQ(Spy.First_Cell, (std::vector<float>{1.0f, 500.0f, 1.0f, 1.0f}));
            // The densogram's page: the header with its title, the box.
            EXPECT_TRUE(Has_Text(Printed, QStringLiteral("Uniformity Evaluation")));
            // Each document named after its report, for the file it goes to.
            EXPECT_EQ(Document_Names(Printed),
                      (std::vector<QString>{QStringLiteral("audit-grid-listing"),
                                            QStringLiteral("audit-densogram"),
                                            QStringLiteral("audit-histogram"),
                                            QStringLiteral("audit-sliding-window")}));
            // A complete run leaves the mirror counts at 1 and a non-zero entry at [3][3] of the
            // sliding-window table.
            EXPECT_EQ(State.Grid.Mirror_Rows, 1);
            EXPECT_EQ(State.Grid.Mirror_Cols, 1);
            EXPECT_NE(State.Reports.Slide_Table[3][3], 0.0f);
        } else {
            EXPECT_EQ(Message_Texts(), std::vector<QString>{QStringLiteral("Printer Error")});
        }
    }
}

// The densogram is the first ticked report and the printer fails at its first drawing, which is
// its header. So no report is called, the histogram and the sliding window are not tried, and the
// failure is reported once.
TEST_F(GridPrint, AuditRunWithAFailingDensogramHeaderPrintsNothingMore) {
    Put(Folder + "audit.dta", Audit_Grid());
    Audit_Spacing();
    Audit_Print_Run Run;
    Run.Reports = {false, true, true, true};
    Run.Grid_Path = Folder + "audit.dta";
    Run.Make_Printer = Recorder(1);
    Run.Print = Spy.Reports();
    EXPECT_EQ(Run_Audit_Print(State, Run), Grid_Print_End::Printer_Failed);
    EXPECT_TRUE(Spy.Called.empty());
    // The fixture's title text was never recorded, so the failing header drew nothing beyond its
    // first operation.
    EXPECT_FALSE(Has_Text(Printed, QStringLiteral("Audit of May")));
    EXPECT_EQ(Message_Texts(), std::vector<QString>{QStringLiteral("Printer Error")});
}

TEST_F(GridPrint, AuditRunRefusesBeforeAnyJobAndNothingTickedOnlyBeeps) {
    Put(Folder + "audit.dta", Audit_Grid());
    Put(Folder + "zero.dta", Audit_Grid("0"));
    struct Case {
        std::string File;
        float Head, Lat;
        bool Ticked;
        Grid_Print_End End;
        int Messages;
    };
    const Case Cases[] = {
        {"audit.dta", 30, 40, false, Grid_Print_End::Nothing_Ticked, 0},
        {"zero.dta", 30, 40, true, Grid_Print_End::Refused, 1},
        {"audit.dta", 0, 40, true, Grid_Print_End::Refused, 1},
        {"audit.dta", 30, 0, true, Grid_Print_End::Refused, 1},
        {"gone.dta", 30, 40, true, Grid_Print_End::Read_Failed, 1},
    };
    for (const Case& C : Cases) {
        Spy = {};
        Printers_Made = 0;
        Script->Clear_Log();
        // Before each run the grid holds a marker of 123 at (1, 1) and Print_Err is set, so the
        // test can see whether the run clears the error flag and whether it touches the readings.
        State.Grid.Cur_Grid.Redim(0, 5, 0, 5);
        State.Grid.Cur_Grid(1, 1) = 123;
        State.Reports.Print_Err = true;
        Audit_Spacing();
        State.Spacing.Head_Spc = C.Head;
        State.Spacing.Lat_Spc = C.Lat;
        Audit_Print_Run Run;
        Run.Reports = {C.Ticked, C.Ticked, C.Ticked, C.Ticked};
        Run.Grid_Path = Folder + C.File;
        Run.Make_Printer = Recorder();
        Run.Print = Spy.Reports();
        EXPECT_EQ(Run_Audit_Print(State, Run), C.End) << C.File;
        // Every run leaves Print_Err false, including one that refuses or cannot read its file.
        EXPECT_FALSE(State.Reports.Print_Err);
        EXPECT_EQ(Printers_Made, 0);
        EXPECT_TRUE(Spy.Called.empty());
        // Nothing ticked gives no message; a zero duration, a zero head or lateral spacing, or a
        // missing file each give exactly one.
        EXPECT_EQ(static_cast<int>(Script->Messages().size()), C.Messages) << C.File;
        // With nothing ticked the run only beeps and leaves the grid as it was.
        if (!C.Ticked) {
            EXPECT_EQ(Script->Beeps(), 1);
            EXPECT_EQ(State.Grid.Cur_Grid(1, 1), 123.0f) << "the readings stay";
        }
    }
}

TEST_F(GridPrint, AuditRunReadsEveryFileFromTheListFolder) {
    // Cur_Dir names another folder holding a file of the same name.
    QTemporaryDir Other;
    // A second temporary folder whose file of the same name has a first catch of 50 instead of
    // 500.
    const std::string Elsewhere = Other.path().toStdString() + "/";
    Put(Folder + "audit.dta", Audit_Grid("30", "500"));
    Put(Elsewhere + "audit.dta", Audit_Grid("30", "50"));
    // The current directory and file name point at the other folder's file, while Grid_Path points
    // at the list folder's.
    State.Shell.Cur_Dir = Elsewhere;
    State.Shell.Cur_File_Name = "audit.dta";
    Audit_Spacing();
    Audit_Print_Run Run;
    Run.Reports = {true, false, true, true};
    Run.Grid_Path = Folder + "audit.dta";
    Run.Make_Printer = Recorder();
    Run.Print = Spy.Reports();
    EXPECT_EQ(Run_Audit_Print(State, Run), Grid_Print_End::Printed);
    // Three reports are called because the densogram is not ticked. Each sees a rate of 1.0, which
    // the 500 of the list folder's file gives and the 50 of the other file would not.
    EXPECT_EQ(Spy.First_Cell, (std::vector<float>{1.0f, 1.0f, 1.0f}));
}

// ---- Reports of one run ----------------------------------------------------------

// Every report of a run starts from a clean printer, whatever the report
// before it left in force: the densogram of an audit grid printed after a
// listing is the page it is alone, from the grid file's options and from the
// audit's reports.
TEST_F(GridPrint, DensogramAfterTheListingIsThePageItIsAlone) {
    Put(Folder + "audit.dta", Audit_Grid());
    struct Case {
        bool Audit;  // the audit's reports, else the grid file's options
        bool Untidy; // the listing is an untidy report, else the real one
    };
    // All four pairings of the two runs (grid file or audit) and the two listings (untidy or
    // real).
    const Case Cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message()
                     << (C.Audit ? "audit" : "grid file") << (C.Untidy ? ", untidy listing" : ""));
        const QString Densogram =
            C.Audit ? QStringLiteral("audit-densogram") : QStringLiteral("grid-densogram");
        Grid_Reports Reports;
        if (C.Untidy) {
            // With Untidy set the listings print test::Untidy_Report. Otherwise Reports stays
            // default-constructed and the run prints the program's own reports.
            Reports.Grid_Listing = [](platform::Canvas& P, Program_State&) {
                test::Untidy_Report(P);
            };
            Reports.SC_Listing = [](platform::Canvas& P, Program_State&, std::int16_t,
                                    std::int16_t) { test::Untidy_Report(P); };
        }
        // Each print reads the file and resets the spacing, SC_Win_Cols and Print_Err, so the run
        // alone and the run after a listing start from the same state. Listing decides whether the
        // listing prints before the densogram.
        const auto Print = [&](bool Listing, std::vector<std::string>& Page) {
            Script->Clear_Log();
            // The grid window holds the file's record, as it shows it.
            ASSERT_TRUE(Read_Grid_File(Folder + "audit.dta", State));
            Audit_Spacing();
            State.Stats.SC_Win_Cols = 0;
            State.Reports.Print_Err = false;
            if (!C.Audit) {
                Grid_File_Print_Run Run;
                Run.Grid = Listing;
                Run.Densogram = true;
                Run.Sub_Head = "Park";
                Run.Grid_Path = Folder + "audit.dta";
                Run.Make_Printer = Recorder();
                Run.Print = Reports;
                EXPECT_EQ(Run_Grid_File_Print(State, Run), Grid_Print_End::Printed);
            } else {
                Audit_Print_Run Run;
                Run.Reports = {Listing, true, false, false};
                Run.Sub_Head = "Park";
                Run.Grid_Path = Folder + "audit.dta";
                Run.Make_Printer = Recorder();
                Run.Print = Reports;
                EXPECT_EQ(Run_Audit_Print(State, Run), Grid_Print_End::Printed);
            }
            EXPECT_TRUE(Script->Messages().empty());
            // One document for each report printed: the densogram alone, or the listing and then
            // the densogram.
            EXPECT_EQ(Document_Names(Printed).size(), Listing ? 2u : 1u);
            // Page takes only the densogram's document from the recording, so the listing's
            // operations do not enter the comparison.
            Page = test::Document_Page(Printed, Densogram);
        };
        std::vector<std::string> Alone, After;
        Print(false, Alone);
        Print(true, After);
        // A page of more than ten entries, so the comparison cannot pass on two nearly empty
        // pages.
        ASSERT_GT(Alone.size(), 10u);
        test::Expect_Same_Page(Alone, After);
    }
}

TEST(AuditWindowCells, AtLeastFourCellsSizedAcrossTheColumnsOrForASingleRowTheRows) {
    struct Case {
        std::int16_t Type;
        float Head, Lat;
        std::int16_t Rows, Cols, Pct;
        std::int16_t Cells;
    };
    const Case Cases[] = {
        // c = 30 / 4: 4 x 5.33 x 5 % = 1.07, held at 4.
        {Rectangular, 30, 40, 4, 4, 5, 4},
        // c = 30 / 20: 20 x 26.67 x 10 % = 53.3.
        {Rectangular, 30, 40, 20, 20, 10, 53},
        // 20 x 20 x 2.5 %... 10 x 10 x 10 % = 10; halves go to even: 10 x 5 x 5 % = 2.5 -> 4.
        {Rectangular, 10, 10, 10, 10, 10, 10},
        // Single Row: c = 40 / 10 rows: 7.5 x 10 x 10 % = 7.5 -> 8.
        {Single_Row, 30, 40, 10, 50, 10, 8},
    };
    // Only the spacing type and the two spacings are set on S; the rows, columns and percentage
    // are passed directly to Audit_Window_Cells.
    for (const Case& C : Cases) {
        Spacing_Inputs S;
        S.Spc_Type = C.Type;
        S.Head_Spc = C.Head;
        S.Lat_Spc = C.Lat;
        EXPECT_EQ(Audit_Window_Cells(S, C.Rows, C.Cols, C.Pct), C.Cells)
            << C.Type << " " << C.Rows << "x" << C.Cols;
    }
}

// ---- The printed 3-D view --------------------------------------------------------

Relief_Table Table_Of(int Rows, int Cols, const std::function<float(int, int)>& V) {
    // Each value is formatted with the "0.000 " pattern before it goes into the table, so the
    // relief table is built from text. V is captured by reference, which holds only while
    // Relief_Table runs.
    return Relief_Table(Rows, Cols,
                        [&V](int R, int C) { return Format_Pattern(V(R, C), "0.000 "); });
}

TEST_F(GridPrint, ThreeDPageOfADryGridIsFlatAndWhiteOverAGreenFloor) {
    // A dry grid: 3 rows and 4 columns, all zero.
    const Relief_Table T = Table_Of(3, 4, [](int, int) { return 0.0f; });
    Grid_3D_Page Page;
    // Factor 5, with the head at column 2, row 3.
    Page.Factor = 5;
    Page.Head_Col = 2;
    Page.Head_Row = 3;
    platform::Recording_Canvas P;
    Print_Grid_3D_Page(P, State, T, Page);

    const auto& Ops = P.Ops();
    ASSERT_FALSE(Ops.empty());
    EXPECT_EQ(Ops.back().What, Kind::End_Doc);
    // The 3-D page prints no title line.
    EXPECT_EQ(P.Find_Text(QStringLiteral("Uniformity Evaluation")), nullptr);
    // The header's test box is followed by the floor, filled as a polygon.
    const auto Floor = std::find_if(Ops.begin(), Ops.end(), [](const auto& Op) {
        return Op.What == Kind::Polygon && Op.Fill == QColor(0, 120, 20);
    });
    ASSERT_NE(Floor, Ops.end());
    EXPECT_EQ(Floor->Color, QColor(Qt::black));
    // The head's grey dot.
    const auto Dot = std::find_if(Ops.begin(), Ops.end(), [](const auto& Op) {
        return Op.What == Kind::Ellipse && Op.Fill == QColor(100, 100, 100);
    });
    ASSERT_NE(Dot, Ops.end());
    // Every surface line lies on the floor (y = its row) and is white.
    int Surface = 0;
    // Scans from the floor onward and skips the black lines; every other line there counts as a
    // surface line.
    for (auto It = Floor; It != Ops.end(); ++It) {
        if (It->What != Kind::Line || It->Color == QColor(Qt::black)) {
            continue;
        }
        ++Surface;
        EXPECT_EQ(It->Color, QColor(255, 255, 255));
        // Each row shifts the floor by 0.2 in x, so x minus 0.2 x (y - 1) is a whole column. With
        // every height zero, no surface point is lifted off that lattice.
        EXPECT_NEAR(It->A.x() - 0.2 * (It->A.y() - 1),
                    std::round(It->A.x() - 0.2 * (It->A.y() - 1)), 1e-9);
    }
    // Four columns give three segments along each of the 3 rows, and three rows give two segments
    // along each of the 4 columns: 9 + 8 = 17 lines.
    EXPECT_EQ(Surface, 3 * 3 + 4 * 2);
    EXPECT_TRUE(Script->Messages().empty());
}

TEST_F(GridPrint, ThreeDPageOfAnAuditHasItsBoxAndWindowsAndStopsOnAFailingHeader) {
    const Relief_Table T =
        Table_Of(4, 4, [](int R, int C) { return 0.1f * static_cast<float>(R + C); });
    Grid_3D_Page Page;
    Page.Audit = true;
    // The corners of the windows, eight values in all; the test expects one window drawn in four
    // red lines and one in four yellow dashed lines.
    Page.SC_Win_Corners = {0, 0, 2, 2, 2, 2, 4, 4};
    Audit_Spacing();
    {
        platform::Recording_Canvas P;
        Print_Grid_3D_Page(P, State, T, Page);
        std::vector<const platform::Recorded_Op*> Red, Yellow;
        for (const auto& Op : P.Ops()) {
            if (Op.What == Kind::Line && Op.Color == QColor(255, 0, 0)) {
                Red.push_back(&Op);
            }
            if (Op.What == Kind::Line && Op.Color == QColor(255, 255, 0)) {
                Yellow.push_back(&Op);
                EXPECT_EQ(Op.Style, platform::Line_Style::Dash);
            }
        }
        // Four lines of each colour: one for each edge of a window.
        ASSERT_EQ(Red.size(), 4u);
        ASSERT_EQ(Yellow.size(), 4u);
        // The driest window from cell (1, 1) to (2, 2): floor points
        // (1, 1), (2, 1), (2.2, 2), (1.2, 2).
        EXPECT_EQ(Red[0]->A, QPointF(1, 1));
        EXPECT_EQ(Red[1]->A, QPointF(2, 1));
        EXPECT_NEAR(Red[2]->A.x(), 2.2, 1e-9);
        EXPECT_NEAR(Red[3]->A.x(), 1.2, 1e-9);
        EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
    }
    // This canvas fails at its first operation, so the header fails before anything else:
    // Print_Err is set, no polygon (not even the floor) is drawn, and one "Printer Error" message
    // is logged.
    platform::Recording_Canvas Failing;
    Failing.Fail_At(1);
    Print_Grid_3D_Page(Failing, State, T, Page);
    EXPECT_TRUE(State.Reports.Print_Err);
    for (const auto& Op : Failing.Ops()) {
        EXPECT_NE(Op.What, Kind::Polygon);
    }
    EXPECT_EQ(Message_Texts(), std::vector<QString>{QStringLiteral("Printer Error")});
}

// ---- Through the window ----------------------------------------------------------

class GridWindowPrint : public GridPrint {
protected:
    // Open writes the file and gives the window a printer maker. When Pdf_File is set, the maker
    // returns a Printer_Canvas on a high-resolution QPrinter that writes that PDF; otherwise it
    // returns a recorder. The QPrinter is kept in Pdf_Printer so it outlives the canvas, and the
    // tests reset it before reading the file.
    Full_Grids& Open(const std::string& Name, const std::string& Bytes) {
        Put(Folder + Name, Bytes);
        Full_Grids_Services Services;
        Services.Printing.Make_Printer = [this]() -> std::unique_ptr<platform::Canvas> {
            if (!Pdf_File.isEmpty()) {
                Pdf_Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                platform::Printer_Canvas::Set_Pdf_Output(*Pdf_Printer, Pdf_File);
                return std::make_unique<platform::Printer_Canvas>(*Pdf_Printer);
            }
            return Recorder()();
        };
        // Unless Real_Reports is set, the window prints the spies.
        if (!Real_Reports) {
            Services.Printing.Reports = Spy.Reports();
        }
        // Assigning Window destroys any window an earlier Open made, so each call gives a new
        // window on the same State.
        Window = std::make_unique<Full_Grids>(State, Services);
        Window->show();
        // Form_Load runs after show.
        Window->Form_Load();
        return *Window;
    }

    // Every window in these tests is laid out on the same fixed 640 screen.
    platform::Fixed_Screen Fixed{test::Screen_640()};
    std::unique_ptr<Full_Grids> Window;
    QString Pdf_File;
    std::unique_ptr<QPrinter> Pdf_Printer;
    // The window prints the program's own reports, not the spies.
    bool Real_Reports = false;
};

TEST_F(GridWindowPrint, FromTheDensogramTheDialogOpensTickedAndFromTheThreeDViewItPrintsAtOnce) {
    Full_Grids& W = Open("a.dta", Grid_Bytes(2, 2, "2", {"500", "9999", "250", "0"}));
    int Modals = 0;
    // The handler receives each dialog when it is shown modally and returns its result. This one
    // counts showings, changes the sub-heading, unticks the densogram and prints.
    Script->On_Modal([&](QDialog& D) {
        ++Modals;
        auto& Dialog = dynamic_cast<Print_Grid_File&>(D);
        EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Print"));
        // Ticked by the command whatever was ticked last time.
        EXPECT_TRUE(Dialog.Chk_Prt_Grid->isChecked());
        EXPECT_TRUE(Dialog.Chk_Prt_Dens->isChecked());
        Dialog.Txt_Sub_Head->setText(QStringLiteral("Front lawn"));
        Dialog.Chk_Prt_Dens->setChecked(false);
        Dialog.Cmd_Print->click();
        // Clicking Print hides the dialog.
        EXPECT_TRUE(Dialog.isHidden());
        return 0;
    });
    W.Print_Grid();
    EXPECT_EQ(Modals, 1);
    EXPECT_EQ(Spy.Called, std::vector<std::string>{"Listing"});
    EXPECT_EQ(State.Reports.Report_Sub_Head, "Front lawn");
    // A dialog ended by Print leaves a return value of 0; closing it gives 2 in a later test.
    EXPECT_EQ(State.Shell.Dialog_Return, 0);

    // Again: both ticked, the sub-heading kept.
    Spy.Called.clear();
    // The second handler does not count showings; it only checks the ticks and the sub-heading
    // kept from the first print, then prints.
    Script->On_Modal([&](QDialog& D) {
        auto& Dialog = dynamic_cast<Print_Grid_File&>(D);
        EXPECT_TRUE(Dialog.Chk_Prt_Dens->isChecked());
        EXPECT_EQ(Dialog.Txt_Sub_Head->text(), QStringLiteral("Front lawn"));
        Dialog.Cmd_Print->click();
        return 0;
    });
    W.Print_Grid();
    EXPECT_EQ(Spy.Called, (std::vector<std::string>{"Listing", "Densogram"}));

    // The 3-D view prints at once.
    Spy.Called.clear();
    // Once the 3-D view is shown, Print_Grid prints it without a dialog. Since the current handler
    // does not count, the empty Called list is what shows that no dialog clicked Print.
    W.Show_3D_View();
    W.Print_Grid();
    EXPECT_EQ(Modals, 1 + 0) << "no dialog from the 3-D view";
    EXPECT_TRUE(Spy.Called.empty());
    ASSERT_FALSE(Printed.empty());
    EXPECT_EQ(Printed.back().What, Kind::End_Doc);
    // The 3-D view prints as one document of its own.
    EXPECT_EQ(Document_Names(Printed), std::vector<QString>{QStringLiteral("grid-3d-view")});
    // The table shows the head's mean: (0.5 + 0.0 + 1.0 ...) of its
    // neighbours in the refined grid, not "Head".
    bool Head_Shown = false;
    // Scans every cell of Grid_APR for the text "Head".
    for (int R = 0; R < W.Grid_APR->rowCount(); ++R) {
        for (int C = 0; C < W.Grid_APR->columnCount(); ++C) {
            const QTableWidgetItem* Item = W.Grid_APR->item(R, C);
            Head_Shown = Head_Shown || (Item != nullptr && Item->text() == QStringLiteral("Head"));
        }
    }
    EXPECT_FALSE(Head_Shown);
    EXPECT_TRUE(Script->Messages().empty());
}

// A grid of absurd but accepted values: catches near the largest single,
// whose sums overflow when the grid is refined for paper, or a spacing as
// large.  Every page the grid window prints of it (the listing, the
// densogram of the refined grid, the 3-D view) is drawn in defined colours:
// the squares of equal catches alike, the wettest the darkest.
TEST_F(GridWindowPrint, PagesOfAbsurdValuesAreDrawnInDefinedColours) {
    // Big is close to the largest float, so sums of a few such catches exceed the float range.
    const std::string Big = "3E+38";
    std::string Far_Apart =
        Grid_Bytes(3, 3, "2", {"100", "50", "100", "50", "9999", "50", "100", "50", "100"});
    // Replaces the first line, up to its first CR, with "3,3,3E+38", putting 3E+38 in the third
    // field of the size line; the test's comment calls this a spacing.
    Far_Apart.replace(0, Far_Apart.find('\r'), "3,3,3E+38");
    struct Case {
        const char* Name;
        std::string Bytes;
        // The squares of the densogram are all alike.
        bool Even;
    };
    // Only the grids whose catches are all equal expect every densogram square in one colour.
    const std::vector<Case> Cases = {
        {"catches of 3e38", Grid_Bytes(3, 3, "2", std::vector<std::string>(9, Big)), true},
        {"catches of 3e38 around the head",
         Grid_Bytes(3, 3, "2", {Big, Big, Big, Big, "9999", Big, Big, Big, Big}), false},
        {"catches of 3e38 and of 1",
         Grid_Bytes(3, 3, "2", {Big, "1", Big, "1", Big, "1", Big, "1", Big}), false},
        {"a spacing of 3e38", Far_Apart, false},
        {"an audit of catches of 3e38",
         Grid_Bytes(4, 4, "3", std::vector<std::string>(16, Big), "30", Audit_Record), true},
    };
    // These pages come from the program's own reports, not the spies.
    Real_Reports = true;
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Each case opens its own window on the same file name, replacing the window of the case
        // before.
        Full_Grids& W = Open("absurd.dta", C.Bytes);
        ASSERT_TRUE(W.Grid_Shown());
        // The listing and the densogram, as the dialog opens ticked; of an
        // audit every report.
        Script->On_Modal([](QDialog& D) {
            if (auto* Audit = dynamic_cast<Print_Grid_Opts*>(&D)) {
                for (QCheckBox* Box : {Audit->Chk_Grid_List, Audit->Chk_Densogram,
                                       Audit->Chk_Histogram, Audit->Chk_Sld_Window}) {
                    Box->setChecked(true);
                }
                Audit->Cmd_Print->click();
            } else {
                dynamic_cast<Print_Grid_File&>(D).Cmd_Print->click();
            }
            return 0;
        });
        W.Print_Grid();
        ASSERT_FALSE(Printed.empty());
        EXPECT_EQ(Printed.back().What, Kind::End_Doc);
        // The squares of the densogram's document: the most of its filled
        // boxes of one size (the header's boxes are of other sizes).
        std::map<std::pair<long, long>, std::vector<QColor>> Boxes;
        QString Document;
        for (const auto& Op : Printed) {
            if (Op.What == Kind::Begin_Doc) {
                Document = Op.Text;
            }
            // Document follows the latest Begin_Doc, so only boxes inside a document whose name
            // ends in "densogram" count, either grid-densogram or audit-densogram.
            if (Op.What == Kind::Rect && Op.Fill &&
                Document.endsWith(QStringLiteral("densogram"))) {
                // A filled box with an invalid colour fails the case at once.
                ASSERT_TRUE(Op.Fill->isValid());
                Boxes[{std::lround(Op.B.x() - Op.A.x()), std::lround(Op.B.y() - Op.A.y())}]
                    .push_back(*Op.Fill);
            }
        }
        std::vector<QColor> Squares;
        for (const auto& [Size, Fills] : Boxes) {
            if (Fills.size() > Squares.size()) {
                Squares = Fills;
            }
        }
        ASSERT_FALSE(Squares.empty());
        // The darkest square is the one with the least red; the wettest is expected to be drawn
        // with a red of 0.
        const auto Darkest =
            std::min_element(Squares.begin(), Squares.end(),
                             [](const QColor& A, const QColor& B) { return A.red() < B.red(); });
        EXPECT_EQ(Darkest->red(), 0);
        if (C.Even) {
            for (const QColor& Q : Squares) {
                EXPECT_EQ(Q, Squares.front()) << Q.name().toStdString();
            }
        }

        // Then the 3-D view is printed from the same window; every line it draws must have a valid
        // colour.
        W.Show_3D_View();
        W.Print_Grid();
        ASSERT_FALSE(Printed.empty());
        EXPECT_EQ(Printed.back().What, Kind::End_Doc);
        for (const auto& Op : Printed) {
            if (Op.What == Kind::Line) {
                EXPECT_TRUE(Op.Color.isValid());
            }
        }
        EXPECT_TRUE(Script->Messages().empty());
        // The window is destroyed before the next case opens another on the same State.
        Window.reset();
    }
}

TEST_F(GridWindowPrint, EnterTurnsAReportBoxOverAndTheCloseBoxAnswersCancel) {
    Full_Grids& W = Open("a.dta", Grid_Bytes(2, 2, "2", {"500", "9999", "250", "0"}));
    Script->On_Modal([&](QDialog& D) {
        auto& Dialog = dynamic_cast<Print_Grid_File&>(D);
        Dialog.show();
        // Both boxes start ticked. Return turns a box off and Enter turns it back on, so each box
        // ends ticked again.
        for (QCheckBox* Box : {Dialog.Chk_Prt_Grid, Dialog.Chk_Prt_Dens}) {
            Key_Click(Box, Qt::Key_Return, QStringLiteral("\r"));
            EXPECT_FALSE(Box->isChecked());
            Key_Click(Box, Qt::Key_Enter, QStringLiteral("\r"));
            EXPECT_TRUE(Box->isChecked());
        }
        // Forty characters: a letter beeps, the erase key works.
        Dialog.Txt_Sub_Head->setText(QString(40, QLatin1Char('x')));
        Dialog.Txt_Sub_Head->setCursorPosition(40);
        Key_Click(Dialog.Txt_Sub_Head, Qt::Key_A, QStringLiteral("a"));
        EXPECT_EQ(Dialog.Txt_Sub_Head->text().size(), 40);
        EXPECT_EQ(Script->Beeps(), 1);
        Key_Click(Dialog.Txt_Sub_Head, Qt::Key_Backspace, QStringLiteral("\b"));
        EXPECT_EQ(Dialog.Txt_Sub_Head->text().size(), 39);
        // Closing the dialog by its close box leaves it hidden, sets a return value of 2 and
        // prints no report.
        Dialog.close();
        EXPECT_TRUE(Dialog.isHidden());
        return 0;
    });
    W.Print_Grid();
    EXPECT_EQ(State.Shell.Dialog_Return, 2);
    EXPECT_TRUE(Spy.Called.empty());
}

TEST_F(GridWindowPrint, AuditDialogKeepsItsTicksAndStaysOpenWithNothingTicked) {
    Put(Folder + "audit.dta", Audit_Grid());
    int Showings = 0;
    Script->On_Modal([&](QDialog& D) {
        ++Showings;
        auto& Dialog = dynamic_cast<Print_Grid_Opts&>(D);
        Dialog.show();
        EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Grid"));
        // With nothing ticked, Print beeps and the dialog stays shown.
        Dialog.Cmd_Print->click();
        EXPECT_FALSE(Dialog.isHidden()) << "nothing ticked: it stays";
        EXPECT_EQ(Script->Beeps(), 1);
        // With the densogram and sliding window ticked, Print hides the dialog and prints those
        // two reports.
        Dialog.Chk_Densogram->setChecked(true);
        Dialog.Chk_Sld_Window->setChecked(true);
        Dialog.Cmd_Print->click();
        EXPECT_TRUE(Dialog.isHidden());
        return 0;
    });
    // The parent and the position are passed to Run_Print_Grid_Opts for the dialog.
    QWidget Parent;
    Audit_Spacing();
    Grid_Print_Services Services;
    Services.Make_Printer = Recorder();
    Services.Reports = Spy.Reports();
    Run_Print_Grid_Opts(State, Folder + "audit.dta", &Parent, QPoint(0, 0), Services);
    EXPECT_EQ(Spy.Called, (std::vector<std::string>{"Densogram", "Sliding Window"}));

    // The second time, the handler only checks that the ticks of the last print were kept and
    // returns without clicking Print. Showings stays 1 because this handler does not count.
    Script->On_Modal([&](QDialog& D) {
        auto& Dialog = dynamic_cast<Print_Grid_Opts&>(D);
        EXPECT_TRUE(Dialog.Chk_Densogram->isChecked());
        EXPECT_TRUE(Dialog.Chk_Sld_Window->isChecked());
        EXPECT_FALSE(Dialog.Chk_Grid_List->isChecked());
        return 0;
    });
    Run_Print_Grid_Opts(State, Folder + "audit.dta", &Parent, QPoint(0, 0), Services);
    EXPECT_EQ(Showings, 1);
}

TEST_F(GridPrint, AuditDialogControlsAndPlaces) {
    platform::Fixed_Screen Fixed{test::Screen_640()};
    Print_Grid_Opts D(State);
    // The dialog's size in twips, converted at the fixed 640 screen.
    EXPECT_EQ(D.size(), platform::Twips_To_Pixels(QRect(0, 0, 4230, 3945)).size());
    struct Control {
        QWidget* Widget;
        QString Caption;
        QRect Twips;
    };
    const Control Controls[] = {
        {D.Lbl_Sub_Head, QStringLiteral("S&ub-Heading for Printouts"), {120, 2280, 3975, 255}},
        {D.Txt_Sub_Head, QString(), {120, 2520, 3975, 285}},
        {D.Frm_Prt_Option, QStringLiteral("Print Reports"), {120, 120, 2175, 1935}},
        {D.Chk_Grid_List, QStringLiteral("&Grid Listing"), {240, 360, 1455, 255}},
        {D.Chk_Densogram, QStringLiteral("&Densogram"), {240, 720, 1335, 255}},
        {D.Chk_Histogram, QStringLiteral("&Histogram"), {240, 1080, 1575, 255}},
        {D.Chk_Sld_Window, QStringLiteral("&Sliding Window"), {240, 1440, 1815, 375}},
        {D.Cmd_Print, QStringLiteral("&Print"), {3360, 3480, 735, 375}},
        {D.Lbl_Prt_Status, QString(), {120, 3000, 3975, 255}},
    };
    for (const Control& C : Controls) {
        // Each control's top-left corner must match its twips rectangle exactly; its width may be
        // larger than the rectangle's.
        const QRect Want = platform::Twips_To_Pixels(C.Twips);
        EXPECT_EQ(C.Widget->geometry().topLeft(), Want.topLeft()) << C.Caption.toStdString();
        EXPECT_GE(C.Widget->width(), Want.width()) << C.Caption.toStdString();
        QString Caption;
        // The caption is read according to the widget's kind. The line edit is none of these
        // kinds, so its caption stays empty, as its row expects.
        if (auto* L = qobject_cast<QLabel*>(C.Widget)) {
            Caption = L->text();
        } else if (auto* B = qobject_cast<QAbstractButton*>(C.Widget)) {
            Caption = B->text();
        } else if (auto* G = qobject_cast<QGroupBox*>(C.Widget)) {
            Caption = G->title();
        }
        EXPECT_EQ(Caption, C.Caption);
    }
    // Print is the default button.
    EXPECT_TRUE(D.Cmd_Print->isDefault());
}

// ---- Real PDF files ----------------------------------------------------------------

bool Have_Poppler() {
    // Both poppler tools must be found on the path for the PDF tests to run.
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

TEST_F(GridWindowPrint, ThreeDViewPrintsOnePdfPageWithTheGreenFloor) {
    if (!Have_Poppler()) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    Full_Grids& W =
        Open("a.dta",
             Grid_Bytes(3, 3, "2", {"100", "50", "100", "50", "9999", "50", "100", "50", "100"}));
    W.Show_3D_View();
    Pdf_File = Dir.filePath(QStringLiteral("three_d.pdf"));
    W.Print_Grid();
    // Destroying the printer ends its output before the tools read the file.
    Pdf_Printer.reset();
    const auto Info = test::Run_Tool(QStringLiteral("pdfinfo"), {Pdf_File});
    ASSERT_TRUE(Info);
    // The 3-D view prints as exactly one page.
    EXPECT_TRUE(Info->contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))))
        << Info->toStdString();
    const QString Root = Pdf_File + QStringLiteral("-page");
    // Rendering without anti-aliasing keeps flat fills in their exact colour, so the floor's green
    // can be counted by exact comparison.
    ASSERT_TRUE(
        test::Run_Tool(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                        QStringLiteral("-singlefile"), QStringLiteral("-aa"), QStringLiteral("no"),
                        QStringLiteral("-aaVector"), QStringLiteral("no"), Pdf_File, Root}));
    const QImage Page(Root + QStringLiteral(".png"));
    ASSERT_FALSE(Page.isNull());
    int Green = 0;
    for (int Y = 0; Y < Page.height(); ++Y) {
        for (int X = 0; X < Page.width(); ++X) {
            Green += Page.pixelColor(X, Y) == QColor(0, 120, 20) ? 1 : 0;
        }
    }
    // More than 100 pixels of the floor's exact green.
    EXPECT_GT(Green, 100) << "the floor";
    const auto Text = test::Run_Tool(QStringLiteral("pdftotext"), {Pdf_File, QStringLiteral("-")});
    ASSERT_TRUE(Text);
    EXPECT_TRUE(Text->contains(QStringLiteral("Irrigation Lab")));
}

TEST_F(GridWindowPrint, PrintDialogPrintsItsListingPageToAPdf) {
    if (!Have_Poppler()) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    Full_Grids& W = Open("a.dta", Grid_Bytes(2, 2, "2", {"500", "9999", "250", "0"}));
    Pdf_File = Dir.filePath(QStringLiteral("listing.pdf"));
    Script->On_Modal([&](QDialog& D) {
        auto& Dialog = dynamic_cast<Print_Grid_File&>(D);
        // The densogram is unticked, so the file holds only the listing's page.
        Dialog.Chk_Prt_Dens->setChecked(false);
        Dialog.Txt_Sub_Head->setText(QStringLiteral("Front lawn"));
        Dialog.Cmd_Print->click();
        return 0;
    });
    W.Print_Grid();
    Pdf_Printer.reset();
    const auto Info = test::Run_Tool(QStringLiteral("pdfinfo"), {Pdf_File});
    ASSERT_TRUE(Info);
    EXPECT_TRUE(Info->contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
    const auto Text = test::Run_Tool(QStringLiteral("pdftotext"), {Pdf_File, QStringLiteral("-")});
    ASSERT_TRUE(Text);
    EXPECT_TRUE(Text->contains(QStringLiteral("Front lawn")));
    // The listing's page carries the sub-heading but no title line.
    EXPECT_FALSE(Text->contains(QStringLiteral("Uniformity Evaluation")));
}

// ---- Every page on paper --------------------------------------------------------

// A page as the paper shows it: rendered at 72 dots to the inch, so that a
// pixel is a point, and the places of its words, in points.
struct Paper_Page {
    // Image is the page rendered at 72 dots per inch; Words is pdftotext's -bbox output of the
    // same page.
    QImage Image;
    QString Words;
};

Paper_Page Render_Page(const QString& File) {
    // With -singlefile, pdftoppm writes Root plus ".png". The image is converted to RGB32 so that
    // pixels can be compared as plain colours, and a failed pdftotext leaves Words empty.
    const QString Root = File + QStringLiteral("-72");
    EXPECT_TRUE(
        test::Run_Tool(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                        QStringLiteral("-singlefile"), QStringLiteral("-aa"), QStringLiteral("no"),
                        QStringLiteral("-aaVector"), QStringLiteral("no"), File, Root}));
    return {QImage(Root + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32),
            test::Run_Tool(QStringLiteral("pdftotext"),
                           {QStringLiteral("-bbox"), File, QStringLiteral("-")})
                .value_or(QString())};
}

// Expects the report header at the top of the page and its texts inside its
// box: the label "Sprinkler Name" (the first of the box) in the top third of
// the page, over the grey of its label cell, with the box's left edge and
// top edge drawn close to it.
void Expect_Boxed_Header(const Paper_Page& Page) {
    const QImage& I = Page.Image;
    ASSERT_FALSE(I.isNull());
    // Captures xMin, yMin and yMax of the word "Sprinkler" from the -bbox output.
    const QRegularExpression Word(
        QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">"
                       "Sprinkler</word>"));
    const QRegularExpressionMatch Label = Word.match(Page.Words);
    ASSERT_TRUE(Label.hasMatch()) << Page.Words.toStdString();
    const double Left = Label.captured(1).toDouble();
    const double Top = Label.captured(2).toDouble();
    const double Bottom = Label.captured(3).toDouble();
    // At 72 dots per inch the box's points are pixels, so the word's bottom edge can be compared
    // with the image's height directly.
    EXPECT_LT(Bottom, I.height() / 3.0) << "the header's texts in the top band";
    // The point sampled is two pixels left of the word, at its mid-height, which should lie inside
    // the label's cell.
    const int X = static_cast<int>(std::floor(Left)) - 2;
    const int Y = static_cast<int>(std::lround((Top + Bottom) / 2));
    ASSERT_TRUE(I.valid(X, Y));
    EXPECT_EQ(I.pixelColor(X, Y), Label_Grey) << "the label stands in its grey cell";
    // The cell's edges: within about one row (a page unit is some 6 points)
    // to the left of and above the label.
    const auto Dark = [&I](int Px, int Py) {
        // Dark means inside the image and darker than mid-grey.
        return I.valid(Px, Py) && qGray(I.pixel(Px, Py)) < 128;
    };
    bool Left_Edge = false;
    bool Top_Edge = false;
    // Looks up to eight pixels to the left of and above the sample point for an edge of the cell.
    for (int D = 1; D <= 8; ++D) {
        Left_Edge = Left_Edge || Dark(X - D, Y);
        Top_Edge = Top_Edge || Dark(X, Y - D);
    }
    EXPECT_TRUE(Left_Edge) << "the box's left edge beside the label";
    EXPECT_TRUE(Top_Edge) << "the box's top edge above the label";
}

// The grid window's prints on one printer that prints to PDF files, each
// document to a file of its own, as the program's printer does.
// The grids and the titles over the header that the grid window's pages
// are printed with.
enum class Pages_Grid { Impact, Absurd, Audit };
// Name labels the case; empty Org_Name and Sub_Head print the header without the titles over it.
struct Pages_Case {
    const char* Name;
    Pages_Grid Grid;
    const char* Org_Name;
    const char* Sub_Head;
};

// PrintTo lets googletest show a case by its name in failure messages.
void PrintTo(const Pages_Case& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class GridPrintPages : public GridPrint, public testing::WithParamInterface<Pages_Case> {
protected:
    using Command = std::function<void(Full_Grids&)>;

    // A new printer, as the program has when it starts.
    void New_Printer() {
        // A new printer carries nothing from earlier prints; the tests use it to produce the pages
        // printed alone.
        Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        Printer->setOutputFormat(QPrinter::PdfFormat);
    }

    Full_Grids& Open(const std::string& Name, const std::string& Bytes) {
        Window.reset();
        Put(Folder + Name, Bytes);
        Full_Grids_Services Services;
        // Every canvas prints through the same Printer and the current run's job files, with the
        // job named "Grid" and its files in Run_Folder, so each document of the command goes to a
        // file of its own there.
        Services.Printing.Make_Printer = [this]() -> std::unique_ptr<platform::Canvas> {
            return std::make_unique<platform::Printer_Canvas>(
                *Printer, platform::Print_Job{Files.get(), QStringLiteral("Grid"), Run_Folder});
        };
        Window = std::make_unique<Full_Grids>(State, Services);
        Window->show();
        Window->Form_Load();
        return *Window;
    }

    // Runs Print, a print command of the window, which prints Documents in
    // this order; the pages, by document.
    std::map<QString, Paper_Page> Pages(const Command& Print,
                                        const std::vector<QString>& Documents) {
        // Each command prints into a new folder, run-1, run-2 and so on, so the folder holds only
        // that command's files.
        ++Runs;
        Run_Folder = Dir.filePath(QStringLiteral("run-%1").arg(Runs));
        EXPECT_TRUE(QDir().mkpath(Run_Folder));
        // New job files for each command, with the first document's file already chosen under its
        // own name.
        Files = std::make_unique<platform::Pdf_Job_Files>();
        Files->Chosen(QDir(Run_Folder).filePath(Documents.front() + QStringLiteral(".pdf")));
        Print(*Window);
        EXPECT_TRUE(Script->Messages().empty());
        std::map<QString, Paper_Page> Out;
        // Exactly one PDF file for each expected document.
        EXPECT_EQ(QDir(Run_Folder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(),
                  static_cast<qsizetype>(Documents.size()));
        for (const QString& Document : Documents) {
            const QString File = QDir(Run_Folder).filePath(Document + QStringLiteral(".pdf"));
            EXPECT_TRUE(QFileInfo::exists(File)) << File.toStdString();
            Out[Document] = Render_Page(File);
        }
        return Out;
    }

    std::unique_ptr<QPrinter> Printer;
    std::unique_ptr<platform::Pdf_Job_Files> Files;
    QString Run_Folder;
    int Runs = 0;
    platform::Fixed_Screen Fixed{test::Screen_640()};
    std::unique_ptr<Full_Grids> Window;
};

// Every print run of the grid window, of every choice of its reports, with
// and without the titles over the header: each page has its header boxed at
// the top, and each report's page is the page it is printed alone on a new
// printer, whatever the printer printed before it (in the same run or an
// earlier command).
TEST_P(GridPrintPages, EveryReportsHeaderIsBoxedAtTheTopAndItsPageIsThePageAlone) {
    // This test also needs pdftotext, which Have_Poppler does not look for.
    if (!Have_Poppler() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    const Pages_Case& Case = GetParam();
    const std::string Big = "3E+38";
    std::string Bytes;
    switch (Case.Grid) {
    case Pages_Grid::Impact:
        // A 5 x 5 grid with the head, 9999, at its centre.
        Bytes =
            Grid_Bytes(5, 5, "2", {"100", "150", "200", "150",  "100", "150", "250", "300", "250",
                                   "150", "200", "300", "9999", "300", "200", "150", "250", "300",
                                   "250", "150", "100", "150",  "200", "150", "100"});
        break;
    case Pages_Grid::Absurd:
        // Catches of 3E+38 and of 1 around the head.
        Bytes = Grid_Bytes(3, 3, "2", {Big, "1", Big, "1", "9999", "1", Big, "1", Big});
        break;
    case Pages_Grid::Audit:
        Bytes = Audit_Grid();
        break;
    }
    const bool Audit = Case.Grid == Pages_Grid::Audit;
    // The cases with titles and the cases without them differ only in these two texts.
    State.Reports.Org_Name = Case.Org_Name;
    const std::string Sub_Head = Case.Sub_Head;

    // The file dialog's reports, the 3-D view, and the audit's reports, each
    // a document, in the order they print.
    const QString Listing = QStringLiteral("grid-listing");
    const QString Densogram = QStringLiteral("grid-densogram");
    const QString Three_D = QStringLiteral("grid-3d-view");
    const std::vector<QString> Audit_Documents = {
        QStringLiteral("audit-grid-listing"), QStringLiteral("audit-densogram"),
        QStringLiteral("audit-histogram"), QStringLiteral("audit-sliding-window")};

    // The file dialog with its boxes ticked as given.
    const auto File_Dialog = [&Sub_Head, this](bool Grid, bool Dens) {
        return [&Sub_Head, this, Grid, Dens](Full_Grids& W) {
            Script->On_Modal([&Sub_Head, Grid, Dens](QDialog& D) {
                auto& Dialog = dynamic_cast<Print_Grid_File&>(D);
                Dialog.Chk_Prt_Grid->setChecked(Grid);
                Dialog.Chk_Prt_Dens->setChecked(Dens);
                Dialog.Txt_Sub_Head->setText(QString::fromStdString(Sub_Head));
                Dialog.Cmd_Print->click();
                return 0;
            });
            W.Print_Grid();
        };
    };
    // The 3-D view printed, and the densogram shown again.
    const Command Three_D_View = [](Full_Grids& W) {
        W.Show_3D_View();
        W.Print_Grid();
        W.Show_3D_View();
    };
    // The audit's dialog (the Stats command) with the reports of Mask
    // ticked: bit k for the k-th of the audit's documents.
    const auto Audit_Dialog = [&Sub_Head, this](int Mask) {
        return [&Sub_Head, this, Mask](Full_Grids& W) {
            Script->On_Modal([&Sub_Head, Mask](QDialog& D) {
                auto& Dialog = dynamic_cast<Print_Grid_Opts&>(D);
                QCheckBox* const Boxes[] = {Dialog.Chk_Grid_List, Dialog.Chk_Densogram,
                                            Dialog.Chk_Histogram, Dialog.Chk_Sld_Window};
                for (int K = 0; K < 4; ++K) {
                    Boxes[K]->setChecked((Mask >> K & 1) != 0);
                }
                Dialog.Txt_Sub_Head->setText(QString::fromStdString(Sub_Head));
                Dialog.Cmd_Print->click();
                return 0;
            });
            W.Grid_Overlap();
        };
    };
    // The documents of the set bits, in the audit's order. For example, Mask 5 gives
    // audit-grid-listing and audit-histogram.
    const auto Audit_Chosen = [&Audit_Documents](int Mask) {
        std::vector<QString> Chosen;
        for (int K = 0; K < 4; ++K) {
            if ((Mask >> K & 1) != 0) {
                Chosen.push_back(Audit_Documents[static_cast<std::size_t>(K)]);
            }
        }
        return Chosen;
    };

    Open("pages.dta", Bytes);
    ASSERT_TRUE(Window->Grid_Shown());

    // Each report alone, on a printer of its own.
    std::map<QString, Paper_Page> Alone;
    // Each report alone is printed on a printer made new for it, and its page is kept under its
    // document's name.
    const auto Print_Alone = [&](const Command& Print, const QString& Document) {
        New_Printer();
        Alone[Document] = Pages(Print, {Document})[Document];
    };
    Print_Alone(File_Dialog(true, false), Listing);
    Print_Alone(File_Dialog(false, true), Densogram);
    Print_Alone(Three_D_View, Three_D);
    if (Audit) {
        for (int K = 0; K < 4; ++K) {
            Print_Alone(Audit_Dialog(1 << K), Audit_Documents[static_cast<std::size_t>(K)]);
        }
    }

    // Then every choice, one command after the other on one printer.
    struct Run {
        std::string Name;
        Command Print;
        std::vector<QString> Documents;
    };
    std::vector<Run> Runs_Made = {
        {"the listing", File_Dialog(true, false), {Listing}},
        {"the listing and the densogram", File_Dialog(true, true), {Listing, Densogram}},
        {"the densogram", File_Dialog(false, true), {Densogram}},
        {"the 3-D view", Three_D_View, {Three_D}},
        {"the listing and the densogram again", File_Dialog(true, true), {Listing, Densogram}},
    };
    if (Audit) {
        // Masks 1 to 15 cover every non-empty choice of the four reports; 0 is left out because a
        // dialog with nothing ticked stays open.
        for (int Mask = 1; Mask < 16; ++Mask) {
            Runs_Made.push_back({"the audit's reports " + std::to_string(Mask), Audit_Dialog(Mask),
                                 Audit_Chosen(Mask)});
        }
    }
    // One printer for every run that follows, so whatever a command leaves on the printer is in
    // force for the next one.
    New_Printer();
    for (const Run& R : Runs_Made) {
        SCOPED_TRACE(R.Name);
        const std::map<QString, Paper_Page> Printed_Pages = Pages(R.Print, R.Documents);
        for (const auto& [Document, Page] : Printed_Pages) {
            SCOPED_TRACE(Document.toStdString());
            Expect_Boxed_Header(Page);
            // The page must match, pixel for pixel, the page of the same report printed alone.
            EXPECT_TRUE(Page.Image == Alone[Document].Image)
                << "the page differs from the page printed alone";
        }
    }
}

// The case names become the instances' test names.
INSTANTIATE_TEST_SUITE_P(
    GridPrint, GridPrintPages,
    testing::Values(
        Pages_Case{"ImpactGridWithTitles", Pages_Grid::Impact, "Irrigation Lab", "Front lawn"},
        Pages_Case{"ImpactGridWithoutTitles", Pages_Grid::Impact, "", ""},
        Pages_Case{"AbsurdGridWithTitles", Pages_Grid::Absurd, "Irrigation Lab", "Front lawn"},
        Pages_Case{"AbsurdGridWithoutTitles", Pages_Grid::Absurd, "", ""},
        Pages_Case{"AuditGridWithTitles", Pages_Grid::Audit, "Irrigation Lab", "Front lawn"},
        Pages_Case{"AuditGridWithoutTitles", Pages_Grid::Audit, "", ""}),
    [](const testing::TestParamInfo<Pages_Case>& Info) { return std::string(Info.param.Name); });

} // namespace
} // namespace olpra
