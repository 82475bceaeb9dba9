// The grid window's two print dialogs: the print options of a grid file
// (listing and densogram) and the report dialog of a water-audit grid.  Both
// stay loaded between showings, hidden, so that the sub-heading typed last
// is offered again.
#pragma once

#include <QDialog>

#include <string>

#include "common/state.h"
#include "grids/grid_print.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace olpra {

// What both dialogs share: the sub-heading box with its typing rule, the
// status line, Print, and hiding at the end of a run.
class Grid_Print_Dialog_Base : public QDialog {
    Q_OBJECT
public:
    // The longest sub-heading that typing extends.
    static constexpr int Sub_Head_Limit = 40;

    Grid_Print_Dialog_Base(Program_State& State, QWidget* Parent);

    Grid_Print_Services Services;
    // The grid file the run prints.
    std::string Grid_Path;

    QLabel* Lbl_Sub_Head = nullptr;
    QLineEdit* Txt_Sub_Head = nullptr;
    QPushButton* Cmd_Print = nullptr;

    void Form_Activate();
    // Key_Ascii: the typed character; set to 0 when it is discarded.
    void Txt_Sub_Head_KeyPress(int& Key_Ascii);
    // The sub-heading kept for the reports, the focus in its box, the
    // dialog hidden.
    void Hide_Print_Dialog();
    virtual void Cmd_Print_Click() = 0;

    bool Running() const { return Running_; }

protected:
    // Whether the sub-heading's text is selected when the box gets the focus.
    virtual bool Select_On_Focus() const = 0;
    virtual QLabel* Status_Label() const = 0;
    void Show_Status(const QString& Text);
    std::string Sub_Head_Text() const;

    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void reject() override;

    Program_State& State_;
    bool Running_ = false;
};

// The print options of the grid file the grid window shows (caption
// "Print").
class Print_Grid_File : public Grid_Print_Dialog_Base {
    Q_OBJECT
public:
    explicit Print_Grid_File(Program_State& State, QWidget* Parent = nullptr);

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
class Print_Grid_Opts : public Grid_Print_Dialog_Base {
    Q_OBJECT
public:
    explicit Print_Grid_Opts(Program_State& State, QWidget* Parent = nullptr);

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
