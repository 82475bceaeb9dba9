// Saving a grid typed in the entry window: the test information from the
// test-information dialog, the type code decided from the head marker, the
// water-audit question, the Save-As dialog and the grid file written in one
// step.
#pragma once

#include <array>
#include <cstdint>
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
    bool operator==(const Grid_Test_Texts&) const = default;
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

// Takes the test information, the size and the catchment spacing from the
// dialog's texts into the shared state: each text encoded to code page 1252
// and fitted to its field, the date "mm/dd/yy" (the zero date when it is no
// date) and the time in the form the profile records store them, the testing facility the user's
// tag.
void Take_Grid_Test_Texts(Program_State& State, const Grid_Test_Texts& Texts);

// Decides the type code from the grid's head: an empty code becomes the
// audit code ("3", or "6" in the metric storage scale); a cell of rows 1 to
// Grid_Rows and columns 1 to Grid_Cols holding the marker makes the head
// (the last one in row order) and the code "2" or "5".  A code "0" or "9"
// (head between catchments) stays while no cell holds the marker.
void Decide_Grid_Type_Code(Grid_State& Grid, std::int16_t Value_Round);

// Runs the save: commits the amount being typed, refuses a test date that
// is no date in the order "mm/dd/yy" (a message names it, nothing changes),
// takes the test texts,
// decides the type code, asks whether a grid without a head is an audit
// (Yes shows the water-audit dialog, Cancel ends the save), then asks for the
// file (Save-As, and whether to replace an existing one) and writes it in one
// step.  A name that is no file name ("Bad File Name!") or a folder or file
// that cannot be written ("Disk Full or Access Denied") brings the Save-As
// dialog again; any other failure shows its reason and ends the save, the
// old file whole.  True when the file was written: the grid window shows it,
// Dialog_Return is 4 and the caller closes the entry window.  False when the
// user cancelled or the save failed; the entry window keeps its data.
bool Save_Grid(Program_State& State, const Grid_Test_Texts& Texts, const Save_Grid_Hooks& Hooks);

} // namespace olpra
