// Saving a grid typed in the entry window: the test information from the
// test-information dialog, the type code decided from the head marker, the
// water-audit question, the Save-As dialog and the grid file written in one
// step.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "common/state.h"
#include "profiles/profile_file.h"

class QWidget;

namespace olpra {

// The texts of the test-information dialog's boxes as typed (UTF-8):
// Txt_Test_Info(0..13), the rows and columns boxes and the spacing box.
struct Grid_Test_Texts {
    std::array<std::string, 14> Txt_Test_Info;
    std::string Rows;
    std::string Cols;
    std::string Spacing;
};

// What the save needs of the entry window and the grid window.
struct Save_Grid_Hooks {
    QWidget* Entry_Window = nullptr;
    // Commits the amount being typed, as Enter in the amount box does.
    std::function<void()> Commit_Amount;
    std::function<void()> Draw_Grid_Map;
    // Points the grid window's list at Folder and selects Name.
    std::function<void(const std::string& Folder, const std::string& Name)> Show_Saved_File;
    // Puts the file's new content in place (tests put a failing one here).
    Profile_Replacer Replace = Replace_File_Content;
};

// Runs the save.  True when the file was written: Dialog_Return is then 4
// and the caller closes the entry window.  False when the user cancelled or
// the save failed (its message shown); the entry window keeps its data.
bool Save_Grid(Program_State& State, const Grid_Test_Texts& Texts, const Save_Grid_Hooks& Hooks);

} // namespace olpra
