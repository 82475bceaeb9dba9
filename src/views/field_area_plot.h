// The field-area plot: the cells of an overlap pattern relative to its mean,
// sorted from the wettest to the driest and plotted against the share of
// the field area, with a least-squares line through them, green grid lines
// every 0.5 of the mean and every 20 % of the area.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/unit_set.h"

namespace olpra {

namespace platform {
class Canvas;
}

// The top of the plot frame: the smallest of 0.5, 1.5, 2.5, ... that lies
// strictly above Largest, the largest relative value.
float Plot_Top(float Largest);

// The fitted line y = M x + B, in single precision.
struct Plot_Line {
    float B = 0;
    float M = 0;
};

// Draws the plot of Values(1) to Values(n), n = Values.size() - 1, sorted
// from the largest down (Values(0) is not plotted), on Pic: point i at
// x = i, the picture showing x from -0.2 n to 1.2 n and y from 1.2 Y down to
// -0.2 Y, Y = Plot_Top(Values(1)).  Blue dots of radius 0.008 n, the fitted
// line at width 2, the grid, the frame from (0, 0) to (n, Y), the grid's
// labels "0.0", "0.5", ... left of the frame, the area labels "0%" to "100%"
// under it and the title "Field Area" under them.  Nothing is drawn when n
// is below 1.  Returns the fitted line.
Plot_Line Draw_Field_Area_Plot(platform::Canvas& Pic, const std::vector<float>& Values);

// "Mean Application Rate: 0.466  In/Hr", and "    (Modified Arc)" after it
// while an arc is assumed.
std::string Plot_Stats_Text(float Stat_Mean, const Unit_Set& Units, std::int16_t Assumed_Arc);

// The point the read-out shows for a pointer at X: X rounded with halves to
// even (X = 2.5 -> 2, 3.5 -> 4); none, and the read-out hidden, for X at or
// below 0 or above Plot_Count.  A pointer above 0 and up to 0.5 gives 0.
std::optional<std::int32_t> Plot_Readout_Point(double X, std::int32_t Plot_Count);

} // namespace olpra
