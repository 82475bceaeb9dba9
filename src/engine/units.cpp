/*
 * Builds the English and metric unit sets and puts one in force in a Unit_State, copying the set's
 * Depth_Round into Value_Round and then calling the tick callback if one is set.
 * Set_Units_For_Data and Units_For_Data apply the same rule for choosing the set a record is shown
 * in: the first changes the state, and the second only returns the set. Theoretical_Rate_Over
 * takes flow, arc and units code from the current test, and the data source from the spacing, to
 * give the application rate of a full-circle head.
 */
#include "engine/units.h"

#include <cstdint>
#include <string_view>

#include "common/fixed_text.h"
#include "common/numbers.h"

namespace olpra {

namespace {

// Every factor is 1.0, so English figures pass through unchanged. Depth_Round 1000 matches the
// three decimals of the "0.000" depth format.
Unit_Set English_Set() {
    Unit_Set S;
    S.Spc_Choice_Cap1 = Pad_Field("&1 Foot", 10);
    S.Spc_Choice_Cap2 = Pad_Field("&2 Foot", 10);
    S.Spc_Choice1 = 1.0f;
    S.Spc_Choice2 = 2.0f;
    S.Flow_Factor = 1.0f;
    S.Riser_Factor = 1.0f;
    S.Press_Factor = 1.0f;
    S.Depth_Factor = 1.0f;
    S.Dist_Factor = 1.0f;
    S.Dist_Mark = "'";
    S.Depth_Format = Pad_Field("0.000", 6);
    S.Depth_Round = 1000;
    S.Rate_Unit = Pad_Field(" In/Hr", 6);
    S.Depth_Unit = Pad_Field("Inches", 10);
    S.Press_Unit = "psi";
    S.Riser_Unit = "IN";
    S.Flow_Unit = "GPM";
    S.Dist_Unit = Pad_Field(" Feet", 7);
    S.Layout_Factor = 1.0f;
    return S;
}

Unit_Set Metric_Set() {
    Unit_Set S;
    S.Spc_Choice_Cap1 = Pad_Field("0.&5 Meter", 10);
    S.Spc_Choice_Cap2 = Pad_Field("&1.0 Meter", 10);
    S.Spc_Choice1 = 0.5f;
    S.Spc_Choice2 = 1.0f;
    S.Flow_Factor = 3.785f;  // gallons to litres
    S.Riser_Factor = 2.54f;  // inches to centimetres
    S.Press_Factor = 6.895f; // psi to kilopascals
    S.Depth_Factor = 25.4f;  // inches to millimetres
    S.Dist_Factor = 0.3048f; // feet to metres
    S.Dist_Mark = "M";
    S.Depth_Format = Pad_Field("##0.0", 6);
    S.Depth_Round = 10;
    S.Rate_Unit = Pad_Field(" mm/Hr", 6);
    S.Depth_Unit = Pad_Field("Milimeters", 10);
    S.Press_Unit = "kPa";
    S.Riser_Unit = "CM";
    S.Flow_Unit = "LPM";
    S.Dist_Unit = Pad_Field(" Meters", 7);
    S.Layout_Factor = 1.0f;
    return S;
}

// Only the five conversion factors change. Captions, formats, Depth_Round and Layout_Factor keep
// the values of the set already in U.
void Reset_Factors(Unit_Set& U) {
    U.Flow_Factor = 1.0f;
    U.Riser_Factor = 1.0f;
    U.Press_Factor = 1.0f;
    U.Depth_Factor = 1.0f;
    U.Dist_Factor = 1.0f;
}

// Does nothing when no callback is set, so the unit functions also work with no menu attached.
void Tick(const Unit_State& Units, std::int16_t System) {
    if (Units.On_Units_Ticked) {
        Units.On_Units_Ticked(System);
    }
}

} // namespace

void Set_English_Units(Unit_State& Units) {
    Units.Cur_Units = English_Set();
    Units.Value_Round = Units.Cur_Units.Depth_Round;
    Tick(Units, English_System);
}

void Set_Metric_Units(Unit_State& Units) {
    Units.Cur_Units = Metric_Set();
    Units.Value_Round = Units.Cur_Units.Depth_Round;
    Tick(Units, Metric_System);
}

void Reset_Unit_Factors(Unit_State& Units) {
    Reset_Factors(Units.Cur_Units);
}

void Set_Units_For_Data(Unit_State& Units, bool Data_Is_Metric) {
    if (Data_Is_Metric) {
        // The set is put in force first and its factors are reset afterwards. Reversing the order
        // would let Metric_Set's factors overwrite the 1.0 values.
        Set_Metric_Units(Units);
        Reset_Unit_Factors(Units);
    } else if (Units.Unit_System == English_System) {
        Set_English_Units(Units);
    } else {
        Set_Metric_Units(Units);
    }
}

Unit_Set Units_For_Data(std::int16_t Unit_System, bool Data_Is_Metric) {
    if (Data_Is_Metric) {
        Unit_Set S = Metric_Set();
        Reset_Factors(S);
        return S;
    }
    return Unit_System == English_System ? English_Set() : Metric_Set();
}

float Theoretical_Rate_Over(const Program_State& State, double Head_Spc, double Lat_Spc,
                            double Pattern_Width, std::int16_t Spc_Type) {
    const Test_Info_Rec& Rec = State.Cur_Test;
    // The flow passes through float before widening to double, so it carries single precision into
    // the formula.
    const double Flow = static_cast<float>(Leading_Number(Rec.Get(Test_Field::Flow_Rate)));
    const double Arc = Leading_Number(Rec.Get(Test_Field::Degree_Of_Arc));
    if (Arc != 360 || Flow == 0) {
        return 0;
    }
    const double H = Head_Spc;
    const double L = Lat_Spc;
    const double W = Pattern_Width;
    // Display spacings are divided by Df to get feet back. With the metric set in force (Df
    // 0.3048), 9.144 m becomes 30 ft, and 4 GPM over 30 × 30 ft gives 4 × 96.3 / 900 ≈ 0.428
    // in/hr.
    const double Df = State.Units.Cur_Units.Dist_Factor;
    const bool Double = Spc_Type == Double_Row;
    // A zero spacing has no area to spread the flow over.
    if (H == 0 || (Double ? W : L) == 0 || Df == 0) {
        return 0;
    }
    // Gallons per minute over square feet, in inches per hour...
    double T =
        Double ? 2 * (Flow * 96.3) / ((W / Df) * H / Df) : (Flow * 96.3) / ((L / Df) * H / Df);
    // ... or litres per minute over square metres, in millimetres per hour,
    // for metric data: a metric record, or a grid whose type code says so.
    bool Metric = false;
    // For a full grid, the grid's type code decides, and a leading number of 5 or more counts as
    // metric. For other sources, the record's units code must lead with 5 or be exactly " 2".
    if (State.Spacing.Data_Source == Source_Full_Grid) {
        Metric = Leading_Number(State.Grid.Grid_Type_Code) >= 5;
    } else {
        const std::string_view Code = Rec.Get(Test_Field::Units_Code);
        Metric = Leading_Number(Code) == 5 || Code == " 2";
    }
    if (Metric) {
        // Metric data uses the spacings as given, without Df. For example, 10 LPM over 5 m by 5 m
        // gives 10 × 60 / 25 = 24 mm/hr, and with Double Row the result is doubled.
        T = Double ? 2 * (Flow * 60) / (H * W) : (Flow * 60) / (L * H);
    }
    return static_cast<float>(T);
}

} // namespace olpra
