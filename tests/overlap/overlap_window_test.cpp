/*
 * Drives the overlap window through its handlers, menus and toolbar buttons and checks the shared
 * program state, the messages and the windows each command opens. The OverlapWindow fixture writes
 * a profile file into a temporary directory, loads a record into the shared state as the profile
 * window would, and builds one window whose services record the printers made, the SC menu tick,
 * the unit menus and grid exports. test::Switched_Windows stands for other windows taking over the
 * shared state between activations, and Events.Of reads what the overlap window keeps as its own
 * evaluation. The Diagram fixture draws spacing diagrams on a recording canvas and checks heads,
 * circles and rectangles by colour and style. Result windows found among the top-level widgets are
 * taken into unique_ptrs, so each test deletes the windows it opened.
 */
#include "overlap/overlap_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <QClipboard>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "engine/units.h"
#include "overlap/grid_commands.h"
#include "overlap/multi_spc.h"
#include "overlap/multi_spc_params.h"
#include "overlap/overlap_print.h"
#include "overlap/print_all_rpts.h"
#include "overlap/spacing_diagram.h"
#include "platform/dialogs.h"
#include "platform/recording_canvas.h"
#include "profiles/profile_loader.h"
#include "profiles/profile_record.h"
#include "profiles/profile_records.h"
#include "profiles/profile_save.h"
#include "support/profile_fixtures.h"
#include "support/switched_windows.h"
#include "views/densogram_frm.h"
#include "views/histogram_frm.h"
#include "views/plot_frm.h"
#include "views/sliding_window.h"

namespace olpra {
namespace {

// Starts from the support fixture's record for the given arc and overrides name and minutes per
// revolution; the default of "2.0" is what the arc-assumption tests rescale (2.0 at 270 degrees
// becomes "2.7 " once 360 is assumed).
Test_Info_Rec Make_Record(const std::string& Name, const std::string& Arc,
                          const std::string& Minutes = "2.0") {
    Test_Info_Rec R = test::Profile_Record(Arc);
    R.Set(Test_Field::Sprinkler_Name, Name);
    R.Set(Test_Field::Mins_Per_Rev, Minutes);
    return R;
}

// A grid of one sprinkler, as the grid window reads it, and the request of
// its overlap.
Grid_State One_Sprinkler_Grid() {
    // The head stands at row and column 11, the middle of the 21 by 21 cells the grid window
    // reads.
    Grid_State G;
    G.Cur_Grid.Redim(0, 22, 0, 22, 500.0f);
    G.Grid_Rows = 21;
    G.Grid_Cols = 21;
    G.Head_Row = 11;
    G.Head_Col = 11;
    G.Grid_Type_Code = "2";
    return G;
}

// The measured data travel with the request as a shared const copy kept from the grid state, so
// the window evaluates the grid it was asked for even when State.Grid changes later.
Overlap_Source Grid_Request(const Grid_State& G) {
    Overlap_Source Source;
    // A full-grid source: the tests check that arc commands and the catchment spacing box are
    // disabled for it.
    Source.Kind = Source_Full_Grid;
    Source.Data_File = "one.grd";
    Source.Measured = std::make_shared<const Measured_Grid>(Keep_Measured_Grid(G));
    return Source;
}

// Holds one window per test, built lazily by Open; tests that loop over cases remove the file and
// reset Window so each case gets its first activation again.
class OverlapWindow : public testing::Test {
protected:
    OverlapWindow() {
        // Both the unit system code and the English unit texts are set, so every caption and label
        // below reads in feet.
        State.Units.Unit_System = English_System;
        Set_English_Units(State.Units);
        Path = (Dir.path() + "/test.prf").toStdString();
    }

    // Replaces the whole profile file; the next Open then reads from these records.
    void Write(const std::vector<Test_Info_Rec>& Records) {
        test::Write_Profile_File(Path, Records);
    }

    // Reads record No as the profile window does and asks for its overlap.
    Overlap& Open(const std::string& Arc, std::int16_t No = 1,
                  std::optional<float> Radius = std::nullopt) {
        // The default two records are written only when no file exists, so a test that wrote its
        // own records first keeps them.
        if (!std::filesystem::exists(Path)) {
            Write({Make_Record("ROTOR", Arc), Make_Record("SPRAY", "360")});
        }
        // Loads into the shared state exactly as the profile window would, before the window is
        // asked for the overlap.
        EXPECT_EQ(Load_Profile(Path, No, State.Cur_Test, State.Units, State.Profile),
                  Load_Status::Ok);
        // Overrides the record's radius after loading, e.g. 45.6, which the boxes show as "45.6"
        // and the radius label rounds to 46'.
        if (Radius) {
            State.Profile.Radius_Throw = *Radius;
        }
        State.Spacing.Data_Source = Source_Profile;
        // The window and its services are made once; later Opens only send a new request and
        // activate it again.
        if (!Window) {
            Overlap_Services Services;
            // These callbacks store into fixture fields so the tests can read what the window told
            // the menus.
            Services.Tick_SC_Menu = [this](std::int16_t Pct) { Ticked_SC = Pct; };
            Services.Enable_Unit_Menus = [this](bool On) { Unit_Menus = On; };
            // Each print the window starts asks this factory, so Printers_Made counts prints that
            // got as far as a printer.
            Services.Results.Make_Printer = [this] {
                ++Printers_Made;
                return std::make_unique<platform::Recording_Canvas>();
            };
            // Export is copied when the window is built: a test that sets it must reset Window and
            // Open again for it to take effect.
            Services.Export_Grid = Export;
            Window = std::make_unique<Overlap>(State, Services);
            Window->show();
            // Shown before Form_Load, as geometry-dependent checks (dialog positions from
            // frameGeometry) need a shown window.
            Window->Form_Load();
        }
        Overlap_Source Source;
        Source.Data_File = Path;
        Source.Record_No = No;
        Window->Request(Source);
        // Dialog_Init_Overlap marks the first activation: Form_Activate initialises from the
        // profile and sets it back to Dialog_Nothing.
        State.Shell.Dialog_Return = Dialog_Init_Overlap;
        Window->Form_Activate();
        return *Window;
    }

    // Sets the text directly, running no key or focus handler of the box: this is "typed without
    // Enter" throughout the tests.
    void Type_Into(int Box, const QString& Text) {
        Window->Txt_Spc_Param[static_cast<std::size_t>(Box)]->setText(Text);
    }
    bool Press_Enter(int Box) {
        // Character code 13 is the carriage return the Enter key delivers; the handler takes the
        // key by reference.
        int Key = 13;
        Window->Txt_Spc_Param_KeyPress(Box, Key);
        // The handler zeroes the key when it takes Enter, so true means the box accepted the Enter
        // press.
        return Key == 0;
    }
    QString Box(int I) const { return Window->Txt_Spc_Param[static_cast<std::size_t>(I)]->text(); }
    // Only the texts of the scripted message boxes, in the order they were shown.
    std::vector<QString> Messages() {
        std::vector<QString> Texts;
        for (const auto& M : Script->Messages()) {
            Texts.push_back(M.Text);
        }
        return Texts;
    }

    // The SC that an evaluation of the boxes and inputs gives from nothing,
    // for the record as the window holds it.
    float Fresh_SC(std::int16_t Type, const Spacing_Boxes& Boxes, const Overlap_Inputs& In) const {
        Program_State S = State;
        S.Grid = Grid_State{};
        S.Spacing.Spc_Type = Type;
        Read_Spacing_Boxes(S, Boxes);
        // A status other than Ok fails the calling test here, before the SC is compared.
        EXPECT_EQ(Evaluate_Overlap(S, In, nullptr, true), Overlap_Status::Ok);
        return S.Stats.Stat_SC;
    }

    // The densogram windows that commands opened, closed again.
    static std::vector<std::unique_ptr<Densogram_Frm>> Take_Densograms() {
        std::vector<std::unique_ptr<Densogram_Frm>> Out;
        for (QWidget* W : QApplication::topLevelWidgets()) {
            if (auto* D = qobject_cast<Densogram_Frm*>(W)) {
                Out.emplace_back(D);
            }
        }
        return Out;
    }

    // Declared first so the fixed screen outlives everything; Window is declared after State and
    // Script and is destroyed before them, as it holds the shared state.
    platform::Fixed_Screen Fixed{test::Screen_640()};
    QTemporaryDir Dir;
    std::string Path;
    Program_State State;
    // The scripted dialogs: messages, beeps and modal handlers go here instead of to the screen.
    platform::Scoped_Script Script;
    int Printers_Made = 0;
    std::unique_ptr<Overlap> Window;
    std::int16_t Ticked_SC = 0;
    // Stays empty until the window calls Enable_Unit_Menus, so a test can tell "never told" from
    // "told false".
    std::optional<bool> Unit_Menus;
    // The grid export dialog of windows opened from now on; none: Save Grid
    // is disabled.
    std::function<void(Program_State&, QPoint)> Export;
};

// Record fields are code page 1252 bytes: the caption shows them decoded and
// the comparison entry keeps them as bytes of the code page.
TEST_F(OverlapWindow, CaptionAndComparisonEntryKeepTheRecordsCodePage) {
    // The name holds a byte above 127 as the record file stores it.
    Write({Make_Record("D\xFCse", "360")});
    Overlap& W = Open("360");
    EXPECT_EQ(W.windowTitle(), QStringLiteral("Overlap - D\u00FCse B2 #8 @ 50.0 psi"));
    Type_Into(1, QStringLiteral("40"));
    Type_Into(2, QStringLiteral("40"));
    // Boxes 1 and 2 at 40 give a spacing the add accepts, so exactly one entry is made.
    W.Mnu_Add_Click();
    ASSERT_EQ(State.Compare.Compare_Count, 1);
    EXPECT_EQ(State.Compare.Compare_List.back().Description, "Overlap - D\xFCse B2 #8 @ 50.0 psi");
}

// Watches the events that reach the input boxes of a window while it is
// being built and, at each, whether the boxes its event filter compares
// with are either not built yet (null) or built: never left undefined.
class Box_Members_Watch : public QObject {
public:
    // Holds the address of the object under construction and reads only its box members, comparing
    // pointers without calling through them.
    explicit Box_Members_Watch(const Overlap* Building) : Building_(Building) {}

    int Events_Seen = 0;
    int Undefined_Seen = 0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        (void)Event;
        // Events to anything other than a line edit inside the window pass untouched.
        if (qobject_cast<QLineEdit*>(Watched) == nullptr || !Inside(Watched)) {
            return false;
        }
        ++Events_Seen;
        // The boxes that exist so far are the window's QLineEdit children; a compared pointer that
        // is non-null yet not among them holds leftover bytes.
        const QList<QLineEdit*> Built = Building_->findChildren<QLineEdit*>();
        std::vector<const QLineEdit*> Compared{Building_->Txt_SC, Building_->Txt_OVS};
        // Boxes 1 to 4 are the spacing boxes the window's own filter compares with, besides the SC
        // and catchment spacing boxes.
        for (int I = 1; I <= 4; ++I) {
            Compared.push_back(Building_->Txt_Spc_Param[static_cast<std::size_t>(I)]);
        }
        for (const QLineEdit* Box : Compared) {
            if (Box != nullptr && !Built.contains(Box)) {
                ++Undefined_Seen;
            }
        }
        // Always lets the event through, so watching does not change how the window is built.
        return false;
    }

private:
    // Walks the parent chain up to the window; the watched object itself counts as well.
    bool Inside(const QObject* Object) const {
        for (const QObject* P = Object; P != nullptr; P = P->parent()) {
            if (P == Building_) {
                return true;
            }
        }
        return false;
    }
    const Overlap* Building_;
};

// The window is built in memory that holds no null pointers, as a fresh
// allocation may: the boxes its event filter compares with are defined from
// the start, so that no event a box receives while the rest of the window is
// built makes the filter read an undefined member.
TEST_F(OverlapWindow, EventsWhileTheWindowIsBuiltFindItsBoxesDefined) {
    // Aligned raw storage for one window, freed with the matching aligned delete when the test
    // leaves the scope, after the explicit destructor call below.
    struct Raw_Memory {
        void* Bytes = ::operator new(sizeof(Overlap), std::align_val_t(alignof(Overlap)));
        ~Raw_Memory() { ::operator delete(Bytes, std::align_val_t(alignof(Overlap))); }
    } Memory;
    // A non-zero byte pattern: any box member read before the constructor sets it shows up as a
    // non-null pointer that is no child, where zeroed memory would pass as "not built yet".
    std::memset(Memory.Bytes, 0xA5, sizeof(Overlap));
    auto* Building = static_cast<Overlap*>(Memory.Bytes);
    // Installed on the application before construction and removed right after, so it sees exactly
    // the events sent while the window is built.
    Box_Members_Watch Watch(Building);
    qApp->installEventFilter(&Watch);
    // Placement new into the filled memory, with empty services as no command runs here.
    Overlap* Built = new (Memory.Bytes) Overlap(State, Overlap_Services{});
    qApp->removeEventFilter(&Watch);
    // The boxes see events (their own building, the layout's) while the
    // window is built.
    EXPECT_GT(Watch.Events_Seen, 0);
    EXPECT_EQ(Watch.Undefined_Seen, 0);
    // Typing into the first box once the window stands.
    Built->show();
    // Real key events after construction check that the filter lets typing through once the window
    // stands.
    QTest::keyClicks(Built->Txt_Spc_Param[1], QStringLiteral("12"));
    EXPECT_EQ(Built->Txt_Spc_Param[1]->text(), QStringLiteral("12"));
    // Placement new needs the explicit destructor; Raw_Memory then only frees the bytes.
    Built->~Overlap();
}

TEST_F(OverlapWindow, FirstActivationInitialisesFromTheProfile) {
    // Type is the spacing type constant; the menu entry for type T is Mnu_Type[T - 1].
    struct Case {
        const char* Arc;
        std::int16_t Type;
    };
    for (const Case& C : {Case{"90", Rectangular}, Case{"360", Rectangular},
                          Case{"89.9", Single_Head}, Case{"", Single_Head}}) {
        // A fresh file and window per case, so each case is a first activation with its own arc.
        std::filesystem::remove(Path);
        Window.reset();
        Overlap& W = Open(C.Arc, 1, 45.6f);
        EXPECT_EQ(State.Spacing.Spc_Type, C.Type) << C.Arc;
        EXPECT_TRUE(W.Mnu_Type[static_cast<std::size_t>(C.Type - 1)]->isChecked()) << C.Arc;
        EXPECT_EQ(W.windowTitle(), QStringLiteral("Overlap - ROTOR B2 #8 @ 50.0 psi"));
        // The label rounds 45.6 to the whole foot: 46'.
        EXPECT_EQ(W.Lbl_Radius->text(), QStringLiteral("Radius of Throw: 46'"));
        EXPECT_EQ(Box(1), QStringLiteral("45.6"));
        EXPECT_EQ(Box(2), QStringLiteral("45.6"));
        EXPECT_EQ(Box(4), QStringLiteral("45.6"));
        // The SC window box and its scroll bar start at 5 percent.
        EXPECT_EQ(W.Txt_SC->text(), QStringLiteral("5"));
        EXPECT_EQ(W.VScroll1->value(), 5);
        EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Nothing);
    }
    // The unit menus stay disabled while the window is open and come back on Form_Unload.
    EXPECT_EQ(Unit_Menus, false);
    Window->Form_Unload();
    EXPECT_EQ(Unit_Menus, true);
}

