/*
 * Prints the layout's reports and offers the dialog that chooses them. Run_Layout_Print runs the
 * chosen reports in a fixed order: sprinkler list, layout drawing, grid listing, densogram. Each
 * runs inside Guarded, so a failure in one does not stop the rest. Frm_Print places its widgets in
 * twips and writes the head-identification flag and sub-heading into the program state. It then
 * runs the print, showing each step's status. A Running_ flag, set for the whole run, turns away a
 * second click, Escape and closing until the run ends and the dialog closes itself.
 */
#include "layout_eval/frm_print.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <utility>

#include "common/cp1252.h"
#include "layout_eval/layout_densogram_report.h"
#include "layout_eval/layout_drawing_report.h"
#include "layout_eval/layout_listing_report.h"
#include "layout_eval/layout_report_header.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/running_command.h"
#include "platform/screen.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

// Converts a rectangle given in twips into screen pixels, as every widget placement below does.
QRect Twips(int Left, int Top, int Width, int Height) {
    return platform::Twips_To_Pixels(QRect(Left, Top, Width, Height));
}

// Runs one report; a failure that escapes it is reported as the reports
// report their own, so that the next report still runs.
void Guarded(platform::Canvas& Printer, Program_State& State, const std::function<void()>& Report) {
    // A printer failure is reported with the program state; any other exception's text is read in
    // the local 8-bit encoding.
    try {
        Report();
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Failure(Printer, State);
    } catch (const std::exception& Error) {
        Report_Other_Failure(Printer, QString::fromLocal8Bit(Error.what()));
    }
}

} // namespace

void Print_Sprinkler_List(platform::Canvas& Printer, Program_State& State) {
    Print_Layout_Header(Printer, State);
    // The header runs outside Guarded; when it has set Print_Err, the table and the document's end
    // are skipped.
    if (State.Reports.Print_Err) {
        return;
    }
    Guarded(Printer, State, [&] {
        Printer.Scale_Corners(-5, 0, 90, 75);
        Print_Sprinkler_Table(Printer, State);
        Printer.End_Doc();
    });
}

void Run_Layout_Print(Program_State& State, const Layout_Print_Choice& Choice,
                      const Layout_Print_Services& Services,
                      const std::function<void(const QString&)>& Status) {
    // Run_Status shows each step's text through Status, and this run's Status lets events through.
    const Run_Status Show(Status);
    Run_Printer Printer(Services.Make_Printer);
    // Each report is a document of its own, named after it where the
    // printer writes files, and starts from a new printer's settings.
    if (Choice.Sprinkler_List) {
        Show("Printing Sprinkler List...");
        Printer.Next_Report(QStringLiteral("layout-sprinkler-list"));
        Print_Sprinkler_List(Printer(), State);
    }
    if (Choice.Layout) {
        Show("Printing Layout...");
        Printer.Next_Report(QStringLiteral("layout-drawing"));
        Guarded(Printer(), State, [&] { Print_Layout(Printer(), State, Services.Grid_Caption); });
    }
    if (Choice.Grid_Listing) {
        Show("Printing Grid Listing...");
        Printer.Next_Report(QStringLiteral("layout-grid-listing"));
        Guarded(Printer(), State, [&] { Print_Layout_Listing(Printer(), State); });
    }
    if (Choice.Densogram) {
        Show("Printing Densogram...");
        Printer.Next_Report(QStringLiteral("layout-densogram"));
        // An empty Hide_SC is swapped for a no-op, so the densogram report can always call it.
        const std::function<void()> Hide_SC = Services.Hide_SC ? Services.Hide_SC : [] {};
        Guarded(Printer(), State, [&] { Print_Layout_Densogram(Printer(), State, Hide_SC); });
    }
}

// ---------------------------------------------------------------------------
// The dialog

