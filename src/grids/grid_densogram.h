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
    // True when the statistics and the SC windows of a water audit were
    // computed for this grid (and drawn); false for a head grid, an audit
    // without its layout, and an audit whose test duration or spacing gives
    // no rates (the reason has been shown and the statistics are cleared).
    bool Audit_Stats = false;
};

// Reads the grid file at Path and draws it on Pic (pixels): the legend, the
// cells of the grid refined once when small, and the SC windows of an audit
// grid.  Leaves in State the drawn grid (catch values, refined when small,
// head marker kept), Grid_Refine, Dens_Cell_Size 6, Dens_Scale and, for an
// audit grid with a layout, the statistics of the unrefined grid in rates.
// A file that cannot be read leaves the picture cleared and nothing else.
Full_Densogram_Result Draw_Full_Densogram(Program_State& State, platform::Canvas& Pic,
                                          const std::string& Path);

// The same for the grid that the grid reader has just left in State (its
// catch values, counts, head, type code, audit record, test information,
// Catch_Spc and Data_Max): clears Pic and draws it.
Full_Densogram_Result Draw_Grid_Densogram(Program_State& State, platform::Canvas& Pic);

} // namespace olpra
