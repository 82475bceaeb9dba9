// The overlap window's print dialog: the reports to print for the current
// evaluation, a sub-heading for them, a status line that names the step under
// way and the Print button.  It stays loaded between showings, hidden, so
// that the sub-heading typed last is offered again.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

#include "common/state.h"
#include "overlap/overlap_print.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace olpra {

// What the dialog asks of its caller.
struct Print_All_Rpts_Services {
    // The overlap window's boxes, inputs and kept data as they stand.
    std::function<Overlap_Command_Inputs()> Read_Overlap;
    // The printer of a run.
    std::function<std::unique_ptr<platform::Canvas>()> Make_Printer;
    // The report procedures.
    Overlap_Reports Reports;
};

class Print_All_Rpts : public QDialog {
    Q_OBJECT
public:
    // The longest sub-heading that typing extends.
    static constexpr int Sub_Head_Limit = 40;

    explicit Print_All_Rpts(Program_State& State, QWidget* Parent = nullptr);
    ~Print_All_Rpts() override;

    Print_All_Rpts_Services Services;

    // ---- Controls --------------------------------------------------------
    QLabel* Lbl_Sub_Head;
    QLineEdit* Txt_Sub_Head;
    QGroupBox* Frm_Prt_Option;
    QCheckBox* Chk_Profile;
    QCheckBox* Chk_Grid_List;
    QCheckBox* Chk_Grid_Part;
    QCheckBox* Chk_Densogram;
    QCheckBox* Chk_Histogram;
    QCheckBox* Chk_Sld_Window;
    QPushButton* Cmd_Print;
    QLabel* Lbl_Prt_Status;

    // ---- Handlers and procedures -----------------------------------------
    void Form_Activate();
    void Cmd_Print_Click();
    // Key_Ascii: the typed character; set to 0 when it is discarded.
    void Txt_Sub_Head_KeyPress(int& Key_Ascii);
    void Txt_Sub_Head_GotFocus();
    // The sub-heading kept for the reports, the focus in its box, the
    // dialog hidden.
    void Hide_Print_Dialog();

    // Whether a print run is under way (it lets events in).
    bool Running() const { return Running_; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void reject() override;

private:
    void Show_Status(const QString& Text);

    Program_State& State_;
    bool Running_ = false;
};

} // namespace olpra
