// The overlap window: the spacing type, distances, arc assumption, overlap
// catchment spacing, SC window and densogram size for overlapping identical
// sprinklers of the current profile or grid, a plan of the layout, and the
// commands that evaluate it.
#pragma once

#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/evaluation_in_force.h"
#include "common/overlap_context.h"
#include "common/state.h"
#include "overlap/evaluation.h"
#include "platform/mdi_form.h"
#include "views/overlap_densogram.h"
#include "views/overlap_histogram.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;
class QToolBar;

namespace olpra {

namespace platform {
class Hourglass;
class Picture_Box;
} // namespace platform

class Multi_Spc_Params;
class Print_All_Rpts;

// What the overlap window asks of the rest of the program.
struct Overlap_Services {
    platform::Mdi_Main_Window* Main = nullptr;
    // The other working windows; a command whose window is not there is
    // disabled.
    std::function<void()> Show_Profiles;
    std::function<void()> Show_Full_Grids;
    std::function<void()> Show_Layout;
    std::function<void()> Show_Comparison;
    // Enables or disables the main window's unit menus.
    std::function<void(bool On)> Enable_Unit_Menus;
    // Moves the tick of the main window's SC window menu to Pct.
    std::function<void(std::int16_t Pct)> Tick_SC_Menu;
    // What the result windows need.
    Result_Services Results;
    // The grid export dialog, shown modally with its top-left corner at
    // Position_Twips on the screen; it writes the shared grid.  Without it
    // Save Grid is disabled.
    std::function<void(Program_State& State, QPoint Position_Twips)> Export_Grid;
};

class Overlap : public platform::Mdi_Form {
    Q_OBJECT
public:
    Overlap(Program_State& State, Overlap_Services Services, QWidget* Parent = nullptr);
    ~Overlap() override;

    // A new overlap of Source: the window initialises itself at its next
    // activation (Dialog_Return is 7 then) from the evaluation in force now,
    // the requesting window's (with the user's last choices where it shows
    // none of its own), with Source's data in hand.
    void Request(const Overlap_Source& Source);

    // ---- Controls --------------------------------------------------------
    QGroupBox* Frm_Spc_Type = nullptr;
    QLabel* Lbl_Head_Dist = nullptr;
    QLabel* Lbl_Lat_Dist = nullptr;
    QLabel* Lbl_Off_Dist = nullptr;
    QLabel* Lbl_Dbl_Dist = nullptr;
    std::array<QLineEdit*, 5> Txt_Spc_Param{}; // boxes 1 to 4
    QCheckBox* Chk_Offset = nullptr;
    QLabel* Lbl_Radius = nullptr;
    QGroupBox* Frm_OVS = nullptr;
    std::array<QRadioButton*, 2> Opt_OVS{};
    QLineEdit* Txt_OVS = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* Txt_SC = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QSlider* Slider1 = nullptr;
    QLabel* Lbl_Dens = nullptr;
    platform::Picture_Box* Pic_Diagram = nullptr;
    QPushButton* Cmd_Plot = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QToolBar* Toolbar3 = nullptr;
    // Toolbar buttons by key, all three toolbars.
    std::map<QString, QAction*> Buttons;

    // ---- Menus -----------------------------------------------------------
    QMenu* Mnu_File = nullptr;
    QAction* Mnu_Single = nullptr;
    QAction* Mnu_Full = nullptr;
    QAction* Mnu_Hyper = nullptr;
    QAction* Mnu_RQK = nullptr;
    QAction* Mnu_Close = nullptr;
    QMenu* Mnu_Layout = nullptr;
    std::array<QAction*, 7> Mnu_Type{};
    QAction* Mnu_Multi = nullptr;
    QAction* Mnu_Add = nullptr;
    QMenu* Mnu_Report = nullptr;
    QAction* Mnu_Densogram = nullptr;
    QAction* Mnu_Histogram = nullptr;
    QAction* Mnu_SC = nullptr;
    QAction* Mnu_Print = nullptr;
    QAction* Mnu_Save = nullptr;
    QAction* Mnu_Copy = nullptr;
    QMenu* mnu_Prof = nullptr;
    QAction* Mnu_180 = nullptr;
    QAction* Mnu_360 = nullptr;
    QMenu* Mnu_Window = nullptr;
    std::array<QAction*, 4> Mnu_Icon{};

    // ---- State -------------------------------------------------------------
    Overlap_Context Saved_Context;
    bool Need_Restore = false;
    // The data the window evaluates.
    const Overlap_Source& Source() const { return Source_; }
    // Whether a command is meant to be available now (a command still to be
    // built stays disabled whatever this says).
    static bool Wanted(const QAction* Command);

    // ---- Handlers and procedures -----------------------------------------
    void Form_Load();
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload() override;
    // An SC window chosen from the main window's menus (while they serve
    // this window, its multiple-spacing dialog being active): as typed into
    // its SC box.
    bool Take_SC_Window(std::int16_t Pct) override;

    void Set_Type(int Index);
    void Chk_Offset_Click();
    void Toolbar1_ButtonClick(const QString& Key);
    void Toolbar2_ButtonClick(const QString& Key);
    void Toolbar3_ButtonClick(const QString& Key);

    void Assume_180();
    void Assume_360();
    void Mnu_180_Click();
    void Mnu_360_Click();

