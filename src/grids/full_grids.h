// The grid window: the grid files of the data folder in a list, the selected
// file as a densogram, a table of rates or a 3-D view, and the commands that
// act on the selected file.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "common/file_stamp.h"
#include "common/state.h"
#include "grids/dens_mod.h"
#include "grids/grid_3d.h"
#include "grids/grid_file.h"
#include "grids/grid_overlap.h"
#include "grids/grid_print.h"
#include "platform/mdi_form.h"
#include "profiles/profile_file.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;
class QTableWidget;
class QToolBar;
class QWidget;

namespace olpra {

namespace platform {
class Picture_Box;
}

class Full_Grids;

// What the grid window asks of the rest of the program.  A command whose
// service is empty stays disabled.
struct Full_Grids_Services {
    platform::Mdi_Main_Window* Main = nullptr;
    // The other working windows.
    std::function<void()> Show_Profiles;
    std::function<void()> Show_Layout;
    std::function<void()> Show_Comparison;
    // The commands on the selected grid file that other parts of the
    // program carry out; the window has checked that a file is selected.
    // Overlap for a grid around a head, the audit statistics for a water
    // audit (Is_Head_Grid tells which).
    std::function<void(Full_Grids& Window)> Grid_Overlap;
    std::function<void(Full_Grids& Window)> Modify_Orientation;
    // The export of the selected grid (the window has set Mirror_Rows and
    // Mirror_Cols to 0: the grid is exported as it stands).
    std::function<void(Full_Grids& Window)> Save_Catchment_Data;
    // Printing: the print dialog from the densogram and the table, the 3-D
    // print from the 3-D view.
    std::function<void(Full_Grids& Window)> Print_Grid;
    // What the window's own commands need of the rest of the program: the
    // overlap window, and the printer.  Grid_Overlap, Modify_Orientation,
    // Save_Catchment_Data and Print_Grid left empty are the window's own
    // commands over these.
    Grid_Overlap_Services Overlap;
    Grid_Print_Services Printing;
    // How the orientation mode's save puts a turned copy in place; empty is
    // the ordinary replacement through a temporary file.
    Profile_Replacer Replace_Grid;
};

// ---- Plain parts of the window's work --------------------------------------

// The grid files of Folder as the list shows them: regular files whose
// extension is "dt" and one more character, any case, sorted by name without
// regard to case.  The reason when the folder cannot be listed.
struct Grid_File_List {
    QStringList Names;
    std::optional<std::string> Error;
};
Grid_File_List Grid_Files_In(const std::string& Folder);

// The path of Name in Folder.
std::string Grid_File_Path(const std::string& Folder, const std::string& Name);

// The index of the first of Names equal to Name without regard to case, or
// -1.
int Find_Grid_Entry(const QStringList& Names, const QString& Name);

// Whether a type code names a water audit (no head): leading number 3 or 6.
bool Is_Audit_Code(const std::string& Grid_Type_Code);

// Puts in force the units the grid window shows a grid of this type code
// in: a metric file in metric units with every factor 1.0, an English file
// in English units while Unit_System is English, else in metric units
// through the factors.  True when the metric set is in force.
bool Apply_Grid_Units(Unit_State& Units, const std::string& Grid_Type_Code);

// The rates of the current grid as the clipboard gets them: each point's
// rate per hour in the display units, formatted with Depth_Format, "*" for
// the head, a Tab after every value and CR LF after every row.  None
// when the test duration is 0 or missing (no rate can be computed).
std::optional<QString> Grid_Data_Text(const Program_State& State);

// ---- The orientation mode and the read-outs, plain parts ---------------------

// The angle after one step of the turn buttons: Index 0 one degree up, any
// other one down; above 360 it becomes 1, below 0 it becomes 359.
std::int16_t Step_Rot_Angle(std::int16_t Angle, int Index);

// The outline's ends for a turn of Angle degrees and an arc of Arc degrees,
// in radians, both below 0: the arc covers the directions from Angle to
// Angle + Arc clockwise on the screen from the right.
struct Arc_Ends {
    float Start = 0;
    float End = 0;
};
Arc_Ends Arc_Ends_For(double Angle, double Arc);

// The angle, 1 to 359 clockwise on the screen from the right (y grows
// downwards), of a drag Dx, Dy from the origin, each rounded to a whole
// number first; 270 on the origin itself.
std::int16_t Drag_Angle(double Dx, double Dy);

// The rows and columns of the grid that hold a value above 0 (the head
// marker counts), first and last; none without such a cell.
struct Wetted_Extent {
    int Row_Min = 0;
    int Row_Max = 0;
    int Col_Min = 0;
    int Col_Max = 0;
    int Rows() const { return Row_Max - Row_Min + 1; }
    int Cols() const { return Col_Max - Col_Min + 1; }
};
std::optional<Wetted_Extent> Wetted_Extent_Of(const Grid_State& Grid);

// The grid file of the current grid cut to Extent: its values, the head
// counted in the cut grid, the rest as the current test and grid hold it.
Grid_File_Image Trimmed_Grid_Image(const Program_State& State, const Wetted_Extent& Extent);

// The name of a turned copy: Name without its last character, then "M".
std::string Oriented_Name(const std::string& Name);

// The densogram's read-out of grid point (Row, Col): "Head" for the head's
// cell, else the rate per hour in display units formatted with
// Depth_Format; none when the test has no duration (no rate can be given).
std::optional<QString> Dens_Readout_Text(const Program_State& State, int Row, int Col);

// What the pointer's read-outs read, kept when the window draws its grid:
// the grid as the densogram drew it, the test's minutes, the storage scale
// and the unit set it was drawn in, and the densogram's cell size in
// pixels.  Other windows read other grids and switch the program's units
// meanwhile; the read-outs keep reading what this window shows.
struct Dens_Readout_Basis {
    Float_Grid Grid;
    std::int16_t Rows = 0;
    std::int16_t Cols = 0;
    float Test_Minutes = 0;
    std::int16_t Value_Round = 0;
    Unit_Set Units;
    int Cell_Size = 0;
};
Dens_Readout_Basis Keep_Dens_Readout(const Program_State& State);
// As above, from the kept copy; none also outside its grid.
std::optional<QString> Dens_Readout_Text(const Dens_Readout_Basis& Basis, int Row, int Col);

// The strip's two distances under the 3-D view: "V: " and the distance of
// column Col from the first column, "H: " and that of row Row from the first
// row, Cell_Spacing apart in the file's unit, shown in the display unit
// ("#0.0" and the distance mark).
std::array<std::string, 2> Grid_Section_Captions(int Col, int Row, float Cell_Spacing,
                                                 const Unit_Set& Units);

// ---- The window -------------------------------------------------------------

class Full_Grids : public platform::Mdi_Form {
    Q_OBJECT
public:
    Full_Grids(Program_State& State, Full_Grids_Services Services, QWidget* Parent = nullptr);
    ~Full_Grids() override;

