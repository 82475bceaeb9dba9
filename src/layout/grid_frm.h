// The layout designer window: one layout at a time, drawn on a scrolling
// canvas, filled with sprinklers and evaluated.  The window passes through
// the no-layout state and the drawing, placing and densogram phases; each
// phase shows its own tools and commands.
//
// The window holds its controls and dispatches; what its commands compute
// lives in the plain functions of the other layout headers.  Its handlers
// are spread over several files by concern:
//   grid_frm.cpp           construction, load and closing, menus, toolbars,
//                          units, toggles, phases (Set_Mode), entry boxes
//   grid_frm_canvas.cpp    the canvas's painting, geometry and scrolling,
//                          the grid-size command
//   grid_frm_drawing.cpp   tools, the canvas's press and move, the irrigated
//                          area, Backup, Clear, Anchor, the canvas keyboard
//   grid_frm_files.cpp     New, Open, Save, the sprinkler lists, the search,
//                          the data folder
//   grid_frm_placing.cpp   placing, dragging and erasing heads, fills,
//                          Change Heads, run times, the rotation step
#pragma once

#include <QIcon>
#include <QObject>
#include <QPaintEvent>
#include <QPointF>
#include <QRect>
#include <QResizeEvent>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/scoped_restore.h"
#include "common/state.h"
#include "platform/evaluation_switch.h"
#include "platform/mdi_form.h"
#include "profiles/profile_file.h"
#include "profiles/record_moves.h"
#include "reports/print_run.h"

class QAction;
class QCheckBox;
class QComboBox;
class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;
class QTableWidget;
class QToolBar;
class QToolButton;
class QWidget;

namespace olpra {

namespace platform {
class Picture_Box;
enum class Msg_Result;
} // namespace platform
class Layout_Pointer;

// What the layout window asks of the rest of the program.  A command whose
// service is empty does nothing.
struct Grid_Frm_Services {
    platform::Mdi_Main_Window* Main = nullptr;
    // The other working windows.
    std::function<void()> Show_Profiles;
    std::function<void()> Show_Full_Grids;
    std::function<void()> Show_Comparison;
    std::function<void()> Show_About;
    // The program's help at a context number (5: help on using help).
    std::function<void(std::int16_t Index)> Show_Help;
    // The data-folder dialog; false when it was cancelled.  On OK it has
    // put the chosen folder into Cur_Dir.
    std::function<bool()> Choose_Data_Dir;
    // The folder of the user's own sprinklers.ini (the configuration
    // folder), and the program's folder, whose sprinklers.ini is copied as
    // the start when the user has none.
    std::string User_List_Folder;
    std::string Program_Folder;
    // How the layout and list files are replaced; empty is the ordinary
    // replacement through a temporary file.
    Profile_Replacer Replace_File;
    // The printer of the layout reports; empty is the default printer.
    Make_Printer_Fn Make_Printer;
};

class Grid_Frm : public platform::Mdi_Form {
    Q_OBJECT
public:
    Grid_Frm(Program_State& State, Grid_Frm_Services Services, QWidget* Parent = nullptr);
    ~Grid_Frm() override;

    Program_State& State() { return State_; }
    Layout_State& Lay() { return State_.Layout; }
    const Grid_Frm_Services& Services() const { return Services_; }

