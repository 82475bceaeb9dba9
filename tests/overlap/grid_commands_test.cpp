/*
 * These tests cover the overlap grid commands. They check the clipboard text of a grid and its
 * number format. They also check how Refine_Grid_For_Save picks whether to refine a grid before it
 * is saved, which depends on the grid's size, its mirroring, the slider, automatic spacing and the
 * screen factors. Pattern builds the Program_State that the refinement tests share.
 */
#include "overlap/grid_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/units.h"

namespace olpra {
namespace {

// The cases show that whole values drop the point and that 1.2345678 comes out as 1.234568.
TEST(Grid_Text, GeneralNumberFormatWithAPointInEveryLocale) {
    struct Case {
        float Value;
        const char* Text;
    };
    for (const Case& C : {Case{0.5f, "0.5"}, Case{0.75f, "0.75"}, Case{1.0f, "1"},
                          Case{-0.25f, "-0.25"}, Case{0.0f, "0"}, Case{1.2345678f, "1.234568"},
                          Case{123.25f, "123.25"}, Case{0.1f, "0.1"}}) {
        EXPECT_EQ(General_Number_Text(C.Value), C.Text) << C.Value;
    }
}

TEST(Grid_Text, ATabAfterEveryValueAndCrLfAfterEveryRow) {
    Grid_State G;
    // Every cell starts at 9, so any border cell that leaked into the text would show up as "9".
    G.Cur_Grid.Redim(0, 3, 0, 4, 9.0f); // row 0, column 0 and the margins are not copied
    G.Grid_Rows = 2;
    G.Grid_Cols = 3;
    // Mirror counts of 2 do not repeat any values: the expected text holds only the 2 x 3 stored
    // cells.
    G.Mirror_Rows = 2;
    G.Mirror_Cols = 2;
    const float Values[2][3] = {{0.5f, 0.75f, 1.0f}, {1.25f, 1.5f, 2.0f}};
    for (int R = 1; R <= 2; ++R) {
        for (int C = 1; C <= 3; ++C) {
            G.Cur_Grid(R, C) = Values[R - 1][C - 1];
        }
    }
    // Each value is followed by a tab, the last one in a row too, and each row ends in CR LF.
    EXPECT_EQ(Grid_Clipboard_Text(G), "0.5\t0.75\t1\t\r\n1.25\t1.5\t2\t\r\n");
}

// A profile pattern of Rows x Cols cells, mirrored as given.
Program_State Pattern(int Rows, int Cols, std::int16_t Mirror = 1) {
    // It sets up English units, 40 x 40 rectangular spacing, a profile source and a full 360
    // degree arc.
    Program_State S;
    Set_English_Units(S.Units);
    S.Spacing.Spc_Type = Rectangular;
    S.Spacing.Head_Spc = 40;
    S.Spacing.Lat_Spc = 40;
    S.Spacing.Data_Source = Source_Profile;
    S.Cur_Test.Set(Test_Field::Degree_Of_Arc, "360");
    Grid_State& G = S.Grid;
    // A one-cell margin of zeros surrounds the Rows x Cols values, and each value is R + C.
    G.Cur_Grid.Redim(0, Rows + 1, 0, Cols + 1, 0.0f);
    for (int R = 1; R <= Rows; ++R) {
        for (int C = 1; C <= Cols; ++C) {
            G.Cur_Grid(R, C) = static_cast<float>(R + C);
        }
    }
    G.Grid_Rows = static_cast<std::int16_t>(Rows);
    G.Grid_Cols = static_cast<std::int16_t>(Cols);
    G.Mirror_Rows = Mirror;
    G.Mirror_Cols = Mirror;
    return S;
}

TEST(Save_Refinement, RefinesOnceAsTheDensogramWouldDrawIt) {
    // A 640 x 480 screen: both factors 1, cells of 6.  A taller screen:
    // cells of 8.
    const Screen_Factors Small{1.0, 1.0};
    const Screen_Factors Large{1.6, 1.6};
    struct Case {
        const char* What;
        int Rows, Cols;
        std::int16_t Mirror;
        int Slider;
        bool Automatic;
        Screen_Factors Screen;
        bool Refined;
    };
    const Case Cases[] = {
        {"20 x 20 at c = 6 fits twice", 20, 20, 1, 0, true, Small, true},
        {"40 x 30 at c = 6 does not", 30, 40, 1, 0, true, Small, false},
        {"10 x 10 mirrored is 20 x 20", 10, 10, 2, 0, true, Small, true},
        {"20 x 20 mirrored is 40 x 40", 20, 20, 2, 0, true, Small, false},
        {"too high only", 30, 20, 1, 0, true, Small, false},
        {"at c = 8 on a larger screen", 29, 29, 1, 0, true, Large, true},
        {"too many cells of 8", 33, 33, 1, 0, true, Large, false},
        {"automatic size, manual spacing", 20, 20, 1, 0, false, Small, false},
        {"100 %", 5, 5, 1, 5, true, Small, false},
        {"120 %", 50, 50, 1, 6, true, Small, true},
        {"Max", 50, 50, 1, 10, true, Small, true},
        {"120 %, manual spacing", 5, 5, 1, 6, false, Small, false},
    };
    for (const Case& C : Cases) {
        Program_State S = Pattern(C.Rows, C.Cols, C.Mirror);
        // A leftover factor of 4 shows that the call always sets Grid_Refine to 2 or 1 instead of
        // keeping it.
        S.Grid.Grid_Refine = 4; // whatever a view left
        EXPECT_EQ(Refine_Grid_For_Save(S, C.Slider, C.Automatic, C.Screen), C.Refined) << C.What;
        EXPECT_EQ(S.Grid.Grid_Refine, C.Refined ? 2 : 1) << C.What;
        // Refining puts a cell between each pair of neighbours, so 20 rows become 2 * 20 - 1 = 39.
        EXPECT_EQ(S.Grid.Grid_Rows, C.Refined ? 2 * C.Rows - 1 : C.Rows) << C.What;
        EXPECT_EQ(S.Grid.Grid_Cols, C.Refined ? 2 * C.Cols - 1 : C.Cols) << C.What;
    }
}

TEST(Save_Refinement, APartCircleGridKeepsItsHeadWhereItStood) {
    for (const char* Arc : {"180", "360"}) {
        Program_State S = Pattern(10, 10);
        S.Spacing.Data_Source = Source_Full_Grid;
        S.Cur_Test.Set(Test_Field::Degree_Of_Arc, Arc);
        S.Grid.Head_Row = 3;
        S.Grid.Head_Col = 4;
        // Slider 6 (120 %) with automatic spacing refines this 10 x 10 grid on the small screen.
        ASSERT_TRUE(Refine_Grid_For_Save(S, 6, true, {1.0, 1.0}));
        const bool Part = std::string(Arc) == "180";
        // At 360 degrees the head moves to its refined index, 2 * 3 - 1 = 5 and 2 * 4 - 1 = 7. At
        // 180 degrees it stays at 3 and 4.
        EXPECT_EQ(S.Grid.Head_Row, Part ? 3 : 5) << Arc;
        EXPECT_EQ(S.Grid.Head_Col, Part ? 4 : 7) << Arc;
        EXPECT_EQ(S.Spacing.Data_Source, Source_Full_Grid) << Arc;
    }
}

} // namespace
} // namespace olpra
