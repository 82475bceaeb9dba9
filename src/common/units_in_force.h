// Borrowing the shared units for one command: a window that keeps its own
// unit system puts it in force for the command's run, and the units the
// command found are put back when the guard goes out of scope, on every
// path (returns, early exits and exceptions alike).
#pragma once

#include <cstdint>

#include "common/state.h"

namespace olpra {

class Units_In_Force {
public:
    // Keeps Units as they are and puts In_Force in force: its set, its
    // storage scale (Depth_Round) and System.  The Units menus' ticks are
    // not touched: the shared units are only borrowed.
    Units_In_Force(Unit_State& Units, const Unit_Set& In_Force, std::int16_t System)
        : Units_(Units), Saved_Set_(Units.Cur_Units), Saved_Round_(Units.Value_Round),
          Saved_System_(Units.Unit_System) {
        Units.Cur_Units = In_Force;
        Units.Value_Round = In_Force.Depth_Round;
        Units.Unit_System = System;
    }
    ~Units_In_Force() {
        Units_.Cur_Units = Saved_Set_;
        Units_.Value_Round = Saved_Round_;
        Units_.Unit_System = Saved_System_;
    }
    Units_In_Force(const Units_In_Force&) = delete;
    Units_In_Force& operator=(const Units_In_Force&) = delete;

private:
    Unit_State& Units_;
    Unit_Set Saved_Set_;
    std::int16_t Saved_Round_;
    std::int16_t Saved_System_;
};

} // namespace olpra
