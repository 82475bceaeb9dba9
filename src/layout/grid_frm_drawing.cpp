// The canvas's tools, presses, moves and keys; the irrigated area; Backup,
// Clear and Anchor.
#include "layout/grid_frm.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "layout/layout_area.h"
#include "layout/layout_canvas.h"
#include "layout/layout_drawing.h"
#include "layout/layout_messages.h"
#include "layout/layout_phases.h"
#include "layout/layout_pointer.h"
#include "layout_eval/layout_evaluation.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"

namespace olpra {

namespace {

// Grey outlines the polygon tool's edges and fills closed polygons, black draws the other tools'
// edges, white is the fill colour left after a polygon closes, and green is the fill colour set
// for the placing phase.
const QColor Grey(128, 128, 128);
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Green(0, 128, 0);

// Key codes of the canvas's key handler.
enum : int {
    Key_Page_Up = 33,
    Key_Page_Down = 34,
    Key_End = 35,
    Key_Home = 36,
    Key_Left = 37,
    Key_Up = 38,
    Key_Right = 39,
    Key_Down = 40,
    Key_Insert = 45,
    Key_Delete = 46,
};
// The character codes Pic_Grid_Event passes to Pic_Grid_KeyPress for Ctrl+R and Ctrl+L; no other
// code reaches that handler.
constexpr int Ctrl_R = 18;
constexpr int Ctrl_L = 12;

// Maps a Qt key to the code Pic_Grid_KeyDown switches on; any other key gives 0, which
// Pic_Grid_Event reads as "not a canvas key" and then tries the Ctrl+R/Ctrl+L test.
int Vb_Key(int Qt_Key) {
    switch (Qt_Key) {
    case Qt::Key_PageUp:
        return Key_Page_Up;
    case Qt::Key_PageDown:
        return Key_Page_Down;
    case Qt::Key_End:
        return Key_End;
    case Qt::Key_Home:
        return Key_Home;
    case Qt::Key_Left:
        return Key_Left;
    case Qt::Key_Up:
        return Key_Up;
    case Qt::Key_Right:
        return Key_Right;
    case Qt::Key_Down:
        return Key_Down;
    case Qt::Key_Insert:
        return Key_Insert;
    case Qt::Key_Delete:
        return Key_Delete;
    default:
        return 0;
    }
}

// A single button as a number: right is 2, middle is 4, and left or any other button is 1, so
// Pic_Grid_MouseDown only takes the right button for Backup.
int Vb_Button(Qt::MouseButton Button) {
    switch (Button) {
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 1;
    }
}

// The held buttons as a bit mask with the same values, so left and right together give 3.
int Vb_Buttons(Qt::MouseButtons Buttons) {
    return (Buttons & Qt::LeftButton ? 1 : 0) | (Buttons & Qt::RightButton ? 2 : 0) |
           (Buttons & Qt::MiddleButton ? 4 : 0);
}

// Modifiers as a bit mask: Shift 1, Ctrl 2, Alt 4, so Ctrl+Shift gives 3.
int Vb_Shift(Qt::KeyboardModifiers Mods) {
    return (Mods & Qt::ShiftModifier ? 1 : 0) | (Mods & Qt::ControlModifier ? 2 : 0) |
           (Mods & Qt::AltModifier ? 4 : 0);
}

} // namespace

// Creates a Screen_Pointer on first use unless Use_Pointer has already installed one; the arrow
// keys read and move the pointer through this.
Layout_Pointer& Grid_Frm::Pointer() {
    if (!Pointer_) {
        Pointer_ = std::make_shared<Screen_Pointer>(this);
    }
    return *Pointer_;
}

// Replaces the pointer that arrow keys and mouse moves use; handing over an empty pointer makes
// the next Pointer() call create a fresh Screen_Pointer.
void Grid_Frm::Use_Pointer(std::shared_ptr<Layout_Pointer> Pointer) {
    Pointer_ = std::move(Pointer);
}

void Grid_Frm::Show_Tool_Pictures(int Tool) {
    for (int I = 0; I < static_cast<int>(Img_Tools.size()); ++I) {
        // Picture numbers are offset by Tool_Pic_Base. For example, with the base of 3 that
        // Cmd_Spr_Click sets, button 0 shows picture 3. Numbers past the end of Img_Up leave that
        // button's icon unchanged.
        const auto Picture = static_cast<std::size_t>(Tool_Pic_Base + I);
        if (Picture < Img_Up.size()) {
            Img_Tools[static_cast<std::size_t>(I)]->setIcon(I == Tool ? Img_Dwn[Picture]
                                                                      : Img_Up[Picture]);
        }
    }
}

void Grid_Frm::Set_Backup_Enabled(bool On) {
    if (Mnu_Undo != nullptr) {
        Mnu_Undo->setEnabled(On);
    }
}

void Grid_Frm::Show_Read_Out(float X, float Y) {
    Txt_XY[0]->setText(QString::fromStdString(Coordinate_Text(X)));
    Txt_XY[1]->setText(QString::fromStdString(Coordinate_Text(Y)));
}

void Grid_Frm::Scroll_To(QScrollBar* Bar, int Value) {
    {
        // The blocker stops setValue from firing the bar's own change signal, so the change
        // handler below runs exactly once, even when the value did not change.
        const QSignalBlocker Quiet(Bar);
        Bar->setValue(Value);
    }
    // Any bar other than HScroll1 is treated as the vertical bar.
    if (Bar == HScroll1) {
        HScroll1_Change();
    } else {
        VScroll1_Change();
    }
}

// ---- Tools ----------------------------------------------------------------

void Grid_Frm::Img_Tools_Click(int Index) {
    Choose_Tool(Index, false);
}

void Grid_Frm::Select_Current_Tool(int /*Button*/, int /*Shift*/, float X, float /*Y*/) {
    // The X of the press, passed through Fix, is taken as the tool index; Choose_Tool ignores
    // values outside 0 to 7.
    Choose_Tool(static_cast<int>(Fix(X)), true);
}

void Grid_Frm::Choose_Tool(int Tool, bool By_Select) {
    // An out-of-range tool is ignored silently, leaving the current tool and its pictures as they
    // were.
    if (Tool < 0 || Tool > 7) {
        return;
    }
    Layout_State& L = Lay();
    if (Pic_Grid->isVisible()) {
        Pic_Grid->setFocus();
    }
    const auto T = static_cast<std::size_t>(Tool);
    // In the placing phase, tools 0 to 5 each stand for a sprinkler type, and one of them is
    // refused before anything changes while that type's list has no selection.
    if (L.Place_Phase && Tool < 6 && L.Spr_Types[T].Sel_Index < 0) {
        Layout_Warning(QStringLiteral("No sprinkler selected"));
        return;
    }
    Show_Tool_Pictures(Tool);
    if (By_Select && L.Place_Phase) {
        Pic_Grid->Draw_Style = platform::Line_Style::Dot;
    }
    Cur_Tool = static_cast<std::int16_t>(Tool);
    if (Tool >= 6) {
        Lbl_Xy[4]->clear();
    }
    if (L.Place_Phase && Tool < 6) {
        Cmb_Sprs_Click(Tool);
    }
    // In the drawing phase, Backup only becomes available once a corner or polygon exists.
    if (!L.Place_Phase && (L.Num_Poly != 0 || L.Num_Pts() != 0)) {
        Set_Backup_Enabled(true);
    }
    Pic_Grid->Refresh();
    // Fill spacing in layout units. For example, a radius of 12 with a unit length of 2 gives 6
    // across and 6 down. A unit length of zero or less keeps the earlier spacing instead of
    // dividing by it.
    if (Tool < 6 && L.Unit_Length > 0) {
        L.Fill_Dist_Across = L.Spr_Types[T].Radius / L.Unit_Length;
        L.Fill_Dist_Down = L.Fill_Dist_Across;
    }
    // The eraser has no picture of its own here: it shows the forbidden
    // sign, the pointer tool the arrow, every other tool the cross.
    if (Tool == 7) {
        Pic_Grid->setCursor(Qt::ArrowCursor);
    } else if (Tool == 6 && !By_Select) {
        Pic_Grid->setCursor(Qt::ForbiddenCursor);
    } else {
        Pic_Grid->setCursor(Qt::CrossCursor);
    }
}

// ---- Press, move, release ---------------------------------------------------

void Grid_Frm::Pic_Grid_MouseDown(int Button, int /*Shift*/, float& X, float& Y) {
    Layout_State& L = Lay();
    // Backup is enabled on every press, including in the densogram view, before that view returns.
    Set_Backup_Enabled(true);
    if (L.Dens_View) {
        return;
    }
    L.Lay_Saved = false;
    // Snapping happens before clamping, and both write back through the references, so
    // Cmd_Anchor_Click and the Insert and Delete keys see the corrected point.
    X = Snap_Click(X, L.Divisions);
    Y = Snap_Click(Y, L.Divisions);
    Clamp_To_Layout(L, X, Y);
    Show_Read_Out(X, Y);
    if (L.Place_Phase) {
        Place_Mouse_Down(Button, X, Y);
    } else if (Button == 2) {
        Drawing_Backup();
    } else {
        Drawing_Corner(X, Y);
    }
}

void Grid_Frm::Drawing_Corner(float X, float Y) {
    Layout_State& L = Lay();
    // Add_Corner updates the drawing and Pen_Down_; the returned kind decides what is painted
    // here.
    const Corner_Click Click = Add_Corner(L, Pen_Down_, X, Y, Cur_Tool);
    platform::Picture_Box& C = *Pic_Grid;
    switch (Click.What) {
    case Corner_Click::Kind::Refused:
        platform::Ui().Beep();
        return;
    // The first corner of a figure has no segment yet; the rubber band in Pic_Grid_MouseMove shows
    // it from here on.
    case Corner_Click::Kind::Started:
        return;
    case Corner_Click::Kind::Added:
    case Corner_Click::Kind::Closed:
        break;
    }
    const QColor Pen_Colour = Cur_Tool == Tool_Polygon ? Grey : Black;
    // With Auto_Redraw on, the segment goes into the stored image; the settings after it return
    // the canvas to the thin dotted pen used for the rubber band.
    C.Auto_Redraw = true;
    C.Draw_Style = platform::Line_Style::Solid;
    C.Draw_Width = 2;
    C.Fore_Color = Pen_Colour;
    C.Line(Click.From.First, Click.From.Second, Click.To.First, Click.To.Second);
    C.Draw_Width = 1;
    C.Auto_Redraw = false;
    C.Draw_Style = platform::Line_Style::Dot;
    if (Click.What == Corner_Click::Kind::Added) {
        Set_Backup_Enabled(true);
        return;
    }

    // Fill and outline the closed polygon on whole pixels, as a full
    // redraw paints it.
    C.Auto_Redraw = true;
    C.Fill_Color = Grey;
    // The layout scale is saved so the polygon can be drawn in pixels and the scale put back
    // afterwards.
    const double Left = C.Scale_Left();
    const double Top = C.Scale_Top();
    const double Width = C.Scale_Width();
    const double Height = C.Scale_Height();
    C.Scale_Pixels();
    std::vector<QPointF> Corners;
    for (const Poly_Pair& P : Click.Corners) {
        Corners.emplace_back(Corner_Pixel(P.First, L.Point_Size, L.Border_Units),
                             Corner_Pixel(P.Second, L.Point_Size, L.Border_Units));
    }
    C.Draw_Style = platform::Line_Style::Solid;
    C.Draw_Width = 2;
    // A figure closed with the line tool is only outlined; any other tool's closed figure is
    // filled grey.
    C.Fill_Style =
        Click.Tool == Tool_Line ? platform::Fill_Mode::Transparent : platform::Fill_Mode::Solid;
    // A polygon needs at least two corners to draw.
    if (Corners.size() >= 2) {
        C.Polygon(Corners, Pen_Colour);
    }
    C.Scale(Left, Top, Width, Height);
    C.Fill_Style = platform::Fill_Mode::Transparent;
    C.Fill_Color = White;
    // Refresh clears the rubber band left on the transient layer over the stored image.
    C.Refresh();
    C.Draw_Width = 1;
    C.Auto_Redraw = false;
    C.Draw_Style = platform::Line_Style::Dot;
}

void Grid_Frm::Drawing_Backup() {
    Layout_State& L = Lay();
    setCursor(Qt::WaitCursor);
    // A full redraw leaves no rubber band behind.
    Pic_Grid->Refresh();
    // The last figure is peeled only after the grid is redrawn and before the polygons are, so the
    // polygons redrawn leave out the part just removed.
    Draw_Grid();
    Peel_Last(L, Pen_Down_);
    Draw_Polygons();
    Pic_Grid->Fore_Color = Black;
    unsetCursor();
    // Backup turns off once nothing drawn remains.
    if (L.Num_Pts() == 0 && L.Num_Poly == 0) {
        Set_Backup_Enabled(false);
    }
    Pic_Grid->Auto_Redraw = false;
}

void Grid_Frm::Pic_Grid_MouseMove(int /*Button*/, int /*Shift*/, float& X, float& Y) {
    Layout_State& L = Lay();
    if (L.Place_Phase || L.Dens_View) {
        // Hover feedback gets the raw, unsnapped point, and it runs in the densogram view as well.
        Place_Hover(X, Y);
    }
    if (L.Dens_View || (Frm_Sprs != nullptr && !Frm_Sprs->isHidden())) {
        return;
    }
    // While the densogram or the sprinkler window is shown, moves go no further than the hover.
    X = Snap_Move(X, L.Divisions);
    Y = Snap_Move(Y, L.Divisions);
    // The snapped point is stored before clamping; Insert, Delete and the rotation keys replay it,
    // and Pic_Grid_MouseDown clamps it again.
    Last_Move_X = X;
    Last_Move_Y = Y;
    Clamp_To_Layout(L, X, Y);
    Show_Read_Out(X, Y);
    // The rubber band is drawn only for tools 0 to 2 while a figure is open; Refresh wipes the
    // previous band first, and the dotted line runs from the last drawn point to the pointer.
    if (!L.Place_Phase && Cur_Tool >= 0 && Cur_Tool <= 2 && Joins_Corner(L, Pen_Down_)) {
        platform::Picture_Box& C = *Pic_Grid;
        C.Auto_Redraw = false;
        C.Refresh();
        C.Draw_Style = platform::Line_Style::Dot;
        C.Draw_Width = 1;
        const Draw_Point& Last = L.Draw_Pts.back();
        C.Line(Last.X, Last.Y, X, Y);
    }
    if (L.Place_Phase) {
        Place_Mouse_Move(X, Y);
    }
}

void Grid_Frm::Pic_Grid_MouseUp(int /*Button*/, int /*Shift*/, float X, float Y) {
    if (Lay().Place_Phase && !Lay().Dens_View) {
        Place_Mouse_Up(X, Y);
    }
}

void Grid_Frm::Pic_Grid_DblClick() {
    if (Lay().Place_Phase && !Lay().Dens_View) {
        Place_DblClick();
    }
}

// ---- The irrigated area -----------------------------------------------------

void Grid_Frm::Cmd_Spr_Click() {
    Layout_State& L = Lay();
    if (!L.Layout_Open) {
        return;
    }
    int Type = -1;
    // The lowest-numbered type with a selection becomes the tool.
    for (int T = 0; T < Spr_Type_Count; ++T) {
        if (L.Spr_Types[static_cast<std::size_t>(T)].Sel_Index >= 0) {
            Type = T;
            break;
        }
    }
    // Open and Backup come back into a placing phase whose heads are placed
    // already, and a layout may hold placed heads in its drawing phase:
    // without a sprinkler in any list the placing phase opens with the
    // pointer, which picks, moves and erases the heads, and the heads'
    // own data files evaluate them.
    if (Type < 0 && !L.Place_Phase && L.Lay_Head_Count() == 0) {
        // The lists are those of the data folder; the message says where.
        Layout_Warning(
            QStringLiteral("No sprinklers available") + QStringLiteral("\n\n") +
            QStringLiteral("No sprinkler is selected in the lists of the data folder ") +
            QString::fromStdString(L.Lay_Dir) +
            QStringLiteral(". Choose Edit > Sprinklers..., select a sprinkler in a type's list "
                           "or find the folder's tested sprinklers with Search..., then place "
                           "sprinklers again."));
        return;
    }
    // Without a selected type the placing phase starts with the pointer tool.
    const int Tool = Type >= 0 ? Type : Pointer_Tool_Image;
    Cur_Tool = static_cast<std::int16_t>(Tool);
    Lbl_Xy[4]->setText(QStringLiteral("Determining Area..."));
    Lbl_Xy[4]->repaint();
    setCursor(Qt::WaitCursor);

    Pic_Grid->Refresh();
    // Determine_Area draws with Auto_Redraw on, so what it paints stays in the stored image.
    Pic_Grid->Auto_Redraw = true;
    Set_Layout_Scale(*Pic_Grid, L);
    Determine_Area(L, Pic_Grid->Image());
    Pic_Grid->Auto_Redraw = false;
    Lbl_Xy[4]->clear();

    Mnu_Fill->menuAction()->setVisible(true);
    // Clear moves right of the last tool button first, because Close is then placed right of
    // Clear's new position.
    Cmd_Clear->move(Img_Tools[7]->x() + Img_Tools[7]->width(), Cmd_Clear->y());
    Cmd_Close->move(Cmd_Clear->x() + Cmd_Clear->width(), Cmd_Close->y());
    Mnu_Done->setVisible(true);
    Cmd_Close->show();

    if (Type >= 0) {
        const auto T = static_cast<std::size_t>(Type);
        // A unit length of zero or less gives a spacing of 0 rather than a division by zero.
        L.Fill_Dist_Across = L.Unit_Length > 0 ? L.Spr_Types[T].Radius / L.Unit_Length : 0;
        L.Fill_Dist_Down = L.Fill_Dist_Across;
    }
    // Offset_Dist starts at zero for each new placing phase.
    L.Offset_Dist = 0;
    L.Place_Phase = true;
    // The strip holds the placing tools from here on: the chosen type's
    // line, loaded again, shows what its tool places.
    Tool_Pic_Base = 3;
    if (Type >= 0) {
        Cmb_Sprs_Click(Type);
    } else {
        Lbl_Xy[4]->clear();
    }
    Cmd_Spr->hide();
    Mnu_Draw_Spr->setVisible(false);
    Pic_Grid->Fill_Style = platform::Fill_Mode::Transparent;
    Pic_Grid->Fill_Color = Green;

    for (QToolButton* Image : Img_Tools) {
        Image->show();
    }
    Show_Tool_Pictures(Tool);
    Img_Tools[0]->setToolTip(QStringLiteral("Quarter-circle sprinklers"));
    Img_Tools[1]->setToolTip(QStringLiteral("Half-circle sprinklers"));
    Img_Tools[2]->setToolTip(QStringLiteral("Variable arc sprinklers"));
    Cmd_Anchor->setIcon(Img_Button[4]);
    Cmd_Anchor->setToolTip(QStringLiteral("Place sprinkler"));
    Cmd_Anchor->setProperty("Help_Context", 9302);
    Mnu_Anchor->setText(QStringLiteral("&Place"));
    Mnu_Run_Time->setEnabled(true);
    // The rest of the placing phase's controls: the tools, the Tool menu's
    // sprinkler items, the fill commands.
    Apply_Phase(static_cast<int>(Layout_Phase::Placing));
    // Only the pointer tool changes the cursor here; a type's tool keeps the canvas cursor it has.
    if (Tool == Pointer_Tool_Image) {
        Pic_Grid->setCursor(Qt::ArrowCursor);
    }
    if (Pic_Grid->isVisible()) {
        Pic_Grid->setFocus();
    }
    unsetCursor();
}

// ---- Backup, Clear, Anchor --------------------------------------------------

void Grid_Frm::Mnu_Undo_Click() {
    Layout_State& L = Lay();
    // A closed layout is not brought back.
    if (!L.Layout_Open) {
        return;
    }
    if (Pic_Clrs != nullptr) {
        Pic_Clrs->hide();
    }
    // In the densogram view, Backup only leaves the view and returns to the layout.
    if (L.Dens_View) {
        Leave_Densogram();
        return;
    }
    // In the drawing phase, Backup is a right press; its coordinates do not matter, but the
    // read-out shows the clamped point.
    if (!L.Place_Phase) {
        float X = 0;
        float Y = 0;
        Pic_Grid_MouseDown(2, 0, X, Y);
    }
    // Heads are taken back in the placing phase, and also in the drawing phase when Fill_Count is
    // not zero, so one Backup there can both peel a figure and take back heads.
    if (L.Place_Phase || L.Fill_Count != 0) {
        setCursor(Qt::WaitCursor);
        Backup_Heads(L);
        Pic_Grid->Refresh();
        Draw_Grid();
        Draw_Polygons();
        Draw_Sprinklers();
        unsetCursor();
        Pic_Grid->Auto_Redraw = false;
        // Backup turns off only when there are no points, no polygons and no heads left.
        if (L.Num_Poly == 0 && L.Num_Pts() == 0 && L.Lay_Head_Count() == 0) {
            Set_Backup_Enabled(false);
        }
    }
}

void Grid_Frm::Leave_Densogram() {
    Layout_State& L = Lay();
    L.Dens_View = false;
    Frm_Sprs->hide();
    // Restores the layout's own point size, saved when the view opened, so long as one was saved.
    if (L.Set_Point_Size > 0) {
        L.Point_Size = L.Set_Point_Size;
    }
    Size_Layout_Grid();
    Set_Mode();
    for (QToolButton* Tool : Img_Tools) {
        Tool->show();
    }
    Cmd_Clear->show();
    Pic_ToolBar->show();
    // The next press starts a new figure.
    Pen_Down_ = false;
    L.Layout_Open = true;
    Form_Resize();
    Scroll_To(HScroll1, HScroll1->minimum());
    Scroll_To(VScroll1, VScroll1->minimum());
    Pic_XY->show();
    Mnu_Tool->menuAction()->setVisible(true);
    Lbl_Xy[1]->hide();
    Place_Status_Labels();
    Draw_Grid();
    Draw_Polygons();
    // Re-entering the placing phase runs its full setup again, including the area determination,
    // before the heads are drawn.
    if (L.Place_Phase) {
        Cmd_Spr_Click();
        Draw_Sprinklers();
    }
    Pic_Grid->Auto_Redraw = false;
    Mnu_Grid_Size->setEnabled(true);
    Mnu_Heads->setEnabled(true);
    Mnu_Edit->menuAction()->setVisible(true);
    Set_Grid_Label();
    Pic_Grid->show();
    Pic_Grid->setFocus();
    for (QAction* Save : Mnu_Save) {
        Save->setEnabled(true);
    }
    Mnu_Units->menuAction()->setVisible(false);
    Cmd_Close->show();
}

void Grid_Frm::Cmd_Clear_Click() {
    Layout_State& L = Lay();
    if (!L.Layout_Open) {
        return;
    }
    // Cmd_Close_Click sets the Tag to "1" when Clear turns into Print in the densogram view.
    const bool Print = Leading_Number(Cmd_Clear->property("Tag").toString().toStdString()) == 1;
    // Printing needs evaluation results; without them the click only beeps.
    if (Print && !Has_Layout_Results(L)) {
        // The evaluation failed: there is nothing of this view to print.
        platform::Ui().Beep();
        return;
    }
    L.Lay_Saved = false;
    if (Print) {
        // The reports print from the coverage and the figures alone and leave
        // the view's unit grid as it is: the view keeps its SC windows on
        // the transient layer, and its SC, grid, comparison and size
        // commands stay as they were.
        Show_Frm_Print();
        unsetCursor();
        return;
    }
    setCursor(Qt::WaitCursor);
    // Only the drawing phase discards the figures; in the placing phase they stay.
    if (!L.Place_Phase) {
        Set_Mode();
        Clear_Drawing(L, Pen_Down_);
        Cmd_Close->hide();
        Mnu_Done->setVisible(false);
    }
    // A later Backup must not take back the count of a fill of before.
    Forget_Fill_Step(L);
    Set_Layout_Scale(*Pic_Grid, L);
    Pic_Grid->Refresh();
    // With no heads left the layout drops back to the drawing phase before the grid and polygons
    // are redrawn.
    if (L.Lay_Head_Count() == 0) {
        L.Place_Phase = false;
        Set_Mode();
    }
    Draw_Grid();
    Draw_Polygons();
    if (L.Place_Phase) {
        // Only element 0 is kept, since heads are numbered from 1, as the loops over Lay_Heads
        // show; no head stays picked.
        L.Lay_Heads.resize(1);
        L.Picked_Head = -1;
    }
    platform::Picture_Box& C = *Pic_Grid;
    C.Auto_Redraw = false;
    C.Fore_Color = Black;
    Pen_Down_ = false;
    C.Draw_Style = platform::Line_Style::Dot;
    if (L.Place_Phase) {
        C.Fill_Style = platform::Fill_Mode::Transparent;
        C.Fill_Color = Green;
    }
    Scroll_To(HScroll1, HScroll1->minimum());
    Scroll_To(VScroll1, VScroll1->minimum());
    Pic_Grid->setFocus();
    unsetCursor();
    // Backup stays available if anything is left to take back.
    if (L.Num_Pts() == 0 && L.Num_Poly == 0 && L.Lay_Head_Count() == 0) {
        Set_Backup_Enabled(false);
    }
}

void Grid_Frm::Cmd_Anchor_Click() {
    if (!Lay().Layout_Open) {
        return;
    }
    // The typed coordinates act as a left press: Pic_Grid_MouseDown snaps and clamps them and
    // shows the result back in the boxes.
    auto X = static_cast<float>(Leading_Number(Txt_XY[0]->text().toStdString()));
    auto Y = static_cast<float>(Leading_Number(Txt_XY[1]->text().toStdString()));
    Pic_Grid_MouseDown(0, 0, X, Y);
    Txt_XY[0]->setFocus();
}

// ---- Keyboard ---------------------------------------------------------------

void Grid_Frm::Pic_Grid_KeyDown(int Key_Code, int /*Shift*/) {
    Layout_State& L = Lay();
    switch (Key_Code) {
    case Key_Page_Up:
        if (!VScroll1->isHidden()) {
            // Page Up and Page Down move the vertical bar by 10, stopping at its ends, and do
            // nothing while the bar is hidden.
            const int V = VScroll1->value() - 10;
            Scroll_To(VScroll1, V > VScroll1->minimum() ? V : VScroll1->minimum());
        }
        return;
    case Key_Page_Down:
        if (!VScroll1->isHidden()) {
            const int V = VScroll1->value() + 10;
            Scroll_To(VScroll1, V < VScroll1->maximum() ? V : VScroll1->maximum());
        }
        return;
    case Key_End:
        // End and Home go to the grey-box handlers, and they work in the densogram view too.
        Pic_Gray_Click(0);
        return;
    case Key_Home:
        Pic_Gray_DblClick(0);
        return;
    default:
        break;
    }
    if (L.Dens_View) {
        return;
    }
    // Insert is a left press and Delete a right press at the last move point; after Delete, the
    // move redraws the rubber band from the new last corner.
    if (Key_Code == Key_Insert || Key_Code == Key_Delete) {
        float X = Last_Move_X;
        float Y = Last_Move_Y;
        if (Key_Code == Key_Insert) {
            Pic_Grid_MouseDown(0, 0, X, Y);
        } else {
            Pic_Grid_MouseDown(2, 0, X, Y);
            Pic_Grid_MouseMove(2, 0, X, Y);
        }
        return;
    }
    // Only the four arrow keys remain past this point.
    if (Key_Code < Key_Left || Key_Code > Key_Down) {
        return;
    }
    // The pointer's window position; the edge tests compare it with the
    // bars' and the strip's places in the window.
    const QPoint At = Pointer().Position();
    auto Cx = static_cast<float>(At.x());
    auto Cy = static_cast<float>(At.y());
    const auto P = static_cast<float>(L.Point_Size);
    // One step is one snap interval in pixels. For example, a point size of 8 with 2 divisions
    // moves 16 pixels.
    const float Step = P * L.Divisions;
    switch (Key_Code) {
    case Key_Left:
        // Within one point of the left edge, with room left on the bar, the view scrolls by one
        // instead of moving the pointer.
        if (!HScroll1->isHidden() && Cx <= P && HScroll1->value() > HScroll1->minimum()) {
            Scroll_To(HScroll1, HScroll1->value() - 1);
            return;
        }
        Cx -= Step;
        break;
    case Key_Right:
        if (!HScroll1->isHidden() && Cx >= static_cast<float>(VScroll1->x()) - P &&
            HScroll1->value() < HScroll1->maximum()) {
            Scroll_To(HScroll1, HScroll1->value() + 1);
            return;
        }
        Cx += Step;
        break;
    case Key_Up:
        // The top edge lies below the tool strip: 4 points plus the strip's height plus 30 pixels.
        if (!VScroll1->isHidden() && Cy <= 4 * P + static_cast<float>(Pic_ToolBar->height()) + 30 &&
            VScroll1->value() > VScroll1->minimum()) {
            Scroll_To(VScroll1, VScroll1->value() - 1);
            return;
        }
        Cy -= Step;
        break;
    default: // Down
        if (!VScroll1->isHidden() && Cy >= static_cast<float>(HScroll1->y()) - P &&
            VScroll1->value() < VScroll1->maximum()) {
            Scroll_To(VScroll1, VScroll1->value() + 1);
            return;
        }
        Cy += Step;
        break;
    }
    // Coordinates are rounded half to even to whole pixels before the pointer moves.
    const QPoint To(static_cast<int>(Round_Half_Even(Cx)), static_cast<int>(Round_Half_Even(Cy)));
    Pointer().Move_To(To);
    // The move the cursor would cause, at once, from the recorded position.
    const QPointF Canvas_Point = Pic_Grid->From_Device(QPointF(Pic_Grid->mapFrom(this, To)));
    auto X = static_cast<float>(Canvas_Point.x());
    auto Y = static_cast<float>(Canvas_Point.y());
    Pic_Grid_MouseMove(0, 0, X, Y);
}

void Grid_Frm::Pic_Grid_KeyPress(int Key_Ascii) {
    if (Key_Ascii != Ctrl_R && Key_Ascii != Ctrl_L) {
        return;
    }
    // Rotation belongs to sprinkler types, so only tools 0 to 5 rotate.
    if (Cur_Tool < 0 || Cur_Tool > 5) {
        return;
    }
    float& Rotation = Lay().Spr_Types[static_cast<std::size_t>(Cur_Tool)].Rotation;
    if (Key_Ascii == Ctrl_R) {
        Rotation += 1;
        // Rotation wraps in steps of one degree: 359 plus 1 gives 0, and any value below 0 after a
        // step becomes 359.
        if (Rotation >= 360) {
            Rotation -= 360;
        }
    } else {
        Rotation -= 1;
        if (Rotation < 0) {
            Rotation = 359;
        }
    }
    // Replaying the last move redraws the preview at the new angle.
    float X = Last_Move_X;
    float Y = Last_Move_Y;
    Pic_Grid_MouseMove(0, 0, X, Y);
}

void Grid_Frm::Pic_Grid_LostFocus() {
    if (Lbl_Amt != nullptr) {
        Lbl_Amt->hide();
    }
}

// Returning true keeps Qt's own handling from the canvas; keys the canvas does not use, and focus
// loss, return false so Qt still handles them.
bool Grid_Frm::Pic_Grid_Event(QEvent* Event) {
    switch (Event->type()) {
    case QEvent::MouseButtonPress: {
        auto* Mouse = static_cast<QMouseEvent*>(Event);
        const QPointF At = Pic_Grid->From_Device(Mouse->position());
        auto X = static_cast<float>(At.x());
        auto Y = static_cast<float>(At.y());
        Pic_Grid_MouseDown(Vb_Button(Mouse->button()), Vb_Shift(Mouse->modifiers()), X, Y);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // The second click of a double click is no press.
        Pic_Grid_DblClick();
        return true;
    case QEvent::MouseMove: {
        auto* Mouse = static_cast<QMouseEvent*>(Event);
        // The pointer is told the window position, in the same coordinates that Pic_Grid_KeyDown's
        // edge tests use.
        Pointer().Moved(Pic_Grid->mapTo(this, Mouse->position().toPoint()));
        const QPointF At = Pic_Grid->From_Device(Mouse->position());
        auto X = static_cast<float>(At.x());
        auto Y = static_cast<float>(At.y());
        Pic_Grid_MouseMove(Vb_Buttons(Mouse->buttons()), Vb_Shift(Mouse->modifiers()), X, Y);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* Mouse = static_cast<QMouseEvent*>(Event);
        const QPointF At = Pic_Grid->From_Device(Mouse->position());
        Pic_Grid_MouseUp(Vb_Button(Mouse->button()), Vb_Shift(Mouse->modifiers()),
                         static_cast<float>(At.x()), static_cast<float>(At.y()));
        return true;
    }
    case QEvent::KeyPress: {
        auto* Key = static_cast<QKeyEvent*>(Event);
        const int Code = Vb_Key(Key->key());
        if (Code != 0) {
            Pic_Grid_KeyDown(Code, Vb_Shift(Key->modifiers()));
            return true;
        }
        // Ctrl+R and Ctrl+L are tested only for keys Vb_Key does not map.
        if (Key->modifiers() & Qt::ControlModifier) {
            if (Key->key() == Qt::Key_R) {
                Pic_Grid_KeyPress(Ctrl_R);
                return true;
            }
            if (Key->key() == Qt::Key_L) {
                Pic_Grid_KeyPress(Ctrl_L);
                return true;
            }
        }
        return false;
    }
    case QEvent::FocusOut:
        Pic_Grid_LostFocus();
        return false;
    default:
        return false;
    }
}

} // namespace olpra