TEST_F(OverlapWindow, ReactivationKeepsTheInputsAndReadsItsOwnRecordAgain) {
    Overlap& W = Open("360");
    // Index 1 selects Triangular (Mnu_Type[1] is checked later); indexes are one less than the
    // type constants.
    W.Set_Type(1);
    Type_Into(1, QStringLiteral("30"));
    Type_Into(2, QStringLiteral("26"));
    // Enter commits the laterals; box 1 stays as typed and still counts as the window's input.
    Press_Enter(2);
    W.Mnu_180_Click();
    ASSERT_EQ(State.Reports.Assumed_Arc, 180);
    // Enroll lets Events switch the shared state to this window's own evaluation around each In
    // call.
    test::Switched_Windows Events(State);
    Events.Enroll(W);
    Events.In(W, [&W] { W.Form_Deactivate(); });

    // Another window reads the second record and changes its inputs.
    ASSERT_EQ(Load_Profile(Path, 2, State.Cur_Test, State.Units, State.Profile), Load_Status::Ok);
    State.Spacing.Spc_Type = Rectangular;
    State.Spacing.Head_Spc = 99;
    Events.In(W, [&W] { W.Form_Activate(); });

    const Kept_Evaluation Own = Events.Of(W);
    // On reactivation the window reads its own record 1 again and keeps its typed 30 by 26
    // triangular inputs.
    EXPECT_EQ(Own.Cur_Test.Get(Test_Field::Sprinkler_Name).substr(0, 5), "ROTOR");
    EXPECT_EQ(Own.Cur_Test.Get(Test_Field::Degree_Of_Arc).substr(0, 3), "360");
    EXPECT_EQ(Own.Spacing.Spc_Type, Triangular);
    EXPECT_FLOAT_EQ(Own.Spacing.Head_Spc, 30.0f);
    EXPECT_FLOAT_EQ(Own.Spacing.Lat_Spc, 26.0f);
    // Reading the record again drops the 180 assumption, and the menu and toolbar show it
    // unchecked.
    EXPECT_EQ(Own.Reports.Assumed_Arc, 0);
    EXPECT_FALSE(W.Mnu_180->isChecked());
    EXPECT_FALSE(W.Buttons[QStringLiteral("Assume 180")]->isChecked());
    EXPECT_TRUE(W.Mnu_Type[1]->isChecked());
    // The other window's inputs are its own.
    EXPECT_EQ(State.Spacing.Spc_Type, Rectangular);
    EXPECT_FLOAT_EQ(State.Spacing.Head_Spc, 99.0f);

    // The record's file went away: the reader's error shows and the window
    // stays with what it holds.
    Events.In(W, [&W] { W.Form_Deactivate(); });
    // The file goes away between deactivation and activation, so reading the record again fails.
    std::filesystem::remove(Path);
    Events.In(W, [&W] { W.Form_Activate(); });
    // One message titled OLPRA, the reader's own, and the kept type shows the window carried on
    // with what it held.
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Title, QStringLiteral("OLPRA"));
    EXPECT_EQ(Events.Of(W).Spacing.Spc_Type, Triangular);
}

