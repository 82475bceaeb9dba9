// The printed histograms: the frequency distribution of the cells around
// their mean (41 classes of 5 % of the mean, "Drier" to "Wetter"), and the
// histogram in classes of the values themselves with its table of shares.
#pragma once

#include "common/state.h"
#include "platform/canvas.h"

namespace olpra {

// Prints the frequency distribution of Hist_Classes / Hist_Max (as
// Calc_Histogram_Pct leaves them) and ends the document.  When the header
// fails the report stops there (Print_Err set); a printer failure later on is
// reported as the header reports one, ends the document and sets Print_Err.
void Print_Histogram(platform::Canvas& Printer, Program_State& State);

// Prints the histogram in absolute classes (as Calc_Histogram_Abs leaves
// them, with Hist_Top and Hist_Cells) with its table, and ends the document.
// Failures as Print_Histogram.
void Print_Histogram_Classes(platform::Canvas& Printer, Program_State& State);

} // namespace olpra
