// The unit set in force, put back as it was on every way out of a scope: for
// a command that shows or computes in other units for its own run only.
#pragma once

#include "common/state.h"

namespace olpra {

// Keeps Cur_Units and Value_Round of Units when made and puts them back when
// destroyed; when they had changed, the Units menu is ticked again for the
// set put back.  The chosen system, Unit_System, is the user's and is not
// touched.
class Scoped_Units {
public:
    explicit Scoped_Units(Unit_State& Units)
        : Units_(Units), Kept_(Units.Cur_Units), Kept_Round_(Units.Value_Round) {}

    ~Scoped_Units() {
        const bool Changed = !(Units_.Cur_Units == Kept_) || Units_.Value_Round != Kept_Round_;
        Units_.Cur_Units = Kept_;
        Units_.Value_Round = Kept_Round_;
        if (Changed && Units_.On_Units_Ticked) {
            // 1.0 as the first catchment-spacing choice marks the English set.
            Units_.On_Units_Ticked(Kept_.Spc_Choice1 == 1.0f ? English_System : Metric_System);
        }
    }

    Scoped_Units(const Scoped_Units&) = delete;
    Scoped_Units& operator=(const Scoped_Units&) = delete;

private:
    Unit_State& Units_;
    Unit_Set Kept_;
    std::int16_t Kept_Round_;
};

} // namespace olpra
