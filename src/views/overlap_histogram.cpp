/*
 * Evaluates the overlap window's spacing and opens a histogram window for it. Show_Histogram holds
 * an hourglass while Evaluate_Result_Command checks and evaluates the spacing, and returns null
 * when that step refuses. Open_Histogram then reads what the evaluation left in the shared
 * Program_State. It counts the cells into classes in State.Hist, picks the window kind from
 * Hist_Pct, fills a Histogram_Drawing from the counts and draws it. The window becomes an MDI
 * child when a main window exists and is otherwise shown on its own.
 */
#include "views/overlap_histogram.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QSize>
#include <QString>
#include <QToolBar>

#include <algorithm>
#include <optional>

#include "engine/distributions.h"
#include "engine/stats.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/screen.h"
#include "views/histogram_drawing.h"
#include "views/histogram_frm.h"

namespace olpra {

Histogram_Window* Show_Histogram(Program_State& State, const Overlap_Command_Inputs& Command,
                                 const Result_Services& Services) {
    // The hourglass lives until Show_Histogram returns, so it also covers the drawing;
    // Evaluate_Result_Command resets it before it shows a refusal.
    std::optional<platform::Hourglass> Wait;
    Wait.emplace();
    if (!Evaluate_Result_Command(State, Command, Wait)) {
        return nullptr;
    }
    return Open_Histogram(State, Command.Source, Command.Inputs, Services);
}

Histogram_Window* Open_Histogram(Program_State& State, const Overlap_Source& Source,
                                 const Overlap_Inputs& Inputs, const Result_Services& Services) {
    if (State.Spacing.Spc_Type == Single_Head) {
        // The evaluation leaves a single head without statistics; the
        // classes are fractions of its mean.
        Calc_Grid_Stats(State.Grid, State.Stats, State.Hist);
    }
    // On, the classes are absolute rates; off, they are deviations around the mean.
    const bool Absolute = State.Settings.Hist_Pct;
    Histogram_Drawing D;
    Histogram_Window* Form = nullptr;
    // Each branch fills State.Hist before the window is constructed, because the constructor's
    // Take_Snapshot copies Hist_Cells and Hist_Top when the window's options keep the histogram
    // range.
    if (Absolute) {
        Calc_Histogram_Abs(State.Grid, State.Stats, State.Hist);
        D.Kind = Histogram_Kind::Absolute;
        // The window's load takes the snapshot with the class range.
        Form = new HistogramA_Frm(State, Services, Source, Inputs);
    } else {
        Calc_Histogram_Pct(State.Grid, State.Stats, State.Hist);
        D.Kind = Histogram_Kind::Deviation;
        Form = new Histogram_Frm(State, Services, Source, Inputs);
    }
    // Only the window of absolute classes names a Double Row's offset and
    // pattern width.
    Form->setWindowTitle(
        Result_Caption(State, "Hist. - ", Form->Snapshot, Form->Own_Pattern_Width, Absolute));

    // The drawing reads the classes just computed into State.Hist, so these lines must follow the
    // Calc_Histogram call above.
    D.Classes = State.Hist.Hist_Classes;
    D.Max = State.Hist.Hist_Max;
    D.Cells = State.Hist.Hist_Cells;
    D.Top = State.Hist.Hist_Top;
    D.Depth_Format = State.Units.Cur_Units.Depth_Format;
    Draw_Histogram(*Form->Pic_Histogram, D);
    Form->Lbl_Stats->setText(QString::fromStdString(
        Histogram_Stats_Line(State.Stats.Stat_Mean, State.Units.Cur_Units.Depth_Format,
                             State.Units.Cur_Units.Rate_Unit, State.Reports.Assumed_Arc)));

    // A fixed outer size of 7905 x 5000 twips, placed 300 twips below the top of the client area
    // under a main window; without one, only the size is applied.
    const QSize Outer(platform::Twips_To_Pixels_X(7905), platform::Twips_To_Pixels_Y(5000));
    if (Services.Main != nullptr) {
        QMdiSubWindow* Sub = Services.Main->Show_Child(Form);
        Sub->setGeometry(0, platform::Twips_To_Pixels_Y(300), Outer.width(), Outer.height());
    } else {
        Form->resize(Outer);
        Form->show();
    }
    // The label is resized only once the window has its final width, and it fills what the toolbar
    // leaves. The minimum of 1 keeps the width positive when the window is narrower than the
    // toolbar.
    Form->Lbl_Stats->resize(std::max(1, Form->width() - Form->Toolbar1->width()),
                            Form->Lbl_Stats->height());
    return Form;
}

} // namespace olpra
