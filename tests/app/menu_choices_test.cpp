// The main window's Units and SC choices: they change the window the menus
// serve through that window's own controls, tick the menus for that window
// alone, and are remembered as the user's last choice for the stored
// default and for a window opened while none is open.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/tembrika.h"
#include "common/state.h"
#include "comparison/rqk_frm.h"
#include "grids/full_grids.h"
#include "layout/grid_frm.h"
#include "overlap/multi_spc_params.h"
#include "overlap/overlap_window.h"
#include "platform/evaluation_switch.h"
#include "platform/mdi_form.h"
#include "profiles/profiles_window.h"
#include "support/program_world.h"
#include "views/densogram_frm.h"

namespace olpra {
namespace {

using test::Settle;
using test::World;

// Item of the main window's menus chosen, as a click on it delivers it.
void Choose(World& W, QAction* Item) {
    ASSERT_TRUE(Item->isEnabled());
    W.As(*W.Main, [Item] { Item->trigger(); });
    Settle();
}

Multi_Spc_Params& Open_Multi_Spacing_Dialog(World& W, Overlap& O) {
    W.As(O, [&O] { O.Show_Multi_Spacing(); });
    Settle();
    for (platform::Mdi_Form* F : W.Main->Children()) {
        if (auto* D = dynamic_cast<Multi_Spc_Params*>(F); D != nullptr && !D->Unloaded()) {
            return *D;
        }
    }
    throw std::runtime_error("no multiple-spacing dialog");
}

std::string Stored_Default_SC(World& W) {
    W.As(*W.Main, [&W] { W.Main->Save_All_Settings(); });
    return W.Main->Store()
        .Get_Setting(QStringLiteral("Units"), QStringLiteral("DEFAULTSC"), QString())
        .toStdString();
}

// Defaults > SC chosen while the multiple-spacing dialog (which has no menus
// of its own) is active goes to the overlap window through its SC box: the
// box, its arrows, the evaluation and what the window adds to the
// comparison agree, also after the overlap window is active again.  The
// Units menus, which the overlap window does not follow, are refused.
TEST(Menu_Choices, AnSCWindowChosenForTheMultipleSpacingDialogGoesThroughTheOverlapBox) {
    World W;
    Overlap& O = W.Profile_Overlap();
    Multi_Spc_Params& D = Open_Multi_Spacing_Dialog(W, O);
    W.Activate(D);
    ASSERT_EQ(W.Main->Active_Child(), &D);
    ASSERT_EQ(W.Switch->Owner_Of(W.Main.get()), &O);
    EXPECT_FALSE(W.Main->Unit_Menu->menuAction()->isEnabled());
    EXPECT_FALSE(W.Main->Units_Submenu->menuAction()->isEnabled());

    Choose(W, W.Main->Mnu_SC[8]);
    const auto Agree = [&W, &O](const char* When) {
        SCOPED_TRACE(When);
        EXPECT_EQ(W.Evaluation_Of_Window(O).Settings.SC_Window_Pct, 8);
        EXPECT_EQ(O.Txt_SC->text(), QStringLiteral("8"));
        EXPECT_EQ(O.VScroll1->value(), 8);
        EXPECT_TRUE(W.Main->Mnu_SC[8]->isChecked());
        EXPECT_FALSE(W.Main->Mnu_SC[5]->isChecked());
    };
    Agree("with the dialog active");
    W.Activate(W.Grids());
    W.Activate(O);
    Agree("with the overlap window active again");
    EXPECT_EQ(W.Evaluation_Of_Window(W.Grids()).Settings.SC_Window_Pct, 5);

    const std::int16_t Count = W.State.Compare.Compare_Count;
    W.As(O, [&O] { O.Mnu_Add_Click(); });
    ASSERT_EQ(W.State.Compare.Compare_Count, Count + 1);
    EXPECT_EQ(W.State.Compare.Compare_List.back().SC_Window_Text, " (8%)");
    EXPECT_EQ(Stored_Default_SC(W), " 8");
}

// A window behind that puts units in force leaves the main window's Units
// menu showing the units of the window it serves.
TEST(Menu_Choices, UnitsPutInForceBehindLeaveTheUnitsMenuAsItIs) {
    World W;
    Profiles& P = W.Profile_Window();
    W.Activate(W.Grids());
    ASSERT_TRUE(W.Main->Temp_English->isChecked());
    W.As(P, [&P] { P.Mnu_Metric_Click(); });
    Settle();
    EXPECT_EQ(W.Evaluation_Of_Window(P).Units.Unit_System, Metric_System);
    EXPECT_TRUE(W.Main->Temp_English->isChecked());
    EXPECT_FALSE(W.Main->Temp_Metric->isChecked());
    W.Activate(P);
    EXPECT_TRUE(W.Main->Temp_Metric->isChecked());
    EXPECT_FALSE(W.Main->Temp_English->isChecked());
}

// An SC window changed in the overlap window while another window is
// active (a wheel over its arrows) leaves the SC menu's tick on the active
// window's SC window.
TEST(Menu_Choices, AnSCWindowChangedBehindLeavesTheSCMenuAsItIs) {
    World W;
    Overlap& O = W.Profile_Overlap();
    W.Activate(W.Grids());
    ASSERT_TRUE(W.Main->Mnu_SC[5]->isChecked());
    W.As(O, [&O] { O.Txt_SC->setText(QStringLiteral("9")); });
    Settle();
    EXPECT_EQ(W.Evaluation_Of_Window(O).Settings.SC_Window_Pct, 9);
    EXPECT_TRUE(W.Main->Mnu_SC[5]->isChecked());
    EXPECT_FALSE(W.Main->Mnu_SC[9]->isChecked());
    W.Activate(O);
    EXPECT_TRUE(W.Main->Mnu_SC[9]->isChecked());
    EXPECT_FALSE(W.Main->Mnu_SC[5]->isChecked());
}

// Units chosen from the main window's menus for a window whose controls
// show its units switch them through the window's own handler.
TEST(Menu_Choices, UnitsChosenForTheProfileAndGridWindowsSwitchTheirControls) {
    World W;
    Profiles& P = W.Profile_Window();
    Full_Grids& G = W.Grids();
    W.Activate(P);
    Choose(W, W.Main->Temp_Metric);
    EXPECT_EQ(W.Evaluation_Of_Window(P).Units.Unit_System, Metric_System);
    EXPECT_TRUE(P.Buttons[QStringLiteral("Metric Units")]->isChecked());
    EXPECT_TRUE(P.Mnu_Metric->isChecked());
    EXPECT_EQ(W.Evaluation_Of_Window(G).Units.Unit_System, English_System);
    W.Activate(G);
    EXPECT_TRUE(W.Main->Temp_English->isChecked());
    Choose(W, W.Main->Temp_Metric);
    EXPECT_EQ(W.Evaluation_Of_Window(G).Units.Unit_System, Metric_System);
    EXPECT_TRUE(G.Buttons[QStringLiteral("Metric Units")]->isChecked());
    EXPECT_TRUE(G.Mnu_Metric->isChecked());
    EXPECT_TRUE(W.Main->Temp_Metric->isChecked());
}

// The default SC window written is the one the user chose last, in
// whichever window, not the one of the window active at exit (stored as
// the settings store keeps numbers, after a blank).
TEST(Menu_Choices, TheStoredDefaultSCWindowIsTheOneChosenLast) {
    World W;
    Overlap& O = W.Profile_Overlap();
    W.As(O, [&O] { O.Txt_SC->setText(QStringLiteral("9")); });
    Settle();
    EXPECT_EQ(Stored_Default_SC(W), " 9");
    W.Activate(W.Profile_Window());
    ASSERT_EQ(W.Evaluation_Of_Window(W.Profile_Window()).Settings.SC_Window_Pct, 5);
    EXPECT_EQ(Stored_Default_SC(W), " 9") << "the profile window's SC window was written";
    W.Activate(W.Grids());
    Choose(W, W.Main->Mnu_SC[3]);
    W.Activate(O);
    EXPECT_EQ(Stored_Default_SC(W), " 3");
    EXPECT_EQ(W.Evaluation_Of_Window(O).Settings.SC_Window_Pct, 9);
    // The store at exit.
    W.State.Layout.Lay_Saved = true;
    W.As(*W.Main, [&W] { W.Main->close(); });
    Settle();
    EXPECT_EQ(W.Main->Store()
                  .Get_Setting(QStringLiteral("Units"), QStringLiteral("DEFAULTSC"), QString())
                  .toStdString(),
              " 3");
}

// A window opened while none is open starts in the units and SC window the
// user chose last, in whichever window.
TEST(Menu_Choices, AWindowOpenedWithNoneOpenStartsInTheLastChoices) {
    World W;
    const auto Close_All = [&W] {
        W.State.Layout.Lay_Saved = true;
        W.As(*W.Main, [&W] { W.Main->Close_All_Children(); });
        Settle();
        ASSERT_EQ(W.Main->Active_Child(), nullptr);
    };
    Close_All();
    Choose(W, W.Main->Temp_Metric);
    W.As(*W.Main, [&W] { W.Main->Open_Working_Window(Startup_Window::Full_Grids); });
    Settle();
    Full_Grids& G = W.Grids();
    ASSERT_EQ(W.Evaluation_Of_Window(G).Units.Unit_System, Metric_System);
    W.As(G, [&G] { G.Mnu_English_Click(); });
    Choose(W, W.Main->Mnu_SC[7]);
    Close_All();
    EXPECT_TRUE(W.Main->Temp_English->isChecked());
    EXPECT_TRUE(W.Main->Mnu_SC[7]->isChecked());
    W.Script->Answer_File(std::nullopt);
    W.As(*W.Main, [&W] { W.Main->Open_Working_Window(Startup_Window::Profiles); });
    Settle();
    Profiles& P = W.Profile_Window();
    EXPECT_EQ(W.Evaluation_Of_Window(P).Units.Unit_System, English_System);
    EXPECT_EQ(W.Evaluation_Of_Window(P).Units.Cur_Units.Dist_Mark, "'");
    EXPECT_EQ(W.Evaluation_Of_Window(P).Settings.SC_Window_Pct, 7);
    EXPECT_TRUE(P.Buttons[QStringLiteral("English Units")]->isChecked());
}

// ---- Windows opened from another window -------------------------------------

void Close(World& W, platform::Mdi_Form& Form) {
    W.State.Layout.Lay_Saved = true;
    W.As(*W.Main, [&Form] { Form.Sub_Window()->close(); });
    Settle();
}

// Defaults > SC > Pct chosen while the overlap window of record 1 is active.
Overlap& SC_Chosen_In_The_Overlap(World& W, int Pct) {
    Overlap& O = W.Profile_Overlap();
    W.Activate(O);
    Choose(W, W.Main->Mnu_SC[static_cast<std::size_t>(Pct)]);
    return O;
}

// The overlap of record 2, asked for from the profile window.
platform::Mdi_Form& Overlap_Of_Record_2(World& W) {
    Profiles& P = W.Choose_Record(2);
    W.As(P, [&P] { P.Toolbar1_ButtonClick(QStringLiteral("Overlap")); });
    Settle();
    return W.Get<Overlap>();
}

platform::Mdi_Form& Overlap_Of_The_Grid(World& W) {
    Full_Grids& G = W.Grids();
    W.Activate(G);
    W.As(G, [&G] { G.Grid_Overlap(); });
    Settle();
    return W.Get<Overlap>();
}

platform::Mdi_Form& Opened_From_The_Comparison(World& W, void (RQK_Frm::*Command)()) {
    RQK_Frm& R = test::Comparison_Window(W);
    W.Activate(R);
    W.Script->Answer_File(std::nullopt);
    W.As(R, [&R, Command] { (R.*Command)(); });
    Settle();
    return *W.Main->Active_Child();
}

// A sequence of the user's, then a window opened from another one.
struct Opening_Case {
    const char* Name;
    std::function<void(World&)> Before;
    std::function<platform::Mdi_Form&(World&)> Open;
    // The SC window and unit system the window opened starts in.
    std::int16_t SC_Pct;
    std::int16_t Unit_System;
};

const Opening_Case Opening_Cases[] = {
    // The profile and grid windows show no SC window: an overlap asked for
    // from them starts in the one chosen last, also when it was open.
    {"OverlapOfAnotherRecordAfterTheOverlapClosed",
     [](World& W) { Close(W, SC_Chosen_In_The_Overlap(W, 8)); }, Overlap_Of_Record_2, 8,
     English_System},
    {"OverlapOfAnotherRecordWhileItIsOpen", [](World& W) { SC_Chosen_In_The_Overlap(W, 8); },
     Overlap_Of_Record_2, 8, English_System},
    {"OverlapOfAnotherRecordAfterTheChoiceInTheGridWindow",
     [](World& W) {
         SC_Chosen_In_The_Overlap(W, 8);
         W.Activate(W.Grids());
         Choose(W, W.Main->Mnu_SC[3]);
     },
     Overlap_Of_Record_2, 3, English_System},
    {"OverlapOfTheGridAfterTheOverlapClosed",
     [](World& W) { Close(W, SC_Chosen_In_The_Overlap(W, 8)); }, Overlap_Of_The_Grid, 8,
     English_System},
    {"GridWindowFromTheProfileWindow",
     [](World& W) {
         Close(W, SC_Chosen_In_The_Overlap(W, 8));
         Close(W, W.Grids());
     },
     [](World& W) -> platform::Mdi_Form& {
         Profiles& P = W.Profile_Window();
         W.Activate(P);
         W.As(P, [&P] { P.Mnu_Full->trigger(); });
         Settle();
         return W.Grids();
     },
     8, English_System},
    // The comparison window shows neither: the windows it opens start in
    // the units and SC window chosen last.
    {"ProfileWindowFromTheComparisonWindow",
     [](World& W) {
         test::Comparing(W);
         Profiles& P = W.Profile_Window();
         W.As(P, [&P] { P.Mnu_Metric_Click(); });
         Close(W, SC_Chosen_In_The_Overlap(W, 8));
         Close(W, W.Profile_Window());
     },
     [](World& W) -> platform::Mdi_Form& {
         Opened_From_The_Comparison(W, &RQK_Frm::Mnu_Single_Click);
         return W.Profile_Window();
     },
     8, Metric_System},
    {"LayoutWindowFromTheComparisonWindow",
     [](World& W) {
         test::Comparing(W);
         Full_Grids& G = W.Grids();
         W.As(G, [&G] { G.Mnu_Metric_Click(); });
         Close(W, W.Layout());
     },
     [](World& W) -> platform::Mdi_Form& {
         Opened_From_The_Comparison(W, &RQK_Frm::Mnu_Layout_Click);
         return W.Layout();
     },
     5, Metric_System},
    // A window that shows its units and SC window hands them on, whatever
    // was chosen elsewhere since.
    {"OverlapOfAMetricProfileWindowAfterEnglishInTheGridWindow",
     [](World& W) {
         Profiles& P = W.Profile_Window();
         W.As(P, [&P] { P.Mnu_Metric_Click(); });
         Full_Grids& G = W.Grids();
         W.As(G, [&G] { G.Mnu_English_Click(); });
     },
     Overlap_Of_Record_2, 5, Metric_System},
    {"DensogramOfTheOverlapAfterAChoiceInTheGridWindow",
     [](World& W) {
         Overlap& O = W.Profile_Overlap();
         W.As(O, [&O] { O.Txt_SC->setText(QStringLiteral("9")); });
         Settle();
         W.Activate(W.Grids());
         Choose(W, W.Main->Mnu_SC[3]);
     },
     [](World& W) -> platform::Mdi_Form& {
         Overlap& O = W.Get<Overlap>();
         W.Activate(O);
         W.As(O, [&O] { O.Toolbar3_ButtonClick(QStringLiteral("Densogram")); });
         Settle();
         return W.Get<Densogram_Frm>();
     },
     9, English_System},
};

class Opened_From_Another : public testing::TestWithParam<Opening_Case> {};

// A window opened from one that shows no SC window (no unit system) of its
// own starts in the one the user chose last, as a window opened with none
// open does; its controls show what it evaluates.
TEST_P(Opened_From_Another, StartsInTheLastChoicesWhereItsOpenerShowsNone) {
    const Opening_Case& C = GetParam();
    World W;
    C.Before(W);
    platform::Mdi_Form& Opened = C.Open(W);
    const Kept_Evaluation E = W.Evaluation_Of_Window(Opened);
    EXPECT_EQ(E.Settings.SC_Window_Pct, C.SC_Pct);
    EXPECT_EQ(E.Units.Unit_System, C.Unit_System);
    EXPECT_EQ(E.Units.Cur_Units.Dist_Mark, C.Unit_System == Metric_System ? "M" : "'");
    if (auto* O = dynamic_cast<Overlap*>(&Opened)) {
        EXPECT_EQ(O->Txt_SC->text(), QString::number(C.SC_Pct));
        EXPECT_EQ(O->VScroll1->value(), C.SC_Pct);
    }
    if (W.Main->Active_Child() == &Opened) {
        EXPECT_TRUE(W.Main->Mnu_SC[static_cast<std::size_t>(C.SC_Pct)]->isChecked());
        EXPECT_EQ(W.Main->Temp_Metric->isChecked(), C.Unit_System == Metric_System);
    }
    const QString Units_Button = C.Unit_System == Metric_System ? QStringLiteral("Metric Units")
                                                                : QStringLiteral("English Units");
    if (auto* P = dynamic_cast<Profiles*>(&Opened)) {
        EXPECT_TRUE(P->Buttons[Units_Button]->isChecked());
    }
    if (auto* G = dynamic_cast<Full_Grids*>(&Opened)) {
        EXPECT_TRUE(G->Buttons[Units_Button]->isChecked());
    }
    if (auto* L = dynamic_cast<Grid_Frm*>(&Opened)) {
        EXPECT_TRUE(L->Buttons.at(Units_Button)->isChecked());
    }
}

INSTANTIATE_TEST_SUITE_P(Menu_Choices, Opened_From_Another, testing::ValuesIn(Opening_Cases),
                         [](const testing::TestParamInfo<Opening_Case>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
} // namespace olpra
