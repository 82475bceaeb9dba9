// The sliding-window summary: the 1 %, 5 % and 10 % SC windows of the
// evaluated grid side by side on one page, each with its size, the mean, the
// scheduling coefficient and the driest and wettest window means.
#pragma once

#include "common/state.h"
#include "platform/canvas.h"

namespace olpra {

// Prints the page from Slide_Table (rows 1 to 3) and the shared statistics,
// and ends the document.  Leaves Stat_SC as it found it.  When the header
// fails the report stops there (Print_Err set); a printer failure later on
// is reported as the header reports one, ends the document and sets
// Print_Err.
void Print_Window_Summary(platform::Canvas& Printer, Program_State& State);

} // namespace olpra
