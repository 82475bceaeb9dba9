// Input that reaches a window which is not the active one, and sequences of
// commands across windows: every window's read-outs, prints, copies and
// comparison entries stay what that window shows, in its own units, from its
// own record, grid and folder.  Between events the shared state holds an
// evaluation no window has (see program_world.h).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMessageLogContext>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/data_dir.h"
#include "comparison/compare_list.h"
#include "grids/full_grids.h"
#include "layout/grid_frm.h"
#include "overlap/multi_spc.h"
#include "overlap/multi_spc_params.h"
#include "overlap/overlap_window.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "profiles/profile_record.h"
#include "profiles/profiles_window.h"
#include "support/posted_input.h"
#include "support/program_world.h"
#include "views/densogram_frm.h"
#include "views/histogram_frm.h"
#include "views/plot_frm.h"

namespace olpra {
namespace {

namespace fs = std::filesystem;
using test::Settle;
using test::World;

// A turn of the mouse wheel over W, Steps notches away from the user
// (negative: towards), as the window system delivers it: to the widget
// under the pointer, whichever window is active.
void Wheel(QWidget* W, int Steps) {
    const QPointF At(W->rect().center());
    QWheelEvent Event(At, W->mapToGlobal(At), QPoint(), QPoint(0, 120 * Steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(W, &Event);
    Settle();
}

std::string Describe(const Compare_Entry& E) {
    std::ostringstream Out;
    Out << E.Description << " | " << E.Spacing_Text << " | " << E.SC << " | " << E.SC_Window_Text;
    return Out.str();
}

// What the overlap window O copies and adds to the comparison list.
struct Overlap_Outputs {
    std::string Copied;
    std::string Added;
    bool operator==(const Overlap_Outputs&) const = default;
};

Overlap_Outputs Outputs_Of(World& W, Overlap& O) {
    Overlap_Outputs Out;
    W.Activate(O);
    W.As(O, [&O] {
        platform::Set_Clipboard_Text(QString());
        O.Toolbar3_ButtonClick(QStringLiteral("Copy Grid"));
    });
    Out.Copied = platform::Clipboard_Text().left(200).toStdString();
    const std::int16_t Count = W.State.Compare.Compare_Count;
    W.As(O, [&O] { O.Mnu_Add_Click(); });
    if (W.State.Compare.Compare_Count == Count + 1) {
        Out.Added = Describe(W.State.Compare.Compare_List.at(static_cast<std::size_t>(Count + 1)));
    }
    return Out;
}

// The wheel over the grid window's 3-D distortion bar, while the overlap
// window is active: the grid window redraws its own grid, and the overlap
// window's copy and comparison entry are its own, now and after another
// window was visited.  With the profile window active instead, its next
// overlap is an overlap of its record.
TEST(Window_Events, TheWheelOverTheGridWindowsBarLeavesTheOverlapWindowItsOwn) {
    World W;
    Full_Grids& G = W.Grids();
    W.Activate(G);
    W.As(G, [&G] { G.Show_3D_View(); });
    Settle();
    const Kept_Evaluation Grid_Before = W.Evaluation_Of_Window(G);
    Overlap& O = W.Profile_Overlap();
    const Overlap_Outputs Before = Outputs_Of(W, O);
    ASSERT_FALSE(Before.Added.empty());

    W.Activate(O);
    Wheel(G.HS_3D, 1);
    EXPECT_EQ(W.Main->Active_Child(), &O);
    const Kept_Evaluation Grid_After = W.Evaluation_Of_Window(G);
    EXPECT_EQ(Grid_After.Grid.Grid_Rows, Grid_Before.Grid.Grid_Rows);
    EXPECT_EQ(Grid_After.Grid.Cur_Grid, Grid_Before.Grid.Cur_Grid);
    EXPECT_EQ(W.Evaluation_Of_Window(O).Spacing.Data_Source, Source_Profile);
    EXPECT_EQ(Outputs_Of(W, O), Before);
    W.Activate(W.Layout());
    EXPECT_EQ(Outputs_Of(W, O), Before);

    // The profile window active: its overlap is a profile overlap.
    W.Activate(W.Profile_Window());
    Wheel(G.HS_3D, -1);
    W.As(W.Profile_Window(),
         [&W] { W.Profile_Window().Toolbar1_ButtonClick(QStringLiteral("Overlap")); });
    Settle();
    EXPECT_EQ(W.Evaluation_Of_Window(O).Spacing.Data_Source, Source_Profile);
    EXPECT_TRUE(O.Mnu_180->isEnabled());
    EXPECT_TRUE(O.Opt_OVS[0]->isEnabled());
}

// The wheel over the SC window's arrows of the overlap window behind: the
// box and the window's evaluation move together, and its next densogram
// names the percentage the box shows.
TEST(Window_Events, TheWheelOverTheOverlapWindowsScArrowsMovesBoxAndEvaluationTogether) {
    World W;
    Overlap& O = W.Profile_Overlap();
    W.Activate(W.Profile_Window());
    Wheel(O.VScroll1, 1);
    const int Shown = O.Txt_SC->text().toInt();
    EXPECT_NE(Shown, 5);
    EXPECT_EQ(W.Evaluation_Of_Window(O).Settings.SC_Window_Pct, Shown);
    W.Activate(O);
    W.As(O, [&O] { O.Toolbar3_ButtonClick(QStringLiteral("Densogram")); });
    Settle();
    auto* D = dynamic_cast<Densogram_Frm*>(W.Main->Active_Child());
    ASSERT_NE(D, nullptr);
    EXPECT_TRUE(D->Lbl_Stats->text().contains(QStringLiteral("Sched. Coeff. (%1%)").arg(Shown)))
        << D->Lbl_Stats->text().toStdString();
}

// The wheel over the profile window's file list, with the overlap window
// active, opens the other file in the profile window only: the overlap
// window's comparison entry is its own record's.
TEST(Window_Events, TheWheelOverTheProfileFileListLeavesTheOverlapItsRecord) {
    World W;
    test::Write_Profile_File(W.Data + "sprays.prf", {test::Named_Profile_Record("MIST", "1.0")});
    // The profile window made anew lists both files.
    W.As(W.Profile_Window(), [&W] { W.Profile_Window().Sub_Window()->close(); });
    Settle();
    W.As(*W.Main, [&W] { W.Main->Open_Working_Window(Startup_Window::Profiles); });
    Settle();
    Profiles& P = W.Profile_Window();
    Overlap& O = W.Profile_Overlap();
    const Overlap_Outputs Before = Outputs_Of(W, O);
    W.Activate(O);
    const int Index = P.Cmb_Files->currentIndex();
    ASSERT_EQ(P.Cmb_Files->count(), 2);
    Wheel(P.Cmb_Files, Index == 0 ? -1 : 1);
    ASSERT_NE(P.Cmb_Files->currentIndex(), Index) << "the wheel chose no other file";
    EXPECT_EQ(Outputs_Of(W, O), Before);
    EXPECT_TRUE(O.windowTitle().contains(QStringLiteral("ROTOR"))) << O.windowTitle().toStdString();
}

// A print of a densogram names its own "Repeating" choice and writes no
// other window's box.
TEST(Window_Events, AResultPrintLeavesTheOverlapWindowsRepeatingBox) {
    World W;
    Overlap& O = W.Profile_Overlap();
    W.As(O, [&O] {
        O.Toolbar1_ButtonClick(QStringLiteral("Offset"));
        O.Chk_Offset->setChecked(true);
        O.Txt_Spc_Param[3]->setText(QStringLiteral("10"));
        O.Toolbar3_ButtonClick(QStringLiteral("Densogram"));
    });
    Settle();
    auto* D = dynamic_cast<Densogram_Frm*>(W.Main->Active_Child());
    ASSERT_NE(D, nullptr);
    W.As(O, [&O] { O.Chk_Offset->setChecked(false); });
    W.Activate(*D);
    W.As(*D, [D] { D->Toolbar1_ButtonClick(QStringLiteral("Print")); });
    Settle();
    EXPECT_FALSE(O.Chk_Offset->isChecked());
}

// The grid window keeps the unit system last chosen in it, whatever the
// profile window shows.
TEST(Window_Events, TheGridWindowKeepsTheUnitsChosenInIt) {
    World W;
    Full_Grids& G = W.Grids();
    Profiles& P = W.Profile_Window();
    W.Activate(G);
    W.As(*W.Main, [&W] { W.Main->Temp_English_Click(); });
    const auto Copy = [&] {
        W.Activate(G);
        W.As(G, [&G] { G.Cmd_Copy_Grid_Click(); });
        return platform::Clipboard_Text().toStdString();
    };
    const std::string English = Copy();
    W.Activate(P);
    W.As(P, [&P] { P.Mnu_Metric_Click(); });
    W.Activate(G);
    EXPECT_EQ(W.Evaluation_Of_Window(G).Units.Unit_System, English_System);
    EXPECT_TRUE(W.Main->Temp_English->isChecked());
    EXPECT_EQ(Copy(), English);
    EXPECT_EQ(W.Evaluation_Of_Window(P).Units.Unit_System, Metric_System);
}

// Units > Metric chosen with no window open: the profile window opened next
// starts in it.
TEST(Window_Events, AWindowOpenedAfterUnitsWereChosenStartsInThem) {
    World W;
    W.As(*W.Main, [&W] { W.Main->Close_All_Children(); });
    Settle();
    ASSERT_EQ(W.Main->Active_Child(), nullptr);
    W.As(*W.Main, [&W] { W.Main->Temp_Metric_Click(); });
    EXPECT_TRUE(W.Main->Temp_Metric->isChecked());
    W.Script->Answer_File(std::nullopt);
    W.As(*W.Main, [&W] { W.Main->Open_Working_Window(Startup_Window::Profiles); });
    Settle();
    Profiles& P = W.Profile_Window();
    EXPECT_EQ(W.Evaluation_Of_Window(P).Units.Unit_System, Metric_System);
    EXPECT_TRUE(P.Buttons[QStringLiteral("Metric Units")]->isChecked());
    EXPECT_TRUE(W.Main->Temp_Metric->isChecked());
}

// The layout's file dialogs start in the layout's own folder, not in the
// one the grid window used last.
TEST(Window_Events, TheLayoutsDialogsStartInItsOwnFolder) {
    World W;
    fs::create_directories(W.Data + "other");
    test::Put(W.Data + "other/far.dta", test::Grid_File("2", 2.0f, "FAR"));
    Full_Grids& G = W.Grids();
    W.Activate(G);
    W.As(G, [&W, &G] { G.Show_File(W.Data + "other/", "far.dta"); });
    ASSERT_EQ(W.State.Shell.Cur_Dir, W.Data + "other/");
    Grid_Frm& L = W.Layout();
    W.Activate(L);
    W.Script->Clear_Log();
    W.Script->Answer_File(std::nullopt);
    W.As(L, [&L] { L.Mnu_Save_Click(1); });
    W.State.Layout.Lay_Saved = true;
    W.Script->Answer_File(std::nullopt);
    W.As(L, [&L] { L.Mnu_Open_Click(); });
    int Dialogs = 0;
    for (const platform::Shown& S : W.Script->Log()) {
        if (S.What == platform::Shown::Kind::Open_File ||
            S.What == platform::Shown::Kind::Save_File) {
            ++Dialogs;
            EXPECT_EQ(fs::path(S.Text.toStdString()), fs::path(W.Data)) << S.Title.toStdString();
        }
    }
    EXPECT_EQ(Dialogs, 2);

    // The data-folder dialog too; cancelled, it leaves the program's folder.
    std::string Started_In;
    W.Script->On_Modal([&W, &Started_In](QDialog& D) {
        Started_In = W.State.Shell.Cur_Dir;
        dynamic_cast<Data_Dir&>(D).Cmd_Cancel_Click();
        return static_cast<int>(QDialog::Rejected);
    });
    W.As(L, [&L] { L.Mnu_Data_Click(0); });
    EXPECT_EQ(fs::path(Started_In), fs::path(W.Data));
    EXPECT_EQ(W.State.Shell.Cur_Dir, W.Data + "other/");
}

// Tiling, cascading and a smaller main window leave the active window
// active: the layout window behind does not take the focus.
TEST(Window_Events, ArrangingTheWindowsLeavesTheActiveOneActive) {
    World W;
    W.Main->resize(1100, 800);
    W.Main->show();
    Settle();
    Full_Grids& G = W.Grids();
    for (int Code : {1, 2, 0}) {
        SCOPED_TRACE(Code);
        W.Activate(G);
        W.As(*W.Main, [&W, Code] { W.Main->Arrange(Code); });
        Settle();
        EXPECT_EQ(W.Main->Active_Child(), &G);
    }
    W.Activate(G);
    W.Main->resize(900, 640);
    Settle();
    EXPECT_EQ(W.Main->Active_Child(), &G);
}

// A tiling of more windows than the area holds lays them out edge to edge
// beyond its edge, where the area scrolls: the layout window, which keeps
// itself inside the area when the area changes, stays in its tile too.
TEST(Window_Events, TiledWindowsStandEdgeToEdgeWhereTheAreaScrolls) {
    World W;
    W.Main->resize(1200, 850);
    W.Main->show();
    Settle();
    W.Profile_Overlap();
    Settle();
    for (const int Code : {1, 2}) {
        SCOPED_TRACE(Code == 1 ? "tiled horizontally" : "tiled vertically");
        W.As(*W.Main, [&W, Code] { W.Main->Arrange(Code); });
        Settle();
        const QList<QMdiSubWindow*> Windows = W.Main->Mdi_Area()->subWindowList();
        ASSERT_EQ(Windows.size(), 4);
        for (qsizetype I = 0; I < Windows.size(); ++I) {
            for (qsizetype J = I + 1; J < Windows.size(); ++J) {
                EXPECT_FALSE(Windows[I]->geometry().intersects(Windows[J]->geometry()))
                    << Windows[I]->windowTitle().toStdString() << " / "
                    << Windows[J]->windowTitle().toStdString();
            }
        }
    }
    // A main window made smaller still brings the layout window back into
    // the area once it was moved out of its tile.
    QMdiSubWindow* Frame = W.Layout().Sub_Window();
    Frame->move(Frame->pos() + QPoint(5, 0));
    W.Main->resize(900, 640);
    Settle();
    EXPECT_TRUE(W.Main->Mdi_Area()->viewport()->rect().contains(Frame->geometry()));
    // So it does for a window that still stands where a cascade put it.
    W.Main->resize(1200, 850);
    Settle();
    W.As(*W.Main, [&W] { W.Main->Arrange(0); });
    Settle();
    W.Main->resize(900, 640);
    Settle();
    EXPECT_TRUE(W.Main->Mdi_Area()->viewport()->rect().contains(Frame->geometry()));
}

void Delete_Selected(World& W, Profiles& P) {
    W.Script->Answer(platform::Msg_Result::OK);
    W.As(P, [&P] { P.Delete_Profiles(); });
    Settle();
}

// The overlap window of the first test of a series: the profile window
// deletes it, the next test of the series (the same entries copied, another
// pressure) moves up into its number, and the overlap window goes on with
// its own record.
TEST(Window_Events, AnOverlapOfADeletedRecordGoesOnWithItsOwn) {
    World W;
    Test_Info_Rec At_40 = test::Named_Profile_Record("ROTOR", "3.5");
    At_40.Set(Test_Field::Base_Pressure, "40");
    Test_Info_Rec At_50 = At_40;
    At_50.Set(Test_Field::Base_Pressure, "50");
    At_50.Set(Test_Field::Flow_Rate, "5.0");
    test::Write_Profile_File(W.Data + "rotors.prf", {At_40, At_50});
    Profiles& P = W.Profile_Window();
    W.As(P, [&P] { P.Open_Profile_File(false, 0); });
    Overlap& O = W.Profile_Overlap();
    const std::string Caption = O.windowTitle().toStdString();
    const Overlap_Outputs Before = Outputs_Of(W, O);
    ASSERT_NE(Caption.find("@ 40.0"), std::string::npos) << Caption;

    Delete_Selected(W, W.Choose_Record(1));
    W.Script->Clear_Log();
    W.Activate(O);
    EXPECT_EQ(O.windowTitle().toStdString(), Caption);
    const auto Said = W.Script->Messages();
    ASSERT_EQ(Said.size(), 1u);
    EXPECT_TRUE(Said[0].Text.contains(QStringLiteral("was deleted"))) << Said[0].Text.toStdString();
    EXPECT_EQ(Outputs_Of(W, O), Before);
    // Said once.
    W.Activate(W.Grids());
    W.Script->Clear_Log();
    W.Activate(O);
    EXPECT_TRUE(W.Script->Messages().empty());
}

// The layout's lists and placed heads follow their records through the
// profile window's delete: the line of the deleted record goes, the other
// line keeps its sprinkler under its new number, and the heads placed with
// the deleted record are named and evaluate no other sprinkler.
TEST(Window_Events, TheLayoutFollowsItsRecordsThroughADelete) {
    World W;
    W.Select_Sprinklers();
    Grid_Frm& L = W.Layout();
    ASSERT_EQ(W.State.Layout.Lay_Heads[1].Record_No, 1);
    W.Script->Clear_Log();
    Delete_Selected(W, W.Choose_Record(1));

    const Layout_State& Lay = W.State.Layout;
    for (int T = 0; T < Spr_Type_Count; ++T) {
        SCOPED_TRACE(T);
        const auto Row = static_cast<std::size_t>(T);
        ASSERT_EQ(Lay.Spr_Lists[Row].size(), 1u);
        EXPECT_EQ(Lay.Spr_Lists[Row][0].Record_No, 1);
        EXPECT_EQ(Lay.Spr_List_Texts[Row][0], "SPRAY");
        EXPECT_EQ(L.Cmb_Sprs[Row]->count(), 1);
    }
    for (int H = 1; H <= Lay.Lay_Head_Count(); ++H) {
        EXPECT_EQ(Lay.Lay_Heads[static_cast<std::size_t>(H)].Record_No, 0) << H;
    }
    EXPECT_TRUE(W.Shown(QStringLiteral("placed heads was deleted"))) << "no word of the heads";
    EXPECT_FALSE(Lay.Lay_Saved);
}

// What the read-out label over Picture says while the pointer rests at
// its middle: the window is not activated by it.
std::string Read_Out(platform::Picture_Box& Picture, const QLabel& Label) {
    const QPointF At(Picture.width() / 2.0, Picture.height() / 2.0);
    QMouseEvent Move(QEvent::MouseMove, At, Picture.mapToGlobal(At), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&Picture, &Move);
    Settle();
    return Label.text().toStdString() + (Label.isVisible() ? "" : " (hidden)");
}

// A cancelled Add New in a new, empty profile file leaves the read-outs of
// the histogram and plot windows following the pointer as before.
TEST(Window_Events, ACancelledAddNewLeavesTheResultWindowsReadOuts) {
    World W;
    Histogram_Window& H = W.Overlap_Result<Histogram_Window>(QStringLiteral("Histogram"));
    Plot_Frm& Plot = W.Overlap_Result<Plot_Frm>(QStringLiteral("Plot"));
    const std::string Histogram_Before = Read_Out(*H.Pic_Histogram, *H.Lbl_Amt);
    const std::string Plot_Before = Read_Out(*Plot.Pic_Plot, *Plot.Lbl_Amt);
    ASSERT_EQ(Histogram_Before.find("(hidden)"), std::string::npos) << Histogram_Before;

    test::Put(W.Data + "new.prf", "");
    Profiles& P = W.Profile_Window();
    W.Activate(P);
    W.Script->Answer_File(QString::fromStdString(W.Data + "new.prf"));
    W.As(P, [&P] { P.Open_Profile_File(true, 0); });
    W.Script->On_Modal([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    W.As(P, [&P] { P.Add_New_Profile(); });
    Settle();

    EXPECT_EQ(Read_Out(*H.Pic_Histogram, *H.Lbl_Amt), Histogram_Before);
    EXPECT_EQ(Read_Out(*Plot.Pic_Plot, *Plot.Lbl_Amt), Plot_Before);
}

// The profile window open on rotors.prf: record 1 a rotor of flow 3.5,
// record 2 a spray of flow 2.0 with a catch spacing of its own.
Profiles& Open_Rotor_And_Spray(World& W) {
    Test_Info_Rec Spray = test::Named_Profile_Record("SPRAY", "2.0");
    Spray.Set(Test_Field::Catch_Spacing, Int_To_Str2(150));
    test::Write_Profile_File(W.Data + "rotors.prf",
                             {test::Named_Profile_Record("ROTOR", "3.5"), Spray});
    Profiles& P = W.Profile_Window();
    W.As(P, [&P] { P.Open_Profile_File(false, 0); });
    return P;
}

// The open multiple-spacing dialog of the overlap window.
Multi_Spc_Params& Search_Dialog(World& W, Overlap& O) {
    W.Activate(O);
    W.As(O, [&O] { O.Show_Multi_Spacing(); });
    Settle();
    for (QWidget* Top : QApplication::topLevelWidgets()) {
        for (auto* Found : Top->findChildren<Multi_Spc_Params*>()) {
            if (!Found->Unloaded()) {
                return *Found;
            }
        }
    }
    throw std::runtime_error("no multiple-spacing dialog");
}

// The multiple-spacing dialog's limits are its overlap window's, whatever
// record and units the profile window shows since; a dialog prepared for a
// spacing type its overlap window no longer offers runs nothing.
TEST(Window_Events, TheSearchDialogFollowsItsOverlapWindow) {
    World W;
    Profiles& P = Open_Rotor_And_Spray(W);
    Overlap& O = W.Profile_Overlap();
    Multi_Spc_Params& D = Search_Dialog(W, O);
    const std::string Radius = D.Lbl_Radius->text().toStdString();

    W.Choose_Record(2);
    W.As(P, [&P] { P.Mnu_Metric_Click(); });
    W.Script->Clear_Log();
    W.As(D, [&D] {
        D.Txt_Params[1]->setText(QStringLiteral("9999"));
        int Key = 13;
        D.Txt_Params_KeyPress(1, Key);
    });
    const auto Shown = W.Script->Messages();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text.trimmed(), QStringLiteral("Spacing limited to 200 feet"));
    EXPECT_EQ(D.Lbl_Radius->text().toStdString(), Radius);

    // The overlap window goes over to another type: Calculate refuses.
    W.Activate(O);
    W.As(O, [&O] { O.Toolbar1_ButtonClick(QStringLiteral("Triangular")); });
    ASSERT_EQ(W.Evaluation_Of_Window(O).Spacing.Spc_Type, Triangular);
    ASSERT_EQ(D.Spc_Type, Rectangular);
    ASSERT_EQ(W.Switch->Owner_Of(&D), &O);
    W.Script->Clear_Log();
    const int Windows = static_cast<int>(W.Main->Children().size());
    W.As(D, [&D] {
        for (int K : {1, 2, 4, 5, 7, 8}) {
            D.Txt_Params[static_cast<std::size_t>(K)]->setText(K % 3 == 1 ? QStringLiteral("30")
                                                                          : QStringLiteral("5"));
        }
        D.Txt_Params[7]->setText(QStringLiteral("40"));
        D.Txt_Params[8]->setText(QStringLiteral("40"));
        D.Cmd_Begin->click();
    });
    Settle();
    ASSERT_EQ(W.Script->Messages().size(), 1u);
    EXPECT_TRUE(W.Script->Messages()[0].Text.contains(QStringLiteral("spacing type")))
        << W.Script->Messages()[0].Text.toStdString();
    EXPECT_EQ(W.Find<Multi_Spc>(), nullptr);
    EXPECT_LE(static_cast<int>(W.Main->Children().size()), Windows);
}

// The boxes of the dialog D filled as the user types them: heads 30 to 40
// by 5, laterals 30.
void Fill_Search(World& W, Multi_Spc_Params& D) {
    W.As(D, [&D] {
        const std::array<const char*, 10> Values{"", "30", "30", "", "5", "", "", "40", "30", ""};
        for (int K = 1; K <= 9; ++K) {
            D.Txt_Params[static_cast<std::size_t>(K)]->setText(
                QString::fromLatin1(Values[static_cast<std::size_t>(K)]));
        }
    });
}

// The multiple-spacing dialog goes with its overlap window, whether that
// window is closed by its close box or by its File menu's Close: a dialog
// left behind would search no data, or another window's.  A results window
// of an earlier search keeps its copies, densograms and prints; the next
// overlap window, on another record, opens a dialog of its own whose search
// is of its record.
TEST(Window_Events, TheSearchDialogClosesWithItsOverlapWindow) {
    World W;
    Profiles& P = Open_Rotor_And_Spray(W);
    W.Main->showNormal();
    W.Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W.Main.get()));

    // A search of record 1, and what its results window gives.
    W.Run_Search(W.Profile_Overlap());
    QPointer<Multi_Spc> Results = &W.Get<Multi_Spc>();
    const auto Outputs = [&W, &Results] {
        Multi_Spc& M = *Results;
        W.Activate(M);
        W.As(M, [&M] {
            platform::Set_Clipboard_Text(QString());
            M.Copy_Stats();
        });
        std::string Out = platform::Clipboard_Text().toStdString();
        W.As(M, [&M] {
            M.Lst_Stats->setCurrentRow(1);
            M.Densogram();
        });
        Settle();
        if (auto* View = dynamic_cast<Densogram_Frm*>(W.Main->Active_Child())) {
            Out += " | " + View->Lbl_Stats->text().toStdString();
            W.As(*View, [View] { View->Sub_Window()->close(); });
            Settle();
        }
        const int Pdfs = W.Pdf_Count();
        W.As(M, [&M] { M.Print_Stats(); });
        Settle();
        Out += W.Pdf_Count() == Pdfs + 1 ? " | printed" : " | not printed";
        return Out;
    };
    const std::string Before = Outputs();
    ASSERT_NE(Before.find("printed"), std::string::npos);
    ASSERT_NE(Before.find("CU = "), std::string::npos) << Before;

    struct Way {
        const char* Name;
        std::function<void(Overlap&)> Close;
    };
    const Way Ways[] = {
        {"close box",
         [](Overlap& O) { test::Post_Click(O.Sub_Window(), test::Close_Box(O.Sub_Window())); }},
        {"File > Close", [&W](Overlap& O) { W.As(O, [&O] { O.Mnu_Close->trigger(); }); }},
    };
    for (const Way& How : Ways) {
        SCOPED_TRACE(How.Name);
        Overlap& O = W.Profile_Overlap();
        QPointer<Multi_Spc_Params> D = &Search_Dialog(W, O);
        Fill_Search(W, *D);
        W.Activate(O);
        W.Script->Clear_Log();
        How.Close(O);
        Settle();
        ASSERT_EQ(W.Find<Overlap>(), nullptr);
        EXPECT_TRUE(D.isNull() || D->Unloaded()) << "the dialog outlived its overlap window";
        if (!D.isNull() && !D->Unloaded()) {
            // Left open, its Calculate must neither search nor blame the
            // record.
            test::Post_Click(D->Cmd_Begin);
            Settle();
        }
        EXPECT_TRUE(W.Script->Messages().empty())
            << W.Script->Messages().front().Text.toStdString();
        EXPECT_EQ(W.Main->findChildren<Multi_Spc*>().size(), 1);
        for (platform::Mdi_Form* F : W.Main->Children()) {
            EXPECT_TRUE(dynamic_cast<Multi_Spc_Params*>(F) == nullptr || F->Is_Unloaded());
        }
        ASSERT_FALSE(Results.isNull());
        EXPECT_EQ(Outputs(), Before);
    }

    // The overlap window on record 2: its own dialog, its record's search.
    W.Choose_Record(2);
    W.As(P, [&P] { P.Toolbar1_ButtonClick(QStringLiteral("Overlap")); });
    Settle();
    Overlap& Next = W.Get<Overlap>();
    W.As(Next, [&Next] {
        Next.Txt_Spc_Param[1]->setText(QStringLiteral("30"));
        Next.Txt_Spc_Param[2]->setText(QStringLiteral("30"));
    });
    Multi_Spc_Params& D = Search_Dialog(W, Next);
    const QString Radius = Next.Lbl_Radius->text().section(QLatin1Char(':'), 1).trimmed();
    EXPECT_EQ(D.Lbl_Radius->text(), QStringLiteral("Sprinkler Radius: ") + Radius);
    Fill_Search(W, D);
    W.Script->Clear_Log();
    test::Post_Click(D.Cmd_Begin);
    Settle();
    EXPECT_TRUE(W.Script->Messages().empty()) << W.Script->Messages().front().Text.toStdString();
    const QList<Multi_Spc*> Searches = W.Main->findChildren<Multi_Spc*>();
    ASSERT_EQ(Searches.size(), 2);
    for (Multi_Spc* M : Searches) {
        if (M != Results) {
            EXPECT_TRUE(M->windowTitle().contains(QStringLiteral("SPRAY")))
                << M->windowTitle().toStdString();
        }
    }
    EXPECT_TRUE(Results->windowTitle().contains(QStringLiteral("ROTOR")))
        << Results->windowTitle().toStdString();
}

// A search of a grid file's overlap: after the file changed on disk and the
// results window came forward again, a row's densogram is the row's, made
// from the grid the search ran on.
TEST(Window_Events, ASearchsRowsStayTheGridItRanOn) {
    World W;
    Full_Grids& G = W.Grids();
    W.Activate(G);
    W.As(G, [&W, &G] { G.Show_File(W.Data, "english.dta"); });
    W.As(G, [&G] { G.Grid_Overlap(); });
    Settle();
    Overlap& O = W.Get<Overlap>();
    W.As(O, [&O] {
        O.Toolbar1_ButtonClick(QStringLiteral("Rectangular"));
        O.Txt_Spc_Param[1]->setText(QStringLiteral("10"));
        O.Txt_Spc_Param[2]->setText(QStringLiteral("10"));
        O.Show_Multi_Spacing();
    });
    Settle();
    Multi_Spc_Params& D = Search_Dialog(W, O);
    W.As(D, [&D] {
        const std::array<const char*, 10> Values{"", "10", "10", "", "2", "", "", "14", "10", ""};
        for (int K = 1; K <= 9; ++K) {
            D.Txt_Params[static_cast<std::size_t>(K)]->setText(
                QString::fromLatin1(Values[static_cast<std::size_t>(K)]));
        }
        D.Cmd_Begin->click();
    });
    Settle();
    Multi_Spc& M = W.Get<Multi_Spc>();
    const auto Row_Densogram = [&] {
        W.Activate(M);
        W.As(M, [&M] {
            M.Lst_Stats->setCurrentRow(0);
            M.Densogram();
        });
        Settle();
        auto* View = dynamic_cast<Densogram_Frm*>(W.Main->Active_Child());
        if (View == nullptr) {
            ADD_FAILURE() << "no densogram of the row";
            return std::string();
        }
        const std::string Stats = View->Lbl_Stats->text().toStdString();
        W.As(*View, [View] { View->Sub_Window()->close(); });
        Settle();
        return Stats;
    };
    const std::string Before = Row_Densogram();
    ASSERT_FALSE(Before.empty());

    test::Put(W.Data + "english.dta", test::Grid_File("2", 2.0f, "ENGLISH", "360", true, 500));
    W.Activate(W.Layout());
    EXPECT_EQ(Row_Densogram(), Before);
}

// The warnings Qt writes while it lives.
class Qt_Warnings {
public:
    Qt_Warnings() {
        Current() = this;
        Previous_ = qInstallMessageHandler(&Qt_Warnings::Handle);
    }
    ~Qt_Warnings() {
        qInstallMessageHandler(Previous_);
        Current() = nullptr;
    }
    Qt_Warnings(const Qt_Warnings&) = delete;
    Qt_Warnings& operator=(const Qt_Warnings&) = delete;

    std::vector<std::string> Texts() const {
        const std::lock_guard<std::mutex> Lock(Mutex_);
        return Texts_;
    }

private:
    static Qt_Warnings*& Current() {
        static Qt_Warnings* Now = nullptr;
        return Now;
    }
    static void Handle(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
        if (Qt_Warnings* W = Current(); W != nullptr && Type != QtDebugMsg && Type != QtInfoMsg) {
            const std::lock_guard<std::mutex> Lock(W->Mutex_);
            W->Texts_.push_back(Text.toStdString());
        }
        if (Qt_Warnings* W = Current(); W != nullptr && W->Previous_ != nullptr) {
            W->Previous_(Type, Context, Text);
        }
    }
    QtMessageHandler Previous_ = nullptr;
    mutable std::mutex Mutex_;
    std::vector<std::string> Texts_;
};

// Questions asked in a box of the window system's, modal, which the user
// answers with Cancel after a while: the box takes the activation from the
// main window and gives it back.
class Modal_Cancel : public platform::Scripted_Dialogs {
public:
    platform::Msg_Result Message(const QString& Text, const QString& Title, platform::Msg_Icon,
                                 platform::Msg_Buttons) override {
        QMessageBox Box(QMessageBox::Warning, Title, Text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                        QApplication::activeWindow());
        QTimer::singleShot(50, &Box, [&Box] { Box.reject(); });
        Box.exec();
        ++Asked;
        return platform::Msg_Result::Cancel;
    }
    int Asked = 0;
};

// The active child is an open one, and the menu bar in force is its own
// (the main window's for a child without one).
void Expect_Open_Active(World& W, const char* When) {
    SCOPED_TRACE(When);
    platform::Mdi_Form* Active = W.Main->Active_Child();
    ASSERT_NE(Active, nullptr);
    EXPECT_FALSE(Active->Is_Unloaded());
    ASSERT_NE(Active->Sub_Window(), nullptr);
    EXPECT_FALSE(Active->Sub_Window()->isHidden());
    QMenuBar* Bar = Active->Menu_Bar() != nullptr ? Active->Menu_Bar() : W.Main->Main_Menu_Bar();
    EXPECT_TRUE(Bar->isVisible()) << Active->windowTitle().toStdString();
}

// The titles the main window's Window menu lists.
std::vector<std::string> Window_List(World& W) {
    QMenu* Menu = W.Main->Window_Menu;
    emit Menu->aboutToShow();
    std::vector<std::string> Titles;
    for (QAction* Item : Menu->actions()) {
        if (Item->property("olpra_window_list").toBool() && !Item->isSeparator()) {
            Titles.push_back(Item->text().toStdString());
        }
    }
    return Titles;
}

// Six windows open and the layout unsaved: the main window's close, its
// question cancelled, closes the windows behind the layout and keeps the
// rest.  The windows that closed are never made active again, neither
// when the main window is activated again nor when it comes back from its
// icon; the Window menu lists the open ones only.
TEST(Window_Events, AClosedWindowIsNeverMadeActiveAgain) {
    const Qt_Warnings Warnings;
    World W;
    W.Main->showNormal();
    W.Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W.Main.get()));
    W.Overlap_Result<Densogram_Frm>(QStringLiteral("Densogram"));
    W.Overlap_Result<Histogram_Window>(QStringLiteral("Histogram"));
    ASSERT_EQ(W.Main->Children().size(), 6u);
    W.Activate(W.Layout());
    W.Activate(W.Grids());
    W.Activate(W.Profile_Window());
    W.State.Layout.Lay_Saved = false;
    auto Boxes = std::make_unique<Modal_Cancel>();
    Modal_Cancel* Asking = Boxes.get();
    std::unique_ptr<platform::Dialogs> Script = platform::Install_Dialogs(std::move(Boxes));
    test::Post_Close(W.Main.get());
    // The windows that closed wait for their deletion while the program
    // goes on: the question's box took the activation and gives it back.
    QApplication::processEvents();
    ASSERT_TRUE(W.Main->isVisible());
    EXPECT_NE(W.Find<Grid_Frm>(), nullptr);
    std::size_t Open = 0;
    for (platform::Mdi_Form* Form : W.Main->Children()) {
        Open += Form->Is_Unloaded() ? 0 : 1;
    }
    EXPECT_LT(Open, 6u);
    EXPECT_EQ(Asking->Asked, 1);
    W.Main->activateWindow();
    QApplication::processEvents();
    Expect_Open_Active(W, "after the cancelled exit");
    EXPECT_EQ(Window_List(W).size(), Open);

