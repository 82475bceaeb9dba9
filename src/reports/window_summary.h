// The sliding-window summary: the 1 %, 5 % and 10 % SC windows of the
// evaluated grid side by side on one page, each with its size, the mean, the
// scheduling coefficient and the driest and wettest window means.
#pragma once

#include "common/state.h"
#include "platform/canvas.h"

namespace olpra {

// Prints the page from Slide_Table (rows 1 to 3) and the shared statistics,
// and ends the document.  The statistics box shows the 5 % window's
// coefficient under its label; Stat_SC and SC_Window_Pct are put back
// afterwards.  A dry grid prints "N/A" for the shares of its mean.  When the header
// fails the report stops there (Print_Err set); a printer failure later on
// is reported as the header reports one, ends the document and sets
// Print_Err.
void Print_Window_Summary(platform::Canvas& Printer, Program_State& State);

// The page of an overlap evaluation, whose shared distances stand as its
// pattern uses them: as Print_Window_Summary, but a Single Row's statistics
// box names the spacing as typed (Typed_Spacing_Order) while the window
// figures measure the pattern's cells.  The distances are left as found.
void Print_Overlap_Window_Summary(platform::Canvas& Printer, Program_State& State);

} // namespace olpra
