// The grid listing: the application rate of every catch can of a grid file,
// row by row as the cans stood, under the report header, with a numbered
// column heading, row numbers, two rules and a bold title line naming the
// resolution and unit of the numbers.
#pragma once

#include "common/state.h"

namespace olpra {

namespace platform {
class Canvas;
}

// Prints the listing of the grid in State (as the grid reader left it, with
// Profile.Test_Minutes set) on the page the report header began, and ends
// the document.  The font shrinks by quarter points from 10 down to 3 until
// the larger of the row and column counts times the width of "0000 " is at
// most 8000 twips; cells are the width of "0.000 " apart each way.  The head
// cell prints "   *"; a test duration that is not a positive number leaves
// every rate blank rather than printing a made-up one.  On return the
// printer is in its default coordinates, font size 10, not bold.
//
// A printer failure while the listing prints is reported as the header does
// ("Printer Error", document ended, Print_Err set); any other failure with
// its own text, the document ended.
void Print_Grid_Listing(platform::Canvas& Printer, Program_State& State);

} // namespace olpra