    W.Main->showMinimized();
    QApplication::processEvents();
    W.Main->showNormal();
    W.Main->activateWindow();
    QApplication::processEvents();
    Expect_Open_Active(W, "after the main window came back from its icon");
    platform::Install_Dialogs(std::move(Script));
    Settle();
    W.Activate(W.Layout());
    Expect_Open_Active(W, "after the layout was activated");
    for (const std::string& Text : Warnings.Texts()) {
        EXPECT_EQ(Text.find("setCurrentWidget"), std::string::npos) << Text;
    }
    W.State.Layout.Lay_Saved = true;
}

// A new layout window opened while the area shows scroll bars (another
// window stands beyond its edge) lies inside the part in view, its close
// box clear of the scroll bar; a window chosen from the Window menu that
// lies outside the part in view is scrolled into it.
TEST(Window_Events, TheLayoutWindowAndAWindowChosenFromTheMenuLieInView) {
    World W;
    W.Main->resize(1000, 760);
    W.Main->showNormal();
    Settle();
    QMdiArea* Area = W.Main->Mdi_Area();
    W.Layout().Sub_Window()->close();
    Settle();
    ASSERT_EQ(W.Find<Grid_Frm>(), nullptr);
    QMdiSubWindow* Grids = W.Grids().Sub_Window();
    Grids->move(Area->viewport()->width() + 300, Area->viewport()->height() + 200);
    Settle();
    ASSERT_TRUE(Area->verticalScrollBar()->isVisible());

    W.As(*W.Main, [&W] { W.Main->Open_Working_Window(Startup_Window::Layout); });
    Settle();
    QMdiSubWindow* Frame = W.Layout().Sub_Window();
    const QRect In_View = Area->viewport()->rect();
    EXPECT_TRUE(In_View.contains(Frame->geometry()))
        << Frame->geometry().right() << " > " << In_View.right();
    EXPECT_TRUE(In_View.contains(Frame->mapTo(Area->viewport(), test::Close_Box(Frame))));
    // The screen as the user sees it (with the window manager's frames and
    // any menu open), on request.
    const auto Shot = [](const char* Name) {
        if (const char* Shots = std::getenv("OLPRA_SHOT_DIR")) {
            QApplication::processEvents();
            QTest::qWait(200);
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QString::fromLocal8Bit(Shots) + QLatin1Char('/') + QLatin1String(Name));
        }
    };
    Shot("new_layout_window.png");

