/*
 * Builds the field-area plot window and the overlap window's command that opens it. Show_Plot
 * evaluates the spacing through Evaluate_Result_Command and sorts the grid's values relative to
 * the mean into the shared State.Hist.Hist_Classes. Only then does it construct a Plot_Frm, whose
 * constructor copies those sorted values into Plot_Values for the mouse read-out. Mouse moves over
 * the picture reach Pic_Plot_MouseMove through eventFilter, which converts between device and plot
 * coordinates to place a label. Printing goes through Result_Frm, which calls Recompute_Own to
 * sort the values again before Print_Report whenever the evaluation is rebuilt.
 */
#include "views/plot_frm.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "common/spacing_names.h"
#include "engine/distributions.h"
#include "engine/stats.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/screen.h"
#include "reports/field_area_report.h"
#include "reports/report_frame.h"
#include "views/field_area_plot.h"

namespace olpra {

namespace {

// The menu caption and two toolbar buttons, whose keys Result_Frm::Toolbar1_ButtonClick maps to
// copy and print. Keeps_SC_Pct makes the snapshot and each print use the SC window in force at
// evaluation. With Restore_When_Fresh off, a print reuses the current evaluation while the window
// has not been deactivated.
Result_Frame_Options Plot_Options() {
    Result_Frame_Options O;
    O.Menu_Caption = QStringLiteral("&Plot");
    O.Buttons = {
        {QStringLiteral("Copy to Clipboard"), QStringLiteral("Copy to Clipboard"),
         Result_Icon::Copy},
        {QStringLiteral("Print"), QStringLiteral("Print"), Result_Icon::Print},
    };
    O.Keeps_SC_Pct = true;
    O.Restore_When_Fresh = false;
    return O;
}

// Drops trailing blanks and NUL characters from a fixed-width record field, so "ROTOR  " becomes
// "ROTOR"; an all-blank field becomes empty.
std::string Trimmed(std::string_view Text) {
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\0')) {
        Text.remove_suffix(1);
    }
    return std::string(Text);
}

// Sorts the evaluated pattern's cells relative to its mean into
// Hist_Classes.  The plot needs the mean of every type: a Single Head
// evaluation, which computes no statistics, gets them here, with its SC as
// every evaluation keeps it.
void Sort_Plot_Values(Program_State& State) {
    if (State.Spacing.Spc_Type == Single_Head) {
        Calc_Grid_Stats(State.Grid, State.Stats, State.Hist);
        Compute_Overlap_SC(State);
    }
    Sort_Grid_Values(State.Grid, State.Stats, State.Hist);
}

} // namespace

// Built like Result_Caption without the Double Row extras. It gives the type name, the head and
// lateral spacing to one decimal, the offset distance for Offset only, then the trimmed sprinkler,
// model and nozzle with the pressure in the current units.
QString Plot_Caption(const Program_State& State, const Overlap_Context& Snapshot) {
    const std::int16_t Type = Snapshot.Spc_Type;
    std::string Text = "Plot - " + Spc_Type_Name(Type, Snapshot.Repeat_Offset) + " " +
                       Format_Pattern(Snapshot.Head_Spc, "##0.0") + " x " +
                       Format_Pattern(Snapshot.Lat_Spc, "##0.0");
    if (Type == Offset) {
        Text += " x " + Format_Pattern(Snapshot.Offset_Dist, "##0.0");
    }
    const Test_Info_Rec& R = State.Cur_Test;
    Text += " (" + Trimmed(R.Get(Test_Field::Sprinkler_Name)) + " " +
            Trimmed(R.Get(Test_Field::Sprinkler_Model)) + " " +
            Trimmed(R.Get(Test_Field::Nozzle_Size)) + " @ " +
            Pressure_Text(R, State.Units.Cur_Units, "##0.0") + ")";
    return QString::fromStdString(Cp1252_To_Utf8(Text)); // record fields are code page 1252
}

Plot_Frm::Plot_Frm(Program_State& State, Result_Services Services, Overlap_Source Source,
                   Overlap_Inputs Inputs, QWidget* Parent)
    : Result_Frm(State, std::move(Services), std::move(Source), std::move(Inputs), Plot_Options(),
                 Parent) {
    // New_Result_Picture installs this window as the picture's event filter, so the picture's
    // mouse moves arrive in eventFilter.
    Pic_Plot = New_Result_Picture(this, Twips_Rect(120, 600, 7575, 3855));
    Pic_Plot->Set_Font_Name(QStringLiteral("Arial"));
    Pic_Plot->Set_Font_Size(8.25);
    // The read-out label is a child of the picture, so its positions are in the picture's device
    // pixels; it starts hidden.
    Lbl_Amt = New_Read_Out_Label(Pic_Plot);
    Lbl_Amt->setText(QStringLiteral("0.00"));
    Lbl_Amt->adjustSize();

    Lbl_Stats = new QLabel(this);
    QFont Stats_Font(QStringLiteral("MS Sans Serif"));
    Stats_Font.setPointSizeF(9.75);
    Lbl_Stats->setFont(Stats_Font);
    Lbl_Stats->setGeometry(Toolbar1->width(), 0, platform::Twips_To_Pixels_X(5775),
                           platform::Twips_To_Pixels_Y(420));

    // The read-out's own copy of the sorted values.
    const std::vector<float>& Sorted = State_.Hist.Hist_Classes;
    // Hist_Classes is used from entry 1, so a vector of n+1 entries gives n points: a size of 101
    // gives Plot_Count 100 and Plot_Values entries 1 to 100. An empty vector gives no points.
    Plot_Count = Sorted.empty() ? 0 : static_cast<std::int32_t>(Sorted.size() - 1);
    Plot_Values.assign(static_cast<std::size_t>(Plot_Count) + 1, 0.0f);
    for (std::int32_t K = 1; K <= Plot_Count; ++K) {
        Plot_Values[static_cast<std::size_t>(K)] = Sorted[static_cast<std::size_t>(K)];
    }
}

