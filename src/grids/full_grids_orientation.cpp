// The grid window's orientation mode: the grid centred on its head with an
// outline of the sprinkler's arc over it, turned by a degree, a typed angle
// or a drag, spun about the head and saved as a trimmed "M" copy.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointF>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/numbers.h"
#include "engine/refine.h"
#include "grids/full_grids.h"
#include "grids/read_grid.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"

namespace olpra {

namespace {

// Float constants for converting degrees to radians; Full_Turn is twice Pi.
constexpr float Pi = 3.141593f;
constexpr float Full_Turn = 6.283186f;

} // namespace

// Index 0 adds a degree and any other index takes one away. Past 360 the angle wraps to 1, and
// below 0 it wraps to 359. So 359 + 1 gives 360, 360 + 1 gives 1, 1 - 1 gives 0 and 0 - 1 gives
// 359.
std::int16_t Step_Rot_Angle(std::int16_t Angle, int Index) {
    int A = Angle + (Index == 0 ? 1 : -1);
    if (A > 360) {
        A = 1;
    } else if (A < 0) {
        A = 359;
    }
    return static_cast<std::int16_t>(A);
}

// Gives the radian ends of the outline for an arc of Arc degrees turned by Angle degrees. End sits
// at the turn and Start an arc further on, both moved one turn down. Angle 90 with Arc 180 gives
// End = 1.5708 - 6.2832 = -4.7124 and Start = 3.1416 - 6.2832 + 1.5708 = -1.5708. With Arc 360 and
// Angle 30, Start comes to 0.5236 and is moved to -5.7596, equal to End. Draw_Arc_Outline treats
// that as a full circle.
Arc_Ends Arc_Ends_For(double Angle, double Arc) {
    const float Rot = static_cast<float>(Angle) * Pi / 180.0f;
    Arc_Ends Ends;
    Ends.End = Rot - Full_Turn;
    Ends.Start = static_cast<float>(Arc) * Pi / 180.0f - Full_Turn + Rot;
    // Both ends stay below 0, so that the outline carries its two radii.
    if (Ends.Start >= 0) {
        Ends.Start -= Full_Turn;
    }
    if (Ends.End >= 0) {
        Ends.End -= Full_Turn;
    }
    return Ends;
}

// Gives the angle of a drag offset from the head in whole degrees, from 1 to 359. The offsets are
// first rounded half to even. atan gives -90..90; a leftward drag adds 180, a negative result adds
// 360, and 0 becomes 1. Dx 10 with Dy -10 gives atan(-1) = -45, plus 360 is 315; Dx -10 with Dy 0
// gives 180.
std::int16_t Drag_Angle(double Dx, double Dy) {
    const double X = Round_Half_Even(Dx);
    const double Y = Round_Half_Even(Dy);
    double A = 0;
    if (X != 0) {
        A = Round_Half_Even(std::atan(Y / X) * 180.0 / 3.141593);
    } else {
        // A vertical drag has no slope, so Y of 0 or less gives 270. A drag of no length therefore
        // reads as 270.
        A = Y <= 0 ? 270 : 90;
    }
    if (X < 0) {
        A += 180;
    }
    if (A < 0) {
        A += 360;
    }
    if (A < 1) {
        A = 1;
    }
    return static_cast<std::int16_t>(A);
}

// Finds the smallest row and column range that holds every in-bounds cell with a value above 0,
// within the grid's rows and columns. The result is empty when no such cell exists. A NaN cell
// fails the > 0 test and is not counted.
std::optional<Wetted_Extent> Wetted_Extent_Of(const Grid_State& Grid) {
    std::optional<Wetted_Extent> Found;
    for (int R = 1; R <= Grid.Grid_Rows; ++R) {
        for (int C = 1; C <= Grid.Grid_Cols; ++C) {
            if (!Grid.Cur_Grid.In_Bounds(R, C) || !(Grid.Cur_Grid(R, C) > 0)) {
                continue;
            }
            if (!Found) {
                Found = Wetted_Extent{R, R, C, C};
                continue;
            }
            Found->Row_Min = std::min(Found->Row_Min, R);
            Found->Row_Max = std::max(Found->Row_Max, R);
            Found->Col_Min = std::min(Found->Col_Min, C);
            Found->Col_Max = std::max(Found->Col_Max, C);
        }
    }
    return Found;
}

// Builds the grid file image of State with its values cut to the extent and stored row by row. The
// head is given relative to the extent's top-left cell: an extent starting at row 5 with the head
// in row 12 puts the head in row 8.
Grid_File_Image Trimmed_Grid_Image(const Program_State& State, const Wetted_Extent& Extent) {
    const Grid_State& G = State.Grid;
    Grid_File_Image Image = Grid_Image_From_State(State);
    Image.Grid_Rows = static_cast<std::int16_t>(Extent.Rows());
    Image.Grid_Cols = static_cast<std::int16_t>(Extent.Cols());
    Image.Values.clear();
    for (int R = Extent.Row_Min; R <= Extent.Row_Max; ++R) {
        for (int C = Extent.Col_Min; C <= Extent.Col_Max; ++C) {
            Image.Values.push_back(G.Cur_Grid(R, C));
        }
    }
    Image.Head_Row = static_cast<std::int16_t>(G.Head_Row - Extent.Row_Min + 1);
    Image.Head_Col = static_cast<std::int16_t>(G.Head_Col - Extent.Col_Min + 1);
    return Image;
}

// Replaces the last character of the name with M, so "TEST.DTA" becomes "TEST.DTM". An empty name
// gives "M".
std::string Oriented_Name(const std::string& Name) {
    return (Name.empty() ? Name : Name.substr(0, Name.size() - 1)) + "M";
}

// ---------------------------------------------------------------------------
// The window's handlers

void Full_Grids::Connect_Orientation() {
    // Button 0 and the clockwise menu item both step by +1; button 1 and the counter-clockwise
    // item step by -1. Every text change in Txt_Rot reaches Txt_Rot_Change, and the window filters
    // Txt_Rot's events.
    connect(Cmd_Rot[0], &QPushButton::clicked, this, [this] { Cmd_Rot_Click(0); });
    connect(Cmd_Rot[1], &QPushButton::clicked, this, [this] { Cmd_Rot_Click(1); });
    connect(Cmd_Spin, &QPushButton::clicked, this, &Full_Grids::Cmd_Spin_Click);
    connect(Cmd_Save, &QPushButton::clicked, this, &Full_Grids::Cmd_Save_Click);
    connect(Cmd_Reset, &QPushButton::clicked, this, &Full_Grids::Cmd_Reset_Click);
    connect(Mnu_Reset, &QAction::triggered, this, &Full_Grids::Mnu_Reset_Click);
    connect(Mnu_SaveS, &QAction::triggered, this, &Full_Grids::Mnu_SaveS_Click);
    connect(Mnu_Spin, &QAction::triggered, this, &Full_Grids::Mnu_Spin_Click);
    connect(Mnu_Clock, &QAction::triggered, this, &Full_Grids::Mnu_Clock_Click);
    connect(Mnu_CClock, &QAction::triggered, this, &Full_Grids::Mnu_CClock_Click);
    connect(Txt_Rot, &QLineEdit::textChanged, this, [this] { Txt_Rot_Change(); });
    Txt_Rot->installEventFilter(this);
}

// The mode is on exactly while the Pic_Mod panel is shown; Draw_Mod shows it and Leave_Orientation
// hides it.
bool Full_Grids::Orientation_Mode() const {
    return !Pic_Mod->isHidden();
}

// Gives the pixel centre of the head cell on the densogram. With a cell size of 8, head column 10
// and column offset 2, x is 12 * 8 - 4 = 92.
QPointF Full_Grids::Drag_Origin() const {
    const double P = State_.Reports.Dens_Cell_Size;
    return {(Orient_.Mod_Head_Col + Orient_.Mod_Col_Off) * P - P / 2,
            (Orient_.Mod_Head_Row + Orient_.Mod_Row_Off) * P - P / 2};
}

bool Full_Grids::Read_Selected_As_Stored() {
    // The file as saved: the values keep the scale of its own type code,
    // whatever units are shown.
    return Read_Grid_File(Grid_File_Path(Folder_, State_.Shell.Cur_File_Name), State_, false);
}

// Enters or restarts the mode. Show_3D_View and Show_Grid_Table are called only while their views
// are shown. The angle is set back to 0, and the file is read again as stored and drawn. Both
// reset commands call this, so a reset discards any spin.
void Full_Grids::Mnu_Modify_Click() {
    if (State_.Shell.Cur_File_Name.empty()) {
        return;
    }
    // The mode lives on the densogram.
    if (!Pic_3d->isHidden()) {
        Show_3D_View();
    }
    if (!Grid_APR->isHidden()) {
        Show_Grid_Table();
    }
    Orient_.Rot_Angle = 0;
    Set_Rot_Text(QStringLiteral("0"));
    if (!Read_Selected_As_Stored()) {
        return;
    }
    Draw_Mod();
}

void Full_Grids::Cmd_Reset_Click() {
    Mnu_Modify_Click();
}

void Full_Grids::Mnu_Reset_Click() {
    Mnu_Modify_Click();
}

// Draws the mode and takes Mod_Drawn_, a copy of the grid, the test and the catch spacing as
// drawn. Save_Orientation writes that copy and Drawn_Arc reads it. Arc_Radius is zeroed first, so
// no outline is drawn unless DensMod sets it. When DensMod fails, the rest is skipped.
void Full_Grids::Draw_Mod() {
    Lbl_Amt->hide();
    Orient_.Arc_Radius = 0;
    // Clearing the text before it is set to "0" makes textChanged fire even when the text was
    // already "0". Txt_Rot_Change then lays out the outline for the new drawing.
    Txt_Rot->clear();
    if (!DensMod(State_, *Pic_Densogram, Orient_)) {
        return;
    }
    Rot_Radians_ = 0;
    Mod_Drawn_ = {State_.Grid, State_.Cur_Test, State_.Profile.Catch_Spc};
    Pic_Densogram->Fill_Style = platform::Fill_Mode::Transparent;
    Pic_Mod->adjustSize();
    // The panel sits at the densogram's top right with an 8 pixel margin, never left of x 0.
    Pic_Mod->move(std::max(0, Pic_Densogram->width() - Pic_Mod->width() - 8), 8);
    Pic_Mod->show();
    Pic_Mod->raise();
    // The outline at angle 0.
    Set_Rot_Text(QStringLiteral("0"));
    Txt_Rot->setFocus();
    for (QAction* A : {Mnu_Reset, Mnu_Clock, Mnu_CClock, Mnu_SaveS, Mnu_Spin}) {
        A->setEnabled(true);
    }
}

// Gives the arc degrees of the test as drawn, not of the current test.
double Full_Grids::Drawn_Arc() const {
    return Leading_Number(Mod_Drawn_.Test.Get(Test_Field::Degree_Of_Arc));
}

// Hiding Pic_Mod turns Orientation_Mode off. The drawn copy is dropped and the mode's menu items
// are disabled.
void Full_Grids::Leave_Orientation() {
    Pic_Mod->hide();
    Mod_Drawn_ = {};
    for (QAction* A : {Mnu_Reset, Mnu_Clock, Mnu_CClock, Mnu_SaveS, Mnu_Spin}) {
        A->setEnabled(false);
    }
    // The densogram draws on the picture's own image again.
    Pic_Densogram->Auto_Redraw = true;
    Pic_Densogram->Refresh();
    Pic_Densogram->Draw_Style = platform::Line_Style::Solid;
}

void Full_Grids::Set_Rot_Text(const QString& Text) {
    Txt_Rot->setText(Text);
}

// Steps the angle by one degree. The new text drives Txt_Rot_Change, which redraws the outline.
void Full_Grids::Cmd_Rot_Click(int Index) {
    if (!Orientation_Mode()) {
        return;
    }
    Pic_Densogram->Refresh();
    Orient_.Rot_Angle = Step_Rot_Angle(Orient_.Rot_Angle, Index);
    Set_Rot_Text(QString::number(Orient_.Rot_Angle));
    Txt_Rot->setFocus();
}

void Full_Grids::Mnu_Clock_Click() {
    Cmd_Rot_Click(0);
}

void Full_Grids::Mnu_CClock_Click() {
    Cmd_Rot_Click(1);
}

// Reads the typed degrees, keeps them as radians and as a rounded angle, and sets the outline's
// ends. In the mode, the drawn test's arc is used and the outline is redrawn over a refreshed
// picture; outside it, only the values change. Typing 45 gives Rot_Radians_ = 45 * 3.141593 / 180
// = 0.7854.
void Full_Grids::Txt_Rot_Change() {
    const double T = Leading_Number(Txt_Rot->text().toStdString());
    Rot_Radians_ = static_cast<float>(T) * Pi / 180.0f;
    const Arc_Ends Ends = Arc_Ends_For(
        T, Orientation_Mode() ? Drawn_Arc()
                              : Leading_Number(State_.Cur_Test.Get(Test_Field::Degree_Of_Arc)));
    Orient_.Arc_Start = Ends.Start;
    Orient_.Arc_End = Ends.End;
    Orient_.Rot_Angle = Round_To_Int16(T);
    if (Orientation_Mode()) {
        Pic_Densogram->Refresh();
        Draw_Arc_Outline();
    }
}

void Full_Grids::Draw_Arc_Outline() {
    if (!Orientation_Mode() || Orient_.Arc_Radius == 0) {
        return;
    }
    platform::Picture_Box& Pic = *Pic_Densogram;
    const QPointF Centre = Drag_Origin();
    // The radius stops one cell short of Arc_Radius, measured in pixels.
    const double R = (Orient_.Arc_Radius - 1) * static_cast<double>(State_.Reports.Dens_Cell_Size);
    const double A = std::fabs(static_cast<double>(Orient_.Arc_Start));
    const double B = std::fabs(static_cast<double>(Orient_.Arc_End));
    const double Turn = 2 * static_cast<double>(Pi);
    // Ends that are equal, or a whole turn apart within 1e-4, mean the arc covers the circle, as
    // happens for Arc 360.
    if (std::fabs(B - A) < 1e-4 || std::fabs(std::fabs(B - A) - Turn) < 1e-4) {
        // A full circle: the whole outline with one radius at the angle.
        Pic.Circle(Centre.x(), Centre.y(), R, Pic.Fore_Color);
        // The sine is subtracted because screen y grows downward, so the radius line turns
        // counter-clockwise as the angle grows.
        Pic.Line(Centre.x(), Centre.y(), Centre.x() + R * std::cos(A), Centre.y() - R * std::sin(A),
                 Pic.Fore_Color);
        return;
    }
    Pic.Circle(Centre.x(), Centre.y(), R, Pic.Fore_Color, Orient_.Arc_Start, Orient_.Arc_End);
}

// While the mode is on, each repaint draws the outline again over the refreshed picture.
void Full_Grids::Pic_Densogram_Paint() {
    if (!Orientation_Mode()) {
        return;
    }
    Pic_Densogram->Refresh();
    Draw_Arc_Outline();
}

// Returns true for backspace, and for a key from 47 to 57 that keeps the number below 360 or
// replaces selected text; otherwise it returns false. Enter spins to the typed angle and selects
// the text. With "35" typed, 9 makes 359 and gives true; with "36", 0 makes 360 and gives false.
bool Full_Grids::Txt_Rot_KeyPress(int Key_Ascii) {
    if (Key_Ascii == 13) {
        Cmd_Spin_Click();
        Txt_Rot->selectAll();
        return false;
    }
    if (Key_Ascii == 8) {
        return true;
    }
    if (Key_Ascii < 47 || Key_Ascii > 57) {
        return false;
    }
    // A typed angle stays below 360.
    const std::string After = Txt_Rot->text().toStdString() + static_cast<char>(Key_Ascii);
    return Txt_Rot->hasSelectedText() || Leading_Number(After) < 360;
}

// Spins the stored grid by 360 minus the chosen angle, so 90 spins by 270. The head marker goes
// back at the head position the grid holds after spinning, unless the leading number of the type
// code is 0 or 9 or the head lies outside the grid. Draw_Mod then shows the spun grid with the
// angle back at 0.
void Full_Grids::Cmd_Spin_Click() {
    if (!Orientation_Mode()) {
        return;
    }
    // Every spin starts from the orientation stored in the file.
    const std::int16_t Angle = Orient_.Rot_Angle;
    if (!Read_Selected_As_Stored()) {
        return;
    }
    Grid_State& G = State_.Grid;
    float Turn = 360.0f - static_cast<float>(Angle);
    Spin_Grid(G, Turn);
    const double Code = Leading_Number(G.Grid_Type_Code);
    if (Code != 0 && Code != 9 && G.Head_Row >= 1 && G.Head_Col >= 1 &&
        G.Cur_Grid.In_Bounds(G.Head_Row, G.Head_Col)) {
        G.Cur_Grid(G.Head_Row, G.Head_Col) = Head_Marker;
    }
    Draw_Mod();
}

void Full_Grids::Mnu_Spin_Click() {
    Cmd_Spin_Click();
}

void Full_Grids::Cmd_Save_Click() {
    Save_Orientation();
}

void Full_Grids::Mnu_SaveS_Click() {
    Save_Orientation();
}

// Writes the grid as the mode drew it, trimmed to its wetted cells, as the M copy of the current
// file. A grid with no wetted cell, or one wider or taller than Max_Written_Grid_Size, is refused.
// The user is asked before an existing file is replaced. The write goes through
// Services_.Replace_Grid when set, otherwise through Replace_File_Content.
void Full_Grids::Save_Orientation() {
    if (!Orientation_Mode() || State_.Shell.Cur_File_Name.empty()) {
        return;
    }
    const auto Say = [](const QString& Text, platform::Msg_Icon Icon) {
        platform::Ui().Beep();
        platform::Ui().Message(Text, QStringLiteral("Grids"), Icon, platform::Msg_Buttons::OK);
    };
    // The grid as the mode drew it, not what the shared grid holds now.
    Program_State Drawn;
    Drawn.Grid = Mod_Drawn_.Grid;
    Drawn.Cur_Test = Mod_Drawn_.Test;
    Drawn.Profile.Catch_Spc = Mod_Drawn_.Catch_Spc;
    const std::optional<Wetted_Extent> Extent = Wetted_Extent_Of(Drawn.Grid);
    if (!Extent) {
        Say(QStringLiteral("The grid has no wetted cell; nothing was saved."),
            platform::Msg_Icon::Exclamation);
        return;
    }
    if (Extent->Rows() > Max_Written_Grid_Size || Extent->Cols() > Max_Written_Grid_Size) {
        Say(QStringLiteral("The turned grid's wetted cells span %1 rows and %2 columns; a grid "
                           "file holds at most %3.  Nothing was saved.")
                .arg(Extent->Rows())
                .arg(Extent->Cols())
                .arg(Max_Written_Grid_Size),
            platform::Msg_Icon::Exclamation);
        return;
    }

    // An entry of that name in any case is the file replaced.
    std::string Name = Oriented_Name(State_.Shell.Cur_File_Name);
    const Grid_File_List Files = Grid_Files_In(Folder_);
    const int Found = Find_Grid_Entry(Files.Names, QString::fromStdString(Name));
    if (Found >= 0) {
        Name = Files.Names[Found].toStdString();
    }
    const std::string Path = Grid_File_Path(Folder_, Name);
    std::error_code Ignored;
    // A failed existence check counts as no file, so no question is asked.
    if (std::filesystem::exists(std::filesystem::path(Path), Ignored)) {
        platform::Ui().Beep();
        const platform::Msg_Result Answer = platform::Ui().Message(
            QStringLiteral("File ") + QString::fromStdString(Path) +
                QStringLiteral(" already exists!, Overwrite?"),
            QStringLiteral("Grids"), platform::Msg_Icon::Question, platform::Msg_Buttons::Yes_No);
        if (Answer != platform::Msg_Result::Yes) {
            return;
        }
    }

    const Grid_File_Image Image = Trimmed_Grid_Image(Drawn, *Extent);
    const Profile_Replacer& Replace =
        Services_.Replace_Grid ? Services_.Replace_Grid : Profile_Replacer(Replace_File_Content);
    // Write_Grid_File returns the failure text, which is shown as it is, or nothing on success.
    if (const std::optional<std::string> Failure = Write_Grid_File(Path, Image, Replace)) {
        Say(QString::fromStdString(*Failure), platform::Msg_Icon::None);
        return;
    }
    // The copy is written: it becomes the selected file, which shows it and
    // ends the mode.
    State_.Shell.Cur_File_Name = Name;
    Fill_List(QString::fromStdString(Name), true);
}

} // namespace olpra
