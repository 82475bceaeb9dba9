/*
 * Builds the two histogram windows on the result-window frame. The shared base takes a
 * whole-number copy of the shared class counts and the depth format when it is constructed. It
 * lays out the picture and the statistics line, and it turns pointer moves over the picture into a
 * read-out drawn from that copy. The read-out therefore keeps describing the histogram the window
 * opened with, even after the shared state changes. Each subclass recomputes the shared histogram
 * its own way and prints its own report, and the absolute window puts its snapshot's range and
 * cell count back into the shared state when activated.
 */
#include "views/histogram_frm.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QObject>
#include <QPointF>
#include <QToolBar>
#include <QWidget>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "engine/distributions.h"
#include "platform/picture_box.h"
#include "platform/screen.h"
#include "reports/histogram_report.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

Result_Frame_Options Histogram_Frame(Histogram_Kind Kind) {
    Result_Frame_Options O;
    O.Menu_Caption = QStringLiteral("&Histogram");
    O.Buttons = {{QStringLiteral("Copy to Clipboard"), QStringLiteral("Copy to Clipboard"),
                  Result_Icon::Copy},
                 {QStringLiteral("Print"), QStringLiteral("Print"), Result_Icon::Print}};
    // Only the absolute window keeps a class range; the deviation classes are placed around the
    // mean.
    O.Keeps_Histogram_Range = Kind == Histogram_Kind::Absolute;
    O.Restore_When_Fresh = false;
    return O;
}

} // namespace

Histogram_Window::Histogram_Window(Program_State& State, Result_Services Services,
                                   Overlap_Source Source, Overlap_Inputs Inputs,
                                   Histogram_Kind Kind, QWidget* Parent)
    : Result_Frm(State, std::move(Services), std::move(Source), std::move(Inputs),
                 Histogram_Frame(Kind), Parent),
      Kind_(Kind) {
    // Tracking lets moves arrive with no button held, so that leaving the picture can hide the
    // read-out.
    setMouseTracking(true);
    // Mnu_Hist is the frame's own menu under this window's name, not a second menu.
    Mnu_Hist = Mnu_Result;
    Build_Controls();
    // The copy is taken once at construction, so a later recomputation of the shared classes does
    // not change this window's read-out.
    Own_Classes = Whole_Class_Counts(State_.Hist.Hist_Classes);
    Own_Depth_Format = State_.Units.Cur_Units.Depth_Format;
}

Histogram_Window::~Histogram_Window() = default;

void Histogram_Window::Build_Controls() {
    Pic_Histogram = New_Result_Picture(this, Twips_Rect(120, 600, 7575, 3855));
    Pic_Histogram->Fore_Color = Qt::black;
    Pic_Histogram->Set_Font_Name(QStringLiteral("Arial"));
    Pic_Histogram->Set_Font_Size(8.25);
    Lbl_Amt = New_Read_Out_Label(Pic_Histogram);
    Lbl_Amt->resize(Twips_Rect(0, 0, 105, 225).size());

    Lbl_Stats = new QLabel(this);
    QFont Stats_Font(QStringLiteral("MS Sans Serif"));
    Stats_Font.setPointSizeF(9.75);
    Lbl_Stats->setFont(Stats_Font);
    // The statistics line starts 120 twips right of the toolbar so that it does not overlap it.
    const int Left = Toolbar1->width() + platform::Twips_To_Pixels_X(120);
    Lbl_Stats->setGeometry(Left, 0, platform::Twips_To_Pixels_X(5775),
                           platform::Twips_To_Pixels_Y(420));
}

platform::Picture_Box* Histogram_Window::Copy_Source() {
    return Pic_Histogram;
}

bool Histogram_Window::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Pic_Histogram && Event->type() == QEvent::MouseMove) {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        // The read-out works in the picture's user scale, where bar k sits at x = 2k.
        const QPointF User = Pic_Histogram->From_Device(Mouse->position());
        Pic_Histogram_MouseMove(User.x(), User.y());
        // The move is consumed here and does not reach the window's mouseMoveEvent, which would
        // hide the label.
        return true;
    }
    return Result_Frm::eventFilter(Watched, Event);
}

