// The program's main road, as a user takes it: a profile file is opened, one
// of its records is overlapped at a spacing, and the densogram window shows
// the evaluation.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/about_box.h"
#include "app/settings.h"
#include "app/tembrika.h"
#include "app/working_windows.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "comparison/rqk_frm.h"
#include "engine/overlap.h"
#include "engine/sc.h"
#include "engine/stats.h"
#include "engine/units.h"
#include "grids/full_grids.h"
#include "grids/grid_file.h"
#include "layout/grid_frm.h"
#include "overlap/overlap_window.h"
#include "overlap/print_all_rpts.h"
#include "platform/dialogs.h"
#include "platform/evaluation_switch.h"
#include "platform/printer.h"
#include "platform/printer_canvas.h"
#include "platform/recording_canvas.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "profiles/profile_loader.h"
#include "profiles/profile_record.h"
#include "profiles/profiles_window.h"
#include "reports/report_frame.h"
#include "support/pdf_tools.h"
#include "support/profile_fixtures.h"
#include "support/window_call.h"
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

// The program as a user starts it, with Arguments on its command line and
// the data folder Folder saved.
struct Running_Program {
    // Runs Call as an event delivered to Receiver runs.
    template <typename Call_Fn> auto As(QObject& Receiver, Call_Fn&& Call) {
        return test::Deliver(Receiver, std::forward<Call_Fn>(Call));
    }

    Running_Program(const QString& Folder, const QStringList& Arguments) {
        Program.Program_Folder = Folder.toStdString();
        Program.Program_Drive = "/";
        Store.Save_Setting(QStringLiteral("OLPRA"), QStringLiteral("INITDIR"),
                           Folder + QStringLiteral("/"));
        Read_Settings(State.Settings, Store, Program);
        Switch = std::make_unique<platform::Evaluation_Switch>(State);
        Main = std::make_unique<TEMBRIKA>(State, Store, Program, QString());
        Switch->Set_Main(Main.get());
        Register_Working_Windows(*Main, State);
        Main->resize(1000, 760);
        Main->show();
        QApplication::setActiveWindow(Main.get());
        As(*Main, [&] { Main->MDIForm_Load(Arguments, &About); });
    }
    ~Running_Program() {
        As(*Main, [this] { Main->Close_All_Children(); });
        Main.reset();
    }

    template <typename T> T* Child() const {
        for (platform::Mdi_Form* F : Main->Children()) {
            if (auto* W = dynamic_cast<T*>(F)) {
                return W;
            }
        }
        return nullptr;
    }
    QMenuBar* Menu_Bar() const {
        return qobject_cast<QMenuBar*>(
            qobject_cast<QStackedWidget*>(Main->menuWidget())->currentWidget());
    }

    platform::Fixed_Screen Fixed{test::Screen_640()};
    platform::Scoped_Script Script;
    Program_Folder_Info Program;
    Program_State State;
    platform::Memory_Settings_Store Store;
    AboutBox About;
    std::unique_ptr<platform::Evaluation_Switch> Switch;
    std::unique_ptr<TEMBRIKA> Main;
};

// The first item of the menu bar's menus whose text is Item_Text.
QAction* Bar_Item(QMenuBar* Bar, const QString& Item_Text) {
    for (QAction* Top : Bar->actions()) {
        if (Top->menu() != nullptr) {
            for (QAction* Item : Top->menu()->actions()) {
                if (Item->text() == Item_Text) {
                    return Item;
                }
            }
        }
    }
    return nullptr;
}

