// The overlap window's print dialog: the reports to print for the current
// evaluation, a sub-heading for them, a status line that names the step under
// way and the Print button.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "common/state.h"
#include "overlap/overlap_print.h"
#include "reports/print_options_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;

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

class Print_All_Rpts : public Print_Options_Dialog {
    Q_OBJECT
public:
    explicit Print_All_Rpts(Program_State& State, QWidget* Parent = nullptr);
    ~Print_All_Rpts() override;

    Print_All_Rpts_Services Services;

    // ---- Controls --------------------------------------------------------
    QGroupBox* Frm_Prt_Option;
    QCheckBox* Chk_Profile;
    QCheckBox* Chk_Grid_List;
    QCheckBox* Chk_Grid_Part;
    QCheckBox* Chk_Densogram;
    QCheckBox* Chk_Histogram;
    QCheckBox* Chk_Sld_Window;
    QLabel* Lbl_Prt_Status;

    // ---- Handlers and procedures -----------------------------------------
    void Cmd_Print_Click() override;

protected:
    bool Select_On_Focus() const override { return true; }
    QLabel* Status_Label() const override { return Lbl_Prt_Status; }
};

} // namespace olpra
