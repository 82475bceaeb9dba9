// The overlap window's grid commands: the evaluation they share, the overlap
// grid as clipboard text, and the refinement of the grid before it is saved.
#pragma once

#include <optional>
#include <string>

#include "common/state.h"
#include "engine/grid_pattern.h"
#include "overlap/evaluation.h"

namespace olpra {

// Why a grid command did not run: the text to show (title "Overlap") and
// whether a beep comes first.
struct Grid_Command_Refusal {
    std::string Text;
    bool Beep = true;
};

// Takes the spacing from the boxes as every command does (after checking it)
// and builds the overlap pattern unless the grid holds it already, unrefined.
// No statistics.  With Single Row the distances end exchanged as the pattern
// uses them.
std::optional<Grid_Command_Refusal> Prepare_Overlap_Grid(Program_State& State,
                                                         const Spacing_Boxes& Boxes,
                                                         const Overlap_Inputs& Inputs,
                                                         const Measured_Grid* Measured);

// A value in the general number format: its shortest text of up to seven
// significant digits, "." as the decimal point in every locale and a zero
// before it ("0.5", "0.75", "1", "-0.25", "1E-05").
std::string General_Number_Text(float Value);

// Rows 1 to Grid_Rows of the grid, columns 1 to Grid_Cols: every value
// followed by a Tab, every row by CR LF (the line end that editors and
// spreadsheets here take as one).  No mirrored or repeated copy of the
// pattern.
std::string Grid_Clipboard_Text(const Grid_State& Grid);

// The screen factors of a refinement: the screen's width in twips over 9600
// and its height in twips over 7200.
struct Screen_Factors {
    double W = 1;
    double H = 1;
};
Screen_Factors Current_Screen_Factors();

// Refines the grid about to be saved as the densogram would draw it: the cell
// c is 8 pixels on a screen taller than 7200 twips, else 6, and W and H the
// pattern's extent in cells of c.  With the densogram size at "Automatic"
// (Slider 0) the grid is doubled once when the overlap catchment spacing is
// automatic and the doubled picture with its margins fits 500 x 340 (times
// the screen factors); with a size from 120 % (Slider 6 and up) it is doubled
// once when the catchment spacing is automatic; otherwise it stays as
// computed.  Grid_Refine ends 1, or 2 after a doubling.  A part-circle
// sprinkler's pattern is refined as a profile's, so that its head stays in
// the cell where it stood.  True when the grid was doubled.
bool Refine_Grid_For_Save(Program_State& State, int Slider, bool Automatic_OVS,
                          const Screen_Factors& Screen);

} // namespace olpra
