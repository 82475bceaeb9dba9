// The parts of start-up that decide something: where the main window goes,
// what the command line asks for, and the program-wide tables that the main
// window's load sets up.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string>

#include "common/settings_state.h"
#include "common/shell_state.h"
#include "platform/screen.h"

namespace olpra {

struct Window_Placement {
    bool Maximised = false;
    // Position and size in pixels, when not maximised.
    QRect Geometry;
};

// Maximised when the saved state is 2; else the saved rectangle (twips) when
// its width and height are at least 1 and it lies on the screen; else the
// work area's height and the screen's full width at the work area's top-left
// corner.
Window_Placement Initial_Placement(const User_Settings& Settings,
                                   const platform::Screen_Metrics& Screen);

// The window that a file named on the command line opens.
enum class Startup_Window { None, Profiles, Full_Grids, Layout, Comparison };

struct Command_Line {
    std::string Cur_Dir;      // the data folder to start in, ending with "/"
    std::string Startup_File; // the file to open, or empty
    Startup_Window Window = Startup_Window::None;
};

// The arguments after the program's name are one path, double quotes
// removed.  No path, or a bare file name, keeps the saved data folder and
// opens nothing; otherwise the path's folder becomes the data folder and its
// ending chooses the window: ".prf" profiles, ".dta" or ".dtm" full grids,
// ".lyt" the layout designer (which takes the whole path).  Paths keep their
// case; endings are matched without regard to case.
Command_Line Parse_Command_Line(const QStringList& Arguments, const std::string& Init_Dir);

// Colours of the multi-colour densogram, as 0xBBGGRR.
std::array<std::uint32_t, 46> Densogram_Palette();

// The names of the spacing types in code order, entry 0 empty.
std::array<std::string, 8> Spacing_Type_Names();

// The tag that marks records and grid files made with this program.
std::string User_Tag();

// The average character width in pixels that lists use for their tab stops:
// the width of the 52 letters in Font_Width_Of_Letters, over 52, less a half
// when the system font is 10 pixels wide.
float Average_Char_Width(int Width_Of_Letters, std::int16_t Dlg_Base_X);

} // namespace olpra