// The profile window renumbers the records of the window's file while
// another window is active: the window follows its record, reads it again
// without a word and adds it, not the record that took its old number, to
// the comparison list.
TEST_F(OverlapWindow, ReactivationFollowsItsRecordThroughTheProfileWindowsWrites) {
    // Each case changes the file through the profile window's record functions so that record 2,
    // BRAVO, moves to another number.
    struct Case {
        const char* Name;
        std::function<void(Open_Profile&)> Change;
    };
    const Case Cases[] = {
        {"record in front deleted",
         [this](Open_Profile& Open) {
             // Deleting asks for confirmation; the scripted answer is queued before the call.
             Script->Answer(platform::Msg_Result::OK);
             // Deletes the first record: BRAVO becomes record 1 and CHARLIE takes number 2.
             ASSERT_EQ(Delete_Profile_Records(Open, {0}, 0).Status, Records_Status::Done);
         }},
        {"record pasted in front",
         [](Open_Profile& Open) {
             Copied_Profiles Copied;
             // Copies CHARLIE, the third record, and pastes it in front, so BRAVO becomes record
             // 3.
             ASSERT_EQ(Copy_Profile_Records(Open, {2}, Copied), 1);
             ASSERT_EQ(Paste_Profile_Records(Open, Copied, 0).Status, Records_Status::Done);
         }},
        {"record inserted in front",
         [](Open_Profile& Open) {
             // Inserts a new record at the front, so BRAVO becomes record 3.
             ASSERT_TRUE(
                 Write_Profile_Record(Open, Make_Record("DELTA", "360"), Save_Mode::Insert, 0).Ok);
         }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Window.reset();
        // A clean comparison list per case, so the entry checked is this case's only one.
        State.Compare = Compare_State{};
        Write({Make_Record("ALPHA", "360"), Make_Record("BRAVO", "360"),
               Make_Record("CHARLIE", "360")});
        // The window opens on record 2, BRAVO.
        Overlap& W = Open("360", 2);
        const QString Caption = W.windowTitle();
        ASSERT_EQ(Caption, QStringLiteral("Overlap - BRAVO B2 #8 @ 50.0 psi"));
        Type_Into(1, QStringLiteral("40"));
        Type_Into(2, QStringLiteral("40"));
        W.Form_Deactivate();

        // The profile window shows another record and changes the file.
        ASSERT_EQ(Load_Profile(Path, 1, State.Cur_Test, State.Units, State.Profile),
                  Load_Status::Ok);
        Open_Profile File;
        File.Prof_File_Path = Path;
        ASSERT_TRUE(File.File.Open(Path));
        // The count is taken from the open file, as the record functions work from it.
        File.Prof_Rec_Count = static_cast<std::int16_t>(File.File.Record_Count());
        C.Change(File);
        File.File.Close();
        // Only messages shown by the activation below are then counted.
        Script->Clear_Log();

        W.Form_Activate();
        EXPECT_TRUE(Messages().empty()) << Messages()[0].toStdString();
        EXPECT_EQ(W.windowTitle(), Caption);
        // The window follows BRAVO to its new number, not the record that took number 2.
        EXPECT_EQ(State.Cur_Test.Get(Test_Field::Sprinkler_Name).substr(0, 5), "BRAVO");
        W.Mnu_Add_Click();
        ASSERT_EQ(State.Compare.Compare_Count, 1);
        EXPECT_EQ(State.Compare.Compare_List.back().Description, Caption.toStdString());
    }
}

// Data that cannot be read again when the window comes back (its file was
// renamed) are reported, and the window goes on with its own evaluation:
// its caption, its statistics and its comparison entry stay those of its
// record, never those of the record another window left in force.
TEST_F(OverlapWindow, AFailedReadingOnActivationKeepsTheWindowsOwnEvaluation) {
    // A second record whose evaluation differs from ROTOR's, so an entry or statistic taken from
    // it would show.
    Test_Info_Rec Spray = Make_Record("SPRAY", "360");
    Spray.Set(Test_Field::Flow_Rate, "1.2");
    for (int K = 0; K <= 20; ++K) {
        // Catch slots 0 to 7 fall from 400 by 40 each (slot 7 is 120), slots 8 to 20 hold 40; each
        // value ends with a carriage return.
        Spray.Set_Catch_Slot(K, std::to_string(K < 8 ? 400 - 40 * K : 40) + "\r");
    }
    Write({Make_Record("ROTOR", "360"), Spray});
    Overlap& W = Open("360", 1);
    const QString Caption = W.windowTitle();
    Type_Into(1, QStringLiteral("40"));
    Type_Into(2, QStringLiteral("40"));
    W.Mnu_Add_Click();
    ASSERT_EQ(State.Compare.Compare_Count, 1);
    // Kept for comparison with the entry added after the failed reading.
    const Compare_Entry Own = State.Compare.Compare_List.back();
    const float Own_CU = State.Stats.Stat_CU;
    test::Switched_Windows Events(State);
    Events.Enroll(W);
    Events.In(W, [&W] { W.Form_Deactivate(); });

    // The profile window shows the other record; the file is renamed.
    ASSERT_EQ(Load_Profile(Path, 2, State.Cur_Test, State.Units, State.Profile), Load_Status::Ok);
    // Renamed rather than removed, so the file exists under another name and the window's path no
    // longer opens.
    std::filesystem::rename(Path, Path + ".old");
    Script->Clear_Log();
    Events.In(W, [&W] { W.Form_Activate(); });
    ASSERT_EQ(Messages().size(), 1u);
    // The message names the file that cannot be opened; the caption stays the window's own.
    EXPECT_EQ(Messages()[0], QStringLiteral("The profile file cannot be opened."));
    EXPECT_EQ(W.windowTitle(), Caption);
    EXPECT_EQ(Events.Of(W).Cur_Test.Get(Test_Field::Sprinkler_Name).substr(0, 5), "ROTOR");

    Events.In(W, [&W] { W.Mnu_Add_Click(); });
    ASSERT_EQ(State.Compare.Compare_Count, 2);
    // Adding again gives an entry equal to the first, so the window's own evaluation was used, not
    // SPRAY's.
    EXPECT_EQ(State.Compare.Compare_List.back(), Own);
    EXPECT_FLOAT_EQ(Events.Of(W).Stats.Stat_CU, Own_CU);
    // The profile window's record is its own still.
    EXPECT_EQ(State.Cur_Test.Get(Test_Field::Sprinkler_Name).substr(0, 5), "SPRAY");
}

TEST_F(OverlapWindow, EachTypeChecksTheArcAndFallsBackWhereItShould) {
    struct Case {
        // Case: record arc, Set_Type index, messages expected in order, and the type left in
        // force.
        const char* Arc;
        int Index;
        std::vector<QString> Messages;
        std::int16_t Type;
    };
    const QString Rect =
        QStringLiteral("Sprinkler arc must be at least 90 degrees for a rectangular spacing");
    const QString Tri =
        QStringLiteral("Sprinkler arc must be at least 180 degrees for a triangular spacing");
    const std::vector<Case> Cases = {
        {"180", 1, {}, Triangular},
        {"180", 2, {}, Equilateral},
        {"180", 3, {}, Offset},
        {"180",
         4,
         {QStringLiteral("Sprinkler arc must be 360 degrees for a single row spacing")},
         Rectangular},
        {"200",
         6,
         {QStringLiteral("Sprinkler arc must be 360 degrees for a double row spacing")},
         Rectangular},
        {"90", 1, {Tri}, Rectangular},
        {"45", 1, {Tri, Rect}, Single_Head},
        {"45",
         3,
         {QStringLiteral("Sprinkler arc must be at least 180 degrees for an offset spacing")},
         Single_Head},
        {"45", 0, {Rect}, Single_Head},
        {"0", 5, {}, Single_Head},
        {"400", 4, {}, Single_Row},
    };
    for (const Case& C : Cases) {
        std::filesystem::remove(Path);
        Window.reset();
        Overlap& W = Open(C.Arc);
        // The log is cleared after opening, so only Set_Type's messages and beeps count.
        Script->Clear_Log();
        W.Set_Type(C.Index);
        EXPECT_EQ(Messages(), C.Messages) << C.Arc << " " << C.Index;
        // Each refusal message comes with one beep.
        EXPECT_EQ(Script->Beeps(), static_cast<int>(C.Messages.size()));
        EXPECT_EQ(State.Spacing.Spc_Type, C.Type) << C.Arc << " " << C.Index;
        // The menu and the toolbar show the type in force.
        for (int I = 0; I < 7; ++I) {
            EXPECT_EQ(W.Mnu_Type[static_cast<std::size_t>(I)]->isChecked(), I == C.Type - 1);
        }
        // Adding, multiple spacings, the SC command and the type frame are enabled for every type
        // but Single Head.
        const bool Single = C.Type == Single_Head;
        EXPECT_EQ(Overlap::Wanted(W.Mnu_Add), !Single);
        EXPECT_EQ(Overlap::Wanted(W.Buttons[QStringLiteral("Multiple Spacings")]), !Single);
        EXPECT_EQ(Overlap::Wanted(W.Mnu_SC), !Single);
        EXPECT_EQ(W.Frm_Spc_Type->isEnabled(), !Single);
    }
}

TEST_F(OverlapWindow, DerivedDistancesAndTheRepeatingOffsetName) {
    // Radius 42 is above the 40-foot spacings used, so none of the boxes below meets a limit.
    Overlap& W = Open("360", 1, 42.0f);
    // Equilateral: the laterals follow the heads, 40 times the square root of 3 over 2 = 34.64,
    // and the offset is half the heads, 20.0.
    W.Set_Type(2);
    Type_Into(1, QStringLiteral("40"));
    EXPECT_TRUE(Press_Enter(1));
    EXPECT_EQ(Box(2), QStringLiteral("34.64"));
    EXPECT_EQ(Box(3), QStringLiteral("20.0"));
    // The derived laterals box takes no typing for Equilateral.
    EXPECT_FALSE(W.Txt_Spc_Param[2]->isEnabled());

    W.Set_Type(1);
    Type_Into(1, QStringLiteral("30"));
    // Triangular derives its offset on leaving the box as well as on Enter: 30 gives 15.0.
    W.Txt_Spc_Param_LostFocus(1);
    EXPECT_EQ(Box(3), QStringLiteral("15.0"));
    EXPECT_FLOAT_EQ(State.Spacing.Offset_Dist, 15.0f);

    W.Set_Type(3);
    // The "Repeating" box is enabled for the Offset type.
    EXPECT_TRUE(W.Chk_Offset->isEnabled());
    W.Chk_Offset->setChecked(true);
    W.Chk_Offset_Click();
    EXPECT_EQ(State.Spacing.Repeat_Offset, 1);
    // Going back to Rectangular clears the repeating flag and zeroes the offset, in the box and
    // the state.
    W.Set_Type(0);
    EXPECT_FALSE(W.Chk_Offset->isChecked());
    EXPECT_EQ(State.Spacing.Repeat_Offset, 0);
    EXPECT_EQ(Box(3), QStringLiteral("0"));
    EXPECT_FLOAT_EQ(State.Spacing.Offset_Dist, 0.0f);
}

TEST_F(OverlapWindow, SpacingBoxesHoldTheirLimits) {
    const QString Upper = QStringLiteral("Spacing limited to 100 feet  ");
    const QString Lower = QStringLiteral("Spacing limited to 5 feet  ");
    struct Case {
        // Set_Type index.
        int Index; // spacing type
        int Box;
        const char* Text;
        bool On_Enter; // else on leaving the box
        // Empty when the value is accepted; otherwise the one message expected.
        std::optional<QString> Message;
        // What the box shows afterwards: the accepted text or the value it fell back to.
        const char* After;
        // Typed into box 2 before the value under test, as some checks compare with the laterals.
        const char* Laterals = "40"; // box 2, typed first
    };
    const QString Off = QString::fromStdString(Offset_Message());
    const QString Width = QString::fromStdString(Pattern_Width_Message());
    const std::vector<Case> Cases = {
        {0, 1, "100", true, {}, "100"},
        {0, 1, "100.5", true, Upper, "40"},
        {0, 2, "5", true, {}, "5"},
        {0, 2, "4.9", true, Lower, "40"},
        {0, 1, "4.9", false, Lower, "40"},
        {1, 1, "4", true, Lower, "40"},
        {3, 3, "101", true, Upper, "0"},
        {3, 3, "101", false, Upper, "0"},
        {3, 3, "1", true, {}, "1"},
        {4, 1, "1", true, {}, "1"},
        {4, 1, "1", false, {}, "1"},
        {6, 4, "4", true, {}, "4", "4"},
        {6, 4, "4", false, Lower, "40", "4"},
        // The offset lies below the distance between heads (the record's
        // radius of throw, 41), the pattern width holds both laterals.
        {3, 3, "39.9", true, {}, "39.9"},
        {3, 3, "60", true, Off, "0"},
        {3, 3, "60", false, Off, "0"},
        {6, 3, "45", true, Off, "0"},
        {6, 4, "40", true, {}, "40"},
        {6, 4, "20", true, Width, "40"},
        {6, 4, "59", false, Width, "60", "60"},
    };
    for (const Case& C : Cases) {
        std::filesystem::remove(Path);
        Window.reset();
        Overlap& W = Open("360", 1);
        // A catchment spacing of 1 foot and a radius of 40 feet: the limits
        // are 100 and 5 feet.
        State.Profile.Catch_Spc = 1.0f;
        State.Profile.Radius_Throw = 40.0f;
        W.Set_Type(C.Index);
        Script->Clear_Log();
        Type_Into(2, QString::fromLatin1(C.Laterals));
        Type_Into(C.Box, QString::fromLatin1(C.Text));
        if (C.On_Enter) {
            EXPECT_TRUE(Press_Enter(C.Box));
        } else {
            W.Txt_Spc_Param_LostFocus(C.Box);
        }
        const auto Shown = Messages();
        if (C.Message) {
            ASSERT_EQ(Shown.size(), 1u) << C.Text;
            EXPECT_EQ(Shown[0], *C.Message);
            // Limit and pattern messages carry the window's title, "Overlap".
            EXPECT_EQ(Script->Messages()[0].Title, QStringLiteral("Overlap"));
        } else {
            EXPECT_TRUE(Shown.empty()) << C.Text;
        }
        EXPECT_EQ(Box(C.Box), QString::fromLatin1(C.After)) << C.Index << " " << C.Text;
    }
}

TEST_F(OverlapWindow, KeysThatCannotBeTypedAreDiscarded) {
    Overlap& W = Open("360");
    // A minus sign, a comma, a space and a letter are taken out of both the spacing boxes and the
    // SC box.
    for (int Ch : {'-', ',', ' ', 'a'}) {
        int Key = Ch;
        W.Txt_Spc_Param_KeyPress(1, Key);
        EXPECT_EQ(Key, 0) << Ch;
        Key = Ch;
        W.Txt_SC_KeyPress(Key);
        EXPECT_EQ(Key, 0);
    }
    // Digits, the decimal point and backspace (code 8) pass in a spacing box.
    for (int Ch : {int{'7'}, int{'.'}, 8}) {
        int Key = Ch;
        W.Txt_Spc_Param_KeyPress(1, Key);
        EXPECT_EQ(Key, Ch);
    }
    int Dot = '.';
    // The SC window is a whole percentage, so its box takes no decimal point.
    W.Txt_SC_KeyPress(Dot);
    EXPECT_EQ(Dot, 0);
}

TEST_F(OverlapWindow, ScWindowBoxTakesOneToTen) {
    Overlap& W = Open("360");
    // Setting the text alone updates the setting and ticks the SC menu through the service
    // callback.
    W.Txt_SC->setText(QStringLiteral("10"));
    EXPECT_EQ(State.Settings.SC_Window_Pct, 10);
    EXPECT_EQ(Ticked_SC, 10);
    Script->Clear_Log();
    // An empty box is outside 1 to 10: the message shows and the box goes back to the last valid
    // 10.
    W.Txt_SC->setText(QString());
    EXPECT_EQ(Messages(),
              std::vector<QString>{QStringLiteral("SC window must be between 1 and 10")});
    EXPECT_EQ(W.Txt_SC->text(), QStringLiteral("10"));
    EXPECT_EQ(State.Settings.SC_Window_Pct, 10);
    // The scroll bar drives the box and the setting.
    W.VScroll1->setValue(3);
    EXPECT_EQ(W.Txt_SC->text(), QStringLiteral("3"));
    EXPECT_EQ(State.Settings.SC_Window_Pct, 3);
    W.Slider1->setValue(6);
    // The density slider's label shows a percentage, and "Max" at the top position 10.
    EXPECT_EQ(W.Lbl_Dens->text(), QStringLiteral("120%"));
    W.Slider1->setValue(10);
    EXPECT_EQ(W.Lbl_Dens->text(), QStringLiteral("Max"));
}

TEST_F(OverlapWindow, ArcAssumptionsRescaleTheProfileOnce) {
    // Record arc 270 with the default 2.0 minutes per revolution.
    Overlap& W = Open("270", 1);
    const float First = State.Profile.Catch_Vals[1];
    W.Mnu_180_Click();
    // Assuming 180 divides the rates by 180/270, so each rate grows by half.
    EXPECT_FLOAT_EQ(State.Profile.Catch_Vals[1], First / (180.0f / 270.0f));
    EXPECT_EQ(State.Cur_Test.Get(Test_Field::Degree_Of_Arc), "180 ");
    // The minutes scale the same way and keep four characters: 2.0 times 180/270 = 1.33 gives "1.3
    // ".
    EXPECT_EQ(State.Cur_Test.Get(Test_Field::Mins_Per_Rev), "1.3 ");
    EXPECT_EQ(State.Reports.Assumed_Arc, 180);
    EXPECT_TRUE(W.Mnu_180->isChecked());
    EXPECT_TRUE(W.Buttons[QStringLiteral("Assume 180")]->isChecked());

    const float After_180 = State.Profile.Catch_Vals[1];
    W.Mnu_180_Click();
    // Assuming the arc already in force only beeps and leaves the rates as they are.
    EXPECT_EQ(Script->Beeps(), 1);
    EXPECT_EQ(State.Profile.Catch_Vals[1], After_180);

    W.Toolbar2_ButtonClick(QStringLiteral("Assume 360"));
    // 360 is scaled from the 180 now in force: rates halve and the stored 1.3 minutes double to
    // "2.6 ", not 2.0 times 360/270.
    EXPECT_FLOAT_EQ(State.Profile.Catch_Vals[1], After_180 / 2.0f);
    EXPECT_EQ(State.Cur_Test.Get(Test_Field::Mins_Per_Rev), "2.6 ");
    EXPECT_TRUE(W.Mnu_360->isChecked());
    EXPECT_FALSE(W.Mnu_180->isChecked());

    // Without an arc there is nothing to scale from.
    std::filesystem::remove(Path);
    Window.reset();
    // A record with an empty arc gives nothing to scale from.
    Overlap& Bare = Open("");
    Script->Clear_Log();
    const float Before = State.Profile.Catch_Vals[1];
    Bare.Mnu_360_Click();
    // One message, the rates untouched and no arc assumed.
    EXPECT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(State.Profile.Catch_Vals[1], Before);
    EXPECT_EQ(State.Reports.Assumed_Arc, 0);
}

TEST_F(OverlapWindow, LongMinutesPerRevolutionKeepTheirFirstFourCharacters) {
    std::filesystem::remove(Path);
    Write({Make_Record("ROTOR", "90", "60")});
    Overlap& W = Open("90");
    W.Mnu_360_Click();
    // 60 minutes at 90 degrees times 4 is 240; the field keeps its first four characters, "240.".
    EXPECT_EQ(State.Cur_Test.Get(Test_Field::Mins_Per_Rev), "240.");
}

// The window evaluates the data it was asked for: a grid's overlap has no
// arc commands, whatever data the evaluation in force was read from.
TEST_F(OverlapWindow, GridSourcesHaveNoArcCommandsAndTheButtonsOnlyBeep) {
    Overlap& W = Open("360");
    ASSERT_EQ(State.Spacing.Data_Source, Source_Profile);
    // The shared state now holds a one-sprinkler grid, and the window is asked for that grid's
    // overlap.
    State.Grid = One_Sprinkler_Grid();
    W.Request(Grid_Request(State.Grid));
    // Marks the activation as a first one, so the window initialises from the new source.
    State.Shell.Dialog_Return = Dialog_Init_Overlap;
    W.Form_Activate();
    EXPECT_EQ(State.Spacing.Data_Source, Source_Full_Grid);
    // A grid has no arc to assume and no catchment spacing box to type.
    EXPECT_FALSE(W.Mnu_180->isEnabled());
    EXPECT_FALSE(W.Txt_OVS->isEnabled());
    W.Toolbar2_ButtonClick(QStringLiteral("Assume 180"));
    EXPECT_EQ(Script->Beeps(), 1);
    // The toolbar button only beeps: no arc is assumed and the button does not stay checked.
    EXPECT_EQ(State.Reports.Assumed_Arc, 0);
    EXPECT_FALSE(W.Buttons[QStringLiteral("Assume 180")]->isChecked());
}

TEST_F(OverlapWindow, ComparisonEntriesNameTheSpacingAsTyped) {
    struct Case {
        int Index;
        const char* Heads;
        const char* Laterals;
        const char* Offset;
        std::string Spacing_Text;
    };
    const std::vector<Case> Cases = {
        {1, "30", "26", "", "30.0 x 26.0"},          {2, "40", "12", "", "40.0 x 34.6"},
        {3, "40", "35", "10", "40.0 x 35.0 x 10.0"}, {0, "40", "35", "", "40.0 x 35.0"},
        {4, "12.5", "40", "", "12.5 x 40.0"},
    };
    Overlap& W = Open("360");
    for (const Case& C : Cases) {
        W.Set_Type(C.Index);
        Type_Into(1, QString::fromLatin1(C.Heads));
        Type_Into(2, QString::fromLatin1(C.Laterals));
        // The offset is typed only when the case gives one.
        if (*C.Offset != 0) {
            Type_Into(3, QString::fromLatin1(C.Offset));
        }
        W.Mnu_Add_Click();
        ASSERT_TRUE(Script->Messages().empty()) << Script->Messages()[0].Text.toStdString();
        const Compare_Entry& E = State.Compare.Compare_List.back();
        EXPECT_EQ(E.Spacing_Text, C.Spacing_Text);
        // The entry's system type is the type constant, one more than the Set_Type index.
        EXPECT_EQ(E.System_Type, C.Index + 1);
        // The SC window in force, 5 percent, as the entry writes it.
        EXPECT_EQ(E.SC_Window_Text, " (5%)");
        EXPECT_EQ(E.Description, W.windowTitle().toStdString());
        // The entry keeps the SC rounded to two decimals.
        EXPECT_FLOAT_EQ(E.SC, std::round(State.Stats.Stat_SC * 100.0f) / 100.0f);
        if (C.Index == 2) {
            // Adding an Equilateral spacing writes its derived offset into box 3.
            EXPECT_EQ(Box(3), QStringLiteral("20.0")); // the offset the entry used
        }
    }
    EXPECT_EQ(State.Compare.Compare_Count, 5);

    // Single Head adds nothing; a spacing beyond the limits adds nothing.
    W.Set_Type(5);
    W.Mnu_Add_Click();
    W.Set_Type(0);
    Type_Into(1, QStringLiteral("5000"));
    W.Mnu_Add_Click();
    EXPECT_EQ(State.Compare.Compare_Count, 5);
    EXPECT_EQ(Script->Messages().size(), 1u);
}

TEST_F(OverlapWindow, EveryCommandEvaluatesTheInputsTheWindowShowsNow) {
    // Each seam: a command makes its pattern, an input changes by a path that
    // runs no handler of the spacing boxes (typing without Enter before a
    // toolbar button, which takes no focus; the catchment spacing box and its
    // switch; the "Repeating" box; the type menu; an arc assumption), and the
    // next command must evaluate what the window shows then.
    struct Case {
        // Names the seam for SCOPED_TRACE.
        const char* What;
        int Index; // spacing type
        // Box texts 0 to 4 before the change; index 0 is unused.
        Spacing_Boxes Before;
        std::function<void(Overlap&)> Change;
        Spacing_Boxes After;
        // The catchment spacing and repeating inputs the window should evaluate after the change.
        Overlap_Inputs Inputs_After;
        std::string Spacing_Text;
    };
    const Overlap_Inputs Automatic;
    // Manual catchment spacing at 1.5; the third field is the repeating flag, as the "repeating
    // offset ticked" case gives it as 1.
    const Overlap_Inputs Manual{true, "1.5", 0};
    const std::vector<Case> Cases = {
        {"heads typed without Enter",
         0,
         {"", "40", "40", "0", ""},
         [](Overlap& W) { W.Txt_Spc_Param[1]->setText(QStringLiteral("24")); },
         {"", "24", "40", "0", ""},
         Automatic,
         "24.0 x 40.0"},
        {"laterals typed without Enter",
         0,
         {"", "40", "40", "0", ""},
         [](Overlap& W) { W.Txt_Spc_Param[2]->setText(QStringLiteral("30")); },
         {"", "40", "30", "0", ""},
         Automatic,
         "40.0 x 30.0"},
        {"manual catchment spacing typed",
         0,
         {"", "40", "40", "0", ""},
         [](Overlap& W) {
             // The manual option and its text change with no spacing-box handler running.
             W.Opt_OVS[1]->setChecked(true);
             W.Txt_OVS->setText(QStringLiteral("1.5"));
         },
         {"", "40", "40", "0", ""},
         Manual,
         "40.0 x 40.0"},
        {"back to the automatic catchment spacing",
         0,
         {"", "40", "40", "0", ""},
         [](Overlap& W) {
             W.Opt_OVS[1]->setChecked(true);
             W.Txt_OVS->setText(QStringLiteral("1.5"));
             // Adds once with the manual spacing so the change back to automatic is measured
             // against it.
             W.Mnu_Add_Click();
             W.Opt_OVS[0]->setChecked(true);
         },
         {"", "40", "40", "0", ""},
         Automatic,
         "40.0 x 40.0"},
        {"repeating offset ticked",
         3,
         {"", "40", "30", "10", ""},
         [](Overlap& W) { W.Chk_Offset->setChecked(true); },
         {"", "40", "30", "10", ""},
         Overlap_Inputs{false, "", 1},
         "40.0 x 30.0 x 10.0"},
        {"type chosen from the menu",
         0,
         {"", "40", "30", "0", ""},
         [](Overlap& W) { W.Mnu_Type[1]->trigger(); },
         {"", "40", "30", "", ""},
         Automatic,
         "40.0 x 30.0"},
        {"arc assumed",
         0,
         {"", "40", "40", "0", ""},
         [](Overlap& W) { W.Mnu_180_Click(); },
         {"", "40", "40", "0", ""},
         Automatic,
         "40.0 x 40.0"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        std::filesystem::remove(Path);
        Window.reset();
        Overlap& W = Open("360", 1);
        W.Set_Type(C.Index);
        // Only enabled boxes are typed, as derived boxes take no typing.
        for (int I = 1; I <= 3; ++I) {
            if (W.Txt_Spc_Param[static_cast<std::size_t>(I)]->isEnabled()) {
                Type_Into(I, QString::fromStdString(C.Before[static_cast<std::size_t>(I)]));
            }
        }
        // The first add builds a pattern from the boxes as typed.
        W.Toolbar3_ButtonClick(QStringLiteral("Add to RQK"));
        C.Change(W);
        // Read after the change: it is the SC of the pattern the window held before the second
        // command.
        const float First = State.Stats.Stat_SC;
        W.Toolbar3_ButtonClick(QStringLiteral("Add to RQK"));
        ASSERT_TRUE(Script->Messages().empty()) << Script->Messages()[0].Text.toStdString();
        const float Expected = Fresh_SC(State.Spacing.Spc_Type, C.After, C.Inputs_After);
        // Makes sure the change alters the SC, so a second add that reused the old pattern would
        // fail here.
        EXPECT_NE(Expected, First) << "the change must change the pattern";
        // Exact equality: the second add must give what a fresh evaluation of the new inputs
        // gives.
        EXPECT_EQ(State.Stats.Stat_SC, Expected);
        EXPECT_EQ(State.Compare.Compare_List.back().Spacing_Text, C.Spacing_Text);
    }
}

TEST_F(OverlapWindow, ADensogramAfterTypingShowsTheTypedSpacing) {
    Overlap& W = Open("360", 1);
    Type_Into(1, QStringLiteral("40"));
    Type_Into(2, QStringLiteral("40"));
    // The first densogram builds the 40 by 40 pattern; the second follows typing 20 into box 1
    // without Enter.
    W.Toolbar3_ButtonClick(QStringLiteral("Densogram"));
    Type_Into(1, QStringLiteral("20"));
    W.Toolbar3_ButtonClick(QStringLiteral("Densogram"));
    ASSERT_TRUE(Script->Messages().empty()) << Script->Messages()[0].Text.toStdString();
    // Owning the windows deletes them at the end of the test.
    auto Windows = Take_Densograms();
    ASSERT_EQ(Windows.size(), 2u);
    const float Expected = Fresh_SC(Rectangular, {"", "20", "40", "0", ""}, {});
    EXPECT_EQ(State.Stats.Stat_SC, Expected);
    bool Captioned = false;
    for (const auto& D : Windows) {
        // One of the two densograms must carry the typed 20 by 40 in its caption.
        Captioned = Captioned || D->windowTitle().contains(QStringLiteral(" 20.0 x 40.0 "));
        if (D->windowTitle().contains(QStringLiteral(" 20.0 x 40.0 "))) {
            // That window's snapshot holds the head spacing it was drawn with.
            EXPECT_EQ(D->Snapshot.Head_Spc, 20.0f);
        }
    }
    EXPECT_TRUE(Captioned);
}

TEST_F(OverlapWindow, TheHistogramCommandOpensTheKindChosenForTheTypedSpacing) {
    Overlap& W = Open("360", 1);
    W.Set_Type(1); // Triangular: the offset box follows the heads
    Type_Into(1, QStringLiteral("40"));
    Type_Into(2, QStringLiteral("40"));
    ASSERT_TRUE(W.Buttons[QStringLiteral("Histogram")]->isEnabled());
    ASSERT_TRUE(W.Mnu_Histogram->isEnabled());
    // Owns each histogram window once found, so the next pass can tell the new one from the old.
    std::vector<std::unique_ptr<Histogram_Window>> Opened;
    for (const bool Percent : {true, false}) {
        // The percentage setting picks the histogram kind: true opens a HistogramA_Frm.
        State.Settings.Hist_Pct = Percent;
        // Typed without Enter before each command.
        Type_Into(1, QStringLiteral("30"));
        if (Percent) {
            W.Toolbar3_ButtonClick(QStringLiteral("Histogram"));
        } else {
            W.Mnu_Histogram->trigger();
        }
        ASSERT_TRUE(Script->Messages().empty()) << Script->Messages()[0].Text.toStdString();
        Histogram_Window* H = nullptr;
        for (QWidget* Top : QApplication::topLevelWidgets()) {
            if (auto* Found = qobject_cast<Histogram_Window*>(Top)) {
                // The new window is the top-level histogram not already owned.
                if (std::none_of(Opened.begin(), Opened.end(),
                                 [Found](const auto& O) { return O.get() == Found; })) {
                    H = Found;
                }
            }
        }
        ASSERT_NE(H, nullptr);
        Opened.emplace_back(H);
        EXPECT_EQ(qobject_cast<HistogramA_Frm*>(H) != nullptr, Percent);
        EXPECT_TRUE(H->windowTitle().startsWith(QStringLiteral("Hist. - Triangular 30.0 x 40.0 ")));
        // The command derives the Triangular offset from the 30-foot heads: 15.0.
        EXPECT_EQ(W.Txt_Spc_Param[3]->text(), QStringLiteral("15.0"));
    }
    // Not for a single head.
    W.Set_Type(5);
    EXPECT_FALSE(W.Buttons[QStringLiteral("Histogram")]->isEnabled());
    EXPECT_FALSE(W.Mnu_Histogram->isEnabled());
}

TEST_F(OverlapWindow, OffsetAndPatternWidthThatGiveWrongPatternsAreRefusedByEveryCommand) {
    struct Case {
        int Index;
        Spacing_Boxes Boxes;
        std::string Message;
    };
    const std::vector<Case> Cases = {
        {3, {"", "40", "30", "100", ""}, Offset_Message()},
        {3, {"", "40", "30", "40", ""}, Offset_Message()},
        {6, {"", "40", "60", "0", "20"}, Pattern_Width_Message()},
        {0, {"", "40", "0.000000001", "0", ""}, "Spacing limited to 5 feet  "},
    };
    Overlap& W = Open("360", 1);
    // Limits come from a 1-foot catchment spacing and a 40-foot radius, as in
    // SpacingBoxesHoldTheirLimits.
    State.Profile.Catch_Spc = 1.0f;
    State.Profile.Radius_Throw = 40.0f;
    for (const Case& C : Cases) {
        W.Set_Type(C.Index);
        for (int I = 1; I <= 4; ++I) {
            // Set directly, as a paste before the filter would have.
            W.Txt_Spc_Param[static_cast<std::size_t>(I)]->setValidator(nullptr);
            Type_Into(I, QString::fromStdString(C.Boxes[static_cast<std::size_t>(I)]));
        }
        Script->Clear_Log();
        const int Entries = State.Compare.Compare_Count;
        // Both commands run on the same boxes and must each refuse with the same message.
        W.Toolbar3_ButtonClick(QStringLiteral("Add to RQK"));
        W.Toolbar3_ButtonClick(QStringLiteral("Densogram"));
        EXPECT_EQ(State.Compare.Compare_Count, Entries);
        // The temporary vector deletes any densogram found; the check is that there was none.
        EXPECT_TRUE(Take_Densograms().empty());
        ASSERT_EQ(Messages().size(), 2u);
        EXPECT_EQ(Messages()[0].toStdString(), C.Message);
        EXPECT_EQ(Messages()[1].toStdString(), C.Message);
    }
}

TEST_F(OverlapWindow, PastedTextKeepsOnlyWhatTheKeysCouldType) {
    Overlap& W = Open("360", 1);
    W.Set_Type(3);
    struct Case {
        QLineEdit* Box;
        QString Pasted;
        QString Kept;
    };
    // Each box keeps only the characters its keys could type: signs, commas, spaces, letters and
    // the percent sign go, digits and the point stay.
    const std::vector<Case> Cases = {
        {W.Txt_Spc_Param[3], QStringLiteral("-30"), QStringLiteral("30")},
        {W.Txt_Spc_Param[1], QStringLiteral("-400"), QStringLiteral("400")},
        {W.Txt_Spc_Param[2], QStringLiteral("1,5 ft"), QStringLiteral("15")},
        {W.Txt_Spc_Param[1], QStringLiteral("1e-9"), QStringLiteral("19")},
        {W.Txt_SC, QStringLiteral("-7"), QStringLiteral("7")},
        {W.Txt_SC, QStringLiteral(" 8%"), QStringLiteral("8")},
    };
    for (const Case& C : Cases) {
        // Focus and a full selection make the insert replace the whole text, as a paste over a
        // selection would.
        C.Box->setFocus();
        C.Box->selectAll();
        C.Box->insert(C.Pasted); // what a paste or a drop does
        EXPECT_EQ(C.Box->text(), C.Kept) << C.Pasted.toStdString();
    }
    // Through the clipboard and the paste key as well.
    QApplication::clipboard()->setText(QStringLiteral("-12.5"));
    W.Txt_Spc_Param[1]->selectAll();
    QTest::keyClick(W.Txt_Spc_Param[1], Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(W.Txt_Spc_Param[1]->text(), QStringLiteral("12.5"));
}

TEST_F(OverlapWindow, ARefusedArcAssumptionShowsTheOneInForce) {
    std::filesystem::remove(Path);
    // A record with an empty arc, so any assumption is refused.
    Write({Make_Record("ROTOR", "")});
    Overlap& W = Open("");
    W.Mnu_360_Click();
    EXPECT_EQ(State.Reports.Assumed_Arc, 0);
    // A refused assumption leaves both the menu item and the toolbar button unchecked.
    EXPECT_FALSE(W.Mnu_360->isChecked());
    EXPECT_FALSE(W.Buttons[QStringLiteral("Assume 360")]->isChecked());
    W.Toolbar2_ButtonClick(QStringLiteral("Assume 180"));
    EXPECT_FALSE(W.Mnu_180->isChecked());
    EXPECT_FALSE(W.Buttons[QStringLiteral("Assume 180")]->isChecked());
    // One refusal message for each of the two attempts.
    EXPECT_EQ(Script->Messages().size(), 2u);
}

TEST_F(OverlapWindow, APrintPutsTheAssumedArcOnAsTheWindowDidOrRefusesIt) {
    std::filesystem::remove(Path);
    Write({Make_Record("ROTOR", "270", "2.0")});
    Overlap& W = Open("270");
    W.Mnu_360_Click();
    // 2.0 minutes times 360/270 = 2.67, kept as "2.7 ".
    ASSERT_EQ(State.Cur_Test.Get(Test_Field::Mins_Per_Rev), "2.7 ");
    // The rates after the assumption, to compare after printing.
    const auto Rates = State.Profile.Catch_Vals;
    W.Toolbar3_ButtonClick(QStringLiteral("Densogram"));
    auto Windows = Take_Densograms();
    ASSERT_EQ(Windows.size(), 1u);
    Densogram_Frm& D = *Windows[0];

    // Printing from the densogram makes one printer and leaves the minutes, the arc and the rates
    // as the window had set them.
    D.Print_Result();
    EXPECT_EQ(Printers_Made, 1);
    EXPECT_EQ(State.Cur_Test.Get(Test_Field::Mins_Per_Rev), "2.7 ");
    EXPECT_EQ(State.Cur_Test.Get(Test_Field::Degree_Of_Arc), "360 ");
    EXPECT_EQ(State.Profile.Catch_Vals, Rates);

    // The record lost its arc since: nothing to scale from, nothing printed.
    std::filesystem::remove(Path);
    // The file is rewritten with a record that has no arc before the next print.
    Write({Make_Record("ROTOR", "", "2.0")});
    Script->Clear_Log();
    D.Print_Result();
    // No second printer: the print is refused before one is made, with the arc-assumption refusal
    // message.
    EXPECT_EQ(Printers_Made, 1);
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Text.toStdString(), Arc_Assumption_Refusal());
}

// ---- The spacing diagram --------------------------------------------------

struct Diagram : testing::Test {
    // Radius 30 and a 5 percent SC window are the fixed inputs every diagram below is drawn from.
    Diagram() {
        Set_English_Units(State.Units);
        State.Profile.Radius_Throw = 30;
        State.Settings.SC_Window_Pct = 5;
    }
    platform::Recording_Canvas Draw(std::int16_t Type, const std::string& Arc,
                                    const Spacing_Boxes& Boxes, bool Repeating = false) {
        // The arc is the record field the diagram reads to choose whole, half or part circles.
        State.Cur_Test.Set(Test_Field::Degree_Of_Arc, Arc);
        platform::Recording_Canvas Pic;
        // The diagram returns the texts it wrote back into the boxes, kept in Texts, and may set
        // spacing values in State.
        Texts = Draw_Spacing_Diagram(Pic, State, Type, Boxes, Repeating);
        return Pic;
    }
    static std::vector<platform::Recorded_Op> Of(const platform::Recording_Canvas& Pic,
                                                 platform::Recorded_Op::Kind Kind, QColor Color) {
        std::vector<platform::Recorded_Op> Out;
        for (const auto& Op : Pic.Ops()) {
            if (Op.What == Kind && Op.Color == Color) {
                Out.push_back(Op);
            }
        }
        return Out;
    }
    static std::vector<platform::Recorded_Op> Heads(const platform::Recording_Canvas& Pic) {
        return Of(Pic, platform::Recorded_Op::Kind::Ellipse, Diagram_Head_Green);
    }
    // A recorded ellipse or rectangle is given by two corners, so its centre is their midpoint.
    static QPointF Centre(const platform::Recorded_Op& Op) { return (Op.A + Op.B) / 2; }
    // The wetted circles and part circles: the dotted ellipses.
    static std::vector<platform::Recorded_Op> Pic_Circles(const platform::Recording_Canvas& Pic) {
        std::vector<platform::Recorded_Op> Out;
        for (const auto& Op : Pic.Ops()) {
            if (Op.What == platform::Recorded_Op::Kind::Ellipse &&
                Op.Style == platform::Line_Style::Dot) {
                Out.push_back(Op);
            }
        }
        return Out;
    }
    // A tolerance of 0.01 feet in each coordinate.
    static bool Near(QPointF A, QPointF B) {
        return std::abs(A.x() - B.x()) < 0.01 && std::abs(A.y() - B.y()) < 0.01;
    }
    static bool Has_Head(const platform::Recording_Canvas& Pic, QPointF At) {
        for (const auto& Op : Heads(Pic)) {
            if (Near(Centre(Op), At)) {
                return true;
            }
        }
        return false;
    }

    Program_State State;
    Diagram_Texts Texts;
};

TEST_F(Diagram, TriangularRowsAlternateTheOffsetAndFrameTheSpacing) {
    // Triangular 40 by 35 with no offset typed.
    const auto Pic = Draw(Triangular, "360", {"", "40", "35", "", ""});
    // The offset is derived as half the heads, 20, and written back into box 3.
    EXPECT_FLOAT_EQ(State.Spacing.Offset_Dist, 20.0f);
    EXPECT_EQ(Texts.Box3, "20.0");
    // Rows from -280 to 560 in steps of 35: 25 rows of 17 heads.
    EXPECT_EQ(Heads(Pic).size(), 25u * 17u);
    // Row 0 is shifted by the 20-foot offset, so no head stands at the origin; row 35 is not
    // shifted.
    EXPECT_TRUE(Has_Head(Pic, {20, 0}));
    EXPECT_TRUE(Has_Head(Pic, {60, 0}));
    EXPECT_TRUE(Has_Head(Pic, {0, 35}));
    EXPECT_TRUE(Has_Head(Pic, {40, 35}));
    EXPECT_FALSE(Has_Head(Pic, {0, 0}));
    const auto Pattern = Of(Pic, platform::Recorded_Op::Kind::Rect, Diagram_Pattern_Blue);
    ASSERT_EQ(Pattern.size(), 1u);
    // The pattern rectangle spans one spacing: from (0, 0) to (40, 35).
    EXPECT_TRUE(Near(Pattern[0].A, {0, 0}));
    EXPECT_TRUE(Near(Pattern[0].B, {40, 35}));
    const auto Window = Of(Pic, platform::Recorded_Op::Kind::Rect, Diagram_SC_Red);
    ASSERT_EQ(Window.size(), 1u);
    // The width matches the square root of 70, where 70 is 5 percent of the 1400 square feet of a
    // 40 by 35 pattern.
    EXPECT_NEAR(Window[0].B.x() - Window[0].A.x(), 8.3666, 1e-3);
    // The SC window is centred in the pattern, at (20, 17.5).
    EXPECT_TRUE(Near(Centre(Window[0]), {20, 17.5}));
}

TEST_F(Diagram, PartCirclesOpenIntoThePattern) {
    // Quarter circles at the four corners, each opening into the rectangle.
    const auto Quarter = Draw(Rectangular, "90", {"", "40", "35", "", ""});
    struct Corner {
        QPointF At;
        // The start angle of the arc in degrees, taken modulo 360 when compared.
        double Start;
    };
    for (const Corner& C :
         {Corner{{0, 0}, 270}, Corner{{40, 0}, 180}, Corner{{0, 35}, 0}, Corner{{40, 35}, 90}}) {
        bool Found = false;
        for (const auto& Op : Pic_Circles(Quarter)) {
            if (Near(Centre(Op), C.At)) {
                Found = true;
                EXPECT_NEAR(std::fmod(Op.Degrees, 360.0), C.Start, 1e-6);
                EXPECT_EQ(Op.Text, QStringLiteral("90"));
            }
        }
        EXPECT_TRUE(Found) << C.At.x() << "," << C.At.y();
    }
    // A 90-degree arc draws only the four corner heads.
    EXPECT_EQ(Heads(Quarter).size(), 4u);

    // Two rows of half circles: the row at 0 opens downwards, the other up.
    const auto Half = Draw(Rectangular, "270", {"", "40", "35", "", ""});
    for (const auto& Op : Pic_Circles(Half)) {
        EXPECT_EQ(Op.Text, QStringLiteral("180"));
        // Heads on the row at y = 0 start their half circle at 180; those on the other row start
        // at 0.
        EXPECT_NEAR(std::fmod(Op.Degrees, 360.0), std::abs(Centre(Op).y()) < 1e-6 ? 180 : 0, 1e-6);
    }
    EXPECT_EQ(Heads(Half).size(), 2u * 17u);
}

TEST_F(Diagram, SingleRowAndSingleHead) {
    // For Single Row, box 1 becomes the lateral distance, 12.5, and box 2 the head distance, 40,
    // with an offset of half the heads, 20.
    const auto Row = Draw(Single_Row, "360", {"", "12.5", "40", "", ""});
    EXPECT_FLOAT_EQ(State.Spacing.Head_Spc, 40.0f);
    EXPECT_FLOAT_EQ(State.Spacing.Lat_Spc, 12.5f);
    EXPECT_FLOAT_EQ(State.Spacing.Offset_Dist, 20.0f);
    for (const auto& Op : Heads(Row)) {
        // Every head of the row stands at x = 20.
        EXPECT_NEAR(Centre(Op).x(), 20, 1e-4);
    }
    const auto Pattern = Of(Row, platform::Recorded_Op::Kind::Rect, Diagram_Pattern_Blue);
    ASSERT_EQ(Pattern.size(), 1u);
    // The pattern is 40 along the row and 12.5 across.
    EXPECT_TRUE(Near(Pattern[0].B, {40, 12.5}));

    struct Case {
        const char* Arc;
        double Start;
        double Span;
    };
    // Start angle against arc: 45 starts at 45, 135 at 315, 180 at 270 and 270 at 180.
    for (const Case& C : {Case{"45", 45, 45}, Case{"135", 315, 135}, Case{"180", 270, 180},
                          Case{"270", 180, 270}}) {
        const auto Head = Draw(Single_Head, C.Arc, {"", "", "", "", ""});
        // A single head is set to twice the 30-foot radius, 60, with an offset of 30, whatever the
        // boxes hold.
        EXPECT_FLOAT_EQ(State.Spacing.Head_Spc, 60.0f);
        EXPECT_FLOAT_EQ(State.Spacing.Offset_Dist, 30.0f);
        // The scale reaches 12 beyond the 60 feet on each side: from -12 to 72.
        EXPECT_DOUBLE_EQ(Head.Scale_Left(), -12.0);
        EXPECT_DOUBLE_EQ(Head.Scale_Left() + Head.Scale_Width(), 72.0);
        const auto Circles = Pic_Circles(Head);
        ASSERT_EQ(Circles.size(), 1u);
        EXPECT_NEAR(std::fmod(Circles[0].Degrees, 360.0), C.Start, 1e-6) << C.Arc;
        EXPECT_NEAR(Circles[0].Text.toDouble(), C.Span, 1e-6) << C.Arc;
        // No SC window is drawn for a single head.
        EXPECT_TRUE(Of(Head, platform::Recorded_Op::Kind::Rect, Diagram_SC_Red).empty());
    }
}

TEST_F(Diagram, RepeatingOffsetStartsTheHeadsSoRowZeroFallsOnTheSpacing) {
    // Offset 50 by 35 with a 15-foot repeating offset.
    const auto Pic = Draw(Offset, "360", {"", "50", "35", "15", ""}, true);
    // The row at y = 0 has gathered eight offsets (120, that is 20 past a
    // whole spacing) and its heads stand on multiples of 50.
    EXPECT_TRUE(Has_Head(Pic, {0, 0}));
    EXPECT_TRUE(Has_Head(Pic, {50, 0}));
    // The row 280 below, eight rows of 35, starts at -420; the row above it is shifted by one more
    // offset, to -405.
    EXPECT_TRUE(Has_Head(Pic, {-420, -280}));
    EXPECT_TRUE(Has_Head(Pic, {-405, -245}));
    EXPECT_FLOAT_EQ(State.Spacing.Offset_Dist, 15.0f);
}

TEST_F(Diagram, DoubleRowCentresItsLateralsInThePatternWidth) {
    // Double Row: heads 40, laterals 20, offset 10 and pattern width 60.
    const auto Pic = Draw(Double_Row, "360", {"", "40", "20", "10", "60"});
    EXPECT_FLOAT_EQ(State.Spacing.Pattern_Width, 60.0f);
    // The laterals sit 20 apart in the middle of the 60-foot width, at 20 and 40; the first
    // carries the 10-foot offset.
    EXPECT_TRUE(Has_Head(Pic, {10, 20}));
    EXPECT_TRUE(Has_Head(Pic, {0, 40}));
    const auto Pattern = Of(Pic, platform::Recorded_Op::Kind::Rect, Diagram_Pattern_Blue);
    ASSERT_EQ(Pattern.size(), 1u);
    // The pattern is 40 along the rows and the full 60-foot width across.
    EXPECT_TRUE(Near(Pattern[0].B, {40, 60}));
    EXPECT_EQ(Of(Pic, platform::Recorded_Op::Kind::Rect, Diagram_SC_Red).size(), 1u);
}

TEST_F(Diagram, ZeroDistancesDrawNoPattern) {
    for (std::int16_t Type : {Rectangular, Offset, Single_Row, Double_Row}) {
        // A zero head distance, or a zero width for Double Row; the Offset type is drawn with
        // repeating on.
        const auto Pic = Draw(Type, "360", {"", "0", "35", "", "0"}, Type == Offset);
        // Neither heads nor an SC window are drawn.
        EXPECT_TRUE(Heads(Pic).empty()) << Type;
        EXPECT_TRUE(Of(Pic, platform::Recorded_Op::Kind::Rect, Diagram_SC_Red).empty());
    }
}

// ---- Sliding window and plot ---------------------------------------------

template <typename W> std::vector<std::unique_ptr<W>> Take_Result_Windows() {
    std::vector<std::unique_ptr<W>> Out;
    for (QWidget* Widget : QApplication::topLevelWidgets()) {
        if (auto* Form = qobject_cast<W*>(Widget)) {
            Out.emplace_back(Form);
        }
    }
    return Out;
}

TEST_F(OverlapWindow, SchedulingCoefficientAndPlotEvaluateWhatTheBoxesShowNow) {
    Overlap& W = Open("360", 1);
    W.Set_Type(1); // Triangular
    Type_Into(1, QStringLiteral("40"));
    Type_Into(2, QStringLiteral("40"));
    // The offset typed here is not the one used: Triangular derives it from the heads.
    Type_Into(3, QStringLiteral("3"));
    W.Toolbar3_ButtonClick(QStringLiteral("Scheduling Coefficient"));
    // The SC command writes the derived offset, half of 40.
    EXPECT_EQ(Box(3), "20.0");
    // Typed without Enter: the menu item and the button take what is shown.
    Type_Into(1, QStringLiteral("30"));
    // The menu item takes the 30 typed without Enter; the plot button then takes 24, whose derived
    // offset is 12.0.
    W.Mnu_SC->trigger();
    Type_Into(1, QStringLiteral("24"));
    W.Cmd_Plot->click();
    ASSERT_TRUE(Script->Messages().empty()) << Script->Messages()[0].Text.toStdString();
    EXPECT_EQ(Box(3), "12.0");

    auto Slides = Take_Result_Windows<Sliding_Window>();
    ASSERT_EQ(Slides.size(), 2u);
    std::vector<QString> Titles;
    for (const auto& S : Slides) {
        Titles.push_back(S->windowTitle());
    }
    // Sorted, as the order of top-level widgets is not fixed.
    std::sort(Titles.begin(), Titles.end());
    EXPECT_EQ(Titles[0], "SC - Triangular 30.0 x 40.0 (ROTOR B2 #8 @ 50.0)");
    EXPECT_EQ(Titles[1], "SC - Triangular 40.0 x 40.0 (ROTOR B2 #8 @ 50.0)");
    auto Plots = Take_Result_Windows<Plot_Frm>();
    ASSERT_EQ(Plots.size(), 1u);
    EXPECT_EQ(Plots[0]->windowTitle(), "Plot - Triangular 24.0 x 40.0 (ROTOR B2 #8 @ 50.0)");
    // Clearing the vectors deletes the windows before the Single Head part.
    Slides.clear();
    Plots.clear();

    // Single Head has no sliding window; its plot opens.
    W.Set_Type(5);
    EXPECT_FALSE(W.Mnu_SC->isEnabled());
    EXPECT_FALSE(W.Buttons[QStringLiteral("Scheduling Coefficient")]->isEnabled());
    // The disabled command opens nothing even when called through the toolbar handler.
    W.Toolbar3_ButtonClick(QStringLiteral("Scheduling Coefficient"));
    EXPECT_TRUE(Take_Result_Windows<Sliding_Window>().empty());
    EXPECT_TRUE(W.Cmd_Plot->isEnabled());
    // The plot stays available for a single head.
    W.Cmd_Plot->click();
    EXPECT_EQ(Take_Result_Windows<Plot_Frm>().size(), 1u);
    // Going back to Rectangular enables the SC command again.
    W.Set_Type(0);
    EXPECT_TRUE(W.Mnu_SC->isEnabled());
    EXPECT_TRUE(W.Buttons[QStringLiteral("Scheduling Coefficient")]->isEnabled());
}

TEST_F(OverlapWindow, TheSlidingWindowCommandIsNotStartedAgainWhileItRuns) {
    Overlap& W = Open("360", 1);
    Type_Into(1, QStringLiteral("40"));
    Type_Into(2, QStringLiteral("40"));
    QAction* Button = W.Buttons[QStringLiteral("Scheduling Coefficient")];
    int Checks = 0;
    // Runs from the event loop while the command steps through its window sizes, so it sees the
    // command mid-run.
    const std::function<void()> Check = [&] {
        // Between its window sizes: disabled, and a second start does nothing.
        EXPECT_FALSE(W.Mnu_SC->isEnabled());
        EXPECT_FALSE(Button->isEnabled());
        // A second start while the first runs must return without opening another window.
        W.Show_Sched_Coeff();
        ++Checks;
    };
    // Queued before the command; it can only run if the command processes events while it runs.
    QTimer::singleShot(0, Check);
    W.Toolbar3_ButtonClick(QStringLiteral("Scheduling Coefficient"));
    // The check ran once, and after the run the command is enabled again with its one window open.
    EXPECT_EQ(Checks, 1);
    // Taking the window here deletes it, so the later count sees only windows made afterwards.
    EXPECT_EQ(Take_Result_Windows<Sliding_Window>().size(), 1u);
    EXPECT_TRUE(W.Mnu_SC->isEnabled());
    EXPECT_TRUE(Button->isEnabled());

    // The overlap window closed while the command runs: the run ends quietly.
    QTimer::singleShot(0, [this] { Window.reset(); });
    W.Show_Sched_Coeff();
    // The command returns without touching the destroyed window, and Window is empty.
    EXPECT_FALSE(Window);
    EXPECT_EQ(Take_Result_Windows<Sliding_Window>().size(), 1u);
}

// ---- Copy Grid, Save Grid, Print -------------------------------------------

// The clipboard text of the pattern that an evaluation of the boxes builds
// from nothing.
std::string Fresh_Grid_Text(const Program_State& From, std::int16_t Type, const Spacing_Boxes& B,
                            const Overlap_Inputs& In = {}) {
    Program_State S = From;
    S.Grid = Grid_State{};
    S.Spacing.Spc_Type = Type;
    Read_Spacing_Boxes(S, B);
    EXPECT_EQ(Evaluate_Overlap(S, In, nullptr, false), Overlap_Status::Ok);
    return Grid_Clipboard_Text(S.Grid);
}

std::string Clipboard() {
    return QApplication::clipboard()->text().toStdString();
}

TEST_F(OverlapWindow, CopyGridCopiesTheUnrefinedPatternOfTheBoxesAsTheyStand) {
    Overlap& W = Open("360", 1);
    Type_Into(1, QStringLiteral("40"));
    Type_Into(2, QStringLiteral("30"));
    const std::string Want = Fresh_Grid_Text(State, Rectangular, {"", "40", "30", "0", ""});

    // A densogram refined the pattern for the screen: copied unrefined.
    W.Slider1->setValue(6);
    W.Show_Densogram();
    ASSERT_EQ(Take_Densograms().size(), 1u);
    ASSERT_EQ(State.Grid.Grid_Refine, 2);
    // Copy Grid builds the unrefined pattern again: the refine goes back to 1 and the text equals
    // the fresh build.
    W.Toolbar3_ButtonClick(QStringLiteral("Copy Grid"));
    EXPECT_EQ(Clipboard(), Want);
    EXPECT_EQ(State.Grid.Grid_Refine, 1);
    // Every row ends with CR LF: a row per line where it is pasted.
    {
        const QStringList Rows = QString::fromStdString(Clipboard()).split(QStringLiteral("\r\n"));
        // Every row ends with CR LF, so splitting leaves one empty piece after the last row.
        ASSERT_EQ(Rows.size(), State.Grid.Grid_Rows + 1);
        EXPECT_TRUE(Rows.back().isEmpty());
        for (const QString& Row : Rows) {
            EXPECT_FALSE(Row.contains(QLatin1Char('\r')) || Row.contains(QLatin1Char('\n')));
            // Each row holds as many tabs as the grid has columns.
            EXPECT_EQ(Row.count(QLatin1Char('\t')), Row.isEmpty() ? 0 : State.Grid.Grid_Cols);
        }
    }
    // Twice in a row: the same text.
    QApplication::clipboard()->clear();
    W.Mnu_Copy->trigger();
    EXPECT_EQ(Clipboard(), Want);

    // A box typed without Enter: the next copy takes it.
    Type_Into(1, QStringLiteral("24"));
    W.Cmd_Copy_Grid_Click();
    EXPECT_EQ(Clipboard(), Fresh_Grid_Text(State, Rectangular, {"", "24", "30", "0", ""}));
    EXPECT_NE(Clipboard(), Want);
    EXPECT_TRUE(Script->Messages().empty());

    // A spacing the boxes would refuse is refused, the clipboard as it was.
    Type_Into(1, QStringLiteral("0"));
    // Marker text to show the refused copy left the clipboard alone.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    W.Cmd_Copy_Grid_Click();
    EXPECT_EQ(Clipboard(), "kept");
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Title, QStringLiteral("Overlap"));
}

TEST_F(OverlapWindow, SaveGridWaitsForItsExportDialogAndRefinesAsTheDensogramWould) {
    Overlap& Without = Open("360", 1);
    // With no export service Save Grid is disabled and its toolbar handler shows nothing at all.
    EXPECT_FALSE(Without.Mnu_Save->isEnabled());
    EXPECT_FALSE(Without.Buttons[QStringLiteral("Save Grid")]->isEnabled());
    Without.Toolbar3_ButtonClick(QStringLiteral("Save Grid"));
    EXPECT_TRUE(Script->Log().empty());

    struct Saved {
        std::int16_t Refine;
        std::int16_t Rows;
        QPoint Where;
    };
    std::vector<Saved> Saves;
    // Records the refine, the rows and the position the window hands to its export dialog.
    Export = [&Saves](Program_State& S, QPoint Where) {
        Saves.push_back({S.Grid.Grid_Refine, S.Grid.Grid_Rows, Where});
    };
    // A new window is needed for the window to pick up the Export just set.
    Window.reset();
    Overlap& W = Open("360", 1);
    EXPECT_TRUE(W.Mnu_Save->isEnabled());
    EXPECT_TRUE(W.Buttons[QStringLiteral("Save Grid")]->isEnabled());
    Type_Into(1, QStringLiteral("40"));
    Type_Into(2, QStringLiteral("40"));
    struct Case {
        int Slider;
        bool Manual;
        std::int16_t Refine;
    };
    // Slider 5 gives refine 1 and slider 6 gives 2; a manual catchment spacing keeps refine 1 at
    // slider 6.
    for (const Case& C : {Case{5, false, 1}, Case{6, false, 2}, Case{6, true, 1}}) {
        W.Slider1->setValue(C.Slider);
        W.Opt_OVS[C.Manual ? 1 : 0]->setChecked(true);
        W.Txt_OVS->setText(QStringLiteral("2"));
        W.Toolbar3_ButtonClick(QStringLiteral("Save Grid"));
        ASSERT_FALSE(Saves.empty());
        EXPECT_EQ(Saves.back().Refine, C.Refine) << C.Slider << C.Manual;
    }
    ASSERT_EQ(Saves.size(), 3u);
    // Refining by 2 puts a point between each pair of rows: n rows become 2n - 1.
    EXPECT_EQ(Saves[1].Rows, 2 * Saves[0].Rows - 1);
    const QPoint Corner(
        static_cast<int>(Round_Half_Even(platform::Pixels_To_Twips_X(W.frameGeometry().x()))),
        static_cast<int>(Round_Half_Even(platform::Pixels_To_Twips_Y(W.frameGeometry().y()))));
    // The dialog is placed 2000 by 800 twips from the window's frame corner, converted to twips
    // and rounded half to even.
    EXPECT_EQ(Saves[0].Where, Corner + QPoint(2000, 800));

    // The next command builds the pattern again.
    W.Opt_OVS[0]->setChecked(true);
    W.Slider1->setValue(6);
    W.Mnu_Save->trigger();
    // Save left the refined grid in the state.
    ASSERT_EQ(State.Grid.Grid_Refine, 2);
    W.Cmd_Copy_Grid_Click();
    // The copy that follows builds the unrefined pattern again rather than reusing the refined
    // one.
    EXPECT_EQ(Clipboard(), Fresh_Grid_Text(State, Rectangular, {"", "40", "40", "0", ""}));
}

// What the print dialog looked like while it was shown.
struct Dialog_Seen {
    QString Title;
    // In the order of Report_Boxes: profile, grid list, grid part, densogram, histogram, sliding
    // window.
    std::array<bool, 6> Enabled{};
    std::array<bool, 6> Ticked{};
    QPoint Position;
};

std::array<QCheckBox*, 6> Report_Boxes(Print_All_Rpts& D) {
    return {D.Chk_Profile,   D.Chk_Grid_List, D.Chk_Grid_Part,
            D.Chk_Densogram, D.Chk_Histogram, D.Chk_Sld_Window};
}

TEST_F(OverlapWindow, PrintOffersTheReportsOfTheSourceAndTypeWithNothingTicked) {
    Overlap& W = Open("360", 1);
    std::vector<Dialog_Seen> Seen;
    // Records the dialog as shown, then ticks every box so a showing that kept old ticks would be
    // seen; hiding and returning 0 end the modal call.
    const auto Look = [&Seen](QDialog& Dialog) {
        auto& D = dynamic_cast<Print_All_Rpts&>(Dialog);
        Dialog_Seen S{D.windowTitle(), {}, {}, D.pos()};
        const auto Boxes = Report_Boxes(D);
        for (std::size_t I = 0; I < 6; ++I) {
            S.Enabled[I] = Boxes[I]->isEnabled();
            S.Ticked[I] = Boxes[I]->isChecked();
            Boxes[I]->setChecked(true); // left ticked for the next showing
        }
        Seen.push_back(S);
        D.hide();
        return 0;
    };
    // One handler queued for each of the four showings below.
    for (int I = 0; I < 4; ++I) {
        Script->On_Modal(Look);
    }
    // The Single Head and Rectangular profile showings come first, through Print_Reports and the
    // toolbar.
    W.Set_Type(5); // Single Head of a profile
    W.Print_Reports();
    W.Set_Type(0);
    W.Toolbar3_ButtonClick(QStringLiteral("Print"));

    // A grid of one sprinkler.
    State.Grid = One_Sprinkler_Grid();
    State.Spacing.Data_Source = Source_Full_Grid;
    W.Request(Grid_Request(State.Grid));
    State.Shell.Dialog_Return = Dialog_Init_Overlap;
    W.Form_Activate();
    W.Set_Type(5);
    W.Mnu_Print->trigger();
    W.Set_Type(0);
    W.Print_Reports();

    ASSERT_EQ(Seen.size(), 4u);
    const std::array<bool, 6> None{};
    // A profile offers its profile report, a grid none; Single Head drops the grid list for a
    // profile, and the histogram and sliding window for both.
    const std::array<std::array<bool, 6>, 4> Enabled{{
        {true, false, true, true, false, false},  // profile, Single Head
        {true, true, true, true, true, true},     // profile, Rectangular
        {false, true, true, false, false, false}, // grid, Single Head
        {false, true, true, true, true, true},    // grid, Rectangular
    }};
    const QString Titles[] = {QStringLiteral("Profile"), QStringLiteral("Profile"),
                              QStringLiteral("Grid"), QStringLiteral("Grid")};
    for (std::size_t K = 0; K < 4; ++K) {
        EXPECT_EQ(Seen[K].Title, Titles[K]) << K;
        EXPECT_EQ(Seen[K].Enabled, Enabled[K]) << K;
        // No box is ticked at any showing, even though each handler left all ticked.
        EXPECT_EQ(Seen[K].Ticked, None) << K;
    }
    const QPoint Corner(
        static_cast<int>(Round_Half_Even(platform::Pixels_To_Twips_X(W.frameGeometry().x()))),
        static_cast<int>(Round_Half_Even(platform::Pixels_To_Twips_Y(W.frameGeometry().y()))));
    // The dialog stands 1300 by 500 twips from the window's frame corner, converted back to
    // pixels.
    EXPECT_EQ(Seen[0].Position, platform::Twips_To_Pixels(Corner + QPoint(1300, 500)));
    // One dialog, kept between showings.
    EXPECT_EQ(&W.Print_Dialog(), &W.Print_Dialog());
}

TEST_F(OverlapWindow, PrintUsesTheBoxesAsTheyStandAndTheNextCommandRebuilds) {
    Overlap& W = Open("360", 1);
    Type_Into(1, QStringLiteral("40"));
    Type_Into(2, QStringLiteral("30"));
    std::vector<float> Heads;
    // The dialog kept between showings, whose services can be replaced before printing.
    Print_All_Rpts& D = W.Print_Dialog();
    // Replaces the grid listing report with one that records the head spacing it was given and
    // ends the document.
    D.Services.Reports.Grid_Listing = [&Heads](platform::Canvas& P, Program_State& S, std::int16_t,
                                               std::int16_t) {
        Heads.push_back(S.Spacing.Head_Spc);
        P.End_Doc();
    };
    const auto Print = [](QDialog& Dialog) {
        auto& Dlg = dynamic_cast<Print_All_Rpts&>(Dialog);
        Dlg.Chk_Grid_List->setChecked(true);
        // The densogram report refines the grid, which the copy below must undo.
        Dlg.Chk_Densogram->setChecked(true); // the real report: it refines
        Dlg.Cmd_Print->click();
        return 0;
    };
    // Two modal handlers queued, one for each print.
    Script->On_Modal(Print).On_Modal(Print);
    W.Print_Reports();
    Type_Into(1, QStringLiteral("24")); // without Enter
    W.Print_Reports();
    // Each print takes the heads as they stand: 40, then 24 typed without Enter.
    EXPECT_EQ(Heads, (std::vector<float>{40.0f, 24.0f}));
    EXPECT_FALSE(D.isVisible());
    // One printer per print.
    EXPECT_EQ(Printers_Made, 2);
    EXPECT_NE(State.Grid.Grid_Refine, 1);

    // The pattern the densogram refined is built again for the next command.
    W.Cmd_Copy_Grid_Click();
    // The copy rebuilds the unrefined pattern from the boxes as they stand.
    EXPECT_EQ(Clipboard(), Fresh_Grid_Text(State, Rectangular, {"", "24", "30", "0", ""}));

    // A spacing the boxes would refuse: no dialog.
    Type_Into(2, QStringLiteral("0"));
    Script->Clear_Log();
    W.Print_Reports();
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Title, QStringLiteral("Overlap"));
    // The log holds the one message and no modal showing.
    for (const auto& Shown : Script->Log()) {
        EXPECT_NE(Shown.What, platform::Shown::Kind::Modal);
    }
}

} // namespace
} // namespace olpra