    // ---- Controls ------------------------------------------------------------
    QToolBar* Toolbar1 = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QToolBar* Toolbar3 = nullptr;
    QToolBar* Toolbar4 = nullptr;
    // The toolbar buttons by key, all four toolbars.
    std::map<QString, QAction*> Buttons;
    // The command strip below the toolbars and its buttons.
    QWidget* Pic_ToolBar = nullptr;
    QToolButton* Cmd_X = nullptr;
    QToolButton* Cmd_Spr = nullptr;
    QToolButton* Cmd_Clear = nullptr;
    QToolButton* Cmd_Close = nullptr;
    QToolButton* Cmd_SC = nullptr;
    QToolButton* Cmd_Grid = nullptr;
    QToolButton* Cmd_Compare = nullptr;
    // The tool strip: image k shows tool Tool_Pic_Base + k.
    std::array<QToolButton*, 8> Img_Tools{};
    QSlider* Slider1 = nullptr;
    // The coordinate strip.
    QWidget* Pic_XY = nullptr;
    std::array<QLineEdit*, 2> Txt_XY{};
    QToolButton* Cmd_Anchor = nullptr;
    // Status labels: 4 the statistics line, 1 the second status label.
    std::array<QLabel*, 5> Lbl_Xy{};
    // The pointer's read-out over the canvas.
    QLabel* Lbl_Amt = nullptr;
    // The canvas and the densogram's legend.
    platform::Picture_Box* Pic_Grid = nullptr;
    platform::Picture_Box* Pic_Clrs = nullptr;
    QTableWidget* Grid_APR = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    // The grey corner squares: 0 bottom right, 1 above the vertical bar,
    // 2 left of the horizontal bar.
    std::array<QWidget*, 3> Pic_Gray{};
    QLabel* Lbl_Grid = nullptr;
    // The "Current Sprinklers" frame.
    QGroupBox* Frm_Sprs = nullptr;
    std::array<QToolButton*, 6> Img_Sprs{};
    std::array<QComboBox*, 6> Cmb_Sprs{};
    std::array<QCheckBox*, 6> Chk_Head{};
    QLineEdit* Txt_Arc = nullptr;
    QPushButton* Cmd_Srch = nullptr;
    std::array<QRadioButton*, 3> Opt_Srch{};
    QCheckBox* Chk_Include = nullptr;
    QPushButton* Cmd_Close_Head = nullptr;

    // ---- Menus ---------------------------------------------------------------
    QMenu* Mnu_File = nullptr;
    QAction* Mnu_New = nullptr;
    QAction* Mnu_Open = nullptr;
    std::array<QAction*, 2> Mnu_Save{};
    QAction* Mnu_Single = nullptr;
    QAction* Mnu_Full_Grid = nullptr;
    QAction* Mnu_Compare = nullptr;
    QAction* Mnu_Printer_Set = nullptr;
    // 0 the separator, 1 "Close La&yout", 2 "C&lose".
    std::array<QAction*, 3> Mnu_Exit{};
    QMenu* Mnu_Edit = nullptr;
    QAction* Mnu_Undo = nullptr;
    std::array<QAction*, 2> Mnu_Data{};
    QAction* Mnu_Heads = nullptr;
    QAction* Mnu_Grid_Size = nullptr;
    QAction* Mnu_Run_Time = nullptr;
    QAction* Mnu_Edit_Spr = nullptr;
    QMenu* Mnu_Tool = nullptr;
    std::array<QAction*, 11> Mnu_Spr{};
    QMenu* Mnu_Fill = nullptr;
    QAction* Mnu_Across = nullptr;
    QAction* Mnu_Down = nullptr;
    QAction* Mnu_AandD = nullptr;
    std::array<QAction*, 2> Mnu_Deg{};
    std::array<QAction*, 2> Mnu_Rotate{};
    QAction* Mnu_Outside = nullptr;
    QMenu* Mnu_Command = nullptr;
    QAction* Mnu_Anchor = nullptr;
    QAction* Mnu_Draw_Spr = nullptr;
    QAction* Mnu_Clear = nullptr;
    QAction* Mnu_Done = nullptr;
    QAction* Mnu_SC = nullptr;
    QAction* mnu_Ad_Comp = nullptr;
    QMenu* Mnu_Units = nullptr;
    QAction* Mnu_English = nullptr;
    QAction* Mnu_Metric = nullptr;
    QMenu* Mnu_Hlp = nullptr;
    std::array<QAction*, 7> Mnu_Help{};
    QAction* Mnu_About = nullptr;
    QMenu* Mnu_Window = nullptr;
    std::array<QAction*, 4> Mnu_Arrange{};

