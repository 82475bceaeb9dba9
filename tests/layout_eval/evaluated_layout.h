// An evaluated layout for the report tests: a 20 x 10 layout in English
// units with a blocked corner, three heads of two profiles, a coverage that
// rises from left to right, and its statistics and SC window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/state.h"
#include "support/report_fixtures.h"

namespace olpra::test {

inline Spr_Report_Rec Head_Row(const std::string& Name, std::int16_t Profile, float Arc) {
    Spr_Report_Rec R;
    R.Sprinkler_Name = Name;
    R.Sprinkler_Model = "M1   ";
    R.Nozzle_Size = "#8";
    R.Pressure = 45;
    R.Arc = Arc;
    R.Profile_No = Profile;
    return R;
}

// A W x H layout with no blocked point, whose point (x, y) holds Value(x, y),
// its results taken as computed in the current units.
inline void Set_Layout(Program_State& State, int W, int H,
                       const std::function<int(int, int)>& Value) {
    Layout_State& L = State.Layout;
    L.Lay_Width = W;
    L.Lay_Height = H;
    L.Cell_Map.Redim(-1, W + 1, -1, H + 1, -1);
    for (int Y = 0; Y <= H; ++Y) {
        for (int X = 0; X <= W; ++X) {
            L.Cell_Map(X, Y) = static_cast<std::int16_t>(Value(X, Y));
        }
    }
    L.Result_Units = State.Units.Cur_Units;
}

inline void Set_Evaluated_Layout(Program_State& State, int W = 20, int H = 10) {
    Set_Report_State(State, "North field");
    Layout_State& L = State.Layout;
    L.Lay_Width = W;
    L.Lay_Height = H;
    L.Unit_Length = 1;
    L.Cell_Map.Redim(-1, W + 1, -1, H + 1, -1);
    for (int Y = 0; Y <= H; ++Y) {
        for (int X = 0; X <= W; ++X) {
            // The lower right corner is blocked.
            const bool Blocked = X > W - 4 && Y > H - 3;
            L.Cell_Map(X, Y) = Blocked ? std::int16_t{-1} : static_cast<std::int16_t>(40 + 10 * X);
        }
    }
    L.Lay_Heads.assign(1, Layout_Sprinkler{});
    L.Head_Info.assign(1, Spr_Report_Rec{});
    const auto Head = [&](float X, float Y, std::int16_t Type, const Spr_Report_Rec& Row) {
        Layout_Sprinkler S;
        S.X = X;
        S.Y = Y;
        S.Type_Index = Type;
        S.Radius = 8;
        L.Lay_Heads.push_back(S);
        L.Head_Info.push_back(Row);
    };
    Head(0, 0, Quarter_Circle, Head_Row("Rotor R5", 1, 90));
    Head(10, 0, Half_Circle, Head_Row("Spray S2", 2, 180));
    Head(W, 0, Quarter_Circle, Head_Row("Rotor R5", 1, 90));
    L.Num_Profiles = 2;
    L.Layout_Open = true;

    Layout_Results& R = L.Results;
    R.Stat_Mean = 1.4f;
    R.Stat_Min = 0.4f;
    R.Stat_Max = 2.4f;
    R.Stat_DU = 0.8149f;
    R.Stat_CU = 0.87f;
    R.Stat_SC = 1.234f;
    R.Win_Rows = 3;
    R.Win_Cols = 4;
    R.Dry_Col = 2;
    R.Dry_Row = 2;
    R.Wet_Col = 12;
    R.Wet_Row = 4;
    R.SC_Typed_Area = 12;
    R.Lay_SC_Area = 12;
    L.Result_Units = State.Units.Cur_Units;
}

} // namespace olpra::test
