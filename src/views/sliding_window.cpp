/*
 * The sliding-window result window: a result frame with only a Print button, and three frames,
 * each showing one window size's statistics table, a square sketching the area that size covers,
 * and its row and column counts. Show_Sched_Coeff evaluates the overlap command and opens the
 * window. It then computes the three sizes one after another from copies of the grid, spacing,
 * record, units and statistics, drawing each size and letting the window repaint before the next.
 * Only after the last size does it write the statistics and table into the shared state and hand
 * the table to the window through Take_Table, which enables printing.
 */
#include "views/sliding_window.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QToolBar>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "common/spacing_names.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/running_command.h"
#include "platform/screen.h"
#include "reports/window_summary.h"
#include "views/sliding_window_view.h"

namespace olpra {

namespace {

const QColor Light_Grey(192, 192, 192);

// No copy item. Keeps_SC_Pct off, so a print uses the SC percentage current at print time.
// Restore_When_Fresh off, so a fresh window prints from the shared results.
Result_Frame_Options Sliding_Window_Options() {
    Result_Frame_Options O;
    O.Menu_Caption = QStringLiteral("&Sliding Window");
    O.Copy_Item = false;
    O.Buttons = {{QStringLiteral("Print"), QStringLiteral("Print"), Result_Icon::Print}};
    O.Keeps_SC_Pct = false;
    O.Restore_When_Fresh = false;
    return O;
}

QFont Sans_Serif(bool Bold) {
    QFont F(QStringLiteral("MS Sans Serif"));
    F.setPointSizeF(8.25);
    F.setBold(Bold);
    return F;
}

// Program text is kept in CP1252; Qt needs it converted to UTF-8 first.
QString Q(const std::string& Text) {
    return QString::fromStdString(Cp1252_To_Utf8(Text));
}

} // namespace

Sliding_Window::Sliding_Window(Program_State& State, Result_Services Services,
                               Overlap_Source Source, Overlap_Inputs Inputs, QWidget* Parent)
    : Result_Frm(State, std::move(Services), std::move(Source), std::move(Inputs),
                 Sliding_Window_Options(), Parent) {
    // Nothing to print until the command has handed over the table.
    Mnu_Print->setEnabled(false);
    Buttons[QStringLiteral("Print")]->setEnabled(false);

    setFont(Sans_Serif(true));
    setAutoFillBackground(true);
    QPalette Grey = palette();
    Grey.setColor(QPalette::Window, Light_Grey);
    setPalette(Grey);

    // Frame tops in twips, 1320 apart for frames 975 high. Index 0 is unused so that the controls
    // are numbered 1 to 3, as the size index passed to Compute_Slide_Size is.
    const std::array<int, 4> Tops{0, 600, 1920, 3240};
    for (std::size_t I = 1; I <= 3; ++I) {
        const int Top = Tops[I];
        auto* Frame = new QGroupBox(this);
        Frame->setGeometry(Twips_Rect(240, Top, 5895, 975));
        // Each frame and its companions stay hidden until their size has been computed.
        Frame->hide();
        Frm_Window_Size[I] = Frame;

        auto* Table = new platform::Picture_Box(Frame);
        Table->Back_Color = Light_Grey;
        Table->Set_Font_Name(QStringLiteral("Arial"));
        Table->Set_Font_Size(8.25);
        Table->Set_Font_Bold(false);
        // The table sits 120 twips in from the frame's left and 240 down, below its caption.
        const QRect Inside = Twips_Rect(120, 240, 5655, 615);
        Table->move(Inside.topLeft());
        Table->Set_Size(Inside.size());
        Table->Cls();
        Pic_Sched[I] = Table;

        auto* Square = new platform::Picture_Box(this);
        Square->Back_Color = palette().color(QPalette::Button);
        Square->Set_Font_Name(QStringLiteral("MS Sans Serif"));
        Square->Set_Font_Size(8.25);
        Square->Set_Font_Bold(false);
        // The square lines up with its frame's table (Top + 240) and sits right of the frame, with
        // the column count above it and the row count to its left.
        const QRect Area = Twips_Rect(6720, Top + 240, 615, 615);
        Square->move(Area.topLeft());
        Square->Set_Size(Area.size());
        Square->setToolTip(QStringLiteral("Area covered by sliding window"));
        Square->Cls();
        Square->hide();
        PIC_SW_Size[I] = Square;

        auto* Cols = new QLabel(this);
        Cols->setFont(Sans_Serif(false));
        Cols->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        Cols->setGeometry(Twips_Rect(6720, Top, 615, 255));
        Cols->hide();
        Lbl_SW_Cols[I] = Cols;

        auto* Rows = new QLabel(this);
        Rows->setFont(Sans_Serif(false));
        Rows->setAlignment(Qt::AlignRight | Qt::AlignTop);
        Rows->setGeometry(Twips_Rect(6240, Top + 480, 375, 255));
        Rows->hide();
        Lbl_SW_Rows[I] = Rows;
    }

    // Below the window's first visible area.
    Lbl_Spc_Type = new QLabel(this);
    Lbl_Spc_Type->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Lbl_Spc_Type->setAutoFillBackground(true);
    QPalette System = Lbl_Spc_Type->palette();
    System.setColor(QPalette::Window, QApplication::palette().color(QPalette::Base));
    System.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Text));
    Lbl_Spc_Type->setPalette(System);
    Lbl_Spc_Type->setGeometry(Twips_Rect(2280, 5640, 3615, 255));
    // The toolbar is kept above the controls created after it.
    Toolbar1->raise();
}

Sliding_Window::~Sliding_Window() = default;

