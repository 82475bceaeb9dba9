#include "profiles/profile_loader.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "engine/units.h"
#include "profiles/profile_record.h"

namespace olpra {

namespace {

double Field_Number(const Test_Info_Rec& Rec, Test_Field Field) {
    return Leading_Number(Rec.Get(Field));
}

// The float nearest V; beyond the float range an infinity of V's sign, as
// the conversion of the hardware gives, never an undefined conversion.
float Float_Of(double V) {
    constexpr double Largest = std::numeric_limits<float>::max();
    if (V > Largest) {
        return std::numeric_limits<float>::infinity();
    }
    if (V < -Largest) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(V);
}

} // namespace

std::string Load_Status_Text(Load_Status Status) {
    switch (Status) {
    case Load_Status::Ok:
        return {};
    case Load_Status::Cannot_Open:
        return "The profile file cannot be opened.";
    case Load_Status::No_Such_Record:
        return "The profile file holds no such record.";
    case Load_Status::Too_Many_Catchments:
        return "The profile holds more than 60 catchments and cannot be evaluated.";
    case Load_Status::Negative_Catchments:
        return "The profile's number of catchments is negative; it cannot be evaluated.";
    case Load_Status::Bad_Spacing:
        return "The profile's catchment spacing is not a positive distance; it cannot be "
               "evaluated.";
    case Load_Status::Bad_Duration:
        return "The profile's test duration is not a positive number of minutes; it cannot be "
               "evaluated.";
    case Load_Status::Bad_Rates:
        return "The profile's catch values give application rates too large to evaluate.";
    }
    return {};
}

bool Is_Metric_Record(const Test_Info_Rec& Rec) {
    const double Code = Field_Number(Rec, Test_Field::Units_Code);
    return Code == 2.0 || Code == 5.0;
}

Load_Status Derive_Radial_Profile(const Test_Info_Rec& Rec, Unit_State& Units,
                                  Radial_Profile& Profile) {
    const std::string_view Code_Text = Rec.Get(Test_Field::Units_Code);
    const double Code = Leading_Number(Code_Text);
    // The units code is read three ways: as metric data, as a coded spacing,
    // and as metric storage (which only the exact codes " 5" and " 2" mean).
    const bool Metric_Data = Code == 2.0 || Code == 5.0;
    const bool Coded_Spacing = Code == 5.0 || Code_Text == " 4";
    const bool Metric_Storage = Code_Text == " 5" || Code_Text == " 2";

    Radial_Profile P;
    P.Catch_Spc = Coded_Spacing ? Str2_To_Value(Rec.Get(Test_Field::Catch_Spacing))
                                : Float_Of(Field_Number(Rec, Test_Field::Catch_Spacing));
    const double Catch_Count = Field_Number(Rec, Test_Field::Num_Catchments);
    P.Test_Minutes = Float_Of(Field_Number(Rec, Test_Field::Test_Duration));
    if (Catch_Count > Max_Catch) {
        return Load_Status::Too_Many_Catchments;
    }
    if (Catch_Count < 0.0) {
        return Load_Status::Negative_Catchments;
    }
    if (!(P.Catch_Spc > 0.0f)) {
        return Load_Status::Bad_Spacing;
    }
    if (!(P.Test_Minutes > 0.0f) || !std::isfinite(P.Test_Minutes)) {
        return Load_Status::Bad_Duration;
    }

    // The unit set is worked out on a copy and put in force only when the
    // whole record can be evaluated.
    Unit_State Shown = Units;
    Shown.On_Units_Ticked = nullptr;
    Set_Units_For_Data(Shown, Metric_Data);
    const Unit_Set& U = Shown.Cur_Units;

    P.Leg_Extent = static_cast<float>(static_cast<double>(P.Catch_Spc) * Catch_Count *
                                      static_cast<double>(U.Dist_Factor));
    P.Num_Catch = Round_To_Int16(Catch_Count);

    // Rates below the threshold do not count towards the radius of throw:
    // 0.01 in/hr (0.254 mm/hr), halved for a flow below 2 that is not 0.
    const float Flow = Float_Of(Field_Number(Rec, Test_Field::Flow_Rate));
    const double T = (Flow < 2.0f && Flow != 0.0f) ? 0.5 : 1.0;
    P.Value_Divisor = Metric_Storage ? 10 : 1000;
    const auto Threshold = static_cast<float>(Metric_Storage ? T * 0.254 : T * 0.01);

    int Last = 0;
    for (int K = 0; K <= Max_Catch; ++K) {
        const double Stored = Leading_Number(Rec.Catch_Slot(K).substr(0, 4));
        // The depth caught in Test_Minutes, as a rate per hour in the
        // record's own system.
        const float R = Float_Of(Stored / static_cast<double>(P.Test_Minutes) * 60.0 /
                                 static_cast<double>(P.Value_Divisor));
        const float Shown_Rate = R * U.Depth_Factor;
        // A slot such as "9e99" gives no rate a float holds; statistics on it
        // would be meaningless.
        if (!std::isfinite(R) || !std::isfinite(Shown_Rate)) {
            return Load_Status::Bad_Rates;
        }
        if (!(R < Threshold)) {
            Last = K;
        }
        P.Catch_Vals[static_cast<std::size_t>(K)] = Shown_Rate;
    }
    // The last can that reaches the threshold, plus one foot.
    const double Beyond = Metric_Storage ? 0.3048 : 1.0;
    P.Radius_Throw = static_cast<float>((Last * static_cast<double>(P.Catch_Spc) + Beyond) *
                                        static_cast<double>(U.Dist_Factor));

    Set_Units_For_Data(Units, Metric_Data);
    Profile = P;
    return Load_Status::Ok;
}

Load_Status Load_Profile(std::string_view Path, std::int32_t Rec_No, Test_Info_Rec& Cur_Test,
                         Unit_State& Units, Radial_Profile& Profile) {
    Test_Info_Rec Rec = Cur_Test;
    const std::filesystem::path File{std::string(Trim_Blanks(Path))};
    switch (Read_Profile_Record(File, Rec_No, Rec)) {
    case Record_Read_Status::Ok:
        break;
    case Record_Read_Status::Cannot_Open:
        return Load_Status::Cannot_Open;
    case Record_Read_Status::No_Such_Record:
        return Load_Status::No_Such_Record;
    }
    const Load_Status Status = Derive_Radial_Profile(Rec, Units, Profile);
    if (Status == Load_Status::Ok) {
        Cur_Test = Rec;
    }
    return Status;
}

} // namespace olpra
