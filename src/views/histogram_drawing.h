// The histogram picture both histogram windows show: the cells of a pattern
// counted in 41 classes, drawn as bars with a pseudo-3-D depth over a back
// wall with gridlines, and a row of labels with "Drier" and "Wetter" arrows
// under the axis.  The deviation histogram labels the classes around the
// mean ("-100%", "Mean", "+100%") and the gridlines in cells; the absolute
// histogram labels the classes by their rates and the gridlines as shares of
// all cells counted.  Also the windows' statistics line and read-outs.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "reports/histogram_report.h"

namespace olpra {

enum class Histogram_Kind { Deviation, Absolute };

// The number of classes drawn as bars: 0 to 40.  Class 41 of the absolute
// histogram is counted but gets no bar.
inline constexpr int Histogram_Bars = 41;

// The class counts a histogram window keeps: entries 0 to 41 the counts as
// whole numbers (halves to even), entry 42 stays 0.
using Histogram_Counts = std::array<std::int16_t, 43>;
Histogram_Counts Whole_Class_Counts(const std::vector<float>& Hist_Classes);

struct Histogram_Drawing {
    Histogram_Kind Kind = Histogram_Kind::Deviation;
    std::vector<float> Classes; // counts of classes 0 to 41 (missing entries 0)
    float Max = 0;              // the largest count: the vertical scale
    // Absolute: the cells counted (divisor of the gridline labels) and the
    // top of the class range.
    std::int32_t Cells = 0;
    float Top = 0;
    std::string Depth_Format; // the rates of the absolute labels
};

// Whether the histogram has anything to scale and label: a largest count
// above 0 and, for the absolute kind, cells counted and a class width above
// 0.  Otherwise only the frame is drawn, over a vertical extent of 1.
bool Histogram_Drawable(const Histogram_Drawing& D);

// Clears Pic and draws the histogram on it in the user scale x -6 to 89.75
// (bar of class k at x = 2k), y -0.15 M to 1.225 M (counts upward).
void Draw_Histogram(platform::Canvas& Pic, const Histogram_Drawing& D);

// "Mean Application Rate: 0.456  in/hr", with "    (Modified Arc)" after
// an assumed arc.
std::string Histogram_Stats_Line(float Stat_Mean, const std::string& Depth_Format,
                                 const std::string& Rate_Unit, std::int16_t Assumed_Arc);

// The class the read-out at X shows (X/2 rounded, halves to even), or none
// when X is at or below 0 or at or above 81.
std::optional<int> Histogram_Read_Out_Class(double X);

// The read-out texts: the count of the class; or its rate and its share of
// all cells ("0.45  - 12.5%"), none when no cell was counted or the classes
// have no width (the picture then has no labels either).
std::string Deviation_Read_Out(const Histogram_Counts& Counts, int K);
std::optional<std::string> Absolute_Read_Out(const Histogram_Counts& Counts, int K, float Top,
                                             std::int32_t Cells, const std::string& Depth_Format);

} // namespace olpra
