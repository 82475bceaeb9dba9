#include "profiles/profile_file.h"

#include <QAction>
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ios>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/test_info_rec.h"
#include "engine/units.h"
#include "platform/dialogs.h"
#include "profiles/profile_record.h"
#include "profiles/profile_records.h"
#include "profiles/profile_save.h"
#include "profiles/profiles_window.h"
#include "profiles/test_files.h"

namespace olpra {
namespace {

namespace fs = std::filesystem;

std::string Record(const std::string& Number) {
    Test_Info_Rec Rec;
    Rec.Bytes.fill(' ');
    Rec.Set(Test_Field::Testing_Facility, "Test lab");
    Rec.Set(Test_Field::Sprinkler_Name, "Rotor " + Number);
    Rec.Set(Test_Field::Record_Number, Number);
    Rec.Set(Test_Field::Units_Code, " 4");
    Rec.Set(Test_Field::Catch_Spacing, Int_To_Str2(200));
    Rec.Set(Test_Field::Num_Catchments, "2");
    Rec.Set(Test_Field::Test_Duration, "60");
    for (int K = 0; K <= 60; ++K) {
        Rec.Set_Catch_Slot(K, K <= 2 ? "125\r" : "0\r");
    }
    return std::string(Rec.Raw());
}

std::string Records(int Count) {
    std::string Bytes;
    Bytes.reserve(static_cast<std::size_t>(Count) * Test_Rec_Len);
    const std::string One = Record("R");
    for (int I = 0; I < Count; ++I) {
        Bytes += One;
    }
    return Bytes;
}

std::string Content_Of(const fs::path& Path) {
    std::string Bytes;
    EXPECT_TRUE(Read_File_Content(Path, Bytes));
    return Bytes;
}

constexpr auto Read_Only_Perms =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

// A file that no one may write opens for reading, and its records read.
TEST(ProfileFile, AFileNoOneMayWriteOpensForReading) {
    test::Scratch_Dir Dir;
    const fs::path Path = Dir.Write("a.prf", Records(2));
    fs::permissions(Path, Read_Only_Perms);
    Profile_File File;
    ASSERT_TRUE(File.Open(Path));
    EXPECT_TRUE(File.Is_Read_Only());
    EXPECT_EQ(File.Record_Count(), 2);
    Test_Info_Rec Rec;
    EXPECT_TRUE(File.Read(2, Rec));

    fs::permissions(Path, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(File.Open(Path));
    EXPECT_FALSE(File.Is_Read_Only());
}

// ---- Whole-file replacement ---------------------------------------------------

TEST(ProfileFileReplace, KeepsTheLinkAndThePermissions) {
    test::Scratch_Dir Dir;
    fs::create_directory(Dir.Path() / "data");
    const fs::path Target = Dir.Write("data/real.prf", Records(1));
    const fs::path Link = Dir.Path() / "link.prf";
    fs::create_symlink("data/real.prf", Link);
    const auto Perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(Target, Perms);

    std::string Error;
    ASSERT_TRUE(Replace_File_Content(Link, Records(2), Error)) << Error;
    EXPECT_TRUE(fs::is_symlink(Link));
    EXPECT_EQ(fs::read_symlink(Link), fs::path("data/real.prf"));
    EXPECT_EQ(Content_Of(Target), Records(2));
    EXPECT_EQ(fs::status(Target).permissions(), Perms);
    // Nothing else is left in either folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir.Path() / "data"), fs::directory_iterator()),
              1);
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir.Path()), fs::directory_iterator()), 2);
}

// A file the replacement creates gets the permissions of any new file, read
// and write for all less the umask; a file replaced keeps its own.
TEST(ProfileFileReplace, NewFilesFollowTheUmaskReplacedFilesKeepTheirMode) {
    const struct {
        mode_t Umask;
        std::optional<fs::perms> Existing;
        fs::perms Expected;
    } Cases[] = {
        {022, std::nullopt, fs::perms(0644)},    {077, std::nullopt, fs::perms(0600)},
        {002, std::nullopt, fs::perms(0664)},    {022, fs::perms(0640), fs::perms(0640)},
        {077, fs::perms(0664), fs::perms(0664)},
    };
    for (const auto& Case : Cases) {
        test::Scratch_Dir Dir;
        const fs::path Path = Dir.Path() / "a.prf";
        if (Case.Existing) {
            Dir.Write("a.prf", Records(1));
            fs::permissions(Path, *Case.Existing);
        }
        const mode_t Old_Umask = ::umask(Case.Umask);
        std::string Error;
        const bool Replaced = Replace_File_Content(Path, Records(2), Error);
        ::umask(Old_Umask);
        ASSERT_TRUE(Replaced) << Error;
        EXPECT_EQ(fs::status(Path).permissions(), Case.Expected)
            << "umask " << std::oct << Case.Umask;
    }
}

