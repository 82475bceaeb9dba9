/*
 * Gtest cases for the profile record editor Profile_Test_Info, the record writer
 * Write_Profile_Record and the Profiles window, driven through the widgets and handlers the editor
 * exposes. Each case builds a real profile file in a temporary directory with Open_File_Fixture,
 * makes a Program_State, and creates a platform::Scoped_Script before the editor; the script
 * collects message boxes and beeps, supplies queued answers, and runs a callback for each modal
 * dialog. The editor is then filled through its boxes and key handlers, saved with
 * Save_Profile_Record or closed, and the result is checked against the file's bytes decoded with
 * Test_Info_Rec and against the record numbers the fixture keeps.
 */
#include "profiles/profile_editor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "engine/units.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "profiles/profile_record.h"
#include "profiles/profile_save.h"
#include "profiles/profiles_window.h"

namespace olpra {
namespace {

// A record with the program's own field layout.
Test_Info_Rec Make_Record(const std::string& Number) {
    // Every byte starts as a space so fields not set below read back as blanks. All 61 catch
    // slots, 0 to 60, are written: slots 0 to 3 hold "100\r" and the rest hold "0\r".
    Test_Info_Rec R;
    R.Bytes.fill(' ');
    R.Set(Test_Field::Testing_Facility, "Lab");
    R.Set(Test_Field::Sprinkler_Name, "Rotor " + Number);
    R.Set(Test_Field::Test_Duration, "60");
    R.Set(Test_Field::Units_Code, " 4");
    R.Set(Test_Field::Catch_Spacing, Int_To_Str2(100));
    R.Set(Test_Field::Num_Catchments, "3");
    R.Set(Test_Field::Record_Number, Number);
    for (int K = 0; K <= 60; ++K) {
        R.Set_Catch_Slot(K, K <= 3 ? "100\r" : "0\r");
    }
    return R;
}

// A failed read marks the test failed through EXPECT_TRUE, but the function still returns whatever
// Bytes holds, so the checks that follow keep running.
std::string File_Bytes(const std::filesystem::path& Path) {
    std::string Bytes;
    EXPECT_TRUE(Read_File_Content(Path, Bytes));
    return Bytes;
}

// A profile file of the given records, opened as the profile window opens it.
struct Open_File_Fixture {
    // The temporary directory and the file in it are removed when the fixture is destroyed, so
    // each loop iteration that builds a fixture starts from a fresh file.
    QTemporaryDir Dir;
    std::filesystem::path Path;
    Open_Profile Open;

