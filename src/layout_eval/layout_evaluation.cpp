/*
 * Evaluates a layout's coverage and turns the results into the texts, read-outs and colours that
 * its views and reports show. Calc_Layout_Results runs the statistics on the layout's cell map and
 * stores them together with the unit set it used. Calc_Layout_SC_Results must come after it,
 * because it reuses that stored mean and Result_Units. Has_Layout_Results tests
 * Result_Units.Depth_Round, so Clear_Layout_Results resetting the unit set is what marks results
 * as gone.
 */
#include "layout_eval/layout_evaluation.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "engine/layout_stats.h"

namespace olpra {

namespace {

constexpr double Inches_Per_Mm = 0.03937;

// Only the cell map, the layout size and the unit length reach the statistics and the SC search.
Layout_Coverage Coverage_Of(const Layout_State& Lay) {
    Layout_Coverage Cov;
    Cov.Cell_Map = Lay.Cell_Map;
    Cov.Lay_Width = Lay.Lay_Width;
    Cov.Lay_Height = Lay.Lay_Height;
    Cov.Unit_Length = Lay.Unit_Length;
    return Cov;
}

// Thousandths of an inch are the English storage scale.
bool Rates_In_Inches(const Unit_Set& Units) {
    // Any other Depth_Round counts as a metric scale, so Palette_Class leaves those rates
    // unconverted.
    return Units.Depth_Round == 1000;
}

std::string Without_Leading_Blanks(const std::string& Text) {
    const std::size_t First = Text.find_first_not_of(' ');
    return First == std::string::npos ? std::string{} : Text.substr(First);
}

} // namespace

bool Has_Irrigated_Cells(const Layout_State& Lay) {
    const Array2D<std::int16_t>& Map = Lay.Cell_Map;
    // Counting starts at 1, so row 0 and column 0 of the map are never looked at. In_Bounds guards
    // a map smaller than the stated size.
    for (int Y = 1; Y <= Lay.Lay_Height; ++Y) {
        for (int X = 1; X <= Lay.Lay_Width; ++X) {
            if (Map.In_Bounds(X, Y) && Map(X, Y) >= 0) {
                return true;
            }
        }
    }
    return false;
}

bool Has_Layout_Results(const Layout_State& Lay) {
    // Clear_Layout_Results stores a default Unit_Set, so this test tells fresh results from
    // cleared ones only while that default's Depth_Round is not positive.
    return Lay.Result_Units.Depth_Round > 0;
}

void Clear_Layout_Results(Layout_State& Lay) {
    Lay.Results = Layout_Results{};
    Lay.Result_Units = Unit_Set{};
}

void Calc_Layout_Results(Layout_State& Lay, const Unit_Set& Units) {
    Stat_Results Stats;
    Hist_State Hist;
    Calc_Layout_Stats(Coverage_Of(Lay), Units, Stats, Hist);

    // New statistics start without an SC: the old window belongs to the
    // coverage it was searched on.
    Layout_Results R;
    R.Stat_Mean = Stats.Stat_Mean;
    R.Stat_Min = Stats.Stat_Min;
    R.Stat_Max = Stats.Stat_Max;
    R.Stat_DU = Stats.Stat_DU;
    R.Stat_CU = Stats.Stat_CU;
    // The -1 marks the SC as not searched. It differs from the 0 of a search that found no window,
    // which is what No_SC_Window_Fits tests.
    R.Stat_SC = -1;
    R.Win_Rows = 0;
    R.Win_Cols = 0;
    Lay.Results = R;
    Lay.Result_Units = Units;
}

void Calc_Layout_SC_Results(Layout_State& Lay, float Typed_Area) {
    Layout_Results& R = Lay.Results;
    Stat_Results Stats;
    // The search gets the mean stored by the last Calc_Layout_Results rather than a new one.
    Stats.Stat_Mean = R.Stat_Mean;
    const Layout_SC_Result Found =
        Calc_Layout_SC(Coverage_Of(Lay), Lay.Result_Units, Typed_Area, Stats);

    R.SC_Typed_Area = Typed_Area;
    // Side is one layout unit in the result's length units. For example, Unit_Length 2 with
    // Layout_Factor 1 gives 4 square units per cell, so a 10-cell window is 40.
    const float Side = Lay.Unit_Length * Lay.Result_Units.Layout_Factor;
    R.Lay_SC_Area = static_cast<float>(Found.Window_Cells) * Side * Side;
    if (Found.Window_Found) {
        R.Stat_SC = Stats.Stat_SC;
        R.Win_Rows = Stats.Win_Rows;
        R.Win_Cols = Stats.Win_Cols;
        R.Dry_Col = Stats.Dry_Col;
        R.Dry_Row = Stats.Dry_Row;
        R.Wet_Col = Stats.Wet_Col;
        R.Wet_Row = Stats.Wet_Row;
    } else {
        // No window lies wholly inside the area: nothing to outline.
        R.Stat_SC = 0;
        R.Win_Rows = 0;
        R.Win_Cols = 0;
        R.Dry_Col = R.Dry_Row = 0;
        R.Wet_Col = R.Wet_Row = 0;
    }
}

std::string Uniformity_Text(const Layout_Results& R) {
    return "DU = " + Format_Pattern(R.Stat_DU, "#0%") + " CU = " + Format_Pattern(R.Stat_CU, "#0%");
}

bool No_SC_Window_Fits(const Layout_Results& R) {
    // An unsearched layout has Stat_SC -1 and fails this test, so it never reads as "No window
    // fits".
    return R.Stat_SC == 0 && R.Win_Rows == 0;
}

float SC_Heading_Area(const Layout_Results& R) {
    return No_SC_Window_Fits(R) ? R.SC_Typed_Area : R.Lay_SC_Area;
}

std::string SC_Status_Text(const Layout_Results& R) {
    if (No_SC_Window_Fits(R)) {
        return Uniformity_Text(R) + " No window fits";
    }
    return Uniformity_Text(R) + " SC = " + Format_Pattern(R.Stat_SC, "##0.0");
}

std::string Rate_Text(const Layout_Results& R, const Unit_Set& Units) {
    const std::string& F = Units.Depth_Format;
    return "Appl Rate(" + Without_Leading_Blanks(Units.Rate_Unit) + "): Min " +
           Format_Pattern(R.Stat_Min, F) + ", Mean " + Format_Pattern(R.Stat_Mean, F) + ", Max " +
           Format_Pattern(R.Stat_Max, F);
}

std::string Rate_Cell_Text(std::int16_t Value, const Unit_Set& Units) {
    // A Depth_Round of 0 also gives "----", which keeps the division below from using a zero
    // scale.
    if (Value < 0 || Units.Depth_Round == 0) {
        return "----";
    }
    return Format_Pattern(static_cast<double>(Value) / Units.Depth_Round, Units.Depth_Format);
}

std::optional<std::string> Densogram_Read_Out(const Layout_State& Lay, double X, double Y) {
    // The test is written negated so that a NaN coordinate, which fails every comparison, also
    // gives nothing.
    if (!(X >= 0 && Y >= 0 && X <= Lay.Lay_Width && Y <= Lay.Lay_Height)) {
        return std::nullopt;
    }
    // A cell's box reaches from half a unit before its point to half a unit
    // after it; on a shared edge the later box is drawn over the earlier.
    const auto I = std::min(static_cast<int>(std::floor(X + 0.5)), Lay.Lay_Width);
    const auto J = std::min(static_cast<int>(std::floor(Y + 0.5)), Lay.Lay_Height);
    if (!Lay.Cell_Map.In_Bounds(I, J)) {
        return std::nullopt;
    }
    return Rate_Cell_Text(Lay.Cell_Map(I, J), Lay.Result_Units);
}

int Palette_Class(std::int16_t Value, const Unit_Set& Units) {
    if (Value <= 0 || Units.Depth_Round <= 0) {
        return 0;
    }
    double Rate = static_cast<double>(Value) / Units.Depth_Round;
    if (Rates_In_Inches(Units)) {
        // Inch rates become millimetres first. For example, a stored 500 at Depth_Round 1000 is
        // 0.5 in/hr; 0.5 / 0.03937 is about 12.7, which gives class 13.
        Rate = Rate / Inches_Per_Mm;
    }
    return static_cast<int>(std::clamp(Round_Half_Even(Rate), 0.0, 45.0));
}

int Blue_Level(std::int16_t Value, std::int16_t Max) {
    if (Max <= 0) {
        return 255;
    }
    const double V = std::max<std::int16_t>(Value, 0);
    // Larger values give darker blue. Value 0 gives 255 and Max gives 0. Half of Max gives 127.5,
    // which rounds to even as 128. Values above Max clamp to 0.
    const double Level = Round_Half_Even(255.0 - 255.0 / Max * V);
    return static_cast<int>(std::clamp(Level, 0.0, 255.0));
}

std::int16_t Densogram_Point_Size(int Slider_Value) {
    if (Slider_Value <= 0) {
        // Slider 0 gives 6 pixels, 1 to 10 give 2 to 11, and values above 10 stay at 11.
        return 6;
    }
    return static_cast<std::int16_t>(std::min(Slider_Value, 10) + 1);
}

std::string Slider_Tip(int Slider_Value) {
    if (Slider_Value <= 0) {
        return "Automatic";
    }
    if (Slider_Value >= 10) {
        return "Max";
    }
    // Slider values 1 to 9 show 20% to 180%.
    return std::to_string(Slider_Value * 20) + "%";
}

} // namespace olpra
