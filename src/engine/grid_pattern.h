// The overlapped application-rate pattern of identical sprinklers built from
// the full-grid test of one of them, and the quarter turn of the shared grid.
//
// Keeping the measured grid.  Prepare_Grid_Pattern (and Calc_Overlap with
// grid data, which calls it) consumes the measured grid in Cur_Grid: on
// return Cur_Grid holds the pattern, and overlapping that again would overlap
// an overlap.  A caller that overlaps the same grid more than once (the
// overlap window on every input change, the result windows before they
// print, any recomputation after Double_Grid) keeps a pristine copy:
//
//     Read_Grid_File(...);                                // the measured grid
//     const Measured_Grid Measured = Keep_Measured_Grid(State.Grid);
//     ...
//     // before every overlap, the first one included:
//     Restore_Measured_Grid(Measured, State.Grid);
//     Calc_Overlap(State.Grid, State.Spacing, ...);
//
// or, calling the engine's grid branch directly,
//
//     Prepare_Grid_Pattern(Measured, State.Grid, State.Spacing, ...);
//
// which builds from the copy and never from what Cur_Grid holds.  Reading the
// grid file again before each overlap does the same, at the cost of the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/state.h"
#include "engine/overlap.h"

namespace olpra {

// The measured grid of a single-sprinkler full-grid test, as the grid reader
// leaves it in the Grid_State: the catch values (depth x storage scale, the
// head's cell holding 9999 when the head stands in a cell), their counts,
// the head position and the type code that says where the head stands.
struct Measured_Grid {
    Float_Grid Cur_Grid;
    std::int16_t Grid_Rows = 0;
    std::int16_t Grid_Cols = 0;
    std::int16_t Head_Row = 0;
    std::int16_t Head_Col = 0;
    std::string Grid_Type_Code;

