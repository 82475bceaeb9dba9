/*
 * Tests the profiles window by writing binary .prf files of 500-byte records into a temporary
 * folder, building the window with services the test can replace, and driving it through its
 * handlers, actions and posted input. The fixture sets English units and points the shell's
 * current folder at the temporary folder, so files must be written before Load, which constructs
 * the window, shows it and calls Form_Load to read that folder. A scripted dialog layer answers
 * file, printer and modal prompts in the order they are queued, and logs every message, beep and
 * dialog, which the tests then read back. The print-running suite hosts the window inside a main
 * window and posts clicks and closes while a print job runs.
 */
#include "profiles/profiles_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointF>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/units.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/recording_canvas.h"
#include "profiles/profile_editor.h"
#include "profiles/profile_file.h"
#include "profiles/profile_loader.h"
#include "profiles/profile_record.h"
#include "profiles/profile_save.h"
#include "support/kept_recorder.h"
#include "support/posted_input.h"

namespace olpra {
namespace {

using test::Kept_Recorder;

// A record written with the program's own field layout.
Test_Info_Rec Make_Record(const std::string& Name, const std::string& Number,
                          const std::string& Pressure, bool Metric = false,
                          const std::string& Facility = "Lab") {
    // Builds one record by setting each field through the record's own setters, so the layout
    // comes from Test_Field and not from offsets written here.
    Test_Info_Rec R;
    // Starts from all spaces, so every field not set below reads as blank padding rather than zero
    // bytes.
    R.Bytes.fill(' ');
    R.Set(Test_Field::Testing_Facility, Facility);
    R.Set(Test_Field::Sprinkler_Name, Name);
    R.Set(Test_Field::Sprinkler_Model, "M1");
    R.Set(Test_Field::Nozzle_Size, "#8");
    R.Set(Test_Field::Base_Pressure, Pressure);
    R.Set(Test_Field::Test_Date, "05/14/26");
    R.Set(Test_Field::Record_Number, Number);
    // Only the units code differs between English and metric records; the units test relies on one
    // metric record in a file pressing the Metric button.
    R.Set(Test_Field::Units_Code, Metric ? " 5" : " 4");
    // Spacing is stored in hundredths as a two-byte value: 200 gives cans 2 ft apart, which the
    // read-out tests use to find a can from a pointer position.
    R.Set(Test_Field::Catch_Spacing, Int_To_Str2(200));
    R.Set(Test_Field::Num_Catchments, "20");
    R.Set(Test_Field::Test_Duration, "60");
    R.Set(Test_Field::Flow_Rate, "3.5");
    R.Set(Test_Field::Degree_Of_Arc, "360");
    // Slot K holds 300 - 10*K up to slot 20 and 0 after it: slot 1 holds 290, slot 3 holds 270 and
    // slot 20 holds 100. Each slot ends in a carriage return.
    for (int K = 0; K <= 60; ++K) {
        const int V = K <= 20 ? 300 - 10 * K : 0;
        R.Set_Catch_Slot(K, std::to_string(V) + "\r");
    }
    return R;
}

// Writes the records back to back with no separator. Extra appends spaces to leave a partial
// record at the end; with no records and no Extra the file is empty.
void Write_File(const QString& Path, const std::vector<Test_Info_Rec>& Records,
                std::size_t Extra = 0) {
    std::ofstream Out(Path.toStdString(), std::ios::binary);
    for (const Test_Info_Rec& R : Records) {
        Out.write(R.Bytes.data(), static_cast<std::streamsize>(R.Bytes.size()));
    }
    // For example, one record and Extra 250 gives 750 bytes, which the count test expects to list
    // as two lines, while 250 bytes on their own list none.
    Out << std::string(Extra, ' ');
}

// Fixture shared by most tests. Members are destroyed in reverse order, so Window, which is built
// on State, is destroyed before State and before the temporary folder it reads.
class ProfilesWindow : public testing::Test {
protected:
    ProfilesWindow() {
        // Both the unit factors and the unit system are set before any window exists, since the
        // window reads them while loading.
        Set_English_Units(State.Units);
        State.Units.Unit_System = English_System;
        // The folder ends in a separator, as the missing-folder test also writes it.
        State.Shell.Cur_Dir = (Dir.path() + "/").toStdString();
    }

    // Calling Load again replaces the window; loops rely on this to open a fresh window on a
    // rewritten file. The window is shown before Form_Load, so selection and drawing run on a
    // visible window.
    Profiles& Load(Profiles_Services Services = {}) {
        Window = std::make_unique<Profiles>(State, std::move(Services));
        Window->show();
        Window->Form_Load();
        return *Window;
    }

    // Services whose overlap window only notes what it was handed.
    Profiles_Services Overlap_Noted() {
        Profiles_Services Services;
        // Records each hand-over instead of opening an overlap window; the number is the record's
        // 1-based position in the list, as the record-number test shows with record "B2" handed
        // over as 2.
        Services.Show_Overlap = [this](const std::string& Path, std::int16_t Record_No) {
            Handed_Over.push_back({Path, Record_No});
        };
        return Services;
    }

    // Joins each logged message as "Title: Text", so one comparison checks both parts.
    QStringList Message_Texts() {
        QStringList Texts;
        for (const platform::Shown& M : Script->Messages()) {
            Texts << M.Title + ": " + M.Text;
        }
        return Texts;
    }