namespace olpra {
namespace {

// The first visible spacing-search dialog among the top-level widgets, or null when none is shown.
Multi_Spc_Params* Open_Multi_Dialog() {
    for (QWidget* W : QApplication::topLevelWidgets()) {
        if (auto* D = qobject_cast<Multi_Spc_Params*>(W); D != nullptr && D->isVisible()) {
            return D;
        }
    }
    return nullptr;
}

TEST_F(OverlapWindow, MultipleSpacingsPreparesTheDialogForTheType) {
    Open("360", 1, 42.0f);
    struct Case {
        int Type_Index;
        bool Iter;
        const char* Lat_Label;
        const char* Third_Label;
        // Enabled state of boxes 1 to 9; index 0 is unused.
        std::array<bool, 10> Boxes; // 1 to 9
        const char* Frame;
    };
    // The last case repeats Rectangular after Double Row, so the dialog must be prepared again and
    // not keep Double Row's labels and boxes.
    const std::vector<Case> Cases{
        {0,
         true,
         "Starting Distance Between &Laterals",
         "Starting &Offset Distance",
         {false, true, true, false, true, true, false, true, true, false},
         "Rectangular Spacing"},
        {2,
         false,
         "Starting Distance Between &Laterals",
         "Starting &Offset Distance",
         {false, true, false, false, true, false, false, true, false, false},
         "Equilateral Spacing"},
        {3,
         true,
         "Starting Distance Between &Laterals",
         "Starting &Offset Distance",
         {false, true, true, true, true, true, true, true, true, true},
         "Offset Spacing"},
        {4,
         true,
         "Starting &Pattern Width",
         "Starting &Offset Distance",
         {false, true, true, false, true, true, false, true, true, false},
         "Single Row Spacing"},
        {6,
         true,
         "Starting Distance Between &Laterals",
         "&Pattern Width",
         {false, true, true, true, true, true, false, true, true, false},
         "Double Row Spacing"},
        {0,
         true,
         "Starting Distance Between &Laterals",
         "Starting &Offset Distance",
         {false, true, true, false, true, true, false, true, true, false},
         "Rectangular Spacing"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Frame);
        Window->Set_Type(C.Type_Index);
        EXPECT_TRUE(Window->Mnu_Multi->isEnabled());
        EXPECT_TRUE(Window->Buttons[QStringLiteral("Multiple Spacings")]->isEnabled());
        // Triggering the toolbar action opens the dialog for the type in force.
        Window->Buttons[QStringLiteral("Multiple Spacings")]->trigger();
        Multi_Spc_Params* D = Open_Multi_Dialog();
        ASSERT_NE(D, nullptr);
        EXPECT_EQ(D->Chk_Iter->isEnabled(), C.Iter);
        EXPECT_EQ(D->Lbl_Params[1]->text().toStdString(), C.Lat_Label);
        EXPECT_EQ(D->Lbl_Params[2]->text().toStdString(), C.Third_Label);
        for (int K = 1; K <= 9; ++K) {
            EXPECT_EQ(D->Txt_Params[static_cast<std::size_t>(K)]->isEnabled(),
                      C.Boxes[static_cast<std::size_t>(K)])
                << K;
        }
        EXPECT_EQ(D->Frm_Layout->title().toStdString(), C.Frame);
        // The radius label uses the 42 given when opening.
        EXPECT_EQ(D->Lbl_Radius->text(), QStringLiteral("Sprinkler Radius: 42'"));
    }
    // Single Head disables the command; the dialog left open is closed at the end.
    Window->Set_Type(5);
    EXPECT_FALSE(Window->Mnu_Multi->isEnabled());
    Open_Multi_Dialog()->close();
}

// A Double Row search takes its offset from the window's offset box: a value
// the box would refuse on leaving it is refused before the dialog opens, with
// the window's own message, and the box starts again from 0.
TEST_F(OverlapWindow, ADoubleRowOffsetBeyondTheLimitKeepsTheDialogClosed) {
    Open("360");
    Window->Set_Type(6);
    Type_Into(1, QStringLiteral("40"));
    Type_Into(2, QStringLiteral("30"));
    Type_Into(4, QStringLiteral("60"));
    // Set directly, as a paste would, with no Enter or focus change to check it.
    Type_Into(3, QStringLiteral("1000000000")); // pasted, never entered
    Script->Clear_Log();
    // The search reads box 3 and checks it against the upper limit before opening the dialog.
    Window->Show_Multi_Spacing();
    EXPECT_EQ(Open_Multi_Dialog(), nullptr);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].toStdString(), Upper_Limit_Message(State));
    EXPECT_EQ(Script->Messages()[0].Title, QStringLiteral("Overlap"));
    // The refused offset is replaced by 0.
    EXPECT_EQ(Box(3), QStringLiteral("0"));
    // An offset within the limit opens it.
    Type_Into(3, QStringLiteral("10"));
    Script->Clear_Log();
    Window->Show_Multi_Spacing();
    EXPECT_TRUE(Script->Messages().empty());
    ASSERT_NE(Open_Multi_Dialog(), nullptr);
    Open_Multi_Dialog()->close();
}