    void Txt_Spc_Param_GotFocus(int Index);
    void Txt_Spc_Param_KeyDown(int Index, int Key);
    // Key_Ascii: the typed character; set to 0 when it is discarded.
    void Txt_Spc_Param_KeyPress(int Index, int& Key_Ascii);
    void Txt_Spc_Param_LostFocus(int Index);
    void Txt_SC_Change();
    void Txt_SC_GotFocus();
    void Txt_SC_KeyPress(int& Key_Ascii);
    void VScroll1_Change();
    void Opt_OVS_Click(int Index);
    void Txt_OVS_GotFocus();
    void Slider1_Change();
    void Slider1_Scroll();

    void Draw_Spacing_Diagram(std::int16_t Spc_Type);

    void Mnu_Add_Click();
    void Show_Densogram();
    void Show_Histogram();
    void Show_Sched_Coeff();
    void Cmd_Plot_Click();
    void Cmd_Copy_Grid_Click();
    void Print_Reports();
    void Save_Overlap_Grid();
    // Prepares and shows the multiple-spacing dialog for the spacing type.
    void Show_Multi_Spacing();
    void Mnu_Icon_Click(int Index);

    // The print dialog, made the first time it is asked for and kept,
    // hidden, between showings (with the main window, when there is one).
    Print_All_Rpts& Print_Dialog();

    // What the controls say, as the commands read them.
    Spacing_Boxes Boxes() const;
    Overlap_Inputs Engine_Inputs() const;
    // The boxes, inputs, densogram size, data and own units, SC window and
    // assumed arc of the window as they stand: what a command reads when it
    // runs.
    Overlap_Command_Inputs Command_Inputs() const;
    // Reads Command_Inputs when called, later on, for as long as the window
    // is there; empty inputs after it has gone.
    std::function<Overlap_Command_Inputs()> Live_Command_Inputs();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // The window itself takes no keys: the focus given to it (as the main
    // window gives it to a child it shows) goes on to the box that had it
    // last, at first the distance between heads.
    void focusInEvent(QFocusEvent* Event) override;

private:
    template <typename Command_Fn> void Run_Result_Command(Command_Fn&& Run);
    void Add_To_Comparison();
    void Build_Menus();
    void Build_Toolbars();
    void Build_Layout();
    void Initialise();
    void Restore();
    void Show_Caption();
    // "Sprinkler Radius: " of the record the window evaluates, for its
    // multiple-spacing dialog.
    QString Search_Radius_Text() const;
    // The open multiple-spacing dialog while it serves this window; null
    // when there is none.
    Multi_Spc_Params* Own_Search_Dialog() const;
    void Show_Type(int Index);
    void Show_Arc_Choice(std::int16_t Arc);
    void Enable(QAction* Command, bool On);
    void Set_Chk_Offset(bool Ticked);
    bool Arc_Refused(float Minimum, const char* Message, bool Fall_Back);
    bool Setup_Rectangular();
    bool Setup_Triangular();
    bool Setup_Equilateral();
    bool Setup_Offset();
    bool Setup_Single_Row();
    bool Setup_Single_Head();
    bool Setup_Double_Row();
    void Accept_Setup(const char* Caption, const char* Lat_Caption, bool Lat, bool Off, bool Chk,
                      std::optional<bool> Dbl, std::int16_t Code);
    void Assume_Arc(std::int16_t Arc);
    void Refuse_Spacing(int Index, const std::string& Message, bool Reset_To_Zero);
    // The offset (box 3) or the pattern width (box 4) against the distance
    // it must fit: the message when it does not.
    std::optional<std::string> Relation_Refusal(int Index) const;
    void Refuse_Relation(int Index, const std::string& Message);
    float Arc() const;
    bool Is_Active_Child() const;
    // The window's top-left corner on the screen, plus Dx and Dy twips, in
    // twips.
    QPoint Screen_Twips(int Dx, int Dy) const;
    // The spacing refusal of a grid command: shown, title "Overlap".
    void Refuse_Command(const std::string& Text, bool Beep);
    // The overlap grid of the boxes for Copy Grid and Save Grid, under the
    // hourglass Wait; false when refused (said, the hourglass gone).
    bool Prepare_Grid(std::optional<platform::Hourglass>& Wait);
    void Set_Box(int Index, const QString& Text);
    void Select_All(QLineEdit* Box);

    Program_State& State_;
    Overlap_Services Services_;
    Overlap_Source Source_;
    Overlap_Source Requested_;
    // The requesting window's evaluation, which the next initialisation
    // takes as the window's own.
    std::optional<Kept_Evaluation> Requested_Evaluation_;
    // Follows the window's record when the profile window renumbers it.
    Record_Moves_Listener Follow_Record_;
    // The profile window deleted the window's record since it was last
    // said: the next activation says that the window goes on with its copy.
    bool Record_Deleted_ = false;
    // The file was found to hold another test under the record's number, and
    // the window said so.
    bool Other_Test_Told_ = false;
    bool Loaded_ = false;
    bool In_SC_Change_ = false;
    // The sliding-window command is running (it lets events in).
    bool Sched_Running_ = false;
    // A box that has just taken the focus: a click's button coming up
    // selects its text again.
    QObject* Select_On_Release_ = nullptr;
    // The input box that had the focus last.
    QLineEdit* Keyboard_Box_ = nullptr;
    // The multiple-spacing dialog, while it is open.
    QPointer<Multi_Spc_Params> Multi_Dialog_;
    // The print dialog when no main window keeps it.
    std::unique_ptr<Print_All_Rpts> Own_Print_Dialog_;
};

} // namespace olpra