void Histogram_Window::mouseMoveEvent(QMouseEvent* Event) {
    // Moves that reach the window itself lie outside the picture, so the read-out is hidden there.
    Lbl_Amt->hide();
    Result_Frm::mouseMoveEvent(Event);
}

void Histogram_Window::Pic_Histogram_MouseMove(double X, double Y) {
    // The label's size in the picture's user units.
    const QPointF Origin = Pic_Histogram->From_Device({0, 0});
    const QPointF Corner = Pic_Histogram->From_Device(QPointF(Lbl_Amt->width(), Lbl_Amt->height()));
    const double W = std::fabs(Corner.x() - Origin.x());
    const double H = std::fabs(Corner.y() - Origin.y());
    // The deviation label sits right of the pointer; the longer absolute text is centred on it and
    // raised 1.5 label heights so that it clears the pointer.
    const QPointF At = Kind_ == Histogram_Kind::Deviation
                           ? Pic_Histogram->To_Device({X + W / 2, Y + H})
                           : Pic_Histogram->To_Device({X - W / 2, Y + 1.5 * H});
    Lbl_Amt->move(static_cast<int>(std::lround(At.x())), static_cast<int>(std::lround(At.y())));

    // The label is moved before this check, but when Catch_Spc is 0 its visibility is left as it
    // was.
    if (State_.Profile.Catch_Spc == 0) {
        return;
    }
    const std::optional<int> K = Histogram_Read_Out_Class(X);
    std::optional<std::string> Text;
    if (K) {
        Text = Kind_ == Histogram_Kind::Deviation
                   ? Deviation_Read_Out(Own_Classes, *K)
                   : Absolute_Read_Out(Own_Classes, *K, Snapshot.Hist_Top, Snapshot.Hist_Cells,
                                       Own_Depth_Format);
    }
    if (!Text) {
        Lbl_Amt->hide();
        return;
    }
    Lbl_Amt->setText(QString::fromStdString(*Text));
    // The size follows the text, because a count and a rate with a share differ in length.
    Lbl_Amt->adjustSize();
    Lbl_Amt->show();
    Lbl_Amt->raise();
}

Histogram_Frm::Histogram_Frm(Program_State& State, Result_Services Services, Overlap_Source Source,
                             Overlap_Inputs Inputs, QWidget* Parent)
    : Histogram_Window(State, std::move(Services), std::move(Source), std::move(Inputs),
                       Histogram_Kind::Deviation, Parent) {}

void Histogram_Frm::Recompute_Own() {
    // The recomputation writes into the shared histogram from the shared grid and statistics, not
    // into Own_Classes.
    Calc_Histogram_Pct(State_.Grid, State_.Stats, State_.Hist);
}

void Histogram_Frm::Print_Report(const Overlap_Inputs& Inputs) {
    (void)Inputs;
    std::unique_ptr<platform::Canvas> Printer =
        Open_Report_Printer(QStringLiteral("overlap-histogram"));
    // The page names a Single Row's spacing as typed.
    const Typed_Spacing_Order Typed(State_.Spacing);
    Print_Histogram(*Printer, State_);
}

HistogramA_Frm::HistogramA_Frm(Program_State& State, Result_Services Services,
                               Overlap_Source Source, Overlap_Inputs Inputs, QWidget* Parent)
    : Histogram_Window(State, std::move(Services), std::move(Source), std::move(Inputs),
                       Histogram_Kind::Absolute, Parent) {}

void HistogramA_Frm::Form_Activate() {
    // Another absolute window may have changed the shared range, so this window's snapshot is put
    // back each time it is activated.
    State_.Hist.Hist_Cells = Snapshot.Hist_Cells;
    State_.Hist.Hist_Top = Snapshot.Hist_Top;
}

void HistogramA_Frm::Recompute_Own() {
    Calc_Histogram_Abs(State_.Grid, State_.Stats, State_.Hist);
}

void HistogramA_Frm::Print_Report(const Overlap_Inputs& Inputs) {
    (void)Inputs;
    std::unique_ptr<platform::Canvas> Printer =
        Open_Report_Printer(QStringLiteral("overlap-histogram-classes"));
    // The page names a Single Row's spacing as typed.
    const Typed_Spacing_Order Typed(State_.Spacing);
    Print_Histogram_Classes(*Printer, State_);
}

} // namespace olpra
