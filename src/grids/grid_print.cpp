/*
 * Carries out the grid window's prints: the grid file's print run, the water audit's report run,
 * and the commands that show the dialogs driving them. Each run puts the sub-heading in State,
 * holds an hourglass until it returns, and prints each ticked report as a document of its own
 * through Run_Printer. After each step it checks State.Reports.Print_Err and stops at the first
 * failure. Convert_To_Rates changes the shared grid in place, so the audit run reads the file
 * afresh before each report rather than converting the same grid twice. Dialogs stay alive between
 * showings as direct children of their parent.
 */
#include "grids/grid_print.h"

#include <QCheckBox>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "common/numbers.h"
#include "engine/distributions.h"
#include "engine/grid_pattern.h"
#include "engine/sc.h"
#include "engine/stats.h"
#include "grids/full_grids.h"
#include "grids/grid_file.h"
#include "grids/grid_print_dialogs.h"
#include "grids/read_grid.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/printer_canvas.h"
#include "platform/screen.h"
#include "reports/grid_densogram_report.h"
#include "reports/grid_listing_report.h"
#include "reports/histogram_report.h"
#include "reports/print_run.h"
#include "reports/report_frame.h"
#include "reports/sc_report.h"
#include "reports/window_summary.h"
#include "views/sliding_window_view.h"