Plot_Frm::~Plot_Frm() = default;

// Result_Frm::Print_Result calls this after it evaluates again, so the print finds the values
// sorted as the command left them.
void Plot_Frm::Recompute_Own() {
    Sort_Plot_Values(State_);
}

void Plot_Frm::Print_Report(const Overlap_Inputs& Inputs) {
    (void)Inputs;
    // Open_Report_Printer takes the window title and the shell's current folder, and names the
    // printed documents after this key.
    std::unique_ptr<platform::Canvas> Printer =
        Open_Report_Printer(QStringLiteral("overlap-distribution-curve"));
    // The page names a Single Row's spacing as typed.
    const Typed_Spacing_Order Typed(State_.Spacing);
    Print_Distribution_Curve(*Printer, State_);
}

platform::Picture_Box* Plot_Frm::Copy_Source() {
    return Pic_Plot;
}

bool Plot_Frm::eventFilter(QObject* Watched, QEvent* Event) {
    // Only mouse moves over the plot are consumed here; every other event goes on to Result_Frm's
    // filter.
    if (Watched == Pic_Plot && Event->type() == QEvent::MouseMove) {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        // Converts the device position into the user coordinates that the plot drawing set on the
        // picture.
        const QPointF User = Pic_Plot->From_Device(Mouse->position());
        Pic_Plot_MouseMove(User.x(), User.y());
        return true;
    }
    return Result_Frm::eventFilter(Watched, Event);
}

void Plot_Frm::Pic_Plot_MouseMove(double X, double Y) {
    // The label follows the pointer: half its width to the right, one
    // height below.
    const QPointF At = Pic_Plot->To_Device({X, Y});
    Lbl_Amt->move(static_cast<int>(std::lround(At.x() + Lbl_Amt->width() / 2.0)),
                  static_cast<int>(std::lround(At.y() + Lbl_Amt->height())));
    // With no catch spacing in the profile, the label follows the pointer but keeps its text and
    // visibility.
    if (State_.Profile.Catch_Spc == 0) {
        return;
    }
    // Maps the X coordinate to a point index among the Plot_Count values; outside them there is
    // none, and the label hides.
    const std::optional<std::int32_t> K = Plot_Readout_Point(X, Plot_Count);
    if (!K) {
        Lbl_Amt->hide();
        return;
    }
    // The value is shown to two decimals. adjustSize fits the label to the new text, and raise
    // keeps it above the picture's drawing.
    Lbl_Amt->setText(QString::fromStdString(
        Format_Pattern(static_cast<double>(Plot_Values[static_cast<std::size_t>(*K)]), "0.00")));
    Lbl_Amt->adjustSize();
    Lbl_Amt->show();
    Lbl_Amt->raise();
}

Plot_Frm* Show_Plot(Program_State& State, const Overlap_Command_Inputs& Command,
                    const Result_Services& Services) {
    std::optional<platform::Hourglass> Wait;
    Wait.emplace();
    if (!Evaluate_Result_Command(State, Command, Wait)) {
        return nullptr;
    }
    Sort_Plot_Values(State);
    // Fewer than two entries means no cell beyond entry 0, so no window opens and no message is
    // shown.
    if (State.Hist.Hist_Classes.size() < 2) {
        return nullptr;
    }

    // The constructor copies Hist_Classes, so the sort above must come first.
    auto* Form = new Plot_Frm(State, Services, Command.Source, Command.Inputs);
    Form->setWindowTitle(Plot_Caption(State, Form->Snapshot));
    Draw_Field_Area_Plot(*Form->Pic_Plot, State.Hist.Hist_Classes);
    Form->Lbl_Stats->setText(QString::fromStdString(Cp1252_To_Utf8(
        Plot_Stats_Text(State.Stats.Stat_Mean, State.Units.Cur_Units, State.Reports.Assumed_Arc))));

    // The same outer rectangle as the histogram window: 7905 x 5000 twips at 300 from the top.
    // Without a main window, only its size applies.
    const QRect Outer = Twips_Rect(0, 300, 7905, 5000);
    if (Services.Main != nullptr) {
        QMdiSubWindow* Sub = Services.Main->Show_Child(Form);
        Sub->setGeometry(Outer);
    } else {
        Form->resize(Outer.size());
        Form->show();
    }
    // Resized after the window has its final width; it takes what the toolbar leaves, at least 1
    // pixel.
    Form->Lbl_Stats->resize(std::max(1, Form->width() - Form->Toolbar1->width()),
                            Form->Lbl_Stats->height());
    return Form;
}

} // namespace olpra