    // ---- Controls --------------------------------------------------------
    QToolBar* Toolbar1;
    QToolBar* Toolbar2;
    // Toolbar buttons by key, both toolbars.
    std::map<QString, QAction*> Buttons;
    QListWidget* File1;
    platform::Picture_Box* Pic_Densogram;
    QTableWidget* Grid_APR;
    platform::Picture_Box* Pic_3d;
    platform::Picture_Box* Pic_Horz;
    QLabel* Lbl_3D;
    QScrollBar* HS_3D;
    QLabel* Lbl_Amt;
    QLabel* Lbl_Amt3d;
    // The orientation panel.
    QWidget* Pic_Mod;
    QLabel* Label1;
    QLineEdit* Txt_Rot;
    std::array<QPushButton*, 2> Cmd_Rot{};
    QPushButton* Cmd_Spin;
    QPushButton* Cmd_Save;
    QPushButton* Cmd_Reset;

    // ---- Menus -----------------------------------------------------------
    QMenu* Mnu_File;
    QMenu* Mnu_Command;
    QMenu* Mnu_Units;
    QMenu* Mnu_Window;
    QMenu* Mnu_Popup;
    QAction* Mnu_Open;
    QAction* Mnu_Add;
    QAction* Mnu_Delete;
    QAction* Mnu_Edit;
    QAction* Mnu_Single;
    QAction* Mnu_Layout;
    QAction* Mnu_RQK;
    QAction* Mnu_Print;
    QAction* Mnu_Print_Set;
    QAction* Mnu_Close;
    QAction* Mnu_Copy_Grid;
    QAction* Mnu_Copy;
    QAction* Mnu_Modify;
    QAction* Mnu_Overlap;
    QAction* Mnu_Save;
    QAction* Mnu_Reset;
    QAction* Mnu_SaveS;
    QAction* Mnu_Spin;
    QAction* Mnu_Clock;
    QAction* Mnu_CClock;
    QAction* Mnu_English;
    QAction* Mnu_Metric;
    std::array<QAction*, 4> Mnu_Arrange{};
    QAction* Mnu_PCancel;
    QAction* Mnu_PDelete;
    QAction* Mnu_PEdit;
    QAction* Mnu_POverlap;
    QAction* mnu_Pprint;