    // ---- Window-level variables ------------------------------------------------
    // Index 0-7 of the current tool image; the tool is Tool_Pic_Base + it.
    std::int16_t Cur_Tool = 0;
    // The tool images of the placing phase's eraser and pointer.
    static constexpr int Eraser_Tool_Image = 6;
    static constexpr int Pointer_Tool_Image = 7;
    // 0 in the drawing phase, 3 in the placing phase.
    std::int16_t Tool_Pic_Base = 0;
    // The canvas's top-left corner in the window.
    float Canvas_Left = 0;
    float Canvas_Top = 0;

    // ==== Frame: grid_frm.cpp ====================================================
    void Form_Load();
    // Asks the save question; false refuses the closing.
    bool Query_Unload() override;
    void Form_Unload() override;
    // The save question of closing, Close Layout, New and Open: false when
    // the command is to stop (Cancel, or a cancelled Save As).
    bool Ask_Save_Layout();
    void Mnu_Exit_Click(int Index);
    void Cmd_X_Click();
    void Mnu_English_Click();
    void Mnu_Metric_Click();
    // A unit system chosen from the main window's menus: taken through the
    // window's own unit switch.
    bool Take_Unit_System(std::int16_t System) override;
    // The window shows no SC window: one it opens starts in the user's
    // last choice.
    bool Shows_Own_SC_Window() const override { return false; }
    void Mnu_Outside_Click();
    void Mnu_Rotate_Click(int Index);
    void Mnu_Edit_Spr_Click();
    void Mnu_Printer_Set_Click();
    void Mnu_Compare_Click();
    void Mnu_Single_Click();
    void Mnu_Full_Grid_Click();
    void Mnu_About_Click();
    void Mnu_Help_Click(int Index);
    void Mnu_Arrange_Click(int Index);
    void Mnu_Spr_Click(int Index);
    void Img_Sprs_Click(int Index);
    void Mnu_Anchor_Click();
    void Mnu_Draw_Spr_Click();
    void Mnu_Clear_Click();
    void Mnu_Done_Click();
    void Mnu_SC_Click();
    void Mnu_Ad_Comp_Click();
    void Toolbar1_ButtonClick(const QString& Key);
    void Toolbar2_ButtonClick(const QString& Key);
    void Toolbar3_ButtonClick(const QString& Key);
    void Toolbar4_ButtonClick(const QString& Key);
    void Txt_Arc_Change();
    // Key handlers of the entry boxes: false when the key is refused or
    // swallowed.
    bool Txt_Arc_KeyPress(int Key_Ascii);
    bool Txt_XY_KeyPress(int Index, int Key_Ascii);
    // Puts the controls into the drawing phase.
    void Set_Mode();
    // Off: every command on a layout disabled, as Close Layout leaves the
    // window; on: the menus that New and Open give back.
    void Enable_Layout_Commands(bool On);
    // Enables or disables a toolbar button by key.
    void Enable_Button(const QString& Key, bool On);
    // The tool pictures by tool number 0-10, raised and pressed, and the
    // command buttons' pictures: 0 anchor, 1 clear, 3 print, 4 place (2
    // unused).
    std::array<QIcon, 11> Img_Up{};
    std::array<QIcon, 11> Img_Dwn{};
    std::array<QIcon, 5> Img_Button{};
    // Puts the phase-dependent controls into the state of Phase (the
    // values of layout_phases.h; Phase is a Layout_Phase).  A command the
    // program does not carry out yet stays disabled whatever the phase says.
    void Apply_Phase(int Phase);
    // A phase-dependent control's state by its name in the phase table;
    // false for a name that is not there.
    bool Control_Shown(const std::string& Name) const;
    bool Control_Enabled(const std::string& Name) const;
    // Whether Name names a control of the phase table.
    bool Control_Known(const std::string& Name) const;
    // Whether the evaluation commands ("Show densogram", "D&one") exist.
    static constexpr bool Evaluation_Built = true;
    // ==== End of frame ===========================================================

