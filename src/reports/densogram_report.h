// The printed densogram of an overlap evaluation: one page with the report
// header, the statistics box and the application-rate map of one whole
// spacing area, its SC windows, laterals and heads.
#pragma once

#include "common/state.h"
#include "engine/grid_pattern.h"
#include "engine/overlap.h"
#include "platform/canvas.h"

namespace olpra {

// The bearing of cell (Row, Col) from the centre cell (Centre_Row,
// Centre_Col): the direction clockwise from straight up, in degrees above 0
// and up to 360 (straight up 360, right 90, down 180, left 270; the centre
// itself 90).
float Cell_Bearing(int Row, int Col, int Centre_Row, int Centre_Col);

// Whether cell (Row, Col) of a whole Single Head pattern of Rows x Cols cells
// (mirrored copies included) lies outside a part circle of Arc degrees, which
// starts straight up and runs clockwise: its bearing from the centre cell
// (Rows / 2, Cols / 2, rounded halves to even) is the arc or more, or it is
// the centre cell itself.  Never for an arc of 360 or more.  The value table
// shows these cells as 0 and the printed densogram leaves them white.
bool Outside_Arc(int Row, int Col, int Rows, int Cols, float Arc);

// Prints the page and ends the document.  The shared evaluation (pattern,
// statistics, SC windows) must be current.  Inputs are the overlap window's
// controls, which a rebuild of the pattern reads; Measured is the kept
// measured grid of a full-grid source (null for a profile).  Leaves the
// pattern refined for paper (Grid_Refine 1, 2 or 4) and Dens_Cell_Size 50.
// A single row's distances, which the overlap procedure left exchanged, are
// exchanged back before the statistics box, which so prints them in the
// typed order, and stay so.  A part-circle Single Head leaves the cells
// outside its arc white (Outside_Arc).
//
// Failures: when the header fails the report stops there (Print_Err set).  A
// printer failure later on is reported as the header does ("Printer Error",
// document ended, Print_Err set); a pattern that cannot be rebuilt is
// reported with the engine's text and the document ends after the header
// and box, no stale pattern printed; any other error is shown with its own
// text and ends the document (Print_Err stays clear, as after the header's
// other errors).  Data_Source is always put back.  A
// grid without water prints white; a position that would divide by a zero
// head spacing or pattern width is not marked.
void Print_Densogram(platform::Canvas& Printer, Program_State& State, const Overlap_Inputs& Inputs,
                     const Measured_Grid* Measured);

} // namespace olpra
