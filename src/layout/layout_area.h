// The irrigated area read back from the painted canvas: a unit of the layout
// belongs to the area when the pixel containing its centre is pure white.
#pragma once

#include <QImage>
#include <QPoint>

#include "common/layout_state.h"

namespace olpra {

// The pixel of a canvas image (Point_Size pixels per unit, Border_Units of
// margin) that contains the point (X, Y) of the layout.
QPoint Layout_Pixel(const Layout_State& Lay, double X, double Y);

// Rebuilds Cell_Map from the canvas's persistent image: every entry -1, then
// the four corner points of each unit whose centre pixel is white set to 0.
void Determine_Area(Layout_State& Lay, const QImage& Canvas);

} // namespace olpra
