// What every command of the overlap window does before it shows a result:
// take the spacing from the window's boxes, check it, build the overlap
// pattern when it is not current, and compute the statistics and the
// scheduling coefficient.  Also the source of the data that an evaluation
// reads, so that the window and the result windows can read it again.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/state.h"
#include "engine/grid_pattern.h"
#include "engine/overlap.h"

namespace olpra {

// The data an evaluation works on.
struct Overlap_Source {
    std::int16_t Kind = Source_Profile;
    // Profile: the full path of the profile file and the record's number
    // (from 1).  Grid: the grid file's name and its folder, in full.
    std::string Data_File;
    std::string Data_Folder;
    std::int16_t Record_No = 0;
    // Grid: the measured grid as read, so that every overlap starts from it.
    std::shared_ptr<const Measured_Grid> Measured;

    // The grid file's full path: the folder, a separator unless it ends with
    // one, and the name.
    std::string Grid_Path() const;
};

// Reads a grid file into the shared state (the grid window's reader); an
// error text when it could not.
using Grid_File_Reader =
    std::function<std::optional<std::string>(const std::string& Path, Program_State& State)>;

// Reads the source's data into the shared state again: the profile record
// (its unit set applied), or the grid file through Read_Grid (whose kept
// measured grid then replaces the source's).  An error text the caller shows
// when it could not; then the shared data are as they were.
std::optional<std::string> Reload_Source(Program_State& State, Overlap_Source& Source,
                                         const Grid_File_Reader& Read_Grid);

// The four spacing boxes of the overlap window, entry i for box i (entry 0
// unused).
using Spacing_Boxes = std::array<std::string, 5>;

// The number in a spacing box: its leading number.
float Box_Number(const std::string& Text);

// The largest distance a spacing box takes: 100 catchment spacings, in the
// display unit of the boxes.
float Upper_Spacing_Limit(const Program_State& State);
// The smallest distance between heads or laterals: an eighth of the radius
// of throw.
float Lower_Spacing_Limit(const Radial_Profile& Profile);

// "Spacing limited to 100 feet  ": the upper limit as a plain number.
std::string Upper_Limit_Message(const Program_State& State);
// "Spacing limited to 5 feet  ": the lower limit as a whole number ("###").
std::string Lower_Limit_Message(const Program_State& State);

// Checks the distances a command is about to use: heads and laterals (for
// Double Row also the pattern width) must lie above 0 and at most the upper
// limit, the offset at most the upper limit.  Single Head uses no box.  The
// message to show (title "Overlap") when they do not.
std::optional<std::string> Check_Spacing_Boxes(const Program_State& State,
                                               const Spacing_Boxes& Boxes);

// The spacing boxes as the window keeps them in the shared spacing inputs
// between commands: heads, laterals (Equilateral: heads x 0.866025) and the
// offset as typed.
void Store_Spacing_Boxes(Spacing_Inputs& Spacing, const Spacing_Boxes& Boxes);

// Takes the spacing from the boxes into the shared spacing inputs as the
// commands do: heads and laterals (Equilateral: laterals = heads x 0.866025),
// the offset (Triangular and Equilateral: half the heads), Single Head: both
// distances twice the radius of throw.  For Triangular and Equilateral gives
// the text the offset box then shows ("##0.0").
std::optional<std::string> Read_Spacing_Boxes(Program_State& State, const Spacing_Boxes& Boxes);

// Builds the overlap pattern unless it is current and unrefined, then (with
// Stats_And_SC) the grid statistics and the scheduling coefficient of a
// window of SC_Window_Pct percent of one spacing area.  With Single Row the
// shared distances end exchanged as the pattern uses them (the pattern width
// in Head_Spc), whether or not the pattern was rebuilt.
Overlap_Status Evaluate_Overlap(Program_State& State, const Overlap_Inputs& Inputs,
                                const Measured_Grid* Measured, bool Stats_And_SC);

// Win_Cells for the current pattern and SC_Window_Pct, then the SC search.
void Compute_Overlap_SC(Program_State& State);

} // namespace olpra
