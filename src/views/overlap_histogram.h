// The overlap window's histogram command: evaluates the spacing that the
// window shows and opens a new histogram window drawn for it, around the
// mean, or over absolute rate classes while "Histogram as %" is on.
#pragma once

#include "common/state.h"
#include "views/result_frm.h"

namespace olpra {

class Histogram_Window;

// Checks and evaluates the spacing, counts the cells in their classes, then
// opens and draws a new Histogram_Frm, or a HistogramA_Frm while Hist_Pct is
// on.  Null when the command was refused; the reason was shown then.
Histogram_Window* Show_Histogram(Program_State& State, const Overlap_Command_Inputs& Command,
                                 const Result_Services& Services);

// Counts the cells of the evaluation the shared state holds (overlap,
// statistics and SC just computed from Source and Inputs) in their classes,
// then opens and draws a new Histogram_Frm, or a HistogramA_Frm while
// Hist_Pct is on.
Histogram_Window* Open_Histogram(Program_State& State, const Overlap_Source& Source,
                                 const Overlap_Inputs& Inputs, const Result_Services& Services);

} // namespace olpra
