// The printed densogram of a grid file: the grid refined to a finer mesh as
// a field of small filled squares shaded from white (no water) to black or
// pure blue (the most water), the head's square black, a thin frame around
// the field and, when an SC result is at hand, the driest window outlined
// solid and the wettest dashed.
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
// ended without the densogram.  Leaves the shared grid refined (doubled
// once; a second and a third time while the doubled grid of R x C values
// would keep (2R + 1) x (2C + 1) single-precision values within 65535 bytes
// and both R and C are below 110 before the doubling; Grid_Refine 2, 4 or
// 8), Data_Max its largest value (the head marker excluded), Dens_Scale
// 255 / Data_Max (0 without water) and Dens_Cell_Size 50.  The field is centred 360 twips left of
// the page's centre line and in the height below the first 2800 twips; one page unit is a twip, a
// square 50 units, painted 4 units over its edges each way.  The SC windows (from Stats, in cells
// of the unrefined grid) are drawn unless SC_Win_Cols is 0 or the spacing is Single Head.  On
// return the printer is in its default coordinates, solid lines of width 1.
//
// A printer failure after the header is reported as the header does
// ("Printer Error", document ended, Print_Err set); any other failure with
// its own text, the document ended.
bool Print_Grid_Densogram(platform::Canvas& Printer, Program_State& State,
                          const std::function<bool()>& Read_Grid);

} // namespace olpra
