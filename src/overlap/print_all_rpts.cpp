/*
 * Builds a print dialog on Print_Options_Dialog, placing its controls from twip measures, and
 * prints the ticked overlap reports. The caller fills Services before Print is clicked.
 * Cmd_Print_Click copies the six ticks, the sub-heading and the window's inputs into an
 * Overlap_Print_Run and hands it to Run_Overlap_Print inside Run_Print. The dialog closes only
 * when the run finished with something ticked.
 */
#include "overlap/print_all_rpts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "platform/screen.h"

namespace olpra {

Print_All_Rpts::Print_All_Rpts(Program_State& State, QWidget* Parent)
    : Print_Options_Dialog(State, Parent) {
    setWindowTitle(QStringLiteral("Print"));
    // The dialog keeps one size, converted from twips for the screen.
    setFixedSize(platform::Twips_To_Pixels_X(4440), platform::Twips_To_Pixels_Y(4860));

    Lbl_Sub_Head->setGeometry(Twips(240, 3240, 3975, 255));
    Txt_Sub_Head->setGeometry(Twips(240, 3480, 3975, 285));

    Frm_Prt_Option = new QGroupBox(QStringLiteral("Print Reports"), this);
    Frm_Prt_Option->setGeometry(Twips(120, 120, 2175, 2895));
    // Each box is a child of the group box, so its Twips position is relative to the frame, and Qt
    // deletes it with the frame.
    const auto Box = [this](const char* Caption, int Top, int Width, int Height) {
        auto* B = new QCheckBox(QString::fromLatin1(Caption), Frm_Prt_Option);
        B->setGeometry(Twips(240, Top, Width, Height));
        return B;
    };
    Chk_Profile = Box("P&rofile", 360, 1095, 255);
    Chk_Grid_List = Box("&Grid Listing", 720, 1455, 255);
    Chk_Grid_Part = Box("&Grid Listing (Partial)", 1080, 1815, 255);
    Chk_Densogram = Box("&Densogram", 1440, 1335, 255);
    Chk_Histogram = Box("&Histogram", 1800, 1575, 255);
    Chk_Sld_Window = Box("&Sliding Window", 2160, 1815, 375);
    Fit_Boxes(Frm_Prt_Option, {Chk_Profile, Chk_Grid_List, Chk_Grid_Part, Chk_Densogram,
                               Chk_Histogram, Chk_Sld_Window});

    Cmd_Print->setGeometry(Twips(3480, 4320, 735, 375));

    Lbl_Prt_Status = new QLabel(this);
    Lbl_Prt_Status->setGeometry(Twips(360, 3840, 3735, 375));

    // The keyboard goes from the sub-heading through the reports to Print;
    // the partial listing comes last.
    QWidget::setTabOrder(Txt_Sub_Head, Chk_Profile);
    QWidget::setTabOrder(Chk_Profile, Chk_Grid_List);
    QWidget::setTabOrder(Chk_Grid_List, Chk_Densogram);
    QWidget::setTabOrder(Chk_Densogram, Chk_Histogram);
    QWidget::setTabOrder(Chk_Histogram, Chk_Sld_Window);
    QWidget::setTabOrder(Chk_Sld_Window, Cmd_Print);
    // Tab leaves the partial-listing box until after Print, although it sits third in the frame.
    QWidget::setTabOrder(Cmd_Print, Chk_Grid_Part);
}

Print_All_Rpts::~Print_All_Rpts() = default;

void Print_All_Rpts::Cmd_Print_Click() {
    // While Running_ is set, a second click does nothing.
    if (Running_) {
        return;
    }
    Overlap_Print_Run Run;
    Run.Reports.Profile = Chk_Profile->isChecked();
    Run.Reports.Grid_List = Chk_Grid_List->isChecked();
    Run.Reports.Grid_Part = Chk_Grid_Part->isChecked();
    Run.Reports.Densogram = Chk_Densogram->isChecked();
    Run.Reports.Histogram = Chk_Histogram->isChecked();
    Run.Reports.Sld_Window = Chk_Sld_Window->isChecked();
    Run.Sub_Head = Sub_Head_Text();
    // With no Read_Overlap given, the run keeps a default-constructed Command.
    if (Services.Read_Overlap) {
        Run.Command = Services.Read_Overlap();
    }
    Run.Make_Printer = Services.Make_Printer;
    // The lambda captures this, so the run reports each step on this dialog's status label.
    Run.Status = [this](const QString& Text) { Show_Status(Text); };
    Run.Print = Services.Reports;

    Overlap_Print_End End{};
    // A false result from Run_Print ends the click with the dialog left open. End is written
    // through the by-reference capture.
    if (!Run_Print([&] { End = Run_Overlap_Print(State_, Run); })) {
        return;
    }
    // With nothing ticked, the dialog stays open so a report can still be chosen.
    if (End == Overlap_Print_End::Nothing_Ticked) {
        return;
    }
    Hide_Print_Dialog();
}

} // namespace olpra
