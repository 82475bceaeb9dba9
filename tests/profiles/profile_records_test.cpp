/*
 * Checks deleting, copying and pasting whole profile records in an open profile file, and how the
 * open window's state is refreshed after each. Profile_Fixture writes a file into a Qt temporary
 * folder and opens it into an Open_Profile; Scoped_Script answers message boxes and records
 * messages and beeps. Delete and paste rewrite the file through a Profile_Replacer, then must
 * leave the window's count and record numbers matching the new file. On a failed rewrite, the file
 * and the window state must stay as they were. Copy fills a Copied_Profiles buffer that paste
 * later inserts, possibly into another file.
 */
#include "profiles/profile_records.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/test_info_rec.h"
#include "platform/dialogs.h"
#include "profiles/profile_record.h"

namespace olpra {
namespace {

using platform::Msg_Buttons;
using platform::Msg_Icon;
using platform::Msg_Result;
using platform::Scoped_Script;

// A record in the program's own layout, told apart by its record number.
std::string Record(const std::string& Number) {
    Test_Info_Rec Rec;
    Rec.Set(Test_Field::Testing_Facility, "Test lab");
    Rec.Set(Test_Field::Sprinkler_Name, "Rotor " + Number);
    // The marker Numbers_In reads back, so each record can be identified after a rewrite.
    Rec.Set(Test_Field::Record_Number, Number);
    Rec.Set(Test_Field::Units_Code, " 4");
    Rec.Set(Test_Field::Num_Catchments, "2");
    Rec.Set_Catch_Slot(0, "125\r");
    Rec.Set_Catch_Slot(1, "125\r");
    Rec.Set_Catch_Slot(2, "80\r");
    return std::string(Rec.Raw());
}

// Concatenates whole records, so a file of N numbers is N x Test_Rec_Len bytes.
std::string Records(const std::vector<std::string>& Numbers) {
    std::string Bytes;
    for (const std::string& Number : Numbers) {
        Bytes += Record(Number);
    }
    return Bytes;
}

std::string Content_Of(const std::filesystem::path& Path) {
    std::string Bytes;
    EXPECT_TRUE(Read_File_Content(Path, Bytes));
    return Bytes;
}

// The record numbers of the file's records, in file order.
std::vector<std::string> Numbers_In(const std::filesystem::path& Path) {
    // Walks the bytes in Test_Rec_Len steps for as many records as Profile_Record_Count allows. It
    // keeps the first two characters of each record number; every number read back in these tests
    // is two characters long.
    const std::string Bytes = Content_Of(Path);
    std::vector<std::string> Numbers;
    for (std::int32_t N = 0; N < Profile_Record_Count(Bytes.size()); ++N) {
        Test_Info_Rec Rec;
        Rec.Set_Raw(std::string_view(Bytes).substr(static_cast<std::size_t>(N) * Test_Rec_Len,
                                                   Test_Rec_Len));
        Numbers.emplace_back(Rec.Get(Test_Field::Record_Number).substr(0, 2));
    }
    return Numbers;
}

// A profile file in a scratch folder, open as the profile window holds it.
class Profile_Fixture {
public:
    explicit Profile_Fixture(const std::string& Bytes, const std::string& Name = "test.prf") {
        EXPECT_TRUE(Dir_.isValid());
        Path_ = std::filesystem::path(Dir_.path().toStdString()) / Name;
        std::ofstream Out(Path_, std::ios::binary);
        Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
        // Closed before opening so the open file sees every byte written.
        Out.close();
        Open_File(Path_);
    }

    // Closes any previous file first so a test can switch files midway. Prof_Rec_Numbers gets
    // count + 1 blank entries, with index 0 ahead of record 1, matching the layout
    // Expect_Described checks.
    void Open_File(const std::filesystem::path& Path) {
        Open.File.Close();
        Open.Prof_File_Path = Path.string();
        EXPECT_TRUE(Open.File.Open(Path));
        Open.Prof_Rec_Count = static_cast<std::int16_t>(Open.File.Record_Count());
        Open.Prof_Rec_Numbers.assign(static_cast<std::size_t>(Open.Prof_Rec_Count) + 1, "");
    }

    const std::filesystem::path& Path() const { return Path_; }
    // The stream closes when the function returns, before the caller opens the file.
    std::filesystem::path Other(const std::string& Name, const std::string& Bytes) const {
        const auto File = std::filesystem::path(Dir_.path().toStdString()) / Name;
        std::ofstream Out(File, std::ios::binary);
        Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
        return File;
    }

