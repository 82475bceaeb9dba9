// The main window: a multiple-document window whose children are the working
// windows, with its logo and start labels, its menus and their commands.
#pragma once

#include <QCloseEvent>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "app/settings.h"
#include "app/startup.h"
#include "common/evaluation_in_force.h"
#include "common/state.h"
#include "platform/mdi_form.h"

class QAction;
class QLabel;
class QMenu;

namespace olpra {

namespace platform {
class Help_Viewer;
class Settings_Store;
} // namespace platform

class AboutBox;

class TEMBRIKA : public platform::Mdi_Main_Window {
    Q_OBJECT
public:
    TEMBRIKA(Program_State& State, platform::Settings_Store& Store, Program_Folder_Info Program,
             const QString& Help_Folder, QWidget* Parent = nullptr);
    ~TEMBRIKA() override;

    // The load: sets up the shared tables, places and shows the window,
    // applies the settings to the menus and opens a file named on the
    // command line.  About is the start-up window, hidden here and kept as
    // the About box.
    void MDIForm_Load(const QStringList& Arguments, AboutBox* About);

    // The working windows, made known as they are built; a command whose
    // window is not there is disabled.
    void Register_Window(Startup_Window Kind, std::function<void()> Open);

    // Logo picture and its labels.
    QWidget* Pic_QOV;
    std::array<QLabel*, 4> Lbl_Cmd{};
    std::array<QLabel*, 2> Label1{};
    QLabel* Lbl_DL;

    // Menus.
    QMenu* File_Menu;
    QMenu* Unit_Menu;
    QMenu* Default_Menu;
    QMenu* Units_Submenu;
    QMenu* Mnu_SCm;
    QMenu* Mnu_Printer;
    QMenu* Help_Menu;
    QMenu* Window_Menu;
    QAction* Single_leg;
    QAction* Full_Grids_Sub;
    QAction* Mnu_Layout;
    QAction* Mnu_Compare;
    QAction* Mnu_Download;
    QAction* printset;
    QAction* Exit_Prog;
    QAction* Temp_English;
    QAction* Temp_Metric;
    QAction* Mnu_MultiDens;
    QAction* Mnu_Hist;
    QAction* Profile_Scale;
    QAction* Data_Directory;
    QAction* Perm_English;
    QAction* Perm_Metric;
    std::array<QAction*, 11> Mnu_SC{}; // items 1 to 10
    QAction* Mnu_SFont;
    QAction* Mnu_MFont;
    QAction* Mnu_DensColor;
    QAction* Mnu_FTP;
    std::array<QAction*, 6> Help_Subs{}; // items 1 to 5
    QAction* Abbout_Box;
    std::array<QAction*, 4> Mnu_Arrange_Icons{};

    // Handlers.
    void Open_Working_Window(Startup_Window Kind);
    void Lbl_Cmd_Click(int Index);
    // The pointer moved over start label Index, or over the picture outside
    // the labels (-1).
    void Lbl_Cmd_MouseMove(int Index);
    void printset_Click();
    void Exit_Prog_Click();
    void Temp_English_Click();
    void Temp_Metric_Click();
    void Mnu_MultiDens_Click();
    void Mnu_Hist_Click();
    void Mnu_DensColor_Click();
    void Perm_English_Click();
    void Perm_Metric_Click();
    void Mnu_SC_Click(int Index);
    void Mnu_SFont_Click();
    void Mnu_MFont_Click();
    void Data_Directory_Click();
    void Help_Subs_Click(int Index);
    void Abbout_Box_Click();
    void Mnu_Arrange_Icons_Click(int Index);
    // Help on the highlighted menu item (F1).
    void Menu_Help(QAction* Item);

    platform::Help_Viewer& Help() { return *Help_; }
    AboutBox* About() const { return About_; }
    platform::Settings_Store& Store() const { return Store_; }
    const Program_Folder_Info& Program() const { return Program_; }
    // Writes every setting to the store.
    void Save_All_Settings();

protected:
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // The Units and SC menus tick what the active child's evaluation holds.
    void Active_Child_Changed() override;
    // The user's last choices, which a window opened with none open starts
    // in.
    void Take_Last_Choices(Kept_Evaluation& Evaluation, bool SC, bool Units) const override;

private:
    void Build_Menus();
    void Build_Logo();
    void Child_Count_Changed(int Count);
    void Update_Window_Commands();
    void Show_Units_Ticked(std::int16_t System);
    // The child the main window's menus serve now: the active child, or
    // the window a menu-less active child serves; null with none open.
    platform::Mdi_Form* Served_Child();
    // Puts unit system System in force for the window the menus serve.
    void Choose_Units(std::int16_t System);
    void MDIForm_Unload();

    Program_State& State_;
    platform::Settings_Store& Store_;
    Program_Folder_Info Program_;
    std::unique_ptr<platform::Help_Viewer> Help_;
    AboutBox* About_ = nullptr;
    std::map<Startup_Window, std::function<void()>> Windows_;
    bool Unloaded_ = false;
};

} // namespace olpra