    // Has no bounds check; callers assert the line count first.
    QString Line(int I, int Column) const {
        return Window->Lst_Recs->topLevelItem(I)->text(Column);
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir Dir;
    Program_State State;
    // Queued answers for file, printer, message and modal prompts, and the log of what was shown;
    // each test reads or clears it.
    platform::Scoped_Script Script;
    // Declared last, so it is destroyed first, while State is still alive.
    std::unique_ptr<Profiles> Window;
    // What the overlap window was handed: file and record number.
    std::vector<std::pair<std::string, std::int16_t>> Handed_Over;
};

// With no .prf file in the folder only the open commands are enabled, and the window starts in
// English units.
TEST_F(ProfilesWindow, FolderWithoutProfilesLeavesOnlyOpen) {
    Profiles& W = Load();
    EXPECT_EQ(W.windowTitle(), QStringLiteral("Profiles"));
    EXPECT_EQ(W.Cmb_Files->count(), 0);
    EXPECT_EQ(W.Lst_Recs->topLevelItemCount(), 0);
    EXPECT_TRUE(W.Mnu_Open->isEnabled());
    EXPECT_TRUE(W.Buttons["Open Profile File"]->isEnabled());
    EXPECT_FALSE(W.Mnu_Scale->isEnabled());
    EXPECT_FALSE(W.Buttons["Change Scale"]->isEnabled());
    EXPECT_TRUE(W.Buttons["English Units"]->isChecked());
    EXPECT_TRUE(W.Mnu_English->isChecked());
}

TEST_F(ProfilesWindow, OpensTheFirstFileAndListsItsRecords) {
    Write_File(Dir.filePath("b.prf"), {Make_Record("Other", "X1", "30")});
    Write_File(Dir.filePath("A_Tests.PRF"),
               {Make_Record("Rotor One", "A10", "45"), Make_Record("Rotor Two", "A1", "50"),
                Make_Record("Spray", "B2", "30")});
    // A .txt file and a .prf file with no records: only names ending in .prf are listed, so the
    // list count stays 2.
    Write_File(Dir.filePath("notes.txt"), {});
    Profiles& W = Load();
    // Names as they are on disk, ".prf" in any case, sorted by name.
    ASSERT_EQ(W.Cmb_Files->count(), 2);
    EXPECT_EQ(W.Cmb_Files->itemText(0), QStringLiteral("A_Tests.PRF"));
    EXPECT_EQ(W.windowTitle(), "Profiles - " + Dir.filePath("A_Tests.PRF"));
    ASSERT_EQ(W.Lst_Recs->topLevelItemCount(), 3);
    EXPECT_EQ(Line(0, 0), QStringLiteral("Rotor One M1   "));
    EXPECT_EQ(Line(0, 1), QStringLiteral("#8                  "));
    EXPECT_EQ(Line(0, 2), QStringLiteral("45.0"));
    EXPECT_EQ(Line(0, 3), QStringLiteral("05/14/26"));
    EXPECT_EQ(Line(0, 4), QStringLiteral("A10"));
    // Prof_Rec_Numbers is read 1-based here: entry 2 is "A1", the second record's number.
    EXPECT_EQ(W.Profile_File_State().Prof_Rec_Count, 3);
    EXPECT_EQ(W.Profile_File_State().Prof_Rec_Numbers[2], "A1");
    // The first record is selected and drawn.
    EXPECT_EQ(W.Current_Line(), 0);
    // The record-number field is wider than its text, so only the first three characters are
    // compared.
    EXPECT_EQ(State.Cur_Test.Get(Test_Field::Record_Number).substr(0, 3), "A10");
    EXPECT_EQ(W.Txt_Rec_Num->text(), QStringLiteral("A10"));
    EXPECT_EQ(State.Spacing.Data_Source, Source_Profile);
    EXPECT_TRUE(W.Buttons["Change Scale"]->isEnabled());
    EXPECT_TRUE(W.Mnu_Scale->isEnabled());

    // Choosing the other file opens it.
    W.Cmb_Files->setCurrentIndex(1);
    // Changing the index is not enough in this test; the click handler is called to open the
    // chosen file.
    W.Cmb_Files_Click();
    EXPECT_EQ(W.windowTitle(), "Profiles - " + Dir.filePath("b.prf"));
    EXPECT_EQ(W.Lst_Recs->topLevelItemCount(), 1);
}

TEST_F(ProfilesWindow, RecordCountFollowsTheFileLength) {
    // 500 bytes of record plus 250 spaces make 750 bytes, listed as two lines; b.prf holds one
    // byte and lists none.
    Write_File(Dir.filePath("a.prf"), {Make_Record("One", "1", "40")}, 250); // 750 bytes
    Write_File(Dir.filePath("b.prf"), {}, 1);
    Profiles& W = Load();
    EXPECT_EQ(W.Lst_Recs->topLevelItemCount(), 2);
    W.Cmb_Files->setCurrentIndex(1);
    W.Cmb_Files_Click();
    EXPECT_EQ(W.Lst_Recs->topLevelItemCount(), 0);
}

TEST_F(ProfilesWindow, RecordNumberBoxFollowsTheTypedPrefix) {
    Write_File(Dir.filePath("a.prf"),
               {Make_Record("One", "A10", "40"), Make_Record("Two", "A1", "40"),
                Make_Record("Three", "B2", "40")});
    Profiles& W = Load();
    struct Case {
        const char* Typed;
        int Line; // -1: nothing selected
    };
    for (const Case& C : {Case{"a1", 0}, Case{"B", 2}, Case{"A1", 0}, Case{"C", -1}, Case{"", 0}}) {
        SCOPED_TRACE(C.Typed);
        W.Txt_Rec_Num->setText(QString::fromLatin1(C.Typed));
        const auto Selected = W.Lst_Recs->selectedItems();
        if (C.Line < 0) {
            EXPECT_TRUE(Selected.isEmpty());
        } else {
            ASSERT_EQ(Selected.size(), 1);
            EXPECT_EQ(W.Lst_Recs->indexOfTopLevelItem(Selected.front()), C.Line);
            EXPECT_EQ(W.Current_Line(), C.Line);
        }
    }
    // The box keeps what was typed.
    EXPECT_EQ(W.Txt_Rec_Num->text(), QString());
}

TEST_F(ProfilesWindow, UnitsSwitchKeepsTheLineAndConvertsPressures) {
    Write_File(Dir.filePath("a.prf"), {Make_Record("One", "1", "45"), Make_Record("Two", "2", "45"),
                                       Make_Record("Metric", "3", "310", true)});
    Profiles& W = Load();
    // A metric record in the file presses the metric button.
    EXPECT_TRUE(W.Buttons["Metric Units"]->isChecked());
    EXPECT_TRUE(W.Mnu_Metric->isChecked());
    EXPECT_EQ(Line(0, 2), QStringLiteral("45.0"));
    EXPECT_EQ(Line(2, 2), QStringLiteral("310.0"));

    W.Lst_Recs->setCurrentItem(W.Lst_Recs->topLevelItem(1));
    W.Toolbar2_ButtonClick(QStringLiteral("Metric Units"));
    EXPECT_EQ(State.Units.Unit_System, Metric_System);
    EXPECT_EQ(W.Current_Line(), 1);
    // 45 x 6.895 = 310.275, shown to one decimal as "310.3". The metric record already holds 310,
    // so its line stays 310.0.
    EXPECT_EQ(Line(0, 2), QStringLiteral("310.3")); // 45 x 6.895
    EXPECT_EQ(Line(2, 2), QStringLiteral("310.0"));

    // Back to English by the menu: the metric record keeps Metric pressed.
    W.Mnu_English->trigger();
    EXPECT_EQ(State.Units.Unit_System, English_System);
    EXPECT_EQ(Line(0, 2), QStringLiteral("45.0"));
    EXPECT_TRUE(W.Buttons["Metric Units"]->isChecked());
    EXPECT_TRUE(W.Mnu_Metric->isChecked());
    // By the button: English ticked in the menu, Metric still pressed.
    W.Toolbar2_ButtonClick(QStringLiteral("English Units"));
    EXPECT_TRUE(W.Mnu_English->isChecked());
    EXPECT_TRUE(W.Buttons["Metric Units"]->isChecked());
    EXPECT_EQ(W.Current_Line(), 1);
}

TEST_F(ProfilesWindow, StartupFileOpensFromTheList) {
    Write_File(Dir.filePath("a.prf"), {Make_Record("One", "1", "40")});
    Write_File(Dir.filePath("Second.prf"),
               {Make_Record("Two", "1", "40"), Make_Record("Two", "2", "40")});
    // Differs from the name on disk only in case; the title must still show "Second.prf" as it is
    // on disk.
    State.Shell.Startup_File = "second.PRF";
    Profiles& W = Load();
    EXPECT_EQ(W.windowTitle(), "Profiles - " + Dir.filePath("Second.prf"));
    EXPECT_EQ(W.Lst_Recs->topLevelItemCount(), 2);
}

TEST_F(ProfilesWindow, OpenAsksForAFileAndANewNameMakesAnEmptyOne) {
    Write_File(Dir.filePath("a.prf"), {Make_Record("One", "1", "40")});
    Profiles& W = Load();
    // Two answers are queued and used in order: the toolbar open gets the cancel, the menu open
    // gets the new file name.
    Script->Answer_File(std::nullopt).Answer_File(Dir.filePath("new.prf"));
    W.Toolbar1_ButtonClick(QStringLiteral("Open Profile File"));
    EXPECT_EQ(W.Lst_Recs->topLevelItemCount(), 1) << "cancelling keeps the open file";
    W.Mnu_Open->trigger();
    EXPECT_TRUE(QFileInfo::exists(Dir.filePath("new.prf")));
    EXPECT_EQ(W.Lst_Recs->topLevelItemCount(), 0);
    EXPECT_TRUE(Script->Messages().empty()) << "a new file is empty on purpose";
    EXPECT_EQ(W.Cmb_Files->currentText(), QStringLiteral("new.prf"));
    EXPECT_TRUE(W.Buttons["Change Scale"]->isEnabled());
}

TEST_F(ProfilesWindow, ProtectedRecordsCannotBeEdited) {
    Write_File(Dir.filePath("a.prf"), {Make_Record("Ref", "1", "40", false, "olpraref lab")});
    Profiles& W = Load();
    // Key code 13 on the list asks for an edit; the facility text set above makes this record one
    // that gives the refusal.
    W.Lst_Recs_KeyPress(13);
    const auto Messages = Script->Messages();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("Cannot edit QOV files"));
    EXPECT_EQ(Messages[0].Title, QStringLiteral("Profile"));
    EXPECT_EQ(Script->Beeps(), 1);
}

TEST_F(ProfilesWindow, CommandsReachTheirHandlers) {
    Write_File(Dir.filePath("a.prf"), {Make_Record("One", "1", "40")});
    Profiles& W = Load();
    // One printer answer for each of the two printer commands below, so both dialogs are logged.
    Script->Answer_Printer(false).Answer_Printer(false);
    W.Buttons["Printer Setup"]->trigger();
    W.Mnu_Print_Set->trigger();
    int Modals = 0;
    // A modal handler is set before each command that opens a dialog, and each one rejects its
    // dialog and counts it.
    Script->On_Modal([&](QDialog& D) {
        ++Modals;
        D.reject();
        return 0;
    });
    W.Buttons["Change Scale"]->trigger();
    Script->On_Modal([&](QDialog& D) {
        ++Modals;
        D.reject();
        return 0;
    });
    // The Y-axis menu marks which axis is edited before its dialog opens.
    W.Mnu_Y->trigger();
    EXPECT_EQ(State.Chart.Edit_Y_Axis, 1);
    EXPECT_EQ(Modals, 2);
    int Printer_Dialogs = 0;
    // Counts printer dialogs in the log, which records them apart from messages.
    for (const auto& S : Script->Log()) {
        Printer_Dialogs += S.What == platform::Shown::Kind::Printer_Setup ? 1 : 0;
    }
    EXPECT_EQ(Printer_Dialogs, 2);
    EXPECT_TRUE(W.Buttons["Edit Profile"]->isEnabled());
}

TEST_F(ProfilesWindow, OverlapCommandsHandTheCurrentRecordOn) {
    Write_File(Dir.filePath("a.prf"),
               {Make_Record("One", "1", "40"), Make_Record("Two", "2", "40")});
    Profiles& W = Load(Overlap_Noted());
    // The second line is current, so every command below must hand over record 2, not the first
    // one drawn on load.
    W.Lst_Recs->setCurrentItem(W.Lst_Recs->topLevelItem(1));
    for (QAction* Command : {W.Mnu_Overlap, W.Mnu_POverlap, W.Buttons["Overlap"]}) {
        SCOPED_TRACE(Command->text().toStdString());
        Handed_Over.clear();
        // Cleared before each command so that each one's own setting of the return value is seen.
        State.Shell.Dialog_Return = 0;
        ASSERT_TRUE(Command->isEnabled());
        Command->trigger();
        ASSERT_EQ(Handed_Over.size(), 1u);
        EXPECT_EQ(Handed_Over[0].first, Dir.filePath("a.prf").toStdString());
        EXPECT_EQ(Handed_Over[0].second, 2);
        EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Init_Overlap);
        EXPECT_EQ(State.Cur_Test.Get(Test_Field::Record_Number).substr(0, 1), "2");
    }
    EXPECT_TRUE(Script->Messages().empty());
}

TEST_F(ProfilesWindow, ChartReadOutFollowsThePointer) {
    Write_File(Dir.filePath("a.prf"), {Make_Record("One", "1", "40")});
    Profiles& W = Load();
    // 20 cans 2 ft apart: the third can (6 ft) caught 270 in an hour.
    W.Pic_Prof_MouseMove(6.2, 0.1);
    // 6.2 ft falls at the third can, 6 ft out, whose slot holds 270, shown as "0.270 "; a negative
    // distance hides the label.
    EXPECT_TRUE(W.Lbl_Ctch->isVisibleTo(&W));
    EXPECT_EQ(W.Lbl_Ctch->text(), QStringLiteral("0.270 "));
    W.Pic_Prof_MouseMove(-1, 0.1);
    EXPECT_FALSE(W.Lbl_Ctch->isVisibleTo(&W));

    // The same through the event loop: the chart's own move is not passed on
    // to the window, whose move hides the label again.
    const QPointF At = W.Pic_Prof->To_Device({6.2, 0.1});
    // Posted rather than sent, so the move goes through the chart widget's own event handling
    // before the label is checked.
    QCoreApplication::postEvent(W.Pic_Prof,
                                new QMouseEvent(QEvent::MouseMove, At, W.Pic_Prof->mapToGlobal(At),
                                                Qt::NoButton, Qt::NoButton, Qt::NoModifier));
    QCoreApplication::processEvents();
    EXPECT_TRUE(W.Lbl_Ctch->isVisibleTo(&W));
    EXPECT_EQ(W.Lbl_Ctch->text(), QStringLiteral("0.270 "));
}

// The read-out tells a value of the chart it was read from: choosing
// another record, by the list or by its number, takes it away.
TEST_F(ProfilesWindow, ChartReadOutGoesWithTheRecord) {
    Write_File(Dir.filePath("a.prf"), {Make_Record("One", "1", "40"), Make_Record("Two", "2", "40"),
                                       Make_Record("Three", "3", "40")});
    // Two ways to change the current record; each is tried on a fresh window.
    const std::vector<std::pair<const char*, std::function<void(Profiles&)>>> Choices = {
        {"the list", [](Profiles& W) { W.Lst_Recs->setCurrentItem(W.Lst_Recs->topLevelItem(1)); }},
        {"the record number", [](Profiles& W) { W.Txt_Rec_Num->setText(QStringLiteral("3")); }},
    };
    for (const auto& [How, Choose] : Choices) {
        SCOPED_TRACE(How);
        // Load each time, so the read-out starts visible on a newly drawn chart.
        Profiles& W = Load();
        W.Pic_Prof_MouseMove(6.2, 0.1);
        ASSERT_TRUE(W.Lbl_Ctch->isVisibleTo(&W));
        const int Was = W.Current_Line();
        Choose(W);
        // The choice must move the selection; otherwise a hidden label would prove nothing.
        ASSERT_NE(W.Current_Line(), Was);
        EXPECT_FALSE(W.Lbl_Ctch->isVisibleTo(&W));
    }
}

// The chart fills its picture at every size the window's layout gives it,
// as it is drawn when its record is chosen at that size, shorter and taller
// than it was drawn at; a resize changes nothing of the window's state.
TEST_F(ProfilesWindow, TheChartFillsItsPictureAtEverySize) {
    Write_File(Dir.filePath("a.prf"), {Make_Record("One", "1", "40")});
    Profiles& W = Load();
    // The layout applies the new size only once events are processed, so each resize is followed
    // by processEvents.
    W.resize(760, 520);
    QCoreApplication::processEvents();
    // Draws the record at the starting size before the state is snapshotted.
    W.Lst_Recs_Click();
    // Snapshots of the profile and raw record, to show that a resize leaves both alone.
    const Radial_Profile Profile = State.Profile;
    const Test_Info_Rec Record = State.Cur_Test;
    // Shorter, taller, then the starting height again; each must change the picture's height.
    for (const int Height : {380, 700, 520}) {
        SCOPED_TRACE(Height);
        const int Was = W.Pic_Prof->height();
        W.resize(760, Height);
        QCoreApplication::processEvents();
        ASSERT_NE(W.Pic_Prof->height(), Was);
        // Copied so that the picture as resized is kept apart from the picture after the redraw
        // below.
        const QImage Resized = W.Pic_Prof->Image().copy();
        EXPECT_EQ(State.Profile.Catch_Vals, Profile.Catch_Vals);
        EXPECT_EQ(State.Cur_Test.Bytes, Record.Bytes);
        // Choosing the record again draws it at the current size; the resized image must equal it
        // pixel for pixel.
        W.Lst_Recs_Click();
        EXPECT_TRUE(Resized == W.Pic_Prof->Image()) << "the chart is not as drawn at this size";
    }
}

} // namespace
} // namespace olpra

