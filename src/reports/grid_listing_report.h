// The grid listing: the application rate of every catch can of a grid file,
// row by row, under the report header, with the title line naming the unit.
#pragma once

#include "common/state.h"

namespace olpra {

namespace platform {
class Canvas;
}

// Prints the listing of the grid in State (as the grid reader left it, with
// Test_Minutes set) on the page the report header began, and ends the
// document.
void Print_Grid_Listing(platform::Canvas& Printer, Program_State& State);

} // namespace olpra
