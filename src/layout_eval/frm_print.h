// The layout reports' print dialog: which reports to print, whether the
// densogram numbers the heads, and the sub-heading.
#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

#include "common/state.h"
#include "reports/print_run.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace olpra {

namespace platform {
class Canvas;
}

// What a print run needs of the layout window.
struct Layout_Print_Services {
    // Empty: the default printer.
    Make_Printer_Fn Make_Printer;
    // The window's grid-size caption.
    QString Grid_Caption;
    // Hides the window's SC command.
    std::function<void()> Hide_SC;
};

// The reports a run prints; they print in this order whatever order they
// were ticked in.
struct Layout_Print_Choice {
    bool Sprinkler_List = false;
    bool Layout = false;
    bool Grid_Listing = false;
    bool Densogram = false;
};

// The sprinkler list as a job of its own: the layout header, the table in
// the report scale, the end of the document.  A header that failed ends it
// there; a printer failing later is reported once and ends the job.
void Print_Sprinkler_List(platform::Canvas& Printer, Program_State& State);

// Prints the chosen reports, each as its own job on the one printer of the
// run, naming each on Status first.  A report whose printer fails is reported
// once; the next report tries the printer again.
void Run_Layout_Print(Program_State& State, const Layout_Print_Choice& Choice,
                      const Layout_Print_Services& Services,
                      const std::function<void(const QString&)>& Status);

class Frm_Print : public QDialog {
    Q_OBJECT
public:
    Frm_Print(Program_State& State, Layout_Print_Services Services, QWidget* Parent = nullptr);

    // 0 identify heads, 1 sprinkler list, 2 densogram, 3 grid listing,
    // 4 layout.
    std::array<QCheckBox*, 5> Chk_Prnt{};
    QFrame* Line1 = nullptr;
    QLabel* Lbl_Sub = nullptr;
    QLineEdit* Txt_Heading = nullptr;
    QPushButton* Cmd_Print = nullptr;
    QLabel* Lbl_Status = nullptr;

    void Cmd_Print_Click();
    // True while a Print run lasts.
    bool Running() const { return Running_; }
    // Closing leaves without printing, but not while a run lasts.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    Program_State& State_;
    Layout_Print_Services Services_;
    bool Running_ = false;
};

// Shows the dialog modally until its Print run ends or it is closed.
void Show_Frm_Print(Program_State& State, const Layout_Print_Services& Services, QWidget* Parent);

} // namespace olpra
