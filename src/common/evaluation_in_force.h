// What a window keeps of the evaluation it shows, and the one guard that
// puts it in force for a command.
//
// The shared state describes one evaluation at a time, and every window may
// change it.  A window that shows an evaluation (the overlap window, a result
// window, a search's rows) keeps its evaluation as a whole, group by group,
// and runs its commands from that, never from whatever another window left
// in the shared state: the guard exchanges the whole groups with the shared
// ones when it is made and exchanges them back when it goes out of scope, on
// every way out.  Afterwards the shared state is as the guard found it, and
// the window's kept evaluation holds what its command left of it.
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

// Puts Kept in force for good, as the activation of its window does.  When
// that changes the unit system in force, the Units menus are told which
// system to tick.
inline void Put_In_Force(Program_State& State, const Kept_Evaluation& Kept) {
    const std::int16_t Was = State.Units.Unit_System;
    Kept_Evaluation Copy = Kept;
    Exchange_Evaluation(State, Copy);
    if (State.Units.Unit_System != Was && State.Units.On_Units_Ticked) {
        State.Units.On_Units_Ticked(State.Units.Unit_System);
    }
}

// Puts a kept evaluation in force for the guard's life.  While it stands,
// Kept holds what the shared state held before (Outside()); a command must
// read its evaluation from the shared state.  The Units menus are not told:
// the shared units are only borrowed.
class Evaluation_In_Force {
public:
    Evaluation_In_Force(Program_State& State, Kept_Evaluation& Kept) : State_(State), Kept_(Kept) {
        Exchange_Evaluation(State_, Kept_);
    }
    ~Evaluation_In_Force() { Exchange_Evaluation(State_, Kept_); }
    Evaluation_In_Force(const Evaluation_In_Force&) = delete;
    Evaluation_In_Force& operator=(const Evaluation_In_Force&) = delete;

    // What the shared state held when the guard was made.
    const Kept_Evaluation& Outside() const { return Kept_; }

private:
    Program_State& State_;
    Kept_Evaluation& Kept_;
};

} // namespace olpra