    ASSERT_FALSE(Area->viewport()->rect().intersects(Grids->geometry()));
    const std::string Title = Grids->windowTitle().toStdString();
    QAction* Chosen = nullptr;
    QMenu* Menu = W.Main->Window_Menu;
    Window_List(W);
    if (std::getenv("OLPRA_SHOT_DIR") != nullptr) {
        QMenuBar* Bar = W.Layout().Menu_Bar();
        QMenu* Shown = nullptr;
        for (QAction* Item : Bar->actions()) {
            if (Item->menu() != nullptr && Item->text() == QStringLiteral("&Window")) {
                Shown = Item->menu();
            }
        }
        if (Shown != nullptr) {
            Shown->popup(Bar->mapToGlobal(Bar->actionGeometry(Shown->menuAction()).bottomLeft()));
            Shot("window_menu.png");
            Shown->close();
        }
    }
    for (QAction* Item : Menu->actions()) {
        if (Item->property("olpra_window_list").toBool() &&
            Item->text().toStdString().find(Title) != std::string::npos) {
            Chosen = Item;
        }
    }
    ASSERT_NE(Chosen, nullptr) << Title;
    W.As(*W.Main, [Chosen] { Chosen->trigger(); });
    Settle();
    EXPECT_EQ(W.Main->Active_Child(), &W.Grids());
    Shot("chosen_from_window_menu.png");
    EXPECT_TRUE(Area->viewport()->rect().contains(Grids->geometry()))
        << Grids->geometry().x() << "," << Grids->geometry().y();
}

