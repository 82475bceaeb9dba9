// The layout drawing report: the layout to scale under the header and the
// sprinkler table, with numbered axes, blocked areas, lines, coverage
// symbols, the heads' profile numbers and the grid-size caption.
#pragma once

#include <QString>

#include "common/state.h"

namespace olpra {

namespace platform {
class Canvas;
}

// One page, its document ended.  Grid_Caption is the layout window's
// grid-size caption ("&Grid Size: ...").  A printer failure is reported once
// and ends the report.
void Print_Layout(platform::Canvas& Printer, Program_State& State, const QString& Grid_Caption);

} // namespace olpra
