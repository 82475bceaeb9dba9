// The program-wide variables that every evaluation shares, grouped by
// concern.  The application owns one Program_State; engine procedures take
// the groups they read and write as reference parameters, so a test builds
// a state of its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/array2d.h"
#include "common/chart_state.h"
#include "common/compare_state.h"
#include "common/layout_state.h"
#include "common/report_state.h"
#include "common/settings_state.h"
#include "common/shell_state.h"
#include "common/test_info_rec.h"
#include "common/unit_set.h"

namespace olpra {

// Unit systems.
inline constexpr std::int16_t English_System = 1;
inline constexpr std::int16_t Metric_System = 2;

// The units in force: the values a window that keeps its evaluation keeps
// with it.
struct Unit_Values {
    // How the current data are shown.
    Unit_Set Cur_Units;
    // Storage scale of depths in force: 1000 English, 10 metric.
    std::int16_t Value_Round = 1000;
    // The display system chosen for the data in force.
    std::int16_t Unit_System = English_System;
};

struct Unit_State : Unit_Values {
    // Told which system's menu item is to be ticked whenever a unit set is
    // put in force; the main window connects its Units menu here.
    std::function<void(std::int16_t Ticked_System)> On_Units_Ticked;
};

// The radial profile of the current leg, as the profile loader leaves it.
inline constexpr int Max_Catch = 60;

struct Radial_Profile {
    // Entry k: the application rate at k x Catch_Spc from the sprinkler, in
    // the rate unit of the current unit set; entry 0 is the sprinkler's own
    // position.
    std::array<float, Max_Catch + 1> Catch_Vals{};
    std::int16_t Num_Catch = 0;
    float Catch_Spc = 0;  // in the record's own distance unit
    float Leg_Extent = 0; // catch cans x spacing, in display distance units
    float Test_Minutes = 0;
    std::int16_t Value_Divisor = 1000;
    float Radius_Throw = 0; // in display distance units
};

// Spacing types.
enum : std::int16_t {
    Rectangular = 1,
    Triangular = 2,
    Equilateral = 3,
    Offset = 4,
    Single_Row = 5,
    Single_Head = 6,
    Double_Row = 7,
};

// Data sources.
inline constexpr std::int16_t Source_Profile = 1;
inline constexpr std::int16_t Source_Full_Grid = 2;

// The spacing inputs of an evaluation, all distances in display units.
struct Spacing_Inputs {
    std::int16_t Spc_Type = Rectangular;
    float Head_Spc = 0;      // between heads along a lateral
    float Lat_Spc = 0;       // between laterals
    float Offset_Dist = 0;   // shift of the heads of every second lateral
    float Pattern_Width = 0; // Double Row: the laterals lie Lat_Spc apart in it
    std::int16_t Data_Source = Source_Profile;
    // The "Repeating" box of an Offset spacing: 1 ticked.  It names the
    // spacing ("Repeating Offset") in the evaluation's captions and prints.
    std::int16_t Repeat_Offset = 0;

    friend bool operator==(const Spacing_Inputs&, const Spacing_Inputs&) = default;
};

// What an overlap pattern was built from.  A pattern is current for an
// evaluation only while the evaluation's own basis equals the one its build
// left, so nothing has to remember to mark it out of date.
struct Pattern_Basis {
    // The spacing as the command read it (Single Row: in the user's order,
    // before the build exchanges the two distances).
    Spacing_Inputs Spacing;
    // The manual overlap catchment spacing in force; 0 for the automatic one.
    float Manual_Step = 0;
    std::int16_t Repeat_Offset = 0; // the "Repeating" box: 1 ticked
    std::int16_t Assumed_Arc = 0;
    // A print of the data the pattern is built from (the record, its radial
    // profile, the unit factors, a full grid's measured values).
    std::uint64_t Data_Print = 0;
    // A print of the grid the build left: any later change of the grid (a
    // refinement, another grid read into it) makes the pattern not current.
    std::uint64_t Grid_Print = 0;