// A search run to its end from the overlap window opens its results window,
// whose rows, views and prints stay those of the search after the window and
// the shared state have moved on.
TEST_F(OverlapWindow, ACompletedSearchOpensItsResultsWindow) {
    Open("360");
    Type_Into(1, QStringLiteral("30"));
    Type_Into(2, QStringLiteral("30"));
    Window->Show_Multi_Spacing();
    QPointer<Multi_Spc_Params> D = Open_Multi_Dialog();
    ASSERT_FALSE(D.isNull());
    // Boxes 1 to 9 of the dialog; these give three steps, whose rows name 30, 35 and 40 feet
    // between heads at 30-foot laterals.
    const std::array<const char*, 10> Values{"", "30", "30", "", "5", "", "", "40", "30", ""};
    for (int K = 1; K <= 9; ++K) {
        D->Txt_Params[static_cast<std::size_t>(K)]->setText(
            QString::fromLatin1(Values[static_cast<std::size_t>(K)]));
    }
    D->Cmd_Begin->click();
    // After Begin runs to its end the dialog is gone or hidden; the QPointer turns null if it was
    // deleted.
    EXPECT_TRUE(D.isNull() || !D->isVisible());
    EXPECT_TRUE(Script->Messages().empty());

    std::unique_ptr<Multi_Spc> Results;
    for (QWidget* W : QApplication::topLevelWidgets()) {
        if (auto* M = qobject_cast<Multi_Spc*>(W)) {
            // Exactly one results window per search.
            ASSERT_FALSE(Results) << "one window per search";
            Results.reset(M);
        }
    }
    ASSERT_TRUE(Results);
    ASSERT_EQ(Results->Search.Step_Count, 3);
    ASSERT_EQ(Results->Lst_Stats->count(), 3);
    const std::array<const char*, 3> Spacings{"30.0 x 30.0", "35.0 x 30.0", "40.0 x 30.0"};
    for (int Row = 0; Row < 3; ++Row) {
        EXPECT_TRUE(Results->Lst_Stats->item(Row)->text().startsWith(
            QString::fromLatin1(Spacings[static_cast<std::size_t>(Row)])))
            << Row;
        // Each row is the evaluation of its spacing.
        const float SC =
            Fresh_SC(Rectangular, {"", Spacings[static_cast<std::size_t>(Row)], "30", "0", ""},
                     Overlap_Inputs{});
        // Result rows start at 1; column 3 holds the SC of the row's spacing.
        EXPECT_FLOAT_EQ(Results->Search.Results[static_cast<std::size_t>(Row + 1)][3], SC) << Row;
    }

    // The overlap window goes and another record is loaded: the second row's
    // densogram still shows the searched record and spacing.
    Window.reset();
    ASSERT_EQ(Load_Profile(Path, 2, State.Cur_Test, State.Units, State.Profile), Load_Status::Ok);
    // Row index 1 is the second row, 35 by 30.
    Results->Lst_Stats->setCurrentRow(1);
    Results->Lst_Stats_DblClick();
    std::vector<std::unique_ptr<Densogram_Frm>> Densograms = Take_Densograms();
    ASSERT_EQ(Densograms.size(), 1u);
    EXPECT_TRUE(Densograms[0]->windowTitle().contains(QStringLiteral("35.0 x 30.0")))
        << Densograms[0]->windowTitle().toStdString();
    EXPECT_TRUE(Densograms[0]->windowTitle().contains(QStringLiteral("ROTOR")))
        << Densograms[0]->windowTitle().toStdString();

    // Its statistics print on the printer the window was given.
    const int Before = Printers_Made;
    // Printing the statistics uses the printer factory the overlap window had been given.
    Results->Print_Stats();
    EXPECT_EQ(Printers_Made, Before + 1);
    EXPECT_TRUE(Script->Messages().empty());
}