namespace olpra {
namespace {

// A record whose catch values reach the threshold only up to slot Last, with
// catch cans Spacing_Hundredths / 100 ft apart.
Test_Info_Rec Reach_Record(int Spacing_Hundredths, int Last, const std::string& Facility = "Lab") {
    // Starts from an ordinary record and replaces only the spacing and the catches.
    Test_Info_Rec R = Make_Record("Reach", "R1", "40", false, Facility);
    // Cast to std::int16_t to match the two-byte spacing field, so spacings beyond that range are
    // not expected.
    R.Set(Test_Field::Catch_Spacing, Int_To_Str2(static_cast<std::int16_t>(Spacing_Hundredths)));
    // Every slot up to Last holds 300 and every later one 0; the overlap cases name the radius
    // each pair of arguments gives, 1.0 for (200, 0) and 1.01 for (1, 1).
    for (int K = 0; K <= 60; ++K) {
        R.Set_Catch_Slot(K, (K <= Last ? std::string("300") : std::string("0")) + "\r");
    }
    return R;
}

// Makes a reference record whose bytes XOR to the check value, by choosing
// the last byte of its comment.
Test_Info_Rec Reference_Record() {
    // The facility text is what marks this record as a reference record for the overlap check
    // below.
    Test_Info_Rec R = Reach_Record(200, 15, "OLPRAref facility");
    const auto Place = Field_Place(Test_Field::Comment);
    // The last comment byte is the only byte adjusted; it is zeroed first so it adds nothing to
    // the XOR fold.
    char& Free = R.Bytes[Place.Offset + Place.Width - 1];
    Free = 0;
    unsigned char X = 0;
    for (char B : R.Bytes) {
        X = static_cast<unsigned char>(X ^ static_cast<unsigned char>(B));
    }
    // Setting it to X ^ Protected_Check makes the XOR of all bytes X ^ X ^ Protected_Check, which
    // is Protected_Check.
    Free = static_cast<char>(X ^ Protected_Check);
    return R;
}

TEST_F(ProfilesWindow, OverlapRefusesShortThrowsAndModifiedReferenceRecords) {
    struct Case {
        const char* Name;
        Test_Info_Rec Record;
        const char* Message; // empty: handed over
    };
    Test_Info_Rec Modified = Reference_Record();
    // Flipping one bit of one byte changes the XOR of the record, so the check no longer holds.
    Modified.Bytes[Field_Place(Test_Field::Comment).Offset] ^= 0x01;
    // Swapping two bytes leaves the XOR of the record unchanged; the case below expects such a
    // record to be handed over.
    Test_Info_Rec Swapped = Reference_Record();
    std::swap(Swapped.Bytes[Field_Place(Test_Field::Comment).Offset],
              Swapped.Bytes[Field_Place(Test_Field::Sprinkler_Name).Offset]);
    // An empty message means the record is handed over with no message shown.
    const Case Cases[] = {
        {"radius of exactly 1.0", Reach_Record(200, 0), "Radius is too small"},
        {"radius of 1.01", Reach_Record(1, 1), ""},
        {"unaltered reference record", Reference_Record(), ""},
        {"one byte changed", Modified, "QOV profile has been modified, can not overlap"},
        {"two bytes swapped", Swapped, ""},
    };
    // Each case rewrites the file, clears the log and resets the return value, then loads a fresh
    // window, so no case sees another's state.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Write_File(Dir.filePath("a.prf"), {C.Record});
        Script->Clear_Log();
        State.Shell.Dialog_Return = 0;
        Profiles& W = Load();
        // Called directly, so its return value tells whether the record was handed over.
        const bool Handed = W.Overlap_Profile();
        const auto Messages = Script->Messages();
        // Compares the first character, since an empty Message is the empty string.
        if (*C.Message == '\0') {
            EXPECT_TRUE(Handed);
            EXPECT_TRUE(Messages.empty());
            EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Init_Overlap);
        } else {
            EXPECT_FALSE(Handed);
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0].Text.toStdString(), C.Message);
            EXPECT_EQ(State.Shell.Dialog_Return, 0);
        }
    }
}

