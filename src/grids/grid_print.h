// Printing from the grid window: the print-options dialog of a grid file
// (its listing and its densogram), the printed 3-D view, and the audit
// report dialog of a water-audit grid.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/state.h"

class QWidget;

namespace olpra {

namespace platform {
class Canvas;
}

class Full_Grids;
class Relief_Table;

// The report procedures the grid window's prints call; the real ones unless
// a test puts its own in.
struct Grid_Reports {
    // The listing of the grid file just read, under the header already
    // printed; ends the document.
    std::function<void(platform::Canvas&, Program_State&)> Grid_Listing;
    // The densogram of the grid file that Read_Grid reads, under the header
    // already printed; ends the document.  False when the file could not be
    // read.
    std::function<bool(platform::Canvas&, Program_State&, const std::function<bool()>& Read_Grid)>
        Grid_Densogram;
    // The SC report (header, statistics box, listing of Cur_Grid).
    std::function<void(platform::Canvas&, Program_State&, std::int16_t Part,
                       std::int16_t Chk_Offset)>
        SC_Listing;
    std::function<void(platform::Canvas&, Program_State&)> Histogram;
    std::function<void(platform::Canvas&, Program_State&)> Window_Summary;

    Grid_Reports();
};

struct Grid_Print_Services {
    // The printer of a run; the system printer when empty.
    std::function<std::unique_ptr<platform::Canvas>()> Make_Printer;
    // The reports.
    Grid_Reports Reports;
};

// The grid window's Print command (a file is selected): the print-options
// dialog from the densogram or the table, the 3-D view printed at once from
// the 3-D view.
void Print_Grid_Command(Full_Grids& Window, const Grid_Print_Services& Services);

// The audit report dialog of the water-audit grid at Grid_Path, shown
// modally at Position_Twips on the screen; returns when it hides.
void Run_Print_Grid_Opts(Program_State& State, const std::string& Grid_Path, QWidget* Parent,
                         QPoint Position_Twips, const Grid_Print_Services& Services);

// ---- The print run of the grid file's dialog ---------------------------------

struct Grid_File_Print_Run {
    bool Grid = false;      // the listing
    bool Densogram = false; // the densogram
    // The sub-heading as typed (code page 1252).
    std::string Sub_Head;
    // The selected grid file, in the folder of the window's list.
    std::string Grid_Path;
    std::function<std::unique_ptr<platform::Canvas>()> Make_Printer;
    // Shows a step's name; the caller lets the screen repaint.
    std::function<void(const QString&)> Status;
    Grid_Reports Print;
};

enum class Grid_Print_End {
    Nothing_Ticked, // a beep (the audit dialog) or nothing (the file's dialog)
    Refused,        // a message said why; nothing printed
    Printed,        // every chosen report printed
    Printer_Failed, // a printer failure was reported; later reports skipped
    Read_Failed,    // the grid file could not be read again; the run ended
};

// The listing (the file read, the header without the title line, the
// listing) and then the densogram (the header again, the densogram), each a
// document of its own, while Print_Err stays clear.  A listing of a grid
// without a test duration is refused before anything prints.
Grid_Print_End Run_Grid_File_Print(Program_State& State, const Grid_File_Print_Run& Run);

// ---- The audit report run ----------------------------------------------------

struct Audit_Print_Choice {
    bool Grid_List = false;
    bool Densogram = false;
    bool Histogram = false;
    bool Sld_Window = false;

    bool Any() const { return Grid_List || Densogram || Histogram || Sld_Window; }
};

struct Audit_Print_Run {
    Audit_Print_Choice Reports;
    std::string Sub_Head;
    // The audit grid file; every report reads it from there.
    std::string Grid_Path;
    std::function<std::unique_ptr<platform::Canvas>()> Make_Printer;
    std::function<void(const QString&)> Status;
    Grid_Reports Print;
};

// The audit's reports from the spacing in State (Spc_Type, Head_Spc,
// Lat_Spc as the audit record gives them): the grid read and turned into
// rates, the statistics and the SC of SC_Window_Pct percent (at least 4
// cells, windows inside the grid), then the listing, the densogram under the
// header and statistics box, the histogram and the sliding-window summary
// (its rows searched at 1, 5 and 10 % over the repeating grid), each a
// document of its own, in that order, while Print_Err stays clear.  A grid
// without a test duration or a zero distance is refused before anything
// prints; a file that cannot be read again ends the run.
Grid_Print_End Run_Audit_Print(Program_State& State, const Audit_Print_Run& Run);

// The number of SC window cells of an audit grid: with c the distance
// between laterals over the rows for Single Row, else the distance between
// heads over the columns, (Head_Spc / c) x (Lat_Spc / c) x Pct / 100 rounded
// (halves to even), at least 4.
std::int16_t Audit_Window_Cells(const Spacing_Inputs& Spacing, std::int16_t Grid_Rows,
                                std::int16_t Grid_Cols, std::int16_t Pct);

// ---- The printed 3-D view ----------------------------------------------------

// The floor point of column C and row R: each row 0.2 of a column right of
// the row behind it.
QPointF Grid_3D_Floor_Point(double C, double R);

// What the printed 3-D view shows besides the surface.
struct Grid_3D_Page {
    int Factor = 2;   // the distortion factor, 1 to 10
    int Head_Col = 0; // the head's cell; 0 when there is none
    int Head_Row = 0;
    bool Audit = false; // an audit with its statistics: the box and windows
    std::array<std::int16_t, 8> SC_Win_Corners{};
};

// Prints the page: the header without the title line, the statistics box
// of an audit, the floor (a green polygon in its black frame), the head as a
// grey dot 0.15 of a column wide, the surface shaded white to blue, the
// frame again, an audit's driest (red) and wettest (yellow, dashed) windows;
// then ends the document.  A failing header stops it; a printer failure
// later is reported as the header does.
void Print_Grid_3D_Page(platform::Canvas& Printer, Program_State& State, const Relief_Table& Table,
                        const Grid_3D_Page& Page);

// The grid window's 3-D view printed at once: its table filled anew, the
// head's cell showing the mean of its neighbours, the page printed.
void Print_3DG(Full_Grids& Window, platform::Canvas& Printer);

} // namespace olpra