    explicit Open_File_Fixture(const std::vector<std::string>& Numbers,
                               const std::string& Name = "tests.prf") {
        // An empty Numbers list gives an empty file, which the append tests use as the starting
        // point.
        Path = std::filesystem::path(Dir.path().toStdString()) / Name;
        std::string Bytes;
        for (const auto& N : Numbers) {
            Bytes += std::string(Make_Record(N).Raw());
        }
        // The temporary ofstream is destroyed at the end of this statement, so the bytes are
        // flushed and the file is closed before Open.File.Open reads it.
        std::ofstream(Path, std::ios::binary) << Bytes;
        Open.Prof_File_Path = Path.string();
        EXPECT_TRUE(Open.File.Open(Path));
        Open.Prof_Rec_Count = static_cast<std::int16_t>(Numbers.size());
        Open.Prof_Rec_Numbers.assign(1, std::string());
        Open.Prof_Rec_Numbers.insert(Open.Prof_Rec_Numbers.end(), Numbers.begin(), Numbers.end());
    }
    // Joins the numbers the open profile keeps in memory, each followed by a comma; for {"A","B"}
    // this gives "A,B,". It is compared against Numbers_In_File to show that memory and disk
    // agree.
    std::string Numbers_Joined() const {
        std::string S;
        for (std::size_t I = 1; I < Open.Prof_Rec_Numbers.size(); ++I) {
            S += Open.Prof_Rec_Numbers[I] + ",";
        }
        return S;
    }
    // Record numbers of the file as stored.
    std::string Numbers_In_File() const {
        // Reads the file in whole records of Test_Rec_Len bytes and ignores any shorter tail. Each
        // number is trimmed, so a stored " NEW " is listed as "NEW".
        const std::string Bytes = File_Bytes(Path);
        std::string S;
        for (std::size_t P = 0; P + Test_Rec_Len <= Bytes.size(); P += Test_Rec_Len) {
            Test_Info_Rec R;
            R.Set_Raw(Bytes.substr(P, Test_Rec_Len));
            const QString N = QString::fromLatin1(R.Get(Test_Field::Record_Number));
            S += N.trimmed().toStdString() + ",";
        }
        return S;
    }
};

// Unit_System is set after Set_English_Units. The "User Created" tag is what a typed record later
// carries in its Testing_Facility field.
Program_State English_State() {
    Program_State S;
    Set_English_Units(S.Units);
    S.Units.Unit_System = English_System;
    S.Shell.User_Created_Tag = "User Created";
    return S;
}

// Types Text into a box of the editor and presses Enter in it.
void Enter_Count_And_Spacing(Profile_Test_Info& Ed, const QString& Count, const QString& Spacing) {
    // Count is entered before spacing, and 13 is the Enter key code the handlers act on. The
    // spacing handler is then run with a count already in place, which is how the catch list gets
    // its rows.
    Ed.Txt_Num_Catch->setText(Count);
    Ed.Txt_Num_Catch_KeyPress(13);
    Ed.Txt_CATSTEP->setText(Spacing);
    Ed.Txt_CATSTEP_KeyPress(13);
}

// The least a record needs to be drawn when read back.
void Fill_Minimal(Profile_Test_Info& Ed, const QString& Number) {
    // Box 6 is the test duration and box 11 is the record number, as the save tests below show.
    // With count 3 and spacing 1 the record passes the save checks that
    // SaveRefusesWhatTheLoaderRefuses exercises.
    Ed.Txt_Test_Info[6]->setText("60");
    Ed.Txt_Test_Info[11]->setText(Number);
    Enter_Count_And_Spacing(Ed, "3", "1");
}

void Enter_Amount(Profile_Test_Info& Ed, const QString& Amount) {
    Ed.Txt_Catch_Amt->setText(Amount);
    Ed.Txt_Catch_Amt_KeyPress(13);
}

// ---------------------------------------------------------------------------

TEST(ProfileSave, TypedRecordIsWrittenByteForByte) {
    // An empty file with no current line (-1) and Dialog_Return 1 makes the save add a record.
    // Because the file has no records yet, no "Save" question is asked.
    Open_File_Fixture F({});
    Program_State S = English_State();
    S.Shell.Dialog_Return = 1;
    platform::Scoped_Script Script;
    Profile_Test_Info Ed(S, F.Open, -1);
    const std::array<QString, 14> Texts = {
        "Rotor 5000", "R5K", "#3 Gray", "45", "3.2",   "360",   "60",
        "7/4/98",     "12",  "2.5",     "4",  " R-7 ", "2:30p", "Windy afternoon"};
    for (std::size_t I = 0; I < Texts.size(); ++I) {
        Ed.Txt_Test_Info[I]->setText(Texts[I]);
    }
    // Row 1 of the list is can 2, labelled with its distance: 2 × 1.5 = 3.0 feet.
    Enter_Count_And_Spacing(Ed, "20", "1.5");
    ASSERT_EQ(Ed.Ctch_Amts->count(), 20);
    EXPECT_EQ(Ed.Ctch_Amts->item(1)->text().toStdString(), "3.0' = \t");
    Enter_Amount(Ed, "0.125"); // can 1, then the entry moves to can 2
    Enter_Amount(Ed, "0.5");
    // Each Enter stores the amount and moves to the next can, so after two entries the current can
    // is 3.
    EXPECT_EQ(Ed.Cur_Catch(), 3);
    Ed.Txt_Catch_Amt->setText("1.25"); // typed, not yet entered
    // Can 3 still shows the typed but unentered 1.25, and the save stores it anyway, as the slot 3
    // check below expects.
    Ed.Save_Profile_Record();

    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(Script->Beeps(), 0);
    // After a successful save Dialog_Return becomes Dialog_Info_Closed, the dialog is accepted,
    // and Saved_Line gives the 0-based line written.
    EXPECT_EQ(S.Shell.Dialog_Return, Dialog_Info_Closed);
    EXPECT_EQ(Ed.result(), QDialog::Accepted);
    EXPECT_EQ(Ed.Saved_Line(), 0);
    EXPECT_EQ(F.Open.Prof_Rec_Count, 1);
    EXPECT_EQ(F.Numbers_Joined(), "R-7,");
    // Prev_Entries is indexed one past the box number, so box 11's text (surrounding spaces kept)
    // lands at index 12.
    EXPECT_EQ(S.Shell.Prev_Entries[12], " R-7 ");

    const std::string Bytes = File_Bytes(F.Path);
    ASSERT_EQ(Bytes.size(), Test_Rec_Len);
    Test_Info_Rec R;
    R.Set_Raw(Bytes);
    // The typed facility box is replaced by the User_Created_Tag, padded with spaces to the field
    // width.
    EXPECT_EQ(R.Get(Test_Field::Testing_Facility), "User Created        ");
    EXPECT_EQ(R.Get(Test_Field::Sprinkler_Name), "Rotor 5000          ");
    EXPECT_EQ(R.Get(Test_Field::Base_Pressure), "45       ");
    EXPECT_EQ(R.Get(Test_Field::Comment), "Windy afternoon                         ");
    EXPECT_EQ(R.Get(Test_Field::Record_Number), " R-7      ");
    // The typed date "7/4/98" is stored zero-padded, and the time "2:30p" is stored in the same
    // form Record_Time_Text gives for "14:30".
    EXPECT_EQ(R.Get(Test_Field::Test_Date), "07/04/98");
    EXPECT_EQ(R.Get(Test_Field::Test_Time), Record_Time_Text("14:30"));
    // The two-argument std::string constructor keeps the embedded zero byte, which a plain literal
    // would end at.
    EXPECT_EQ(Bytes.substr(107, 2), std::string("\0\x96", 2));
    EXPECT_EQ(R.Get(Test_Field::Units_Code), " 4");
    // The leg is count × spacing: 20 × 1.5 = 30, left-aligned in a four-character field.
    EXPECT_EQ(R.Get(Test_Field::Leg_Length), "30  ");
    EXPECT_EQ(R.Get(Test_Field::Num_Catchments), "20 ");
    // With English units amounts are stored in thousandths, so 0.125 becomes "125". Slot 0 is
    // written with the same text as slot 1, can 1.
    EXPECT_EQ(R.Catch_Slot(0), "125\r ");
    EXPECT_EQ(R.Catch_Slot(1), "125\r ");
    EXPECT_EQ(R.Catch_Slot(2), "500\r ");
    EXPECT_EQ(R.Catch_Slot(3), "1250\r");
    // Cans past those entered, and every slot up to 60, are stored as "0\r".
    EXPECT_EQ(R.Catch_Slot(4), "0\r   ");
    EXPECT_EQ(R.Catch_Slot(60), "0\r   ");
    // The file is open again for the profile window.
    Test_Info_Rec Back;
    // Read is called with a 1-based record number, the same numbering Prof_Rec_Numbers uses.
    EXPECT_TRUE(F.Open.File.Read(1, Back));
    EXPECT_EQ(Back.Get(Test_Field::Sprinkler_Name), R.Get(Test_Field::Sprinkler_Name));
}

TEST(ProfileSave, TimesTakeTheRecordForm) {
    // Record_Time_Text reads times through the system locale, so the case is skipped wherever the
    // short time format has no colon.
    if (!QLocale::system().timeFormat(QLocale::ShortFormat).contains(':')) {
        GTEST_SKIP() << "the system's time separator is not :";
    }
    // Times are turned into 24-hour form with two-digit hours and minutes ("9:5" becomes "09:05").
    // An hour out of range, a word, an empty string or a date all give "00:00".
    const std::pair<const char*, const char*> Times[] = {
        {"2:30 PM", "14:30"}, {"14:05", "14:05"}, {"12:10 am", "00:10"}, {"9:5", "09:05"},
        {"25:00", "00:00"},   {"noon", "00:00"},  {"", "00:00"},         {"7/4/98", "00:00"},
    };
    for (const auto& [Typed, Stored] : Times) {
        EXPECT_EQ(Record_Time_Text(Typed), Stored) << Typed;
    }
}

// Writing a record into a file of three records, line 1 current.
TEST(ProfileSave, WritesAtThePlaceOfTheMode) {
    struct Case {
        const char* Name;
        Save_Mode Mode;
        int Line;
        bool Ok;
        int Saved_Line;
        const char* Numbers;
        int Count;
    };
    // Line is the 0-based current record. Insert puts the new record after that line, Overwrite
    // replaces it, and Append ignores it. With no line (-1), Insert appends and Overwrite fails,
    // leaving Line at -1 and the file unchanged.
    const Case Cases[] = {
        {"insert", Save_Mode::Insert, 1, true, 1, "A,NEW,B,C,", 4},
        {"append", Save_Mode::Append, 1, true, 3, "A,B,C,NEW,", 4},
        {"overwrite", Save_Mode::Overwrite, 1, true, 1, "A,NEW,C,", 3},
        {"insert without a line", Save_Mode::Insert, -1, true, 3, "A,B,C,NEW,", 4},
        {"overwrite without a line", Save_Mode::Overwrite, -1, false, -1, "A,B,C,", 3},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Open_File_Fixture F({"A", "B", "C"});
        const std::string Before = File_Bytes(F.Path);
        const Save_Result R = Write_Profile_Record(F.Open, Make_Record(" NEW "), C.Mode, C.Line);
        EXPECT_EQ(R.Ok, C.Ok);
        EXPECT_EQ(R.Line, C.Saved_Line);
        EXPECT_EQ(F.Numbers_In_File(), C.Numbers);
        EXPECT_EQ(F.Numbers_Joined(), C.Numbers);
        EXPECT_EQ(F.Open.Prof_Rec_Count, C.Count);
        EXPECT_EQ(F.Open.File.Record_Count(), C.Count);
        if (C.Ok) {
            // The records that moved are whole.
            const std::string After = File_Bytes(F.Path);
            // Record 0 ("A") is never moved in these cases, so its bytes must be identical.
            EXPECT_EQ(After.substr(0, Test_Rec_Len), Before.substr(0, Test_Rec_Len));
            EXPECT_EQ(After.substr(After.size() - Test_Rec_Len, Test_Rec_Len) ==
                          Before.substr(2 * Test_Rec_Len),
                      C.Mode != Save_Mode::Append && C.Line >= 0);
        } else {
            EXPECT_EQ(File_Bytes(F.Path), Before);
        }
    }
}

TEST(ProfileSave, FailedWriteLeavesTheFileWholeAndSaysSo) {
    Open_File_Fixture F({"A", "B", "C"});
    const std::string Before = File_Bytes(F.Path);
    Program_State S = English_State();
    S.Shell.Dialog_Return = 1;
    // With Always_Append set, the new record is appended without the "Save" question. The only
    // message expected here is therefore the write error.
    S.Shell.Always_Append = true;
    platform::Scoped_Script Script;
    Profile_Test_Info Ed(S, F.Open, 1);
    Fill_Minimal(Ed, "NEW");
    // The file is made read-only while the editor is open.
    const auto Perms = std::filesystem::status(F.Path).permissions();
    // Removing all write permission makes the write fail while the editor still holds the file.
    std::filesystem::permissions(F.Path, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    Ed.Save_Profile_Record();

    EXPECT_EQ(File_Bytes(F.Path), Before);
    EXPECT_EQ(F.Open.Prof_Rec_Count, 3);
    EXPECT_EQ(F.Numbers_Joined(), "A,B,C,");
    // The failure is reported once, with title "OLPRA", an exclamation icon and one beep. Neither
    // the file nor the in-memory numbers and count change.
    ASSERT_EQ(Script->Messages().size(), 1u);
    const auto M = Script->Messages()[0];
    EXPECT_EQ(M.Title, "OLPRA");
    EXPECT_EQ(M.Icon, platform::Msg_Icon::Exclamation);
    EXPECT_TRUE(M.Text.contains("not saved"));
    EXPECT_TRUE(M.Text.contains("read-only"));
    EXPECT_EQ(Script->Beeps(), 1);
    // The editor stays open in its mode, so the user can try again.
    EXPECT_EQ(S.Shell.Dialog_Return, 1);
    EXPECT_EQ(Ed.Saved_Line(), -1);

    std::filesystem::permissions(F.Path, Perms);
    Ed.Save_Profile_Record();
    EXPECT_EQ(F.Numbers_In_File(), "A,B,C,NEW,");
    EXPECT_EQ(S.Shell.Dialog_Return, Dialog_Info_Closed);
}

// A new record in a file of three records, line 1 current, by the answer
// to the "Save" question.
TEST(ProfileEditor, NewRecordGoesWhereTheSaveQuestionSays) {
    struct Case {
        const char* Button;
        const char* Numbers;
        int Saved_Line;
        bool Always;
    };
    // Each button on the "Save" question maps to a place for the record. Closing the question
    // without pressing any button appends, the same as "Save at End". Only "Always Save at End"
    // sets Always_Append.
    const Case Cases[] = {
        {"&Insert Into File", "A,NEW,B,C,", 1, false},
        {"Save at &End of File", "A,B,C,NEW,", 3, false},
        {"&Always Save at End", "A,B,C,NEW,", 3, true},
        {nullptr, "A,B,C,NEW,", 3, false}, // closed without an answer
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Button ? C.Button : "closed");
        Open_File_Fixture F({"A", "B", "C"});
        Program_State S = English_State();
        S.Shell.Dialog_Return = 1;
        platform::Scoped_Script Script;
        // Editor is captured by reference and set only after construction. The callback runs
        // later, inside Save_Profile_Record, when the pointer is valid.
        Profile_Test_Info* Editor = nullptr;
        Script->On_Modal([&C, &Editor](QDialog& D) {
            EXPECT_EQ(D.windowTitle(), "Save");
            // Half of what the main window (here the screen) is wider than
            // the editor from the left, 900 twips from the top.
            EXPECT_EQ(D.pos(), QPoint((platform::Metrics().Screen.width() - Editor->width()) / 2,
                                      platform::Twips_To_Pixels_Y(900)));
            // Only the button whose text matches the case is clicked. With a null Button nothing
            // is clicked and the dialog returns without an answer.
            for (auto* B : D.findChildren<QPushButton*>()) {
                if (C.Button && B->text() == C.Button) {
                    B->click();
                }
            }
            return 0;
        });
        Profile_Test_Info Ed(S, F.Open, 1);
        Editor = &Ed;
        Fill_Minimal(Ed, "NEW");
        Ed.Save_Profile_Record();
        EXPECT_EQ(F.Numbers_In_File(), C.Numbers);
        EXPECT_EQ(F.Numbers_Joined(), C.Numbers);
        EXPECT_EQ(Ed.Saved_Line(), C.Saved_Line);
        EXPECT_EQ(S.Shell.Always_Append, C.Always);
        // The question comes with one beep in every case, and All_Used checks that the queued
        // modal callback was consumed.
        EXPECT_EQ(Script->Beeps(), 1);
        EXPECT_TRUE(Script->All_Used());

        if (C.Always) {
            // Later new records go to the end unasked.
            Script->Clear_Log();
            S.Shell.Dialog_Return = 1;
            Profile_Test_Info Next(S, F.Open, 0);
            Fill_Minimal(Next, "LAST");
            Next.Save_Profile_Record();
            EXPECT_TRUE(Script->Log().empty());
            EXPECT_EQ(F.Numbers_In_File(), "A,B,C,NEW,LAST,");
        }
    }
}

TEST(ProfileEditor, EditingOverwritesTheCurrentRecordAndRefusesWithoutOne) {
    Open_File_Fixture F({"A", "B", "C"});
    Program_State S = English_State();
    platform::Scoped_Script Script;
    {
        S.Shell.Dialog_Return = 0;
        Profile_Test_Info Ed(S, F.Open, 2);
        Fill_Minimal(Ed, "C2");
        Ed.Save_Profile_Record();
        EXPECT_EQ(F.Numbers_In_File(), "A,B,C2,");
        EXPECT_EQ(F.Open.Prof_Rec_Count, 3);
        EXPECT_TRUE(Script->Log().empty());
    }
    {
        S.Shell.Dialog_Return = 0;
        // Edit mode with no current line has nothing to overwrite. One message is shown, the file
        // is untouched, and Dialog_Return stays 0, so the editor remains open.
        Profile_Test_Info Ed(S, F.Open, -1);
        Fill_Minimal(Ed, "X");
        Ed.Save_Profile_Record();
        EXPECT_EQ(F.Numbers_In_File(), "A,B,C2,");
        ASSERT_EQ(Script->Messages().size(), 1u);
        EXPECT_EQ(S.Shell.Dialog_Return, 0);
    }
}

TEST(ProfileEditor, AppendsToAnEmptyFileWithoutAQuestion) {
    Open_File_Fixture F({});
    Program_State S = English_State();
    S.Shell.Dialog_Return = 1;
    platform::Scoped_Script Script;
    Profile_Test_Info Ed(S, F.Open, -1);
    Fill_Minimal(Ed, "ONE");
    Ed.Save_Profile_Record();
    EXPECT_TRUE(Script->Log().empty());
    EXPECT_EQ(F.Numbers_In_File(), "ONE,");
}

TEST(ProfileEditor, CatchAmountsAboveTheLimitAreRefused) {
    struct Case {
        bool Metric;
        const char* Typed;
        bool Accepted;
        const char* Limit;
    };
    // The limit is 9.999 in English units and 999.9 in metric. The message pads the limit with a
    // leading space and appends the depth unit name.
    const Case Cases[] = {
        {false, "9.999", true, " 9.999"},
        {false, "10", false, " 9.999"},
        {true, "999.9", true, " 999.9"},
        {true, "1000", false, " 999.9"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Typed);
        Open_File_Fixture F({});
        Program_State S = English_State();
        if (C.Metric) {
            Set_Metric_Units(S.Units);
        }
        platform::Scoped_Script Script;
        Profile_Test_Info Ed(S, F.Open, -1);
        Enter_Count_And_Spacing(Ed, "3", "1");
        Enter_Amount(Ed, C.Typed);
        // A refused amount leaves can 1 at 0; an accepted one stores the number parsed from the
        // text.
        const float Want = C.Accepted ? static_cast<float>(Leading_Number(C.Typed)) : 0.0f;
        EXPECT_FLOAT_EQ(S.Profile.Catch_Vals[1], Want);
        if (C.Accepted) {
            EXPECT_TRUE(Script->Messages().empty());
            EXPECT_EQ(Ed.Cur_Catch(), 2);
        } else {
            ASSERT_EQ(Script->Messages().size(), 1u);
            const auto M = Script->Messages()[0];
            EXPECT_EQ(M.Text.toStdString(), "Catchment values can not be greater than" +
                                                std::string(C.Limit) + " " +
                                                S.Units.Cur_Units.Depth_Unit);
            EXPECT_EQ(M.Title, "PROFILE");
            EXPECT_EQ(M.Icon, platform::Msg_Icon::None);
            EXPECT_TRUE(Ed.Txt_Catch_Amt->text().isEmpty());
            EXPECT_EQ(Ed.Cur_Catch(), 1);
        }
    }
}

TEST(ProfileEditor, EnglishTypingRules) {
    Open_File_Fixture F({});
    Program_State S = English_State();
    platform::Scoped_Script Script;
    Profile_Test_Info Ed(S, F.Open, -1);
    Enter_Count_And_Spacing(Ed, "3", "1");
    Ed.Txt_Catch_Amt->clear();
    // The handler returns the key to let it through, 0 to swallow it, or another key to put in its
    // place. A point in an empty box is swallowed, and the box is set to "0." instead.
    EXPECT_EQ(Ed.Txt_Catch_Amt_KeyPress('.'), 0);
    EXPECT_EQ(Ed.Txt_Catch_Amt->text(), "0.");
    Ed.Txt_Catch_Amt->setText("1");
    // deselect ensures the key is weighed against the existing text rather than replacing a
    // selection.
    Ed.Txt_Catch_Amt->deselect();
    // With "1" in the box, a second digit before the point is swallowed, in line with the 9.999
    // limit, while a point is let through.
    EXPECT_EQ(Ed.Txt_Catch_Amt_KeyPress('2'), 0);
    EXPECT_EQ(Ed.Txt_Catch_Amt_KeyPress('.'), '.');
    Ed.Txt_Catch_Amt->setText("0.1");
    Ed.Txt_Catch_Amt->deselect();
    // A second point is swallowed. A minus sign is turned into 8, the backspace code, and a letter
    // is swallowed.
    EXPECT_EQ(Ed.Txt_Catch_Amt_KeyPress('.'), 0);
    EXPECT_EQ(Ed.Txt_Catch_Amt_KeyPress('5'), '5');
    EXPECT_EQ(Ed.Txt_Catch_Amt_KeyPress('-'), 8);
    EXPECT_EQ(Ed.Txt_Catch_Amt_KeyPress('x'), 0);
}

TEST(ProfileEditor, CountAboveSixtyIsRefusedOnEnterAndOnLeaving) {
    // The same check runs on Enter and on losing focus. Both refuse 61 with one "PROFILE" message,
    // clear the box and leave Num_Catch at 0.
    for (const bool On_Enter : {true, false}) {
        SCOPED_TRACE(On_Enter ? "Enter" : "leaving");
        Open_File_Fixture F({});
        Program_State S = English_State();
        platform::Scoped_Script Script;
        Profile_Test_Info Ed(S, F.Open, -1);
        Ed.Txt_Num_Catch->setText("61");
        if (On_Enter) {
            Ed.Txt_Num_Catch_KeyPress(13);
        } else {
            Ed.Txt_Num_Catch_LostFocus();
        }
        EXPECT_EQ(S.Profile.Num_Catch, 0);
        EXPECT_TRUE(Ed.Txt_Num_Catch->text().isEmpty());
        ASSERT_EQ(Script->Messages().size(), 1u);
        EXPECT_EQ(Script->Messages()[0].Text, "Profile Length limited to 60 catchments");
        EXPECT_EQ(Script->Messages()[0].Title, "PROFILE");

        // 60 is the largest count accepted, and losing focus alone is enough to store it.
        Ed.Txt_Num_Catch->setText("60");
        Ed.Txt_Num_Catch_LostFocus();
        EXPECT_EQ(S.Profile.Num_Catch, 60);
    }
}

TEST(ProfileEditor, InsertAndDeleteMoveTheCansAfterTheCurrentOne) {
    Open_File_Fixture F({});
    Program_State S = English_State();
    platform::Scoped_Script Script;
    Profile_Test_Info Ed(S, F.Open, -1);
    Ed.Txt_Num_Catch->setText("10");
    Ed.Txt_Num_Catch_KeyPress(13);
    // Cans 1 to 10 hold 0.1 to 1.0. Index 0 and every slot past 10 are zero, which the final
    // comparison after Delete depends on.
    const auto Original = [] {
        std::array<float, Max_Catch + 1> V{};
        for (int K = 1; K <= 10; ++K) {
            V[static_cast<std::size_t>(K)] = 0.1f * static_cast<float>(K);
        }
        return V;
    }();
    S.Profile.Catch_Vals = Original;
    Ed.Txt_CATSTEP->setText("2");
    Ed.Txt_CATSTEP_KeyPress(13);
    // Click takes the 0-based list row, so row 2 makes can 3 current.
    Ed.Ctch_Amts_Click(2);
    ASSERT_EQ(Ed.Cur_Catch(), 3);

    // Insert shifts cans 3 and up one place and sets can 3 to 0. Can 10's value moves to slot 11,
    // past the count, and stays there, while the count and the list length stay at 10.
    Ed.Cmd_Insert_Click();
    const auto& V = S.Profile.Catch_Vals;
    EXPECT_FLOAT_EQ(V[2], 0.2f);
    EXPECT_FLOAT_EQ(V[3], 0.0f);
    EXPECT_FLOAT_EQ(V[4], 0.3f);
    EXPECT_FLOAT_EQ(V[10], 0.9f);
    EXPECT_FLOAT_EQ(V[11], 1.0f); // past the count, kept
    EXPECT_EQ(S.Profile.Num_Catch, 10);
    EXPECT_EQ(Ed.Ctch_Amts->count(), 10);
    // Row 2 is still labelled with its distance, 3 × 2 = 6.0 feet.
    EXPECT_EQ(Ed.Ctch_Amts->item(2)->text().toStdString(), "6.0' = \t");
    EXPECT_EQ(Ed.Cur_Catch(), 3);

    // Delete shifts the cans back down, which restores every slot to its earlier value, including
    // slot 11 returning to 0.
    Ed.Cmd_Delete_Click();
    EXPECT_EQ(S.Profile.Catch_Vals, Original);
    EXPECT_TRUE(Script->Messages().empty());
}

TEST(ProfileEditor, PasteFillsTheCansInReadingOrder) {
    struct Case {
        const char* Name;
        const char* Text;
        int Count;
        std::array<float, 3> Want; // cans 1 to 3
        bool Refused;
    };
    // Tabs and line ends separate values, which fill cans from 1 in reading order up to Num_Catch.
    // A value with no line end after it is not taken. A value over the limit is refused with one
    // message, its can keeps its old 0.9, and the next value still goes into the following can.
    const Case Cases[] = {
        {"two cans", "0.1\t0.2\r\n0.3\r\n", 2, {0.1f, 0.2f, 0.9f}, false},
        {"text after the last end is not taken", "0.1\t0.2\r\n0.3", 3, {0.1f, 0.2f, 0.9f}, false},
        {"over the limit", "0.1\t12\r0.3\r", 3, {0.1f, 0.9f, 0.3f}, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Open_File_Fixture F({});
        Program_State S = English_State();
        platform::Scoped_Script Script;
        Profile_Test_Info Ed(S, F.Open, -1);
        // The count is set straight into the state rather than through the box, so Paste alone
        // determines how many list rows there are.
        S.Profile.Num_Catch = static_cast<std::int16_t>(C.Count);
        S.Profile.Catch_Vals.fill(0.9f);
        platform::Set_Clipboard_Text(QString::fromLatin1(C.Text));
        Ed.Paste();
        for (std::size_t K = 1; K <= 3; ++K) {
            EXPECT_FLOAT_EQ(S.Profile.Catch_Vals[K], C.Want[K - 1]) << K;
        }
        EXPECT_EQ(Ed.Ctch_Amts->count(), C.Count);
        EXPECT_EQ(Script->Messages().size(), C.Refused ? 1u : 0u);
    }
}

TEST(ProfileEditor, RepeatAndCopyAllTakeThePreviousEntries) {
    Open_File_Fixture F({});
    Program_State S = English_State();
    for (int I = 1; I <= 14; ++I) {
        S.Shell.Prev_Entries[static_cast<std::size_t>(I)] = "p" + std::to_string(I - 1);
    }
    platform::Scoped_Script Script;
    Profile_Test_Info Ed(S, F.Open, -1);
    for (auto* Box : Ed.Txt_Test_Info) {
        Box->setText("mine");
    }
    // Repeat Entry fills the current box and moves on.
    Ed.Repeat_Entry();
    EXPECT_EQ(Ed.Txt_Test_Info[0]->text(), "p0");
    EXPECT_EQ(Ed.Txt_Test_Info[1]->text(), "mine");
    EXPECT_EQ(Ed.Cur_Field(), 1);

    // Copy All Entries from box 5 fills boxes 5 to 13 only.
    Ed.Txt_Test_Info_GotFocus(5);
    // Copy_All_Entries fills from the focused box to box 13 and leaves the current field at 13.
    // Boxes before the focused one keep their own text.
    Ed.Copy_All_Entries();
    for (int I = 1; I < 14; ++I) {
        EXPECT_EQ(Ed.Txt_Test_Info[static_cast<std::size_t>(I)]->text().toStdString(),
                  I < 5 ? "mine" : "p" + std::to_string(I))
            << I;
    }
    EXPECT_EQ(Ed.Cur_Field(), 13);
    // Repeat Entry in the last box stays there.
    Ed.Repeat_Entry();
    EXPECT_EQ(Ed.Cur_Field(), 13);

    // The toolbar runs the commands by key; an unknown key does nothing.
    Ed.Txt_Test_Info_GotFocus(2);
    // The toolbar key must match exactly, case included; "repeat entry" matches no command and
    // changes nothing.
    Ed.Toolbar1_ButtonClick("repeat entry");
    EXPECT_EQ(Ed.Txt_Test_Info[2]->text(), "mine");
    Ed.Toolbar1_ButtonClick("Repeat Entry");
    EXPECT_EQ(Ed.Txt_Test_Info[2]->text(), "p2");
    EXPECT_EQ(Ed.Cur_Field(), 3);
}

TEST(ProfileEditor, ClosingWithoutSavingLeavesTheFileAndReportsClosed) {
    Open_File_Fixture F({"A"});
    const std::string Before = File_Bytes(F.Path);
    Program_State S = English_State();
    S.Shell.Dialog_Return = 0;
    platform::Scoped_Script Script;
    Profile_Test_Info Ed(S, F.Open, 0);
    EXPECT_EQ(Ed.Txt_Test_Info[5]->toolTip(),
              "90 - quarter-circle, 180 - half-circle, 360 - full-circle");
    EXPECT_EQ(Ed.Lbl_Test_Info[3]->text(), "&Pressure (psi)");
    // reject reports Dialog_Info_Closed and writes nothing. Value_Round is expected to be 1000,
    // the English setting, after the close.
    Ed.reject();
    EXPECT_EQ(S.Shell.Dialog_Return, Dialog_Info_Closed);
    EXPECT_EQ(File_Bytes(F.Path), Before);
    EXPECT_EQ(S.Units.Value_Round, 1000);
}

// Typed text is stored in code page 1252, one byte a character, and comes
// back unchanged through the profile window: edit, save, list, edit again
// and save again leave the same bytes.
TEST(ProfileEditor, TypedTextRoundTripsInTheRecordsCodePage) {
    QTemporaryDir Dir;
    const std::filesystem::path Path = std::filesystem::path(Dir.path().toStdString()) / "a.prf";
    std::ofstream(Path, std::ios::binary)
        << std::string(Make_Record("A1").Raw()) << std::string(Make_Record("B2").Raw());
    Program_State S = English_State();
    // The trailing slash matters because Cur_Dir is used as a directory prefix.
    S.Shell.Cur_Dir = (Dir.path() + "/").toStdString();
    platform::Scoped_Script Script;
    // The Profiles window lists the records found under Cur_Dir, and each Edit_Profile opens the
    // editor as a modal dialog, which is run here by the script.
    Profiles W(S, Profiles_Services{});
    W.Form_Load();
    ASSERT_EQ(W.Lst_Recs->topLevelItemCount(), 2);

    QString Shown_Name;
    // The same callback serves both edits. The first time, the name starts with "Rotor", so three
    // boxes get non-ASCII text before saving. The second time it shows the stored name and saves
    // unchanged, which must give the same bytes again.
    const auto Edit = [&Shown_Name](QDialog& D) {
        auto& Ed = dynamic_cast<Profile_Test_Info&>(D);
        Shown_Name = Ed.Txt_Test_Info[0]->text();
        if (Shown_Name.startsWith("Rotor")) {
            Ed.Txt_Test_Info[0]->setText(QString::fromUtf8("D\u00fcse 90\u00b0"));
            Ed.Txt_Test_Info[11]->setText(QString::fromUtf8("N\u00fc1"));
            Ed.Txt_Test_Info[13]->setText(QString::fromUtf8("\u00fc\u00b0 \u20ac \u0100"));
        }
        Ed.Save_Profile_Record();
        return 0;
    };
    Script->On_Modal(Edit);
    W.Edit_Profile();
    const std::string First = File_Bytes(Path);
    Test_Info_Rec R;
    R.Set_Raw(std::string_view(First).substr(0, Test_Rec_Len));
    EXPECT_EQ(R.Get(Test_Field::Sprinkler_Name), "D\xFCse 90\xB0            ");
    EXPECT_EQ(R.Get(Test_Field::Record_Number), "N\xFC"
                                                "1       ");
    // The euro sign is in the code page, a character outside it is "?".
    EXPECT_EQ(R.Get(Test_Field::Comment).substr(0, 6), "\xFC\xB0 \x80 ?");
    EXPECT_EQ(W.Lst_Recs->topLevelItem(0)->text(0).left(8),
              QString::fromUtf8("D\u00fcse 90\u00b0"));

    // The record number search compares the decoded numbers.
    W.Lst_Recs->setCurrentItem(W.Lst_Recs->topLevelItem(1));
    ASSERT_EQ(W.Current_Line(), 1);
    // Typing a differing case of the stored number moves the current line to record 0, so the
    // search compares the decoded text without regard to case.
    W.Txt_Rec_Num->setText(QString::fromUtf8("n\u00dc"));
    EXPECT_EQ(W.Current_Line(), 0);

    Script->On_Modal(Edit);
    W.Edit_Profile();
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(Shown_Name, QString::fromUtf8("D\u00fcse 90\u00b0"));
    EXPECT_EQ(File_Bytes(Path), First);
}

// Values below 0 never reach a catch can or the spacing, however they come.
TEST(ProfileEditor, ValuesBelowZeroAreRefused) {
    struct Case {
        const char* Name;
        std::function<void(Profile_Test_Info&)> Act;
        const char* Message;
        // Can 2 is set to 0.5 before each case runs, so a refusal shows up as 0.5 remaining.
        float Can_2; // the value of can 2 afterwards (it held 0.5)
        float Spacing;
    };
    const auto Spacing_Enter = [](const char* Text) {
        return [Text](Profile_Test_Info& Ed) {
            Ed.Txt_CATSTEP->setText(Text);
            Ed.Txt_CATSTEP_KeyPress(13);
        };
    };
    // The amount and the spacing have separate refusal texts, and each refusal comes with one beep
    // and a "PROFILE" message with no icon.
    const char* Amount = "Catchment values can not be less than 0";
    const char* Spacing = "Catchment spacing can not be less than 0";
    // Zero is accepted for both an amount and the spacing. A refused spacing sets Catch_Spc to 0,
    // replacing the 1 entered earlier, and a refused pasted value leaves its can unchanged.
    const std::vector<Case> Cases = {
        {"typed amount",
         [](Profile_Test_Info& Ed) {
             Ed.Ctch_Amts_Click(1);
             Enter_Amount(Ed, "-0.5");
         },
         Amount, 0.5f, 1.0f},
        {"amount 0",
         [](Profile_Test_Info& Ed) {
             Ed.Ctch_Amts_Click(1);
             Enter_Amount(Ed, "0");
         },
         nullptr, 0.0f, 1.0f},
        {"pasted amounts",
         [](Profile_Test_Info& Ed) {
             platform::Set_Clipboard_Text("0.1\t-0.5\r");
             Ed.Paste();
         },
         Amount, 0.5f, 1.0f},
        {"spacing", Spacing_Enter("-2"), Spacing, 0.5f, 0.0f},
        {"spacing 0", Spacing_Enter("0"), nullptr, 0.5f, 0.0f},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Open_File_Fixture F({});
        Program_State S = English_State();
        platform::Scoped_Script Script;
        Profile_Test_Info Ed(S, F.Open, -1);
        Enter_Count_And_Spacing(Ed, "3", "1");
        S.Profile.Catch_Vals[2] = 0.5f;
        C.Act(Ed);
        EXPECT_FLOAT_EQ(S.Profile.Catch_Vals[2], C.Can_2);
        EXPECT_FLOAT_EQ(S.Profile.Catch_Spc, C.Spacing);
        if (C.Message == nullptr) {
            EXPECT_TRUE(Script->Messages().empty());
            continue;
        }
        ASSERT_EQ(Script->Messages().size(), 1u);
        const auto M = Script->Messages()[0];
        EXPECT_EQ(M.Text, C.Message);
        EXPECT_EQ(M.Title, "PROFILE");
        EXPECT_EQ(M.Icon, platform::Msg_Icon::None);
        EXPECT_EQ(Script->Beeps(), 1);
    }
}

// A spacing below 0 has no coded form: the save refuses it and writes
// nothing.
TEST(ProfileEditor, SaveRefusesASpacingBelowZero) {
    Open_File_Fixture F({"A"});
    const std::string Before = File_Bytes(F.Path);
    Program_State S = English_State();
    S.Shell.Dialog_Return = 0;
    platform::Scoped_Script Script;
    Profile_Test_Info Ed(S, F.Open, 0);
    Fill_Minimal(Ed, "A");
    // The text is typed without Enter, so only the save sees it. The save refuses it with the same
    // message the Enter check uses, clears the box and leaves the file's bytes and Saved_Line as
    // they were.
    Ed.Txt_CATSTEP->setText("-1.5"); // as a record with a broken coded spacing shows it
    Ed.Save_Profile_Record();
    EXPECT_EQ(File_Bytes(F.Path), Before);
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Text, "Catchment spacing can not be less than 0");
    EXPECT_EQ(Ed.Saved_Line(), -1);
    EXPECT_TRUE(Ed.Txt_CATSTEP->text().isEmpty());
}

// The amount and spacing boxes take text only as keys their filters sort:
// pasting into them (Ctrl+V, the context menu) and dropping onto them are
// off.
TEST(ProfileEditor, AmountAndSpacingBoxesTakeNoPastedText) {
    Open_File_Fixture F({});
    Program_State S = English_State();
    platform::Scoped_Script Script;
    Profile_Test_Info Ed(S, F.Open, -1);
    Ed.show();
    Enter_Count_And_Spacing(Ed, "3", "1");
    // The clipboard holds a value the filters would refuse, so any text that reached these boxes
    // would show that a paste got through.
    platform::Set_Clipboard_Text("-0.5");
    for (QLineEdit* Box : {Ed.Txt_Catch_Amt, Ed.Txt_CATSTEP}) {
        Box->clear();
        Box->setFocus();
        // A Ctrl+V key event carrying the control character as its text is sent straight to the
        // box that has focus.
        QKeyEvent Paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(Box, &Paste);
        EXPECT_TRUE(Box->text().isEmpty());
        // Paste by context menu and by drag and drop are closed off by policy rather than
        // filtered.
        EXPECT_EQ(Box->contextMenuPolicy(), Qt::NoContextMenu);
        EXPECT_FALSE(Box->acceptDrops());
    }
    // The test-information boxes take pasted text as usual.
    Ed.Txt_Test_Info[0]->clear();
    // The same key event on a test-information box pastes as usual, which shows that the clipboard
    // and the event are valid.
    QKeyEvent Paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(Ed.Txt_Test_Info[0], &Paste);
    EXPECT_EQ(Ed.Txt_Test_Info[0]->text(), "-0.5");
}

// The editor as the profile window opens it on record A: the boxes and the
// catch values filled from the record, then shown.  Closing it by its close
// box asks before anything typed is lost.
TEST(ProfileEditor, CloseBoxAsksBeforeTypedEntriesAreLost) {
    using R = platform::Msg_Result;
    struct Case {
        const char* Name;
        std::function<void(Profile_Test_Info&)> Type;
        std::vector<R> Answers;
        bool Asked;
        bool Open;
        bool Written;
    };
    // QTest::keyClicks sends real key events, unlike setText, and only key input counts as typing
    // for the close question.
    const auto Keys = [](int Box, const char* Text) {
        return [Box, Text](Profile_Test_Info& Ed) {
            QTest::keyClicks(Ed.Txt_Test_Info[static_cast<std::size_t>(Box)],
                             QString::fromLatin1(Text));
        };
    };
    const auto Amount = [](const char* Text, bool Enter) {
        return [Text, Enter](Profile_Test_Info& Ed) {
            Ed.Txt_Catch_Amt->setFocus();
            Ed.Txt_Catch_Amt->selectAll();
            QTest::keyClicks(Ed.Txt_Catch_Amt, QString::fromLatin1(Text));
            if (Enter) {
                QTest::keyClick(Ed.Txt_Catch_Amt, Qt::Key_Return);
            }
        };
    };
    // Cancel keeps the editor open and writes nothing. No closes without writing. Yes saves and
    // closes. A value entered with Enter and one still waiting for Enter both make the editor ask.
    // Yes with a bad date stays open, because the save refuses.
    const std::vector<Case> Cases = {
        {"nothing typed", [](Profile_Test_Info&) {}, {}, false, false, false},
        {"Cancel keeps the editor", Keys(0, "X"), {R::Cancel}, true, true, false},
        {"No discards", Keys(13, "windy"), {R::No}, true, false, false},
        {"Yes saves", Keys(13, "windy"), {R::Yes}, true, false, true},
        {"a value entered", Amount("0.2", true), {R::Cancel}, true, true, false},
        {"a value waiting for Enter", Amount("0.2", false), {R::Cancel}, true, true, false},
        // The save's own checks stand: the editor stays open with the
        // refusal said.
        {"Yes with a date that is no date", Keys(7, "13/45/98"), {R::Yes}, true, true, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Open_File_Fixture F({"A"});
        const std::string Before = File_Bytes(F.Path);
        Program_State S = English_State();
        S.Shell.Dialog_Return = 0;
        platform::Scoped_Script Script;
        // Answers are queued before the editor exists, and the script hands them out to message
        // boxes in order.
        for (R Answer : C.Answers) {
            Script->Answer(Answer);
        }
        Profile_Test_Info Ed(S, F.Open, 0);
        // The record is filled by setText and by writing the state directly. Since the "nothing
        // typed" case expects no question, this setup must not count as typing.
        Ed.Txt_Test_Info[6]->setText("60");
        Ed.Txt_Test_Info[11]->setText("A");
        Ed.Txt_Num_Catch->setText("3");
        Ed.Txt_CATSTEP->setText("1");
        S.Profile.Num_Catch = 3;
        S.Profile.Catch_Vals[1] = S.Profile.Catch_Vals[2] = S.Profile.Catch_Vals[3] = 0.1f;
        Ed.Fill_Catch_List();
        Ed.show();
        // The editor must be shown and active so the keyClicks in the cases reach its boxes.
        QApplication::setActiveWindow(&Ed);
        QApplication::processEvents();

        C.Type(Ed);
        // A posted close event goes through the same path as the window's close box, and
        // processEvents delivers it before the checks.
        QCoreApplication::postEvent(&Ed, new QCloseEvent);
        QCoreApplication::processEvents();

        const auto Messages = Script->Messages();
        // Only the first message is checked for the question. In the bad-date case a second
        // message carries the refusal.
        const bool Asked =
            !Messages.empty() &&
            Messages[0].Text == "The current record has not been saved, save it now?";
        EXPECT_EQ(Asked, C.Asked);
        if (Asked) {
            EXPECT_EQ(Messages[0].Title, "OLPRA");
            EXPECT_EQ(Messages[0].Icon, platform::Msg_Icon::Exclamation);
            EXPECT_EQ(Messages[0].Buttons, platform::Msg_Buttons::Yes_No_Cancel);
        }
        EXPECT_EQ(Ed.isVisible(), C.Open);
        EXPECT_EQ(File_Bytes(F.Path) != Before, C.Written);
        EXPECT_EQ(Ed.Saved_Line(), C.Written ? 0 : -1);
    }
}

// After Insert and Delete the current can's label shows one decimal, also in
// metric units where the list shows two.
TEST(ProfileEditor, InsertAndDeleteLabelTheCanWithOneDecimal) {
    Open_File_Fixture F({});
    Program_State S = English_State();
    Set_Metric_Units(S.Units);
    // Metric units with Value_Round 10 make the list show two decimals.
    S.Units.Value_Round = 10;
    platform::Scoped_Script Script;
    Profile_Test_Info Ed(S, F.Open, -1);
    // Spacing 0.5 with row 2 selected makes can 3 current, at 3 × 0.5 = 1.5 metres.
    Enter_Count_And_Spacing(Ed, "5", "0.5");
    Ed.Ctch_Amts_Click(2);
    EXPECT_EQ(Ed.Lbl_Test_Info[16]->text(), "1.50M = ");
    Ed.Cmd_Insert_Click();
    EXPECT_EQ(Ed.Lbl_Test_Info[16]->text(), "1.5M = ");
    EXPECT_EQ(Ed.Ctch_Amts->item(2)->text().toStdString(), "1.50M = \t");
    Ed.Cmd_Delete_Click();
    EXPECT_EQ(Ed.Lbl_Test_Info[16]->text(), "1.5M = ");
}

} // namespace
} // namespace olpra

namespace olpra {
namespace {

// Makes Name the default locale for the life of the guard.
class Scoped_Default_Locale {
public:
    // Old_ is default-constructed before this body runs, so it holds the previous default locale,
    // which the destructor puts back.
    explicit Scoped_Default_Locale(const char* Name) { QLocale::setDefault(QLocale(Name)); }
    ~Scoped_Default_Locale() { QLocale::setDefault(Old_); }
    // Copying is deleted so that only one guard restores the locale, exactly once.
    Scoped_Default_Locale(const Scoped_Default_Locale&) = delete;
    Scoped_Default_Locale& operator=(const Scoped_Default_Locale&) = delete;

private:
    QLocale Old_;
};

// Record 1 of the file as stored.
Test_Info_Rec Stored_Record(const std::filesystem::path& Path) {
    // substr(0, Test_Rec_Len) takes the first record. A short file gives a shorter string than a
    // full record.
    Test_Info_Rec R;
    R.Set_Raw(File_Bytes(Path).substr(0, Test_Rec_Len));
    return R;
}

// Dates are typed and stored month first, as the label shows, on a
// month-first and on a day-first machine alike; a text that is no date is
// refused with the box named, and the file keeps its bytes.
TEST(ProfileEditor, DatesAreStoredMonthFirstOrRefusedUnderEveryLocale) {
    struct Case {
        const char* Typed;
        const char* Stored; // nullptr: refused
    };
    // Dates are read month first in both locales, and an empty box stores "12/30/99". 02/29/00 is
    // accepted while 02/29/30 is refused, so year 00 is a leap year and 30 is not. A month of 13,
    // 99/99/99 and February 30 are all refused.
    const Case Cases[] = {
        {"05/13/97", "05/13/97"}, {"7/4/98", "07/04/98"}, {"06/15/24", "06/15/24"},
        {"02/29/00", "02/29/00"}, {"", "12/30/99"},       {"02/29/30", nullptr},
        {"13/05/97", nullptr},    {"99/99/99", nullptr},  {"2/30/98", nullptr},
    };
    for (const char* Locale : {"en_US", "de_DE"}) {
        // Each locale's guard lives for the whole inner loop, so every case runs under that
        // default locale.
        const Scoped_Default_Locale Guard(Locale);
        for (const Case& C : Cases) {
            SCOPED_TRACE(std::string(Locale) + " " + C.Typed);
            Open_File_Fixture F({"A"});
            const std::string Before = File_Bytes(F.Path);
            Program_State S = English_State();
            S.Shell.Dialog_Return = 0;
            platform::Scoped_Script Script;
            Profile_Test_Info Ed(S, F.Open, 0);
            // The label's month-first hint does not change with the default locale.
            EXPECT_EQ(Ed.Lbl_Test_Info[7]->text(), "T&est Date (mm/dd/yy)");
            Fill_Minimal(Ed, "A");
            Ed.Txt_Test_Info[7]->setText(C.Typed);
            Ed.Save_Profile_Record();
            if (C.Stored != nullptr) {
                EXPECT_TRUE(Script->Messages().empty());
                EXPECT_EQ(Stored_Record(F.Path).Get(Test_Field::Test_Date), C.Stored);
            } else {
                EXPECT_EQ(File_Bytes(F.Path), Before);
                EXPECT_EQ(Ed.Saved_Line(), -1);
                ASSERT_EQ(Script->Messages().size(), 1u);
                // The refusal names the box, "Test Date", and writes nothing.
                EXPECT_TRUE(Script->Messages()[0].Text.contains("Test Date"));
            }
        }
    }
}

// A record the profile window would refuse to show is not written: the
// message names the box and the file keeps its bytes.
TEST(ProfileEditor, SaveRefusesWhatTheLoaderRefuses) {
    struct Case {
        int Box; // test-information box, or -1 the catchment spacing
        const char* Text;
        const char* Named;
    };
    // Each case breaks one box after valid pressure and arc values are in place, so only that box
    // can cause the refusal. Spacing 0 passes the Enter check (see ValuesBelowZeroAreRefused) but
    // is refused at save. A duration that is 0, empty or not a number is refused.
    const Case Cases[] = {
        {3, "abc", "Pressure"},         {5, "abc", "Arc"},
        {4, "1.2.3", "Flow Rate"},      {8, "12in", "Riser Height"},
        {9, "x", "Minutes/revolution"}, {6, "0", "Test Duration"},
        {6, "", "Test Duration"},       {6, "abc", "Test Duration"},
        {-1, "0", "Catchment Spacing"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Named) + " " + C.Text);
        Open_File_Fixture F({"A", "B"});
        const std::string Before = File_Bytes(F.Path);
        Program_State S = English_State();
        S.Shell.Dialog_Return = 0;
        platform::Scoped_Script Script;
        Profile_Test_Info Ed(S, F.Open, 1);
        Fill_Minimal(Ed, "B2");
        Ed.Txt_Test_Info[3]->setText("45");
        Ed.Txt_Test_Info[5]->setText("360");
        if (C.Box >= 0) {
            Ed.Txt_Test_Info[static_cast<std::size_t>(C.Box)]->setText(C.Text);
        } else {
            Ed.Txt_CATSTEP->setText(C.Text);
            Ed.Txt_CATSTEP_KeyPress(13);
        }
        Ed.Save_Profile_Record();
        // A refused save leaves the file byte for byte, keeps both records in order, and leaves
        // Saved_Line at -1.
        EXPECT_EQ(File_Bytes(F.Path), Before);
        EXPECT_EQ(Ed.Saved_Line(), -1);
        ASSERT_EQ(Script->Messages().size(), 1u);
        EXPECT_TRUE(Script->Messages()[0].Text.contains(C.Named))
            << Script->Messages()[0].Text.toStdString();
        EXPECT_EQ(F.Numbers_In_File(), "A,B,");
    }
}

// Letters typed as real keys never reach the number boxes.
TEST(ProfileEditor, NumberBoxesTakeNoLetters) {
    Open_File_Fixture F({"A"});
    Program_State S = English_State();
    S.Shell.Dialog_Return = 1;
    platform::Scoped_Script Script;
    Profile_Test_Info Ed(S, F.Open, 0);
    Ed.show();
    // The count and spacing boxes plus test-information boxes 3, 4, 5, 6, 8 and 9 are the number
    // boxes. Boxes 0 and the other text boxes take any key.
    std::vector<QLineEdit*> Boxes = {Ed.Txt_Num_Catch, Ed.Txt_CATSTEP};
    for (const int I : {3, 4, 5, 6, 8, 9}) {
        Boxes.push_back(Ed.Txt_Test_Info[static_cast<std::size_t>(I)]);
    }
    for (QLineEdit* Box : Boxes) {
        SCOPED_TRACE(Box->toolTip().toStdString() + " / " + std::to_string(Box->maxLength()));
        Box->setFocus();
        // Real key presses of "1a2bc" leave only the digits, "12", in each number box.
        QTest::keyClicks(Box, QStringLiteral("1a2bc"));
        EXPECT_EQ(Box->text(), "12");
    }
    // The text boxes take letters as before.
    QTest::keyClicks(Ed.Txt_Test_Info[0], QStringLiteral("Rotor 7"));
    EXPECT_EQ(Ed.Txt_Test_Info[0]->text(), "Rotor 7");
}

} // namespace
} // namespace olpra

