// What a window keeps of the evaluation it shows, exchanged as a whole with
// the shared state.
//
// The shared state describes one evaluation at a time.  Every window keeps
// its evaluation as a whole, group by group, and the event delivery puts it
// in force while the window's own events run (platform/evaluation_switch.h):
// the whole groups are exchanged with the shared ones when an event for the
// window begins and exchanged back when it ends.
//
// What the user sets for the whole program (the organisation's name, the
// sub-heading typed for a print, the printer's state, the folders and the
// other settings) is not part of an evaluation and stays as it is.
#pragma once

#include <utility>

#include "common/state.h"

namespace olpra {

// One evaluation: the units its values are shown in (unit system, unit set
// and storage scale), its record and radial profile, its spacing, the grid
// it drew with the basis it was built from, its statistics and
// distributions, the report scratch of its drawing with its assumed arc, and
// its SC window.
struct Kept_Evaluation {
    Unit_Values Units;
    Test_Info_Rec Cur_Test;
    Radial_Profile Profile;
    Spacing_Inputs Spacing;
    Grid_State Grid;
    Stat_Results Stats;
    Hist_State Hist;
    Evaluation_Reports Reports;
    Evaluation_Settings Settings;
};

// Exchanges the groups of an evaluation between the shared state and Kept.
inline void Exchange_Evaluation(Program_State& State, Kept_Evaluation& Kept) {
    using std::swap;
    swap(static_cast<Unit_Values&>(State.Units), Kept.Units);
    swap(State.Cur_Test, Kept.Cur_Test);
    swap(State.Profile, Kept.Profile);
    swap(State.Spacing, Kept.Spacing);
    swap(State.Grid, Kept.Grid);
    swap(State.Stats, Kept.Stats);
    swap(State.Hist, Kept.Hist);
    swap(static_cast<Evaluation_Reports&>(State.Reports), Kept.Reports);
    swap(static_cast<Evaluation_Settings&>(State.Settings), Kept.Settings);
}

// The evaluation the shared state holds now.
inline Kept_Evaluation Evaluation_Of(const Program_State& State) {
    Kept_Evaluation Kept;
    Kept.Units = State.Units;
    Kept.Cur_Test = State.Cur_Test;
    Kept.Profile = State.Profile;
    Kept.Spacing = State.Spacing;
    Kept.Grid = State.Grid;
    Kept.Stats = State.Stats;
    Kept.Hist = State.Hist;
    Kept.Reports = State.Reports;
    Kept.Settings = State.Settings;
    return Kept;
}

} // namespace olpra
