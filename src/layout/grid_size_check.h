// The grid-size dialog's checks as one plain function: the values typed or
// pasted into the dialog are read as double and checked before they are
// narrowed to the layout's integers, so that no magnitude can wrap around.
#pragma once

#include <cstdint>
#include <string>

#include "common/layout_state.h"

namespace olpra {

// Where the focus goes after a refusal.
enum class Grid_Size_Focus { None, Width, Height, Point, Divisions };

struct Grid_Size_Entry {
    double Width = 0; // grid units
    double Height = 0;
    double Point = 0; // pixels per grid unit
    double Divisions = 0;
    // The chosen ratio's list position (0 for 1:1 ... 4 for 1:5), -1 while
    // none is chosen: the layout keeps its own unit length.
    int Ratio_Index = -1;
};

struct Grid_Size_Verdict {
    bool Accepted = false;
    // The refusal's message (empty when accepted) and the focus target.
    std::string Message;
    Grid_Size_Focus Focus = Grid_Size_Focus::None;
    // The dialog puts the layout's own value back into the box it refused.
    bool Reset_Divisions = false;
    bool Reset_Point = false;
    // The accepted values.
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int16_t Point = 0;
    float Divisions = 0;
    float Unit_Length = 0;
};

// Checks the entry against the open layout (its size, content and phase;
// Layout.Grid_Resize says whether the open layout's grid is being changed
// rather than a new one started).
Grid_Size_Verdict Check_Grid_Size(const Grid_Size_Entry& Entry, const Layout_State& Layout,
                                  std::int16_t Unit_System);

// Stores an accepted verdict into the layout (size, divisions, point size,
// the layout's own point size and the unit length).
void Store_Grid_Size(const Grid_Size_Verdict& Verdict, Layout_State& Layout);

// The ratio list position matching a unit length exactly (k feet, or k / 2
// metres, for position k - 1), -1 when none matches.
int Ratio_Index_For(float Unit_Length, std::int16_t Unit_System);

// The largest width or height accepted at a point size: the integer part of
// 2000 / Point.
int Max_Grid_For_Point(int Point);

} // namespace olpra
