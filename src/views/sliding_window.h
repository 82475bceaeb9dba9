// The sliding-window window: for windows of 1 %, 5 % and 10 % of one
// head-by-lateral spacing, a framed table of the mean, the scheduling
// coefficient and the driest and wettest windows' means, and a square with
// the area the window covers and its columns and rows.  Also the overlap
// window's command that computes and draws it.
#pragma once

#include <QString>
#include <QWidget>

#include <array>

#include "common/state.h"
#include "views/result_frm.h"

class QGroupBox;
class QLabel;

namespace olpra {

class Sliding_Window : public Result_Frm {
    Q_OBJECT
public:
    // The load; the command then draws the sizes one after another.
    Sliding_Window(Program_State& State, Result_Services Services, Overlap_Source Source,
                   Overlap_Inputs Inputs, QWidget* Parent = nullptr);
    ~Sliding_Window() override;

    // ---- Controls, entries 1 to 3 for the 1 %, 5 % and 10 % windows ------
    std::array<QGroupBox*, 4> Frm_Window_Size{};
    std::array<platform::Picture_Box*, 4> Pic_Sched{};
    std::array<platform::Picture_Box*, 4> PIC_SW_Size{};
    std::array<QLabel*, 4> Lbl_SW_Cols{};
    std::array<QLabel*, 4> Lbl_SW_Rows{};
    QLabel* Lbl_Spc_Type = nullptr;

    // The table this window shows, handed over by the command when its run
    // has drawn all three sizes; all 0 until then.  It is what the window
    // prints, however often it loses the focus and whatever later runs
    // write into the shared table.
    Slide_Table_Array Own_Slide_Table{};

    // Keeps the table of a finished run and lets the window print it.
    void Take_Table(const Slide_Table_Array& Table);

protected:
    // The summary of Own_Slide_Table, put back into the shared table first.
    void Print_Report(const Overlap_Inputs& Inputs) override;
};

// The overlap window's "Scheduling Coefficient": checks and evaluates the
// spacing, opens a new sliding-window window and computes and draws the
// three sizes, letting the window repaint between them.  The searches run on
// a copy of the evaluated pattern, so that what other windows do meanwhile
// does not reach them; when all three are drawn the shared statistics take
// the 10 % window's results, Slide_Table the three sizes, and the window its
// own copy of the table.  Null when the command was refused (the reason was
// shown) or when the window was closed before the run ended (the run then
// ends quietly and changes no shared result).
Sliding_Window* Show_Sched_Coeff(Program_State& State, const Overlap_Command_Inputs& Command,
                                 const Result_Services& Services);

} // namespace olpra
