// Placing sprinklers on a layout in its placing phase: what a press puts
// where, how quarter and half circles turn against the boundary, the
// eraser, picking and dropping with the pointer, the right-button turn and
// giving placed heads another sprinkler.  Plain computations over the
// layout's state; the window draws and enables.
#pragma once

#include <cstdint>

#include "common/layout_state.h"

namespace olpra {

// The most heads a layout holds (its files count them in 16 bits).
inline constexpr int Max_Lay_Heads = 32767;

// The cell of a layout point: Cell_Map at the point's coordinates rounded
// to the nearest whole number, halves to even.  A cell beyond the map
// counts as outside (-1).
std::int16_t Lay_Cell(const Layout_State& Lay, float X, float Y);

// The first placed head, from index 1 upward, within one unit of (X, Y)
// across and down; 0 when none is.
int Find_Head(const Layout_State& Lay, float X, float Y);

// Turns a type against the boundary for a head at (X, Y): quarter circles
// need the two neighbours the rotation opens towards inside, half circles
// and half-circle strips the two diagonal neighbours behind them outside.
// The full circles, the variable arc, a point on an outside cell and a
// point a whole cell away from any boundary keep the type's rotation.
void Auto_Rotate_Type(Layout_State& Lay, int Type, float X, float Y);

enum class Place_Result {
    Placed,
    Refused, // outside the area, on a head, or no sprinkler selected
    Full,    // the layout holds the most heads it can
};

// A press with sprinkler tool Type at the snapped point (X, Y): refuses an
// outside cell (unless Outside_Place), a point that already holds a head
// and a type without selection; otherwise turns the type when Auto_Rotate
// asks for it and appends the head with the type's shape and sprinkler.
// The head's description is that of the data its selected line loaded,
// whatever the window shows at the time.  A placement clears
// Last_Step_Fill and moves Last_Place_X/Y to the point.
Place_Result Place_Head(Layout_State& Lay, int Type, float X, float Y);

// The right button with sprinkler tool Type: the type's rotation grows by
// Rot_Degree, kept below 360.  The full circle does not turn.
void Turn_Type(Layout_State& Lay, int Type);

// The eraser at (X, Y): removes the first head within one unit; returns
// whether one was removed.  Picked_Head names no head afterwards, as the
// heads after the removed one have moved down.
bool Erase_Head(Layout_State& Lay, float X, float Y);

// Picks head K with the pointer: its type takes the head's rotation, shape
// and radius, and Picked_Head becomes K.
void Pick_Head(Layout_State& Lay, int K);

// Drops head K at (X, Y) with its type's shape; its rotation stays.
void Drop_Head(Layout_State& Lay, int K, float X, float Y);

// Whether type Type has a selected line that names an entry of its list.
bool Has_Selection(const Layout_State& Lay, int Type);

// Gives head K its type's selected sprinkler: file, record, radius,
// description, and the shape except for the variable arc, which keeps its
// arc.  A type without selection leaves the head as it is; returns whether
// the head changed.
bool Repoint_Head(Layout_State& Lay, int K);

} // namespace olpra
