#include "engine/units.h"

#include "common/fixed_text.h"

namespace olpra {

namespace {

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

void Reset_Factors(Unit_Set& U) {
    U.Flow_Factor = 1.0f;
    U.Riser_Factor = 1.0f;
    U.Press_Factor = 1.0f;
    U.Depth_Factor = 1.0f;
    U.Dist_Factor = 1.0f;
}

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

} // namespace olpra
