/*
 * Handles the layout window's mouse and menu actions while sprinklers are placed and edited.
 * Cur_Tool picks the behaviour of a press: an index below Spr_Type_Count places a head of that
 * type, Eraser_Tool removes one, and Pointer_Tool picks one to drag. Drag_Active, Drag_Type and
 * Drag_Index are set by a pointer press and read by Place_Mouse_Move and Place_Mouse_Up, which
 * clears them. Picked_Head links a pointer press, a double click and Cmd_Close_Head_Click.
 * Change_Heads is set by Mnu_Heads_Click and consumed by Cmd_Close_Head_Click. Fills reach the
 * canvas through the same press handler as a click.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "layout/fill_dialogs.h"
#include "layout/grid_frm.h"
#include "layout/layout_canvas.h"
#include "layout/layout_drawing.h"
#include "layout/layout_fill.h"
#include "layout/layout_messages.h"
#include "layout/layout_model.h"
#include "layout/layout_placement.h"
#include "layout/layout_records.h"
#include "layout/layout_run_times.h"
#include "layout/rot_frm.h"
#include "layout/station_frm.h"
#include "layout_eval/layout_evaluation.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/running_command.h"

namespace olpra {

namespace {

constexpr int Eraser_Tool = 6;
constexpr int Pointer_Tool = 7;
// The frame's width with and without the Change Heads boxes.
constexpr int Frame_Narrow = 428;
constexpr int Frame_Wide = 452;

// Converts stored CP1252 text, such as head descriptions and run-time lines, to a QString by way
// of UTF-8.
QString From_Bytes(const std::string& Bytes) {
    return QString::fromStdString(Cp1252_To_Utf8(Bytes));
}

} // namespace

// ---- Presses, moves, releases -------------------------------------------------

void Grid_Frm::Place_Mouse_Down(int Button, float& X, float& Y) {
    Layout_State& L = Lay();
    const int Tool = Cur_Tool;
    // Tool numbers below Spr_Type_Count are sprinkler types; the eraser and the pointer are
    // handled after this block.
    if (Tool >= 0 && Tool < Spr_Type_Count) {
        if (Button == 2) {
            Turn_Type(L, Tool);
            return;
        }
        // Only Placed falls through to the drawing below: Refused returns silently and Full beeps
        // first.
        switch (Place_Head(L, Tool, X, Y)) {
        case Place_Result::Refused:
            return;
        case Place_Result::Full:
            platform::Ui().Beep();
            return;
        case Place_Result::Placed:
            break;
        }
        // Place_Head appends, so the new head is the last one and is drawn alone, without
        // redrawing the whole canvas.
        Draw_New_Head(L.Lay_Heads.back());
        Enable_Fills(true);
        Set_Backup_Enabled(true);
        return;
    }
    if (Tool == Eraser_Tool) {
        platform::Picture_Box& C = *Pic_Grid;
        setCursor(Qt::WaitCursor);
        // The grid and polygons are redrawn first and the sprinklers last, so the canvas shows
        // only the heads that remain after the erase.
        Draw_Grid();
        Draw_Polygons();
        // The canvas repaints before the head goes; queued input waits,
        // and a close waits for the head to go.
        {
            const platform::Running_Command Running(this);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        C.Fill_Style = platform::Fill_Mode::Transparent;
        C.Fill_Color = layout_colours::Head_Dot;
        Erase_Head(L, X, Y);
        Draw_Sprinklers();
        unsetCursor();
        C.Auto_Redraw = false;
        return;
    }
    if (Tool == Pointer_Tool) {
        // Heads are numbered from 1 and 0 means no head lies under the point, so slot 0 is never
        // dragged.
        const int K = Find_Head(L, X, Y);
        if (K == 0) {
            return;
        }
        const Layout_Sprinkler& Head = L.Lay_Heads[static_cast<std::size_t>(K)];
        // Place_Mouse_Move draws the outline of Drag_Type, and Place_Mouse_Up drops head
        // Drag_Index.
        Drag_Active = true;
        Drag_Type = Head.Type_Index;
        Drag_Index = static_cast<std::int16_t>(K);
        Pick_Head(L, K);
        Lbl_Xy[4]->setText(From_Bytes(Head.Description));
    }
}

void Grid_Frm::Draw_New_Head(const Layout_Sprinkler& Head) {
    platform::Picture_Box& C = *Pic_Grid;
    C.Auto_Redraw = true;
    C.Draw_Style = platform::Line_Style::Solid;
    C.Draw_Width = 1;
    Draw_Symbol(C, Head, Lay().Unit_Length);
    C.Fill_Style = platform::Fill_Mode::Solid;
    C.Fill_Color = layout_colours::Head_Dot;
    C.Circle(Head.X, Head.Y, 0.5, layout_colours::Head_Dot);
    C.Fill_Style = platform::Fill_Mode::Transparent;
    C.Auto_Redraw = false;
    C.Draw_Style = platform::Line_Style::Dot;
}

void Grid_Frm::Place_Hover(float X, float Y) {
    const Layout_State& L = Lay();
    if (Lbl_Amt == nullptr) {
        return;
    }
    // The label shows only for the pointer or in the densogram view; a zero width, height or point
    // size would divide by zero in the placement below.
    if ((Cur_Tool != Pointer_Tool && !L.Dens_View) || L.Lay_Width <= 0 || L.Lay_Height <= 0 ||
        L.Point_Size <= 0) {
        Lbl_Amt->hide();
        return;
    }
    // The densogram reads the cell drawn under the pointer, the placing
    // phase the whole units.
    const std::optional<std::string> Value =
        L.Dens_View ? Densogram_Read_Out(L, X, Y) : std::nullopt;
    // In the placing phase the whole units are compared, so X = -0.4 gives Fix(X) = 0 and still
    // counts as over the layout.
    const bool Left_Of_Layout = L.Dens_View ? X < 0 : Fix(X) < 0;
    const bool Over_Layout =
        L.Dens_View ? Value.has_value()
                    : !(Fix(X) < 0 || Fix(Y) < 0 || Fix(X) > L.Lay_Width || Fix(Y) > L.Lay_Height);
    Lbl_Amt->hide();
    if (Over_Layout) {
        Pic_Clrs->hide();
        const int K = Find_Head(L, X, Y);
        QString Text;
        if (K != 0) {
            Text = From_Bytes(L.Lay_Heads[static_cast<std::size_t>(K)].Description);
        } else if (L.Dens_View) {
            Text = QString::fromStdString(*Value);
        }
        // Without a head under the pointer the placing phase shows nothing.
        if (K != 0 || L.Dens_View) {
            Lbl_Amt->setText(Text);
            Lbl_Amt->adjustSize();
            const double P = L.Point_Size;
            const double Width_Units = Lbl_Amt->width() / P;
            const double Height_Units = Lbl_Amt->height() / P;
            // The label's share of its own width follows the pointer's share of the layout width.
            // With Point_Size 10, a 60-pixel label is 6 units wide; at X = 20 of Lay_Width 40,
            // Left = 20 - 0.5 * 6 = 17, and at X = 40 its right edge meets the pointer.
            const double Left = X - (X / L.Lay_Width) * Width_Units;
            double Top = Y + 1.25 * Height_Units;
            // A value read near the bottom edge shows above the pointer.
            if (K == 0 && Top > L.Lay_Height) {
                Top = Y - 1.25 * Height_Units;
            }
            // Layout units plus the border, times the point size, give the label's pixel position
            // on the canvas.
            Lbl_Amt->move(static_cast<int>(std::lround((Left + L.Border_Units) * P)),
                          static_cast<int>(std::lround((Top + L.Border_Units) * P)));
            Lbl_Amt->show();
            Lbl_Amt->raise();
        }
    }
    // Left of the layout the multi-colour legend comes back.
    if (Left_Of_Layout && L.Dens_View && Legend_Drawn_) {
        Pic_Clrs->show();
        Pic_Clrs->raise();
    }
}

void Grid_Frm::Place_Mouse_Move(float& X, float& Y) {
    const Layout_State& L = Lay();
    platform::Picture_Box& C = *Pic_Grid;
    // While dragging, the outline follows the dragged head's type, not the tool in hand.
    const int Type = Drag_Active ? Drag_Type : Cur_Tool;
    C.Auto_Redraw = false;
    // The canvas is refreshed before the guide lines are drawn, so each move draws the crosshair
    // and outline again at the new point.
    C.Refresh();
    if (Type < 0 || Type >= Spr_Type_Count) {
        return;
    }
    const double B = L.Border_Units;
    C.Line(X, -B, X, L.Lay_Height + B);
    C.Line(-B, Y, L.Lay_Width + B, Y);
    const Spr_Type& Kind = L.Spr_Types[static_cast<std::size_t>(Type)];
    // Types up to Full_Circle draw no outline without a positive radius; a NaN radius also fails
    // the test.
    if (Type <= Full_Circle && !(Kind.Radius > 0)) {
        return;
    }
    // The outline takes the type's default rotation and shapes, not those of the dragged head.
    Layout_Sprinkler Outline;
    Outline.X = X;
    Outline.Y = Y;
    Outline.Type_Index = static_cast<std::int16_t>(Type);
    Outline.Rotation = Round_To_Int16(Kind.Rotation);
    Outline.Shape1 = Kind.Shape1;
    Outline.Shape2 = Kind.Shape2;
    Outline.Shape3 = Kind.Shape3;
    Outline.Shape4 = Kind.Shape4;
    Outline.Radius = Kind.Radius;
    Draw_Symbol(C, Outline, L.Unit_Length);
}

void Grid_Frm::Place_Mouse_Up(float X, float Y) {
    if (!Drag_Active) {
        return;
    }
    Layout_State& L = Lay();
    // The point is snapped to the division step and then clamped, so the drop lands on a division
    // inside the layout.
    X = Snap_Click(X, L.Divisions);
    Y = Snap_Click(Y, L.Divisions);
    Clamp_To_Layout(L, X, Y);
    setCursor(Qt::WaitCursor);
    Draw_Grid();
    Draw_Polygons();
    Pic_Grid->Fill_Style = platform::Fill_Mode::Transparent;
    Pic_Grid->Fill_Color = layout_colours::Head_Dot;
    Drop_Head(L, Drag_Index, X, Y);
    Draw_Sprinklers();
    unsetCursor();
    Pic_Grid->Auto_Redraw = false;
    // Resets the drag so that the next move draws no outline until a new pointer press.
    Drag_Type = Pointer_Tool;
    Drag_Active = false;
}

void Grid_Frm::Place_DblClick() {
    Layout_State& L = Lay();
    const int K = L.Picked_Head;
    if (K < 1 || K > L.Lay_Head_Count()) {
        return;
    }
    const Layout_Sprinkler& Head = L.Lay_Heads[static_cast<std::size_t>(K)];
    const int Type = Head.Type_Index;
    if (Type < 0 || Type >= Spr_Type_Count) {
        return;
    }
    // Only the picked head's type list stays enabled; Cmd_Close_Head_Click enables all of them
    // again.
    for (int T = 0; T < Spr_Type_Count; ++T) {
        Cmb_Sprs[static_cast<std::size_t>(T)]->setEnabled(T == Type);
    }
    Frm_Sprs->show();
    Frm_Sprs->raise();
    Cmb_Sprs_Click(Type);
    Cmb_Sprs[static_cast<std::size_t>(Type)]->setFocus();
    if (Type == Variable_Arc) {
        Txt_Arc->setText(QString::number(Placed_Arc(Head)));
    }
}

// ---- Fills --------------------------------------------------------------------

void Grid_Frm::Enable_Fills(bool On) {
    for (QAction* Item : {Mnu_Across, Mnu_Down, Mnu_AandD}) {
        Item->setEnabled(On);
    }
    for (const char* Key : {"Fill Across", "Fill Down", "Fill Across Down"}) {
        Enable_Button(QString::fromLatin1(Key), On);
    }
}

void Grid_Frm::Fill_Command(int Kind) {
    Layout_State& L = Lay();
    if (!L.Layout_Open) {
        return;
    }
    // A fill repeats a sprinkler; with the eraser or the pointer chosen its
    // presses would erase or pick instead.
    if (Cur_Tool < 0 || Cur_Tool >= Spr_Type_Count) {
        return;
    }
    // Kind 0 fills across, 1 down, and any other value across and down; a false result means the
    // dialog was left without filling.
    const bool Go = Kind == 0   ? Run_Fill_Frm(L, QStringLiteral("Fill Across"), this)
                    : Kind == 1 ? Run_Fill_Frm(L, QStringLiteral("Fill Down"), this)
                                : Run_ACDN_Frm(L, this);
    if (!Go) {
        return;
    }
    {
        platform::Hourglass Busy;
        const Fill_Kind What = Kind == 0   ? Fill_Kind::Across
                               : Kind == 1 ? Fill_Kind::Down
                                           : Fill_Kind::Across_Down;
        // Each fill position is fed to the press handler as button 1, so refusals, beeps and
        // drawing happen as for a click with the current tool.
        Run_Fill(L, What, [this](float& X, float& Y) { Pic_Grid_MouseDown(1, 0, X, Y); });
        Enable_Fills(false);
    }
    // Set after the hourglass scope has closed, once the fill has finished.
    L.Last_Step_Fill = -1;
}

void Grid_Frm::Mnu_Across_Click() {
    Fill_Command(0);
}

void Grid_Frm::Mnu_Down_Click() {
    Fill_Command(1);
}

void Grid_Frm::Mnu_AandD_Click() {
    Fill_Command(2);
}

// ---- Editing placed heads --------------------------------------------------------

void Grid_Frm::Mnu_Heads_Click() {
    if (!Lay().Layout_Open) {
        return;
    }
    // Every type box starts unchecked, so only the types ticked in this session are repointed on
    // close.
    for (QCheckBox* Box : Chk_Head) {
        Box->show();
        Box->setChecked(false);
    }
    Frm_Sprs->resize(Frame_Wide, Frm_Sprs->height());
    Change_Heads = true;
    // The layout counts as changed as soon as the frame opens in this mode.
    Lay().Lay_Saved = false;
    Frm_Sprs->show();
    Frm_Sprs->raise();
}

void Grid_Frm::Redraw_All() {
    platform::Hourglass Busy;
    Draw_Grid();
    Draw_Polygons();
    Draw_Sprinklers();
    Pic_Grid->Auto_Redraw = false;
}

void Grid_Frm::Cmd_Close_Head_Click() {
    Layout_State& L = Lay();
    // Leaving the frame leaves the densogram view, as Backup does, before
    // the heads change and the canvas is drawn again.
    if (L.Dens_View && L.Layout_Open) {
        Leave_Densogram();
    }
    Frm_Sprs->hide();
    // A double click left only one list enabled; whatever became of its
    // head since, the lists are all usable again.
    for (QComboBox* List : Cmb_Sprs) {
        List->setEnabled(true);
    }
    const int K = L.Picked_Head;
    if (L.Layout_Open && K >= 1 && K <= L.Lay_Head_Count()) {
        // Repoint_Head's result decides whether the layout is marked unsaved; Picked_Head is
        // cleared either way.
        if (Repoint_Head(L, K)) {
            L.Lay_Saved = false;
        }
        L.Picked_Head = -1;
        Redraw_All();
    }
    if (Change_Heads && L.Layout_Open) {
        // Heads run from 1 to Lay_Head_Count, and a head is repointed only when its type is valid
        // and that type's box is checked.
        for (int H = 1; H <= L.Lay_Head_Count(); ++H) {
            const int Type = L.Lay_Heads[static_cast<std::size_t>(H)].Type_Index;
            if (Type >= 0 && Type < Spr_Type_Count &&
                Chk_Head[static_cast<std::size_t>(Type)]->isChecked() && Repoint_Head(L, H)) {
                L.Lay_Saved = false;
            }
        }
        Change_Heads = false;
        for (QCheckBox* Box : Chk_Head) {
            Box->hide();
        }
        Frm_Sprs->resize(Frame_Narrow, Frm_Sprs->height());
        Redraw_All();
    }
    // The densogram flag is cleared on every close, whether or not a layout is open.
    L.Dens_View = false;
    if (Pic_Grid->isVisible()) {
        Pic_Grid->setFocus();
    }
}

// ---- Run times and the rotation step ---------------------------------------------

void Grid_Frm::Mnu_Run_Time_Click() {
    Layout_State& L = Lay();
    if (!L.Layout_Open) {
        return;
    }
    // The list reads each head's record by its number.  Checked before the
    // sort, a refusal numbers the heads as the other messages did.
    if (const std::vector<Head_Data_Problem> Problems = Check_Head_Data(L); !Problems.empty()) {
        Layout_Warning(QString::fromStdString(Head_Data_Message(L, Problems)));
        return;
    }
    Sort_Heads_By_File(L);
    std::vector<std::string> Unreadable;
    QStringList Lines;
    {
        platform::Hourglass Busy;
        // Build_Run_Time_List adds the name of each file it could not read to Unreadable; these
        // are reported one at a time after the hourglass ends.
        for (const std::string& Line : Build_Run_Time_List(L, L.Lay_Dir, Unreadable)) {
            Lines << From_Bytes(Line);
        }
    }
    for (const std::string& Name : Unreadable) {
        platform::Ui().Message(QString::fromStdString(Name) + QStringLiteral(" could not be read"),
                               QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
    }
    // The layout is marked unsaved before the station form opens, since the sort has already
    // reordered the heads.
    L.Lay_Saved = false;
    Run_Station_Frm(L, Lines, this, State().Shell.Avg_Char_Width);
}

// The menu index is ignored; every entry opens the same rotation form.
void Grid_Frm::Mnu_Deg_Click(int /*Index*/) {
    Run_Rot_Frm(Lay(), this);
}

} // namespace olpra
