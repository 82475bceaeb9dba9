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
#include "profiles/record_moves.h"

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
    // Profile: the record's bytes as the file held them when it was read;
    // none until then.  A reading of the record that finds other bytes
    // under its number works from these.
    std::optional<Test_Info_Rec> Record_Bytes = std::nullopt;

    // The grid file's full path: the folder, a separator unless it ends with
    // one, and the name.
    std::string Grid_Path() const;
};

// What an evaluation of the overlap window is made with besides its data
// and spacing: the unit system it shows its data in, its SC window and the
// arc it assumes (0 for none).  The window keeps its own while another
// window is active, whatever that window puts in the shared state.
struct Overlap_Settings {
    std::int16_t Unit_System = English_System;
    std::int16_t SC_Window_Pct = 5;
    std::int16_t Assumed_Arc = 0;

    friend bool operator==(const Overlap_Settings&, const Overlap_Settings&) = default;
};

// Reads a grid file into the shared state (the grid window's reader); an
// error text when it could not.
using Grid_File_Reader =
    std::function<std::optional<std::string>(const std::string& Path, Program_State& State)>;

// Follows the profile window's writes to the source's profile file: the
// record's new number, or its new bytes when it was saved over itself.
void Follow_Record(Overlap_Source& Source, const Record_Moves& Moves);

// Whether two measured grids hold the same catches at the same places.
bool Same_Measured_Grid(const Measured_Grid& A, const Measured_Grid& B);

// Reads the source's data into the shared state again: the profile record
// (Reread_Record: under its number while the file holds its bytes there,
// else the kept bytes), or the grid file through Read_Grid (whose kept
// measured grid then replaces the source's).  Either way the unit set of the data is put in force
// by the one rule for every record (Set_Units_For_Data): metric data in metric, English data as
// Unit_System says; a grid is metric by its type code.  An error text the caller shows when it
// could not; then the shared data are as they were.  Other_Test (when
// given) tells whether the file holds other data than the source kept (a
// profile record of another test under its number, a grid of other
// catches), so that the source went on with its own.
std::optional<std::string> Reload_Source(Program_State& State, Overlap_Source& Source,
                                         const Grid_File_Reader& Read_Grid,
                                         bool* Other_Test = nullptr);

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

// "Offset must be at least 0 and less than the distance between heads".
std::string Offset_Message();
// "Pattern width must be at least the distance between laterals".
std::string Pattern_Width_Message();

// The offset box of an Offset or Double Row spacing: the offset must lie at
// 0 or above and below the distance between heads (box 1), or the heads of
// the shifted laterals would not repeat every spacing.  The message when it
// does not; nothing for the types that take no offset from the box.
std::optional<std::string> Check_Offset_Box(std::int16_t Spc_Type, const Spacing_Boxes& Boxes);
// The pattern-width box of a Double Row: at least the distance between the
// laterals (box 2), or the two laterals would not lie within it.
std::optional<std::string> Check_Pattern_Width_Box(std::int16_t Spc_Type,
                                                   const Spacing_Boxes& Boxes);

// Checks the distances a command is about to use, as the box handlers check
// them on Enter and on leaving a box, so that a command run right after
// typing (a menu or a toolbar button takes no focus) uses nothing they would
// refuse: heads and laterals (for Double Row also the pattern width) above 0,
// at most the upper limit and, except for Single Row, at least the lower
// limit; the offset at most the upper limit and as Check_Offset_Box wants
// it; the pattern width as Check_Pattern_Width_Box wants it.  Single Head
// uses no box.  The message to show (title "Overlap") when they do not.
std::optional<std::string> Check_Spacing_Boxes(const Program_State& State,
                                               const Spacing_Boxes& Boxes);

// The SC window box: the percentage of one spacing area its text asks for,
// or nothing when the window must refuse it ("SC window must be between 1
// and 10").
std::optional<std::int16_t> SC_Window_Box_Percent(const std::string& Text);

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

// What a pattern built now from the shared state would be built from: the
// spacing inputs as they stand (read from the boxes, Single Row in the
// user's order), the manual overlap catchment spacing in force and the
// "Repeating" box of Inputs, Assumed_Arc, and a print of the data (the
// record, the radial profile, the unit factors and scales, the measured
// grid of a full-grid source).  Its Grid_Print is left 0.
Pattern_Basis Overlap_Pattern_Basis(const Program_State& State, const Overlap_Inputs& Inputs,
                                    const Measured_Grid* Measured);

// A print of the grid as it stands: its values, sizes, mirrors, refinement,
// cell sizes and head position.
std::uint64_t Grid_Print(const Grid_State& Grid);

// Whether the grid holds the pattern an evaluation would build now: it was
// built from the same basis, and it is unrefined and unchanged since.
bool Overlap_Pattern_Current(const Program_State& State, const Overlap_Inputs& Inputs,
                             const Measured_Grid* Measured);

// Builds the overlap pattern unless it is current (Overlap_Pattern_Current),
// then (with Stats_And_SC) the grid statistics and the scheduling
// coefficient of a window of SC_Window_Pct percent of one spacing area.
// With Single Row the shared distances end exchanged as the pattern uses
// them (the pattern width in Head_Spc), whether or not the pattern was
// rebuilt.
Overlap_Status Evaluate_Overlap(Program_State& State, const Overlap_Inputs& Inputs,
                                const Measured_Grid* Measured, bool Stats_And_SC);

// "Sprinkler arc must be above 0 degrees to assume another arc".
std::string Arc_Assumption_Refusal();

// Rewrites the profile in memory as if the sprinkler had covered Assumed
// degrees, with f = Assumed / the record's arc (single precision): the arc
// field becomes Assumed, the minutes per revolution f times what they were
// ("##0.0", cut to the field), and catch values 1 to 60 are divided by f.
// Assumed_Arc is the caller's.  The refusal (Arc_Assumption_Refusal, nothing
// changed) when the record's arc is not above 0.
std::optional<std::string> Apply_Assumed_Arc(Test_Info_Rec& Cur_Test, Radial_Profile& Profile,
                                             std::int16_t Assumed);

// Win_Cells for the current pattern and SC_Window_Pct, then the SC search.
void Compute_Overlap_SC(Program_State& State);

} // namespace olpra
