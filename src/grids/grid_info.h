// The test-information dialog of a grid being entered or edited: the
// fourteen test-information boxes, the grid's size and catchment spacing,
// and Continue, which opens the row-by-row entry window.
#pragma once

#include <functional>
#include <string>

#include "common/state.h"

class QWidget;

namespace olpra {

// What the entry needs of the grid window.
struct Grid_Entry_Hooks {
    QWidget* Parent = nullptr; // the grid window
    // Points the grid window's file list at Folder (ending with a separator)
    // and selects the entry named Name, ignoring case, which shows it.
    std::function<void(const std::string& Folder, const std::string& Name)> Show_Saved_File;
};

// Shows the test-information dialog modally under Caption.  With
// Grid_Entry_Mode 1 (an existing file being edited) its boxes start from
// Cur_Test, Grid_Rows, Grid_Cols and Catch_Spc; with 2 (a new grid) they
// start empty.  Returns when the dialog has closed (Grid_Entry_Mode is then
// 0); Dialog_Return is 4 when a grid was saved.
void Run_Test_Info_Dialog(Program_State& State, const std::string& Caption,
                          const Grid_Entry_Hooks& Hooks);

} // namespace olpra
