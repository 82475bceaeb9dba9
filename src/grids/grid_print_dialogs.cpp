/*
 * Two print dialogs built on Print_Options_Dialog, each with widgets placed at fixed twip
 * positions. A Print click copies the ticked reports, the sub-heading, the grid path and the
 * services into a run record. It then passes a lambda that starts Run_Grid_File_Print or
 * Run_Audit_Print to Run_Print, and hides the dialog only when the run goes through. Running_
 * makes any click during a run do nothing. Print_Grid_File also filters keys on its two report
 * boxes so that Enter ticks them, and it sets Dialog_Return when it is closed while no run is
 * going.
 */
#include "grids/grid_print_dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "platform/screen.h"

namespace olpra {

// ---------------------------------------------------------------------------
// The grid file's print options

Print_Grid_File::Print_Grid_File(Program_State& State, QWidget* Parent)
    : Print_Options_Dialog(State, Parent) {
    setWindowTitle(QStringLiteral("Print"));
    // The dialog's size is fixed, converted from twips to pixels on each axis.
    setFixedSize(platform::Twips_To_Pixels_X(4230), platform::Twips_To_Pixels_Y(2985));

    Frame1 = new QGroupBox(QStringLiteral("Print Reports"), this);
    Frame1->setGeometry(Twips(120, 120, 2175, 1095));
    Chk_Prt_Grid = new QCheckBox(QStringLiteral("Print &Grid"), Frame1);
    Chk_Prt_Grid->setGeometry(Twips(240, 360, 1455, 255));
    Chk_Prt_Dens = new QCheckBox(QStringLiteral("Print &Densogram"), Frame1);
    Chk_Prt_Dens->setGeometry(Twips(240, 720, 1695, 255));
    Fit_Boxes(Frame1, {Chk_Prt_Grid, Chk_Prt_Dens});
    // The filter lets eventFilter see key presses on both report boxes before the boxes or the
    // default button do.
    for (QCheckBox* B : {Chk_Prt_Grid, Chk_Prt_Dens}) {
        B->installEventFilter(this);
    }

    // The sub-heading label and box come from the base class; here they are only placed below the
    // report frame.
    Lbl_Sub_Head->setGeometry(Twips(120, 1320, 3975, 255));
    Txt_Sub_Head->setGeometry(Twips(120, 1560, 3975, 285));
    // Status_Label hands this label to the base class, which shows the run's status text in it.
    Lbl_Print_Status = new QLabel(this);
    Lbl_Print_Status->setGeometry(Twips(120, 1980, 3975, 255));
    // Print is the default button: Enter on a report box turns the box over
    // instead.
    Cmd_Print->setGeometry(Twips(3360, 2460, 735, 375));

    // Tab order: sub-heading, grid box, densogram box, then Print.
    QWidget::setTabOrder(Txt_Sub_Head, Chk_Prt_Grid);
    QWidget::setTabOrder(Chk_Prt_Grid, Chk_Prt_Dens);
    QWidget::setTabOrder(Chk_Prt_Dens, Cmd_Print);
}

void Print_Grid_File::Chk_KeyPress(QCheckBox* Box) {
    Box->setChecked(!Box->isChecked());
}

// Return or Enter on either report box toggles that box and is consumed, so it never reaches the
// default Print button. Every other event, and every other watched object, goes to the base
// filter.
bool Print_Grid_File::eventFilter(QObject* Watched, QEvent* Event) {
    if ((Watched == Chk_Prt_Grid || Watched == Chk_Prt_Dens) && Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            Chk_KeyPress(static_cast<QCheckBox*>(Watched));
            return true;
        }
    }
    return Print_Options_Dialog::eventFilter(Watched, Event);
}

// Closing while no run is going sets Dialog_Return to 2. A close during a run leaves that value as
// it is.
void Print_Grid_File::closeEvent(QCloseEvent* Event) {
    if (!Running_) {
        State_.Shell.Dialog_Return = 2;
    }
    Print_Options_Dialog::closeEvent(Event);
}

