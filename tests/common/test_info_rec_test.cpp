/*
 * Checks the fixed-width test record: where each of its twenty fields starts and how wide it is.
 * It checks that Set blank-pads or cuts text to the field width without touching the one-byte
 * separator after each field. Catch readings fill five-character slots back to back, and Set_Raw
 * copies a whole record or blank-pads a short one.
 */
#include "common/test_info_rec.h"

#include <gtest/gtest.h>

#include <string>

namespace olpra {
namespace {

TEST(TestInfoRec, FieldsSitAtTheirPlacesWithSeparatorsBetween) {
    struct Case {
        Test_Field Field;
        std::size_t Position; // first character, counted from 1
        std::size_t Width;
    };
    const Case Cases[] = {
        {Test_Field::Testing_Facility, 1, 20}, {Test_Field::Test_Date, 22, 8},
        {Test_Field::Test_Time, 31, 5},        {Test_Field::Sprinkler_Name, 37, 20},
        {Test_Field::Sprinkler_Model, 58, 5},  {Test_Field::Nozzle_Size, 64, 20},
        {Test_Field::Base_Pressure, 85, 9},    {Test_Field::Riser_Height, 95, 4},
        {Test_Field::Flow_Rate, 100, 7},       {Test_Field::Catch_Spacing, 108, 2},
        {Test_Field::Leg_Length, 111, 4},      {Test_Field::Degree_Of_Arc, 116, 4},
        {Test_Field::Mins_Per_Rev, 121, 4},    {Test_Field::Set_Screw_Setting, 126, 4},
        {Test_Field::Record_Number, 131, 10},  {Test_Field::Test_Duration, 142, 4},
        {Test_Field::Comment, 147, 40},        {Test_Field::Units_Code, 188, 2},
        {Test_Field::Num_Catchments, 191, 3},  {Test_Field::Catch_Data, 195, 305},
    };
    Test_Info_Rec Rec;
    // Filling with the separator first means any byte that Set leaves alone still counts as a
    // separator afterwards.
    Rec.Bytes.fill('|');
    for (const Case& C : Cases) {
        const auto P = Field_Place(C.Field);
        EXPECT_EQ(P.Offset + 1, C.Position);
        EXPECT_EQ(P.Width, C.Width);
        // Three characters more than the width show that Set cuts at the width and never spills
        // over the following separator.
        Rec.Set(C.Field, std::string(C.Width + 3, 'x'));
    }
    // Only the separators are left.
    std::size_t Separators = 0;
    for (char Ch : Rec.Bytes) {
        Separators += Ch == '|' ? 1u : 0u;
    }
    // Twenty fields leave twenty separators: e.g. Testing_Facility fills indices 0 to 19, leaving
    // 20, and Catch_Data fills 194 to 498, leaving 499.
    EXPECT_EQ(Separators, 20u);
    EXPECT_EQ(Rec.Bytes[20], '|');
    EXPECT_EQ(Rec.Bytes[499], '|');
}

TEST(TestInfoRec, TextComesBackAsWrittenBlankPaddedOrCut) {
    Test_Info_Rec Rec;
    Rec.Set(Test_Field::Sprinkler_Name, "Rotor 21 characters x");
    EXPECT_EQ(Rec.Get(Test_Field::Sprinkler_Name), "Rotor 21 characters ");
    Rec.Set(Test_Field::Comment, " spaced  ");
    EXPECT_EQ(Rec.Get(Test_Field::Comment), " spaced  " + std::string(31, ' '));
    // Sprinkler_Name covers indices 36 to 55, so index 56 is its separator, which Set does not
    // write.
    EXPECT_EQ(Rec.Bytes[56], '\0') << "a record never read holds NUL separators";
}

TEST(TestInfoRec, CatchSlotsFollowOneAnother) {
    Test_Info_Rec Rec;
    Rec.Set_Catch_Slot(0, "125\r");
    Rec.Set_Catch_Slot(60, "9999\r");
    EXPECT_EQ(Rec.Catch_Slot(0), "125\r ");
    EXPECT_EQ(Rec.Raw().substr(194, 5), "125\r ");
    EXPECT_EQ(Rec.Raw().substr(194 + 300, 5), "9999\r");
    EXPECT_EQ(Rec.Bytes[499], '\0');

    Test_Info_Rec Copy;
    Copy.Set_Raw(Rec.Raw());
    EXPECT_EQ(Copy, Rec);
    Copy.Set_Raw("short");
    EXPECT_EQ(Copy.Raw().substr(0, 7), "short  ");
    EXPECT_EQ(Copy.Bytes[499], ' ');
}

} // namespace
} // namespace olpra
