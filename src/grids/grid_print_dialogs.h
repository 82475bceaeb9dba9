// The grid window's two print dialogs: the print options of a grid file
// (listing and densogram) and the report dialog of a water-audit grid.
#pragma once

#include <QCloseEvent>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <string>

#include "common/state.h"
#include "grids/grid_print.h"
#include "reports/print_options_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;

namespace olpra {

// The print options of the grid file the grid window shows (caption
// "Print").
class Print_Grid_File : public Print_Options_Dialog {
    Q_OBJECT
public:
    explicit Print_Grid_File(Program_State& State, QWidget* Parent = nullptr);

    Grid_Print_Services Services;
    // The grid file the run prints.
    std::string Grid_Path;

    QGroupBox* Frame1;
    QCheckBox* Chk_Prt_Grid;
    QCheckBox* Chk_Prt_Dens;
    QLabel* Lbl_Print_Status;

    void Cmd_Print_Click() override;
    // Enter on a report box turns it over.
    void Chk_KeyPress(QCheckBox* Box);

protected:
    bool Select_On_Focus() const override { return true; }
    QLabel* Status_Label() const override { return Lbl_Print_Status; }
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
};

// The reports of a water-audit grid (caption "Grid").
class Print_Grid_Opts : public Print_Options_Dialog {
    Q_OBJECT
public:
    explicit Print_Grid_Opts(Program_State& State, QWidget* Parent = nullptr);

    Grid_Print_Services Services;
    // The audit grid's file the run prints.
    std::string Grid_Path;

    QGroupBox* Frm_Prt_Option;
    QCheckBox* Chk_Grid_List;
    QCheckBox* Chk_Densogram;
    QCheckBox* Chk_Histogram;
    QCheckBox* Chk_Sld_Window;
    QLabel* Lbl_Prt_Status;

    void Cmd_Print_Click() override;

protected:
    bool Select_On_Focus() const override { return false; }
    QLabel* Status_Label() const override { return Lbl_Prt_Status; }
};

} // namespace olpra