// A result window closed over the overlap window hands the overlap window
// back everything the user works with: the menus, its tick in the Window
// menu and the keyboard focus, so that Print prints the overlap and
// not the profile window that lies behind it.
TEST(Main_Road, Closing_A_Result_Window_Returns_To_The_Overlap_Window) {
    QTemporaryDir Dir;
    const std::string Path = (Dir.path() + "/rotors.prf").toStdString();
    test::Write_Profile_File(Path, {Rotor_Record()});
    struct Close_Case {
        const char* Name;
        bool By_Menu; // the window's Close item, else its close box
    };
    for (const Close_Case C : {Close_Case{"Close item", true}, Close_Case{"close box", false}}) {
        SCOPED_TRACE(C.Name);
        Running_Program P(Dir.path(), {QStringLiteral("olpra"), QString::fromStdString(Path)});
        Profiles* Profile_Window = P.Child<Profiles>();
        ASSERT_NE(Profile_Window, nullptr);
        P.As(*Profile_Window,
             [&] { Profile_Window->Toolbar1_ButtonClick(QStringLiteral("Overlap")); });
        Overlap* Overlap_Window = P.Child<Overlap>();
        ASSERT_NE(Overlap_Window, nullptr);
        P.As(*Overlap_Window, [&] {
            Overlap_Window->Toolbar1_ButtonClick(QStringLiteral("Rectangular"));
            Overlap_Window->Txt_Spc_Param[1]->setText(QStringLiteral("40"));
            Overlap_Window->Txt_Spc_Param[2]->setText(QStringLiteral("40"));
            Overlap_Window->Toolbar3_ButtonClick(QStringLiteral("Densogram"));
        });
        QPointer<Densogram_Frm> Densogram = P.Child<Densogram_Frm>();
        ASSERT_FALSE(Densogram.isNull());
        ASSERT_EQ(P.Main->Active_Child(), Densogram.data());
        QCoreApplication::processEvents();

        if (C.By_Menu) {
            P.As(*Densogram, [&] { Densogram->Mnu_Close->trigger(); });
        } else {
            P.As(*Densogram, [&] { Densogram->Sub_Window()->close(); });
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(Densogram.isNull());

        EXPECT_EQ(P.Main->Active_Child(), Overlap_Window);
        EXPECT_EQ(P.Menu_Bar(), Overlap_Window->Menu_Bar());
        EXPECT_EQ(P.Main->Mdi_Area()->activeSubWindow(), Overlap_Window->Sub_Window());
        QWidget* Focus = QApplication::focusWidget();
        EXPECT_TRUE(Focus != nullptr &&
                    (Focus == Overlap_Window || Overlap_Window->isAncestorOf(Focus)))
            << (Focus != nullptr ? Focus->metaObject()->className() : "no focus");
        QMenu* Window_Menu = nullptr;
        for (QAction* Top : P.Menu_Bar()->actions()) {
            if (Top->text() == QStringLiteral("&Window")) {
                Window_Menu = Top->menu();
            }
        }
        ASSERT_NE(Window_Menu, nullptr);
        emit Window_Menu->aboutToShow();
        QStringList Ticked;
        for (QAction* Item : Window_Menu->actions()) {
            if (Item->isChecked()) {
                Ticked << Item->text();
            }
        }
        ASSERT_EQ(Ticked.size(), 1);
        EXPECT_TRUE(Ticked[0].endsWith(Overlap_Window->windowTitle())) << Ticked[0].toStdString();

        // Print of the menus in force asks which overlap reports to print.
        QAction* Print = Bar_Item(P.Menu_Bar(), Overlap_Window->Mnu_Print->text());
        ASSERT_EQ(Print, Overlap_Window->Mnu_Print);
        bool Overlap_Reports_Asked = false;
        P.Script->On_Modal([&](QDialog& Dialog) {
            Overlap_Reports_Asked = dynamic_cast<Print_All_Rpts*>(&Dialog) != nullptr;
            return 0;
        });
        P.As(*P.Main, [&] { Print->trigger(); });
        EXPECT_TRUE(Overlap_Reports_Asked);
    }
}

// A file named on the command line goes to the window of its kind only: a
// profile file opens in the profile window in place of the folder's first
// file, anything else that no window takes is refused with its name and
// nothing opens in its place, a file that is not there is said to be not
// found; the layout designer opened later does not take a profile file for a
// layout.
TEST(Main_Road, The_Command_Line_File_Goes_Only_Where_Its_Kind_Belongs) {
    QTemporaryDir Dir;
    const QString Data = Dir.path() + QStringLiteral("/data");
    const QString Other = Dir.path() + QStringLiteral("/other");
    ASSERT_TRUE(QDir().mkpath(Data));
    ASSERT_TRUE(QDir().mkpath(Other));
    // The folder's first profile file, which must not stand in for another.
    test::Write_Profile_File((Data + "/aaa.prf").toStdString(), {Rotor_Record()});
    test::Write_Profile_File((Data + "/rotors.prf").toStdString(), {Rotor_Record()});
    test::Write_Profile_File((Other + "/sprays.prf").toStdString(), {Rotor_Record()});
    std::ofstream((Data + "/notes.txt").toStdString()) << "Catch cans, north field\r\n";
    ASSERT_TRUE(QDir().mkpath(Data + "/folder.prf"));

    struct Case {
        const char* Name;
        QString Argument;
        std::string Cur_Dir;
        QString Opened; // the profile file the profile window shows; empty: none
        bool Profile_Window;
        QString Refusal; // the message shown; empty: none
    };
    const Case Cases[] = {
        {"profile file",
         Data + "/rotors.prf",
         Data.toStdString() + "/",
         Data + "/rotors.prf",
         true,
         {}},
        {"text file",
         Data + "/notes.txt",
         Data.toStdString() + "/",
         {},
         false,
         QStringLiteral("notes.txt is not a profile file")},
        {"missing profile file",
         Data + "/gone.prf",
         Data.toStdString() + "/",
         {},
         true,
         QStringLiteral("File not found: ") + Data + QStringLiteral("/gone.prf")},
        {"missing file of another kind",
         Data + "/gone.txt",
         Data.toStdString() + "/",
         {},
         false,
         QStringLiteral("File not found: ") + Data + QStringLiteral("/gone.txt")},
        {"folder named as a profile file",
         Data + "/folder.prf",
         Data.toStdString() + "/",
         {},
         true,
         QStringLiteral("folder.prf is not a profile file")},
        {"profile file in another folder",
         Other + "/sprays.prf",
         Other.toStdString() + "/",
         Other + "/sprays.prf",
         true,
         {}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Running_Program P(Data, {QStringLiteral("olpra"), C.Argument});
        EXPECT_EQ(P.State.Shell.Cur_Dir, C.Cur_Dir);
        Profiles* Profile_Window = P.Child<Profiles>();
        ASSERT_EQ(Profile_Window != nullptr, C.Profile_Window);
        if (Profile_Window != nullptr) {
            EXPECT_EQ(Profile_Window->windowTitle(),
                      C.Opened.isEmpty() ? QStringLiteral("Profiles")
                                         : QStringLiteral("Profiles - ") + C.Opened);
        }
        const auto Messages = P.Script->Messages();
        if (C.Refusal.isEmpty()) {
            EXPECT_TRUE(Messages.empty()) << Messages[0].Text.toStdString();
        } else {
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0].Text, C.Refusal);
        }

        // The layout designer starts empty: the command line's file is no
        // layout.
        P.Script->Clear_Log();
        P.As(*P.Main, [&] { P.Main->Mnu_Layout->trigger(); });
        ASSERT_NE(P.Child<Grid_Frm>(), nullptr);
        EXPECT_TRUE(P.Script->Log().empty()) << P.Script->Log()[0].Text.toStdString();
    }
}

