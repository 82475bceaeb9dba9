// Profile records and files written by the tests, and the small screen that
// the window layouts of the tests assume.
#pragma once

#include <QRect>

#include <fstream>
#include <string>
#include <vector>

#include "common/test_info_rec.h"
#include "platform/screen.h"
#include "profiles/profile_record.h"

namespace olpra::test {

// A record with the program's own field layout: a rotor tested with 20 catch
// cans 2 feet apart whose leg falls from 0.300 to 0.110 (all dry with Dry).
inline Test_Info_Rec Profile_Record(const std::string& Arc = "360", const std::string& Flow = "3.5",
                                    bool Dry = false) {
    Test_Info_Rec R;
    R.Bytes.fill(' ');
    R.Set(Test_Field::Testing_Facility, "Lab");
    R.Set(Test_Field::Sprinkler_Name, "ROTOR");
    R.Set(Test_Field::Sprinkler_Model, "B2");
    R.Set(Test_Field::Nozzle_Size, "#8");
    R.Set(Test_Field::Base_Pressure, "50");
    R.Set(Test_Field::Test_Date, "05/14/26");
    R.Set(Test_Field::Record_Number, "1");
    R.Set(Test_Field::Units_Code, " 4");
    R.Set(Test_Field::Catch_Spacing, Int_To_Str2(200));
    R.Set(Test_Field::Num_Catchments, "20");
    R.Set(Test_Field::Test_Duration, "60");
    R.Set(Test_Field::Flow_Rate, Flow);
    R.Set(Test_Field::Degree_Of_Arc, Arc);
    R.Set(Test_Field::Mins_Per_Rev, "2");
    for (int K = 0; K <= 60; ++K) {
        const int V = K <= 20 && !Dry ? 300 - 10 * K : 0;
        R.Set_Catch_Slot(K, std::to_string(V) + "\r");
    }
    return R;
}

// Writes the records one after another as a profile file.
inline void Write_Profile_File(const std::string& Path, const std::vector<Test_Info_Rec>& Records) {
    std::ofstream Out(Path, std::ios::binary);
    for (const Test_Info_Rec& R : Records) {
        Out.write(R.Bytes.data(), static_cast<std::streamsize>(R.Bytes.size()));
    }
}

// A 640 x 480 screen at 96 dots per inch.
inline platform::Screen_Metrics Screen_640() {
    platform::Screen_Metrics M;
    M.Dpi_X = M.Dpi_Y = 96;
    M.Screen = QRect(0, 0, 640, 480);
    M.Work_Area = QRect(0, 0, 640, 480);
    return M;
}

} // namespace olpra::test
