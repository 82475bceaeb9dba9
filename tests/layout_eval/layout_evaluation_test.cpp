/*
 * Tests the layout evaluation functions: which cells count as irrigated, the application-rate
 * statistics and the SC window search that Calc_Layout_Results and Calc_Layout_SC_Results store in
 * the layout's results, the status and rate texts, palette classes, blue levels and the point-size
 * slider. Layout_Of builds a Cell_Map from a function of x and y, and Uniform fills it with one
 * value; English and Metric give unit sets. Calc_Layout_Results runs before each SC search, and a
 * new run clears any earlier SC window.
 */
#include "layout_eval/layout_evaluation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "common/state.h"
#include "engine/units.h"

namespace olpra {
namespace {

// A fresh unit state set to English units, returning its current unit set.
Unit_Set English() {
    Unit_State U;
    Set_English_Units(U);
    return U.Cur_Units;
}

Unit_Set Metric() {
    Unit_State U;
    Set_Metric_Units(U);
    return U.Cur_Units;
}

// A W x H layout whose points 0..W x 0..H hold Value(x, y), inside a ring of
// -1.
Layout_State Layout_Of(int W, int H, const std::function<std::int16_t(int, int)>& Value,
                       float Unit_Length = 1.0f) {
    Layout_State L;
    L.Lay_Width = W;
    L.Lay_Height = H;
    L.Unit_Length = Unit_Length;
    // Indices run from -1 to W + 1 and -1 to H + 1; the loops fill only 0..W x 0..H, leaving the
    // outer ring at -1.
    L.Cell_Map.Redim(-1, W + 1, -1, H + 1, -1);
    for (int Y = 0; Y <= H; ++Y) {
        for (int X = 0; X <= W; ++X) {
            L.Cell_Map(X, Y) = Value(X, Y);
        }
    }
    return L;
}

Layout_State Uniform(int W, int H, std::int16_t V, float Unit_Length = 1.0f) {
    return Layout_Of(
        W, H, [V](int, int) { return V; }, Unit_Length);
}

TEST(LayoutResults, IrrigatedCellsAreCountedInRowsAndColumnsOneOnward) {
    // Row 0 and column 0 are drawn but never counted.
    Layout_State L =
        Layout_Of(3, 3, [](int X, int Y) -> std::int16_t { return X == 0 || Y == 0 ? 0 : -1; });
    EXPECT_FALSE(Has_Irrigated_Cells(L));
    // A rate of 0 counts as irrigated; only the -1 cells do not.
    L.Cell_Map(3, 3) = 0;
    EXPECT_TRUE(Has_Irrigated_Cells(L));
}

TEST(LayoutResults, StatisticsGoIntoTheLayoutWithTheirUnitsAndClearAnEarlierSC) {
    // Columns 1 to 4 at 0.1 in/hr, 5 to 10 at 0.3: mean 0.22.
    Layout_State L =
        Layout_Of(10, 10, [](int X, int) -> std::int16_t { return X < 5 ? 100 : 300; });
    // Earlier SC results are seeded so the test can check the new statistics clear them.
    L.Results.Stat_SC = 2;
    L.Results.Win_Rows = L.Results.Win_Cols = 3;
    const Unit_Set En = English();
    Calc_Layout_Results(L, En);

    const Layout_Results& R = L.Results;
    EXPECT_FLOAT_EQ(R.Stat_Mean, 0.22f);
    EXPECT_FLOAT_EQ(R.Stat_Min, 0.1f);
    EXPECT_FLOAT_EQ(R.Stat_Max, 0.3f);
    // The low quarter (25 cells) are all 100.
    EXPECT_NEAR(R.Stat_DU, 0.1 / 0.22, 1e-6);
    EXPECT_EQ(R.Stat_SC, -1);
    EXPECT_EQ(R.Win_Rows, 0);
    EXPECT_EQ(R.Win_Cols, 0);
    EXPECT_EQ(L.Result_Units, En);
    EXPECT_EQ(L.Cell_Map(1, 1), 100); // the coverage itself stays
}

TEST(LayoutResults, SCFindsTheDriestAndWettestWindows) {
    Layout_State L =
        Layout_Of(10, 10, [](int X, int) -> std::int16_t { return X < 5 ? 100 : 300; });
    Calc_Layout_Results(L, English());
    // Typed area 4 gives a 2 x 2 window; SC 2.2 matches the overall mean 0.22 over the dry
    // window's 0.1, and the wet window begins at column 5, where every value is 300.
    Calc_Layout_SC_Results(L, 4);

    const Layout_Results& R = L.Results;
    EXPECT_EQ(R.Win_Rows, 2);
    EXPECT_EQ(R.Win_Cols, 2);
    EXPECT_EQ(R.Dry_Col, 0);
    EXPECT_EQ(R.Dry_Row, 0);
    EXPECT_EQ(R.Wet_Col, 5);
    EXPECT_EQ(R.Wet_Row, 0);
    EXPECT_NEAR(R.Stat_SC, 2.2, 1e-5);
    EXPECT_EQ(R.SC_Typed_Area, 4);
    EXPECT_EQ(R.Lay_SC_Area, 4);

    // New statistics drop the window.
    Calc_Layout_Results(L, English());
    EXPECT_EQ(L.Results.Stat_SC, -1);
    EXPECT_EQ(L.Results.Win_Rows, 0);
}

TEST(LayoutResults, SCWindowAreaIsTheWindowUsedInSquareUnits) {
    struct Case {
        int W, H;
        float Unit_Length;
        float Typed;
        int Rows, Cols;
        float Area;
    };
    // Area is rows x columns x Unit_Length squared, e.g. 19 x 19 cells of 0.25 square units give
    // 90.25, and 2-unit cells give 100 x 4 = 400.
    const Case Cases[] = {
        {20, 20, 1.0f, 100, 10, 10, 100}, //
        {20, 20, 1.0f, 99, 10, 9, 90},    // taller than wide
        {30, 20, 1.0f, 99, 9, 10, 90},    // wider: the long side across
        {40, 40, 2.0f, 400, 10, 10, 400}, // 2-ft units: 100 cells of 4 sq ft
        {40, 40, 0.5f, 100, 19, 19, 90.25f}, {20, 20, 1.0f, 1, 2, 2, 4}, // never below 2 x 2
    };
    for (const Case& C : Cases) {
        Layout_State L = Uniform(C.W, C.H, 250, C.Unit_Length);
        Calc_Layout_Results(L, English());
        Calc_Layout_SC_Results(L, C.Typed);
        const Layout_Results& R = L.Results;
        EXPECT_EQ(R.Win_Rows, C.Rows) << C.Typed << " on " << C.W << " x " << C.H;
        EXPECT_EQ(R.Win_Cols, C.Cols) << C.Typed << " on " << C.W << " x " << C.H;
        EXPECT_FLOAT_EQ(R.Lay_SC_Area, C.Area) << C.Typed << " on " << C.W << " x " << C.H;
        EXPECT_EQ(R.SC_Typed_Area, C.Typed);
        // On a uniform grid every window equals the mean, so SC is 1.
        EXPECT_FLOAT_EQ(R.Stat_SC, 1.0f);
    }
}

TEST(LayoutResults, NoWindowInsideTheAreaGivesSCZeroAndNothingToOutline) {
    // Every second column blocked: no 2 x 2 window lies wholly inside.
    Layout_State L =
        Layout_Of(10, 10, [](int X, int) -> std::int16_t { return X % 2 == 0 ? -1 : 400; });
    Calc_Layout_Results(L, Metric());
    // A stale column from an earlier search is expected to be reset to 0.
    L.Results.Dry_Col = 4; // left from an earlier search
    Calc_Layout_SC_Results(L, 9);
    const Layout_Results& R = L.Results;
    EXPECT_EQ(R.Stat_SC, 0);
    EXPECT_EQ(R.Win_Rows, 0);
    EXPECT_EQ(R.Win_Cols, 0);
    EXPECT_EQ(R.Dry_Col, 0);
    EXPECT_EQ(R.SC_Typed_Area, 9);
    // The label says so instead of an SC of 0, and the report's heading
    // gives the area typed for the window.
    EXPECT_TRUE(No_SC_Window_Fits(R));
    EXPECT_EQ(SC_Status_Text(R), Uniformity_Text(R) + " No window fits");
    EXPECT_EQ(SC_Heading_Area(R), 9);
}

TEST(LayoutTexts, StatusAndRateTexts) {
    Layout_Results R;
    R.Stat_DU = 0.81f;
    R.Stat_CU = 0.9f;
    R.Stat_SC = 1.43f;
    R.Stat_Min = 0.25f;
    R.Stat_Mean = 0.5f;
    R.Stat_Max = 0.75f;
    // DU and CU print as whole percentages and SC with one decimal; English rates take three
    // decimals and metric rates one, with 100.25 printed as 100.3.
    EXPECT_EQ(Uniformity_Text(R), "DU = 81% CU = 90%");
    EXPECT_EQ(SC_Status_Text(R), "DU = 81% CU = 90% SC = 1.4");
    EXPECT_EQ(Rate_Text(R, English()), "Appl Rate(In/Hr): Min 0.250 , Mean 0.500 , Max 0.750 ");

    R.Stat_Min = 2.5f;
    R.Stat_Mean = 12;
    R.Stat_Max = 100.25f;
    EXPECT_EQ(Rate_Text(R, Metric()), "Appl Rate(mm/Hr): Min 2.5 , Mean 12.0 , Max 100.3 ");
}

TEST(LayoutTexts, RateTableCells) {
    EXPECT_EQ(Rate_Cell_Text(1000, English()), "1.000 ");
    EXPECT_EQ(Rate_Cell_Text(0, English()), "0.000 ");
    EXPECT_EQ(Rate_Cell_Text(125, Metric()), "12.5 ");
    // A negative cell prints "----" in either unit set.
    EXPECT_EQ(Rate_Cell_Text(-1, English()), "----");
    EXPECT_EQ(Rate_Cell_Text(-1, Metric()), "----");
}

TEST(LayoutColours, PaletteClassIsTheRateInMillimetresRoundedToEven) {
    struct Case {
        std::int16_t Value;
        bool Metric;
        int Class;
    };
    // English 1000 is 1.000 in/hr, 25.4 mm, class 25; metric values are tenths of mm, so 125 is
    // 12.5, which goes to the even class 12, and 135 goes to 14. Classes stop at 45.
    const Case Cases[] = {
        {1000, false, 25},               // 25.4 mm
        {500, false, 13},                // 12.7 mm
        {2000, false, 45},               // limited
        {125, true, 12},                 // halves to the even class
        {135, true, 14},   {5, true, 0}, // half a millimetre
        {15, true, 2},     {445, true, 44}, {446, true, 45}, {0, true, 0}, {-1, true, 0}, // outside
        {-1, false, 0},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(Palette_Class(C.Value, C.Metric ? Metric() : English()), C.Class)
            << C.Value << (C.Metric ? " metric" : " English");
    }
}

TEST(LayoutColours, BlueLevelRunsFromWhiteToPureBlue) {
    // The expected level is 255 x (Max - Value) / Max with halves to even; a negative value or a
    // maximum of 0 gives 255, white.
    EXPECT_EQ(Blue_Level(400, 400), 0);
    EXPECT_EQ(Blue_Level(200, 400), 128); // 127.5 to even
    EXPECT_EQ(Blue_Level(0, 400), 255);
    EXPECT_EQ(Blue_Level(-1, 400), 255);
    EXPECT_EQ(Blue_Level(0, 0), 255); // a grid with nothing above 0
    EXPECT_EQ(Blue_Level(-1, 0), 255);
}

TEST(LayoutView, SliderSizesAndTips) {
    struct Case {
        int Slider;
        std::int16_t Size;
        const char* Tip;
    };
    const Case Cases[] = {
        {0, 6, "Automatic"}, {1, 2, "20%"}, {5, 6, "100%"}, {9, 10, "180%"}, {10, 11, "Max"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(Densogram_Point_Size(C.Slider), C.Size) << C.Slider;
        EXPECT_EQ(Slider_Tip(C.Slider), C.Tip) << C.Slider;
    }
}

} // namespace
} // namespace olpra