TEST(ProfileFileReplace, FailureLeavesTheFileAndNoTemporaryFile) {
    test::Scratch_Dir Dir;
    std::string Error;
    EXPECT_FALSE(Replace_File_Content(Dir.Path() / "missing" / "a.prf", Records(1), Error));
    EXPECT_FALSE(Error.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir.Path()), fs::directory_iterator()), 0);
}

// Temporary files that a killed save left behind go at the next save: at
// once when no running save holds them locked, else once they are old.  The
// fixed name of earlier versions goes once it is old; other files are never
// touched.
// None of them is listed as a profile file.
TEST(ProfileFileReplace, RemovesStaleTemporaryFilesOnly) {
    test::Scratch_Dir Dir;
    const fs::path Path = Dir.Write("a.prf", Records(1));
    struct Case {
        const char* Name;
        bool Old;
        bool Held; // locked, as a running save holds its temporary file
        bool Removed;
    };
    const Case Cases[] = {
        {"a.prf.olpra-Ab12Cd", true, false, true},  {"a.prf.olpra-Ef34Gh", false, false, true},
        {"a.prf.olpra-Ij56Kl", true, true, true},   {"a.prf.olpra-Zz99Yy", false, true, false},
        {"a.prf.olpra-new", true, false, true},     {"a.prf.backup", true, false, false},
        {"a.prf.olpra-abc", true, false, false},    {"b.prf.olpra-Ab12Cd", true, false, false},
        {"a.prf.olpra-Ab12C!", true, false, false},
    };
    std::vector<int> Locks;
    for (const Case& C : Cases) {
        const fs::path File = Dir.Write(C.Name, "partial");
        if (C.Old) {
            fs::last_write_time(File, fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
        if (C.Held) {
            const int Fd = ::open(File.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(Fd, 0);
            ASSERT_EQ(::flock(Fd, LOCK_EX | LOCK_NB), 0);
            Locks.push_back(Fd);
        }
    }
    EXPECT_EQ(Profile_Files_In(QString::fromStdString(Dir.Path().string())), QStringList{"a.prf"});

    std::string Error;
    ASSERT_TRUE(Replace_File_Content(Path, Records(2), Error)) << Error;
    for (const int Fd : Locks) {
        ::close(Fd);
    }
    for (const Case& C : Cases) {
        EXPECT_EQ(fs::exists(Dir.Path() / C.Name), !C.Removed) << C.Name;
    }
    EXPECT_EQ(Content_Of(Path), Records(2));
    EXPECT_EQ(Profile_Files_In(QString::fromStdString(Dir.Path().string())), QStringList{"a.prf"});
}

// Two programs save the same file over and over while a third reads it: the
// reader only ever sees one of the two whole contents.
TEST(ProfileFileReplace, ReadersSeeWholeFilesWhileTwoProgramsSave) {
    test::Scratch_Dir Dir;
    const std::string First = Records(3);
    const std::string Second = Records(5);
    const fs::path Path = Dir.Write("a.prf", First);
    std::atomic<bool> Done{false};
    std::atomic<int> Failed_Saves{0};
    const auto Saver = [&](const std::string& Bytes) {
        for (int I = 0; I < 150; ++I) {
            std::string Error;
            if (!Replace_File_Content(Path, Bytes, Error)) {
                ++Failed_Saves;
            }
        }
    };
    int Reads = 0;
    int Torn = 0;
    std::thread Reader([&] {
        while (!Done) {
            std::string Bytes;
            if (!Read_File_Content(Path, Bytes) || (Bytes != First && Bytes != Second)) {
                ++Torn;
            }
            ++Reads;
        }
    });
    std::thread A(Saver, First);
    std::thread B(Saver, Second);
    A.join();
    B.join();
    Done = true;
    Reader.join();
    EXPECT_EQ(Failed_Saves, 0);
    EXPECT_EQ(Torn, 0) << "of " << Reads << " reads";
    EXPECT_GT(Reads, 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir.Path()), fs::directory_iterator()), 1);
}

// ---- Files that may not be written ------------------------------------------

// The profile file of a case, open as the profile window holds it.
struct Open_Case_File {
    test::Scratch_Dir& Dir;
    fs::path Path;
    Open_Profile Open;

    Open_Case_File(test::Scratch_Dir& D, const std::string& Bytes, bool Read_Only) : Dir(D) {
        Path = Dir.Write("a.prf", Bytes);
        if (Read_Only) {
            fs::permissions(Path, Read_Only_Perms);
        }
        Open.Prof_File_Path = Path.string();
        EXPECT_TRUE(Open.File.Open(Path));
        const std::int32_t Count = std::min(Open.File.Record_Count(), Max_Profile_Records);
        Open.Prof_Rec_Count = static_cast<std::int16_t>(Count);
        Open.Prof_Rec_Numbers.assign(static_cast<std::size_t>(Count) + 1, "R");
    }
};

enum class Op { Append, Insert, Overwrite, Paste_1, Paste_2, Delete };

// The refusal names the file, as every writer of the program does.
const char* const Read_Only_Text = "a.prf is read-only";
const char* const Too_Long_Text = "Profile file holds more than 32767 records, it can only be read";
const char* const Full_Text = "Profile file is limited to 32767 records";

// Every change of a file that may not take it is refused with a message and
// leaves the file as it was; at the limit the count stays right.
TEST(ProfileWrites, AreRefusedWhereTheFileMayNotTakeThem) {
    struct Case {
        const char* Name;
        int Count;
        bool Read_Only;
        Op What;
        const char* Refusal; // nullptr: done
        int Count_After;
    };
    const Case Cases[] = {
        {"read-only append", 3, true, Op::Append, Read_Only_Text, 3},
        {"read-only insert", 3, true, Op::Insert, Read_Only_Text, 3},
        {"read-only overwrite", 3, true, Op::Overwrite, Read_Only_Text, 3},
        {"read-only paste", 3, true, Op::Paste_1, Read_Only_Text, 3},
        {"read-only delete", 3, true, Op::Delete, Read_Only_Text, 3},
        {"full append", 32767, false, Op::Append, Full_Text, 32767},
        {"full insert", 32767, false, Op::Insert, Full_Text, 32767},
        {"full paste", 32767, false, Op::Paste_1, Full_Text, 32767},
        {"full overwrite", 32767, false, Op::Overwrite, nullptr, 32767},
        {"full delete", 32767, false, Op::Delete, nullptr, 32766},
        {"one short append", 32766, false, Op::Append, nullptr, 32767},
        {"one short paste of two", 32766, false, Op::Paste_2, Full_Text, 32766},
        {"too long append", 33000, false, Op::Append, Too_Long_Text, 32767},
        {"too long overwrite", 33000, false, Op::Overwrite, Too_Long_Text, 32767},
        {"too long delete", 33000, false, Op::Delete, Too_Long_Text, 32767},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        test::Scratch_Dir Dir;
        const std::string Before = Records(C.Count);
        Open_Case_File F(Dir, Before, C.Read_Only);
        platform::Scoped_Script Script;
        Script->Answer(platform::Msg_Result::OK); // "Verify delete?"
        std::string Saved_Error;
        const bool Save = C.What == Op::Append || C.What == Op::Insert || C.What == Op::Overwrite;
        if (Save) {
            Test_Info_Rec Rec;
            Rec.Set_Raw(Record("NEW"));
            const Save_Mode Mode = C.What == Op::Append   ? Save_Mode::Append
                                   : C.What == Op::Insert ? Save_Mode::Insert
                                                          : Save_Mode::Overwrite;
            const Save_Result R = Write_Profile_Record(F.Open, Rec, Mode, 1);
            EXPECT_EQ(R.Ok, C.Refusal == nullptr);
            Saved_Error = R.Error;
        } else if (C.What == Op::Delete) {
            Delete_Profile_Records(F.Open, {0}, 0);
        } else {
            Copied_Profiles Buffer;
            Buffer.Records.assign(C.What == Op::Paste_2 ? 2 : 1, Record("P"));
            Paste_Profile_Records(F.Open, Buffer, 1);
        }

        EXPECT_EQ(F.Open.Prof_Rec_Count, C.Count_After);
        EXPECT_TRUE(F.Open.File.Is_Open());
        if (C.Refusal == nullptr) {
            EXPECT_EQ(Profile_Record_Count(fs::file_size(F.Path)), C.Count_After);
            continue;
        }
        EXPECT_TRUE(Content_Of(F.Path) == Before);
        if (Save) {
            EXPECT_EQ(Saved_Error, C.Refusal);
            EXPECT_TRUE(Script->Messages().empty());
        } else {
            ASSERT_EQ(Script->Messages().size(), 1u); // no question first
            EXPECT_EQ(Script->Messages()[0].Text.toStdString(), C.Refusal);
            EXPECT_EQ(Script->Messages()[0].Title, "Profile");
            EXPECT_EQ(Script->Messages()[0].Icon, platform::Msg_Icon::Exclamation);
            EXPECT_EQ(Script->Beeps(), 1);
        }
    }
}

// Bytes past the last record stay at the end of the file whatever the save
// or paste does with the records, as long as they stay no record: adding k
// records adds exactly k to the count.  Half a record past the last one
// counts none behind an even count and one behind an odd count (a half
// rounds to even), so behind an odd count it goes, as a record written
// there would have overwritten it.  A record that the end of the file cuts
// short but that counts (more than half of one) is a record like the others
// and is written out whole.
TEST(ProfileWrites, KeepTheBytesPastTheLastRecordOnlyWhileTheyCountNone) {
    const std::string A = Record("A1");
    const std::string B = Record("B2");
    const std::string N = Record("NEW");
    const std::string Short_Tail(100, 'x');
    const std::string Half(250, 'y');
    // A third record cut short after 300 bytes, and as the file reads it.
    const std::string Cut = Record("C3").substr(0, 300);
    const std::string Cut_Whole = Cut + std::string(200, ' ');
    struct Case {
        const char* Name;
        std::string Before;
        Op What;
        std::string After;
    };
    const std::vector<Case> Cases = {
        {"append behind a short tail", A + B + Short_Tail, Op::Append, A + B + N + Short_Tail},
        {"insert behind a short tail", A + B + Short_Tail, Op::Insert, A + N + B + Short_Tail},
        {"overwrite behind a short tail", A + B + Short_Tail, Op::Overwrite, A + N + Short_Tail},
        {"paste behind a short tail", A + B + Short_Tail, Op::Paste_1, A + N + B + Short_Tail},
        {"append before half a record", A + B + Half, Op::Append, A + B + N},
        {"insert before half a record", A + B + Half, Op::Insert, A + N + B},
        {"paste one before half a record", A + B + Half, Op::Paste_1, A + N + B},
        {"paste two before half a record", A + B + Half, Op::Paste_2, A + N + N + B + Half},
        {"overwrite before half a record", A + B + Half, Op::Overwrite, A + N + Half},
        {"append behind a record cut short", A + B + Cut, Op::Append, A + B + Cut_Whole + N},
        {"paste in front of a record cut short", A + B + Cut, Op::Paste_2,
         A + N + N + B + Cut_Whole},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        test::Scratch_Dir Dir;
        Open_Case_File F(Dir, C.Before, false);
        const std::int32_t Before_Count = F.Open.Prof_Rec_Count;
        if (C.What == Op::Paste_1 || C.What == Op::Paste_2) {
            Copied_Profiles Buffer;
            Buffer.Records.assign(C.What == Op::Paste_2 ? 2 : 1, N);
            EXPECT_EQ(Paste_Profile_Records(F.Open, Buffer, 1).Status, Records_Status::Done);
        } else {
            Test_Info_Rec Rec;
            Rec.Set_Raw(N);
            const Save_Mode Mode = C.What == Op::Append   ? Save_Mode::Append
                                   : C.What == Op::Insert ? Save_Mode::Insert
                                                          : Save_Mode::Overwrite;
            ASSERT_TRUE(Write_Profile_Record(F.Open, Rec, Mode, 1).Ok);
        }
        EXPECT_TRUE(Content_Of(F.Path) == C.After);
        const std::int32_t Added = C.What == Op::Overwrite ? 0 : C.What == Op::Paste_2 ? 2 : 1;
        EXPECT_EQ(F.Open.Prof_Rec_Count, Before_Count + Added);
        EXPECT_EQ(F.Open.File.Record_Count(), Before_Count + Added);
        EXPECT_EQ(F.Open.Prof_Rec_Numbers.size(),
                  static_cast<std::size_t>(Before_Count + Added) + 1);
    }
}

// ---- The profile window on a file it may not write ----------------------------

class ProfilesWindowWrites : public testing::Test {
protected:
    ProfilesWindowWrites() {
        Set_English_Units(State.Units);
        State.Units.Unit_System = English_System;
        State.Shell.Cur_Dir = Dir.Path().string() + "/";
    }
    Profiles& Load() {
        Window = std::make_unique<Profiles>(State, Profiles_Services{});
        Window->Form_Load();
        return *Window;
    }
    bool On(const char* Button) {
        return Window->Buttons[QString::fromLatin1(Button)]->isEnabled();
    }

    test::Scratch_Dir Dir;
    Program_State State;
    platform::Scoped_Script Script;
    std::unique_ptr<Profiles> Window;
};

TEST_F(ProfilesWindowWrites, AReadOnlyFileIsShownWithItsWritingCommandsOff) {
    const fs::path Path = Dir.Write("a.prf", Record("A1") + Record("A2"));
    Dir.Write("b.prf", Record("B1"));
    fs::permissions(Path, Read_Only_Perms);
    const std::string Before = Content_Of(Path);
    Profiles& W = Load();

    EXPECT_TRUE(Script->Messages().empty());
    ASSERT_EQ(W.Lst_Recs->topLevelItemCount(), 2);
    EXPECT_EQ(W.Current_Line(), 0);
    // The caption says why the writing commands are off.
    EXPECT_EQ(W.Caption(), QString::fromStdString("Profiles - " + Path.string() + " (read-only)"));
    for (const char* Button : {"Add New Profile", "Edit Profile", "Delete Profile"}) {
        EXPECT_FALSE(On(Button)) << Button;
    }
    for (QAction* A : {W.Mnu_Add, W.Mnu_Edit, W.Mnu_PEdit, W.Mnu_Delete, W.Mnu_PDelete}) {
        EXPECT_FALSE(A->isEnabled()) << A->text().toStdString();
    }
    for (const char* Button :
         {"Print Profile", "Copy Profile", "Copy Profile Data", "Change Scale"}) {
        EXPECT_TRUE(On(Button)) << Button;
    }
    // Copied records cannot be pasted here.
    W.Cmd_Copy_Prof_Click();
    EXPECT_FALSE(W.Mnu_Paste->isEnabled());
    EXPECT_FALSE(On("Paste Profile Data"));

    // The keys of the list reach the refusal, not the commands.
    W.Lst_Recs_KeyDown(46);
    W.Lst_Recs_DblClick();
    W.Cmd_Paste_Click();
    ASSERT_EQ(Script->Messages().size(), 3u);
    for (const auto& M : Script->Messages()) {
        EXPECT_EQ(M.Text, Read_Only_Text);
        EXPECT_EQ(M.Title, "Profile");
    }
    EXPECT_TRUE(Content_Of(Path) == Before);

    // Another file of the folder takes the copied records again.
    W.Cmb_Files->setCurrentIndex(1);
    W.Cmb_Files_Click();
    EXPECT_EQ(W.Caption(), QString::fromStdString("Profiles - " + (Dir.Path() / "b.prf").string()));
    EXPECT_TRUE(W.Mnu_Paste->isEnabled());
    EXPECT_TRUE(On("Add New Profile"));
    EXPECT_TRUE(On("Delete Profile"));
    W.Cmd_Paste_Click();
    EXPECT_EQ(W.Lst_Recs->topLevelItemCount(), 2);
}

} // namespace
} // namespace olpra
