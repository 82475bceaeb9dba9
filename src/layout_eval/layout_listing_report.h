// The layout grid listing: one value per layout unit, banded over as many
// pages as needed, head cells boxed and the SC windows outlined, every page
// under the header, the statistics block and a caption naming the unit.
#pragma once

#include "common/state.h"

namespace olpra {

namespace platform {
class Canvas;
}

// One print job, ended here unless a page header's printer failure ended it.
void Print_Layout_Listing(platform::Canvas& Printer, Program_State& State);

} // namespace olpra