namespace olpra {
namespace {

// The record codes its spacing in hundredths up to 327.67: a larger spacing
// is refused at Enter with its limit, and at the save when it was typed
// without Enter, before anything is drawn or written.
TEST(ProfileEditor, SpacingBeyondWhatTheRecordHoldsIsRefused) {
    struct Case {
        bool Metric;
        const char* Typed;
        const char* Refusal; // nullptr: taken
    };
    // The limit is 327.67 in both English and metric units, and only the unit name in the message
    // changes. 327.674 is accepted because it is held as 327.67 in hundredths.
    const Case Cases[] = {
        {false, "1000000000", "Catchment spacing can not be greater than 327.67 feet"},
        {false, "327.68", "Catchment spacing can not be greater than 327.67 feet"},
        {false, "327.67", nullptr},
        {false, "327.674", nullptr}, // held as 327.67
        {true, "400", "Catchment spacing can not be greater than 327.67 meters"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Typed);
        Open_File_Fixture F({});
        Program_State S = English_State();
        if (C.Metric) {
            Set_Metric_Units(S.Units);
        }
        platform::Scoped_Script Script;
        Profile_Test_Info Ed(S, F.Open, -1);
        Ed.Txt_Num_Catch->setText("3");
        Ed.Txt_Num_Catch_KeyPress(13);
        Ed.Txt_CATSTEP->setText(C.Typed);
        Ed.Txt_CATSTEP_KeyPress(13);
        if (C.Refusal == nullptr) {
            EXPECT_TRUE(Script->Messages().empty());
            // Catch_Spc still holds the typed value as a float. It is not rounded to the
            // hundredths the record keeps.
            EXPECT_EQ(S.Profile.Catch_Spc, static_cast<float>(std::atof(C.Typed)));
            continue;
        }
        ASSERT_EQ(Script->Messages().size(), 1u);
        EXPECT_EQ(Script->Messages()[0].Text, C.Refusal);
        EXPECT_EQ(Script->Messages()[0].Title, "PROFILE");
        // A refusal on Enter clears the box and leaves Catch_Spc at 0.
        EXPECT_TRUE(Ed.Txt_CATSTEP->text().isEmpty());
        EXPECT_EQ(S.Profile.Catch_Spc, 0.0f);
    }
}

TEST(ProfileEditor, SaveRefusesASpacingTypedBeyondTheLimit) {
    Open_File_Fixture F({"A"});
    const std::string Before = File_Bytes(F.Path);
    Program_State S = English_State();
    S.Shell.Dialog_Return = 0;
    platform::Scoped_Script Script;
    Profile_Test_Info Ed(S, F.Open, 0);
    Fill_Minimal(Ed, "A");
    // Without Enter the entry check never runs, so the save does the check itself. Its message is
    // in the "must be at most" form naming the box, the same form the other save refusals use.
    Ed.Txt_CATSTEP->setText("400"); // typed, no Enter
    Ed.Save_Profile_Record();
    EXPECT_EQ(File_Bytes(F.Path), Before);
    EXPECT_EQ(Ed.Saved_Line(), -1);
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_TRUE(Script->Messages()[0].Text.endsWith("Catchment Spacing must be at most 327.67."))
        << Script->Messages()[0].Text.toStdString();
}

// The leg is the count times the spacing the record keeps: a spacing typed
// finer than hundredths gives the same leg when the record is saved first
// and when it is opened again and saved unchanged.
TEST(ProfileEditor, FirstSaveAndUnchangedEditAgree) {
    struct Case {
        bool Metric;
        const char* Count;
        const char* Spacing;
        std::vector<const char*> Amounts;
        const char* Leg;
    };
    // The leg is the count times the spacing in hundredths, in a four-character field: 3 × 1.00
    // gives "3   ", 20 × 1.5 gives "30  ", 3 × 327.67 = 983.01 is cut to "983.", and 20 × 0.61
    // gives "12.2".
    const Case Cases[] = {
        {false, "3", "1.005", {"0.5", "", ""}, "3   "}, // held as 1.00
        {false, "20", "1.5", {"0.125", "0.5"}, "30  "},
        {false, "3", "327.674", {"1"}, "983."}, // 3 x 327.67
        {true, "20", "0.61", {"8", "12.5", "0.1"}, "12.2"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Spacing);
        Open_File_Fixture F({});
        Program_State S = English_State();
        if (C.Metric) {
            Set_Metric_Units(S.Units);
        }
        platform::Scoped_Script Script;
        S.Shell.Dialog_Return = 1;
        {
            Profile_Test_Info Ed(S, F.Open, -1);
            Ed.Txt_Test_Info[6]->setText("60");
            Enter_Count_And_Spacing(Ed, C.Count, C.Spacing);
            // Entering fewer amounts than the count, or empty ones, is allowed. The remaining cans
            // keep whatever the state holds.
            for (const char* Amount : C.Amounts) {
                Enter_Amount(Ed, Amount);
            }
            Ed.Save_Profile_Record();
            ASSERT_EQ(Ed.Saved_Line(), 0);
        }
        const std::string First = File_Bytes(F.Path);
        EXPECT_EQ(Stored_Record(F.Path).Get(Test_Field::Leg_Length), C.Leg);

        S.Shell.Dialog_Return = 0;
        Profile_Test_Info Ed(S, F.Open, 0);
        // Show_Record fills the editor from the stored record, as the profile window does. Saving
        // with no change must then give the same bytes, leg included.
        Ed.Show_Record(Stored_Record(F.Path));
        EXPECT_EQ(Ed.Txt_Num_Catch->text(), C.Count);
        Ed.Save_Profile_Record();
        EXPECT_TRUE(Script->Messages().empty());
        EXPECT_EQ(File_Bytes(F.Path), First);
    }
}

} // namespace
} // namespace olpra
