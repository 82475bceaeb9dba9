// The profile window: the profile files of the data folder, the records of
// the open file in a list, the chart of the selected record, and the menus
// and toolbars of the profile commands.
#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/state.h"
#include "platform/mdi_form.h"
#include "profiles/profile_chart.h"
#include "profiles/profile_comparison.h"
#include "profiles/profile_file.h"
#include "profiles/profile_records.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace olpra {

namespace platform {
class Canvas;
class Picture_Box;
} // namespace platform

// What the profile window asks of the rest of the program.
struct Profiles_Services {
    platform::Mdi_Main_Window* Main = nullptr;
    // The other working windows; empty while a window is not there.
    std::function<void()> Show_Full_Grids;
    std::function<void()> Show_Layout;
    std::function<void()> Show_Comparison;
    // Closes the overlap window when it is open.
    std::function<void()> Close_Overlap;
    // Shows the overlap window for record Record_No (from 1) of the profile
    // file at Path.
    std::function<void(const std::string& Path, std::int16_t Record_No)> Show_Overlap;
    // The printer the profile reports go to; the system printer when empty.
    std::function<std::unique_ptr<platform::Canvas>()> Make_Printer;
    // Shows the data-folder dialog; true when the user chose a folder, which
    // is then Cur_Dir.  Empty: the window only says the folder is missing.
    std::function<bool()> Choose_Data_Folder;
};

// The mark at the start of the testing facility of the maker's reference
// records, compared without regard to case.
inline constexpr const char* Protected_Mark = "OLPRAREF";
// The XOR of the 500 bytes of an unaltered reference record.
inline constexpr unsigned char Protected_Check = 0x4F;

bool Carries_Protected_Mark(const Test_Info_Rec& Rec);

// Whether a reference record is as its maker wrote it: the XOR of its bytes
// (as read from the file) equals the check value.  A data-integrity hint, not
// a security measure.  Records without the mark always pass.
bool Passes_Integrity_Check(const Test_Info_Rec& As_Read);

// The profile files of Folder, sorted by name (".prf" matched without regard
// to case; names as they are on disk).
QStringList Profile_Files_In(const QString& Folder);

class Profiles : public platform::Mdi_Form {
    Q_OBJECT
public:
    Profiles(Program_State& State, Profiles_Services Services, QWidget* Parent = nullptr);
    ~Profiles() override;

    // ---- Controls --------------------------------------------------------
    QToolBar* Toolbar1;
    QToolBar* Toolbar2;
    QToolBar* Toolbar3;
    QComboBox* Cmb_Files;
    QGroupBox* Frm_Records;
    QTreeWidget* Lst_Recs;
    std::array<QLabel*, 6> Headings{}; // Sprinkler, Nozzle, Pressure, Date, Record, Number
    platform::Picture_Box* Pic_Prof;
    QLabel* Lbl_Ctch;
    QLabel* Lbl_Rec_Num;
    QLineEdit* Txt_Rec_Num;
    // The comparison selection: add, display, clear and the list of the
    // selected sprinklers.
    QPushButton* Command1;
    QPushButton* Cmd_Display;
    QPushButton* Cmd_Clear;
    QComboBox* Combo1;
    // Toolbar buttons by key.
    std::map<QString, QAction*> Buttons;

    // ---- Menus -----------------------------------------------------------
    QMenu* Mnu_File;
    QMenu* Mnu_Units;
    QMenu* Mnu_Window;
    QMenu* Mnu_Popup;
    QMenu* Mnu_Scale_Menu;
    QAction* Mnu_Open;
    QAction* Mnu_Add;
    QAction* Mnu_Edit;
    QAction* Mnu_Delete;
    QAction* Mnu_Scale;
    QAction* Mnu_X;
    QAction* Mnu_Y;
    QAction* Mnu_Copy;
    QAction* Mnu_Copy_Prof;
    QAction* Mnu_Paste;
    QAction* Mnu_Add_Prof;
    QAction* Mnu_Display;
    QAction* Mnu_Clear;
    QAction* Mnu_Overlap;
    QAction* Mnu_Full;
    QAction* Mnu_Layout;
    QAction* Mnu_Compare;
    QAction* Mnu_Print;
    QAction* Mnu_Print_Set;
    QAction* Mnu_Exit;
    QAction* Mnu_English;
    QAction* Mnu_Metric;
    std::array<QAction*, 4> Mnu_Icon{};
    QAction* Mnu_PCanc;
    QAction* Mnu_PDelete;
    QAction* Mnu_PEdit;
    QAction* Mnu_POverlap;
    QAction* mnu_Pprint;

    // ---- The open file ----------------------------------------------------
    Open_Profile& Profile_File_State() { return Open_; }

