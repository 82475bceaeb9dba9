// The grid window's 3-D view of the shown grid: the value table read back as
// a relief over a green floor, the head as a red dot, and for a water audit
// its SC windows and a line of statistics.
#pragma once

#include <array>
#include <cstdint>

#include "common/state.h"

class QLabel;
class QScrollBar;
class QTableWidget;
class QWidget;

namespace olpra {

namespace platform {
class Picture_Box;
}

// The controls of the grid window that the view fills, sizes and shows.
struct Grid_3D_Controls {
    QWidget* Window = nullptr; // its height follows the view
    QTableWidget* Grid_APR = nullptr;
    platform::Picture_Box* Pic_3d = nullptr;
    platform::Picture_Box* Pic_Horz = nullptr;
    platform::Picture_Box* Pic_Densogram = nullptr;
    QScrollBar* HS_3D = nullptr;
    QLabel* Lbl_3D = nullptr;
};

// The grid window's variables that the view reads and sets.
struct Grid_3D_Vars {
    // The driest and wettest SC windows in cells of the drawn grid.
    std::array<std::int16_t, 8> SC_Win_Corners{};
    float Height_Scale_3D = 0;
    // The window's height before the view first enlarged it.
    int Saved_Form_Height = 0;
};

// Draws the 3-D view of the grid in State (as the densogram left it) and
// shows it in place of the densogram.
void Draw_3D_View(Program_State& State, const Grid_3D_Controls& Controls, Grid_3D_Vars& Vars);

} // namespace olpra
