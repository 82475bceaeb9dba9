/*
 * Google Test cases that drive the TEMBRIKA main window through its menus, start labels, command
 * line and close, and check the shared Program_State, the menu ticks and the settings written. The
 * MainWindow fixture gives each test an in-memory settings store, fixed 96 dpi screen metrics and
 * a scripted dialog responder, then Load reads the settings and starts the window. Tests preset
 * Store_.Values or Openers_ before calling Load, act on the window, and then inspect State_ and
 * Store_. Placements are stored as strings with a leading space, in units of 15 per pixel at 96
 * dpi.
 */
#include "app/tembrika.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLatin1String>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/about_box.h"
#include "platform/dialogs.h"
#include "platform/help_window.h"
#include "platform/screen.h"
#include "platform/settings_store.h"

namespace olpra {
namespace {

// A settings store that counts the complete writes of all settings.
class Test_Store : public platform::Settings_Store {
public:
    // Keys are the section and key joined by "/", the form the tests use in Values, and a missing
    // key yields the caller's default.
    QString Get_Setting(const QString& Section, const QString& Key,
                        const QString& Default) const override {
        const auto Found = Values.find(Section + "/" + Key);
        return Found == Values.end() ? Default : Found->second;
    }
    void Save_Setting(const QString& Section, const QString& Key, const QString& Value) override {
        Values[Section + "/" + Key] = Value;
        // Only the UNITS key bumps Saves, so a full write of all settings counts once while single
        // writes such as DEFAULTSC alone leave it unchanged.
        if (Key == QLatin1String("UNITS")) {
            ++Saves;
        }
    }
    std::map<QString, QString> Values;
    int Saves = 0;
};

// A minimal MDI child with its own File menu; tests set Allow_Close to false to make Query_Unload
// refuse, which blocks the main window from closing.
class Test_Child : public platform::Mdi_Form {
public:
    Test_Child() {
        setWindowTitle(QStringLiteral("Profiles"));
        Create_Menu_Bar()->addMenu(QStringLiteral("&File"));
    }
    bool Query_Unload() override { return Allow_Close; }
    bool Allow_Close = true;
};

class MainWindow : public testing::Test {
protected:
    // Fixed_ takes the screen metrics below for the test's lifetime; the program folder is the
    // temporary directory, so the first start's current directory is that path with "/" added.
    MainWindow() : Fixed_(Screen()) {
        Program_.Program_Folder = Dir_.path().toStdString();
        Program_.Program_Drive = "/";
    }

    // Work_Area excludes a 24-pixel strip at the top, so a first start must give geometry (0, 24,
    // 1280, 1000) rather than the full screen.
    static platform::Screen_Metrics Screen() {
        platform::Screen_Metrics M;
        M.Dpi_X = M.Dpi_Y = 96;
        M.Screen = QRect(0, 0, 1280, 1024);
        M.Work_Area = QRect(0, 24, 1280, 1000);
        return M;
    }

    // Reads the settings from the store and loads the main window.
    TEMBRIKA& Load(const QStringList& Arguments = {"olpra"}) {
        // Settings are read into State_ before construction, and openers are registered before
        // MDIForm_Load, so a file named on the command line can already open its window.
        Read_Settings(State_.Settings, Store_, Program_);
        Main_ = std::make_unique<TEMBRIKA>(State_, Store_, Program_,
                                           QStringLiteral(OLPRA_HELP_SOURCE_DIR));
        for (const auto& [Kind, Open] : Openers_) {
            Main_->Register_Window(Kind, Open);
        }
        Main_->MDIForm_Load(Arguments, &About_);
        return *Main_;
    }

