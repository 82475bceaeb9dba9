/*
 * Checks the startup code against tables of cases: where the main window first appears from saved
 * settings and screen metrics, how the command-line arguments choose the current folder, the
 * startup file and the first window, and a few fixed tables and the character-width helper. Each
 * case runs under SCOPED_TRACE with its name or index, so a failure names its row. Every case
 * builds its own settings or parses anew, so no state passes between cases.
 */
#include <QRect>
#include <QStringList>

#include "app/startup.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace olpra {
namespace {

// The work area starts 28 pixels down, so any case that falls back to it shows a top of 28 rather
// than 0.
platform::Screen_Metrics Screen_1600() {
    platform::Screen_Metrics M;
    M.Dpi_X = M.Dpi_Y = 96;
    M.Screen = QRect(0, 0, 1600, 1200);
    M.Work_Area = QRect(0, 28, 1600, 1140); // a panel along the top
    return M;
}

TEST(StartupPlacement, SavedStateRectangleOrWorkArea) {
    struct Case {
        const char* Name;
        std::int32_t Left, Top, Width, Height;
        std::int16_t Place;
        bool Maximised;
        QRect Geometry;
    };
    // At 96 dpi a pixel is 15 twips (1440 per inch): 8000 / 15 = 533.3 gives a left of 533, and
    // 600 → 40, 6000 → 400, 5000 → 333.
    const Case Cases[] = {
        // Nothing saved: the work area's height, the screen's width.
        {"first start", 0, 0, 0, 0, 0, false, QRect(0, 28, 1600, 1140)},
        // 8000, 600, 6000, 5000 twips at 96 dpi.
        {"saved rectangle", 8000, 600, 6000, 5000, 0, false, QRect(533, 40, 400, 333)},
        {"maximised", 8000, 600, 6000, 5000, 2, true, QRect(0, 28, 1600, 1140)},
        {"minimised state keeps the rectangle", 8000, 600, 6000, 5000, 1, false,
         QRect(533, 40, 400, 333)},
        {"no width", 8000, 600, 0, 5000, 0, false, QRect(0, 28, 1600, 1140)},
        // Saved on a screen that is not there any more.
        {"off the screen", 60000, 600, 6000, 5000, 0, false, QRect(0, 28, 1600, 1140)},
        {"far above", 0, -40000, 6000, 5000, 0, false, QRect(0, 28, 1600, 1140)},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        User_Settings S;
        S.Start_Left = C.Left;
        S.Start_Top = C.Top;
        // Start_Right and Start_Bottom carry the case's width and height, which the expected
        // geometry confirms is how they are read.
        S.Start_Right = C.Width;
        S.Start_Bottom = C.Height;
        S.Start_Place = C.Place;
        const Window_Placement P = Initial_Placement(S, Screen_1600());
        EXPECT_EQ(P.Maximised, C.Maximised);
        // A maximised window's geometry is not compared, since only the flag decides how it is
        // shown.
        if (!C.Maximised) {
            EXPECT_EQ(P.Geometry, C.Geometry);
        }
    }
}

TEST(StartupCommandLine, PathChoosesFolderFileAndWindow) {
    struct Case {
        const char* Name;
        QStringList Arguments;
        const char* Cur_Dir;
        const char* Startup_File;
        Startup_Window Window;
    };
    const Case Cases[] = {
        {"nothing", {"olpra"}, "/srv/u/data/", "", Startup_Window::None},
        {"quoted path with blanks",
         {"olpra", "\"/srv/Data Files/Test.PRF\""},
         "/srv/Data Files/",
         "Test.PRF",
         Startup_Window::Profiles},
        // A shell passes an unquoted path with blanks as several arguments.
        {"split path",
         {"olpra", "/srv/Data", "Files/Test.prf"},
         "/srv/Data Files/",
         "Test.prf",
         Startup_Window::Profiles},
        {"grid", {"olpra", "/x/Audit.DTA"}, "/x/", "Audit.DTA", Startup_Window::Full_Grids},
        {"turned grid", {"olpra", "/x/audit.dtm"}, "/x/", "audit.dtm", Startup_Window::Full_Grids},
        {"layout takes the whole path",
         {"olpra", "/x/Plan.LYT"},
         "/x/",
         "/x/Plan.LYT",
         Startup_Window::Layout},
        {"other ending", {"olpra", "/x/notes.txt"}, "/x/", "notes.txt", Startup_Window::None},
        {"bare file name", {"olpra", "test.prf"}, "/srv/u/data/", "", Startup_Window::None},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The second argument is the default folder; it stays the current folder when no argument
        // carries a folder of its own, as in the "nothing" and "bare file name" cases.
        const Command_Line L = Parse_Command_Line(C.Arguments, "/srv/u/data/");
        EXPECT_EQ(L.Cur_Dir, C.Cur_Dir);
        EXPECT_EQ(L.Startup_File, C.Startup_File);
        EXPECT_EQ(L.Window, C.Window);
    }
}

TEST(StartupTables, PaletteNamesAndCharacterWidth) {
    const auto Palette = Densogram_Palette();
    // Colours are packed with red in the low byte and blue in the high one, so index 28 holds
    // green 128 and blue 192.
    EXPECT_EQ(Palette[0], 0xFFFFFFu);
    EXPECT_EQ(Palette[2], 0x00FFFFu);  // yellow: red + green
    EXPECT_EQ(Palette[25], 0xFF0000u); // blue
    EXPECT_EQ(Palette[28], 0u + 128u * 256u + 192u * 65536u);
    EXPECT_EQ(Palette[45], 0u);
    EXPECT_EQ(Spacing_Type_Names()[4], "Offset");
    EXPECT_EQ(Spacing_Type_Names()[7], "Double Row");
    EXPECT_TRUE(Spacing_Type_Names()[0].empty());
    EXPECT_LE(User_Tag().size(), 20u) << "the tag fits the testing-facility field";
    EXPECT_EQ(Average_Char_Width(364, 8), 7.0f);
    EXPECT_EQ(Average_Char_Width(364, 10), 6.5f);
    EXPECT_EQ(Average_Char_Width(415, 8), 7.0f) << "the whole part of the quotient";
}

} // namespace
} // namespace olpra
