// The field-area plot window: the sorted relative application of one
// evaluated spacing with its fitted line, and the read-out of the point
// under the pointer.  Also the overlap window's "Plot" command that
// computes and draws it.
#pragma once

#include <QEvent>
#include <QObject>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "common/state.h"
#include "views/result_frm.h"

class QLabel;

namespace olpra {

class Plot_Frm : public Result_Frm {
    Q_OBJECT
public:
    // The load: the snapshot, and the sorted relative values that the shared
    // Hist_Classes hold now as the read-out's own copy.
    Plot_Frm(Program_State& State, Result_Services Services, Overlap_Source Source,
             Overlap_Inputs Inputs, QWidget* Parent = nullptr);
    ~Plot_Frm() override;

    // ---- Controls --------------------------------------------------------
    QLabel* Lbl_Stats = nullptr;
    platform::Picture_Box* Pic_Plot = nullptr;
    QLabel* Lbl_Amt = nullptr; // inside Pic_Plot

    // ---- Own copy ----------------------------------------------------------
    // Entries 1 to Plot_Count: the relative values from the wettest down;
    // entry 0 holds 0.
    std::vector<float> Plot_Values;
    std::int32_t Plot_Count = 0;

    // The read-out, X and Y in the plot's coordinates.
    void Pic_Plot_MouseMove(double X, double Y);

protected:
    platform::Picture_Box* Copy_Source() override;
    // A print that re-establishes the evaluation sorts the values again, as
    // the command did; the report is the printed field-area plot.
    void Recompute_Own() override;
    void Print_Report(const Overlap_Inputs& Inputs) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// The overlap window's "Plot": checks and evaluates the spacing (the
// statistics and the SC for every type), sorts the pattern's cells relative
// to the mean, and opens a new plot window drawn for them.  Null when the
// command was refused (the reason was shown) or the pattern has no cells.
Plot_Frm* Show_Plot(Program_State& State, const Overlap_Command_Inputs& Command,
                    const Result_Services& Services);

// "Plot - Offset 40.0 x 35.0 x 10.0 (ROTOR B2 #8 @ 50.0)": the spacing in the
// order the user typed it, the offset for Offset only, then the sprinkler.
QString Plot_Caption(const Program_State& State, const Overlap_Context& Snapshot);

} // namespace olpra