TEST_F(ProfilesWindow, ChartCopiesToTheClipboardLessTwoPixels) {
    Write_File(Dir.filePath("a.prf"), {Make_Record("One", "1", "40")});
    Profiles& W = Load();
    // The copied image is two pixels narrower and two pixels shorter than the picture box.
    W.Buttons["Copy Profile"]->trigger();
    const QImage Copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(Copied.width(), W.Pic_Prof->width() - 2);
    EXPECT_EQ(Copied.height(), W.Pic_Prof->height() - 2);
}

} // namespace
} // namespace olpra

namespace olpra {
namespace {

TEST_F(ProfilesWindow, DeleteCopyAndPasteGoThroughTheList) {
    Write_File(Dir.filePath("a.prf"), {Make_Record("One", "1", "40"), Make_Record("Two", "2", "40"),
                                       Make_Record("Three", "3", "40")});
    Write_File(Dir.filePath("b.prf"), {Make_Record("Other", "9", "40")});
    Profiles& W = Load();
    // Copy records 1 and 3.
    W.Lst_Recs->topLevelItem(0)->setSelected(true);
    W.Lst_Recs->topLevelItem(2)->setSelected(true);
    // Paste becomes enabled only once something has been copied.
    EXPECT_FALSE(W.Mnu_Paste->isEnabled());
    W.Buttons["Copy Profile Data"]->trigger();
    EXPECT_TRUE(W.Mnu_Paste->isEnabled());
    // Paste them into the other file, before its only record.
    W.Cmb_Files->setCurrentIndex(1);
    // The copied records stay held after another file is opened, so they can be pasted there.
    W.Cmb_Files_Click();
    W.Buttons["Paste Profile Data"]->trigger();
    ASSERT_EQ(W.Lst_Recs->topLevelItemCount(), 3);
    EXPECT_EQ(Line(0, 4), QStringLiteral("1"));
    EXPECT_EQ(Line(1, 4), QStringLiteral("3"));
    EXPECT_EQ(Line(2, 4), QStringLiteral("9"));
    // Three 500-byte records after the paste; after the delete below, two records and 1000 bytes.
    EXPECT_EQ(QFileInfo(Dir.filePath("b.prf")).size(), 1500);
    // Delete the current record with the Delete key, after the question.
    Script->Answer(platform::Msg_Result::OK);
    W.Lst_Recs->clearSelection();
    W.Lst_Recs->setCurrentItem(W.Lst_Recs->topLevelItem(1));
    W.Lst_Recs->topLevelItem(1)->setSelected(true);
    // Key code 46 on the list deletes, after the question answered OK above.
    W.Lst_Recs_KeyDown(46);
    ASSERT_EQ(W.Lst_Recs->topLevelItemCount(), 2);
    EXPECT_EQ(Line(1, 4), QStringLiteral("9"));
    EXPECT_EQ(QFileInfo(Dir.filePath("b.prf")).size(), 1000);
}

TEST_F(ProfilesWindow, PrintingSelectedRecordsMakesOneJob) {
    Write_File(Dir.filePath("a.prf"),
               {Make_Record("One", "1", "40"), Make_Record("Two", "2", "40"),
                Make_Record("Three", "3", "40"), Make_Record("Four", "4", "40")});
    std::vector<platform::Recorded_Op> Ops;
    Profiles_Services Services;
    // Each print job asks for a printer; the recorder appends every drawing call to Ops.
    Services.Make_Printer = [&Ops] { return std::make_unique<Kept_Recorder>(Ops); };
    Window = std::make_unique<Profiles>(State, Services);
    Window->show();
    Window->Form_Load();
    for (int I : {0, 1, 3}) {
        Window->Lst_Recs->topLevelItem(I)->setSelected(true);
    }
    // A print must show no message: the log is checked just after.
    Window->Buttons["Print Profile"]->trigger();
    EXPECT_TRUE(Script->Messages().empty());
    // Counts document starts, page breaks and document ends across the single recording.
    int Begins = 0, Pages = 0, Ends = 0;
    QStringList Names;
    for (const auto& Op : Ops) {
        Begins += Op.What == platform::Recorded_Op::Kind::Begin_Doc ? 1 : 0;
        Pages += Op.What == platform::Recorded_Op::Kind::New_Page ? 1 : 0;
        Ends += Op.What == platform::Recorded_Op::Kind::End_Doc ? 1 : 0;
        // Keeps text that begins with one of the record names, leaving out text beginning with
        // "Rotor".
        if (Op.What == platform::Recorded_Op::Kind::Text &&
            Op.Text.startsWith(QStringLiteral("Rotor")) == false &&
            (Op.Text.startsWith(QStringLiteral("One")) ||
             Op.Text.startsWith(QStringLiteral("Two")) ||
             Op.Text.startsWith(QStringLiteral("Three")) ||
             Op.Text.startsWith(QStringLiteral("Four")))) {
            Names << Op.Text.trimmed();
        }
    }
    // One document for all three records, with three page breaks, one per printed record.
    EXPECT_EQ(Begins, 1);
    EXPECT_EQ(Pages, 3);
    EXPECT_EQ(Ends, 1);
    EXPECT_EQ(Names, (QStringList{"One", "Two", "Four"})) << "the selected records, in list order";
}

TEST_F(ProfilesWindow, EditorOpensForNewAndExistingRecords) {
    Write_File(Dir.filePath("a.prf"), {Make_Record("One", "1", "40")});
    Profiles& W = Load();
    QStringList Names;
    // Reads the first line edit of the editor opened for the existing record, then rejects it.
    Script->On_Modal([&](QDialog& D) {
        Names << D.findChild<QLineEdit*>()->text();
        D.reject();
        return 0;
    });
    W.Buttons["Edit Profile"]->trigger();
    // Rejecting the editor leaves Dialog_Info_Closed as the return value.
    EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Info_Closed);
    Script->On_Modal([&](QDialog& D) {
        D.reject();
        return 0;
    });
    W.Buttons["Add New Profile"]->trigger();
    EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Info_Closed);
    // Both queued modal handlers were used, one per command.
    EXPECT_EQ(Script->Unanswered(), 0);
    EXPECT_EQ(W.Lst_Recs->topLevelItemCount(), 1) << "nothing saved, nothing added";
}

} // namespace
} // namespace olpra

