// The fills: repeating the last placed head at regular distances, across
// its row, down its column, or row after row with every second row shifted.
// A fill places nothing itself; it presses at each position in turn, and the
// press snaps and clamps the point in place and places a head there when the
// placement rules allow.
#pragma once

#include <functional>

#include "common/layout_state.h"

namespace olpra {

enum class Fill_Kind { Across, Down, Across_Down };

// A press at (X, Y) with the left button; X and Y are Last_Place_X and
// Last_Place_Y of the layout, which the press leaves snapped and clamped
// (and at the placed head when it places one).
using Fill_Press = std::function<void(float& X, float& Y)>;

// Runs fill Kind from Last_Place_X, Last_Place_Y with the layout's fill
// distances and offset.  Each loop stops at the first position whose pressed
// value does not move forward (a distance below half a snapping step snaps
// back onto the previous head), at once for a distance of 0 or less, and
// when the layout holds the most heads it can.  Afterwards Fill_Count holds
// the heads the fill added and Last_Step_Fill is set.
void Run_Fill(Layout_State& Lay, Fill_Kind Kind, const Fill_Press& Press);

} // namespace olpra
