// The printed field-area plot: every cell relative to the mean, wettest
// first, against the share of the field, with the straight line fitted to
// them.
#pragma once

#include "common/state.h"
#include "platform/canvas.h"

namespace olpra {

// Prints the plot of Hist_Classes (as Sort_Grid_Values leaves it) and ends
// the document.  When the header fails the report stops there (Print_Err
// set); a printer failure later on is reported as the header reports one,
// ends the document and sets Print_Err.
void Print_Distribution_Curve(platform::Canvas& Printer, Program_State& State);

} // namespace olpra