    // ---- Procedures and handlers -------------------------------------------
    void Form_Load();
    void Form_Activate() override;
    void Form_Unload() override;
    // Units chosen from the main window's menus: as from its own Units menu.
    bool Take_Unit_System(std::int16_t System) override;
    // The window shows no SC window: one it opens starts in the user's
    // last choice.
    bool Shows_Own_SC_Window() const override { return false; }
    void Open_Profile_File(bool Show_Dialog, int Select_Index);
    void Set_Profile_Buttons();
    void Cmb_Files_Click();
    void Lst_Recs_Click();
    void Lst_Recs_DblClick();
    void Lst_Recs_KeyDown(int Key);
    void Lst_Recs_KeyPress(int Key_Ascii);
    // Right button at Y pixels below the list's top.
    void Lst_Recs_Right_Click(int Y, QPoint Global);
    void Txt_Rec_Num_Change();
    void Txt_Rec_Num_GotFocus();
    // True when the key was taken (Enter that ran the overlap).
    bool Txt_Rec_Num_KeyPress(int Key_Ascii);
    void Txt_Rec_Num_LostFocus();
    void Toolbar1_ButtonClick(const QString& Key);
    void Toolbar2_ButtonClick(const QString& Key);
    void Mnu_English_Click();
    void Mnu_Metric_Click();
    void Mnu_X_Click();
    void Mnu_Y_Click();
    void Mnu_Icon_Click(int Index);
    void Mnu_Print_Set_Click();
    void Mnu_Exit_Click();
    void Edit_Axis_Scale();
    // Checks the current profile and hands it to the overlap window; false
    // when it was refused.
    bool Overlap_Profile();
    void Copy_Profile_Picture();
    void Add_New_Profile();
    void Edit_Profile();
    void Print_Profile();
    void Cmd_Copy_Prof_Click();
    void Cmd_Paste_Click();
    void Delete_Profiles();
    const Copied_Profiles& Copied() const { return Copied_; }
    void Add_To_Comparison_Click();
    void Display_Comparison_Click();
    void Clear_Comparison_Click();
    const Comparison_Slots& Comparison() const { return Comparison_; }
    void Cmd_Chg_Scale_Click();
    // The chart's mouse, in chart units.
    void Pic_Prof_MouseDown(double X, double Y);
    void Pic_Prof_MouseMove(double X, double Y);
    void Pic_Prof_DblClick();
    void Pic_Prof_Resize();

    // The line that is current, or -1.
    int Current_Line() const;
    // The caption of the window.
    QString Caption() const { return windowTitle(); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // The pointer over the window's background hides the chart read-out.
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    void Build_Menus();
    void Build_Toolbars();
    void Build_Layout();
    // Lists the profile files of Folder_ and selects the one at
    // Select_Path; none is selected when it is not listed.
    void Fill_Files(const QString& Select_Path);
    // Says "Path not found" when Folder_ does not exist and offers the
    // data-folder dialog; true when a folder was chosen.
    bool Missing_Folder_Chosen();
    // Says "No records in file" when the open file holds no record.
    void Tell_If_No_Records();
    // Captions the window with the open file, and says when the file may
    // not be changed.
    void Show_File_Caption();
    // Whether the file ends inside record Rec_No (from 1).
    bool Record_Is_Incomplete(std::int32_t Rec_No) const;
    QString Record_Line_Text(const Test_Info_Rec& Rec) const;
    void Add_Record_Line(const Test_Info_Rec& Rec);
    // Reads and draws the current line's record.
    Chart_Result Draw_Chart();
    void Show_Units(bool Metric_Pressed, std::optional<bool> Metric_Ticked);
    void Switch_Units(bool Metric, bool From_Button);
    // Enables a command; commands still to be built stay disabled.
    void Enable(QAction* Command, bool On);
    std::vector<int> Selected_Lines() const;
    void Select_Line(int Line);

    Program_State& State_;
    Profiles_Services Services_;
    Open_Profile Open_;
    Copied_Profiles Copied_;
    Comparison_Slots Comparison_;
    // The current record as its file holds it, from the last chart drawn.
    std::optional<Test_Info_Rec> Last_Read_;
    // What the chart on the screen shows, for the read-out under the mouse
    // and to draw it again when its picture changes size.  Other windows and
    // the record editor change the shared profile and units.
    std::optional<Chart_Picture> Shown_Chart_;
    // What the last chart was drawn from: the file, the line and the bytes
    // read.  A failed or incomplete record is told when this changes, once
    // per selection, not again when the window redraws the same record on
    // its activation.
    struct Drawn_From {
        std::string Path;
        int Line = -1;
        std::optional<Test_Info_Rec> Bytes;
        bool operator==(const Drawn_From&) const = default;
    };
    std::optional<Drawn_From> Last_Drawn_;
    bool Filling_Files_ = false;
    bool Rec_Num_Busy_ = false;
    QString Folder_; // the folder the file list shows
};

} // namespace olpra