// ---- The overlap window among the other working windows ------------------

// Each window shows and computes in its own unit system: the overlap window
// opened in English units keeps them while the profile window switches to
// metric units, each window's pages and lists agree with its own, and the
// main window's Units menu ticks the system of the window that comes
// forward.
TEST(Main_Road, Each_Window_Keeps_Its_Own_Units_And_The_Menu_Follows_The_Active_One) {
    QTemporaryDir Dir;
    const std::string Path = (Dir.path() + "/rotors.prf").toStdString();
    test::Write_Profile_File(Path, {Rotor_Record()});
    Running_Program P(Dir.path(), {QStringLiteral("olpra"), QString::fromStdString(Path)});
    Profiles* Profile_Window = P.Child<Profiles>();
    ASSERT_NE(Profile_Window, nullptr);
    P.As(*Profile_Window, [&] { Profile_Window->Toolbar1_ButtonClick(QStringLiteral("Overlap")); });
    Overlap* Overlap_Window = P.Child<Overlap>();
    ASSERT_NE(Overlap_Window, nullptr);
    const auto System_Of = [&P](QObject& Window) {
        return P.As(Window, [&P] { return P.State.Units.Unit_System; });
    };
    ASSERT_EQ(System_Of(*Overlap_Window), English_System);

    P.As(*P.Main, [&] { P.Main->Show_Child(Profile_Window); });
    P.As(*Profile_Window, [&] { Profile_Window->Mnu_Metric_Click(); });
    ASSERT_EQ(System_Of(*Profile_Window), Metric_System);
    EXPECT_EQ(System_Of(*Overlap_Window), English_System);
    P.As(*P.Main, [&] { P.Main->Show_Child(Overlap_Window); });
    EXPECT_EQ(System_Of(*Overlap_Window), English_System);
    EXPECT_EQ(P.As(*Overlap_Window, [&P] { return P.State.Units.Cur_Units.Dist_Mark; }), "'");
    EXPECT_TRUE(P.Main->Temp_English->isChecked());

    P.As(*P.Main, [&] { P.Main->Show_Child(Profile_Window); });
    EXPECT_EQ(System_Of(*Profile_Window), Metric_System);
    EXPECT_EQ(P.As(*Profile_Window, [&P] { return P.State.Units.Cur_Units.Dist_Mark; }), "M");
    EXPECT_TRUE(Profile_Window->Mnu_Metric->isChecked());
    EXPECT_TRUE(Profile_Window->Buttons[QStringLiteral("Metric Units")]->isChecked());
    EXPECT_TRUE(P.Main->Temp_Metric->isChecked());
    const QString Pressure = Profile_Window->Lst_Recs->topLevelItem(0)->text(2);
    const Unit_Set Metric_Units = P.As(*Profile_Window, [&P] { return P.State.Units.Cur_Units; });
    EXPECT_EQ(Pressure.toStdString(), Pressure_Text(Rotor_Record(), Metric_Units, "##0.0"));
    EXPECT_TRUE(P.Script->Messages().empty()) << P.Script->Messages()[0].Text.toStdString();
}