namespace olpra {

// Each member starts as the real report procedure, so a default-built Grid_Reports prints for
// real.
Grid_Reports::Grid_Reports()
    : Grid_Listing(Print_Grid_Listing), Grid_Densogram(Print_Grid_Densogram),
      SC_Listing(Print_SC_Report), Histogram(Print_Histogram),
      Window_Summary(Print_Window_Summary) {}

namespace {

void Refuse(const QString& Text) {
    platform::Ui().Beep();
    platform::Ui().Message(Text, QStringLiteral("Grid"), platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
}

const QString No_Duration =
    QStringLiteral("The test duration is 0 or missing: the application rates cannot be printed.");

// Reads the grid file and the test's duration in minutes, which rates are
// taken over.  Nothing when both are there; else how the run ends: a file
// that cannot be read, or a duration of 0 or none, refused with a message
// once the hourglass is gone.
std::optional<Grid_Print_End> Read_Timed_Grid(Program_State& State, const std::string& Path,
                                              std::optional<platform::Hourglass>& Wait,
                                              float& Minutes) {
    // A failed read ends the run at once. The hourglass in the caller's optional goes when the run
    // returns.
    if (!Read_Grid_File(Path, State)) {
        return Grid_Print_End::Read_Failed;
    }
    Minutes = Grid_Test_Minutes(State.Cur_Test);
    // The negated test also refuses a negative or NaN duration, not just 0.
    if (!(Minutes > 0)) {
        // The hourglass is dropped before the message so that the box does not show under the busy
        // cursor.
        Wait.reset();
        Refuse(No_Duration);
        return Grid_Print_End::Refused;
    }
    return std::nullopt;
}

// Every catch of the grid as a rate per hour in the display units.
void Convert_To_Rates(Program_State& State, float Minutes) {
    Grid_State& G = State.Grid;
    // Rows and columns count from 1. In_Bounds skips any cell the grid's storage does not hold.
    // Each cell is overwritten, so a second call on the same grid would convert rates again.
    for (int R = 1; R <= G.Grid_Rows; ++R) {
        for (int C = 1; C <= G.Grid_Cols; ++C) {
            if (G.Cur_Grid.In_Bounds(R, C)) {
                float& V = G.Cur_Grid(R, C);
                V = Catch_To_Rate(V, Minutes, State.Units.Value_Round,
                                  State.Units.Cur_Units.Depth_Factor);
            }
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The grid file's print options

Grid_Print_End Run_Grid_File_Print(Program_State& State, const Grid_File_Print_Run& Run) {
    State.Reports.Report_Sub_Head = Run.Sub_Head;
    std::optional<platform::Hourglass> Wait;
    Wait.emplace();
    // Failed reads Print_Err, which this run does not clear at its start.
    const Run_Status Status(Run.Status);
    Run_Printer Printer(Run.Make_Printer);
    const auto Failed = [&State] { return State.Reports.Print_Err; };

    if (Run.Grid) {
        Status("Printing... Grid Listing");
        // The listing divides every catch by the test's duration.
        float Minutes = 0;
        // Only the listing needs the duration. A densogram printed alone reads the file itself
        // through its callback.
        if (const auto End = Read_Timed_Grid(State, Run.Grid_Path, Wait, Minutes)) {
            return *End;
        }
        // The listing report takes the duration from Profile.Test_Minutes.
        State.Profile.Test_Minutes = Minutes;
        Printer.Next_Report(QStringLiteral("grid-listing"));
        Print_Report_Header(Printer(), State, 0);
        if (Failed()) {
            return Grid_Print_End::Printer_Failed;
        }
        Run.Print.Grid_Listing(Printer(), State);
        if (Failed()) {
            return Grid_Print_End::Printer_Failed;
        }
    }

    if (Run.Densogram) {
        Status("Printing... Densogram");
        Printer.Next_Report(QStringLiteral("grid-densogram"));
        Print_Report_Header(Printer(), State, 0);
        if (Failed()) {
            return Grid_Print_End::Printer_Failed;
        }
        // The densogram calls the reader itself. A false from it is returned as Read_Failed before
        // Print_Err is looked at.
        const std::string Path = Run.Grid_Path;
        if (!Run.Print.Grid_Densogram(Printer(), State,
                                      [&State, &Path] { return Read_Grid_File(Path, State); })) {
            return Grid_Print_End::Read_Failed;
        }
        if (Failed()) {
            return Grid_Print_End::Printer_Failed;
        }
    }
    return Grid_Print_End::Printed;
}

// ---------------------------------------------------------------------------
// The audit's reports

std::int16_t Audit_Window_Cells(const Spacing_Inputs& S, std::int16_t Grid_Rows,
                                std::int16_t Grid_Cols, std::int16_t Pct) {
    // Single Row measures the cell along the laterals over the rows; any other layout measures it
    // along the heads over the columns.
    const bool Single = S.Spc_Type == Single_Row;
    const float Span = Single ? S.Lat_Spc : S.Head_Spc;
    const int Count = Single ? Grid_Rows : Grid_Cols;
    // With no rows or columns, or a distance not above 0, the window falls back to the 4-cell
    // least.
    if (Count < 1 || !(Span > 0)) {
        return 4;
    }
    const float C = Span / static_cast<float>(Count);
    // Example: Head_Spc 30, Lat_Spc 60, 10 columns, Pct 10 gives C = 3 and cells = 10 × 20 × 10 /
    // 100 = 20. With Head 40, Lat 40, 20 columns and Pct 50, C = 2 and the result is 20 × 20 × 0.5
    // = 200.
    const float Cells = (S.Head_Spc / C) * (S.Lat_Spc / C) * static_cast<float>(Pct) / 100.0f;
    return std::max<std::int16_t>(Round_To_Int16(Cells), 4);
}

Grid_Print_End Run_Audit_Print(Program_State& State, const Audit_Print_Run& Run) {
    // Clearing the flag keeps an earlier run's failure from stopping this one at its first check.
    State.Reports.Print_Err = false;
    // With nothing ticked there is only a beep, before any hourglass or read.
    if (!Run.Reports.Any()) {
        platform::Ui().Beep();
        return Grid_Print_End::Nothing_Ticked;
    }
    std::optional<platform::Hourglass> Wait;
    Wait.emplace();
    State.Reports.Report_Sub_Head = Run.Sub_Head;
    const Run_Status Status(Run.Status);
    const Audit_Print_Choice& Ticked = Run.Reports;
    Grid_State& G = State.Grid;
    Spacing_Inputs& S = State.Spacing;

    // The grid from its file, as rates over the test's duration; an audit
    // grid is never a mirrored half.
    const auto Read_Rates = [&](bool Take_Minutes) {
        // Mirror counts are reset after every read because an audit grid is never a mirrored half.
        // Take_Minutes false keeps the duration already in Profile.Test_Minutes.
        if (!Read_Grid_File(Run.Grid_Path, State)) {
            return false;
        }
        G.Mirror_Rows = 1;
        G.Mirror_Cols = 1;
        if (Take_Minutes) {
            State.Profile.Test_Minutes = Grid_Test_Minutes(State.Cur_Test);
        }
        Convert_To_Rates(State, State.Profile.Test_Minutes);
        return true;
    };

    Status("Filling Grid");
    float Minutes = 0;
    if (const auto End = Read_Timed_Grid(State, Run.Grid_Path, Wait, Minutes)) {
        return *End;
    }
    // Equilateral spacing derives the lateral distance as Head_Spc × √3/2. For example, 40 between
    // heads gives 34.641, written back into State.Spacing.
    if (S.Spc_Type == Equilateral) {
        S.Lat_Spc = S.Head_Spc * 0.866025f;
    }
    // Checked after the equilateral step so that a derived 0 is refused too, before any printer
    // opens.
    if (!(S.Head_Spc > 0) || !(S.Lat_Spc > 0) || G.Grid_Rows < 1 || G.Grid_Cols < 1) {
        Wait.reset();
        Refuse(QStringLiteral("A distance of the audit is 0: the SC window cannot be sized."));
        return Grid_Print_End::Refused;
    }
    G.Mirror_Rows = 1;
    G.Mirror_Cols = 1;
    State.Profile.Test_Minutes = Minutes;
    Convert_To_Rates(State, Minutes);
    // Statistics, window cells and SC are worked out once, on the rates of this first read. Later
    // reports re-read the grid but keep these results.
    Calc_Grid_Stats(G, State.Stats, State.Hist);
    State.Stats.Win_Cells =
        Audit_Window_Cells(S, G.Grid_Rows, G.Grid_Cols, State.Settings.SC_Window_Pct);
    Calc_Grid_SC(G, S, State.Stats);

    Run_Printer Printer(Run.Make_Printer);
    const auto Failed = [&State] { return State.Reports.Print_Err; };

    if (Ticked.Grid_List) {
        Status("Printing... Grid Listing");
        if (!Read_Rates(true)) {
            return Grid_Print_End::Read_Failed;
        }
        Printer.Next_Report(QStringLiteral("audit-grid-listing"));
        // Part 0 and offset 0 are passed. The SC report prints its own header and statistics box,
        // so none is printed here.
        Run.Print.SC_Listing(Printer(), State, 0, 0);
        if (Failed()) {
            return Grid_Print_End::Printer_Failed;
        }
    }

    if (Ticked.Densogram) {
        Status("Printing... Densogram");
        // P is the document's canvas, used directly so that the header, box and densogram share
        // one page run.
        platform::Canvas& P = Printer.Next_Report(QStringLiteral("audit-densogram"));
        Print_Report_Header(P, State, 1);
        if (Failed()) {
            return Grid_Print_End::Printer_Failed;
        }
        try {
            // The statistics box signals a printer failure by throwing. It is reported here as the
            // header reports its own.
            Print_Stats_Box(P, State);
        } catch (const platform::Printer_Failure&) {
            Report_Printer_Failure(P, State);
            return Grid_Print_End::Printer_Failed;
        }
        const std::string Path = Run.Grid_Path;
        if (!Run.Print.Grid_Densogram(P, State,
                                      [&State, &Path] { return Read_Grid_File(Path, State); })) {
            return Grid_Print_End::Read_Failed;
        }
        if (Failed()) {
            return Grid_Print_End::Printer_Failed;
        }
    }

    if (Ticked.Histogram) {
        Status("Printing... Histogram");
        // The densogram left raw catches in the grid, so the histogram reads again and converts
        // with the duration already set.
        if (!Read_Rates(false)) {
            return Grid_Print_End::Read_Failed;
        }
        Calc_Histogram_Pct(G, State.Stats, State.Hist);
        Printer.Next_Report(QStringLiteral("audit-histogram"));
        Run.Print.Histogram(Printer(), State);
        if (Failed()) {
            return Grid_Print_End::Printer_Failed;
        }
    }

    if (Ticked.Sld_Window) {
        Status("Printing... Sliding Window");
        if (!Read_Rates(true)) {
            return Grid_Print_End::Read_Failed;
        }
        // Each row searches the grid as a repeating pattern, its cell the
        // distance between heads over the columns, with no smallest window.
        State.Reports.Slide_Table = Slide_Table_Array{};
        for (int I = 1; I <= 3; ++I) {
            Compute_Slide_Size(G, S, State.Cur_Test, State.Stats, State.Reports.Slide_Table, I);
        }
        Printer.Next_Report(QStringLiteral("audit-sliding-window"));
        Run.Print.Window_Summary(Printer(), State);
        if (Failed()) {
            return Grid_Print_End::Printer_Failed;
        }
    }
    return Grid_Print_End::Printed;
}

// ---------------------------------------------------------------------------
// The window's commands

namespace {

// The dialog kept under Parent between showings; without a Parent, one
// for this showing only, held by Own.
template <typename Dialog>
Dialog& Kept_Dialog(Program_State& State, QWidget* Parent, std::unique_ptr<Dialog>& Own) {
    if (Parent != nullptr) {
        // Only direct children are searched, so a dialog of the same type under another child is
        // not reused.
        if (auto* Kept = Parent->findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly)) {
            return *Kept;
        }
        // Parented to Parent, the new dialog is owned by it and found again at the next showing.
        return *new Dialog(State, Parent);
    }
    // Without a parent, Own holds the dialog, and it is destroyed when the caller's Own goes out
    // of scope after the modal run.
    Own = std::make_unique<Dialog>(State);
    return *Own;
}

} // namespace

void Print_Grid_Command(Full_Grids& Window, const Grid_Print_Services& Services) {
    Program_State& State = Window.State();
    State.Reports.Print_Err = false;
    // The densogram report prints no SC windows from here.
    State.Stats.SC_Win_Cols = 0;
    // Dialog_Return is cleared before the dialog runs.
    State.Shell.Dialog_Return = 0;
    const QString Title = Window.Caption();
    const std::string Folder = Window.List_Folder();
    // The wrapper copies the test printer maker, caption and folder. With no maker it opens the
    // system printer under the window's caption and list folder.
    const auto Make = [Make = Services.Make_Printer, Title, Folder] {
        return Make ? Make() : platform::Open_Printer(Title, QString::fromStdString(Folder));
    };

    // A hidden densogram means the 3-D view is showing.
    if (Window.Pic_Densogram->isHidden()) {
        // The 3-D view prints at once.
        std::unique_ptr<platform::Canvas> Printer = Make();
        Printer->Name_Documents(QStringLiteral("grid-3d-view"));
        Print_3DG(Window, *Printer);
        return;
    }

    std::unique_ptr<Print_Grid_File> Own;
    Print_Grid_File& Dialog = Kept_Dialog(State, &Window, Own);
    // A kept dialog still holds the last showing's services, so they are overwritten each time,
    // with the printer maker replaced by the wrapper.
    Dialog.Services = Services;
    Dialog.Services.Make_Printer = Make;
    Dialog.Grid_Path = Window.Selected_Path();
    // Both reports start ticked at every showing.
    Dialog.Chk_Prt_Grid->setChecked(true);
    Dialog.Chk_Prt_Dens->setChecked(true);
    platform::Ui().Run_Modal(Dialog);
    // The reports re-read the file into the shared grid, so the window shows its grid anew.
    Window.Show_Grid();
}

void Run_Print_Grid_Opts(Program_State& State, const std::string& Grid_Path, QWidget* Parent,
                         QPoint Position_Twips, const Grid_Print_Services& Services) {
    std::unique_ptr<Print_Grid_Opts> Own;
    Print_Grid_Opts& Dialog = Kept_Dialog(State, Parent, Own);
    Dialog.Services = Services;
    Dialog.Grid_Path = Grid_Path;
    // The caller works out the position in twips; it becomes pixels only here, at the move.
    Dialog.move(platform::Twips_To_Pixels(Position_Twips));
    platform::Ui().Run_Modal(Dialog);
}

} // namespace olpra