// Until this runs, Own_Slide_Table holds nothing to print, so Print stays disabled.
void Sliding_Window::Take_Table(const Slide_Table_Array& Table) {
    Own_Slide_Table = Table;
    Mnu_Print->setEnabled(true);
    Buttons[QStringLiteral("Print")]->setEnabled(true);
}

void Sliding_Window::Print_Report(const Overlap_Inputs& Inputs) {
    (void)Inputs;
    // The report prints the shared table: this window's sizes go back into
    // it, whatever later runs wrote there.
    Slide_Table_Array& Shared = State_.Reports.Slide_Table;
    // Sizes 1 to 3 by values 1 to 4 are copied; index 0 of either dimension is left as the shared
    // table has it.
    for (std::size_t K = 1; K <= 3; ++K) {
        for (std::size_t Q = 1; Q <= 4; ++Q) {
            Shared[K][Q] = Own_Slide_Table[K][Q];
        }
    }
    std::unique_ptr<platform::Canvas> Printer =
        Open_Report_Printer(QStringLiteral("overlap-sliding-window"));
    Print_Overlap_Window_Summary(*Printer, State_);
}

Sliding_Window* Show_Sched_Coeff(Program_State& State, const Overlap_Command_Inputs& Command,
                                 const Result_Services& Services) {
    std::optional<platform::Hourglass> Wait;
    Wait.emplace();
    // When refused, the reason has been shown and Wait already released.
    if (!Evaluate_Result_Command(State, Command, Wait)) {
        return nullptr;
    }

    // The window; its load takes the snapshot of what was just evaluated.
    QPointer<Sliding_Window> Form =
        new Sliding_Window(State, Services, Command.Source, Command.Inputs);
    // A 7685 by 4995 twip window placed 300 twips from the top of the main window's area.
    const QRect Outer = Twips_Rect(0, 300, 7685, 4995);
    if (Services.Main != nullptr) {
        Services.Main->Show_Child(Form)->setGeometry(Outer);
    } else {
        Form->resize(Outer.size());
        Form->show();
    }

    // The pattern width comes from the shared state, because the snapshot record does not hold it.
    QString Caption = Result_Caption(State, "SC - ", Form->Snapshot, State.Spacing.Pattern_Width);
    if (State.Reports.Assumed_Arc != 0) {
        Caption += QStringLiteral("    (Modified Arc)");
    }
    Form->setWindowTitle(Caption);
    const Overlap_Context& Shown = Form->Snapshot;
    Form->Lbl_Spc_Type->setText(Q(Format_Pattern(Shown.Head_Spc, "##0.0") + " x " +
                                  Format_Pattern(Shown.Lat_Spc, "##0.0") + " " +
                                  Spc_Type_Name(Shown.Spc_Type, Shown.Repeat_Offset)));

    // The searches work on the pattern as it stands now, whatever runs while
    // the window repaints between the sizes.
    const Grid_State Grid = State.Grid;
    // Each of these stays fixed across the three sizes even if the shared state changes while
    // events run.
    const Spacing_Inputs Spacing = State.Spacing;
    const Test_Info_Rec Test = State.Cur_Test;
    const Unit_Set Units = State.Units.Cur_Units;
    Stat_Results Stats = State.Stats;
    Slide_Table_Array Table{};
    // One cell's width, which the area text multiplies by the window's rows and columns.
    const float Cell = Slide_Cell_Width(Spacing.Head_Spc, Grid.Mirror_Cols, Grid.Grid_Cols);
    const QString Row_Tip =
        Q("Catchment spacing for rows: " + Format_Pattern(Grid.Row_Catch_Spc, "##0.00") +
          Units.Dist_Mark);
    const QString Col_Tip =
        Q("Catchment spacing for columns: " + Format_Pattern(Grid.Col_Catch_Spc, "##0.00") +
          Units.Dist_Mark);

    // Nothing else starts or closes while the sizes are computed.
    const platform::Running_Command Running(Form);
    for (std::size_t I = 1; I <= 3; ++I) {
        Form->Lbl_SW_Rows[I]->setToolTip(Row_Tip);
        Form->Lbl_SW_Cols[I]->setToolTip(Col_Tip);
        Form->Frm_Window_Size[I]->setTitle(Slide_Frame_Caption(Slide_Fractions[I - 1]));
        Compute_Slide_Size(Grid, Spacing, Test, Stats, Table, static_cast<int>(I));
        Draw_Slide_Table(*Form->Pic_Sched[I],
                         {Stats.Stat_Mean, Stats.Stat_SC, Stats.Dry_Mean, Stats.Wet_Mean}, Units);
        Form->Lbl_SW_Cols[I]->setText(QString::number(Stats.SC_Win_Cols));
        Form->Lbl_SW_Rows[I]->setText(QString::number(Stats.SC_Win_Rows));
        Form->Frm_Window_Size[I]->show();
        Draw_Slide_Area(*Form->PIC_SW_Size[I], Slide_Area_Text(Cell, Stats.SC_Win_Rows,
                                                               Stats.SC_Win_Cols, Units.Dist_Mark));
        Form->PIC_SW_Size[I]->show();
        Form->Lbl_SW_Cols[I]->show();
        Form->Lbl_SW_Rows[I]->show();

        // The window shows this size before the next is computed.
        QCoreApplication::processEvents();
        // The QPointer becomes null if the window was destroyed during the event processing; the
        // shared statistics and table are then left untouched.
        if (Form.isNull()) {
            return nullptr;
        }
    }

    // The shared statistics end up as the third size left them.
    State.Stats = Stats;
    State.Reports.Slide_Table = Table;
    Form->Take_Table(Table);
    return Form;
}

} // namespace olpra
