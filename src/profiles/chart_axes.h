// The axes that the profile chart and the comparison chart share: one axis's
// maximum and tick steps, the tick walk, and the drawing of the two axis
// lines with their ticks.
#pragma once

#include <QString>

#include <cmath>
#include <string>

#include "common/chart_state.h"
#include "platform/canvas.h"

namespace olpra {

// One axis as drawn: its maximum and the steps of its major and minor ticks.
struct Axis {
    float Max = 0;
    float Major = 0;
    float Minor = 0;
};

// Why a chart cannot be drawn on an axis whose maximum is not a positive
// number.
inline std::string Axis_Failure_Text() {
    return "An axis maximum is 0 or less; change the scale of the chart.";
}

// No axis draws more ticks than this, however small its step.
inline constexpr int Max_Ticks = 10000;

// Calls Draw(v) for v = Step, 2 x Step, ... up to Max.  The positions are
// multiples of the step rather than a running sum, so that a step that
// divides the maximum reaches it despite rounding.  A step that is not
// positive, or too small to be drawn, draws nothing.
template <typename F> void For_Each_Tick(double Step, double Max, F&& Draw) {
    if (!(Step > 0.0) || !(Max / Step <= Max_Ticks)) {
        return;
    }
    const double Limit = Max + 1e-6 * std::fabs(Max);
    for (int N = 1; N * Step <= Limit; ++N) {
        Draw(N * Step);
    }
}

// Prints Text with its top-left corner at (Left, Top), not ending the line.
inline void Print_At(platform::Canvas& Pic, double Left, double Top, const QString& Text) {
    Pic.Set_Current(Left, Top);
    Pic.Print(Text, false);
}

// Draws the axis lines from the origin and their ticks, in the chart's
// coordinates (the bounds in Chart): minor and major ticks left of the Y axis
// with a major tick at its top, and below the X axis.
inline void Draw_Axes(platform::Canvas& Pic, const Chart_State& Chart, const Axis& X,
                      const Axis& Y) {
    const double X_Max = X.Max;
    const double Y_Max = Y.Max;
    Pic.Line(0, 0, 0, Y_Max);
    Pic.Line(0, 0, X_Max, 0);
    // Tick lengths: Tx across the Y axis, Ty across the X axis.
    const double Tx = (static_cast<double>(Chart.Plot_Right) - Chart.Plot_Left) / 120.0;
    const double Ty = (static_cast<double>(Chart.Plot_Top) - Chart.Plot_Bottom) / 30.0;
    For_Each_Tick(Y.Minor, Y_Max, [&](double V) { Pic.Line(-Tx / 2, V, 0, V); });
    For_Each_Tick(Y.Major, Y_Max, [&](double V) { Pic.Line(-Tx, V, 0, V); });
    Pic.Line(-Tx, Y_Max, 0, Y_Max);
    For_Each_Tick(X.Minor, X_Max, [&](double V) { Pic.Line(V, -Ty / 2, V, 0); });
    For_Each_Tick(X.Major, X_Max, [&](double V) { Pic.Line(V, -Ty, V, 0); });
}

// The texts of the axes: Y_Caption left of the Y axis at its middle; the
// values of the top, the middle and the foot of the Y axis right-aligned to
// the left of its ticks; the X maximum under the end of the X axis and
// "Distance in" followed by Dist_Unit centred under it.  Returns the height
// of a line of text in the chart's units.
double Draw_Axis_Texts(platform::Canvas& Pic, const Chart_State& Chart, const Axis& X,
                       const Axis& Y, const QString& Y_Caption, const QString& Dist_Unit);

} // namespace olpra