// A search is the overlap window's own evaluation: its feet, SC window and
// assumed arc, whatever another window holds when Calculate is pressed
// (metric units with its own record, another SC window, no arc assumed).
// Afterwards the other window's evaluation is its own still, and so is the
// overlap window's.
TEST_F(OverlapWindow, ASearchUsesTheWindowsOwnUnitsScWindowAndArc) {
    State.Settings.SC_Window_Pct = 5;
    Overlap& W = Open("180");
    W.Mnu_360_Click();
    // Record arc 180 with 360 assumed.
    ASSERT_EQ(State.Reports.Assumed_Arc, 360);
    Type_Into(1, QStringLiteral("30"));
    Type_Into(2, QStringLiteral("30"));
    // The window's evaluation of each spacing of the search, made on its own.
    const std::array<float, 3> Heads{30, 35, 40};
    std::vector<Stat_Results> Own;
    // Each step of the search evaluated on a copy of the window's state, with the spacings set
    // directly.
    for (const float H : Heads) {
        Program_State S = State;
        S.Grid = Grid_State{};
        S.Spacing.Spc_Type = Rectangular;
        S.Spacing.Head_Spc = H;
        S.Spacing.Lat_Spc = 30;
        EXPECT_EQ(Evaluate_Overlap(S, Overlap_Inputs{}, nullptr, true), Overlap_Status::Ok);
        Own.push_back(S.Stats);
    }
    const Test_Info_Rec Own_Record = State.Cur_Test;

    test::Switched_Windows Events(State);
    Events.Enroll(W);
    // Opened while the window is active, then the window is switched away.
    Events.In(W, [&W] { W.Show_Multi_Spacing(); });
    QPointer<Multi_Spc_Params> D = Open_Multi_Dialog();
    ASSERT_FALSE(D.isNull());
    Events.In(W, [&W] { W.Form_Deactivate(); });
    // Another window's doing.
    State.Units.Unit_System = Metric_System;
    ASSERT_EQ(Load_Profile(Path, 2, State.Cur_Test, State.Units, State.Profile), Load_Status::Ok);
    State.Settings.SC_Window_Pct = 8;
    State.Reports.Assumed_Arc = 0;
    // A copy to check afterwards that the search changed none of these.
    const Program_State Before = State;

    const std::array<const char*, 10> Values{"", "30", "30", "", "5", "", "", "40", "30", ""};
    // Begin runs with the dialog as the active window, while the shared state holds the other
    // window's evaluation.
    Events.In(*D, [&D, &Values] {
        for (int K = 1; K <= 9; ++K) {
            D->Txt_Params[static_cast<std::size_t>(K)]->setText(
                QString::fromLatin1(Values[static_cast<std::size_t>(K)]));
        }
        D->Cmd_Begin->click();
    });
    EXPECT_TRUE(Script->Messages().empty());
    std::unique_ptr<Multi_Spc> Results;
    for (QWidget* Top : QApplication::topLevelWidgets()) {
        if (auto* M = qobject_cast<Multi_Spc*>(Top)) {
            Results.reset(M);
        }
    }
    ASSERT_TRUE(Results);
    ASSERT_EQ(Results->Search.Step_Count, 3);
    for (std::size_t I = 0; I < Heads.size(); ++I) {
        SCOPED_TRACE(Heads[I]);
        // Columns 3 and 5 of each row match the window's own SC and mean for that spacing.
        EXPECT_FLOAT_EQ(Results->Search.Results[I + 1][3], Own[I].Stat_SC);
        EXPECT_FLOAT_EQ(Results->Search.Results[I + 1][5], Own[I].Stat_Mean);
    }
    const Overlap_Context& C = Results->Search.Context;
    // The search's context holds the window's feet, 5 percent and 360 degrees, not the other
    // window's.
    EXPECT_EQ(C.Unit_System, English_System);
    EXPECT_EQ(C.SC_Window_Pct, 5);
    EXPECT_EQ(C.Assumed_Arc, 360);
    EXPECT_TRUE(Results->windowTitle().contains(QStringLiteral("ROTOR")))
        << Results->windowTitle().toStdString();

    // The other window's units, SC window, arc and record are unchanged after the search.
    EXPECT_EQ(State.Units.Unit_System, Metric_System);
    EXPECT_EQ(State.Units.Cur_Units, Before.Units.Cur_Units);
    EXPECT_EQ(State.Settings.SC_Window_Pct, 8);
    EXPECT_EQ(State.Reports.Assumed_Arc, 0);
    EXPECT_EQ(State.Cur_Test.Bytes, Before.Cur_Test.Bytes);
    // And the window keeps its own evaluation from before.
    const Kept_Evaluation Window_Own = Events.Of(W);
    EXPECT_EQ(Window_Own.Units.Unit_System, English_System);
    EXPECT_EQ(Window_Own.Settings.SC_Window_Pct, 5);
    EXPECT_EQ(Window_Own.Reports.Assumed_Arc, 360);
    EXPECT_EQ(Window_Own.Cur_Test.Bytes, Own_Record.Bytes);
}