    // ==== Canvas and geometry: grid_frm_canvas.cpp =============================
    // A full redraw is Draw_Grid, Draw_Polygons, Draw_Sprinklers in order.
    void Draw_Grid();
    void Draw_Polygons();
    void Draw_Sprinklers();
    void Size_Layout_Grid();
    void Form_Resize();
    void HScroll1_Change();
    void HScroll1_Scroll();
    void VScroll1_Change();
    void VScroll1_Scroll();
    void Pic_Gray_Click(int Index);
    void Pic_Gray_DblClick(int Index);
    void Mnu_Grid_Size_Click();
    // The corner squares' mouse events (the window's event filter hands
    // them over); true when the event was used.
    bool Pic_Gray_Event(int Index, QEvent* Event);
    // ==== End of canvas and geometry =============================================

    // ==== Drawing: grid_frm_drawing.cpp ==========================================
    void Img_Tools_Click(int Index);
    void Select_Current_Tool(int Button, int Shift, float X, float Y);
    // Button 2 is the right button, any other the left; X and Y are canvas
    // coordinates, replaced by the snapped and clamped layout point.
    void Pic_Grid_MouseDown(int Button, int Shift, float& X, float& Y);
    void Pic_Grid_MouseMove(int Button, int Shift, float& X, float& Y);
    void Pic_Grid_MouseUp(int Button, int Shift, float X, float Y);
    void Pic_Grid_DblClick();
    void Cmd_Spr_Click();
    void Mnu_Undo_Click();
    void Cmd_Clear_Click();
    void Cmd_Anchor_Click();
    void Pic_Grid_KeyDown(int Key_Code, int Shift);
    void Pic_Grid_KeyPress(int Key_Ascii);
    void Pic_Grid_LostFocus();
    // The canvas's mouse, key and focus events (the window's event filter
    // hands them over); true when the event was used.
    bool Pic_Grid_Event(QEvent* Event);
    // Whether a polygon is being drawn (the next corner joins the last).
    bool Pen_Down() const { return Pen_Down_; }
    // The last pointer position seen by a move, snapped, not clamped.
    float Last_Move_X = 0;
    float Last_Move_Y = 0;
    // Where the pointer is over the window, for the arrow keys; tests put
    // a fake in.
    Layout_Pointer& Pointer();
    void Use_Pointer(std::shared_ptr<Layout_Pointer> Pointer);
    // ==== End of drawing ===========================================================

    // ==== Files and lists: grid_frm_files.cpp ====================================
    void Mnu_New_Click();
    void Mnu_Open_Click();
    void Mnu_Save_Click(int Index);
    void Mnu_Data_Click(int Index);
    // Reads the user's own list file at load; writes it at unload.
    void Read_Program_List();
    void Save_Program_List();
    void Save_Sprinkler_List(const std::string& Folder);
    void Read_Sprinkler_List(const std::string& Folder);
    void Cmb_Sprs_Click(int Index);
    void Cmb_Sprs_GotFocus(int Index);
    void Cmd_Srch_Click();
    // ==== End of files and lists =================================================

    // ==== Placing: grid_frm_placing.cpp ==========================================
    // The placing phase's part of a press, a move and a release, after the
    // common snapping and clamping.  A move runs Place_Hover (the read-out)
    // before the common move steps and Place_Mouse_Move (the preview) after
    // them.
    void Place_Mouse_Down(int Button, float& X, float& Y);
    void Place_Hover(float X, float Y);
    void Place_Mouse_Move(float& X, float& Y);
    void Place_Mouse_Up(float X, float Y);
    void Place_DblClick();
    void Mnu_Across_Click();
    void Mnu_Down_Click();
    void Mnu_AandD_Click();
    void Mnu_Heads_Click();
    void Cmd_Close_Head_Click();
    void Mnu_Run_Time_Click();
    void Mnu_Deg_Click(int Index);
    // ==== End of placing ===========================================================

