// The system comparison window: the systems of the comparison list in two
// lists (the current system and an optional one), the three economic
// figures, the result of the economic analysis, comparison files and the two
// printouts.
#pragma once

#include <QEvent>
#include <QObject>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "common/state.h"
#include "comparison/economics.h"
#include "comparison/rqk_file.h"
#include "platform/mdi_form.h"
#include "profiles/profile_file.h"
#include "reports/print_run.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace olpra {

// What the comparison window asks of the rest of the program.  A command
// whose service is empty stays disabled.
struct RQK_Frm_Services {
    platform::Mdi_Main_Window* Main = nullptr;
    std::function<void()> Show_Profiles;
    std::function<void()> Show_Full_Grids;
    std::function<void()> Show_Layout;
    // The printer of the two printouts; empty is the default printer.
    Make_Printer_Fn Make_Printer;
    // How a comparison file is replaced; empty is the ordinary replacement
    // through a temporary file.
    Profile_Replacer Replace_File;
};

// ---- Plain parts of the window's work --------------------------------------

// The three column texts of an entry's row, in code page 1252: the
// description, the spacing, and the SC in its shortest form followed by the
// SC window ("1.3 (5%)").
std::array<std::string, 3> Compare_Row_Texts(const Compare_Entry& Entry);

// The SC of entry Index of the list; 0 for a position the list does not
// hold.
float Entry_SC(const Compare_State& List, int Index);

// The list's column widths in pixels (description, spacing) for the
// system's dialog base unit; the SC column takes the rest.
std::array<int, 2> List_Column_Widths(int Dlg_Base_X);

// What Save writes: the boxes' leading numbers as currency and entries
// Cur_Index and Opt_Index of the list; the message to show instead when a
// box's figure lies outside the currency range or a position is not in the
// list.  Texts in code page 1252.
std::variant<Comparison_File, std::string>
Comparison_To_Save(const Compare_State& List, int Cur_Index, int Opt_Index,
                   const std::array<std::string, 3>& Box_Texts);

// ---- The window -------------------------------------------------------------

class RQK_Frm : public platform::Mdi_Form {
    Q_OBJECT
public:
    RQK_Frm(Program_State& State, RQK_Frm_Services Services, QWidget* Parent = nullptr);
    ~RQK_Frm() override;

    // ---- Controls --------------------------------------------------------
    QToolBar* Toolbar1;
    // The toolbar's buttons by key: "Open", "Save", "Print", "Print Set".
    std::map<QString, QAction*> Buttons;
    QGroupBox* Frame1;
    QTreeWidget* ListEx1;
    QGroupBox* Frame3;
    QTreeWidget* ListEx2;
    QGroupBox* Frame2;
    std::array<QLabel*, 3> Lbl_Old{};
    std::array<QLineEdit*, 3> Txt_Old{};
    std::array<QLabel*, 2> Lbl_Tot{};
    QToolButton* Cmd_Calc;
    QToolButton* Cmd_Print;
    QToolButton* Cmd_Clear;

    // ---- Menus -----------------------------------------------------------
    QMenu* Mnu_File;
    QAction* Mnu_Open;
    QAction* Mnu_Save;
    QAction* Mnu_Form;
    QAction* Mnu_Single;
    QAction* Mnu_Full;
    QAction* Mnu_Layout;
    QAction* Mnu_PrinterSet;
    QAction* Mnu_Exit;
    QMenu* Mnu_Command;
    QAction* Mnu_Calc;
    QAction* Mnu_Print;
    QAction* Mnu_Clear;
    QMenu* Mnu_Window;
    std::array<QAction*, 4> Mnu_Arrange{};

    // ---- The window's variables --------------------------------------------
    std::int16_t Cur_Sys_Index = 0;
    std::int16_t Opt_Sys_Index = 0;
    // The comparison file last chosen in the open or save dialog.
    std::string Compare_File;
    // The figures of the last economic analysis.
    const Economics& Figures() const { return Figures_; }

    // ---- Handlers -------------------------------------------------------------
    void Form_Load();
    void Form_Activate() override;
    // The list shows its entries as they were added, in no unit system and
    // SC window of the window's own: a window it opens starts in the user's
    // last choices.
    bool Shows_Own_SC_Window() const override { return false; }
    bool Shows_Own_Unit_System() const override { return false; }
    void ListEx1_Click();
    void ListEx2_Click();
    void Txt_Old_Change(int Index);
    void Txt_Old_GotFocus(int Index);
    // A character typed in a cost box (13 Enter); true when it was taken
    // and must not reach the box.
    bool Txt_Old_KeyPress(int Index, int Key_Ascii);
    void Cmd_Calc_Click();
    void Print_Comparison();
    void Print_Audit_Form();
    void Open_Comparison();
    void Save_Comparison();
    void Mnu_PrinterSet_Click();
    void Clear_Compare_List();
    void Mnu_Single_Click();
    void Mnu_Full_Click();
    void Mnu_Layout_Click();
    void Mnu_Exit_Click();
    void Mnu_Arrange_Click(int Index);
    void Toolbar1_ButtonClick(const QString& Key);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Build_Menus();
    void Build_Toolbar();
    void Build_Layout();
    // Adds the rows of entries First to Last to both lists.
    void Add_Rows(int First, int Last);
    // The row selected in List, or -1.
    static int Selected_Row(const QTreeWidget& List);
    // The four commands that need a successful analysis.
    void Enable_Results(bool On);
    // Whether the figures of the last successful analysis belong to the
    // systems picked now: the same positions of the list holding the same
    // entries.
    bool Results_Belong() const;
    // The result lines emptied and the four commands off: the figures
    // shown belong to no system picked.
    void Withdraw_Results();
    std::array<std::string, 3> Box_Texts() const;
    const Compare_Entry* Entry_At(int Index) const;
    // Runs a printout on the printer of the window's service.
    void Run_Printout(const std::function<void(platform::Canvas&)>& Report);

    Program_State& State_;
    RQK_Frm_Services Services_;
    Economics Figures_;
    // The systems the last successful analysis compared: their positions in
    // the comparison list and the entries as they stood.
    struct Analysed_Systems {
        std::int16_t Cur_Index = 0;
        std::int16_t Opt_Index = 0;
        Compare_Entry Current;
        Compare_Entry Optional;
    };
    std::optional<Analysed_Systems> Analysed_;
};

} // namespace olpra