// The multiple-spacing dialog, active in the main window with its first
// box empty and focused: Alt+D and a click on the menu bar open the main
// window's Defaults menu, and the box is left as it was; the dialog's own
// access keys work only in it.  Its radius is the one of the record its
// overlap window evaluates, also after that window moved to another record.
TEST(Window_Events, TheSearchDialogLeavesTheMenusToTheMainWindow) {
    World W;
    Profiles& P = Open_Rotor_And_Spray(W);
    W.Main->showNormal();
    W.Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W.Main.get()));
    Overlap& O = W.Profile_Overlap();
    Multi_Spc_Params& D = Search_Dialog(W, O);
    ASSERT_EQ(W.Main->Active_Child(), &D);
    QLineEdit* First = D.Txt_Params[1];
    W.As(D, [First] {
        First->clear();
        First->setFocus(Qt::OtherFocusReason);
    });
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), First);
    W.Script->Clear_Log();
    QMenu* Defaults = W.Main->Default_Menu;
    const auto Close_Menu = [&] {
        if (QWidget* Popup = QApplication::activePopupWidget()) {
            Popup->close();
        }
        Settle();
    };

    // Alt+D.
    const bool Iterations = D.Chk_Iter->isChecked();
    QTest::keyClick(First, Qt::Key_D, Qt::AltModifier);
    Settle();
    EXPECT_EQ(QApplication::activePopupWidget(), Defaults);
    EXPECT_EQ(D.Chk_Iter->isChecked(), Iterations);
    Close_Menu();
    // The second Alt+D too (two access keys of one letter would take
    // turns).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    Settle();
    EXPECT_EQ(QApplication::activePopupWidget(), Defaults);
    EXPECT_EQ(D.Chk_Iter->isChecked(), Iterations);
    Close_Menu();

    // A click on Defaults in the menu bar.
    QMenuBar* Bar = W.Main->Main_Menu_Bar();
    First->setFocus(Qt::OtherFocusReason);
    Settle();
    test::Post_Click(Bar, Bar->actionGeometry(Defaults->menuAction()).center());
    Settle();
    EXPECT_EQ(QApplication::activePopupWidget(), Defaults);
    Close_Menu();
    EXPECT_TRUE(W.Script->Messages().empty()) << W.Script->Messages().front().Text.toStdString();
    EXPECT_TRUE(First->text().isEmpty()) << First->text().toStdString();

    // The dialog's own access key, with the focus in it and in the overlap
    // window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), D.Txt_Params[2]);
    W.Activate(O);
    ASSERT_FALSE(D.isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    Settle();
    EXPECT_FALSE(D.isAncestorOf(QApplication::focusWidget()));
    Close_Menu();

    // The overlap window moves to the second record.
    const QString Radius_Before = D.Lbl_Radius->text();
    W.Choose_Record(2);
    W.As(P, [&P] { P.Toolbar1_ButtonClick(QStringLiteral("Overlap")); });
    Settle();
    const QString Overlap_Radius = O.Lbl_Radius->text().section(QLatin1Char(':'), 1).trimmed();
    EXPECT_NE(D.Lbl_Radius->text(), Radius_Before);
    EXPECT_EQ(D.Lbl_Radius->text(), QStringLiteral("Sprinkler Radius: ") + Overlap_Radius);
}

