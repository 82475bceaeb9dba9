/*
 * Checks the low-level record helpers: the two-byte coded spacing, the record count derived from a
 * file's length, and reading one numbered record with padding.
 */
#include "profiles/profile_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "test_files.h"

namespace olpra {
namespace {

// Int_To_Str2 writes the number as two bytes, high first, and Str2_To_Value reads them back
// divided by 100. For example, 32767 becomes bytes 127 and 255 and the value 327.67.
TEST(CodedSpacing, WritesHighByteFirstAndReadsBack) {
    struct Case {
        std::int16_t N;
        unsigned char High, Low;
        float Value;
    };
    const Case Cases[] = {
        {150, 0, 150, 1.5f},
        {0, 0, 0, 0.0f},
        {32767, 127, 255, 327.67f},
        {256, 1, 0, 2.56f},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.N);
        const std::string S = Int_To_Str2(C.N);
        ASSERT_EQ(S.size(), 2u);
        EXPECT_EQ(static_cast<unsigned char>(S[0]), C.High);
        EXPECT_EQ(static_cast<unsigned char>(S[1]), C.Low);
        EXPECT_EQ(Str2_To_Value(S), C.Value);
    }
    // A first byte beyond what the writer produces reads as a negative number.
    EXPECT_LT(Str2_To_Value(std::string("\xC8\x00", 2)), 0.0f);
}

// The count is the length over 500 rounded half to even. So 250 gives 0.5 and then 0, 750 gives
// 1.5 and then 2, and 1250 gives 2.5 and then 2. 251 is just over 0.5 and gives 1.
TEST(ProfileFile, RecordCountRoundsLengthOver500HalvesToEven) {
    struct Case {
        std::uintmax_t Size;
        std::int32_t Count;
    };
    const Case Cases[] = {{0, 0},   {1, 0},   {250, 0},  {251, 1},
                          {500, 1}, {750, 2}, {1000, 2}, {1250, 2}};
    for (const Case& C : Cases) {
        EXPECT_EQ(Profile_Record_Count(C.Size), C.Count) << C.Size << " bytes";
    }
}

// 750 bytes count as two records. The second has only 250 bytes and is filled out with 250 blanks.
// Every failed read leaves Rec as it was.
TEST(ProfileFile, ReadsRecordsByNumberAndPadsAShortLastOne) {
    test::Scratch_Dir Dir;
    const std::string First(500, 'a');
    const std::string Second(250, 'b');
    const auto File = Dir.Write("two.prf", First + Second);

    Test_Info_Rec Rec;
    ASSERT_EQ(Read_Profile_Record(File, 1, Rec), Record_Read_Status::Ok);
    EXPECT_EQ(Rec.Raw(), First);
    ASSERT_EQ(Read_Profile_Record(File, 2, Rec), Record_Read_Status::Ok);
    EXPECT_EQ(Rec.Raw(), Second + std::string(250, ' '));

    const Test_Info_Rec Before = Rec;
    EXPECT_EQ(Read_Profile_Record(File, 3, Rec), Record_Read_Status::No_Such_Record);
    EXPECT_EQ(Read_Profile_Record(File, 0, Rec), Record_Read_Status::No_Such_Record);
    EXPECT_EQ(Read_Profile_Record(Dir.Write("one-byte.prf", " "), 1, Rec),
              Record_Read_Status::No_Such_Record);
    EXPECT_EQ(Read_Profile_Record(Dir.Path() / "missing.prf", 1, Rec),
              Record_Read_Status::Cannot_Open);
    EXPECT_EQ(Rec, Before);
}

} // namespace
} // namespace olpra
