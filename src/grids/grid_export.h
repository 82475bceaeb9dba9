// Saving catch data: the grid window's Save Catchment Data (the selected
// file's rates per hour) and the export dialog that writes the shared grid
// as Tab-separated text or into a new workbook for the spreadsheet program.
#pragma once

#include <QPoint>

#include "common/state.h"

class QWidget;

namespace olpra {

class Full_Grids;

// The grid window's Save Catchment Data (a file is selected, the mirror
// factors set to 0 by the window).
void Save_Catchment_Data_Command(Full_Grids& Window);

// The export dialog ("Save Grid"), shown modally with its top-left corner at
// Position_Twips on the screen; it writes Cur_Grid of State.  Folder: the
// folder its file-name box starts from.
void Run_Save_Grid_Excel(Program_State& State, const std::string& Folder, QPoint Position_Twips,
                         QWidget* Parent);

} // namespace olpra
