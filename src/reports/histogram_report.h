// The printed histograms: the frequency distribution of the cells around
// their mean (41 classes of 5 % of the mean, "Drier" to "Wetter"), and the
// histogram in classes of the values themselves with its table of shares.
#pragma once

#include <QColor>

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

// The face of the bar of class K (0 to 40), on the screen and on paper: from
// white (class 0) to deep blue (class 40), (g, g, 255) with
// g = 255 - K x 255 / 41 rounded, halves to even.
QColor Histogram_Shade(int K);

// Bar K of a histogram chart, class K at x = 2K, V high: its back right and
// top edges Dy up and 0.75 to the right, the three receding edges, the face
// in Histogram_Shade(K) and its outline in the drawing colour.  Leaves the
// fill style transparent.
void Draw_Histogram_Bar(platform::Canvas& P, int K, double V, double Dy);

// The dashes around the class axis's middle label and the two arrows, at
// height Ya, the arrow heads Head high: pointing left to "Drier" and right
// to "Wetter".
void Draw_Histogram_Arrows(platform::Canvas& P, double Ya, double Head);

// The rate at the centre of absolute class K, the class the engine counts
// around it (classes are Top / 41 wide), as the histograms label it.
float Absolute_Class_Rate(float Top, int K);

} // namespace olpra
