/*
 * Checks Load_Profile, which reads one numbered record from a profile file and fills the caller's
 * record, unit state and Radial_Profile from it. It decodes the record's units code, catch-can
 * spacing, duration and stored catches. Each test builds a record with Make_Record from a
 * Record_Spec, writes it to a scratch file and loads it through Load under a chosen display unit
 * system. The expected rates, radii and extents are traced from the stored integers, the divisor
 * the units code picks, the test minutes and a one-foot radius allowance. Records that are refused
 * must leave every output and the unit callback untouched.
 */
#include "profiles/profile_loader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "profiles/profile_record.h"
#include "test_files.h"

namespace olpra {
namespace {

// Field texts for one record; the defaults describe an English record of 20 cans 1.5 ft apart, a
// 30-minute test and a flow of 3.0, with every can dry.
struct Record_Spec {
    // Two characters wide, and the leading blank matters: the case table below shows " 5" and "5 "
    // being read differently.
    std::string Units_Code = " 4";
    std::string Catch_Spacing = Int_To_Str2(150); // 1.5 coded
    std::string Num_Catchments = "20";
    std::string Duration = "30";
    std::string Flow = "3.0";
    // Stored values of slots 1 upwards; slot 0 copies slot 1.
    std::vector<int> Slots = std::vector<int>(20, 0);
    // When not empty, the raw text of slot 5 in place of its number.
    std::string Slot_5_Text;
};

// Starts from an all-blank record so only the fields set here carry text. Slots 0 to 60 are all
// written, each as a decimal integer ended by a carriage return. Slot K takes Slots[K-1], slot 0
// takes Slots[0], and slots past the vector store 0. For the worked example, slot 12 stores "50\r"
// and slot 13 stores "4\r".
Test_Info_Rec Make_Record(const Record_Spec& S) {
    Test_Info_Rec Rec;
    Rec.Bytes.fill(' ');
    Rec.Set(Test_Field::Sprinkler_Name, "Test rotor");
    Rec.Set(Test_Field::Units_Code, S.Units_Code);
    Rec.Set(Test_Field::Catch_Spacing, S.Catch_Spacing);
    Rec.Set(Test_Field::Num_Catchments, S.Num_Catchments);
    Rec.Set(Test_Field::Test_Duration, S.Duration);
    Rec.Set(Test_Field::Flow_Rate, S.Flow);
    Rec.Set(Test_Field::Degree_Of_Arc, "360");
    for (int K = 0; K <= 60; ++K) {
        const std::size_t I = K == 0 ? 0 : static_cast<std::size_t>(K - 1);
        const int V = I < S.Slots.size() ? S.Slots[I] : 0;
        Rec.Set_Catch_Slot(K, std::to_string(V) + "\r");
    }
    // Done after the loop so the raw text replaces the number slot 5 was given there.
    if (!S.Slot_5_Text.empty()) {
        Rec.Set_Catch_Slot(5, S.Slot_5_Text);
    }
    return Rec;
}

// Slots 1 to 12 hold 50 and 13 to 20 hold 4: 0.1 and 0.008 in/hr in 30 min.
Record_Spec Worked_Example() {
    Record_Spec S;
    for (int K = 0; K < 20; ++K) {
        // Index K holds slot K+1, so indices 0 to 11 are slots 1 to 12.
        S.Slots[static_cast<std::size_t>(K)] = K < 12 ? 50 : 4;
    }
    return S;
}

// Everything one Load call yields: the status and the three outputs Load_Profile fills.
struct Loaded {
    Load_Status Status;
    Test_Info_Rec Cur_Test;
    Unit_State Units;
    Radial_Profile Profile;
};

// Writes the single record as p.prf, so record 1 is the only valid number. The system is set
// before loading because it decides whether distances and rates come out in feet and in/hr or in
// metres and mm/hr.
Loaded Load(const test::Scratch_Dir& Dir, const Record_Spec& Spec, std::int16_t System,
            std::int32_t Rec_No = 1) {
    const auto File = Dir.Write("p.prf", std::string(Make_Record(Spec).Raw()));
    Loaded L;
    L.Units.Unit_System = System;
    L.Status = Load_Profile(File.string(), Rec_No, L.Cur_Test, L.Units, L.Profile);
    return L;
}

// Worked example traced: slot 1 stores 50, divisor 1000 makes it 0.05 in, and 0.05 in over 30
// minutes is 0.1 in/hr. Slot 13 stores 4, giving 0.004 in and 0.008 in/hr. Leg_Extent is 20 cans x
// 1.5 ft = 30 ft.
TEST(LoadProfile, EnglishRecordShownInEnglish) {
    test::Scratch_Dir Dir;
    const Loaded L = Load(Dir, Worked_Example(), English_System);
    ASSERT_EQ(L.Status, Load_Status::Ok);
    // The record handed back must equal the one written, byte for byte.
    EXPECT_EQ(L.Cur_Test, Make_Record(Worked_Example()));
    EXPECT_EQ(L.Units.Cur_Units.Dist_Factor, 1.0f);
    EXPECT_EQ(L.Units.Value_Round, 1000);
    const Radial_Profile& P = L.Profile;
    EXPECT_EQ(P.Catch_Spc, 1.5f);
    EXPECT_EQ(P.Num_Catch, 20);
    EXPECT_EQ(P.Leg_Extent, 30.0f);
    EXPECT_EQ(P.Test_Minutes, 30.0f);
    EXPECT_EQ(P.Value_Divisor, 1000);
    // Index 0 holds slot 0, which Make_Record copies from slot 1; index 21 lies past the 20 cans
    // and its slot stores 0.
    EXPECT_EQ(P.Catch_Vals[0], 0.1f);
    EXPECT_EQ(P.Catch_Vals[12], 0.1f);
    EXPECT_EQ(P.Catch_Vals[13], 0.008f);
    EXPECT_EQ(P.Catch_Vals[21], 0.0f);
    // The last can at 0.01 in/hr or more is can 12: 12 x 1.5 + 1 ft.
    EXPECT_EQ(P.Radius_Throw, 19.0f);
}

// Flow 1.5 halves the 0.01 in/hr threshold to 0.005, so slot 20 at 0.008 in/hr now counts and the
// radius is 20 x 1.5 + 1 = 31 ft.
TEST(LoadProfile, LowFlowHalvesTheThreshold) {
    test::Scratch_Dir Dir;
    Record_Spec S = Worked_Example();
    S.Flow = "1.5";
    const Loaded L = Load(Dir, S, English_System);
    ASSERT_EQ(L.Status, Load_Status::Ok);
    EXPECT_EQ(L.Profile.Radius_Throw, 31.0f);
    // A missing flow (0) keeps the full threshold.
    S.Flow = "";
    EXPECT_EQ(Load(Dir, S, English_System).Profile.Radius_Throw, 19.0f);
}

// The same record shown in metric: distances scale by 0.3048 and rates by 25.4, while Catch_Spc
// keeps the record's feet.
TEST(LoadProfile, EnglishRecordShownInMetric) {
    test::Scratch_Dir Dir;
    const Loaded L = Load(Dir, Worked_Example(), Metric_System);
    ASSERT_EQ(L.Status, Load_Status::Ok);
    EXPECT_EQ(L.Units.Cur_Units.Dist_Factor, 0.3048f);
    EXPECT_EQ(L.Units.Unit_System, Metric_System);
    const Radial_Profile& P = L.Profile;
    EXPECT_EQ(P.Catch_Spc, 1.5f) << "the spacing stays in the record's own unit";
    // Checked twice: as the exact float the product gives after widening 0.3048f to double, and as
    // close to the decimal 9.144.
    EXPECT_EQ(P.Leg_Extent, static_cast<float>(30.0 * static_cast<double>(0.3048f)));
    EXPECT_NEAR(P.Leg_Extent, 9.144f, 1e-6);
    EXPECT_EQ(P.Radius_Throw, static_cast<float>(19.0 * static_cast<double>(0.3048f)));
    EXPECT_NEAR(P.Radius_Throw, 5.7912f, 1e-6);
    EXPECT_EQ(P.Catch_Vals[1], 0.1f * 25.4f);
    EXPECT_EQ(P.Value_Divisor, 1000);
}

// Only can 1 is wet enough, so the radius is 1 x 0.5 m plus 0.3048 m, and Leg_Extent is 20 x 0.5 =
// 10 m. The factors stay 1 and the pressure unit is kPa even though English display was asked for.
TEST(LoadProfile, MetricRecordIsAlwaysShownUnconverted) {
    test::Scratch_Dir Dir;
    Record_Spec S;
    S.Units_Code = " 5";
    S.Catch_Spacing = Int_To_Str2(50); // 0.5 m
    S.Slots = std::vector<int>(20, 0);
    S.Slots[0] = 25; // 2.5 mm in 30 min: 5 mm/hr
    // Index 5 is slot 6.
    S.Slots[5] = 1;  // 0.2 mm/hr, below 0.254
    const Loaded L = Load(Dir, S, English_System);
    ASSERT_EQ(L.Status, Load_Status::Ok);
    EXPECT_EQ(L.Units.Cur_Units.Press_Unit, "kPa");
    EXPECT_EQ(L.Units.Cur_Units.Depth_Factor, 1.0f);
    EXPECT_EQ(L.Units.Cur_Units.Dist_Factor, 1.0f);
    EXPECT_EQ(L.Units.Value_Round, 10);
    EXPECT_EQ(L.Profile.Value_Divisor, 10);
    EXPECT_EQ(L.Profile.Catch_Vals[1], 5.0f);
    EXPECT_EQ(L.Profile.Radius_Throw, static_cast<float>(1 * 0.5 + 0.3048));
    EXPECT_EQ(L.Profile.Leg_Extent, 10.0f);

    // With a flow below 2 the threshold halves to 0.127 mm/hr.
    S.Flow = "1";
    // Slot 6 at 0.2 mm/hr now passes 0.127, so the radius reaches can 6: 6 x 0.5 + 0.3048 m.
    EXPECT_EQ(Load(Dir, S, English_System).Profile.Radius_Throw,
              static_cast<float>(6 * 0.5 + 0.3048));
}

// Every case is loaded for metric display, so Dist_Factor is 1 exactly when the record is taken as
// metric and 0.3048 otherwise. Per the table, codes " 4", " 5" and "5 " read the spacing as two
// coded bytes and the others as text. Only " 5" and " 2" give divisor 10.
TEST(LoadProfile, UnitsCodeDecidesHowTheSpacingAndDepthsAreRead) {
    struct Case {
        const char* Code;
        std::string Spacing;
        float Catch_Spc;
        std::int16_t Divisor;
        bool Metric;
    };
    const Case Cases[] = {
        {" 4", Int_To_Str2(200), 2.0f, 1000, false},
        {" 5", Int_To_Str2(200), 2.0f, 10, true},
        {" 2", "2 ", 2.0f, 10, true},    // metric, spacing as text
        {" 1", "3 ", 3.0f, 1000, false}, // English, spacing as text
        {" 3", "3 ", 3.0f, 1000, false},
        {"5 ", Int_To_Str2(200), 2.0f, 1000, true}, // reads as 5, but is not exactly " 5"
        {"4 ", "3 ", 3.0f, 1000, false},            // reads as 4, but is not exactly " 4"
    };
    // Each case gets its own scratch directory and starts from the worked example, changing only
    // the code and the spacing.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Code);
        test::Scratch_Dir Dir;
        Record_Spec S = Worked_Example();
        S.Units_Code = C.Code;
        S.Catch_Spacing = C.Spacing;
        const Loaded L = Load(Dir, S, Metric_System);
        ASSERT_EQ(L.Status, Load_Status::Ok);
        EXPECT_EQ(L.Profile.Catch_Spc, C.Catch_Spc);
        EXPECT_EQ(L.Profile.Value_Divisor, C.Divisor);
        EXPECT_EQ(L.Units.Cur_Units.Dist_Factor, C.Metric ? 1.0f : 0.3048f);
        EXPECT_EQ(Is_Metric_Record(L.Cur_Test), C.Metric);
    }
}

// Every can stores 0, so none reaches the threshold and the radius is the bare one-foot allowance:
// 1 ft, or 0.3048 m for metric display.
TEST(LoadProfile, DryProfileHasARadiusOfOneFoot) {
    test::Scratch_Dir Dir;
    Record_Spec S;
    EXPECT_EQ(Load(Dir, S, English_System).Profile.Radius_Throw, 1.0f);
    EXPECT_EQ(Load(Dir, S, Metric_System).Profile.Radius_Throw, 0.3048f);
}

// With 60 minutes the depth is already per hour: 250 / 1000 = 0.25 in/hr.
TEST(LoadProfile, SixtyMinuteTestStoresTheRatesThemselves) {
    test::Scratch_Dir Dir;
    Record_Spec S;
    S.Duration = "60";
    S.Slots[0] = 250;
    EXPECT_EQ(Load(Dir, S, English_System).Profile.Catch_Vals[1], 0.25f);
}

// Each bad record is loaded into outputs primed with a marker name, a radius of 42 and a unit
// callback that counts its calls. The status must match, and a refusal must leave all three as
// they were. Every status returned must also have non-empty text.
TEST(LoadProfile, RecordsThatCannotBeEvaluatedChangeNothing) {
    struct Case {
        const char* Name;
        Record_Spec Spec;
        std::int32_t Rec_No;
        Load_Status Expected;
    };
    std::vector<Case> Cases;
    // Each case starts from the worked example and applies one change through a generic lambda;
    // Rec_No defaults to 1.
    auto Add = [&](const char* Name, auto Change, Load_Status Expected, std::int32_t Rec_No = 1) {
        Record_Spec S = Worked_Example();
        Change(S);
        Cases.push_back({Name, S, Rec_No, Expected});
    };
    Add(
        "61 catch cans", [](Record_Spec& S) { S.Num_Catchments = "61"; },
        Load_Status::Too_Many_Catchments);
    Add(
        "999 catch cans", [](Record_Spec& S) { S.Num_Catchments = "999"; },
        Load_Status::Too_Many_Catchments);
    Add(
        "coded spacing 0", [](Record_Spec& S) { S.Catch_Spacing = Int_To_Str2(0); },
        Load_Status::Bad_Spacing);
    Add(
        "coded spacing negative",
        [](Record_Spec& S) { S.Catch_Spacing = std::string("\xC8\x00", 2); },
        Load_Status::Bad_Spacing);
    Add(
        "text spacing 0",
        [](Record_Spec& S) {
            S.Units_Code = " 1";
            S.Catch_Spacing = "0";
        },
        Load_Status::Bad_Spacing);
    Add(
        "no duration", [](Record_Spec& S) { S.Duration = ""; }, Load_Status::Bad_Duration);
    Add(
        "zero duration", [](Record_Spec& S) { S.Duration = "0"; }, Load_Status::Bad_Duration);
    Add(
        "negative duration", [](Record_Spec& S) { S.Duration = "-30"; }, Load_Status::Bad_Duration);
    Add(
        "negative catch count", [](Record_Spec& S) { S.Num_Catchments = "-5"; },
        Load_Status::Negative_Catchments);
    // A count between -1 and 0 is still refused as negative rather than taken as 0.
    Add(
        "slightly negative catch count", [](Record_Spec& S) { S.Num_Catchments = "-.4"; },
        Load_Status::Negative_Catchments);
    Add(
        "a slot beyond a float", [](Record_Spec& S) { S.Slot_5_Text = "9e99"; },
        Load_Status::Bad_Rates);
    Add(
        "a duration beyond a float", [](Record_Spec& S) { S.Duration = "9e99"; },
        Load_Status::Bad_Duration);
    // The file holds one record, so record 2 is past its end, and record 0 is never valid.
    Add(
        "record beyond the file", [](Record_Spec&) {}, Load_Status::No_Such_Record, 2);
    Add(
        "record 0", [](Record_Spec&) {}, Load_Status::No_Such_Record, 0);

    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        test::Scratch_Dir Dir;
        const auto File = Dir.Write("p.prf", std::string(Make_Record(C.Spec).Raw()));
        Test_Info_Rec Cur_Test;
        Cur_Test.Set(Test_Field::Sprinkler_Name, "previous");
        Unit_State Units;
        int Ticks = 0;
        Units.On_Units_Ticked = [&](std::int16_t) { ++Ticks; };
        Radial_Profile Profile;
        Profile.Radius_Throw = 42;
        const Test_Info_Rec Before = Cur_Test;
        EXPECT_EQ(Load_Profile(File.string(), C.Rec_No, Cur_Test, Units, Profile), C.Expected);
        EXPECT_EQ(Cur_Test, Before);
        EXPECT_EQ(Profile.Radius_Throw, 42.0f);
        EXPECT_EQ(Ticks, 0);
        EXPECT_FALSE(Load_Status_Text(C.Expected).empty());
    }
}

