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

// Where the grid of a W x H layout lies on a page of Wp x Hp dots whose
// table ends at T: C dots per grid unit (60, 30, or a smaller whole number on
// a crowded page, never below 1) and the grid's top-left corner (X0, Y0),
// centred across the page and in the area below the table.
struct Layout_Page_Geometry {
    int C = 1;
    double X0 = 0;
    double Y0 = 0;
};
Layout_Page_Geometry Layout_Geometry(double Wp, double Hp, double T, int W, int H);

// One page, its document ended.  Grid_Caption is the layout window's
// grid-size caption ("&Grid Size: ...").  A printer failure is reported once
// and ends the report.
void Print_Layout(platform::Canvas& Printer, Program_State& State, const QString& Grid_Caption);

} // namespace olpra
