// The grid listing: the evaluated rates as numbers, one per cell, with the
// driest and wettest SC windows boxed, the heads and laterals of the spacing
// marked, a statistics panel below and the unit named in a title line.  A
// full-circle full grid of more than 60 rows at triangular, equilateral or
// offset spacing prints as two half pages, each its own document.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

#include "common/state.h"
#include "platform/canvas.h"

namespace olpra {

// Prints the listing of Cur_Grid and ends the document.  Part 0 lists the
// whole pattern with its mirror images, Part 1 the computed cells only.
// Chk_Offset is the overlap window's "Repeating" box (1 ticked), which the
// spacing diagram follows.  When the header fails the report stops there
// (Print_Err set); a printer failure later on is reported as the header
// reports one, ends the document and sets Print_Err.  Leaves every shared
// variable as it found it.
void Print_SC_Report(platform::Canvas& Printer, Program_State& State, std::int16_t Part,
                     std::int16_t Chk_Offset);

// One half of a tall full grid: " (Upper Half)" prints the upper half, any
// other suffix the lower; the suffix ends the title line.
void Print_SC_Report_Half(platform::Canvas& Printer, Program_State& State,
                          const std::string& Suffix);

// The listing's font size: from 10 points down in quarter points to the first
// size at which N cells of the width of "0000 " span at most 8000 units of
// the scale in force (twips), or 3 points, however wide that is.  Leaves the
// font at that size.
double Fit_Listing_Font(platform::Canvas& Printer, int N);

// A listed value: Value x Depth_Round rounded to a whole number,
// right-aligned in four characters; a longer number is kept whole.
QString Listing_Cell_Text(float Value, std::int16_t Depth_Round);

// The text of a mean's ratio to the mean, "##0%", or "N/A" for a mean of 0.
QString Ratio_To_Mean_Text(float Window_Mean, float Mean);

} // namespace olpra
