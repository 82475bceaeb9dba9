// The grid window's 3-D view of the shown grid: the value table read back as
// a relief over a green floor, the head as a red dot, and for a water audit
// its SC windows and a line of statistics.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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
    // Whether the densogram computed the audit statistics and SC windows of
    // the grid shown (an audit grid whose figures could be computed); the
    // windows and the statistics line are drawn only then.
    bool Audit_Stats = false;
    float Height_Scale_3D = 0;
    // The window's height before the view first enlarged it.
    int Saved_Form_Height = 0;
};

// Draws the 3-D view of the grid in State (as the densogram left it) and
// shows it in place of the densogram.  The table is filled anew (Fill_GridC)
// and the head's cell shows the mean of its neighbours in place of "Head".
// The shared spacing keeps what it holds (an audit grid's spacing among
// them); only Data_Source is set to the full grid.  A grid without rows or
// columns leaves both pictures cleared.
void Draw_3D_View(Program_State& State, const Grid_3D_Controls& Controls, Grid_3D_Vars& Vars);

// The line under the title for a water audit: uniformity, SC, the smallest,
// mean, theoretical and largest rate, from the statistics that the
// densogram computed and the spacing and layout of the audit record.
std::string Grid_3D_Stats_Line(const Program_State& State);

// The title: sprinkler, model, nozzle and the pressure in display units.
std::string Grid_3D_Title(const Program_State& State);

} // namespace olpra