    // Main_ is declared last and so is destroyed first, while the state, store, program info and
    // About_ it was given still exist.
    QTemporaryDir Dir_;
    platform::Fixed_Screen Fixed_;
    platform::Scoped_Script Script_;
    Program_Folder_Info Program_;
    Program_State State_;
    Test_Store Store_;
    AboutBox About_;
    std::map<Startup_Window, std::function<void()>> Openers_;
    std::unique_ptr<TEMBRIKA> Main_;
};

TEST_F(MainWindow, FirstStartFillsTheWorkAreaWithEnglishUnitsAndDefaultTicks) {
    TEMBRIKA& M = Load();
    EXPECT_EQ(M.geometry(), QRect(0, 24, 1280, 1000));
    EXPECT_FALSE(M.isMaximized());
    EXPECT_TRUE(M.Temp_English->isChecked());
    EXPECT_FALSE(M.Temp_Metric->isChecked());
    EXPECT_TRUE(M.Perm_English->isChecked());
    EXPECT_EQ(State_.Units.Cur_Units.Dist_Unit, " Feet  ");
    EXPECT_EQ(State_.Units.Unit_System, English_System);
    for (int I = 1; I <= 10; ++I) {
        // Mnu_SC is used from index 1 to 10; at first start only the 5 % entry is ticked.
        EXPECT_EQ(M.Mnu_SC[static_cast<std::size_t>(I)]->isChecked(), I == 5) << I;
    }
    EXPECT_TRUE(M.Mnu_Hist->isChecked());
    EXPECT_TRUE(M.Mnu_MultiDens->isChecked());
    EXPECT_FALSE(M.Mnu_DensColor->isChecked());
    EXPECT_EQ(State_.Shell.Cur_Dir, Dir_.path().toStdString() + "/");
    EXPECT_EQ(State_.Shell.Dens_Palette[13], 0x0000FFu);
    EXPECT_GT(State_.Shell.Avg_Char_Width, 0.0f);
    EXPECT_FALSE(About_.isVisible());
    EXPECT_EQ(About_.windowTitle(), QStringLiteral("About OLPRA Kiv"));
    EXPECT_TRUE(M.Pic_QOV->isVisible());
    EXPECT_EQ(M.Lbl_Cmd[0]->text(), QStringLiteral("Single Leg Profiles"));
    EXPECT_EQ(M.Lbl_Cmd[0]->geometry(), QRect(200, 304, 121, 17));
}

TEST_F(MainWindow, SavedPlacementAndMetricDefault) {
    Store_.Values["StartPos/STARTLEFT"] = " 8000";
    Store_.Values["StartPos/STARTTOP"] = " 600";
    Store_.Values["StartPos/STARTRIGHT"] = " 6000";
    Store_.Values["StartPos/STARTBOTTOM"] = " 5000";
    Store_.Values["Units/UNITS"] = "2";
    Store_.Values["Units/DEFAULTSC"] = " 0";
    TEMBRIKA& M = Load();
    // Each saved value is divided by 15: 8000/15 gives 533, 600/15 gives 40, 6000/15 gives a width
    // of 400 and 5000/15 gives a height of 333.
    EXPECT_EQ(M.geometry(), QRect(533, 40, 400, 333));
    EXPECT_TRUE(M.Temp_Metric->isChecked());
    EXPECT_TRUE(M.Perm_Metric->isChecked());
    EXPECT_FALSE(M.Perm_English->isChecked());
    EXPECT_EQ(State_.Units.Value_Round, 10);
    EXPECT_EQ(State_.Settings.SC_Window_Pct, 5) << "a saved 0 becomes 5";
    EXPECT_TRUE(M.Mnu_SC[5]->isChecked());
}

TEST_F(MainWindow, SavedMaximisedState) {
    // A STARTPLACE of 2 alone must give a maximised window; the right and bottom values are
    // supplied as well.
    Store_.Values["StartPos/STARTPLACE"] = " 2";
    Store_.Values["StartPos/STARTRIGHT"] = " 6000";
    Store_.Values["StartPos/STARTBOTTOM"] = " 5000";
    EXPECT_TRUE(Load().isMaximized());
}

TEST_F(MainWindow, DefaultsCommandsChangeTheSharedState) {
    TEMBRIKA& M = Load();
    // SC 7 % with 0 in memory: 5 % loses its tick, 7 % gets it, saved.
    State_.Settings.SC_Window_Pct = 0;
    M.Mnu_SC[7]->trigger();
    EXPECT_FALSE(M.Mnu_SC[5]->isChecked());
    EXPECT_TRUE(M.Mnu_SC[7]->isChecked());
    EXPECT_EQ(State_.Settings.SC_Window_Pct, 7);
    EXPECT_EQ(Store_.Saves, 1);
    EXPECT_EQ(Store_.Values["Units/DEFAULTSC"], " 7");

    // Toggles change the variables only.
    M.Mnu_Hist->trigger();
    EXPECT_FALSE(State_.Settings.Hist_Pct);
    M.Mnu_Hist->trigger();
    EXPECT_TRUE(State_.Settings.Hist_Pct);
    EXPECT_TRUE(M.Mnu_Hist->isChecked());
    M.Mnu_MultiDens->trigger();
    EXPECT_FALSE(State_.Settings.Dens_Multi);
    M.Mnu_DensColor->trigger();
    EXPECT_EQ(State_.Settings.Dens_Color, -1);
    EXPECT_EQ(Store_.Saves, 1);

    // Saves stays at 1 after all four toggles, so only the SC command wrote to the store.
    EXPECT_EQ(Store_.Saves, 1);
}

// Defaults > Units sets the units of the next start only; Units > English
// and Metric switch the running program only; neither disturbs the other,
// in either order.
TEST_F(MainWindow, DefaultUnitsAndRunningUnitsStayApart) {
    TEMBRIKA& M = Load();
    // Expect_Running checks the running units and the Temp_ items, and Expect_Default checks the
    // stored default and the Perm_ items, so each half can be checked separately.
    const auto Expect_Running = [&](std::int16_t System) {
        const bool English = System == English_System;
        EXPECT_EQ(State_.Units.Unit_System, System);
        EXPECT_EQ(State_.Units.Cur_Units.Dist_Unit, English ? " Feet  " : " Meters");
        EXPECT_EQ(M.Temp_English->isChecked(), English);
        EXPECT_EQ(M.Temp_Metric->isChecked(), !English);
    };
    const auto Expect_Default = [&](std::int16_t System) {
        const bool English = System == English_System;
        EXPECT_EQ(State_.Settings.Unit_System, System);
        EXPECT_EQ(M.Perm_English->isChecked(), English);
        EXPECT_EQ(M.Perm_Metric->isChecked(), !English);
        EXPECT_EQ(Store_.Values["Units/UNITS"], English ? "1" : "2");
    };

    M.Perm_Metric->trigger();
    EXPECT_EQ(Store_.Saves, 1);
    Expect_Running(English_System);
    Expect_Default(Metric_System);

    // The running units change without a save.
    M.Temp_Metric->trigger();
    EXPECT_EQ(Store_.Saves, 1);
    Expect_Running(Metric_System);

    M.Perm_English->trigger();
    EXPECT_EQ(Store_.Saves, 2);
    Expect_Running(Metric_System);
    Expect_Default(English_System);

    M.Temp_English->trigger();
    M.Perm_Metric->trigger();
    Expect_Running(English_System);
    // Closing writes the settings again; the default must still be Metric afterwards, so the
    // close-time write keeps the default and not the running English units.
    M.close();
    Expect_Default(Metric_System);

    // The next start opens in the saved default.
    Main_.reset();
    // State_ is reset so that the next Load sees only what was written to Store_.
    State_ = Program_State();
    TEMBRIKA& Next = Load();
    EXPECT_EQ(State_.Units.Unit_System, Metric_System);
    EXPECT_TRUE(Next.Temp_Metric->isChecked());
    EXPECT_TRUE(Next.Perm_Metric->isChecked());
}

TEST_F(MainWindow, FontChoiceIsKeptByNameAndCancelKeepsIt) {
    TEMBRIKA& M = Load();
    // Two answers are queued in order: the title font dialog gets a name and the body font dialog
    // is cancelled, leaving the body font at Arial.
    Script_->Answer_Font(QStringLiteral("DejaVu Serif")).Answer_Font(std::nullopt);
    M.Mnu_MFont->trigger();
    EXPECT_EQ(State_.Settings.Title_Font, "DejaVu Serif");
    M.Mnu_SFont->trigger();
    EXPECT_EQ(State_.Settings.Body_Font, "Arial");
    ASSERT_EQ(Script_->Log().size(), 2u);
    // The first dialog was offered the title font in effect before the change.
    EXPECT_EQ(Script_->Log()[0].Text, QStringLiteral("Times New Roman"));
    // Printer setup cancelled closes quietly.
    Script_->Answer_Printer(false);
    M.printset->trigger();
    EXPECT_TRUE(Script_->Messages().empty());
}

TEST_F(MainWindow, WorkingWindowsHideTheLogoWhileOpen) {
    Test_Child* Child = nullptr;
    // The opener creates a child only when none exists and clears the pointer when it is
    // destroyed, so a second open brings the same window to the front instead of adding one.
    Openers_[Startup_Window::Profiles] = [&] {
        if (Child == nullptr) {
            Child = new Test_Child;
            QObject::connect(Child, &QObject::destroyed, [&] { Child = nullptr; });
        }
        Main_->Show_Child(Child);
    };
    TEMBRIKA& M = Load();
    // Windows still to come are disabled, on the menu and on the logo.
    EXPECT_FALSE(M.Full_Grids_Sub->isEnabled());
    EXPECT_FALSE(M.Lbl_Cmd[1]->isEnabled());
    // Clicking a disabled label must not open anything, so the child count stays at 0.
    M.Lbl_Cmd_Click(1);
    EXPECT_EQ(State_.Shell.Open_Child_Count, 0);

    EXPECT_TRUE(M.Single_leg->isEnabled());
    M.Lbl_Cmd_Click(0);
    ASSERT_NE(Child, nullptr);
    EXPECT_EQ(State_.Shell.Open_Child_Count, 1);
    EXPECT_FALSE(M.Pic_QOV->isVisible());
    M.Single_leg->trigger();
    EXPECT_EQ(State_.Shell.Open_Child_Count, 1) << "the same window comes to the front";

    Child->Sub_Window()->close();
    // The count and logo are checked only after processEvents, so events queued by closing the
    // sub-window are handled first.
    QApplication::processEvents();
    EXPECT_EQ(State_.Shell.Open_Child_Count, 0);
    EXPECT_TRUE(M.Pic_QOV->isVisible());
}

TEST_F(MainWindow, StartLabelUnderThePointerIsHighlighted) {
    // An empty opener registers the Profiles window without opening anything.
    Openers_[Startup_Window::Profiles] = [] {};
    TEMBRIKA& M = Load();
    M.Lbl_Cmd_MouseMove(0);
    EXPECT_TRUE(M.Lbl_Cmd[0]->font().underline());
    EXPECT_TRUE(M.Lbl_Cmd[0]->styleSheet().contains("0, 128, 0"));
    // An index of -1 means the pointer is over no label, which removes the highlight from label 0.
    M.Lbl_Cmd_MouseMove(-1);
    EXPECT_FALSE(M.Lbl_Cmd[0]->font().underline());
}

TEST_F(MainWindow, CommandLineOpensTheWindowOfItsKind) {
    int Opened = 0;
    Openers_[Startup_Window::Profiles] = [&] { ++Opened; };
    // The path contains a space; it must split into a directory with its trailing "/" and the file
    // name, and the .PRF file must open the Profiles window once.
    Load({"olpra", "/srv/Data Files/Test.PRF"});
    EXPECT_EQ(Opened, 1);
    EXPECT_EQ(State_.Shell.Cur_Dir, "/srv/Data Files/");
    EXPECT_EQ(State_.Shell.Startup_File, "Test.PRF");
}

TEST_F(MainWindow, HelpOpensAtTheTopicOfTheItem) {
    TEMBRIKA& M = Load();
    M.Help_Subs[2]->trigger();
    EXPECT_TRUE(M.Help().Is_Open());
    const QString Contents = M.Help().Current_Topic();
    // Asking for help on a menu item must move the open help window away from the contents topic,
    // to a topic whose name contains 1204.
    M.Menu_Help(M.Full_Grids_Sub);
    EXPECT_NE(M.Help().Current_Topic(), Contents);
    EXPECT_TRUE(M.Help().Current_Topic().contains("1204"));
    M.close();
    EXPECT_FALSE(M.Help().Is_Open()) << "quitting the program closes help";
}

TEST_F(MainWindow, AboutShowsTheStartupWindowWithItsButton) {
    TEMBRIKA& M = Load();
    M.Abbout_Box->trigger();
    EXPECT_TRUE(About_.isVisible());
    EXPECT_TRUE(About_.Cmd_OK->isEnabled());
    About_.Cmd_OK->click();
    EXPECT_FALSE(About_.isVisible());
    // Settings in memory are not read again.
    State_.Settings.Title_Font = "Changed";
    // Showing About again must not reload settings into State_, so the changed title font
    // survives.
    M.Abbout_Box->trigger();
    EXPECT_EQ(State_.Settings.Title_Font, "Changed");
}

TEST_F(MainWindow, ClosingStoresThePlacementUnlessAChildRefuses) {
    Test_Child* Child = nullptr;
    Openers_[Startup_Window::Profiles] = [&] {
        Child = new Test_Child;
        Main_->Show_Child(Child);
    };
    TEMBRIKA& M = Load();
    // Closing at 96 dpi stores left 100 as 1500, and width and height as right and bottom.
    M.setGeometry(QRect(100, 80, 600, 400)); // 9000 x 6000 twips
    M.Single_leg->trigger();
    Child->Allow_Close = false;
    // A child that refuses in Query_Unload stops the close before anything is saved, and the child
    // stays open.
    EXPECT_FALSE(M.close());
    EXPECT_EQ(Store_.Saves, 0);
    EXPECT_EQ(State_.Shell.Open_Child_Count, 1);

    Child->Allow_Close = true;
    EXPECT_TRUE(M.close());
    EXPECT_EQ(Store_.Saves, 1);
    EXPECT_EQ(Store_.Values["StartPos/STARTRIGHT"], " 9000");
    EXPECT_EQ(Store_.Values["StartPos/STARTBOTTOM"], " 6000");
    EXPECT_EQ(Store_.Values["StartPos/STARTLEFT"], " 1500");
    EXPECT_EQ(Store_.Values["StartPos/STARTPLACE"], " 0");
}

} // namespace
} // namespace olpra

namespace olpra {
namespace {

TEST_F(MainWindow, DataAddressIsEditedFromTheDefaultsMenu) {
    TEMBRIKA& M = Load();
    EXPECT_TRUE(M.Mnu_Download->isEnabled());
    // Surrounding spaces in the answer are trimmed before the address is stored.
    Script_->Answer_Input(QStringLiteral(" https://data.example.org/qov/good/ "));
    M.Mnu_FTP->trigger();
    EXPECT_EQ(State_.Settings.Data_URL, "https://data.example.org/qov/good/");
    // Another scheme is refused and the address stays.
    Script_->Answer_Input(QStringLiteral("file:///etc/"));
    M.Mnu_FTP->trigger();
    EXPECT_EQ(State_.Settings.Data_URL, "https://data.example.org/qov/good/");
    EXPECT_FALSE(Script_->Messages().empty());
}

} // namespace
} // namespace olpra
