// A window's record through the profile window's writes: it follows its
// record to a new number, takes the bytes the program saved over it, and
// goes on from the bytes it kept once its record is deleted or replaced,
// never taking the next test of a series (which repeats the facility,
// sprinkler, model, nozzle, date and record number) for its own.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "profiles/record_moves.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

// The tests of one series: the same entries copied from test to test, each
// at its own pressure.
Test_Info_Rec Series_Test(const std::string& Pressure) {
    Test_Info_Rec R = test::Profile_Record();
    R.Set(Test_Field::Base_Pressure, Pressure);
    return R;
}

std::string Pressure_Of(const Test_Info_Rec& R) {
    return std::string(R.Get(Test_Field::Base_Pressure).substr(0, 2));
}

TEST(Record_Moves, AWindowsRecordThroughTheProgramsWrites) {
    QTemporaryDir Dir;
    const std::string Path = Dir.path().toStdString() + "/series.prf";
    const Test_Info_Rec At_40 = Series_Test("40");
    const Test_Info_Rec At_50 = Series_Test("50");
    const Test_Info_Rec At_60 = Series_Test("60");

    struct Case {
        const char* Name;
        std::vector<Test_Info_Rec> File_After; // the file as the write leaves it
        Record_Moves Moves;                    // what the write told
        std::int32_t Number;                   // the window's record number afterwards
        const char* Pressure;                  // the record the window reads again
    };
    Record_Moves Saved_Over;
    Saved_Over.File = Path;
    Saved_Over.Rewritten = 1;
    Saved_Over.Rewritten_Bytes = Series_Test("45");
    Test_Info_Rec Other_Test = Series_Test("70");
    Other_Test.Set(Test_Field::Sprinkler_Name, "SPRAY");
    Record_Moves Unrelated;
    Unrelated.File = Dir.path().toStdString() + "/other.prf";
    const std::vector<Case> Cases{
        {"deleted: the next test of the series moves up",
         {At_50, At_60},
         Records_Deleted(Path, 3, {1}),
         0,
         "40"},
        {"inserted in front", {At_60, At_40, At_50}, Records_Inserted(Path, 2, 1, 1), 2, "40"},
        {"saved over itself", {Series_Test("45"), At_50}, Saved_Over, 1, "45"},
        {"replaced by another sprinkler's test", {Other_Test, At_60}, Unrelated, 1, "40"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        test::Write_Profile_File(Path, {At_40, At_50, At_60});
        Followed_Record Own;
        Own.File = Path;
        Own.Record_No = 1;
        Own.Bytes = At_40;
        test::Write_Profile_File(Path, C.File_After);
        Own.Follow(C.Moves);
        EXPECT_EQ(Own.Record_No, C.Number);
        std::string Error;
        const std::optional<Test_Info_Rec> Read = Reread_Record(Own, Error);
        ASSERT_TRUE(Read.has_value()) << Error;
        EXPECT_EQ(Pressure_Of(*Read), C.Pressure);
    }
}

// A deleted record whose bytes were never kept is refused with the reader's
// reason, not replaced by the record now at its old number.
TEST(Record_Moves, ADeletedRecordNotKeptIsRefused) {
    QTemporaryDir Dir;
    const std::string Path = Dir.path().toStdString() + "/series.prf";
    test::Write_Profile_File(Path, {Series_Test("50")});
    Followed_Record Own;
    Own.File = Path;
    Own.Record_No = 1;
    Own.Follow(Records_Deleted(Path, 2, {1}));
    std::string Error;
    EXPECT_FALSE(Reread_Record(Own, Error).has_value());
    EXPECT_FALSE(Error.empty());
}

} // namespace
} // namespace olpra