// An arc the overlap window assumes belongs to its evaluation only: the
// pages of the profile and grid windows, which come forward after it, carry
// no row that says the arc was modified.
TEST(Main_Road, Only_The_Overlaps_Pages_Say_It_Assumed_An_Arc) {
    QTemporaryDir Dir;
    const std::string Path = (Dir.path() + "/rotors.prf").toStdString();
    test::Write_Profile_File(Path, {Rotor_Record()});
    Running_Program P(Dir.path(), {QStringLiteral("olpra"), QString::fromStdString(Path)});
    Profiles* Profile_Window = P.Child<Profiles>();
    ASSERT_NE(Profile_Window, nullptr);
    P.As(*Profile_Window, [&] { Profile_Window->Toolbar1_ButtonClick(QStringLiteral("Overlap")); });
    Overlap* Overlap_Window = P.Child<Overlap>();
    ASSERT_NE(Overlap_Window, nullptr);
    P.As(*Overlap_Window, [&] { Overlap_Window->Mnu_180_Click(); });
    const QString Row =
        QStringLiteral("Arc, mins/rev., and appl. rate modified to assume 180° arc");
    // A page header as the window Of prints it.
    const auto Header_Says = [&P, &Row](QObject& Of) {
        return P.As(Of, [&P, &Row] {
            platform::Recording_Canvas Page;
            Print_Report_Header(Page, P.State, 0);
            return Page.Find_Text(Row) != nullptr;
        });
    };
    EXPECT_TRUE(Header_Says(*Overlap_Window));

    P.As(*P.Main, [&] { P.Main->Show_Child(Profile_Window); });
    EXPECT_FALSE(Header_Says(*Profile_Window));
    EXPECT_TRUE(Header_Says(*Overlap_Window));
    P.As(*P.Main, [&] { P.Main->Open_Working_Window(Startup_Window::Full_Grids); });
    ASSERT_NE(P.Child<Full_Grids>(), nullptr);
    EXPECT_EQ(P.Main->Active_Child(), P.Child<Full_Grids>());
    EXPECT_FALSE(Header_Says(*P.Child<Full_Grids>()));
    EXPECT_TRUE(Header_Says(*Overlap_Window));
}

// A grid of 9 x 9 cans around a head in the middle, its sprinkler named
// Name with a flow of Flow.
std::string Head_Grid_File(const std::string& Name, const std::string& Flow, int Wet) {
    Grid_File_Image G;
    G.Grid_Rows = 9;
    G.Grid_Cols = 9;
    G.Catch_Spc = 2.0f;
    G.Grid_Type_Code = "2";
    G.Info.Bytes.fill(' ');
    G.Info.Set(Test_Field::Record_Number, "1");
    G.Info.Set(Test_Field::Sprinkler_Name, Name);
    G.Info.Set(Test_Field::Sprinkler_Model, "G1");
    G.Info.Set(Test_Field::Nozzle_Size, "N4");
    G.Info.Set(Test_Field::Base_Pressure, "40");
    G.Info.Set(Test_Field::Flow_Rate, Flow);
    G.Info.Set(Test_Field::Test_Duration, "60");
    G.Info.Set(Test_Field::Degree_Of_Arc, "360");
    G.Info.Set(Test_Field::Testing_Facility, "Lab");
    for (int R = 1; R <= 9; ++R) {
        for (int C = 1; C <= 9; ++C) {
            const int Far = std::abs(R - 5) + std::abs(C - 5);
            G.Values.push_back(static_cast<float>(Far == 0 ? 9999 : Wet - 60 * Far));
        }
    }
    G.Head_Row = 5;
    G.Head_Col = 5;
    return Format_Grid_File(G);
}