Frm_Print::Frm_Print(Program_State& State, Layout_Print_Services Services, QWidget* Parent)
    : QDialog(Parent), State_(State), Services_(std::move(Services)) {
    setWindowTitle(QStringLiteral("Print"));
    // The small dialog font the twips layout is made for.
    QFont Form_Font(QStringLiteral("MS Sans Serif"));
    Form_Font.setPointSizeF(8.25);
    setFont(Form_Font);
    setSizeGripEnabled(false);
    setFixedSize(platform::Twips_To_Pixels_X(3240), platform::Twips_To_Pixels_Y(3960));

    const auto Box = [this](const char* Caption, int Left, int Top, int Width) {
        auto* B = new QCheckBox(QString::fromLatin1(Caption), this);
        B->setGeometry(Twips(Left, Top, Width, 255));
        // A caption wider than its box in this font still shows whole.
        B->resize(std::max(B->width(), B->sizeHint().width()), B->height());
        return B;
    };
    // The array's index is not the place on screen. Index 1 is the list, 4 the layout, 3 the
    // listing, 2 the densogram and 0 identify heads. Cmd_Print_Click reads the boxes by these
    // indices.
    Chk_Prnt[1] = Box("&Sprinkler List", 840, 120, 1575);
    Chk_Prnt[4] = Box("&Layout", 840, 480, 1695);
    Chk_Prnt[3] = Box("&Grid Listing", 840, 840, 1575);
    Chk_Prnt[2] = Box("&Densogram", 840, 1200, 1695);

    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    const QPoint From = platform::Twips_To_Pixels(QPoint(360, 1680));
    const QPoint To = platform::Twips_To_Pixels(QPoint(2880, 1680));
    // The rule is 2 pixels tall, one pixel above the converted height, and its width counts both
    // end points. For example, x from 24 to 192 gives 169 pixels.
    Line1->setGeometry(From.x(), From.y() - 1, To.x() - From.x() + 1, 2);

    Chk_Prnt[0] = Box("&Identify Sprinkler Heads", 480, 1800, 2535);

    Lbl_Sub = new QLabel(QStringLiteral("Sub-&Heading"), this);
    Lbl_Sub->setGeometry(Twips(720, 2280, 1695, 255));
    Txt_Heading = new QLineEdit(this);
    Txt_Heading->setGeometry(Twips(120, 2520, 3015, 285));
    Lbl_Sub->setBuddy(Txt_Heading);

    Cmd_Print = new QPushButton(QStringLiteral("&Print"), this);
    Cmd_Print->setGeometry(Twips(2160, 2880, 975, 375));
    Cmd_Print->setDefault(true);
    Cmd_Print->setAutoDefault(true);
    connect(Cmd_Print, &QPushButton::clicked, this, [this] { Cmd_Print_Click(); });

    Lbl_Status = new QLabel(this);
    Lbl_Status->setGeometry(Twips(120, 3480, 3015, 255));

    // Top to bottom, as on screen.
    QWidget::setTabOrder(Chk_Prnt[1], Chk_Prnt[4]);
    QWidget::setTabOrder(Chk_Prnt[4], Chk_Prnt[3]);
    QWidget::setTabOrder(Chk_Prnt[3], Chk_Prnt[2]);
    QWidget::setTabOrder(Chk_Prnt[2], Chk_Prnt[0]);
    QWidget::setTabOrder(Chk_Prnt[0], Txt_Heading);
    QWidget::setTabOrder(Txt_Heading, Cmd_Print);
}

void Frm_Print::Cmd_Print_Click() {
    // The run lets the screen repaint between reports: a click that gets
    // through then must not start a second run.
    if (Running_) {
        return;
    }
    Running_ = true;
    Cmd_Print->setEnabled(false);
    // The status callback lets events through, and the dialog may be destroyed meanwhile. The
    // guarded pointer lets the callback and the code after the run notice that.
    QPointer<Frm_Print> Self(this);

    // Any state other than unchecked counts as checked.
    State_.Layout.Identify_Heads = Chk_Prnt[0]->checkState() != Qt::Unchecked;
    // The sub-heading is kept in Windows-1252, the reports' code page, not in the widget's UTF-8.
    State_.Reports.Report_Sub_Head = Utf8_To_Cp1252(Txt_Heading->text().toStdString());
    Layout_Print_Choice Choice;
    Choice.Sprinkler_List = Chk_Prnt[1]->isChecked();
    Choice.Layout = Chk_Prnt[4]->isChecked();
    Choice.Grid_Listing = Chk_Prnt[3]->isChecked();
    Choice.Densogram = Chk_Prnt[2]->isChecked();

    {
        // Nothing else starts or closes meanwhile.
        const platform::Running_Command Running(this);
        Run_Layout_Print(State_, Choice, Services_, [Self](const QString& Text) {
            if (!Self.isNull()) {
                Self->Lbl_Status->setText(Text);
            }
            QCoreApplication::processEvents();
        });
    }
    if (Self.isNull()) {
        // The dialog is gone, so no member may be touched.
        return;
    }
    Running_ = false;
    // A finished run closes the dialog as accepted, even if no report was chosen.
    done(QDialog::Accepted);
}

void Frm_Print::closeEvent(QCloseEvent* Event) {
    // A run under way finishes first; it closes the dialog itself.
    if (Running_) {
        Event->ignore();
        return;
    }
    QDialog::closeEvent(Event);
}

void Frm_Print::reject() {
    // Escape and the other reject paths do nothing while a run is under way.
    if (!Running_) {
        QDialog::reject();
    }
}

void Show_Frm_Print(Program_State& State, const Layout_Print_Services& Services, QWidget* Parent) {
    // The dialog lives on the stack for the modal run, so its Running_ guard and QPointer cover
    // its whole lifetime.
    Frm_Print Dialog(State, Services, Parent);
    platform::Ui().Run_Modal(Dialog);
}

} // namespace olpra
