/*
 * Moves the layout canvas inside a clipped view under the command strip, driven by two scroll bars
 * and three gray squares. Form_Resize packs the form's widget sizes and the layout state into a
 * Resize_Input, lets Compute_Resize place the bars and squares and set their limits, then runs
 * both scroll handlers. Those turn bar values into Canvas_Left and Canvas_Top, and Move_Canvas
 * refreshes, moves, clips, refocuses and repaints the canvas. Bar values are set with signals
 * blocked and the handlers are called by hand, so each change moves the canvas a known number of
 * times.
 */
#include "layout/grid_frm.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSize>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

#include "layout/grid_size.h"
#include "layout/layout_canvas.h"
#include "layout/layout_geometry.h"
#include "platform/picture_box.h"

namespace olpra {

namespace {

// Sets a bar's value without its signal; the caller runs the handler
// itself, also when the value did not change.
void Put_Value(QScrollBar* Bar, int Value) {
    // The blocker lets the bar's signals go again when it leaves scope.
    const QSignalBlocker Quiet(Bar);
    Bar->setValue(Value);
}

// The bar's maximum, never below its minimum (a bar whose canvas fits is
// hidden and keeps its minimum).
void Put_Maximum(QScrollBar* Bar, int Maximum) {
    const QSignalBlocker Quiet(Bar);
    // A maximum below the minimum would pull the minimum down with it, so it is raised to the
    // minimum: a maximum of -5 with a minimum of -3 becomes -3.
    Bar->setMaximum(std::max(Maximum, Bar->minimum()));
}

void Place(QWidget* W, const Bar_Place& P) {
    // Only the geometry is set; Form_Resize sets the visibility separately from the Visible flag.
    W->setGeometry(P.Left, P.Top, P.Width, P.Height);
}

} // namespace

void Grid_Frm::Draw_Grid() {
    // The surround of the canvas is painted dark while a layout is shown
    // (paintEvent); the grid's drawing shows it.
    update();
    // Each of the three draws turns Auto_Redraw on first; Mnu_Grid_Size_Click turns it off once
    // all three are done.
    Pic_Grid->Auto_Redraw = true;
    olpra::Draw_Grid(*Pic_Grid, Lay());
}

void Grid_Frm::Draw_Polygons() {
    Pic_Grid->Auto_Redraw = true;
    olpra::Draw_Polygons(*Pic_Grid, Lay(), Cur_Tool);
}

void Grid_Frm::Draw_Sprinklers() {
    Pic_Grid->Auto_Redraw = true;
    olpra::Draw_Sprinklers(*Pic_Grid, Lay());
    unsetCursor();
}

void Grid_Frm::Size_Layout_Grid() {
    Layout_State& L = Lay();
    // A point size of 0 becomes 6 before the border units are derived from it.
    if (L.Point_Size == 0) {
        L.Point_Size = 6;
    }
    L.Border_Units = Border_Units_For(L.Point_Size);
    Pic_Grid->hide();
    {
        const QSignalBlocker Quiet(VScroll1);
        // The vertical bar's minimum sits one unit plus the border before zero: with 2 border
        // units it is -3, and the value moves there without a signal.
        VScroll1->setMinimum(-1 - L.Border_Units);
        VScroll1->setValue(VScroll1->minimum());
    }
    const Canvas_Size Size =
        Layout_Canvas_Size(L.Lay_Width, L.Lay_Height, L.Point_Size, L.Border_Units);
    Pic_Grid->Set_Size(QSize(Size.Width, Size.Height));
    Set_Layout_Scale(*Pic_Grid, L);
    // Places the canvas for the new minimum; the canvas stays hidden here.
    VScroll1_Change();
}

void Grid_Frm::Form_Resize() {
    const Layout_State& L = Lay();
    Resize_Input In;
    In.W = width();
    In.H = height();
    // When the canvas lies in an inner widget, that widget's size is the room rather than the
    // form's.
    if (QWidget* Inner = Pic_Grid->parentWidget(); Inner != nullptr && Inner != this) {
        In.W = Inner->width();
        In.H = Inner->height();
    }
    In.Lay_Width = L.Lay_Width;
    In.Lay_Height = L.Lay_Height;
    In.Point_Size = L.Point_Size;
    In.Border_Units = L.Border_Units;
    In.Canvas = {Pic_Grid->width(), Pic_Grid->height()};
    In.V_Min = VScroll1->minimum();
    In.Canvas_Visible = !Pic_Grid->isHidden();
    In.Layout_Open = L.Layout_Open;
    In.Design.Bar_Width = VScroll1->width();
    In.Design.Bar_Height = HScroll1->height();
    In.Design.Square_Width = Pic_Gray[0]->width();
    In.Design.Square_Height = Pic_Gray[0]->height();
    In.Design.Strip_Top = Pic_ToolBar->y();
    In.Design.Strip_Height = Pic_ToolBar->height();
    const Resize_Layout R = Compute_Resize(In);

    if (Grid_APR != nullptr) {
        Grid_APR->resize(R.Table_Width, R.Table_Height);
    }
    Place(HScroll1, R.HScroll);
    Place(VScroll1, R.VScroll);
    for (int I = 0; I < 3; ++I) {
        Place(Pic_Gray[static_cast<std::size_t>(I)], R.Squares[static_cast<std::size_t>(I)]);
    }
    Put_Maximum(HScroll1, R.H_Max);
    Put_Maximum(VScroll1, R.V_Max);
    HScroll1->setVisible(R.HScroll.Visible);
    VScroll1->setVisible(R.VScroll.Visible);
    for (int I = 0; I < 3; ++I) {
        Pic_Gray[static_cast<std::size_t>(I)]->setVisible(
            R.Squares[static_cast<std::size_t>(I)].Visible);
    }
    // A bar that is hidden is put back to its minimum, so the canvas is placed from its first
    // position.
    if (!R.HScroll.Visible) {
        Put_Value(HScroll1, HScroll1->minimum());
    }
    if (!R.VScroll.Visible) {
        Put_Value(VScroll1, VScroll1->minimum());
    }
    // The values were set with signals blocked, so both handlers run here to move the canvas.
    HScroll1_Change();
    VScroll1_Change();
    Pic_ToolBar->resize(R.Strip_Width, Pic_ToolBar->height());
    if (Cmd_X != nullptr) {
        Cmd_X->move(R.Cmd_X_Left, Cmd_X->y());
        // The "x" keeps clear of the controls, the labels to the room left
        // of it.
        Place_Status_Labels();
    }
}

QRect Grid_Frm::Canvas_View() const {
    // The form area below the strip, with each hidden bar's room given to the view, in form
    // coordinates.
    const int Top = Pic_ToolBar->geometry().bottom() + 1;
    const int Right = VScroll1->isHidden() ? width() : VScroll1->x();
    const int Bottom = HScroll1->isHidden() ? height() : HScroll1->y();
    return QRect(QPoint(0, Top), QPoint(Right - 1, Bottom - 1));
}

void Grid_Frm::Clip_Canvas() {
    // Moved into the canvas's own coordinates, since the mask is relative to the canvas.
    const QRect View = Canvas_View().translated(-Pic_Grid->pos());
    // An empty region would lift the clip: a canvas with no room shows
    // nothing.
    Pic_Grid->setMask(View.isEmpty() ? QRegion(-1, -1, 1, 1) : QRegion(View));
}

void Grid_Frm::Move_Canvas() {
    Pic_Grid->Refresh();
    // Canvas_Left and Canvas_Top are cast to int, which cuts off any fraction.
    Pic_Grid->move(static_cast<int>(Canvas_Left), static_cast<int>(Canvas_Top));
    Clip_Canvas();
    // The canvas takes the keys back only in the active window: the focus
    // given to a window behind (resized by a tiling, a cascade or a smaller
    // main window) would bring it forward.
    const bool Active = Services_.Main == nullptr || Services_.Main->Active_Child() == this;
    // Without a main window the form is taken as the active one.
    if (!Pic_Grid->isHidden() && Active) {
        Pic_Grid->setFocus();
    }
    // The SC windows of the densogram view live on the transient layer,
    // which the move has just cleared.
    Pic_Grid_Paint();
}

void Grid_Frm::HScroll1_Change() {
    // In the densogram view with no horizontal bar shown the canvas sits at Densogram_Left instead
    // of following the bar.
    Canvas_Left = Lay().Dens_View && HScroll1->isHidden()
                      ? Densogram_Left
                      : Scroll_Offset(Lay().Point_Size, HScroll1->value());
    Move_Canvas();
}

void Grid_Frm::HScroll1_Scroll() {
    HScroll1_Change();
}

void Grid_Frm::VScroll1_Change() {
    Canvas_Top = VScroll1->isHidden()
                     ? Hidden_Bar_Canvas_Top
                     : Scroll_Top(Lay().Point_Size, VScroll1->value(), VScroll1->minimum());
    Move_Canvas();
}

void Grid_Frm::VScroll1_Scroll() {
    // Unlike VScroll1_Change, this always uses the bar's value, even while the bar is hidden.
    Canvas_Top = Scroll_Top(Lay().Point_Size, VScroll1->value(), VScroll1->minimum());
    Move_Canvas();
}

void Grid_Frm::Pic_Gray_Click(int Index) {
    // Square 0 sends each shown bar to its end, square 1 the vertical bar to its start and square
    // 2 the horizontal bar to its start; any other index returns before the canvas moves.
    switch (Index) {
    case 0:
        if (!VScroll1->isHidden()) {
            Put_Value(VScroll1, VScroll1->maximum());
        }
        if (!HScroll1->isHidden()) {
            Put_Value(HScroll1, HScroll1->maximum());
        }
        break;
    case 1:
        Put_Value(VScroll1, VScroll1->minimum());
        break;
    case 2:
        Put_Value(HScroll1, HScroll1->minimum());
        break;
    default:
        return;
    }
    HScroll1_Change();
    VScroll1_Change();
}

void Grid_Frm::Pic_Gray_DblClick(int Index) {
    // A double click arrives after a press, so Pic_Gray_Click has already run; square 0 then sends
    // each shown bar back to its start, square 1 the horizontal bar to its end and square 2 the
    // vertical bar to its end.
    switch (Index) {
    case 0:
        if (!VScroll1->isHidden()) {
            Put_Value(VScroll1, VScroll1->minimum());
        }
        if (!HScroll1->isHidden()) {
            Put_Value(HScroll1, HScroll1->minimum());
        }
        break;
    case 1:
        if (!HScroll1->isHidden()) {
            Put_Value(HScroll1, HScroll1->maximum());
        }
        break;
    case 2:
        if (!VScroll1->isHidden()) {
            Put_Value(VScroll1, VScroll1->maximum());
        }
        break;
    default:
        return;
    }
    HScroll1_Change();
    VScroll1_Change();
}

void Grid_Frm::Mnu_Grid_Size_Click() {
    Layout_State& L = Lay();
    if (!L.Layout_Open) {
        return;
    }
    // Grid_Resize stays set only while the dialog and the redraw run; both ways out clear it,
    // whether the dialog returns false or sets Lay_Cancel.
    L.Grid_Resize = true;
    L.Lay_Cancel = false;
    const bool Stored = Show_Grid_Size(*this);
    if (!Stored || L.Lay_Cancel) {
        L.Grid_Resize = false;
        return;
    }
    Draw_Grid();
    Draw_Polygons();
    Draw_Sprinklers();
    Pic_Grid->Auto_Redraw = false;
    Form_Resize();
    Lbl_Grid->setText(Grid_Label(L, Own_Unit_Set()));
    Pic_Grid->show();
    if (!L.Place_Phase) {
        // Outside the placement phase the cell map is remade with one cell to spare on each side:
        // a layout 10 wide runs from -1 to 11.
        L.Cell_Map.Redim(-1, L.Lay_Width + 1, -1, L.Lay_Height + 1, 0);
    }
    L.Grid_Resize = false;
}

bool Grid_Frm::Pic_Gray_Event(int Index, QEvent* Event) {
    if (Index < 0 || Index > 2) {
        return false;
    }
    // Only left-button presses and double clicks are handled and return true, which stops the
    // event; every other event, and any index outside 0 to 2, passes on.
    const auto* Mouse = dynamic_cast<QMouseEvent*>(Event);
    if (Mouse == nullptr || Mouse->button() != Qt::LeftButton) {
        return false;
    }
    if (Event->type() == QEvent::MouseButtonPress) {
        Pic_Gray_Click(Index);
        return true;
    }
    if (Event->type() == QEvent::MouseButtonDblClick) {
        Pic_Gray_DblClick(Index);
        return true;
    }
    return false;
}

} // namespace olpra
