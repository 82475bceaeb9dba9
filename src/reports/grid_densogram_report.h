// The printed densogram of a grid file: its cells refined until they fill
// the page's box, shaded from white to blue, the head in red and, for an
// audit grid, its SC windows.
#pragma once

#include <functional>

#include "common/state.h"

namespace olpra {

namespace platform {
class Canvas;
}

// Reads the grid through Read_Grid (which reports its own failure) and
// prints its densogram on the page the report header began, then ends the
// document.  False when the grid could not be read: the document is then
// ended without the densogram.
bool Print_Grid_Densogram(platform::Canvas& Printer, Program_State& State,
                          const std::function<bool()>& Read_Grid);

} // namespace olpra