namespace olpra {
namespace {

TEST_F(ProfilesWindow, ComparisonListFollowsAddAndClear) {
    Write_File(Dir.filePath("a.prf"),
               {Make_Record("Spray", "1", "40"), Make_Record("Rotor", "2", "45")});
    Profiles& W = Load();
    // Display stays disabled until the comparison list holds a record.
    EXPECT_FALSE(W.Cmd_Display->isEnabled());
    EXPECT_TRUE(W.Command1->isEnabled()) << "a record is selected";
    W.Command1->click();
    W.Lst_Recs->setCurrentItem(W.Lst_Recs->topLevelItem(1));
    W.Mnu_Add_Prof->trigger();
    ASSERT_EQ(W.Combo1->count(), 2);
    // Each comparison entry reads name, model, nozzle and pressure, the pressure to one decimal.
    EXPECT_EQ(W.Combo1->itemText(0), QStringLiteral("Spray M1 #8 @ 40.0"));
    EXPECT_TRUE(W.Cmd_Display->isEnabled());
    EXPECT_TRUE(W.Mnu_Display->isEnabled());
    QString Title;
    Script->On_Modal([&](QDialog& D) {
        Title = D.windowTitle();
        D.reject();
        return 0;
    });
    // The display command opens a modal dialog, whose title the handler records.
    W.Cmd_Display->click();
    EXPECT_EQ(Title, QStringLiteral("Profile Comparison"));
    // Clearing the list disables display again.
    W.Mnu_Clear->trigger();
    EXPECT_EQ(W.Combo1->count(), 0);
    EXPECT_FALSE(W.Cmd_Display->isEnabled());
}

} // namespace
} // namespace olpra

