// Printing from the grid window: the print-options dialog of a grid file
// (its listing and its densogram), the printed 3-D view, and the audit
// report dialog of a water-audit grid.
#pragma once

#include <QPoint>

#include <functional>
#include <memory>
#include <string>

#include "common/state.h"

class QWidget;

namespace olpra {

namespace platform {
class Canvas;
}

class Full_Grids;

struct Grid_Print_Services {
    // The printer of a run; the system printer when empty.
    std::function<std::unique_ptr<platform::Canvas>()> Make_Printer;
};

// The grid window's Print command (a file is selected): the print-options
// dialog from the densogram or the table, the 3-D view printed at once from
// the 3-D view.
void Print_Grid_Command(Full_Grids& Window, const Grid_Print_Services& Services);

// The audit report dialog of the water-audit grid at Grid_Path, shown
// modally at Position_Twips on the screen; returns when it hides.
void Run_Print_Grid_Opts(Program_State& State, const std::string& Grid_Path, QWidget* Parent,
                         QPoint Position_Twips, const Grid_Print_Services& Services);

} // namespace olpra
