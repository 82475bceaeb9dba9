// The coverage of a layout: every placed sprinkler's measured pattern,
// turned by its rotation and scaled by its arc and run time into rates per
// hour, sampled by bilinear interpolation into every inside cell of the
// layout's Cell_Map.  The fill works on its own test record, grid and unit
// factors; nothing program-wide changes but the layout itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/layout_state.h"

namespace olpra {

struct Fill_Inputs {
    // The folder of the sprinklers' data files (a path: UTF-8).
    std::string Data_Folder;
    // The unit system in use (English_System or Metric_System).
    std::int16_t Unit_System = 1;
    // The mark that the program writes into the records and grids made by
    // the user.
    std::string User_Created_Tag;
    // Patterns are kept during the fill and reused by heads that share one.
    bool Use_Cache = true;
    // Told, before each sprinkler, how many remain (that one included).
    std::function<void(int Remaining)> Progress;
};

enum class Fill_Failure {
    None,
    // A grid file that the grid reader refused; Message is the reader's
    // text and Damaged whether the file was no grid file.
    Grid_Refused,
    // A grid file without a head cell: "Bad file - " and the file's path.
    Bad_File,
    // Data that make no rates: "Invalid data in Sprinkler: " name, model
    // and nozzle of the failing head's report row.
    Invalid_Data,
};

struct Fill_Outcome {
    Fill_Failure Failure = Fill_Failure::None;
    std::string Message; // Windows-1252
    bool Damaged = false;
    // The failing head's data file (a path: UTF-8, one separator between
    // folder and name) and why it makes no pattern, in words for the user,
    // with what to do where the user can do something (UTF-8).
    std::string File;
    std::string Reason;
    // The head the fill stopped at (0 when it did not fail).
    int Failed_Head = 0;
    // How many patterns were derived and how many reused from the cache.
    int Patterns_Built = 0;
    int Patterns_Reused = 0;
};

// The path of data file Name in Folder, with one separator between them.
std::string Data_File_Path(const std::string& Folder, const std::string& Name);

// Fills Lay.Cell_Map from the heads in their present order (the caller has
// sorted them by file), rebuilding Head_Info and Num_Profiles; sets
// Lay_Cancel when it fails.  Cells marked -1 and the border ring are never
// written.
Fill_Outcome Fill_Layout_Grid(Layout_State& Lay, const Fill_Inputs& In);

} // namespace olpra
