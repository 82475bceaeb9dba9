// Painting an evaluated layout's coverage: one coloured cell per point on
// the canvas, in palette colours or blue shades, and the palette's legend.
#pragma once

#include <QImage>

#include <array>
#include <cstdint>

#include "common/layout_state.h"
#include "common/unit_set.h"

namespace olpra {

namespace platform {
class Canvas;
}

using Dens_Palette_Colours = std::array<std::uint32_t, 46>;

// The colour of each point 0..Lay_Width x 0..Lay_Height, one pixel a point.
QImage Densogram_Cell_Image(const Layout_State& Lay, const Unit_Set& Units, bool Dens_Multi,
                            const Dens_Palette_Colours& Palette);

// The cells of points 0..Lay_Width x 0..Lay_Height at Point_Size pixels a
// unit behind a margin of Border_Units, in the canvas's pixels: each a box
// centred on its point's pixel, reaching one pixel into its neighbours,
// the later box over the earlier.
void Draw_Densogram_Cells(platform::Canvas& C, const Layout_State& Lay, const Unit_Set& Units,
                          bool Dens_Multi, const Dens_Palette_Colours& Palette);

// The legend: classes 1 to 45 in three columns of fifteen, each labelled
// with its rate.
void Draw_Densogram_Legend(platform::Canvas& C, const Unit_Set& Units,
                           const Dens_Palette_Colours& Palette);

} // namespace olpra
