// The profile chart's bounds and the axis chosen for scaling.  The axis
// values themselves are user settings (X_Custom, X_Max ... Y_Minor).
#pragma once

#include <cstdint>

namespace olpra {

struct Chart_State {
    // User coordinates of the chart picture's edges after its last draw:
    // x grows to the right, y upward, (0, 0) is the foot of the Y axis.
    float Plot_Left = 0;
    float Plot_Top = 0;
    float Plot_Right = 0;
    float Plot_Bottom = 0;
    // The axis chosen for scaling: 1 chosen, 0 not; at most one is 1.
    std::int16_t Edit_X_Axis = 0;
    std::int16_t Edit_Y_Axis = 0;
};

// Chooses the X axis (or the Y axis) for scaling, and not the other.
inline void Choose_Axis(Chart_State& Chart, bool X_Axis) {
    Chart.Edit_X_Axis = X_Axis ? 1 : 0;
    Chart.Edit_Y_Axis = X_Axis ? 0 : 1;
}

} // namespace olpra
