// The catch pattern of one placed sprinkler built from a single-leg radial
// profile: the leg swept round the head into a grid of catch-spacing cells,
// cut to the sprinkler's kind of arc.  The values are still catch depths in
// the record's storage scale over the value divisor; the coverage fill turns
// them, converts them into rates and lays them on the layout.
#pragma once

#include <array>
#include <cstdint>

#include "common/array2d.h"
#include "common/layout_state.h"
#include "common/test_info_rec.h"

namespace olpra {

struct Layout_Pattern {
    // Indexed (row, column): rows 0 to Grid_Rows + 1 and columns 0 to
    // Grid_Cols + 1, the outer ring a margin of zeros.
    Float_Grid Cur_Grid;
    std::int16_t Grid_Rows = 0;
    std::int16_t Grid_Cols = 0;
    std::int16_t Head_Row = 0;
    std::int16_t Head_Col = 0;
    // The record's catchment spacing, in the record's length unit.
    float Catch_Spc = 0;
    // The leg's 61 values over Value_Divisor.
    std::array<float, 61> Catch_Vals{};
    std::int16_t Value_Divisor = 1;
};

// The pattern of the profile record Rec for the placed sprinkler Head (its
// type and, for a variable arc, its arc).  Dist_Factor is 0.3048 when the
// record's English data are shown in metric units, else 1.
Layout_Pattern Profile_To_Pattern(const Test_Info_Rec& Rec, const Layout_Sprinkler& Head,
                                  std::int16_t Unit_System, float Dist_Factor);

} // namespace olpra