namespace olpra {
namespace {

// A record the loader refuses, and the reason it gives.
struct Refused_Case {
    // Names the case for SCOPED_TRACE.
    const char* Name;
    // Breaks one field of an otherwise good record.
    std::function<void(Test_Info_Rec&)> Spoil;
    // The reason the loader gives for the broken field; its text is read with Load_Status_Text.
    Load_Status Reason;
};

// One broken field per case, each with its own reason.
std::vector<Refused_Case> Refused_Cases() {
    return {
        {"duration 0", [](Test_Info_Rec& R) { R.Set(Test_Field::Test_Duration, "0"); },
         Load_Status::Bad_Duration},
        {"99 catch cans", [](Test_Info_Rec& R) { R.Set(Test_Field::Num_Catchments, "99"); },
         Load_Status::Too_Many_Catchments},
        {"no spacing", [](Test_Info_Rec& R) { R.Set(Test_Field::Catch_Spacing, Int_To_Str2(0)); },
         Load_Status::Bad_Spacing},
        {"negative catch count", [](Test_Info_Rec& R) { R.Set(Test_Field::Num_Catchments, "-5"); },
         Load_Status::Negative_Catchments},
        {"catch slot 9e99", [](Test_Info_Rec& R) { R.Set_Catch_Slot(3, "9e99"); },
         Load_Status::Bad_Rates},
    };
}

TEST_F(ProfilesWindow, RefusedRecordSaysWhyOnceAndIsNotOverlapped) {
    for (const Refused_Case& C : Refused_Cases()) {
        SCOPED_TRACE(C.Name);
        Test_Info_Rec Bad = Make_Record("Bad", "2", "40");
        C.Spoil(Bad);
        // The good record comes first, so loading selects and draws it without a message.
        Write_File(Dir.filePath("a.prf"), {Make_Record("Good", "1", "40"), Bad});
        Handed_Over.clear();
        State.Shell.Dialog_Return = 0;
        Profiles& W = Load(Overlap_Noted());
        // The expected text comes from the loader's own table, so wording is not repeated here.
        const QString Reason = QString::fromStdString(Load_Status_Text(C.Reason));
        // Clears anything loading logged, so only messages from the selection are counted.
        Script->Clear_Log();

        // Selecting the record says why it cannot be shown, once.
        W.Lst_Recs->setCurrentItem(W.Lst_Recs->topLevelItem(1));
        // The message has the reason after a blank line.
        EXPECT_EQ(Message_Texts(), QStringList{"PROFILE: Can't display profile!\n\n" + Reason});
        // Two activations show that the message belongs to the selection, not to the window being
        // activated.
        W.Form_Activate();
        W.Form_Activate();
        EXPECT_EQ(Script->Messages().size(), 1u) << "not again at each activation";

        // Overlap stops with the same reason and hands nothing on: the
        // profile in force is still the first record's.
        Script->Clear_Log();
        // Overlap is refused with the loader's reason as the message and the return value left at
        // 0.
        EXPECT_FALSE(W.Overlap_Profile());
        EXPECT_EQ(Message_Texts(), QStringList{"Overlap: " + Reason});
        EXPECT_TRUE(Handed_Over.empty());
        EXPECT_EQ(State.Shell.Dialog_Return, 0);

        // Another record and back is a new selection: said again.
        Script->Clear_Log();
        // Moving away and back again counts as a new selection, which shows the message a second
        // time.
        W.Lst_Recs->setCurrentItem(W.Lst_Recs->topLevelItem(0));
        W.Lst_Recs->setCurrentItem(W.Lst_Recs->topLevelItem(1));
        EXPECT_EQ(Script->Messages().size(), 1u);
    }
}

TEST_F(ProfilesWindow, EnterInTheRecordNumberBoxOverlapsTheRecordFound) {
    Write_File(Dir.filePath("a.prf"),
               {Make_Record("One", "A10", "40"), Make_Record("Two", "B2", "40")});
    Profiles& W = Load(Overlap_Noted());
    // Sends a real key event to the box; returns whether it was delivered and accepted.
    const auto Press_Enter = [&W] {
        // Carries text "\r" as well as the key code.
        QKeyEvent Key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        return QCoreApplication::sendEvent(W.Txt_Rec_Num, &Key) && Key.isAccepted();
    };
    // A jump, then Enter: that record goes to the overlap window.
    W.Txt_Rec_Num->setText(QStringLiteral("b"));
    // Typing "b" selects B2, the second line, and Enter hands record 2 over.
    EXPECT_TRUE(W.Txt_Rec_Num_KeyPress(13)) << "the key is taken";
    ASSERT_EQ(Handed_Over.size(), 1u);
    EXPECT_EQ(Handed_Over[0].second, 2);

    // Through the box's own key event as well.
    Handed_Over.clear();
    W.Txt_Rec_Num->setText(QStringLiteral("A"));
    Press_Enter();
    ASSERT_EQ(Handed_Over.size(), 1u);
    EXPECT_EQ(Handed_Over[0].second, 1);

    // A number that finds nothing leaves no line selected: Enter does
    // nothing and is not taken; other keys never overlap.
    Handed_Over.clear();
    // "C" matches no line, so Enter is not taken.
    W.Txt_Rec_Num->setText(QStringLiteral("C"));
    EXPECT_FALSE(W.Txt_Rec_Num_KeyPress(13));
    W.Txt_Rec_Num->setText(QStringLiteral("B"));
    // A key other than Enter is not taken and hands nothing over, even with a line selected.
    EXPECT_FALSE(W.Txt_Rec_Num_KeyPress('B'));
    EXPECT_TRUE(Handed_Over.empty());
    EXPECT_TRUE(Script->Messages().empty());
}

TEST_F(ProfilesWindow, EnterInAnEmptyListDoesNothing) {
    // A file with no records leaves nothing selected, so Enter has nothing to hand over.
    Write_File(Dir.filePath("a.prf"), {});
    Profiles& W = Load(Overlap_Noted());
    EXPECT_FALSE(W.Txt_Rec_Num_KeyPress(13));
    EXPECT_TRUE(Handed_Over.empty());
}

TEST_F(ProfilesWindow, MissingDataFolderSaysSoAndOffersTheDialog) {
    // A folder that is never created inside the temporary folder.
    const QString Gone = Dir.filePath("gone");
    QTemporaryDir Other;
    // The folder the callback chooses, holding one record.
    Write_File(QDir(Other.path()).filePath("there.prf"), {Make_Record("One", "1", "40")});
    struct Case {
        const char* Name;
        bool Chosen;
    };
    // Cancelled first, then chosen; each case resets the log and the current folder.
    for (const Case& C : {Case{"cancelled", false}, Case{"another folder chosen", true}}) {
        SCOPED_TRACE(C.Name);
        Script->Clear_Log();
        State.Shell.Cur_Dir = (Gone + "/").toStdString();
        int Offered = 0;
        Profiles_Services Services;
        // The callback itself moves the current folder; the window is expected to load from State
        // afterwards.
        Services.Choose_Data_Folder = [&] {
            ++Offered;
            if (C.Chosen) {
                State.Shell.Cur_Dir = (Other.path() + "/").toStdString();
            }
            return C.Chosen;
        };
        Profiles& W = Load(std::move(Services));
        // The path in the message has no trailing separator, though Cur_Dir has one.
        EXPECT_EQ(Message_Texts(), QStringList{"OLPRA: Path not found: " + Gone});
        EXPECT_EQ(Offered, 1);
        if (C.Chosen) {
            EXPECT_EQ(W.windowTitle(), "Profiles - " + QDir(Other.path()).filePath("there.prf"));
            EXPECT_EQ(W.Cmb_Files->currentText(), QStringLiteral("there.prf"));
            EXPECT_EQ(W.Lst_Recs->topLevelItemCount(), 1);
        } else {
            EXPECT_EQ(W.windowTitle(), QStringLiteral("Profiles"));
            EXPECT_EQ(W.Cmb_Files->count(), 0);
        }
    }
}

TEST_F(ProfilesWindow, AfterAFailedOpenListCaptionAndPathsNameOneFolder) {
    // The first folder and a second one holding a file of the same name and
    // a "file" that cannot be opened.
    Write_File(Dir.filePath("same.prf"), {Make_Record("First", "1", "40")});
    // A second folder with a file of the same name and a folder named broken.prf.
    QTemporaryDir Second;
    const QDir B(Second.path());
    Write_File(B.filePath("same.prf"), {Make_Record("Second", "1", "40")});
    // A folder with a .prf name cannot be opened as a file, so opening it fails.
    ASSERT_TRUE(B.mkdir(QStringLiteral("broken.prf")));
    Profiles& W = Load();
    Script->Clear_Log();

    // The open dialog returns the path of the folder named broken.prf.
    Script->Answer_File(B.filePath("broken.prf"));
    W.Mnu_Open->trigger();
    EXPECT_EQ(Message_Texts(), QStringList{"OLPRA: Cannot open " + B.filePath("broken.prf")});
    EXPECT_EQ(W.windowTitle(), QStringLiteral("Profiles"));
    EXPECT_TRUE(W.Profile_File_State().Prof_File_Path.empty());
    EXPECT_EQ(W.Lst_Recs->topLevelItemCount(), 0);
    // After the failed open, the current folder is the second folder, with the separator appended.
    EXPECT_EQ(State.Shell.Cur_Dir, (B.path() + "/").toStdString());
    // The list shows the second folder, nothing chosen in it.
    ASSERT_EQ(W.Cmb_Files->count(), 1);
    // The second folder lists only same.prf, none chosen; the folder named broken.prf is not in
    // the list.
    EXPECT_EQ(W.Cmb_Files->currentIndex(), -1);

    // Picking a name opens it in that folder.
    W.Cmb_Files->setCurrentIndex(0);
    // The name opens from the second folder, not from the first folder's file of the same name.
    W.Cmb_Files_Click();
    EXPECT_EQ(W.windowTitle(), "Profiles - " + B.filePath("same.prf"));
    ASSERT_EQ(W.Lst_Recs->topLevelItemCount(), 1);
    EXPECT_EQ(Line(0, 0).left(6), QStringLiteral("Second"));
}

TEST_F(ProfilesWindow, FileEndingInsideARecordMarksItAndSaysSoWhenSelected) {
    Test_Info_Rec Cut = Make_Record("Cut", "2", "40");
    {
        // The second record ends in its catch data: 300 of its 500 bytes.
        std::ofstream Out(Dir.filePath("a.prf").toStdString(), std::ios::binary);
        // The first record is written whole: 500 bytes.
        const Test_Info_Rec First = Make_Record("Whole", "1", "40");
        Out.write(First.Bytes.data(), 500);
        // Only 300 bytes of the second record, enough to hold its name field but not its catch
        // data.
        Out.write(Cut.Bytes.data(), 300);
    }
    Profiles& W = Load();
    ASSERT_EQ(W.Lst_Recs->topLevelItemCount(), 2);
    EXPECT_TRUE(W.Lst_Recs->topLevelItem(0)->toolTip(0).isEmpty());
    // The cut record gets a tooltip and an italic font; the whole one gets neither.
    EXPECT_FALSE(W.Lst_Recs->topLevelItem(1)->toolTip(0).isEmpty());
    EXPECT_TRUE(W.Lst_Recs->topLevelItem(1)->font(0).italic());
    EXPECT_TRUE(Script->Messages().empty()) << "the whole first record is selected";

    // Still read as far as it goes, and said once per selection.
    W.Lst_Recs->setCurrentItem(W.Lst_Recs->topLevelItem(1));
    // The message names the record by its 1-based position.
    EXPECT_EQ(Message_Texts(), QStringList{"Profile: Record 2 is incomplete: the file ends early"});
    // The fields in the written part still load, so the cut record's name is read.
    EXPECT_EQ(State.Cur_Test.Get(Test_Field::Sprinkler_Name).substr(0, 3), "Cut");
    // Activation does not show the message again.
    W.Form_Activate();
    EXPECT_EQ(Script->Messages().size(), 1u);
}

TEST_F(ProfilesWindow, FilesWithoutARecordSaySo) {
    struct Case {
        const char* Name;
        std::size_t Bytes;
    };
    // None of these sizes reaches 500 bytes, and each gives the same message; a 750-byte file, by
    // contrast, lists two lines.
    for (const Case& C : {Case{"empty", 0}, Case{"200 bytes", 200}, Case{"250 bytes", 250}}) {
        SCOPED_TRACE(C.Name);
        // Files made of spaces only, 0, 200 or 250 bytes long.
        Write_File(Dir.filePath("a.prf"), {}, C.Bytes);
        Script->Clear_Log();
        Profiles& W = Load();
        EXPECT_EQ(W.Lst_Recs->topLevelItemCount(), 0);
        EXPECT_EQ(Message_Texts(), QStringList{"Profile: No records in file"});
    }
}

// ---- Input while a print runs ------------------------------------------------

// The window in the main window beside another window, four records
// selected; each print job is kept apart.
class ProfilesPrintRunning : public ProfilesWindow,
                             public testing::WithParamInterface<test::During> {
protected:
    // The main window must be active before the window and the other window are placed in it.
    ProfilesPrintRunning() {
        Main.resize(1000, 760);
        Main.show();
        Main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main));
        // Written before the window is built, since Form_Load reads the folder.
        Write_File(Dir.filePath("a.prf"),
                   {Make_Record("ALPHA", "1", "40"), Make_Record("BRAVO", "2", "40"),
                    Make_Record("CHARLIE", "3", "40"), Make_Record("DELTA", "4", "40")});
        Profiles_Services Services;
        Services.Main = &Main;
        // Each printer request adds a new job, so two print runs would show as two entries in
        // Jobs.
        Services.Make_Printer = [this] {
            // A deque keeps earlier elements in place when one is appended, so each recorder's
            // reference to its job stays valid.
            Jobs.emplace_back();
            return std::make_unique<Kept_Recorder>(Jobs.back());
        };
        // Built directly and not through Load; Window stays empty in this suite. QPointer shows
        // when the window has been deleted.
        Form = new Profiles(State, Services);
        Other = new test::Other_Window;
        // Placed beside the profiles window, so a click on it cannot land on the profiles window.
        Main.Show_Child(Other)->setGeometry(760, 0, 200, 150);
        Main.Show_Child(Form)->setGeometry(0, 0, 750, 700);
        // Loaded once both child windows are shown.
        Form->Form_Load();
        // Lets the layout settle before the lines are selected.
        QApplication::processEvents();
        // All four lines are selected, so a print covers all four records.
        for (int I = 0; I < 4; ++I) {
            Form->Lst_Recs->topLevelItem(I)->setSelected(true);
        }
    }

    // Finds the tool button that shows an action, searching the three toolbars; returns null if
    // none shows it.
    QWidget* Button(const char* Key) const {
        QAction* Action = Form->Buttons.at(QString::fromLatin1(Key));
        for (QToolBar* Bar : {Form->Toolbar1, Form->Toolbar2, Form->Toolbar3}) {
            if (QWidget* W = Bar->widgetForAction(Action)) {
                return W;
            }
        }
        return nullptr;
    }

