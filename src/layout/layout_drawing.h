// The drawing phase's computations: how a pointer position becomes a layout
// point, how clicked corners build a polygon and how it is packed into the
// layout's polygon list, and the steps of Backup and Clear on the layout.
// The window draws what these report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/layout_state.h"

namespace olpra {

// The largest number of drawing points and of packed polygon pairs a layout
// holds (they are 16-bit counts in the layout file).
inline constexpr int Drawing_Entry_Max = 32767;

// Snapping of one coordinate by a click (and a drop): 1.0 to the whole unit,
// halves to even; 0.1 to tenths, halves away from zero; 0.5 to tenths first,
// then tenths 0-2 to the whole unit towards zero, 3-7 to the half unit and
// 8-9 to the next whole unit.  Any other division leaves the value.
float Snap_Click(float Value, float Divisions);
// Snapping of one coordinate by a pointer move: as a click, except that at
// 0.5 a fraction strictly between 0.25 and 0.75 goes to the half unit and
// any other to the nearest whole unit (halves to even), with no rounding to
// tenths first.
float Snap_Move(float Value, float Divisions);
// Holds a point within the layout rectangle 0..Lay_Width x 0..Lay_Height.
void Clamp_To_Layout(const Layout_State& Lay, float& X, float& Y);
// A coordinate as the read-out shows it: "##0.0".
std::string Coordinate_Text(float Value);

// The corners of the polygon in progress: the drawing points from the last
// one that starts a line to the end.
std::vector<Poly_Pair> Corners_In_Progress(const Layout_State& Lay);
// Whether the next corner joins a polygon in progress: the pen is down and
// there is a corner to join.
bool Joins_Corner(const Layout_State& Lay, bool Pen_Down);

// What a left click in the drawing phase did.
struct Corner_Click {
    enum class Kind {
        Started, // the first corner of a polygon: nothing to draw
        Added,   // a further corner: the segment From -> To is drawn
        Closed,  // the segment is drawn and the polygon closed and stored
        Refused, // the layout cannot hold more points: nothing changed
    };
    Kind What = Kind::Started;
    Poly_Pair From;
    Poly_Pair To;
    // For Closed: the corners to fill, without the repeated closing one.
    std::vector<Poly_Pair> Corners;
    std::int16_t Tool = 0;
};

// Adds the corner (X, Y) with the current tool: starts a polygon, adds a
// corner, or, on any earlier corner of the polygon in progress, closes it
// and packs it into Poly_Info as a header (n, tool) and its n + 1 corners,
// the last repeating the one clicked, after which Num_Pts is 0.
Corner_Click Add_Corner(Layout_State& Lay, bool& Pen_Down, float X, float Y, std::int16_t Tool);

// What a right click in the drawing phase took back.
enum class Peel_Kind { Polygon, Corner, Nothing };
// Takes back the last corner in progress, or, with none, the last closed
// polygon.  Taking back a polygon's first corner lifts the pen.
Peel_Kind Peel_Last(Layout_State& Lay, bool& Pen_Down);

// Placing phase: takes back the heads of the last fill (when the last step
// was a fill) or else the last head.  Returns how many were removed.
int Backup_Heads(Layout_State& Lay);
// Forgets the last fill (New, Open and Clear), so that a later Backup takes
// back single heads.
void Forget_Fill_Step(Layout_State& Lay);

// Empties the drawing: no points, no polygons, the pen up.
void Clear_Drawing(Layout_State& Lay, bool& Pen_Down);

} // namespace olpra