    // ---- The window's own variables ----------------------------------------
    // The shared state the window works on (its commands elsewhere use it).
    Program_State& State() { return State_; }
    bool Is_Head_Grid() const { return Is_Head_Grid_; }
    const std::array<std::int16_t, 8>& SC_Win_Corners() const { return Vars_3D_.SC_Win_Corners; }
    Grid_3D_Vars& Vars_3D() { return Vars_3D_; }
    // The folder the list shows, ending with a separator.
    const std::string& List_Folder() const { return Folder_; }
    // The path of the selected file; empty when none is selected.
    std::string Selected_Path() const;
    QString Caption() const { return windowTitle(); }

    // ---- Procedures and handlers -------------------------------------------
    void Form_Load();
    void Form_Activate() override;
    void Form_Unload() override;
    // Units chosen from the main window's menus: as from its own Units menu.
    bool Take_Unit_System(std::int16_t System) override;
    // No control of the window shows an SC window (its audit figures take
    // the one in force): a window it opens starts in the user's last choice.
    bool Shows_Own_SC_Window() const override { return false; }
    // Reads the selected file and shows it (also the list's click).  A file
    // that cannot be read leaves every view empty and the file's commands
    // off.
    void Show_Grid();
    // Whether the grid of the selected file is shown: the views, their
    // prints and read-outs show nothing else.
    bool Grid_Shown() const { return Grid_Shown_; }
    // Points the list at Folder (ending with a separator) and selects the
    // entry named Name without regard to case, which shows it.
    void Show_File(const std::string& Folder, const std::string& Name);
    void File1_DblClick();
    void File1_KeyDown(int Key);
    // A press of the right button Y pixels below the list's top.
    void File1_Right_Click(int Y, QPoint Global);
    void HS_3D_Change();
    void Toolbar1_ButtonClick(const QString& Key);
    void Toolbar2_ButtonClick(const QString& Key);
    void Cmd_Open_Click();
    void New_Grid_File();
    void Edit_Grid_File(bool Edit);
    void Delete_Grid_File();
    void Cmd_Copy_Grid_Click();
    void Copy_Grid_Densogram();
    void Grid_Overlap();
    void Modify_Orientation();
    void Save_Catchment_Data();
    void Print_Grid();
    void Mnu_English_Click();
    void Mnu_Metric_Click();
    void Mnu_Print_Set_Click();
    void Mnu_Arrange_Click(int Index);
    void Mnu_Close_Click();
    // The view switches of the "Show Grid" and "3D" buttons.
    void Show_Grid_Table();
    void Show_3D_View();

    // ---- The orientation mode -----------------------------------------------
    // Reads the selected file as stored, draws it centred on its head with
    // the arc outline and shows the orientation panel (the "Modify
    // Orientation" command, Reset).
    void Mnu_Modify_Click();
    void Cmd_Reset_Click();
    void Mnu_Reset_Click();
    // Index 0 one degree clockwise, 1 one degree counter-clockwise.
    void Cmd_Rot_Click(int Index);
    void Mnu_Clock_Click();
    void Mnu_CClock_Click();
    // The angle box's text changed: the outline at the typed angle.
    void Txt_Rot_Change();
    // A character typed in the angle box (13 Enter, 8 erase); false when it
    // is refused or swallowed.
    bool Txt_Rot_KeyPress(int Key_Ascii);
    // Turns the file's grid by the angle and draws it again.
    void Cmd_Spin_Click();
    void Mnu_Spin_Click();
    // Writes the turned grid, trimmed to its wetted cells, as the "M" copy.
    void Cmd_Save_Click();
    void Mnu_SaveS_Click();
    void Save_Orientation();
    bool Orientation_Mode() const;
    const Orientation_Vars& Orientation() const { return Orient_; }
    float Rot_Radians() const { return Rot_Radians_; }
    // The origin of a drag's angle in the densogram's units: the centre of
    // the outline.
    QPointF Drag_Origin() const;

