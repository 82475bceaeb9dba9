#include "views/densogram_frm.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolBar>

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

namespace olpra {

namespace {

QRect Twips_Rect(int Left, int Top, int Width, int Height) {
    return QRect(platform::Twips_To_Pixels_X(Left), platform::Twips_To_Pixels_Y(Top),
                 platform::Twips_To_Pixels_X(Width), platform::Twips_To_Pixels_Y(Height));
}

} // namespace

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
    setMouseTracking(true);
    Mnu_Dens = Mnu_Result;
    Buttons[QStringLiteral("Grid")]->setCheckable(true);
    Buttons[QStringLiteral("3D")]->setCheckable(true);
    // The 3-D view is not offered yet.
    Buttons[QStringLiteral("3D")]->setEnabled(false);
    Build_Controls();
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
    Pic_SCHigh = Key_Picture(Twips_Rect(120, 600, 795, 615));
    Pic_SC = Key_Picture(Twips_Rect(120, 1440, 795, 615));

    Pic_Clrs = new platform::Picture_Box(this);
    Pic_Clrs->Back_Color = palette().color(QPalette::Window);
    const QRect Legend = Twips_Rect(120, 2280, 1665, 3825);
    Pic_Clrs->move(Legend.topLeft());
    Pic_Clrs->Set_Size(Legend.size());
    Pic_Clrs->Scale_Pixels();
    Pic_Clrs->Cls();
    Pic_Clrs->hide();

    Pic_Densogram = new platform::Picture_Box(this);
    Pic_Densogram->Back_Color = Qt::white;
    const QRect Pic = Twips_Rect(1320, 600, 7815, 4455);
    Pic_Densogram->move(Pic.topLeft());
    Pic_Densogram->Set_Size(Pic.size());
    Pic_Densogram->Cls();
    Pic_Densogram->setMouseTracking(true);
    Pic_Densogram->installEventFilter(this);

    Lbl_Amt = new QLabel(Pic_Densogram);
    QFont Amt_Font(QStringLiteral("MS Sans Serif"));
    Amt_Font.setPointSizeF(8.25);
    Lbl_Amt->setFont(Amt_Font);
    Lbl_Amt->setAutoFillBackground(true);
    QPalette Tip = Lbl_Amt->palette();
    Tip.setColor(QPalette::Window, Tip.color(QPalette::ToolTipBase));
    Tip.setColor(QPalette::WindowText, Tip.color(QPalette::ToolTipText));
    Lbl_Amt->setPalette(Tip);
    Lbl_Amt->setAttribute(Qt::WA_TransparentForMouseEvents);
    Lbl_Amt->resize(Twips_Rect(0, 0, 105, 225).size());
    Lbl_Amt->hide();

    Grid_APR = new QTableWidget(this);
    Grid_APR->setGeometry(Twips_Rect(1320, 600, 8055, 4575));
    Grid_APR->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A rate stays on one line in its narrow column.
    Grid_APR->setWordWrap(false);
    Grid_APR->setTextElideMode(Qt::ElideNone);
    Grid_APR->verticalHeader()->setDefaultSectionSize(Grid_APR->fontMetrics().height() + 4);
    Grid_APR->hide();

    Lbl_Stats = new QLabel(this);
    QFont Stats_Font(QStringLiteral("MS Sans Serif"));
    Stats_Font.setPointSizeF(9.75);
    Lbl_Stats->setFont(Stats_Font);
    Lbl_Stats->setGeometry(Twips_Rect(1770, 0, 5775, 420));
}

void Densogram_Frm::Take_Own_Copies() {
    Own_Depth_Format = State_.Units.Cur_Units.Depth_Format;
    Own_Depth_Factor = State_.Units.Cur_Units.Depth_Factor;

    const Grid_State& G = State_.Grid;
    Own_Mirror_Rows = G.Mirror_Rows;
    Own_Mirror_Cols = G.Mirror_Cols;
    Own_Rows = G.Grid_Rows;
    Own_Cols = G.Grid_Cols;
    Own_Cell_Size = State_.Reports.Dens_Cell_Size;
    Own_Grid.Redim(0, Own_Rows, 0, Own_Cols, 0.0f);
    for (int I = 1; I <= Own_Rows; ++I) {
        for (int J = 1; J <= Own_Cols; ++J) {
            Own_Grid(I, J) = G.Cur_Grid(I, J);
        }
    }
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

void Densogram_Frm::Toolbar_Key(const QString& Key) {
    if (Key == QLatin1String("Grid")) {
        Grid_Button();
    }
}

void Densogram_Frm::Show_SCHigh_Frame() {
    Pic_SCHigh->Auto_Redraw = true;
    Draw_Key_Frame(*Pic_SCHigh, Wettest_Colour);
}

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
        resize(Saved_Width, Saved_Height);
        Pic_Clrs->setVisible(Legend_Was_Visible);
    }
    if (width() > 0) {
        Lbl_Stats->resize(width() - Lbl_Stats->x(), Lbl_Stats->height());
    }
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
    return Pic_Densogram;
}

void Densogram_Frm::Print_Report(const Overlap_Inputs& Inputs) {
    std::unique_ptr<platform::Canvas> Printer = Open_Report_Printer();
    Print_Densogram(*Printer, State_, Inputs, Own_Measured.get());
}

bool Densogram_Frm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Pic_Densogram && Event->type() == QEvent::MouseMove) {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        const QPointF User = Pic_Densogram->From_Device(Mouse->position());
        Pic_Densogram_MouseMove(User.x(), User.y());
        // Not passed on: a move over the window itself hides the label.
        return true;
    }
    return Result_Frm::eventFilter(Watched, Event);
}

void Densogram_Frm::mouseMoveEvent(QMouseEvent* Event) {
    Lbl_Amt->hide();
    Result_Frm::mouseMoveEvent(Event);
}

void Densogram_Frm::Pic_Densogram_MouseMove(double X, double Y) {
    const int K = Own_Cell_Size;
    if (K <= 0) {
        return;
    }
    int I = static_cast<int>(Fix(Y / K)) + 1;
    int J = static_cast<int>(Fix(X / K)) + 1;
    int Rows = Own_Rows * Own_Mirror_Rows;
    int Cols = Own_Cols * Own_Mirror_Cols;
    if (Snapshot.Spc_Type == Single_Row) {
        Rows = Own_Rows * Own_Mirror_Cols;
        Cols = Own_Cols * Own_Mirror_Rows;
    }
    if (I < 1 || I > Rows || J < 1 || J > Cols) {
        return;
    }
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
    const double Inner_W = Pic_Densogram->Image().width() - 4;
    const double Inner_H = Pic_Densogram->Image().height() - 4;
    const double Left = X - (X / Inner_W) * Lbl_Amt->width();
    double Top = Y + 1.5 * Lbl_Amt->height();
    if (Inner_H - 30 < Top) {
        Top -= 40;
    }
    const QPointF At = Pic_Densogram->To_Device({Left, Top});
    Lbl_Amt->move(static_cast<int>(std::lround(At.x())), static_cast<int>(std::lround(At.y())));

    if (Fix(X / K) >= Own_Cols && Snapshot.Assumed_Arc == 180) {
        Lbl_Amt->hide();
        Pic_Clrs->Refresh();
        return;
    }
    Lbl_Amt->show();
    Lbl_Amt->raise();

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

} // namespace olpra
