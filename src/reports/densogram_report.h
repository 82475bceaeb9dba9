// The printed densogram of an overlap evaluation: one page with the report
// header, the statistics box and the application-rate map of one whole
// spacing area, its SC windows, laterals and heads.
#pragma once

#include "common/state.h"
#include "engine/grid_pattern.h"
#include "engine/overlap.h"
#include "platform/canvas.h"

namespace olpra {

// Prints the page and ends the document.  The shared evaluation (pattern,
// statistics, SC windows) must be current.  Inputs are the overlap window's
// controls, which a rebuild of the pattern reads; Measured is the kept
// measured grid of a full-grid source (null for a profile).  Leaves the
// pattern refined for paper (Grid_Refine 1, 2 or 4) and Dens_Cell_Size 50;
// for a single row Head_Spc and Lat_Spc are exchanged once more.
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
