// Painting a layout on a canvas: the grid with its margin, lines and axis
// digits; the closed polygons and the lines being drawn; the placed
// sprinklers.  A full redraw is Draw_Grid, Draw_Polygons, Draw_Sprinklers in
// that order.  On the window's canvas they draw on the persistent image (the
// window's methods turn it on first; their callers turn it off again for
// their transient figures).
#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

#include "common/layout_state.h"
#include "common/unit_set.h"

namespace olpra {

namespace platform {
class Canvas;
}

namespace layout_colours {
inline const QColor Window_Back(64, 64, 64);
inline const QColor Margin(128, 128, 128);
inline const QColor Area(255, 255, 255);
inline const QColor Grid_Line(192, 192, 192);
inline const QColor Ink(0, 0, 0);
inline const QColor Blocked(128, 128, 128);
inline const QColor Symbol(0, 0, 128);
inline const QColor Head_Dot(0, 128, 0);
inline const QColor Dry_Window(128, 0, 0);
inline const QColor Wet_Window(0, 128, 0);
} // namespace layout_colours

// The axis digits' font: a small sans font at 5.25 points.
inline constexpr double Axis_Font_Points = 5.25;

// Sets the canvas's scale in grid units: x from -Border_Units at the left
// edge to Lay_Width + Border_Units at the right, y likewise downward.
void Set_Layout_Scale(platform::Canvas& C, const Layout_State& L);

// Margin, white area, grid lines, axis digits and the area's outline.
void Draw_Grid(platform::Canvas& C, const Layout_State& L);
// The closed polygons (kinds 0 and 1 filled grey, kind 1 without a black
// border, kind 2 an outline only) and the lines between the drawing points;
// Cur_Tool 1 draws those lines grey.  Leaves dotted 1-pixel lines.
void Draw_Polygons(platform::Canvas& C, const Layout_State& L, int Cur_Tool);
// Every placed sprinkler as its type's symbol with a green dot at the head.
// Leaves dotted 1-pixel lines, transparent fill and a green fill colour.
void Draw_Sprinklers(platform::Canvas& C, const Layout_State& L);
// One sprinkler's symbol (arc or strip outline, no dot) in the symbol
// colour, in the canvas's current pen.
void Draw_Symbol(platform::Canvas& C, const Layout_Sprinkler& S, float Unit_Length);
// The driest (dark red) and wettest (green) windows of the layout's last
// evaluation, 2 pixels wide; nothing while no SC of 1 or more was computed
// or no window was found.
void Draw_SC_Boxes(platform::Canvas& C, const Layout_Results& R);

// The pixel of a polygon corner at u grid units: (u + Border_Units) x
// Point_Size, to the nearest pixel (halves to even).
int Corner_Pixel(float U, std::int16_t Point_Size, std::int16_t Border_Units);

// "&Grid Size: 30.0' x 20.0', 1 Unit = 1.0'".
QString Grid_Label(const Layout_State& L, const Unit_Set& Units);

} // namespace olpra
