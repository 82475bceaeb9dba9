/*
 * Tests the densogram result window: loading builds its toolbar, menus and a snapshot of the
 * source it evaluated, and printing reloads and recomputes that window's own evaluation. Printing
 * leaves alone the shared state other windows changed, and it follows the window's record through
 * profile writes. Further tests cover the grid toggle, the mouse read-out, the clipboard copy, and
 * the window's placement and child counting inside the real main window. Each test opens a window
 * through the fixture, which reads a record of a written profile into the shared Program_State and
 * runs the densogram command. Some tests then deactivate the window and change that state behind
 * it, so that the print has to restore its own.
 */
#include "views/densogram_frm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QScrollBar>
#include <QSize>
#include <QString>
#include <QTableWidget>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/tembrika.h"
#include "common/numbers.h"
#include "platform/settings_store.h"
#include "profiles/profile_records.h"
#include "profiles/profile_save.h"
#include "views/densogram_drawing.h"
#include "views/densogram_test_support.h"

namespace olpra {
namespace {

using test::Densogram_Fixture;
using test::Profile_Record;
using test::Real_Main_Window;

// Every test here starts from a two-record profile: record 1 is the default Profile_Record(),
// record 2 is a "360" record with flow "4". Open uses record 1 unless given another.
class Densogram_Window : public Densogram_Fixture {
protected:
    Densogram_Window() {
        // Profile_Path is set here, before any Run or Open, because Run reads the record from this
        // path.
        Profile_Path = Write_Profile({Profile_Record(), Profile_Record("360", "4")});
    }