    // The record names each job printed, job by job.
    std::vector<QStringList> Printed() const {
        // One list of names per job, in the order the recorder saw them.
        std::vector<QStringList> Out;
        for (const auto& Ops : Jobs) {
            QStringList Names;
            for (const auto& Op : Ops) {
                const QString Text = Op.Text.trimmed();
                // Keeps only text that trims to one of the four record names.
                if (Op.What == platform::Recorded_Op::Kind::Text &&
                    QStringList({"ALPHA", "BRAVO", "CHARLIE", "DELTA"}).contains(Text)) {
                    Names << Text;
                }
            }
            Out.push_back(Names);
        }
        return Out;
    }

    // One recording per print job, in the order the jobs were requested.
    std::deque<std::vector<platform::Recorded_Op>> Jobs;
    // A main window that records closing; its children are added by Show_Child.
    test::Closing_Main Main;
    // Stays null after the window is deleted, which the close cases check.
    QPointer<Profiles> Form;
    QPointer<test::Other_Window> Other;
};

// Whatever comes while the four records print, they print once, in one
// job, in list order; meanwhile nothing closes and no other command runs.
// A close of the main window, or by the window's own close box, is carried
// out afterwards.
TEST_P(ProfilesPrintRunning, PrintsEveryRecordOnceInOneJob) {
    // Each instantiated value gives one kind of input arriving while the print runs.
    const test::During When = GetParam();
    QWidget* Print = Button("Print Profile");
    ASSERT_NE(Print, nullptr);
    // Posted, so the click reaches the button through the event loop like real input.
    test::Post_Click(Print);
    // The window system makes each event as it delivers it: what comes
    // during the run is made once the click that starts it has been
    // delivered.
    QMetaObject::invokeMethod(
        &Main,
        [&] {
            // Each branch posts one piece of input: a click on the close box, a close of the main
            // window, the same print button again, another command, or the other window's button.
            switch (When) {
            case test::During::Close_Box:
                test::Post_Click(Form->Sub_Window(), test::Close_Box(Form->Sub_Window()));
                break;
            case test::During::Main_Close:
                test::Post_Close(&Main);
                break;
            case test::During::Same_Again:
                test::Post_Click(Print);
                break;
            case test::During::Other_Command:
                test::Post_Click(Button("Edit Profile"));
                break;
            case test::During::Other_Window:
                test::Post_Click(Other->Button);
                break;
            }
        },
        Qt::QueuedConnection);
    // Delivers the print click, and with it the queued posting of the input above.
    QApplication::processEvents();
    // Gives any posted input a short while to arrive after the print.
    QTest::qWait(20);

    // Exactly one printer was requested, so a second click on Print did not start another job.
    ASSERT_EQ(Jobs.size(), 1u);
    // All four records once each, in list order.
    EXPECT_EQ(Printed()[0].join(QLatin1Char('|')).toStdString(), "ALPHA|BRAVO|CHARLIE|DELTA");
    // No message or dialog was shown during the print.
    EXPECT_TRUE(Script->Log().empty());
    // Both closing cases return here, after checking the window was deleted once the print
    // finished.
    if (When == test::During::Main_Close || When == test::During::Close_Box) {
        // The close waited for the print and was carried out then.
        EXPECT_TRUE(Form.isNull());
        // Closing by the close box leaves the main window up; closing the main window hides it.
        EXPECT_EQ(Main.isVisible(), When == test::During::Close_Box);
        return;
    }
    ASSERT_FALSE(Form.isNull());
    // The click posted at the other window during the print did not count.
    EXPECT_EQ(Other->Clicks, 0);
    // A click after the print reaches the other window, so the window still answers input.
    test::Post_Click(Other->Button);
    QApplication::processEvents();
    EXPECT_EQ(Other->Clicks, 1);
}

// One test run per kind of input.
INSTANTIATE_TEST_SUITE_P(Print, ProfilesPrintRunning,
                         testing::Values(test::During::Close_Box, test::During::Main_Close,
                                         test::During::Same_Again, test::During::Other_Command,
                                         test::During::Other_Window));

} // namespace
} // namespace olpra

