// Guards for a command that puts other settings or data in force for its own
// run only: each keeps what stands when it is made and puts it back when it
// goes out of scope, on every way out (a refusal, a failed read, a printer
// error, an exception), so that nothing has to be remembered by hand.
#pragma once

#include <cstdint>
#include <utility>

#include "common/state.h"

namespace olpra {

// Puts one shared value back as it was.
template <typename T> class Scoped_Restore {
public:
    explicit Scoped_Restore(T& Value) : Value_(Value), Kept_(Value) {}
    ~Scoped_Restore() { Value_ = std::move(Kept_); }
    Scoped_Restore(const Scoped_Restore&) = delete;
    Scoped_Restore& operator=(const Scoped_Restore&) = delete;

private:
    T& Value_;
    T Kept_;
};

// Puts the units in force back: the chosen unit system, the unit set with its
// storage scale, and, when the set has to change back, the tick of the Units
// menu item of its system.
class Scoped_Units {
public:
    explicit Scoped_Units(Unit_State& Units)
        : Units_(Units), Set_(Units.Cur_Units), Value_Round_(Units.Value_Round),
          System_(Units.Unit_System) {}
    ~Scoped_Units() {
        const bool Set_Changed = !(Units_.Cur_Units == Set_);
        Units_.Cur_Units = std::move(Set_);
        Units_.Value_Round = Value_Round_;
        Units_.Unit_System = System_;
        // A set is the English one by its first spacing choice (1 foot).
        if (Set_Changed && Units_.Cur_Units.Depth_Round != 0 && Units_.On_Units_Ticked) {
            Units_.On_Units_Ticked(Units_.Cur_Units.Spc_Choice1 == 1.0f ? English_System
                                                                        : Metric_System);
        }
    }
    Scoped_Units(const Scoped_Units&) = delete;
    Scoped_Units& operator=(const Scoped_Units&) = delete;

private:
    Unit_State& Units_;
    Unit_Set Set_;
    std::int16_t Value_Round_;
    std::int16_t System_;
};

// Borrows the shared units for one command: a window that keeps its own
// unit system puts it in force for the command's run, and the units the
// command found stand again when the guard goes out of scope.  Unlike
// Scoped_Units it does not tick the Units menus: the shared units are only
// borrowed.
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