    // ---- Pointer read-outs ---------------------------------------------------
    // Positions in the picture's own units.
    void Pic_3d_MouseMove(double X, double Y);
    void Pic_Densogram_MouseDown();
    void Pic_Densogram_MouseMove(double X, double Y);
    void Pic_Densogram_MouseUp();
    // Draws the arc outline again over the orientation picture.
    void Pic_Densogram_Paint();
    bool Dens_Dragging() const { return Dens_Dragging_; }
    // The distance between neighbouring points of the grid shown, in the
    // file's distance unit.
    float Cell_Spacing() const { return Cell_Spacing_; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Build_Menus();
    void Build_Toolbars();
    void Build_Layout();
    // Fills the list from Folder_ and selects Name (without regard to case)
    // when it is there, else the first entry when Else_First; Show runs
    // Show_Grid for the selection.  An empty list turns the file commands
    // off.
    void Fill_List(const QString& Name, bool Show, bool Else_First = false);
    // Points the list at Folder: Cur_Dir, the caption.
    void Set_Folder(const std::string& Folder);
    void Enable(QAction* Command, bool On);
    // The file commands off, as for an empty folder.
    void Disable_File_Commands();
    // Shows no grid: the densogram, the table, the 3-D view and its strip
    // empty, the read-outs hidden, the file commands off.
    void Show_No_Grid();
    // Show_Grid; a file that cannot be read is reported unless it is the
    // one last reported and Report_Again is false.
    void Show_Selected_Grid(bool Report_Again);
    // The file whose failure to read was last reported.
    std::string Reported_Path_;
    // The file the window last showed and its stamp then, so that coming
    // back to the front it says when another program wrote it since.
    struct Shown_File {
        std::string Path;
        File_Stamp Stamp;
    };
    std::optional<Shown_File> Shown_File_;
    // The 3-D view of the grid shown, or an empty one when none is.
    void Draw_3D();
    // Ends the orientation mode by showing the file again, before a command
    // reads the file into the shared grid: the mode never outlives the grid
    // it drew.
    void End_Orientation();
    void Show_Units(bool Metric_Pressed);
    void Tick_Units(bool Metric);
    void Switch_Units(bool Metric);
    // "No file selected" when Cur_File_Name is empty; true when it was said.
    bool Refuse_No_File(const char* Title);
    Grid_3D_Controls Controls_3D();

    Program_State& State_;
    Full_Grids_Services Services_;
    std::string Folder_;
    bool Is_Head_Grid_ = true;
    bool Grid_Shown_ = false;
    Grid_3D_Vars Vars_3D_;
    bool Filling_ = false;
    // What the read-outs read of the grid shown.
    Dens_Readout_Basis Readout_;

    // The orientation mode.
    void Connect_Orientation();
    void Draw_Mod();
    void Leave_Orientation();
    void Set_Rot_Text(const QString& Text);
    void Draw_Arc_Outline();
    bool Read_Selected_As_Stored();
    bool Pointer_Event(QObject* Watched, QEvent* Event);
    Orientation_Vars Orient_;
    // What the mode drew last: the grid (turned, refined), its test record
    // and its catchment spacing.  Save writes this, whatever another command
    // or window has put into the shared grid since.
    struct Drawn_Grid {
        Grid_State Grid;
        Test_Info_Rec Test;
        float Catch_Spc = 0;
    };
    Drawn_Grid Mod_Drawn_;
    // The degree of arc of the grid the mode drew.
    double Drawn_Arc() const;
    float Rot_Radians_ = 0;
    bool Dens_Dragging_ = false;
    float Cell_Spacing_ = 0;
};

} // namespace olpra
