// The spray head of the layout benchmarks: a profile record of their own,
// whose short throw keeps 1,681 heads 5 ft apart within what a coverage cell
// holds.
#pragma once

#include <cmath>
#include <string>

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

} // namespace olpra::bench
