/*
 * Maps layout coordinates to canvas pixels and reads the painted image back into Cell_Map.
 */
#include "layout/layout_area.h"

#include <QPoint>
#include <QRgb>

#include <cmath>

namespace olpra {

// Floors, so with point 10 and border 2 an x of 3.5 falls in pixel 55.
QPoint Layout_Pixel(const Layout_State& Lay, double X, double Y) {
    const double P = Lay.Point_Size;
    const double B = Lay.Border_Units;
    return QPoint(static_cast<int>(std::floor(P * (X + B))),
                  static_cast<int>(std::floor(P * (Y + B))));
}

void Determine_Area(Layout_State& Lay, const QImage& Canvas) {
    const int W = Lay.Lay_Width;
    const int H = Lay.Lay_Height;
    Lay.Cell_Map.Redim(-1, W + 1, -1, H + 1, -1);
    const QRgb White = qRgb(255, 255, 255);
    for (int Y = 0; Y < H; ++Y) {
        for (int X = 0; X < W; ++X) {
            const QPoint Pixel = Layout_Pixel(Lay, X + 0.5, Y + 0.5);
            // Alpha is forced opaque so only the colour counts; a centre that lies off the image
            // sets nothing.
            if (!Canvas.rect().contains(Pixel) || (Canvas.pixel(Pixel) | 0xff000000u) != White) {
                continue;
            }
            Lay.Cell_Map(X, Y) = 0;
            Lay.Cell_Map(X, Y + 1) = 0;
            Lay.Cell_Map(X + 1, Y) = 0;
            Lay.Cell_Map(X + 1, Y + 1) = 0;
        }
    }
}

} // namespace olpra