// The Window menu of From's menu bar (the main window's, for a child that
// has none) opened by a click, and the entry of the window titled Title
// clicked in it, as a user chooses it.
void Choose_From_Window_Menu(World& W, platform::Mdi_Form& From, const QString& Title) {
    QMenuBar* Bar = From.Menu_Bar() != nullptr ? From.Menu_Bar() : W.Main->Main_Menu_Bar();
    QMenu* Menu = nullptr;
    for (QAction* Item : Bar->actions()) {
        if (Item->menu() != nullptr && Item->text() == QStringLiteral("&Window")) {
            Menu = Item->menu();
        }
    }
    ASSERT_NE(Menu, nullptr);
    ASSERT_TRUE(Bar->isVisible());
    test::Post_Click(Bar, Bar->actionGeometry(Menu->menuAction()).center());
    Settle();
    ASSERT_EQ(QApplication::activePopupWidget(), Menu);
    QAction* Entry = nullptr;
    for (QAction* Item : Menu->actions()) {
        if (Item->property("olpra_window_list").toBool() &&
            Item->text().section(QLatin1Char(' '), 1) == Title) {
            Entry = Item;
        }
    }
    if (Entry == nullptr) {
        Menu->close();
        Settle();
    }
    ASSERT_NE(Entry, nullptr) << Title.toStdString();
    test::Post_Click(Menu, Menu->actionGeometry(Entry).center());
    Settle();
}