TEST(LoadProfile, RateThatOverflowsOnlyInMillimetresIsRefused) {
    // 1.2E+38 in/hr still fits a float; shown in mm/hr it would not.
    Record_Spec S = Worked_Example();
    // Traced: slot 5's 2e30 over divisor 1000 is 2e27 in, and 2e27 x 60 / 1e-9 minutes gives
    // 1.2e38 in/hr. Times 25.4 that passes the float maximum of about 3.4e38.
    S.Duration = "1e-9";
    S.Slot_5_Text = "2e30";
    test::Scratch_Dir Dir;
    EXPECT_EQ(Load(Dir, S, English_System).Status, Load_Status::Ok);
    EXPECT_EQ(Load(Dir, S, Metric_System).Status, Load_Status::Bad_Rates);
}

// Sixty is the largest count accepted, and 60 x 1.5 = 90 ft of leg.
TEST(LoadProfile, SixtyCansAreAccepted) {
    test::Scratch_Dir Dir;
    Record_Spec S = Worked_Example();
    S.Num_Catchments = "60";
    const Loaded L = Load(Dir, S, English_System);
    ASSERT_EQ(L.Status, Load_Status::Ok);
    EXPECT_EQ(L.Profile.Num_Catch, 60);
    EXPECT_EQ(L.Profile.Leg_Extent, 90.0f);
}

TEST(LoadProfile, PathMayCarryBlanksAndAMissingFileIsReported) {
    test::Scratch_Dir Dir;
    const auto File = Dir.Write("p.prf", std::string(Make_Record(Worked_Example()).Raw()));
    Test_Info_Rec Rec;
    Unit_State Units;
    Radial_Profile Profile;
    // Blanks around the path are ignored. A file that does not exist gives Cannot_Open, not
    // No_Such_Record.
    EXPECT_EQ(Load_Profile("  " + File.string() + " ", 1, Rec, Units, Profile), Load_Status::Ok);
    EXPECT_EQ(Load_Profile((Dir.Path() / "none.prf").string(), 1, Rec, Units, Profile),
              Load_Status::Cannot_Open);
}

} // namespace
} // namespace olpra
