// The layout reports' print dialog: which reports to print, whether the
// densogram numbers the heads, and the sub-heading.
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

#include "common/state.h"
#include "reports/print_run.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace olpra {

// What a print run needs of the layout window.
struct Layout_Print_Services {
    // Empty: the default printer.
    Make_Printer_Fn Make_Printer;
    // The window's grid-size caption.
    QString Grid_Caption;
    // Hides the window's SC command.
    std::function<void()> Hide_SC;
};

class Frm_Print : public QDialog {
    Q_OBJECT
public:
    Frm_Print(Program_State& State, Layout_Print_Services Services, QWidget* Parent = nullptr);

    // 0 identify heads, 1 sprinkler list, 2 densogram, 3 grid listing,
    // 4 layout.
    std::array<QCheckBox*, 5> Chk_Prnt{};
    QLabel* Lbl_Sub = nullptr;
    QLineEdit* Txt_Heading = nullptr;
    QPushButton* Cmd_Print = nullptr;
    QLabel* Lbl_Status = nullptr;

    void Cmd_Print_Click();

private:
    Program_State& State_;
    Layout_Print_Services Services_;
    bool Running_ = false;
};

// Shows the dialog modally until its Print run ends or it is closed.
void Show_Frm_Print(Program_State& State, const Layout_Print_Services& Services, QWidget* Parent);

} // namespace olpra
