// Program-wide variables that the application shell sets up and the working
// windows share.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace olpra {

// Dialog results handed through Dialog_Return.
inline constexpr std::int16_t Dialog_Nothing = 0;
inline constexpr std::int16_t Dialog_OK = 1;
inline constexpr std::int16_t Dialog_Cancel = 2;
inline constexpr std::int16_t Dialog_Info_Closed = 3;
inline constexpr std::int16_t Dialog_Grid_Saved = 4;
inline constexpr std::int16_t Dialog_Init_Overlap = 7;

struct Shell_State {
    // The current data folder, ending with a separator.
    std::string Cur_Dir;
    // The file named on the command line, or empty.
    std::string Startup_File;
    // The grid file selected in the grid window, without its folder; empty
    // while none is selected.
    std::string Cur_File_Name;
    // Average character width in pixels, for list tab stops.
    float Avg_Char_Width = 0;
    // The system font's average character width in pixels.
    std::int16_t Dlg_Base_X = 0;
    bool Always_Append = false;
    // The test-information texts of the last record saved, entry i + 1 for
    // box i.
    std::vector<std::string> Prev_Entries = std::vector<std::string>(15);
    std::int16_t Sheet_Count = 1;
    // The tag that marks records and grid files made by the user.
    std::string User_Created_Tag;
    // Colours of the multi-colour densogram, 0xBBGGRR.
    std::array<std::uint32_t, 46> Dens_Palette{};
    // Open child windows; the main window's logo shows while it is 0.
    int Open_Child_Count = 0;
    // The shared result of modal dialogs.
    std::int16_t Dialog_Return = 0;
    // Writes every user setting to the store; the main window connects it.
    std::function<void()> Save_Settings;
};

} // namespace olpra