// Whichever child's Window menu a window is chosen from, that window
// becomes the active child, in front of the others and with the focus;
// the multiple-spacing dialog (no menus of its own) among them, from its
// overlap window's menu too, and the windows listed by the main window's
// menu while the dialog is active.
TEST(Window_Events, AWindowChosenFromAnyChildsWindowMenuComesForward) {
    World W;
    W.Main->showNormal();
    W.Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W.Main.get()));
    Densogram_Frm& Densogram = W.Overlap_Result<Densogram_Frm>(QStringLiteral("Densogram"));
    Overlap& O = W.Get<Overlap>();
    Multi_Spc_Params& Dialog = Search_Dialog(W, O);
    const std::vector<platform::Mdi_Form*> Windows = {
        &W.Profile_Window(), &W.Grids(), &W.Layout(), &O, &Dialog, &Densogram};
    QMdiArea* Area = W.Main->Mdi_Area();
    for (platform::Mdi_Form* From : Windows) {
        for (platform::Mdi_Form* To : Windows) {
            if (To == From) {
                continue;
            }
            const QString Title = To->Sub_Window()->windowTitle();
            SCOPED_TRACE(From->windowTitle().toStdString() + " -> " + Title.toStdString());
            W.Activate(*From);
            ASSERT_EQ(W.Main->Active_Child(), From);
            Choose_From_Window_Menu(W, *From, Title);
            EXPECT_EQ(W.Main->Active_Child(), To);
            EXPECT_EQ(Area->activeSubWindow(), To->Sub_Window());
            EXPECT_EQ(Area->subWindowList(QMdiArea::StackingOrder).back(), To->Sub_Window());
            // A window with controls that take the focus has it; the focus
            // is left in no other window.
            QWidget* Focus = QApplication::focusWidget();
            for (platform::Mdi_Form* Other : Windows) {
                EXPECT_TRUE(Other == To || !Other->isAncestorOf(Focus))
                    << "the focus stays in " << Other->windowTitle().toStdString();
            }
            if (To->findChild<QLineEdit*>() != nullptr) {
                EXPECT_TRUE(To->isAncestorOf(Focus));
            }
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
    }
}

} // namespace
} // namespace olpra
