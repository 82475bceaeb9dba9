// The spray head of the layout benchmarks: a profile record of their own,
// whose short throw keeps 1,681 heads 5 ft apart within what a coverage cell
// holds.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/layout_state.h"
#include "common/test_info_rec.h"

namespace olpra::bench {

// A fixed spray tested for 15 minutes with 13 cans 1 ft apart: wetter in the
// middle of the throw and dry at 13 ft.  Catches in thousandths of an inch.
inline Test_Info_Rec Spray_Record() {
    Test_Info_Rec R;
    R.Bytes.fill(' ');
    R.Set(Test_Field::Testing_Facility, "Lab");
    R.Set(Test_Field::Sprinkler_Name, "SPRAY 12");
    R.Set(Test_Field::Sprinkler_Model, "S12");
    R.Set(Test_Field::Nozzle_Size, "12-F");
    R.Set(Test_Field::Base_Pressure, "30");
    R.Set(Test_Field::Units_Code, " 4");
    R.Set(Test_Field::Catch_Spacing, std::string{'\0', '\x64'}); // 1.00 ft
    R.Set(Test_Field::Num_Catchments, "13");
    R.Set(Test_Field::Test_Duration, "15");
    R.Set(Test_Field::Degree_Of_Arc, "360");
    for (int K = 1; K <= 13; ++K) {
        const double Rel = K / 13.0;
        const int Catch =
            K == 13 ? 0
                    : static_cast<int>(std::lround(30 + 45 * std::sin(Rel * 2.6) * (1.1 - Rel)));
        R.Set_Catch_Slot(K, std::to_string(Catch));
    }
    R.Set_Catch_Slot(0, R.Catch_Slot(1).substr(0, 4));
    return R;
}

// A square field of Per_Side x Per_Side heads Spacing apart, all of one
// profile record: quarter circles at the corners and half circles along the
// edges, each turned to water the field, full circles inside.
inline std::vector<Layout_Sprinkler> Head_Field(int Per_Side, float Spacing,
                                                const std::string& Profile_File) {
    std::vector<Layout_Sprinkler> Heads;
    const int Last = Per_Side - 1;
    for (int I = 0; I <= Last; ++I) {
        for (int J = 0; J <= Last; ++J) {
            Layout_Sprinkler H;
            H.X = static_cast<float>(I) * Spacing;
            H.Y = static_cast<float>(J) * Spacing;
            H.Profile_File = Profile_File;
            H.Record_No = 1;
            const bool Edge_X = I == 0 || I == Last;
            const bool Edge_Y = J == 0 || J == Last;
            if (Edge_X && Edge_Y) {
                // The quarter waters growing x and y; turned to face in.
                H.Type_Index = Quarter_Circle;
                H.Shape1 = -1.5f * Lay_Pi;
                H.Shape2 = -2 * Lay_Pi;
                H.Rotation =
                    static_cast<std::int16_t>(I == 0 ? (J == 0 ? 0 : 270) : (J == 0 ? 90 : 180));
            } else if (Edge_X || Edge_Y) {
                // The half waters growing y; turned to face in.
                H.Type_Index = Half_Circle;
                H.Shape1 = -Lay_Pi;
                H.Shape2 = -2 * Lay_Pi;
                H.Rotation = static_cast<std::int16_t>(J == 0      ? 0
                                                       : J == Last ? 180
                                                       : I == 0    ? 270
                                                                   : 90);
            } else {
                H.Type_Index = Full_Circle;
                H.Shape1 = 0;
                H.Shape2 = 2 * Lay_Pi;
            }
            Heads.push_back(H);
        }
    }
    return Heads;
}

} // namespace olpra::bench
