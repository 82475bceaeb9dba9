// The printed densogram of an evaluated layout: header, sprinkler table,
// statistics block and the coverage refined for print, with the drawing,
// the SC windows and, on request, numbered heads.
#pragma once

#include <functional>

#include "common/state.h"

namespace olpra {

namespace platform {
class Canvas;
}

// One print job of one or two pages.  Hide_SC is called when the print
// copy of the coverage was refined (the SC is not computed then).
void Print_Layout_Densogram(platform::Canvas& Printer, Program_State& State,
                            const std::function<void()>& Hide_SC);

} // namespace olpra
