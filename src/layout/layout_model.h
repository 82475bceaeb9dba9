// The layout's model: the sort of the placed heads by data source and the
// sprinkler types' shape defaults.
#pragma once

#include <optional>

#include "common/layout_state.h"

namespace olpra {

// Sorts Lay_Heads(1 .. Lay_Head_Count) by Profile_File (character codes,
// case counts), then, within one file, by Record_No, then, within one file
// and record, by the arc in whole degrees.  Each key is a gap-halving Shell
// sort over the whole list that compares only pairs equal on the earlier
// keys; heads equal in all keys may change their order.  The picked head
// (Picked_Head) is renumbered with its head, so that it still names the
// head the pointer picked.
void Sort_Heads_By_File(Layout_State& Lay);

// The placed arc of a head in whole degrees: |Shape2 - Shape1| in degrees,
// read to a thousandth of a degree, rounded to the nearest, halves to even.
// The one reading of a head's arc: the sort's third key, the coverage
// fill's profile count, effective duration, variable-arc cut and pattern
// reuse, the report rows and the arc box.
int Placed_Arc(const Layout_Sprinkler& Head);

// The radial types' shapes and the rotations of every type but the full
// circle, as the window starts them (Load), as a selection in a list leaves
// them (Selection) and as a completed search leaves them (Search, the same
// shapes as a selection).  The strip types' shapes are never reset.
enum class Shape_Reset { Load, Selection, Search };
// Selected_Arc: the arc in degrees of type 2's selected data; without it
// type 2's start angle is kept (a selection of another type).
void Reset_Type_Shapes(Layout_State& Lay, Shape_Reset When,
                       std::optional<float> Selected_Arc = std::nullopt);

// The start angle of a variable arc of Arc_Degrees: the arc in radians
// less a full turn, computed in double precision and stored as a float.
float Variable_Arc_Start(double Arc_Degrees);

} // namespace olpra
