// The dialog in which the user gives the ranges of spacings a
// multiple-spacing search walks: a start, an increment and an end for the
// distance between heads, between laterals (Single Row: the pattern width)
// and the offset (Double Row: the pattern width, its start only), and
// whether to walk every combination.  Calculate runs the search in place;
// while it runs, Cancel (in Calculate's place, also Escape and the close
// box) asks it to stop, and no other window takes input.
#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/state.h"
#include "overlap/multi_spacing_run.h"
#include "platform/mdi_form.h"
#include "platform/running_command.h"
#include "views/result_frm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace olpra {

struct Multi_Spc_Params_Services {
    platform::Mdi_Main_Window* Main = nullptr;
    // The window whose search the dialog runs (the overlap window that
    // showed it last): the dialog closes with it, and a close of it during
    // a search waits for the search.
    QPointer<QWidget> For_Window;
    // The overlap window's data and controls as they stand when Calculate
    // is pressed.
    std::function<Overlap_Command_Inputs()> Read_Overlap;
    // What the results window needs (with the grid reader a run reads a
    // grid source with).
    Result_Services Results;
};

class Multi_Spc_Params : public platform::Mdi_Form {
    Q_OBJECT
public:
    Multi_Spc_Params(Program_State& State, Multi_Spc_Params_Services Services,
                     QWidget* Parent = nullptr);
    ~Multi_Spc_Params() override;

    // ---- Controls --------------------------------------------------------
    std::array<QLineEdit*, 10> Txt_Params{}; // boxes 1 to 9
    std::array<QLabel*, 9> Lbl_Params{};     // element k labels box k + 1
    QGroupBox* Frm_Layout = nullptr;
    QLabel* Lbl_Radius = nullptr;
    QLabel* Lbl_Calc_Status = nullptr;
    QCheckBox* Chk_Iter = nullptr;
    QPushButton* Cmd_Begin = nullptr;
    QPushButton* Cmd_Cancel = nullptr;

    // The spacing type the launcher prepared the dialog for.
    std::int16_t Spc_Type = Rectangular;
    Multi_Spc_Params_Services Services;

    // Whether a search is running.
    bool Running() const { return Running_; }
    // Whether the dialog has closed (it goes away soon after).
    bool Unloaded() const { return Unloaded_; }

    // ---- Handlers --------------------------------------------------------
    void Cmd_Begin_Click();
    void Cmd_Cancel_Click();
    // Key_Ascii: the typed character; set to 0 when it is discarded.
    void Txt_Params_KeyPress(int Index, int& Key_Ascii);
    // Key: the key code (38 up, 40 down).
    void Txt_Params_KeyDown(int Index, int Key);
    void Txt_Params_GotFocus(int Index);
    // Now_Focus: the control that has taken the focus.
    void Txt_Params_LostFocus(int Index, const QWidget* Now_Focus);
    // Gives box Index the focus with the caret after its text.
    void Focus_Param(int Index);

    void Form_Unload() override;
    bool Query_Unload() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;

private:
    void Build();
    // The first limit the text of box Index breaks (1 upper, 2 lower, 3
    // Double Row pattern width), tested in that order; 0 for none.
    int Broken_Limit(int Index, bool With_Width) const;
    void Refuse(int Index, int Limit);
    void Set_Running(bool On);
    void Close_Dialog();
    void Show_Refusal(const MS_Run_Refusal& Refusal);

    Program_State& State_;
    bool Running_ = false;
    bool Unloaded_ = false;
    // Focus given by Focus_Param: the box keeps the caret at its end.
    bool Caret_At_End_ = false;
    // Held while a search runs.
    std::unique_ptr<platform::Running_Command> Run_Lock_;
    QElapsedTimer Progress_Clock_;
};

} // namespace olpra
