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

// The most catch cans a record's leg can hold (slots 1 to 60).
inline constexpr int Max_Pattern_Catchments = 60;

// True when the record's catch-can count lies within 0 to 60, the range a
// pattern can be built for.
bool Pattern_Catchments_Valid(const Test_Info_Rec& Rec);

// The bearing of the pattern cell (Row, Col) from the head cell, in degrees
// from the direction of growing columns towards growing rows, 0 up to but
// excluding 360; the head cell has bearing 0.
float Pattern_Cell_Bearing(int Row, int Col, int Head_Row, int Head_Col);

// The pattern of the profile record Rec for the placed sprinkler Head (its
// type and, for a variable arc, its arc).  Dist_Factor is 0.3048 when the
// record's English data are shown in metric units, else 1.
Layout_Pattern Profile_To_Pattern(const Test_Info_Rec& Rec, const Layout_Sprinkler& Head,
                                  std::int16_t Unit_System, float Dist_Factor);

} // namespace olpra