// Cancel, Escape and the close box during a run stop it before the next
// step; meanwhile other windows take no input.  The first stop also saves a
// picture of the dialog mid-run.
TEST_F(OverlapWindow, AStopMidRunClosesTheDialogWithoutResults) {
    Open("360");
    Type_Into(1, QStringLiteral("30"));
    Type_Into(2, QStringLiteral("30"));
    // Way 0 presses Cancel, 1 sends Escape to it, 2 closes the dialog.
    for (int Way = 0; Way < 3; ++Way) {
        SCOPED_TRACE(Way);
        Window->Show_Multi_Spacing();
        QPointer<Multi_Spc_Params> D = Open_Multi_Dialog();
        ASSERT_FALSE(D.isNull());
        // Values that give the search many steps, so it is still running when the poll sees its
        // first status.
        const std::array<const char*, 10> Values{"", "20", "20", "", "1", "1", "", "40", "40", ""};
        for (int K = 1; K <= 9; ++K) {
            D->Txt_Params[static_cast<std::size_t>(K)]->setText(
                QString::fromLatin1(Values[static_cast<std::size_t>(K)]));
        }
        D->Chk_Iter->setChecked(true);
        int Seen_Step = 0;
        bool Boxes_Off = false;
        std::function<void()> Poll;
        // Requeues itself through the event loop until the status label shows the first step, and
        // returns once the dialog is gone.
        Poll = [&] {
            if (D.isNull()) {
                return;
            }
            if (D->Lbl_Calc_Status->text().isEmpty()) {
                QTimer::singleShot(0, Poll);
                return;
            }
            Seen_Step = 1;
            // While running, the dialog's boxes are disabled and Cancel is shown.
            Boxes_Off = !D->Txt_Params[1]->isEnabled() && D->Cmd_Cancel->isVisible();
            if (Way == 0) {
                // Saves a picture of the dialog mid-run, once.
                D->grab().save(QStringLiteral("/tmp/multi_spc_params_running.png"));
            }
            // Typing into the overlap window does nothing while the search runs.
            QTest::keyClicks(Window->Txt_Spc_Param[1], QStringLiteral("5"));
            if (Way == 0) {
                D->Cmd_Cancel->click();
            } else if (Way == 1) {
                QTest::keyClick(D->Cmd_Cancel, Qt::Key_Escape);
            } else {
                D->close();
            }
        };
        // Queued before Begin, so it runs from the event processing of the search.
        QTimer::singleShot(0, Poll);
        D->Cmd_Begin->click();
        EXPECT_EQ(Seen_Step, 1);
        EXPECT_TRUE(Boxes_Off);
        // Each way of stopping closes or deletes the dialog and leaves Dialog_Return at
        // Dialog_Nothing.
        EXPECT_TRUE(D.isNull() || !D->isVisible());
        EXPECT_EQ(Box(1), QStringLiteral("30"));
        EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Nothing);
    }
}

} // namespace
} // namespace olpra
