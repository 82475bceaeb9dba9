/*
 * The densogram result window, a Result_Frm with Copy, Print, Grid and 3D toolbar buttons, holding
 * the densogram picture, its wettest and driest key pictures, the colour legend, a value table and
 * a 3-D relief view with a section strip and a distortion scroll bar. At construction it builds
 * these controls and copies the units, the pattern's cells and the scaled SC window bounds it
 * reads later, so the read-outs no longer depend on the shared state. The Grid and 3D buttons
 * switch among the densogram, the value table raised over it, and the relief. Entering the relief
 * saves the window's size and the legend's visibility, and leaving it restores them. Mouse moves
 * over either picture are caught in the event filter and shown as a value label; on the densogram
 * they also mark the value's class on the legend.
 */
#include "views/densogram_frm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QObject>
#include <QPalette>
#include <QPointF>
#include <QRect>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSize>
#include <QTableWidget>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "common/numbers.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/screen.h"
#include "reports/densogram_report.h"
#include "views/densogram_drawing.h"
#include "views/three_d_report.h"

namespace olpra {

// Options handed to the Result_Frm base: the menu caption and the four toolbar buttons, each keyed
// by its first string; only the Grid and 3D keys reach Toolbar_Key.
static Result_Frame_Options Densogram_Frame() {
    Result_Frame_Options O;
    O.Menu_Caption = QStringLiteral("&Densogram");
    O.Buttons = {{QStringLiteral("Copy to Clipboard"), QStringLiteral("Copy to Clipboard"),
                  Result_Icon::Copy},
                 {QStringLiteral("Print"), QStringLiteral("Print"), Result_Icon::Print},
                 {QStringLiteral("Grid"), QStringLiteral("Show Grid"), Result_Icon::Grid},
                 {QStringLiteral("3D"), QStringLiteral("3D View"), Result_Icon::View_3D}};
    O.Keeps_Value_Round = true;
    O.Restore_When_Fresh = true;
    return O;
}

Densogram_Frm::Densogram_Frm(Program_State& State, Result_Services Services, Overlap_Source Source,
                             Overlap_Inputs Inputs, QWidget* Parent)
    : Result_Frm(State, std::move(Services), std::move(Source), std::move(Inputs),
                 Densogram_Frame(), Parent) {
    // With tracking on, moves over the bare window reach mouseMoveEvent without a button held,
    // which hides the densogram's read-out label.
    setMouseTracking(true);
    Mnu_Dens = Mnu_Result;
    // Both buttons show which view is on; Grid_Button and Three_D_Button uncheck the other one
    // when they check their own.
    Buttons[QStringLiteral("Grid")]->setCheckable(true);
    Buttons[QStringLiteral("3D")]->setCheckable(true);
    // Build_Controls must come first: Load_3D_View copies Lbl_Amt's font and palette onto the
    // relief's label.
    Build_Controls();
    Load_3D_View();
    Take_Own_Copies();
}

Densogram_Frm::~Densogram_Frm() = default;

void Densogram_Frm::Build_Controls() {
    const auto Key_Picture = [this](const QRect& Place) {
        auto* P = new platform::Picture_Box(this);
        P->Back_Color = QColor(192, 192, 192);
        P->move(Place.topLeft());
        P->Set_Size(Place.size());
        P->Cls();
        return P;
    };
    // The wettest key sits above the driest key, both grey, and both placed and sized in twips
    // converted to pixels.
    Pic_SCHigh = Key_Picture(Twips_Rect(120, 600, 795, 615));
    Pic_SC = Key_Picture(Twips_Rect(120, 1440, 795, 615));

    // The legend uses a pixel scale, so the 37 by 17 pixel class cells of the legend and the
    // mouse-move mark share coordinates; it stays hidden until a drawing shows it.
    Pic_Clrs = new platform::Picture_Box(this);
    Pic_Clrs->Back_Color = palette().color(QPalette::Window);
    const QRect Legend = Twips_Rect(120, 2280, 1665, 3825);
    Pic_Clrs->move(Legend.topLeft());
    Pic_Clrs->Set_Size(Legend.size());
    Pic_Clrs->Scale_Pixels();
    Pic_Clrs->Cls();
    Pic_Clrs->hide();

    Pic_Densogram = New_Result_Picture(this, Twips_Rect(1320, 600, 7815, 4455));
    // The read-out label is a child of the densogram picture, so it is moved in that picture's
    // device coordinates.
    Lbl_Amt = New_Read_Out_Label(Pic_Densogram);
    Lbl_Amt->resize(Twips_Rect(0, 0, 105, 225).size());

    // The value table covers the densogram's place, is read only and starts hidden; the relief
    // later reads its values from this table.
    Grid_APR = new QTableWidget(this);
    Grid_APR->setGeometry(Twips_Rect(1320, 600, 8055, 4575));
    Grid_APR->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A rate stays on one line in its narrow column.
    Grid_APR->setWordWrap(false);
    Grid_APR->setTextElideMode(Qt::ElideNone);
    // Each row is the font's height plus 4 pixels.
    Grid_APR->verticalHeader()->setDefaultSectionSize(Grid_APR->fontMetrics().height() + 4);
    Grid_APR->hide();

    Lbl_Stats = new QLabel(this);
    QFont Stats_Font(QStringLiteral("MS Sans Serif"));
    Stats_Font.setPointSizeF(9.75);
    Lbl_Stats->setFont(Stats_Font);
    Lbl_Stats->setGeometry(Twips_Rect(1770, 0, 5775, 420));
}

void Densogram_Frm::Take_Own_Copies() {
    // The depth format and factor are copied so the read-out keeps the units the densogram was
    // drawn in.
    Own_Depth_Format = State_.Units.Cur_Units.Depth_Format;
    Own_Depth_Factor = State_.Units.Cur_Units.Depth_Factor;

    const Grid_State& G = State_.Grid;
    Own_Mirror_Rows = G.Mirror_Rows;
    Own_Mirror_Cols = G.Mirror_Cols;
    Own_Rows = G.Grid_Rows;
    Own_Cols = G.Grid_Cols;
    Own_Cell_Size = State_.Reports.Dens_Cell_Size;
    // Only cells 1..Rows by 1..Cols are copied; row 0 and column 0 keep the fill value 0.
    Own_Grid.Redim(0, Own_Rows, 0, Own_Cols, 0.0f);
    for (int I = 1; I <= Own_Rows; ++I) {
        for (int J = 1; J <= Own_Cols; ++J) {
            Own_Grid(I, J) = G.Cur_Grid(I, J);
        }
    }
    // The SC windows come in unrefined cells and are multiplied by the refinement K into cells of
    // the drawn pattern, in the order dry start column and row, wet start column and row, then the
    // same four far edges. For example, Dry_Col 3, SC_Win_Cols 4 and K 2 give 6 and 14. Each value
    // is clamped to the int16 range before narrowing.
    const Stat_Results& R = State_.Stats;
    const int K = G.Grid_Refine;
    const auto Bound = [](int V) {
        return static_cast<std::int16_t>(std::clamp(V, -32768, 32767));
    };
    SC_Bounds = {Bound(R.Dry_Col * K),
                 Bound(R.Dry_Row * K),
                 Bound(R.Wet_Col * K),
                 Bound(R.Wet_Row * K),
                 Bound((R.Dry_Col + R.SC_Win_Cols) * K),
                 Bound((R.Dry_Row + R.SC_Win_Rows) * K),
                 Bound((R.Wet_Col + R.SC_Win_Cols) * K),
                 Bound((R.Wet_Row + R.SC_Win_Rows) * K)};
}

// Any key other than Grid and 3D does nothing here.
void Densogram_Frm::Toolbar_Key(const QString& Key) {
    if (Key == QLatin1String("Grid")) {
        Grid_Button();
    } else if (Key == QLatin1String("3D")) {
        Three_D_Button();
    }
}

// Auto_Redraw goes on before the frame is drawn, so the frame stays in the key's persistent image.
void Densogram_Frm::Show_SCHigh_Frame() {
    Pic_SCHigh->Auto_Redraw = true;
    Draw_Key_Frame(*Pic_SCHigh, Wettest_Colour);
}

// A shown table is hidden, leaving the densogram under it. Otherwise the table is shown and any
// relief view is left: the saved size is restored only once Draw_3D has saved one (both sides at
// least 1). The wettest key is reframed because the relief painted it in its own colour; Single
// Head has no SC windows to key.
void Densogram_Frm::Grid_Button() {
    QAction* Grid = Buttons[QStringLiteral("Grid")];
    if (!Grid_APR->isHidden()) {
        Grid->setChecked(false);
        Grid_APR->hide();
        return;
    }
    Grid->setChecked(true);
    Buttons[QStringLiteral("3D")]->setChecked(false);
    if (Saved_Width >= 1 && Saved_Height >= 1) {
        Resize_Window(Saved_Width, Saved_Height);
        Pic_Clrs->setVisible(Legend_Was_Visible);
    }
    if (width() > 0) {
        Lbl_Stats->resize(width() - Lbl_Stats->x(), Lbl_Stats->height());
    }
    Hide_3D_View();
    Pic_Densogram->show();
    if (Snapshot.Spc_Type != Single_Head) {
        Show_SCHigh_Frame();
    }
    Grid_APR->show();
    Grid_APR->raise();
}

platform::Picture_Box* Densogram_Frm::Copy_Source() {
    // The read-out marks are not part of the densogram.
    Pic_Densogram->Refresh();
    // The relief is copied whenever the densogram is hidden.
    return Pic_Densogram->isHidden() ? Pic_3d : Pic_Densogram;
}

void Densogram_Frm::Print_Report(const Overlap_Inputs& Inputs) {
    // Whichever view is shown is printed, each under its own printer name.
    const bool Relief = Pic_Densogram->isHidden();
    std::unique_ptr<platform::Canvas> Printer = Open_Report_Printer(
        Relief ? QStringLiteral("overlap-3d-view") : QStringLiteral("overlap-densogram"));
    if (Relief) {
        Print_3D(*Printer);
        return;
    }
    Print_Densogram(*Printer, State_, Inputs, Own_Measured.get());
}

void Densogram_Frm::Print_3D(platform::Canvas& Printer) {
    // The scroll bar's value is stored as the distortion, and the printed relief reads the value
    // table and the same marks as the shown one.
    const int D = Relief_Factor(HS_3D->value());
    State_.Settings.Distort_3D = static_cast<std::int16_t>(D);
    Print_3D_View(Printer, State_, Read_Relief_Table(*Grid_APR), Own_Relief_Marks(), D);
}

bool Densogram_Frm::eventFilter(QObject* Watched, QEvent* Event) {
    // The pointer's device position is converted to the picture's user scale, in which the pattern
    // starts at (0, 0).
    if (Watched == Pic_Densogram && Event->type() == QEvent::MouseMove) {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        const QPointF User = Pic_Densogram->From_Device(Mouse->position());
        Pic_Densogram_MouseMove(User.x(), User.y());
        // Not passed on: a move over the window itself hides the label.
        return true;
    }
    if (Watched == Pic_3d && Event->type() == QEvent::MouseMove) {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        const QPointF User = Pic_3d->From_Device(Mouse->position());
        Pic_3d_MouseMove(User.x(), User.y());
        return true;
    }
    return Result_Frm::eventFilter(Watched, Event);
}

// Moves over the pictures are consumed by the event filter, so this only runs over the rest of the
// window.
void Densogram_Frm::mouseMoveEvent(QMouseEvent* Event) {
    Lbl_Amt->hide();
    Result_Frm::mouseMoveEvent(Event);
}

void Densogram_Frm::Pic_Densogram_MouseMove(double X, double Y) {
    const int K = Own_Cell_Size;
    if (K <= 0) {
        return;
    }
    // The cell under the pointer, c units per cell: with c = 6 and X = 13, J = Fix(2.17) + 1 = 3.
    int I = static_cast<int>(Fix(Y / K)) + 1;
    int J = static_cast<int>(Fix(X / K)) + 1;
    int Rows = Own_Rows * Own_Mirror_Rows;
    int Cols = Own_Cols * Own_Mirror_Cols;
    // Single Row counts its mirrored copies with the row and column mirror counts swapped.
    if (Snapshot.Spc_Type == Single_Row) {
        Rows = Own_Rows * Own_Mirror_Cols;
        Cols = Own_Cols * Own_Mirror_Rows;
    }
    if (I < 1 || I > Rows || J < 1 || J > Cols) {
        return;
    }
    // A mirrored cell folds back across the seam: with 10 computed columns, J = 11 reads column 10
    // and J = 15 reads column 6. Anything still out of range is caught by the next check.
    if (I > Own_Rows) {
        I = 2 * Own_Rows - I + 1;
    }
    if (J > Own_Cols) {
        J = 2 * Own_Cols - J + 1;
    }
    if (!Own_Grid.In_Bounds(I, J) || I < 1 || J < 1) {
        return;
    }
    const float V = Own_Grid(I, J);

    // The label follows the pointer, sliding from its right to its left
    // across the picture, and stays inside it near the bottom.
    Lbl_Amt->setText(QString::fromStdString(Format_Pattern(V, Own_Depth_Format)));
    Lbl_Amt->adjustSize();
    // The image minus 4 pixels of border. The label's left slides with the pointer's share of the
    // width: with Inner_W 400, X 200 and a 60-pixel label, Left is 170. The label sits 1.5 label
    // heights below the pointer, or 40 units higher within 30 of the bottom.
    const double Inner_W = Pic_Densogram->Image().width() - 4;
    const double Inner_H = Pic_Densogram->Image().height() - 4;
    const double Left = X - (X / Inner_W) * Lbl_Amt->width();
    double Top = Y + 1.5 * Lbl_Amt->height();
    if (Inner_H - 30 < Top) {
        Top -= 40;
    }
    const QPointF At = Pic_Densogram->To_Device({Left, Top});
    Lbl_Amt->move(static_cast<int>(std::lround(At.x())), static_cast<int>(std::lround(At.y())));

    // Over the mirrored half of a pattern with a 180-degree assumed arc, there is no read-out; the
    // legend is refreshed, which drops its earlier mark.
    if (Fix(X / K) >= Own_Cols && Snapshot.Assumed_Arc == 180) {
        Lbl_Amt->hide();
        Pic_Clrs->Refresh();
        return;
    }
    Lbl_Amt->show();
    Lbl_Amt->raise();

    // The legend mark: classes 1 to 15 fall in column 0, 16 to 30 in column 1 and 31 to 45 in
    // column 2. For M = 17, Col is 1, Y_Mark is 34 and X0 is 35, giving a white box from (35, 15)
    // to (71, 31). The first and last rows of a column reach 2 pixels further out. Class 0 gets no
    // mark. Refresh first wipes the previous box, and with Auto_Redraw off the new box is not
    // kept.
    const int M = Rate_Class(V, Own_Depth_Factor, Snapshot.Value_Round);
    Pic_Clrs->Refresh();
    if (M >= 1) {
        const int Col = M <= 15 ? 0 : (M <= 30 ? 1 : 2);
        const int Y_Mark = (M - 15 * Col) * 17;
        const int X0 = Col * 37 - (Col >= 1 ? 2 : 0);
        const int E = Col == 0 ? -1 : (Col == 1 ? 1 : 3);
        const int T = Y_Mark == 17 ? 2 : 0;
        const int B = Y_Mark == 255 ? 2 : 0;
        Pic_Clrs->Auto_Redraw = false;
        Pic_Clrs->Scale_Pixels();
        Pic_Clrs->Draw_Width = 1;
        Pic_Clrs->Fill_Style = platform::Fill_Mode::Transparent;
        Pic_Clrs->Box(X0, Y_Mark - 19 + T, X0 + 35 + E, Y_Mark - 3 + B, QColor(255, 255, 255));
    }
}

// ---- 3-D view ------------------------------------------------------------

void Densogram_Frm::Load_3D_View() {
    const QColor Grey(238, 238, 238);
    // The relief picture tracks the mouse, and its moves come through the event filter.
    Pic_3d = new platform::Picture_Box(this);
    Pic_3d->Back_Color = Grey;
    const QRect Relief = Twips_Rect(1080, 600, 9735, 6255);
    Pic_3d->move(Relief.topLeft());
    Pic_3d->Set_Size(Relief.size());
    Pic_3d->Cls();
    Pic_3d->setMouseTracking(true);
    Pic_3d->installEventFilter(this);
    Pic_3d->hide();

    Lbl_Amt3d = new QLabel(Pic_3d);
    Lbl_Amt3d->setFont(Lbl_Amt->font());
    Lbl_Amt3d->setAutoFillBackground(true);
    Lbl_Amt3d->setPalette(Lbl_Amt->palette());
    // The label lets mouse events through, so moves over it still reach the relief picture.
    Lbl_Amt3d->setAttribute(Qt::WA_TransparentForMouseEvents);
    Lbl_Amt3d->hide();

    Pic_Horz = new platform::Picture_Box(this);
    Pic_Horz->Back_Color = Grey;
    const QRect Sections = Twips_Rect(1080, 600 + 6255, 9735, 1215);
    Pic_Horz->move(Relief.left(), Relief.bottom() + 11);
    Pic_Horz->Set_Size(Sections.size());
    Pic_Horz->Cls();
    Pic_Horz->Font_Transparent = true;
    // Only the read-out draws on it, and every move clears it.
    Pic_Horz->Auto_Redraw = false;
    Pic_Horz->hide();

    HS_3D = new QScrollBar(Qt::Horizontal, this);
    const QRect Bar = Twips_Rect(1080, 0, 4575, 255);
    HS_3D->resize(Bar.size());
    HS_3D->move(Relief.left(), Pic_Horz->y() + Pic_Horz->height() + 5);
    // The distortion runs from 1 to 10 in single steps, starting at 2.
    HS_3D->setRange(1, 10);
    HS_3D->setSingleStep(1);
    HS_3D->setPageStep(1);
    HS_3D->setValue(2);
    // Dragging the thumb changes the factor once, when it is let go.
    HS_3D->setTracking(false);
    HS_3D->hide();
    connect(HS_3D, &QScrollBar::valueChanged, this, [this](int Value) { HS_3D_Change(Value); });

    Lbl_3D = new QLabel(this);
    Lbl_3D->move(HS_3D->x() + HS_3D->width() + platform::Twips_To_Pixels_X(120), HS_3D->y());
    Lbl_3D->hide();

    // The distance mark is copied with the other units for the section traces.
    Own_Dist_Mark = State_.Units.Cur_Units.Dist_Mark;
}

void Densogram_Frm::Resize_Window(int Width, int Height) {
    QMdiSubWindow* Sub = Sub_Window();
    if (Sub != nullptr && (Sub->isMaximized() || Sub->isMinimized())) {
        // A maximised or minimised window keeps the size its state gives it.
        return;
    }
    if (Sub != nullptr) {
        // The frame is the sub-window's size minus this widget's size, so the content gets exactly
        // Width by Height.
        const QSize Frame = Sub->size() - size();
        Sub->resize(QSize(Width, Height) + Frame);
    }
    resize(Width, Height);
}

void Densogram_Frm::Hide_3D_View() {
    HS_3D->hide();
    Lbl_3D->hide();
    Pic_3d->hide();
    Pic_Horz->hide();
    Lbl_Amt3d->hide();
}

// Leaving the relief restores the size and legend visibility that Draw_3D saved on entry. Entering
// it hides the value table, since the relief is built from that table's contents.
void Densogram_Frm::Three_D_Button() {
    QAction* Three_D = Buttons[QStringLiteral("3D")];
    if (!Pic_3d->isHidden()) {
        // Back to the densogram, as the window was before the 3-D view.
        Three_D->setChecked(false);
        Resize_Window(Saved_Width, Saved_Height);
        Lbl_Stats->resize(std::max(1, width() - Lbl_Stats->x()), Lbl_Stats->height());
        Hide_3D_View();
        Pic_Densogram->show();
        Pic_Clrs->setVisible(Legend_Was_Visible);
        if (Snapshot.Spc_Type != Single_Head) {
            Show_SCHigh_Frame();
        }
        return;
    }
    Three_D->setChecked(true);
    Buttons[QStringLiteral("Grid")]->setChecked(false);
    Grid_APR->hide();
    Draw_3D();
    HS_3D->show();
    Lbl_3D->show();
}

void Densogram_Frm::HS_3D_Change(int Value) {
    // A changed value is stored as the distortion and the relief is redrawn with it.
    State_.Settings.Distort_3D = static_cast<std::int16_t>(Value);
    Draw_3D();
}

void Densogram_Frm::Draw_3D() {
    const platform::Hourglass Wait;
    // The stored distortion goes through Relief_Factor, and the scroll bar is set with its signals
    // blocked so that HS_3D_Change does not start a second redraw.
    const int D = Relief_Factor(State_.Settings.Distort_3D);
    {
        const QSignalBlocker Quiet(HS_3D);
        HS_3D->setValue(D);
    }
    Lbl_3D->setText(QStringLiteral("Distortion factor: ") + QString::number(D));
    Lbl_3D->adjustSize();
    Table_3D = Read_Relief_Table(*Grid_APR);

    // Entering the view: the window as it was, to come back to.
    if (Pic_3d->isHidden()) {
        Saved_Width = width();
        Saved_Height = height();
        Legend_Was_Visible = !Pic_Clrs->isHidden();
    }

    // The relief as deep as the table's shape asks, the sections and the
    // scroll bar under it, the window around them.
    const int Pic_H = Relief_Picture_Height(Table_3D.Cols(), Table_3D.Rows(), Pic_3d->width());
    Pic_3d->Set_Size(QSize(Pic_3d->width(), std::max(Pic_H, 1)));
    Pic_Horz->move(Pic_Horz->x(), Pic_3d->y() + Pic_3d->height() + 10);
    HS_3D->move(HS_3D->x(), Pic_Horz->y() + Pic_Horz->height() + 5);
    Lbl_3D->move(Lbl_3D->x(), HS_3D->y());
    // The window is 11085 twips wide and ends 55 pixels below the section strip.
    Resize_Window(platform::Twips_To_Pixels_X(11085), Pic_Horz->y() + Pic_Horz->height() + 55);
    Lbl_Stats->resize(std::max(1, width() - Lbl_Stats->x()), Lbl_Stats->height());

    // Height_Scale is kept for the mouse-move traces on the sections.
    Height_Scale = Relief_Scales_For(Table_3D.Max(), D).Height;
    Set_Section_Scale(*Pic_Horz, Table_3D);
    Pic_Horz->Refresh();
    Lbl_Amt3d->hide();

    const Relief_Marks Marks = Own_Relief_Marks();
    // While the relief is drawn, Auto_Redraw is on, so the relief becomes the picture's persistent
    // image; Refresh and Cls clear the old one first.
    Pic_3d->Auto_Redraw = true;
    Pic_3d->Refresh();
    Pic_3d->Cls();
    Set_Relief_Scale(*Pic_3d, Table_3D.Cols(), Table_3D.Rows(), D);
    Draw_Relief(
        *Pic_3d, Table_3D, Marks, D,
        Relief_Marker_Radius(Table_3D.Cols(), Pic_3d->width(), 1440.0 / platform::Metrics().Dpi_X));
    if (Snapshot.Spc_Type != Single_Head) {
        Pic_SCHigh->Auto_Redraw = true;
        Draw_Key_Frame(*Pic_SCHigh, Relief_Wettest_Colour);
    }
    // The read-out's traces come and go over the relief.
    Pic_3d->Auto_Redraw = false;
    Pic_3d->show();
    Pic_Horz->show();
    Pic_Densogram->hide();
    Pic_Clrs->hide();
}

// Draw_3D and Print_3D both take their marks from here, so the printed relief is marked the same
// way as the shown one.
Relief_Marks Densogram_Frm::Own_Relief_Marks() const {
    Relief_Marks Marks;
    Marks.Spc_Type = Snapshot.Spc_Type;
    Marks.Source = Snapshot.Source_Kind;
    Marks.Head_Spc = Snapshot.Head_Spc;
    Marks.Lat_Spc = Snapshot.Lat_Spc;
    Marks.Offset_Dist = Snapshot.Offset_Dist;
    Marks.Pattern_Width = Own_Pattern_Width;
    Marks.SC_Bounds = SC_Bounds;
    return Marks;
}

void Densogram_Frm::Pic_3d_MouseMove(double X, double Y) {
    // When no cell is under the pointer, the label is hidden and the section traces are wiped.
    const std::optional<Relief_Cell> Cell = Relief_Cell_At(Table_3D, X, Y);
    if (!Cell) {
        Lbl_Amt3d->hide();
        Pic_Horz->Refresh();
        return;
    }
    Lbl_Amt3d->setText(QString::fromStdString(Table_3D.Text(Cell->C, Cell->R)));
    Lbl_Amt3d->adjustSize();
    // The label's pixel size is converted into the relief's user units for the placement.
    const double Units_X = Pic_3d->Scale_Width() / std::max(1, Pic_3d->width());
    const double Units_Y = Pic_3d->Scale_Height() / std::max(1, Pic_3d->height());
    const QPointF Place =
        Relief_Label_Place(*Cell, Lbl_Amt3d->width() * Units_X, Lbl_Amt3d->height() * Units_Y,
                           Pic_3d->Scale_Width(), Pic_3d->Scale_Height());
    const QPointF At = Pic_3d->To_Device(Place);
    Lbl_Amt3d->move(static_cast<int>(std::lround(At.x())), static_cast<int>(std::lround(At.y())));
    Lbl_Amt3d->show();
    Lbl_Amt3d->raise();

    // Both pictures are refreshed to wipe the previous traces, and Auto_Redraw goes off so the new
    // ones stay out of their images.
    Pic_Horz->Refresh();
    Pic_3d->Refresh();
    Pic_Horz->Auto_Redraw = false;
    Pic_3d->Auto_Redraw = false;
    const Relief_Spans Spans =
        Relief_Section_Spans(Snapshot.Spc_Type, Snapshot.Head_Spc, Snapshot.Lat_Spc);
    Draw_Relief_Traces(*Pic_3d, *Pic_Horz, Table_3D, Height_Scale, *Cell, Spans.Across, Spans.Along,
                       Own_Dist_Mark);
}

} // namespace olpra