namespace olpra {
namespace {

// The editor the window shows, when the dialog is one.
Profile_Test_Info* Editor_Of(QDialog& D) {
    // Returns null for any other dialog, such as a message box.
    return dynamic_cast<Profile_Test_Info*>(&D);
}

// A record that could not be drawn is edited from its own bytes, never from
// the record the window read before it; one the editor cannot hold is
// refused with the loader's reason.  Either way no other record's data goes
// into the file.
TEST_F(ProfilesWindow, EditOfARecordThatCouldNotBeDrawnTakesItsOwnBytes) {
    // Each case lists the breakage and, if the editor must refuse, the reason.
    struct Case {
        const char* Name;
        std::function<void(Test_Info_Rec&)> Spoil;
        std::optional<Load_Status> Refused; // none: the editor opens on it
    };
    const Case Cases[] = {
        {"duration 0", [](Test_Info_Rec& R) { R.Set(Test_Field::Test_Duration, "0"); },
         std::nullopt},
        {"99 catch cans", [](Test_Info_Rec& R) { R.Set(Test_Field::Num_Catchments, "99"); },
         Load_Status::Too_Many_Catchments},
        {"catch slot 9e99", [](Test_Info_Rec& R) { R.Set_Catch_Slot(3, "9e99"); },
         Load_Status::Bad_Rates},
        {"duration 0 and catch slot 9e99",
         [](Test_Info_Rec& R) {
             R.Set(Test_Field::Test_Duration, "0");
             R.Set_Catch_Slot(3, "9e99");
         },
         Load_Status::Bad_Rates},
    };
    // Each case rewrites the file with the broken record between two good ones.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Script->Clear_Log();
        Test_Info_Rec Bravo = Make_Record("BRAVO", "2", "40");
        C.Spoil(Bravo);
        const Test_Info_Rec Alpha = Make_Record("ALPHA", "1", "40");
        const Test_Info_Rec Charlie = Make_Record("CHARLIE", "3", "40");
        Write_File(Dir.filePath("a.prf"), {Alpha, Bravo, Charlie});
        const std::string Path = Dir.filePath("a.prf").toStdString();
        Profiles& W = Load();
        // Selecting the broken record shows the display message first, which is then cleared.
        W.Lst_Recs->setCurrentItem(W.Lst_Recs->topLevelItem(1));
        ASSERT_EQ(Script->Messages().size(), 1u);
        EXPECT_TRUE(Script->Messages()[0].Text.startsWith("Can't display profile!"));
        Script->Clear_Log();

        QStringList Shown;
        QStringList Said_In_Editor;
        // Non-editor dialogs are passed over with 0.
        Script->On_Modal([&](QDialog& D) {
            Profile_Test_Info* Ed = Editor_Of(D);
            if (Ed == nullptr) {
                return 0;
            }
            // Reads three of the editor's fields: the name, the record number and the duration,
            // expected as BRAVO, 2 and 0.
            Shown << Ed->Txt_Test_Info[0]->text() << Ed->Txt_Test_Info[11]->text()
                  << Ed->Txt_Test_Info[6]->text();
            // Saved as it is, the record is refused for its duration; with
            // the duration mended it is written in its own place.
            Ed->Save_Profile_Record();
            // What the first save, with duration 0, said.
            Said_In_Editor = Message_Texts();
            // Mends the duration so the second save writes the record.
            Ed->Txt_Test_Info[6]->setText("60");
            Ed->Save_Profile_Record();
            return 0;
        });
        // Opens the editor on the current line, the broken record.
        W.Edit_Profile();

        std::string Bytes;
        // The file is read back whole, not through the window.
        ASSERT_TRUE(Read_File_Content(Path, Bytes));
        // Still three records: editing rewrote the record in place and added none.
        ASSERT_EQ(Bytes.size(), 1500u);
        // The neighbours keep every byte, so no other record's data was written into the file.
        EXPECT_EQ(Bytes.substr(0, 500), Alpha.Raw());
        EXPECT_EQ(Bytes.substr(1000, 500), Charlie.Raw());
        Test_Info_Rec Second;
        // Parses the middle record's bytes to read its fields.
        Second.Set_Raw(Bytes.substr(500, 500));
        // A refused record keeps its bytes exactly as written.
        if (C.Refused) {
            EXPECT_TRUE(Shown.isEmpty()) << "the editor is not shown";
            EXPECT_EQ(
                Message_Texts(),
                QStringList{"Profile: " + QString::fromStdString(Load_Status_Text(*C.Refused))});
            EXPECT_EQ(Bytes.substr(500, 500), Bravo.Raw());
        } else {
            EXPECT_EQ(Shown, (QStringList{"BRAVO", "2", "0"}));
            ASSERT_EQ(Said_In_Editor.size(), 1);
            EXPECT_TRUE(Said_In_Editor[0].contains("Test Duration"));
            EXPECT_EQ(Second.Get(Test_Field::Sprinkler_Name).substr(0, 6), "BRAVO ");
            EXPECT_EQ(Second.Get(Test_Field::Record_Number).substr(0, 2), "2 ");
            // The duration field is four wide: the mended value is padded with spaces.
            EXPECT_EQ(Second.Get(Test_Field::Test_Duration), "60  ");
        }
    }
}

// Catches typed into a new record that is then cancelled are no part of the
// window's chart: its read-out shows what the chart drew.
TEST_F(ProfilesWindow, CancelledAddNewLeavesTheChartsReadOut) {
    // One ordinary record, whose chart is drawn on load.
    Write_File(Dir.filePath("a.prf"), {Make_Record("One", "1", "40")});
    Profiles& W = Load();
    // Enters a count, a spacing and a catch in the new record's editor, each confirmed with Enter,
    // then cancels.
    Script->On_Modal([&](QDialog& D) {
        if (Profile_Test_Info* Ed = Editor_Of(D)) {
            Ed->Txt_Num_Catch->setText("3");
            Ed->Txt_Num_Catch_KeyPress(13);
            Ed->Txt_CATSTEP->setText("2");
            Ed->Txt_CATSTEP_KeyPress(13);
            Ed->Txt_Catch_Amt->setText("1.5");
            Ed->Txt_Catch_Amt_KeyPress(13);
            Ed->reject();
        }
        return 0;
    });
    W.Buttons["Add New Profile"]->trigger();
    // The first can, 2 ft out, caught 290 in an hour.
    W.Pic_Prof_MouseMove(2.2, 0.1);
    // 2.2 ft falls at the first can, 2 ft out, whose slot holds 290; the cancelled entries do not
    // reach the chart.
    EXPECT_EQ(W.Lbl_Ctch->text(), QStringLiteral("0.290 "));
    // Catch_Vals is 1-based here: entry 1 is the first can.
    EXPECT_FLOAT_EQ(State.Profile.Catch_Vals[1], 0.29f);
}

// Every record of a file that the program wrote, opened in the editor and
// saved with no change, keeps its bytes.
TEST_F(ProfilesWindow, UnchangedEditKeepsEveryRecordByteForByte) {
    // Set before building, so the builder and the window's save write the same tag.
    State.Shell.User_Created_Tag = "User Created";
    struct Plan {
        // The fourteen texts in the order Profile_Entry holds them; empty texts stay empty.
        std::array<const char*, 14> Texts;
        bool Metric;
        int Count;
        // In feet or metres by the record's units; 0.61 is a metric spacing.
        float Spacing;
        // Catches from the first can on; later cans are left at their default.
        std::vector<float> Catches;
    };
    // An English drip record, an English rotor with the widest texts, and a metric record with
    // non-ASCII text.
    const Plan Plans[] = {
        // The last cans caught nothing: the count stays 3 and the leg 3.
        {{"Drip", "D1", "#1", "20", "0.5", "90", "60", "5/14/26", "4", "", "", "D-1", "8:00", ""},
         false,
         3,
         1,
         {0.5f, 0, 0}},
        {{"Rotor 5000", "R5K", "#3 Gray", "45", "3.2", "360", "30", "7/4/98", "12", "2.5", "4",
          " R-7 ", "2:30p", "Windy afternoon"},
         false,
         20,
         1.5f,
         {0.125f, 0.5f, 1.25f, 0.3f, 0.001f, 9.999f}},
        {{"Düse", "M", "4 mm", "300", "20", "180", "60", "12/31/99", "30", "1", "", "M-3", "23:59",
          "Ölbrenner 3 m/s"},
         true,
         20,
         0.61f,
         {8, 12.5f, 0.1f, 999.9f, 0}},
    };
    // Records built by the program's own builder, so their bytes are what the program writes.
    std::vector<Test_Info_Rec> Records;
    for (const Plan& P : Plans) {
        Profile_Entry Entry;
        for (std::size_t I = 0; I < P.Texts.size(); ++I) {
            Entry.Texts[I] = P.Texts[I];
        }
        // The first plan gives 3 cans, the other two 20, more than the catches set.
        Entry.Num_Catch = P.Count;
        Entry.Catch_Spc = P.Spacing;
        // Catch_Vals is filled from index 1, leaving index 0 as it was.
        for (std::size_t K = 0; K < P.Catches.size(); ++K) {
            Entry.Catch_Vals[K + 1] = P.Catches[K];
        }
        // 10 for metric, 1000 for English.
        Entry.Depth_Round = P.Metric ? 10 : 1000;
        Entry.User_Created_Tag = State.Shell.User_Created_Tag;
        Test_Info_Rec Rec;
        // Filled with spaces, as Make_Record does, before the builder writes its fields.
        Rec.Bytes.fill(' ');
        Build_Profile_Record(Entry, Rec);
        Records.push_back(Rec);
    }
    Write_File(Dir.filePath("a.prf"), Records);
    std::string Before;
    // The bytes before any edit, compared after each save.
    ASSERT_TRUE(Read_File_Content(Dir.filePath("a.prf").toStdString(), Before));
    Profiles& W = Load();
    // Counts saves that report a line written; each record must give one.
    int Saved = 0;
    for (int Line = 0; Line < static_cast<int>(Records.size()); ++Line) {
        SCOPED_TRACE(Line);
        // Installed again each time through the loop, since each edit opens its own editor.
        Script->On_Modal([&](QDialog& D) {
            if (Profile_Test_Info* Ed = Editor_Of(D)) {
                Ed->Save_Profile_Record();
                // Saved_Line() is negative when nothing was written.
                Saved += Ed->Saved_Line() >= 0 ? 1 : 0;
            }
            return 0;
        });
        // Selects each record in turn and opens it in the editor.
        W.Lst_Recs->setCurrentItem(W.Lst_Recs->topLevelItem(Line));
        W.Edit_Profile();
        std::string After;
        ASSERT_TRUE(Read_File_Content(Dir.filePath("a.prf").toStdString(), After));
        // Reports only the first changed byte, with its record as At / 500 + 1.
        for (std::size_t At = 0; At < After.size() && At < Before.size(); ++At) {
            if (After[At] != Before[At]) {
                ADD_FAILURE() << "byte " << At << " of record " << At / 500 + 1 << " changed";
                break;
            }
        }
        // The size is checked apart, since the loop above stops at the shorter content.
        EXPECT_EQ(After.size(), Before.size());
    }
    EXPECT_EQ(Saved, static_cast<int>(Records.size()));
    // No save showed a message.
    EXPECT_TRUE(Script->Messages().empty());
}

// After the comparison, in an English session with a metric record shown,
// the window's list line and read-out use the metric record's own factors.
TEST_F(ProfilesWindow, ComparisonLeavesTheUnitsOfTheShownRecord) {
    // An English record and a metric one with pressure 300.
    Write_File(Dir.filePath("a.prf"),
               {Make_Record("Spray", "1", "40"), Make_Record("Metric", "2", "300", true)});
    Profiles& W = Load();
    // The session is English while a metric record is shown.
    State.Units.Unit_System = English_System;
    W.Lst_Recs->setCurrentItem(W.Lst_Recs->topLevelItem(1));
    W.Command1->click();
    // The metric record's pressure is given as written, 300.0, in an English session.
    EXPECT_EQ(W.Combo1->itemText(0), QStringLiteral("Metric M1 #8 @ 300.0"));
    Script->On_Modal([](QDialog& D) {
        D.reject();
        return 0;
    });
    // The comparison is opened and rejected.
    W.Cmd_Display->click();

    // Added again after the comparison, the record is still 300.0, not converted.
    W.Command1->click();
    EXPECT_EQ(W.Combo1->itemText(1), QStringLiteral("Metric M1 #8 @ 300.0"));
    // 2 m apart, the second can caught 28.0 mm in an hour.
    W.Pic_Prof_MouseMove(4.1, 0.1);
    // The read-out uses the metric record's own factor, not the English session's.
    EXPECT_EQ(W.Lbl_Ctch->text(), QStringLiteral("28.0 "));
}

} // namespace
} // namespace olpra