    Open_Profile Open;

private:
    QTemporaryDir Dir_;
    std::filesystem::path Path_;
};

// The window's count and record numbers, as Describe would give them for
// Numbers.
void Expect_Described(const Open_Profile& Open, const std::vector<std::string>& Numbers) {
    EXPECT_EQ(Open.Prof_Rec_Count, static_cast<std::int16_t>(Numbers.size()));
    // Index 0 is a blank entry ahead of record 1.
    std::vector<std::string> Expected{""};
    Expected.insert(Expected.end(), Numbers.begin(), Numbers.end());
    EXPECT_EQ(Open.Prof_Rec_Numbers, Expected);
    EXPECT_TRUE(Open.File.Is_Open());
}

// ---- Delete -----------------------------------------------------------------

struct Delete_Case {
    const char* Name;
    int Count;
    // Zero-based list lines to delete; duplicates, any order and lines past the last record are
    // allowed.
    std::vector<int> Selected;
    int Current;
    std::vector<std::string> Kept;
    // Expected file size: 500 bytes per kept record, or 1 when none is kept.
    std::uintmax_t Size;
};

class ProfileRecordsDelete : public testing::TestWithParam<Delete_Case> {};

// Each case confirms the single "Verify delete?" prompt with OK. Afterwards the file holds the
// kept records in their old order, and the window and the reopened file agree on the count.
// Select_Index stays on the current line.
TEST_P(ProfileRecordsDelete, KeepsTheOtherRecordsInOrder) {
    const Delete_Case& C = GetParam();
    std::vector<std::string> All;
    for (int I = 1; I <= C.Count; ++I) {
        All.push_back("R" + std::to_string(I));
    }
    Profile_Fixture F(Records(All));
    Scoped_Script Script;
    Script->Answer(Msg_Result::OK);

    const Records_Change Result = Delete_Profile_Records(F.Open, C.Selected, C.Current);

    EXPECT_EQ(Result.Status, Records_Status::Done);
    EXPECT_EQ(Result.Select_Index, C.Current);
    EXPECT_EQ(Result.Record_Count, static_cast<std::int16_t>(C.Kept.size()));
    EXPECT_EQ(std::filesystem::file_size(F.Path()), C.Size);
    EXPECT_EQ(Numbers_In(F.Path()), C.Kept);
    Expect_Described(F.Open, C.Kept);
    EXPECT_EQ(F.Open.File.Record_Count(), static_cast<std::int32_t>(C.Kept.size()));
    ASSERT_EQ(Script->Messages().size(), 1U);
    const platform::Shown Asked = Script->Messages().front();
    EXPECT_EQ(Asked.Text, "Verify delete?");
    EXPECT_EQ(Asked.Title, "PROFILE");
    EXPECT_EQ(Asked.Icon, Msg_Icon::None);
    EXPECT_EQ(Asked.Buttons, Msg_Buttons::OK_Cancel);
    EXPECT_EQ(Script->Beeps(), 1);
}

// In "AllLeavesOneByte" every record goes and the file keeps a single byte, which counts as zero
// records.
INSTANTIATE_TEST_SUITE_P(
    ProfileRecords, ProfileRecordsDelete,
    testing::Values(Delete_Case{"TwoAndFourOfFive", 5, {1, 3}, 1, {"R1", "R3", "R5"}, 1500},
                    Delete_Case{"SelectionInAnyOrder", 5, {3, 1, 3}, 3, {"R1", "R3", "R5"}, 1500},
                    Delete_Case{"CurrentLineNotSelectedSurvives", 3, {0, 2}, 1, {"R2"}, 500},
                    Delete_Case{"FirstAndLast", 4, {0, 3}, 0, {"R2", "R3"}, 1000},
                    Delete_Case{"LinesPastTheLastRecordIgnored", 2, {1, 7}, 1, {"R1"}, 500},
                    Delete_Case{"AllLeavesOneByte", 3, {0, 1, 2}, 0, {}, 1}),
    [](const testing::TestParamInfo<Delete_Case>& Info) { return Info.param.Name; });

// Answering Cancel leaves the bytes, the count and the open file as they were; the prompt was
// still shown once.
TEST(ProfileRecordsDeleteRefused, CancelLeavesTheFileAlone) {
    const std::string Bytes = Records({"R1", "R2", "R3"});
    Profile_Fixture F(Bytes);
    Scoped_Script Script;
    Script->Answer(Msg_Result::Cancel);

    const Records_Change Result = Delete_Profile_Records(F.Open, {0, 1}, 0);

    EXPECT_EQ(Result.Status, Records_Status::Nothing_Done);
    EXPECT_EQ(Content_Of(F.Path()), Bytes);
    EXPECT_EQ(F.Open.Prof_Rec_Count, 3);
    EXPECT_TRUE(F.Open.File.Is_Open());
    EXPECT_EQ(Script->Messages().size(), 1U);
}

// A cleared Prof_File_Path means no file, and a current line of -1 means no line. Either gives one
// beep, no prompt and an untouched file.
TEST(ProfileRecordsDeleteRefused, NoFileOrNoCurrentLineOnlyBeeps) {
    const std::string Bytes = Records({"R1", "R2"});
    for (const bool Has_File : {false, true}) {
        SCOPED_TRACE(Has_File ? "no current line" : "no file");
        Profile_Fixture F(Bytes);
        if (!Has_File) {
            F.Open.Prof_File_Path.clear();
        }
        Scoped_Script Script;
        const Records_Change Result = Delete_Profile_Records(F.Open, {0}, Has_File ? -1 : 0);
        EXPECT_EQ(Result.Status, Records_Status::Nothing_Done);
        EXPECT_EQ(Script->Beeps(), 1);
        EXPECT_TRUE(Script->Messages().empty());
        EXPECT_EQ(Content_Of(F.Path()), Bytes);
    }
}

// Deleting the only record leaves one byte; reopening counts 0 records and reading record 1 fails.
TEST(ProfileRecordsDeleteRefused, OneByteFileOpensWithoutRecords) {
    Profile_Fixture F(Records({"R1"}));
    Scoped_Script Script;
    Script->Answer(Msg_Result::OK);
    ASSERT_EQ(Delete_Profile_Records(F.Open, {0}, 0).Status, Records_Status::Done);
    F.Open_File(F.Path());
    EXPECT_EQ(F.Open.Prof_Rec_Count, 0);
    Test_Info_Rec Rec;
    EXPECT_FALSE(F.Open.File.Read(1, Rec));
}

// ---- Copy and paste ---------------------------------------------------------

TEST(ProfileRecordsCopy, TakesTheSelectedRecordsInFileOrder) {
    Profile_Fixture F(Records({"A1", "A2", "A3", "A4", "A5"}));
    Copied_Profiles Buffer;
    Buffer.Records.push_back(Record("OLD"));

    EXPECT_EQ(Copy_Profile_Records(F.Open, {3, 1, 9}, Buffer), 2);

    ASSERT_EQ(Buffer.Records.size(), 2U);
    EXPECT_EQ(Buffer.Records[0], Record("A2"));
    EXPECT_EQ(Buffer.Records[1], Record("A4"));
    EXPECT_TRUE(F.Open.File.Is_Open());

    // Copying with nothing selected empties the buffer.
    EXPECT_EQ(Copy_Profile_Records(F.Open, {}, Buffer), 0);
    EXPECT_TRUE(Buffer.Empty());
}

// Current is the line the copied records go before, After the expected numbers in file order, and
// Select the line selected afterwards.
struct Paste_Case {
    const char* Name;
    int Current;
    std::vector<std::string> After;
    int Select;
};

class ProfileRecordsPaste : public testing::TestWithParam<Paste_Case> {};

// Records A2 and A4 are copied from one file and pasted into another that
// holds B1 to B5.
TEST_P(ProfileRecordsPaste, InsertsTheCopiedRecordsIntoAnotherFile) {
    const Paste_Case& C = GetParam();
    Profile_Fixture F(Records({"A1", "A2", "A3", "A4", "A5"}), "a.prf");
    Copied_Profiles Buffer;
    ASSERT_EQ(Copy_Profile_Records(F.Open, {1, 3}, Buffer), 2);
    F.Open_File(F.Other("b.prf", Records({"B1", "B2", "B3", "B4", "B5"})));
    Scoped_Script Script;

    const Records_Change Result = Paste_Profile_Records(F.Open, Buffer, C.Current);

    EXPECT_EQ(Result.Status, Records_Status::Done);
    EXPECT_EQ(Result.Select_Index, C.Select);
    EXPECT_EQ(Result.Record_Count, 7);
    const std::filesystem::path B(F.Open.Prof_File_Path);
    // Seven records of 500 bytes.
    EXPECT_EQ(std::filesystem::file_size(B), 3500U);
    EXPECT_EQ(Numbers_In(B), C.After);
    Expect_Described(F.Open, C.After);
    // An empty log means a successful paste shows no message and does not beep.
    EXPECT_TRUE(Script->Log().empty());
    // The source file and the buffer are left as they were, so the same records can be pasted
    // again.
    EXPECT_EQ(Numbers_In(F.Path()), (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5"}));
    EXPECT_EQ(Buffer.Records.size(), 2U);
}

INSTANTIATE_TEST_SUITE_P(
    ProfileRecords, ProfileRecordsPaste,
    testing::Values(
        Paste_Case{"BeforeLineOne", 0, {"A2", "A4", "B1", "B2", "B3", "B4", "B5"}, 0},
        Paste_Case{"BeforeTheThirdRecord", 2, {"B1", "B2", "A2", "A4", "B3", "B4", "B5"}, 2},
        Paste_Case{"BeforeTheLastRecord", 4, {"B1", "B2", "B3", "B4", "A2", "A4", "B5"}, 4},
        Paste_Case{"NoCurrentLineAppends", -1, {"B1", "B2", "B3", "B4", "B5", "A2", "A4"}, 5},
        Paste_Case{"LinePastTheEndAppends", 9, {"B1", "B2", "B3", "B4", "B5", "A2", "A4"}, 5}),
    [](const testing::TestParamInfo<Paste_Case>& Info) { return Info.param.Name; });

TEST(ProfileRecordsPasteInto, FileWithoutRecordsGetsThemAppended) {
    // An empty file, and the 1-byte file that deleting every record leaves.
    for (const std::string& Start : {std::string(), std::string(" ")}) {
        SCOPED_TRACE(Start.size());
        Profile_Fixture F(Start);
        Copied_Profiles Buffer{{Record("C1"), Record("C2")}};
        Scoped_Script Script;

        const Records_Change Result = Paste_Profile_Records(F.Open, Buffer, -1);

        EXPECT_EQ(Result.Status, Records_Status::Done);
        EXPECT_EQ(Result.Select_Index, 0);
        EXPECT_EQ(Content_Of(F.Path()), Records({"C1", "C2"}));
        Expect_Described(F.Open, {"C1", "C2"});
    }
}

// An empty buffer is refused without a beep; with no file a paste beeps once but shows no message.
// The file is untouched in both cases.
TEST(ProfileRecordsPasteInto, EmptyBufferOrNoFileChangesNothing) {
    const std::string Bytes = Records({"R1", "R2"});
    Profile_Fixture F(Bytes);
    Scoped_Script Script;
    EXPECT_EQ(Paste_Profile_Records(F.Open, Copied_Profiles{}, 0).Status,
              Records_Status::Nothing_Done);
    EXPECT_EQ(Script->Beeps(), 0);

    F.Open.Prof_File_Path.clear();
    EXPECT_EQ(Paste_Profile_Records(F.Open, Copied_Profiles{{Record("C1")}}, 0).Status,
              Records_Status::Nothing_Done);
    EXPECT_EQ(Script->Beeps(), 1);
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(Content_Of(F.Path()), Bytes);
}

// ---- Short last record ------------------------------------------------------

TEST(ProfileRecordsShortRecord, IsCompletedWithBlanks) {
    // 750 bytes count two records; the second is the first 250 bytes of R2.
    const std::string Short = Record("R2").substr(0, 250);
    const std::string Padded = Short + std::string(250, ' ');
    // The second record on disk is short.
    Profile_Fixture F(Record("R1") + Short);

    Copied_Profiles Buffer;
    ASSERT_EQ(Copy_Profile_Records(F.Open, {1}, Buffer), 1);
    EXPECT_EQ(Buffer.Records[0], Padded);

    Scoped_Script Script;
    ASSERT_EQ(Paste_Profile_Records(F.Open, Buffer, 0).Status, Records_Status::Done);
    EXPECT_EQ(Content_Of(F.Path()), Padded + Record("R1") + Padded);

    Script->Answer(Msg_Result::OK);
    ASSERT_EQ(Delete_Profile_Records(F.Open, {0, 1}, 0).Status, Records_Status::Done);
    EXPECT_EQ(Content_Of(F.Path()), Padded);
}

// ---- Failure in the middle of the rewrite -----------------------------------

// Stands in for the replacement and breaks off half way: half of the new
// content reaches a file beside the profile file, then the disk fills.
bool Fail_Half_Way(const std::filesystem::path& Path, const std::string& Bytes,
                   std::string& Error) {
    // The partial content goes to the profile's path with ".olpra-new" appended; the profile file
    // itself is never opened here, so the test can check it is still whole.
    std::filesystem::path Temp = Path;
    Temp += ".olpra-new";
    std::ofstream Out(Temp, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size() / 2));
    Error = "Disk Full or Access Denied";
    return false;
}

// One failing rewrite: Delete picks delete or paste, and Reason is text the error message must
// contain.
struct Failure_Case {
    const char* Name;
    bool Delete;
    // Without the stand-in the real replacement runs and fails because the
    // file's name is so long that no temporary name can be made from it.
    bool Injected;
    const char* Reason;
};

class ProfileRecordsFailure : public testing::TestWithParam<Failure_Case> {};

TEST_P(ProfileRecordsFailure, LeavesTheFileWholeAndSaysSo) {
    const std::string Bytes = Records({"R1", "R2", "R3", "R4", "R5"});
    const Failure_Case& C = GetParam();
    // 248 characters plus ".prf" make a 252-character name; adding ".olpra-new" would make 262.
    Profile_Fixture F(Bytes, C.Injected ? "test.prf" : std::string(248, 'n') + ".prf");
    // Taken right after opening, so these are still the blank strings Open_File set; a failure
    // must leave them so.
    const std::vector<std::string> Numbers_Before = F.Open.Prof_Rec_Numbers;
    const Profile_Replacer Replace =
        C.Injected ? Profile_Replacer(Fail_Half_Way) : Profile_Replacer(Replace_File_Content);
    Scoped_Script Script;

    Records_Change Result;
    if (C.Delete) {
        Script->Answer(Msg_Result::OK);
        Result = Delete_Profile_Records(F.Open, {1, 3}, 1, Replace);
    } else {
        Result = Paste_Profile_Records(F.Open, Copied_Profiles{{Record("C1"), Record("C2")}}, 2,
                                       Replace);
    }

    EXPECT_EQ(Result.Status, Records_Status::Failed);
    // The count reported is the five records still in the file, and the window and the open file
    // must agree with it.
    EXPECT_EQ(Result.Record_Count, 5);
    EXPECT_EQ(Content_Of(F.Path()), Bytes);
    EXPECT_EQ(F.Open.Prof_Rec_Count, 5);
    EXPECT_EQ(F.Open.Prof_Rec_Numbers, Numbers_Before);
    ASSERT_TRUE(F.Open.File.Is_Open());
    EXPECT_EQ(F.Open.File.Record_Count(), 5);

    std::vector<platform::Shown> Messages = Script->Messages();
    if (C.Delete) {
        ASSERT_FALSE(Messages.empty());
        Messages.erase(Messages.begin()); // the confirmation
    }
    ASSERT_EQ(Messages.size(), 1U);
    // The error names the replacer's reason and says the file is unchanged. It appears under the
    // OLPRA title with an exclamation icon and only an OK button.
    EXPECT_TRUE(Messages[0].Text.contains(C.Reason));
    EXPECT_TRUE(Messages[0].Text.contains("unchanged"));
    EXPECT_EQ(Messages[0].Title, "OLPRA");
    EXPECT_EQ(Messages[0].Icon, Msg_Icon::Exclamation);
    EXPECT_EQ(Messages[0].Buttons, Msg_Buttons::OK);
    // At least one, since the delete cases also beep with their confirmation.
    EXPECT_GE(Script->Beeps(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    ProfileRecords, ProfileRecordsFailure,
    testing::Values(Failure_Case{"Delete", true, true, "Disk Full or Access Denied"},
                    Failure_Case{"Paste", false, true, "Disk Full or Access Denied"},
                    Failure_Case{"DeleteCannotWrite", true, false, "Cannot write"},
                    Failure_Case{"PasteCannotWrite", false, false, "Cannot write"}),
    [](const testing::TestParamInfo<Failure_Case>& Info) { return Info.param.Name; });

} // namespace
} // namespace olpra