// The grid file the overlap window evaluates is deleted in the grid window,
// which then shows another file: the overlap window says that it cannot read
// its file again, and its print is the print of its own grid and record, as
// before, never another file's figures under its record.
TEST(Main_Road, The_Overlap_Of_A_Deleted_Grid_Prints_Its_Own_Figures) {
    QTemporaryDir Dir;
    const std::string Data = Dir.path().toStdString() + "/";
    std::ofstream(Data + "a.dta", std::ios::binary) << Head_Grid_File("AAA", "6.0", 900);
    std::ofstream(Data + "b.dta", std::ios::binary) << Head_Grid_File("BBB", "2.0", 700);
    const QString Pdf = Dir.path() + QStringLiteral("/print.pdf");
    platform::Printer_Canvas::Set_Pdf_Output(platform::Shared_Printer(), Pdf);
    platform::Shared_Pdf_Files().Chosen(Pdf);
    Running_Program P(Dir.path(), {QStringLiteral("olpra")});
    P.As(*P.Main, [&] { P.Main->Open_Working_Window(Startup_Window::Full_Grids); });
    Full_Grids* Grids = P.Child<Full_Grids>();
    ASSERT_NE(Grids, nullptr);
    P.As(*Grids, [&] {
        Grids->Show_File(Data, "b.dta");
        Grids->Grid_Overlap();
    });
    Overlap* Overlap_Window = P.Child<Overlap>();
    ASSERT_NE(Overlap_Window, nullptr);
    ASSERT_EQ(P.Main->Active_Child(), Overlap_Window);
    ASSERT_TRUE(P.Script->Messages().empty()) << P.Script->Messages()[0].Text.toStdString();

    // The statistics box of a print of the grid listing: the lines that name
    // the figures.
    const auto Print_Listing = [&]() -> std::optional<QStringList> {
        std::set<std::string> Before;
        for (const auto& E : std::filesystem::directory_iterator(Dir.path().toStdString())) {
            Before.insert(E.path().string());
        }
        P.Script->On_Modal([](QDialog& D) {
            auto& Print = dynamic_cast<Print_All_Rpts&>(D);
            Print.Chk_Grid_List->setChecked(true);
            Print.Cmd_Print_Click();
            return 0;
        });
        P.As(*Overlap_Window, [&] { Overlap_Window->Print_Reports(); });
        for (const auto& E : std::filesystem::directory_iterator(Dir.path().toStdString())) {
            if (E.path().extension() == ".pdf" && Before.count(E.path().string()) == 0) {
                const std::optional<QString> Text = test::Run_Tool(
                    QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QString::fromStdString(E.path().string()),
                     QStringLiteral("-")});
                if (!Text) {
                    return std::nullopt;
                }
                QStringList Figures;
                for (const QString& Line : Text->split(QLatin1Char('\n'))) {
                    if (Line.contains(QStringLiteral("Mean")) ||
                        Line.contains(QStringLiteral("BBB")) ||
                        Line.contains(QStringLiteral("AAA"))) {
                        Figures << Line.simplified();
                    }
                }
                return Figures;
            }
        }
        ADD_FAILURE() << "nothing printed";
        return QStringList();
    };
    const std::optional<QStringList> Own = Print_Listing();
    if (!Own) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    ASSERT_FALSE(Own->isEmpty());
    ASSERT_TRUE(Own->join(' ').contains(QStringLiteral("BBB")));

    P.As(*P.Main, [&] { P.Main->Show_Child(Grids); });
    P.Script->Answer(platform::Msg_Result::OK);
    P.As(*Grids, [&] { Grids->Delete_Grid_File(); });
    ASSERT_FALSE(std::filesystem::exists(Data + "b.dta"));
    P.Script->Clear_Log();
    P.As(*P.Main, [&] { P.Main->Show_Child(Overlap_Window); });
    ASSERT_EQ(P.Script->Messages().size(), 1u);
    EXPECT_EQ(Overlap_Window->windowTitle().contains(QStringLiteral("BBB")), true);

    const std::optional<QStringList> After = Print_Listing();
    ASSERT_TRUE(After.has_value());
    EXPECT_EQ(*After, *Own);
}

} // namespace
} // namespace olpra
