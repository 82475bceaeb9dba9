// Input that reaches a window which is not the active one, and sequences of
// commands across windows: every window's read-outs, prints, copies and
// comparison entries stay what that window shows, in its own units, from its
// own record, grid and folder.  Between events the shared state holds an
// evaluation no window has (see program_world.h).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "comparison/compare_list.h"
#include "grids/full_grids.h"
#include "layout/grid_frm.h"
#include "overlap/multi_spc_params.h"
#include "overlap/overlap_window.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "profiles/profiles_window.h"
#include "support/program_world.h"
#include "views/densogram_frm.h"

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
            EXPECT_EQ(fs::path(S.Text.toStdString()), fs::path(W.Data))
                << S.Title.toStdString();
        }
    }
    EXPECT_EQ(Dialogs, 2);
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

} // namespace
} // namespace olpra
