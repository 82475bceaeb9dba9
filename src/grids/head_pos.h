// The head-position dialog of the grid entry: the head in a catchment (its
// cell gets the marker 9999) or between four catchments (the type code says
// so and the file's last line gives the upper-left one).
#pragma once

#include <functional>

#include "common/state.h"

class QWidget;

namespace olpra {

// What the dialog needs of the entry window.
struct Head_Pos_Hooks {
    QWidget* Entry_Window = nullptr;
    // The row the entry window lists now.
    std::function<int()> Shown_Row;
    // Lists row Row again.
    std::function<void(int Row)> Show_Grid_Row;
    // Marks the head's catchment on the row map.
    std::function<void(int Row, int Col)> Mark_Head;
};

// Shows the dialog modally; true when OK placed the head.
bool Run_Head_Pos(Program_State& State, const Head_Pos_Hooks& Hooks);

} // namespace olpra