    // ==== Evaluation: grid_frm_evaluation.cpp ====================================
    // "Show densogram": the coverage filled, its statistics, the densogram
    // view.  The slider rebuilds the view at another size.
    void Cmd_Close_Click();
    void Slider1_Click();
    void Slider1_Scroll();
    void Cmd_SC_Click();
    void Cmd_Grid_Click();
    // Marks the SC windows again whenever the canvas repaints.
    void Pic_Grid_Paint();
    void Draw_Densogram();
    void Copy_Densogram();
    // The rate table of the view, filled from the evaluated coverage first
    // where it shows anything else: the table is filled when it is shown
    // (or read), not by every evaluation.
    QTableWidget& Rate_Table();
    // Adds the layout to the comparison list.
    void Cmd_Compare_Click();
    // The densogram canvas's left edge in the window while no scroll bar
    // moves it.
    static constexpr int Densogram_Left = 10;
    // ==== End of evaluation ========================================================

    // ==== Printing: grid_frm_print.cpp =============================================
    // The print command of the densogram view: the SC windows marked into
    // the picture, the view frozen, the report dialog.
    void Show_Frm_Print();
    // ==== End of printing ==========================================================

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    // The dark surround of a layout shown, below the command strip.
    void paintEvent(QPaintEvent* Event) override;

private:
    Program_State& State_;
    Grid_Frm_Services Services_;

    // ---- Frame's private parts ----
    // The layout's own unit set, and the guard that puts it in force in the
    // shared units for one command's run.
    Unit_Set Own_Unit_Set() const;
    Units_In_Force Own_Units();
    void Build_Controls();
    void Build_Menus();
    void Build_Toolbars();
    void Build_Pictures();
    // The unit switch to English (false) or metric (true).  Refused while a
    // layout is open: its heads were placed, and are drawn and evaluated, in
    // the system it has.
    void Switch_Units(bool Metric);
    // The window without a layout, as it loads and as Close Layout leaves
    // it: no canvas, strips, bars or densogram views, the drawing phase's
    // settings, the commands on a layout off, the unit switch on, the
    // plain caption and background.
    void Show_No_Layout();
    // The drawing phase's tools, strip buttons and command captions.
    void Show_Drawing_Controls();
    void Toggle_Auto_Rotate();
    void Toggle_Outside_Place();
    // A key press of an entry box as a character code, or nullopt for a key
    // that types no character.
    static std::optional<int> Key_Ascii_Of(const QEvent* Event);
    // The widget or action of a phase-table name; null when unknown.
    QObject* Phase_Control(const std::string& Name) const;

    // ---- Canvas's private parts ----
    // Clears the transient layer, moves the canvas to (Canvas_Left,
    // Canvas_Top), gives it the focus when shown and marks the SC windows
    // again in the densogram view.
    void Move_Canvas();
    // The part of the window the canvas shows in: below the command strip,
    // left of the vertical bar and above the horizontal one while they are
    // shown.  The canvas is clipped to it, so that nothing drawn on it
    // reaches the strips, labels and toolbars it lies under.
    QRect Canvas_View() const;
    void Clip_Canvas();

    // ---- Drawing's private parts ----
    bool Pen_Down_ = false;
    std::shared_ptr<Layout_Pointer> Pointer_;
    void Choose_Tool(int Tool, bool By_Select);
    void Drawing_Corner(float X, float Y);
    void Drawing_Backup();
    void Leave_Densogram();
    void Set_Backup_Enabled(bool On);
    // Tool Tool's picture pressed, the others raised.
    void Show_Tool_Pictures(int Tool);
    void Show_Read_Out(float X, float Y);
    // Sets a scroll bar and runs its change handler, also when unchanged.
    void Scroll_To(QScrollBar* Bar, int Value);