    bool Empty() const { return Cur_Grid.Empty(); }
};

// A copy of the measured grid in Grid; take it right after the grid file is
// read and before the first overlap.
Measured_Grid Keep_Measured_Grid(const Grid_State& Grid);

// Puts the measured grid back into Grid: Cur_Grid, its counts, the head
// position and the type code; Mirror_Rows, Mirror_Cols and Grid_Refine become
// 1.  The cell sizes are left as they are.
void Restore_Measured_Grid(const Measured_Grid& Measured, Grid_State& Grid);

// True when the type code says the head stands between cells ("0" English,
// "9" metric; blanks around the code do not count): at the common corner of
// cells (Head_Row, Head_Col) and (Head_Row + 1, Head_Col + 1).
bool Head_Between_Cells(const std::string& Grid_Type_Code);

// Replaces the value of the head's cell (Head_Row, Head_Col), whatever it
// holds, by the mean of its neighbours below, above, right and left (summed
// in that order as 32-bit floats) that lie in rows 1 to Grid_Rows and columns
// 1 to Grid_Cols: an edge cell takes the mean of three, a corner cell of two.
// A cell without a neighbour, a head outside the grid or a head between cells
// leaves the grid as it is.
void Fill_Head_Cell(Grid_State& Grid);

// The application rate per hour in display units of a catch value stored as
// depth x Value_Round and caught in Test_Minutes:
// Value / Test_Minutes x 60 / Value_Round x Depth_Factor.
float Catch_To_Rate(float Value, float Test_Minutes, std::int16_t Value_Round, float Depth_Factor);

// Turns the shared grid a quarter turn clockwise (row 1 drawn at the top,
// column 1 at the left).  Rows and Cols are the numbers of rows and columns
// of Cur_Grid to turn; the new grid has Cols rows and Rows columns and new
// cell (i, j) = old cell (Rows + 1 - j, i).  Head_Row becomes the old
// Head_Col and Head_Col becomes Rows + 1 - the old Head_Row: the head's cell
// of a head in a cell.  (For a head between cells, at the corner after cell
// (Head_Row, Head_Col), this names the cell one column right of the cell
// before the turned corner; Prepare_Grid_Pattern corrects that, this
// procedure follows its formula.)  Cur_Grid is re-dimensioned to rows 0 to
// Cols + 1 and columns 0 to Rows + 1, row 0, column 0 and the extra last row
// and column holding 0.  Rows and Cols come back exchanged, the new row and
// column counts; the source counts Src_Rows and Src_Cols of the pattern
// computation are the variables passed.  Grid_Rows and Grid_Cols are not
// touched.  Returns false, changing nothing, when a count is negative or
// Cur_Grid does not hold rows 1 to Rows and columns 1 to Cols.
bool Rotate_Grid(Grid_State& Grid, std::int16_t& Rows, std::int16_t& Cols);

// One head of the overlap of a grid, in the order in which its water is
// added.  The pattern cell whose position is X along the laterals and Y across
// them lies dx = X + |P| (head before the first column) or X - |P| (otherwise)
// and dy = Y - Q from it.  Quarter_Turns counts the quarter turns that the
// source grid has been given when this head lays its water.
struct Grid_Pattern_Head {
    float X = 0; // along its lateral before any shift
    float P = 0; // along its lateral, shift included
    float Q = 0; // position of its lateral across the laterals
    bool Before_First_Col = false;
    int Quarter_Turns = 0;
};

struct Grid_Pattern_Heads {
    std::vector<Grid_Pattern_Head> Heads;
    // Turns given in all, the ones after the last head included.
    int Total_Turns = 0;
    // Spacing_Too_Small (the list then incomplete) when a walk of heads or
    // laterals cannot be laid (Walk_Positions, engine/overlap.h).
    Overlap_Status Status = Overlap_Status::Ok;
};

// The heads that Prepare_Grid_Pattern lays for the current inputs, with the
// turns of a part-circle source grid.  Spacing must hold the distances as the
// pattern uses them: for Single Row the pattern width in Head_Spc and the
// distance between heads in Lat_Spc.  Single Head lays no head.
Grid_Pattern_Heads Grid_Pattern_Head_List(const Spacing_Inputs& Spacing,
                                          const Test_Info_Rec& Cur_Test,
                                          const Overlap_Inputs& Inputs);

// Builds the overlap pattern of the single-sprinkler grid in Grid (the
// measured grid as the grid reader leaves it) for the spacing inputs; the
// grid branch of Calc_Overlap.  Reads Catch_Spc of Profile (the grid's
// catchment spacing, in its own distance unit), Dist_Factor, Depth_Factor and
// Depth_Round (the storage scale Value_Round) of Units, Test_Duration and
// Degree_Of_Arc of Cur_Test and Chk_Offset of Inputs.  Sets Test_Minutes of
// Profile.  The head cell is filled from its neighbours (Fill_Head_Cell), the
// catches become rates; Single Head refines that grid once with Double_Grid
// and it is the pattern (cell sizes Catch_Spc x Dist_Factor / 2).  The other
// types lay the grid, turned by quarter turns for part-circle sprinklers,
// around every head of the spacing and add what each reads by bilinear
// interpolation.  The result is in Cur_Grid with Grid_Rows, Grid_Cols,
// Row_Catch_Spc and Col_Catch_Spc; Mirror_Rows, Mirror_Cols and Grid_Refine
// are 1; Single Row leaves
// Head_Spc and Lat_Spc exchanged.  Head_Row and Head_Col name the head's cell
// (or, for a head between cells, the cell before its corner) of the source
// grid as the last turns left it.
//
// The measured grid is consumed: see the head of this file for keeping it.
// Statuses: Bad_Source_Grid when the grid has no rows or columns, its values
// are missing from Cur_Grid or the head lies outside it; Bad_Test_Duration
// when the test duration is not a positive number; Bad_Distances when a
// spacing distance, Catch_Spc, Dist_Factor or Depth_Round is not positive;
// Bad_Grid_Size when the pattern would hold more than Max_Grid_Cells cells;
// Spacing_Too_Small when its heads cannot be laid (Grid_Pattern_Head_List).
// On a status other than Ok nothing is changed.
Overlap_Status Prepare_Grid_Pattern(Grid_State& Grid, Spacing_Inputs& Spacing,
                                    Radial_Profile& Profile, const Unit_Set& Units,
                                    const Test_Info_Rec& Cur_Test, const Overlap_Inputs& Inputs);

// The same, built from the measured grid kept in Measured whatever Grid
// holds (Restore_Measured_Grid, then the above): on Ok Grid holds the
// pattern of the measured grid; on any other status Grid is left as it was.
Overlap_Status Prepare_Grid_Pattern(const Measured_Grid& Measured, Grid_State& Grid,
                                    Spacing_Inputs& Spacing, Radial_Profile& Profile,
                                    const Unit_Set& Units, const Test_Info_Rec& Cur_Test,
                                    const Overlap_Inputs& Inputs);

// Calc_Overlap for the data in hand.  With full-grid data and a kept measured
// grid the pattern is always built from that copy (so a grid that was
// overlapped or refined before is never overlapped again); otherwise
// Calc_Overlap works on what Grid holds.
Overlap_Status Rebuild_Overlap(Grid_State& Grid, Spacing_Inputs& Spacing,
                               const Radial_Profile& Profile, const Unit_Set& Units,
                               const Test_Info_Rec& Cur_Test, const Overlap_Inputs& Inputs,
                               const Measured_Grid* Measured);

} // namespace olpra
