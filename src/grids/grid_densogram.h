// The grid window's densogram of a grid file: one shaded square per catch
// can (white for nothing, pure blue for the grid's largest catch, red for
// the head), the legend with the test information and, for a water audit
// with its layout, the uniformity statistics and the driest and wettest SC
// windows.
#pragma once

#include <string>

#include "common/state.h"

namespace olpra {

namespace platform {
class Canvas;
}

// What the drawing leaves for the window besides the shared state.
struct Full_Densogram_Result {
    // False when the grid could not be read or drawn (the reason has been
    // shown); what was drawn stays.
    bool Ok = false;
    // The distance between neighbouring points of the drawn grid, in the
    // file's distance unit: Catch_Spc / Grid_Refine.
    float Drawn_Cell_Spc = 0;
};

// Reads the grid file at Path and draws it on Pic (pixels): the legend, the
// cells of the grid refined once when small, and the SC windows of an audit
// grid.  Leaves in State the drawn grid (catch values, refined when small,
// head marker kept), Grid_Refine, Dens_Cell_Size 6, Dens_Scale and, for an
// audit grid with a layout, the statistics of the unrefined grid in rates.
Full_Densogram_Result Draw_Full_Densogram(Program_State& State, platform::Canvas& Pic,
                                          const std::string& Path);

} // namespace olpra
