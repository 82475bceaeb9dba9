// The program's main road, as a user takes it: a profile file is opened, one
// of its records is overlapped at a spacing, and the densogram window shows
// the evaluation.
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "app/about_box.h"
#include "app/settings.h"
#include "app/tembrika.h"
#include "app/working_windows.h"
#include "common/numbers.h"
#include "comparison/rqk_frm.h"
#include "engine/overlap.h"
#include "engine/sc.h"
#include "engine/stats.h"
#include "engine/units.h"
#include "layout/grid_frm.h"
#include "overlap/overlap_window.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "profiles/profile_loader.h"
#include "profiles/profile_record.h"
#include "profiles/profiles_window.h"
#include "support/profile_fixtures.h"
#include "views/densogram_frm.h"

namespace olpra {
namespace {

// A rotor of 22 catch cans 2 feet apart: low near the head, wettest at mid
// radius, dry at the end of its throw.
Test_Info_Rec Rotor_Record() {
    Test_Info_Rec R = test::Profile_Record("360", "4.2");
    R.Set(Test_Field::Mins_Per_Rev, "2.0");
    R.Set(Test_Field::Num_Catchments, "22");
    const int Values[23] = {150, 152, 158, 166, 178, 193, 210, 228, 243, 253, 256, 250,
                            236, 217, 194, 168, 141, 114, 87,  61,  36,  14,  0};
    for (int K = 0; K <= 60; ++K) {
        R.Set_Catch_Slot(K, std::to_string(K <= 22 ? Values[K] : 0) + "\r");
    }
    return R;
}

TEST(Main_Road, A_Profile_Overlapped_At_40_By_40_Shows_The_Engines_Statistics) {
    QTemporaryDir Dir;
    const std::string Path = (Dir.path() + "/rotors.prf").toStdString();
    test::Write_Profile_File(Path, {Rotor_Record()});
    // What the engine computes for that record at 40 x 40 feet, rectangular,
    // with a 5 % SC window.
    Program_State Engine;
    Set_English_Units(Engine.Units);
    ASSERT_EQ(Load_Profile(Path, 1, Engine.Cur_Test, Engine.Units, Engine.Profile),
              Load_Status::Ok);
    Engine.Spacing.Spc_Type = Rectangular;
    Engine.Spacing.Head_Spc = 40;
    Engine.Spacing.Lat_Spc = 40;
    ASSERT_EQ(Calc_Overlap(Engine.Grid, Engine.Spacing, Engine.Profile, Engine.Units.Cur_Units,
                           Engine.Cur_Test, {}),
              Overlap_Status::Ok);
    Calc_Grid_Stats(Engine.Grid, Engine.Stats, Engine.Hist);
    Engine.Stats.Win_Cells =
        SC_Window_Cells(40, 40, Engine.Grid.Mirror_Cols, Engine.Grid.Grid_Cols, 5);
    Calc_Overlap_SC(Engine.Grid, Engine.Spacing, Engine.Cur_Test, Engine.Stats);

    // The user's road through the windows.
    platform::Fixed_Screen Fixed(test::Screen_640());
    platform::Scoped_Script Script;
    Program_Folder_Info Program;
    Program.Program_Folder = Dir.path().toStdString();
    Program.Program_Drive = "/";
    Program_State State;
    platform::Memory_Settings_Store Store;
    Read_Settings(State.Settings, Store, Program);
    AboutBox About;
    TEMBRIKA Main(State, Store, Program, QString());
    Register_Working_Windows(Main, State);
    Main.MDIForm_Load({QStringLiteral("olpra"), QString::fromStdString(Path)}, &About);

    auto Child = [&Main]<typename T>(T*) -> T* {
        for (platform::Mdi_Form* F : Main.Children()) {
            if (auto* W = dynamic_cast<T*>(F)) {
                return W;
            }
        }
        return nullptr;
    };
    Profiles* Profile_Window = Child(static_cast<Profiles*>(nullptr));
    ASSERT_NE(Profile_Window, nullptr);
    ASSERT_EQ(Profile_Window->Current_Line(), 0);
    Profile_Window->Toolbar1_ButtonClick(QStringLiteral("Overlap"));

    Overlap* Overlap_Window = Child(static_cast<Overlap*>(nullptr));
    ASSERT_NE(Overlap_Window, nullptr);
    EXPECT_EQ(Main.Active_Child(), Overlap_Window);
    EXPECT_FALSE(Main.Unit_Menu->menuAction()->isEnabled());
    Overlap_Window->Toolbar1_ButtonClick(QStringLiteral("Rectangular"));
    Overlap_Window->Txt_Spc_Param[1]->setText(QStringLiteral("40"));
    Overlap_Window->Txt_Spc_Param[2]->setText(QStringLiteral("40"));
    Overlap_Window->Txt_SC->setText(QStringLiteral("5"));
    Overlap_Window->Toolbar3_ButtonClick(QStringLiteral("Densogram"));
    ASSERT_TRUE(Script->Messages().empty()) << Script->Messages()[0].Text.toStdString();

    Densogram_Frm* Densogram = Child(static_cast<Densogram_Frm*>(nullptr));
    ASSERT_NE(Densogram, nullptr);
    EXPECT_EQ(Main.Active_Child(), Densogram);
    const QString Line = Densogram->Lbl_Stats->text();
    const auto Figure = [](float Fraction) {
        return QString::fromStdString(Format_Pattern(Fraction, "##0%"));
    };
    EXPECT_TRUE(Line.startsWith(QStringLiteral("CU = ") + Figure(Engine.Stats.Stat_CU) +
                                QStringLiteral("  DU = ") + Figure(Engine.Stats.Stat_DU)))
        << Line.toStdString();
    EXPECT_TRUE(Line.contains(QStringLiteral("Sched. Coeff. (5%): ") +
                              QString::fromStdString(Format_Pattern(Engine.Stats.Stat_SC, "#0.0"))))
        << Line.toStdString();
    EXPECT_TRUE(
        Line.contains(QStringLiteral("App. Rate: ") +
                      QString::fromStdString(Format_Pattern(Engine.Stats.Stat_Mean, "0.000 ")) +
                      QStringLiteral(" In/Hr")))
        << Line.toStdString();
    EXPECT_GT(Engine.Stats.Stat_CU, 0.5f);

    // Coming back to the overlap window restores its inputs; closing it
    // gives the main window its unit menus back.
    Main.Show_Child(Overlap_Window);
    EXPECT_EQ(Overlap_Window->Txt_Spc_Param[1]->text(), QStringLiteral("40"));
    EXPECT_EQ(State.Spacing.Spc_Type, Rectangular);
    EXPECT_FLOAT_EQ(State.Spacing.Head_Spc, 40.0f);

    // Its File menu reaches the layout designer and the system comparison.
    ASSERT_TRUE(Overlap_Window->Mnu_Hyper->isEnabled());
    ASSERT_TRUE(Overlap_Window->Mnu_RQK->isEnabled());
    Overlap_Window->Mnu_Hyper->trigger();
    EXPECT_NE(Child(static_cast<Grid_Frm*>(nullptr)), nullptr);
    Main.Show_Child(Overlap_Window);
    Overlap_Window->Mnu_RQK->trigger();
    EXPECT_NE(Child(static_cast<RQK_Frm*>(nullptr)), nullptr);
    Main.Show_Child(Overlap_Window);

    // The profile window closed by its close box: Single Leg Profiles makes
    // it anew, as the other File items make theirs.
    Profile_Window->Sub_Window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Child(static_cast<Profiles*>(nullptr)), nullptr);
    ASSERT_NE(Child(static_cast<Overlap*>(nullptr)), nullptr);
    ASSERT_TRUE(Overlap_Window->Mnu_Single->isEnabled());
    Overlap_Window->Mnu_Single->trigger();
    Profiles* Reopened = Child(static_cast<Profiles*>(nullptr));
    ASSERT_NE(Reopened, nullptr);
    EXPECT_EQ(Main.Active_Child(), Reopened);
    Main.Show_Child(Overlap_Window);
    Overlap_Window->Mnu_Close->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Main.Unit_Menu->menuAction()->isEnabled());
    Main.Close_All_Children();
}

} // namespace
} // namespace olpra