    // ---- Files' private parts ----
    // Replaces the file at Path by Bytes through the services' replacer.
    bool Replace_With_Services(const std::string& Path, const std::string& Bytes,
                               std::string& Error) const;
    // The selected variable-arc line is a profile record (its arc may be
    // typed); false for a grid file.
    bool Arc_From_Profile = false;
    // The command line's layout was opened once already.
    bool Startup_Opened = false;
    // Whether the file named on the command line is a layout, the only
    // kind of file this window opens from there.
    bool Startup_Is_Layout() const;
    enum class List_Read { Read, Missing, Damaged };
    // Reads Path's list file into the lists; Always_Select selects a stored
    // line even in an empty list.  A damaged file is reported and changes
    // nothing.
    List_Read Read_List_File(const std::string& Path, bool All_Options, bool Always_Select);
    // The bytes of each list file as the window last read or wrote them, so
    // that a write over a file another program changed since says so.
    std::map<std::string, std::string> List_File_Bytes_;
    // The combo boxes show the lists, nothing selected.
    void Show_Lists();
    // The profile window renumbered or deleted records of a file the lists
    // or the placed heads name: they follow their records to their new
    // numbers; a list line whose record was deleted goes, and the heads
    // placed with it are named and keep no record.
    void Follow_Record_Moves(const Record_Moves& Moves);
    // The missing-list question naming Folder.
    platform::Msg_Result Ask_Missing_List(const std::string& Folder);
    // No line in any list, nothing selected.
    void Empty_Lists();
    // Open's move of the lists to the folder of the layout it opens: the
    // lists are written to the list file of the layout's folder (Lay_Dir)
    // and Folder's are read; Folder becomes the layout's folder and the
    // data folder.  False, with nothing written or changed, when Folder has no list
    // file and the question is not answered Yes.
    bool Switch_Lists_To(const std::string& Folder);
    // Open's reading and showing of a layout file, under the layout's
    // units; Mnu_Open_Click runs it and then keeps the units it took.
    void Open_Layout_File();
    // Open's change to the unit system System that the layout was made in:
    // the layout's units, the unit buttons and the Units menu's ticks, and
    // every selected list line reloaded in them, so that a head placed
    // next matches the ones it joins.
    void Open_In_Unit_System(std::int16_t System);
    // The window's own units become the layout's system, as put in force
    // by its commands; no Units menu is told.
    void Keep_Layout_Units();
    void Set_Grid_Label();
    // The folder the layout's file dialogs start in: the layout's own, where
    // it has one.
    std::string Own_Folder() const;
    // Puts a checked file image into the window as Open does.
    void Show_Opened_Layout();

    // ---- Evaluation's private parts ----
    // An evaluation is running; the window's commands are off meanwhile.
    bool Evaluating_ = false;
    // The densogram shown was drawn in the multi colours, with its legend.
    bool Legend_Drawn_ = false;
    class Evaluation_Lock;
    // The grey margins, the polygons and the heads' dots over the cells.
    void Draw_Densogram_Frame();
    // What the rate table was filled from.
    struct Rate_Table_Source {
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        Array2D<std::int16_t> Cells;
        Unit_Set Units;
    };
    std::optional<Rate_Table_Source> Rate_Table_Shows_;
    void Fill_Rate_Table();
    // Puts the legend beside the canvas.
    void Place_Legend();
    // The status labels' places in the strip for the phase shown.
    void Place_Status_Labels();

    // ---- Placing's private parts ----
    // A head picked with the pointer is being dragged: Drag_Index names
    // it, Drag_Type is its type.
    bool Drag_Active = false;
    std::int16_t Drag_Type = 7;
    std::int16_t Drag_Index = 0;
    // The frame was opened by Change Heads.
    bool Change_Heads = false;
    // Draws the head just placed on the persistent image.
    void Draw_New_Head(const Layout_Sprinkler& Head);
    // Enables or disables the three fill commands.
    void Enable_Fills(bool On);
    // Fill Across (0), Down (1), Across and Down (2).
    void Fill_Command(int Kind);
    // Grid, polygons and heads under the busy pointer.
    void Redraw_All();

    // Hears the profile window's renumbering, under this window's events.
    Record_Moves_Listener Follow_Records_{[this](const Record_Moves& Moves) {
        platform::Run_As(this, [this, &Moves] { Follow_Record_Moves(Moves); });
    }};
};

} // namespace olpra