    // A mouse move over the densogram at (X, Y) of its user coordinates.
    void Move_To(double X, double Y) {
        // To_Device turns user coordinates into the picture's pixels. The global position is
        // mapped from that point, so both positions name the same spot.
        const QPointF At = Window->Pic_Densogram->To_Device({X, Y});
        QMouseEvent Move(QEvent::MouseMove, At, Window->Pic_Densogram->mapToGlobal(At),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, so the caller can check the read-out label right after
        // Move_To returns.
        QApplication::sendEvent(Window->Pic_Densogram, &Move);
    }
    void Move_To_Cell(int I, int J) { Move_To((J - 0.5) * Cell(), (I - 0.5) * Cell()); }

    // The four statistics that are compared to tell whether two evaluations match.
    struct Results {
        float CU, DU, SC, Mean;
    };
    // Reads the shared State.Stats, which holds whatever the latest evaluation left, not
    // necessarily this window's.
    Results Now() const {
        const Stat_Results& S = State.Stats;
        return {S.Stat_CU, S.Stat_DU, S.Stat_SC, S.Stat_Mean};
    }
    static void Expect_Same(const Results& A, const Results& B) {
        EXPECT_FLOAT_EQ(A.CU, B.CU);
        EXPECT_FLOAT_EQ(A.DU, B.DU);
        EXPECT_FLOAT_EQ(A.SC, B.SC);
        EXPECT_FLOAT_EQ(A.Mean, B.Mean);
    }
};

TEST_F(Densogram_Window, LoadBuildsTheFrameAndTakesTheSnapshot) {
    // Set to zero before opening, so the window is built with this value.
    State.Reports.Assumed_Arc = 0;
    // The boxes after the empty first one are head spacing, lateral spacing and offset distance,
    // as the snapshot checks below confirm. The last argument picks record 2.
    Densogram_Frm& W = Open(Offset, {"", "40", "30", "10", "0"}, 2);
    // Toolbar and menus.
    ASSERT_EQ(W.Toolbar1->actions().size(), 4);
    // Each pair is a button key in W.Buttons and the tooltip that button must show.
    const std::pair<const char*, const char*> Keys[] = {{"Copy to Clipboard", "Copy to Clipboard"},
                                                        {"Print", "Print"},
                                                        {"Grid", "Show Grid"},
                                                        {"3D", "3D View"}};
    for (const auto& [Key, Tip] : Keys) {
        ASSERT_TRUE(W.Buttons.count(Key)) << Key;
        EXPECT_EQ(W.Buttons[Key]->toolTip(), Tip);
    }
    EXPECT_TRUE(W.Buttons["3D"]->isEnabled());
    ASSERT_NE(W.Menu_Bar(), nullptr);
    EXPECT_EQ(W.Mnu_Dens->title(), "&Densogram");
    EXPECT_EQ(W.Mnu_Copy->text(), "&Copy to Clipboard");
    EXPECT_EQ(W.Mnu_Copy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    EXPECT_EQ(W.Mnu_Print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(W.Mnu_Close->text(), "&Close");
    EXPECT_EQ(W.Mnu_Window->title(), "&Window");
    EXPECT_EQ(W.Mnu_Icon[3]->text(), "&Arrange Icons");

    // The snapshot names the source evaluated, with the folder in full.
    const Overlap_Context& S = W.Snapshot;
    EXPECT_EQ(S.Source_Kind, Source_Profile);
    EXPECT_EQ(S.Spc_Type, Offset);
    EXPECT_FLOAT_EQ(S.Head_Spc, 40);
    EXPECT_FLOAT_EQ(S.Lat_Spc, 30);
    EXPECT_FLOAT_EQ(S.Offset_Dist, 10);
    EXPECT_EQ(S.Record_No, 2);
    EXPECT_EQ(S.Data_File, Profile_Path);
    EXPECT_EQ(S.Data_Folder, Folder.toStdString());
    // The fixture's folder name runs past forty characters, so this shows the snapshot keeps the
    // whole path and does not shorten it.
    EXPECT_GT(S.Data_Folder.size(), 40u);
    EXPECT_EQ(S.Unit_System, English_System);
    // Both values come from the state at load time: the fixture sets SC_Window_Pct to 5.
    EXPECT_EQ(S.SC_Window_Pct, 5);
    EXPECT_EQ(S.Value_Round, 1000);
    // A freshly loaded window has nothing to restore. Only the deactivation at the end sets
    // Need_Restore.
    EXPECT_FALSE(W.Need_Restore);
    // Its own copy of the pattern.
    ASSERT_EQ(W.Own_Rows, State.Grid.Grid_Rows);
    ASSERT_EQ(W.Own_Cols, State.Grid.Grid_Cols);
    // Comparing the far corner cell checks that the window's copy has the same extent and contents
    // as the shared grid at load time.
    EXPECT_EQ(W.Own_Grid(W.Own_Rows, W.Own_Cols), State.Grid.Cur_Grid(W.Own_Rows, W.Own_Cols));
    EXPECT_EQ(W.Own_Cell_Size, State.Reports.Dens_Cell_Size);
    EXPECT_EQ(W.windowTitle(), "Dens. - Offset 40.0 x 30.0 x 10.0 (ROTOR B2 #8 @ 50.0)");

    W.Form_Deactivate();
    EXPECT_TRUE(W.Need_Restore);
}

TEST_F(Densogram_Window, PrintReloadsAndRecomputesItsOwnEvaluationWhateverOthersDid) {
    Densogram_Frm& W = Open(Rectangular, {"", "40", "40", "0", "0"});
    const Results Shown = Now();
    // The helper is enrolled with W, and the later steps are run through its In.
    test::Switched_Windows Events(State);
    Events.Enroll(W);
    Events.In(W, [&W] { W.Form_Deactivate(); });
    // Other windows moved on: another record, spacing, units and SC window.
    Overlap_Source Other{Source_Profile, Profile_Path, "", 2, nullptr};
    // Reload_Source returns an empty optional when it succeeds.
    ASSERT_FALSE(Reload_Source(State, Other, {}).has_value());
    State.Spacing.Spc_Type = Triangular;
    State.Spacing.Head_Spc = 25;
    State.Spacing.Lat_Spc = 20;
    State.Units.Unit_System = Metric_System;
    State.Settings.SC_Window_Pct = 8;
    // Clearing the statistics means Now() could only match Shown again if the print recomputes
    // them.
    State.Stats = Stat_Results{};

    Events.In(W, [&W] { W.Toolbar1_ButtonClick("Print"); });
    // Make_Printer counts each printer it makes. Printed is filled when the Kept_Canvas is
    // destroyed.
    EXPECT_EQ(Printers_Made, 1);
    EXPECT_FALSE(Printed.empty());
    EXPECT_FALSE(W.Need_Restore);
    // The evaluation printed is the window's own ...
    const Results Printed_Results = Events.In(W, [this] { return Now(); });
    Expect_Same(Printed_Results, Shown);
    const Kept_Evaluation Own = Events.Of(W);
    EXPECT_EQ(Own.Spacing.Spc_Type, Rectangular);
    EXPECT_EQ(Own.Spacing.Head_Spc, 40);
    // Record 2's flow is "4", so a flow starting "3.5" shows the window used its own record 1 and
    // not the one loaded above.
    EXPECT_EQ(Own.Cur_Test.Get(Test_Field::Flow_Rate).substr(0, 3), "3.5");
    // ... and what the others left is theirs still.
    EXPECT_EQ(State.Units.Unit_System, Metric_System);
    EXPECT_EQ(State.Settings.SC_Window_Pct, 8);
    EXPECT_EQ(State.Spacing.Spc_Type, Triangular);

    // A fresh window prints the same way; the menu item does what the button does.
    Events.In(W, [&W] { W.Mnu_Print->trigger(); });
    EXPECT_EQ(Printers_Made, 2);
    Expect_Same(Events.In(W, [this] { return Now(); }), Shown);
}

TEST_F(Densogram_Window, PrintOfARepeatingOffsetNamesItsOwnSpacing) {
    // The fifth argument sets Chk_Offset to 1. Window takes ownership, as Open would.
    Window.reset(Run(Offset, {"", "40", "30", "10", "0"}, 1, 0, 1));
    ASSERT_TRUE(Window);
    // Zeroed behind the window, so the print has to set it from the window's own evaluation.
    State.Spacing.Repeat_Offset = 0;
    Window->Print_Result();
    EXPECT_EQ(State.Spacing.Repeat_Offset, 1);
    EXPECT_EQ(Window->Snapshot.Repeat_Offset, 1);
}

TEST_F(Densogram_Window, SingleRowPrintsReproduceTheEvaluationShown) {
    Densogram_Frm& W = Open(Single_Row, {"", "40", "60", "0", "0"});
    const Results Shown = Now();
    const std::string Stats = W.Lbl_Stats->text().toStdString();
    // Two rounds check that printing again after another deactivation still gives the same
    // statistics and spacing.
    for (int Print = 0; Print < 2; ++Print) {
        W.Form_Deactivate();
        W.Print_Result();
        Expect_Same(Now(), Shown);
        EXPECT_FLOAT_EQ(W.Snapshot.Head_Spc, 40);
        EXPECT_FLOAT_EQ(W.Snapshot.Lat_Spc, 60);
    }
    EXPECT_EQ(Printers_Made, 2);
    // The caption's statistics text stays as it was after both prints.
    EXPECT_EQ(W.Lbl_Stats->text().toStdString(), Stats);
    // The page's statistics box shows the distances as the caption does.
    const auto On_Page = [this](const QString& Text) {
        return std::any_of(Printed.begin(), Printed.end(), [&](const platform::Recorded_Op& Op) {
            return Op.What == platform::Recorded_Op::Kind::Text && Op.Text == Text;
        });
    };
    // The head spacing comes first and the lateral second, as given in the boxes. The swapped
    // order must not appear.
    EXPECT_TRUE(On_Page(QStringLiteral("40.0' x 60.0'")));
    EXPECT_FALSE(On_Page(QStringLiteral("60.0' x 40.0'")));
}

TEST_F(Densogram_Window, PrintOfAVanishedFileIsAbandoned) {
    Densogram_Frm& W = Open(Rectangular, {"", "40", "40", "0", "0"});
    test::Switched_Windows Events(State);
    Events.Enroll(W);
    Events.In(W, [&W] { W.Form_Deactivate(); });
    // The window's data file is removed after deactivation, so the print's reload cannot succeed.
    std::filesystem::remove(Profile_Path);
    State.Units.Unit_System = Metric_System;
    State.Settings.SC_Window_Pct = 3;
    // Clearing the log first means only messages from this print are counted.
    Script->Clear_Log();
    Events.In(W, [&W] { W.Print_Result(); });
    // An abandoned print makes no printer and reports once, under the "OLPRA" title.
    EXPECT_EQ(Printers_Made, 0);
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Title, "OLPRA");
    // The state changed after deactivation is left as the other windows set it.
    EXPECT_EQ(State.Units.Unit_System, Metric_System);
    EXPECT_EQ(State.Settings.SC_Window_Pct, 3);
    // The window still needs restoring, and the wait cursor is not left overridden.
    EXPECT_TRUE(W.Need_Restore);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The record of a sprinkler named Name, with its own flow so that its
// evaluation differs from the others'.
Test_Info_Rec Named(const std::string& Name, const std::string& Flow) {
    // Only the flow and the name differ from Profile_Record's other fields.
    Test_Info_Rec R = Profile_Record("360", Flow);
    R.Set(Test_Field::Sprinkler_Name, Name);
    return R;
}

// Whether Name starts a text printed on the page.
bool Names_On_Page(const std::vector<platform::Recorded_Op>& Printed, const std::string& Name) {
    // Prefix matching lets a caption with more text after the name count. It also means "BRAVO" is
    // found on a page naming "BRAVO II".
    return std::any_of(Printed.begin(), Printed.end(), [&](const platform::Recorded_Op& Op) {
        return Op.What == platform::Recorded_Op::Kind::Text &&
               Op.Text.startsWith(QString::fromStdString(Name));
    });
}

// The profile window's writes renumber the records of the file a densogram
// was made from: the window follows its record, picks up a record saved over
// itself, and works from its own copy when its record is gone; it never
// prints another sprinkler under its caption.
TEST_F(Densogram_Window, APrintFollowsItsRecordThroughTheProfileWindowsWrites) {
    // Each case changes the file after the window has read record 2 ("BRAVO"), then checks which
    // sprinkler the print names.
    struct Case {
        const char* Name;
        std::function<void(Open_Profile&, platform::Scripted_Dialogs&)> Change;
        std::string Printed;    // the sprinkler the page names
        std::int16_t Record_No; // the window's record number afterwards, 0 once deleted
    };
    const Case Cases[] = {
        {"record in front deleted",
         [](Open_Profile& Open, platform::Scripted_Dialogs& Ui) {
             // Scripts an OK answer for the dialog that the delete goes through.
             Ui.Answer(platform::Msg_Result::OK);
             // Index 0 is ALPHA, record 1. Deleting it moves BRAVO from record 2 to record 1.
             ASSERT_EQ(Delete_Profile_Records(Open, {0}, 0).Status, Records_Status::Done);
         },
         "BRAVO", 1},
        {"record pasted in front",
         [](Open_Profile& Open, platform::Scripted_Dialogs&) {
             Copied_Profiles Copied;
             // Copies index 3, DELTA. The call returns the number of records copied.
             ASSERT_EQ(Copy_Profile_Records(Open, {3}, Copied), 1);
             // Pasting at index 0 puts DELTA in front, so BRAVO becomes record 3.
             ASSERT_EQ(Paste_Profile_Records(Open, Copied, 0).Status, Records_Status::Done);
         },
         "BRAVO", 3},
        {"record inserted in front",
         [](Open_Profile& Open, platform::Scripted_Dialogs&) {
             // ECHO is inserted at index 1, in front of BRAVO, so BRAVO becomes record 3.
             ASSERT_TRUE(Write_Profile_Record(Open, Named("ECHO", "2.5"), Save_Mode::Insert, 1).Ok);
         },
         "BRAVO", 3},
        {"record saved over itself",
         [](Open_Profile& Open, platform::Scripted_Dialogs&) {
             // Overwriting index 1 replaces BRAVO in place, so the window keeps record 2 and
             // prints the new name and flow.
             ASSERT_TRUE(
                 Write_Profile_Record(Open, Named("BRAVO II", "4.5"), Save_Mode::Overwrite, 1).Ok);
         },
         "BRAVO II", 2},
        {"the record itself deleted",
         [](Open_Profile& Open, platform::Scripted_Dialogs& Ui) {
             Ui.Answer(platform::Msg_Result::OK);
             // Deleting index 1 removes BRAVO itself. The window's record number becomes 0 and it
             // prints from its own copy.
             ASSERT_EQ(Delete_Profile_Records(Open, {1}, 1).Status, Records_Status::Done);
         },
         "BRAVO", 0},
        {"file rewritten by another program",
         [this](Open_Profile&, platform::Scripted_Dialogs&) {
             // Written straight to disk with no profile-window bookkeeping. Record 2 is now DELTA,
             // so the window goes on with its own BRAVO and keeps number 2.
             test::Write_Profile_File(Profile_Path, {Named("ALPHA", "2.0"), Named("DELTA", "6.0")});
         },
         "BRAVO", 2},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Each case writes a fresh four-record file, so earlier cases' changes do not carry over.
        Profile_Path = Write_Profile({Named("ALPHA", "2.0"), Named("BRAVO", "4.0"),
                                      Named("CHARLIE", "3.0"), Named("DELTA", "6.0")},
                                     "renumbered.prf");
        // Record 2 is BRAVO.
        Densogram_Frm& W = Open(Rectangular, {"", "40", "40", "0", "0"}, 2);
        ASSERT_TRUE(W.windowTitle().contains(QStringLiteral("BRAVO")));
        // Deactivating first makes the later print reload the record instead of using state still
        // in memory.
        W.Form_Deactivate();

        Open_Profile File;
        File.Prof_File_Path = Profile_Path;
        ASSERT_TRUE(File.File.Open(Profile_Path));
        // The record count is taken from the file, as an open profile would hold it, before the
        // change runs against it.
        File.Prof_Rec_Count = static_cast<std::int16_t>(File.File.Record_Count());
        C.Change(File, *Script);
        // Closed before the print, so the change is on disk when the window reloads.
        File.File.Close();

        Script->Clear_Log();
        Printed.clear();
        W.Print_Result();
        // The print of a record that another program replaced goes on with
        // the window's own and says so, naming the file.
        const bool Told = std::string(C.Name) == "file rewritten by another program";
        const auto Said = Script->Messages();
        ASSERT_EQ(Said.size(), Told ? 1u : 0u) << Said[0].Text.toStdString();
        if (Told) {
            EXPECT_TRUE(Said[0].Text.contains(QString::fromStdString(Profile_Path)))
                << Said[0].Text.toStdString();
            EXPECT_TRUE(Said[0].Text.contains(QStringLiteral("goes on with")))
                << Said[0].Text.toStdString();
        }
        // The page names the expected sprinkler and none of the others, ECHO included.
        EXPECT_TRUE(Names_On_Page(Printed, C.Printed));
        for (const char* Other : {"ALPHA", "CHARLIE", "DELTA", "ECHO"}) {
            EXPECT_FALSE(Names_On_Page(Printed, Other)) << Other;
        }
        EXPECT_EQ(W.Snapshot.Record_No, C.Record_No);
        // Destroys this case's window before the next case rewrites the file.
        Window.reset();
    }
}

TEST_F(Densogram_Window, GridButtonSwitchesBetweenPictureAndTable) {
    Densogram_Frm& W = Open(Rectangular, {"", "40", "40", "0", "0"});
    const QSize Size = W.size();
    // The legend's visibility is recorded so the second click can be checked to restore it.
    const bool Legend = !W.Pic_Clrs->isHidden();
    // The first click shows the table beside the picture, which stays visible, and checks the
    // button.
    W.Toolbar1_ButtonClick("Grid");
    EXPECT_FALSE(W.Grid_APR->isHidden());
    EXPECT_FALSE(W.Pic_Densogram->isHidden());
    EXPECT_TRUE(W.Buttons["Grid"]->isChecked());
    W.Toolbar1_ButtonClick("Grid");
    EXPECT_TRUE(W.Grid_APR->isHidden());
    EXPECT_FALSE(W.Buttons["Grid"]->isChecked());
    // Toggling the table on and off leaves the window's size unchanged.
    EXPECT_EQ(W.size(), Size);
    EXPECT_EQ(!W.Pic_Clrs->isHidden(), Legend);
    // A key that names no button does nothing.
    W.Toolbar1_ButtonClick("grid");
    EXPECT_TRUE(W.Grid_APR->isHidden());
}

TEST_F(Densogram_Window, ReadOutShowsTheCellAndOutlinesItsLegendEntry) {
    // With Dens_Multi set before opening, the picture holds more than one copy of the pattern. The
    // moves past Own_Rows and Own_Cols below depend on that.
    State.Settings.Dens_Multi = true;
    Densogram_Frm& W = Open(Rectangular, {"", "40", "40", "0", "0"});
    const int Rows = W.Own_Rows;
    const int Cols = W.Own_Cols;
    const float V = W.Own_Grid(2, 3);
    Move_To_Cell(2, 3);
    EXPECT_FALSE(W.Lbl_Amt->isHidden());
    EXPECT_EQ(W.Lbl_Amt->text().toStdString(), Format_Pattern(V, "0.000 "));
    // The outline of the value's legend entry, over the legend only.
    const int M = Rate_Class(V, 1.0f, 1000);
    ASSERT_GE(M, 1);
    ASSERT_LE(M, 15);
    // The entry's top edge is at y = M * 17 - 19, moved down 2 for the first entry. For M = 1 that
    // is 0, and for M = 3 it is 32.
    const int Y = M * 17;
    const QPoint Top_Edge(17, Y - 19 + (Y == 17 ? 2 : 0));
    // The outline is drawn only in the composed image; the legend's own image keeps its colour
    // there.
    EXPECT_EQ(W.Pic_Clrs->Composed_Image().pixelColor(Top_Edge), QColor(255, 255, 255));
    EXPECT_NE(W.Pic_Clrs->Image().pixelColor(Top_Edge), QColor(255, 255, 255));

    // The mirrored copy reads the same cell.
    Move_To_Cell(2 * Rows + 1 - 2, 2 * Cols + 1 - 3);
    EXPECT_EQ(W.Lbl_Amt->text().toStdString(), Format_Pattern(V, "0.000 "));
    // The next copy starts mirrored, so column Cols + 1 reads column Cols.
    Move_To_Cell(1, Cols + 1);
    EXPECT_EQ(W.Lbl_Amt->text().toStdString(), Format_Pattern(W.Own_Grid(1, Cols), "0.000 "));

    // Outside the pattern nothing changes.
    const QString Before = W.Lbl_Amt->text();
    const QPoint Where = W.Lbl_Amt->pos();
    // A point left of the pattern changes neither the label's text nor its position.
    Move_To(-1.5 * Cell(), 2.5 * Cell());
    EXPECT_EQ(W.Lbl_Amt->text(), Before);
    EXPECT_EQ(W.Lbl_Amt->pos(), Where);

    // The read-out uses the window's own units, not what others left.
    Set_Metric_Units(State.Units);
    State.Reports.Assumed_Arc = 180;
    Move_To_Cell(2, 3);
    EXPECT_EQ(W.Lbl_Amt->text().toStdString(), Format_Pattern(V, "0.000 "));
    EXPECT_FALSE(W.Lbl_Amt->isHidden());

    // Moving over the window itself hides the label.
    QMouseEvent Move(QEvent::MouseMove, QPointF(2, 200), W.mapToGlobal(QPointF(2, 200)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&W, &Move);
    EXPECT_TRUE(W.Lbl_Amt->isHidden());
}

TEST_F(Densogram_Window, ReadOutOfAHalfCircleHidesTheMirroredHalf) {
    State.Settings.Dens_Multi = true;
    // The arc is 180 only while the window is built. It is reset right after, so the half hiding
    // comes from the window's own copy.
    State.Reports.Assumed_Arc = 180;
    Densogram_Frm& W = Open(Rectangular, {"", "40", "40", "0", "0"});
    State.Reports.Assumed_Arc = 0;
    Move_To_Cell(2, 2);
    EXPECT_FALSE(W.Lbl_Amt->isHidden());
    // Column Own_Cols + 2 lies in the mirrored half, which is not read out.
    Move_To_Cell(2, W.Own_Cols + 2);
    EXPECT_TRUE(W.Lbl_Amt->isHidden());
    // With no read-out, the legend carries no outline.
    EXPECT_EQ(W.Pic_Clrs->Composed_Image(), W.Pic_Clrs->Image());
}

TEST_F(Densogram_Window, CopyTakesThePictureLessTwoPixelsWithoutTheReadOut) {
    Densogram_Frm& W = Open(Rectangular, {"", "40", "40", "0", "0"});
    // Shows the read-out label first, to check that the copy leaves it out.
    Move_To_Cell(3, 3);
    ASSERT_FALSE(W.Lbl_Amt->isHidden());
    W.Toolbar1_ButtonClick("Copy to Clipboard");
    const QImage Copied = QGuiApplication::clipboard()->image();
    const QImage& Pic = W.Pic_Densogram->Image();
    // The copied image is two pixels narrower and shorter than the picture.
    ASSERT_EQ(Copied.size(), QSize(Pic.width() - 2, Pic.height() - 2));
    // Both images are converted to one format, so only the pixels are compared and not how the
    // clipboard stores them.
    EXPECT_EQ(
        Copied.convertToFormat(QImage::Format_RGB32),
        Pic.copy(0, 0, Pic.width() - 2, Pic.height() - 2).convertToFormat(QImage::Format_RGB32));
}

// ---------------------------------------------------------------------------
// Inside the main window

TEST_F(Densogram_Window, TheWindowFitsTheClientAreaWithoutAScrollBar) {
    for (const QSize Size : {QSize(1280, 1024), QSize(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << Size.width() << " x " << Size.height());
        platform::Screen_Metrics M = test::Screen_640();
        // The 640 screen's metrics, with the screen and work area widened to the size under test.
        M.Screen = QRect(QPoint(0, 0), Size);
        M.Work_Area = M.Screen;
        platform::Fixed_Screen Screen(M);
        Real_Main_Window Real(State, Dir.path());
        TEMBRIKA& Main = *Real.Main;
        Services.Main = &Main;
        // Lets the main window lay out before its client-area width is read.
        QApplication::processEvents();
        const int Area_Width = Main.Mdi_Area()->viewport()->width();

        Densogram_Frm* W = Run(Rectangular, {"", "40", "40", "0", "0"});
        ASSERT_NE(W, nullptr);
        QApplication::processEvents();
        const QMdiSubWindow* Sub = W->Sub_Window();
        ASSERT_NE(Sub, nullptr);
        // The window, frame included, spans the client area's width.
        EXPECT_EQ(Sub->geometry().left(), 0);
        EXPECT_EQ(Sub->geometry().width(), Area_Width);
        EXPECT_FALSE(Main.Mdi_Area()->horizontalScrollBar()->isVisible());
        // The picture is centred across the window's inside, the statistics
        // line reaches its right edge.
        const int Pic_Left = W->Pic_Densogram->x();
        // The left margin and the right margin may differ by at most one pixel.
        EXPECT_LE(std::abs(W->width() - (Pic_Left + W->Pic_Densogram->width()) - Pic_Left), 1);
        EXPECT_EQ(W->Lbl_Stats->width(), W->width() - W->Toolbar1->width());
        // Closed and processed within the iteration, and Services.Main cleared, because the main
        // window goes out of scope at the end of the loop.
        W->Mnu_Close->trigger();
        QApplication::processEvents();
        Services.Main = nullptr;
    }
}

TEST_F(Densogram_Window, ChildWindowsCountAndTheLogoReturnsWithTheLast) {
    Real_Main_Window Real(State, Dir.path());
    TEMBRIKA& Main = *Real.Main;
    Services.Main = &Main;
    // The logo shows while no child window is open.
    EXPECT_FALSE(Main.Pic_QOV->isHidden());

    Densogram_Frm* First = Run(Rectangular, {"", "40", "40", "0", "0"});
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(State.Shell.Open_Child_Count, 1);
    EXPECT_TRUE(Main.Pic_QOV->isHidden());
    // The first child opens 300 twips down, converted to pixels.
    EXPECT_EQ(First->Sub_Window()->geometry().top(), platform::Twips_To_Pixels_Y(300));
    Densogram_Frm* Second = Run(Rectangular, {"", "30", "30", "0", "0"});
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(State.Shell.Open_Child_Count, 2);

    // Cascade: each keeps its size, cut to the area, the second one step
    // lower and further right.
    const QRect Area = Main.Mdi_Area()->viewport()->rect();
    const QSize First_Size = First->Sub_Window()->size();
    const QSize Second_Size = Second->Sub_Window()->size();
    // Item 2 of the Window menu cascades.
    Second->Mnu_Icon[2]->trigger();
    EXPECT_EQ(First->Sub_Window()->geometry(),
              QRect(QPoint(0, 0), First_Size.boundedTo(Area.size())));
    const QPoint Step = Second->Sub_Window()->pos();
    EXPECT_GT(Step.y(), 0);
    EXPECT_EQ(Second->Sub_Window()->size(),
              Second_Size.boundedTo(Area.size() - QSize(Step.x(), Step.y())));

    First->Mnu_Close->trigger();
    QApplication::processEvents();
    EXPECT_EQ(State.Shell.Open_Child_Count, 1);
    // One child is still open, so the logo stays hidden.
    EXPECT_TRUE(Main.Pic_QOV->isHidden());
    Second->Mnu_Icon[1]->trigger(); // tile vertically: the one window fills the area
    EXPECT_EQ(Second->Sub_Window()->geometry(), Area);
    Second->Mnu_Close->trigger();
    QApplication::processEvents();
    EXPECT_EQ(State.Shell.Open_Child_Count, 0);
    // Closing the last child brings the count to zero and shows the logo again.
    EXPECT_FALSE(Main.Pic_QOV->isHidden());
}

} // namespace
} // namespace olpra
