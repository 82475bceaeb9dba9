// Small builders shared by the engine tests.
#pragma once

#include <cstdint>
#include <string>

#include "common/state.h"
#include "engine/overlap.h"
#include "engine/units.h"

namespace olpra::test {

// A radial profile of Count cans Spacing apart, every slot holding Value
// (slots past the last can too, as a test can then read them).
inline Radial_Profile Uniform_Profile(float Value, int Count, float Spacing,
                                      float Dist_Factor = 1.0f) {
    Radial_Profile P;
    P.Catch_Vals.fill(Value);
    P.Num_Catch = static_cast<std::int16_t>(Count);
    P.Catch_Spc = Spacing;
    P.Leg_Extent = static_cast<float>(Spacing * Count * static_cast<double>(Dist_Factor));
    P.Test_Minutes = 60;
    return P;
}

inline Test_Info_Rec Record_With_Arc(const std::string& Arc) {
    Test_Info_Rec Rec;
    Rec.Set(Test_Field::Degree_Of_Arc, Arc);
    return Rec;
}

inline Unit_Set English() {
    Unit_State S;
    Set_English_Units(S);
    return S.Cur_Units;
}

inline Spacing_Inputs Spacing_Of(std::int16_t Type, float Head, float Lat, float Offset_Dist = 0,
                                 float Pattern_Width = 0) {
    Spacing_Inputs S;
    S.Spc_Type = Type;
    S.Head_Spc = Head;
    S.Lat_Spc = Lat;
    S.Offset_Dist = Offset_Dist;
    S.Pattern_Width = Pattern_Width;
    S.Data_Source = Source_Profile;
    return S;
}

} // namespace olpra::test