// A click that arrives while a run is going is ignored, so two runs never overlap.
void Print_Grid_File::Cmd_Print_Click() {
    if (Running_) {
        return;
    }
    Grid_File_Print_Run Run;
    Run.Grid = Chk_Prt_Grid->isChecked();
    Run.Densogram = Chk_Prt_Dens->isChecked();
    Run.Sub_Head = Sub_Head_Text();
    Run.Grid_Path = Grid_Path;
    Run.Make_Printer = Services.Make_Printer;
    // The lambda captures this, so status text from the run goes to this dialog's status label
    // through Show_Status.
    Run.Status = [this](const QString& Text) { Show_Status(Text); };
    Run.Print = Services.Reports;

    // When Run_Print reports false, the dialog stays open and visible.
    if (!Run_Print([&] { Run_Grid_File_Print(State_, Run); })) {
        return;
    }
    Hide_Print_Dialog();
}

// ---------------------------------------------------------------------------
// The audit's reports

Print_Grid_Opts::Print_Grid_Opts(Program_State& State, QWidget* Parent)
    : Print_Options_Dialog(State, Parent) {
    setWindowTitle(QStringLiteral("Grid"));
    setFixedSize(platform::Twips_To_Pixels_X(4230), platform::Twips_To_Pixels_Y(3945));

    Lbl_Sub_Head->setGeometry(Twips(120, 2280, 3975, 255));
    Txt_Sub_Head->setGeometry(Twips(120, 2520, 3975, 285));
    Frm_Prt_Option = new QGroupBox(QStringLiteral("Print Reports"), this);
    Frm_Prt_Option->setGeometry(Twips(120, 120, 2175, 1935));
    // Box makes a check box inside the report frame at the shared left edge of 240 twips; only its
    // top and size vary.
    const auto Box = [this](const char* Caption, int Top, int Width, int Height) {
        auto* B = new QCheckBox(QString::fromLatin1(Caption), Frm_Prt_Option);
        B->setGeometry(Twips(240, Top, Width, Height));
        return B;
    };
    Chk_Grid_List = Box("&Grid Listing", 360, 1455, 255);
    Chk_Densogram = Box("&Densogram", 720, 1335, 255);
    Chk_Histogram = Box("&Histogram", 1080, 1575, 255);
    Chk_Sld_Window = Box("&Sliding Window", 1440, 1815, 375);
    Fit_Boxes(Frm_Prt_Option, {Chk_Grid_List, Chk_Densogram, Chk_Histogram, Chk_Sld_Window});

    Cmd_Print->setGeometry(Twips(3360, 3480, 735, 375));
    Lbl_Prt_Status = new QLabel(this);
    Lbl_Prt_Status->setGeometry(Twips(120, 3000, 3975, 255));

    // Tab order: sub-heading, the four report boxes from top to bottom, then Print.
    QWidget::setTabOrder(Txt_Sub_Head, Chk_Grid_List);
    QWidget::setTabOrder(Chk_Grid_List, Chk_Densogram);
    QWidget::setTabOrder(Chk_Densogram, Chk_Histogram);
    QWidget::setTabOrder(Chk_Histogram, Chk_Sld_Window);
    QWidget::setTabOrder(Chk_Sld_Window, Cmd_Print);
}

void Print_Grid_Opts::Cmd_Print_Click() {
    if (Running_) {
        return;
    }
    Audit_Print_Run Run;
    Run.Reports.Grid_List = Chk_Grid_List->isChecked();
    Run.Reports.Densogram = Chk_Densogram->isChecked();
    Run.Reports.Histogram = Chk_Histogram->isChecked();
    Run.Reports.Sld_Window = Chk_Sld_Window->isChecked();
    Run.Sub_Head = Sub_Head_Text();
    Run.Grid_Path = Grid_Path;
    Run.Make_Printer = Services.Make_Printer;
    Run.Status = [this](const QString& Text) { Show_Status(Text); };
    Run.Print = Services.Reports;

    // End is value-initialised and set only inside the lambda, so it is read only after Run_Print
    // says the run went through.
    Grid_Print_End End{};
    if (!Run_Print([&] { End = Run_Audit_Print(State_, Run); })) {
        return;
    }
    // With no report ticked, the dialog stays open so that one can be ticked.
    if (End == Grid_Print_End::Nothing_Ticked) {
        return;
    }
    Hide_Print_Dialog();
}

} // namespace olpra
