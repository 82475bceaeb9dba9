// The layout's coverage at other resolutions: doubling it for printing and
// halving a doubled one back.
#pragma once

#include <cstdint>

#include "common/array2d.h"
#include "common/layout_state.h"

namespace olpra {

// A coverage grid without its border ring: points 0 to Width across and 0
// to Height down, indexed (x, y); -1 outside the irrigated area.
struct Layout_Grid {
    Array2D<std::int16_t> Cell_Map;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    friend bool operator==(const Layout_Grid&, const Layout_Grid&) = default;
};

// Points 0..Lay_Width x 0..Lay_Height of the layout's Cell_Map.
Layout_Grid Unit_Grid(const Layout_State& Lay);

// Twice the resolution: 2W x 2H, the old points kept at the even positions
// and every new point the rounded mean of two neighbours (outside counting
// as 0).
Layout_Grid Refine_Layout_Grid(const Layout_Grid& Grid);

// Half the resolution of a refined grid: every second point each way.
Layout_Grid Coarsen_Layout_Grid(const Layout_Grid& Grid);

} // namespace olpra