    friend bool operator==(const Pattern_Basis&, const Pattern_Basis&) = default;
};

// The current grid and its companions.  Values lie in rows 1 to Grid_Rows
// and columns 1 to Grid_Cols; row 0 and column 0 exist.
inline constexpr float Head_Marker = 9999.0f;

struct Grid_State {
    Float_Grid Cur_Grid;
    std::int16_t Grid_Rows = 0;
    std::int16_t Grid_Cols = 0;
    std::int16_t Head_Row = 0;
    std::int16_t Head_Col = 0;
    // 2: the rows (columns) cover half the repeating distance and the
    // pattern continues as their mirror image; 1: the whole distance.
    std::int16_t Mirror_Rows = 1;
    std::int16_t Mirror_Cols = 1;
    std::int16_t Grid_Refine = 1;
    // What the overlap pattern in Cur_Grid was built from; empty until an
    // evaluation built one.
    std::optional<Pattern_Basis> Built_From;
    float Row_Catch_Spc = 0; // between the centres of neighbouring columns
    float Col_Catch_Spc = 0; // between the centres of neighbouring rows
    // The type line of the grid file read last: "2" English and "5" metric
    // with the head in a cell, "3" and "6" water audits, "0" and "9" with the
    // head between cells.  A code of 5 or more is metric.
    std::string Grid_Type_Code;
    // The water-audit record of the grid read last (the distances and the
    // layout of a whole irrigated area, 40 characters); empty for a grid
    // around one sprinkler and for a profile.
    std::string Audit_Record;
    // Grid entry under way: 0 none, 1 an existing grid file is being
    // edited, 2 a new grid is being entered.
    std::int16_t Grid_Entry_Mode = 0;
};

// Uniformity figures of the last grid evaluated.
struct Stat_Results {
    float Stat_Mean = 0;
    float Stat_Min = 0;
    float Stat_Max = 0;
    float Stat_DU = 0; // fractions: 1.0 is 100 %
    float Stat_CU = 0;
    float Stat_SC = 0;
    // The scheduling-coefficient window: wanted cell count on entry to a
    // search, actual count afterwards.
    std::int16_t Win_Rows = 0;
    std::int16_t Win_Cols = 0;
    std::int16_t Win_Cells = 0;
    std::int16_t SC_Win_Rows = 0;
    std::int16_t SC_Win_Cols = 0;
    // Zero-based offsets of the first row and column of the driest and the
    // wettest window.
    std::int16_t Dry_Row = 0;
    std::int16_t Dry_Col = 0;
    float Dry_Mean = 0;
    std::int16_t Wet_Row = 0;
    std::int16_t Wet_Col = 0;
    float Wet_Mean = 0;
};

// Scratch of the statistics and distributions: the sorted cell values of the
// last statistics run, or the class counts of the last histogram.  Each
// procedure that fills it says what it leaves there.
struct Hist_State {
    std::vector<float> Hist_Classes;
    // The largest class count of the last histogram, its top class, and the
    // number of cells it counted.
    float Hist_Max = 0;
    float Hist_Top = 0;
    std::int32_t Hist_Cells = 0;
};

// Every member of the shared state is one of three things, and
// common/state_choices.h lists which for each member (a test fails for a
// member that is not there):
// - part of the evaluation each window keeps (Kept_Evaluation): the units
//   in force, the record, profile, spacing with its "Repeating" box, grid,
//   statistics, distributions, report scratch and SC window.  It is in force
//   only while the window's own events run.
// - the state of the one window of its kind, which only its own handlers
//   change: the layout window's Layout, the profile window's Chart and the
//   grid window's selected file (Shell.Cur_File_Name).
// - program-wide on purpose, the same whichever window asks:
//   * Settings: the user's preferences, which every window reads and the
//     store keeps; with them the SC window and the unit system the user
//     chose last anywhere (Chosen_SC_Window_Pct, Chosen_Unit_System), which
//     are the stored default and what a window opened with none open starts
//     in, whichever window was active last.
//   * Shell: the data folder every file dialog starts in, the command line's
//     file, measures of the system font, the constants of the program (its
//     tag, the densogram palette), the user's answers that hold for the
//     whole run (Always_Append, the texts of the last record saved, the
//     spreadsheet sheet count), the main window's child count and settings
//     writer, and Dialog_Return, which a modal dialog hands to the command
//     that ran it within that command.  The names of the spacing types are
//     not state: Spc_Type_Name() gives them from each evaluation's type and
//     "Repeating" box.
//   * Units.On_Units_Ticked: the main window's Units menu, which shows the
//     units of the window its menus serve.
//   * Reports: the organisation's name, the sub-heading last typed for a
//     print and the one printer's error, within one print run.
//   * Compare: the one comparison list, to which every window adds.
struct Program_State {
    User_Settings Settings;
    Shell_State Shell;
    Unit_State Units;
    Test_Info_Rec Cur_Test;
    Radial_Profile Profile;
    Spacing_Inputs Spacing;
    Grid_State Grid;
    Stat_Results Stats;
    Hist_State Hist;
    Report_State Reports;
    Chart_State Chart;
    Compare_State Compare;
    Layout_State Layout;
};

} // namespace olpra
