#include "engine/distributions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace olpra {

namespace {

constexpr std::size_t Class_Count = Hist_Last_Class + 1;

// The largest count of classes 0 to Last.
float Largest_Count(const std::vector<float>& Classes, int Last) {
    float Largest = 0;
    for (int K = 0; K <= Last; ++K) {
        if (Classes[static_cast<std::size_t>(K)] > Largest) {
            Largest = Classes[static_cast<std::size_t>(K)];
        }
    }
    return Largest;
}

} // namespace

void Calc_Histogram_Pct(const Grid_State& Grid, const Stat_Results& Stats, Hist_State& Hist) {
    std::vector<float>& Classes = Hist.Hist_Classes;
    Classes.assign(Class_Count, 0.0f);

    const float Mean = Stats.Stat_Mean;
    // The class bounds are stepped as 32-bit floats, so that the last bound
    // is 2.0249991 x the mean rather than 2.025 x.
    constexpr float First_Bound = 0.025f;
    constexpr float Step = 0.05f;
    constexpr float Last_Bound = 2.025f;

    for (int R = 1; R <= Grid.Grid_Rows; ++R) {
        const float* Row = Grid.Cur_Grid.Row_Ptr(R, 0);
        for (int C = 1; C <= Grid.Grid_Cols; ++C) {
            const float V = Row[C];
            int K = 0; // steps taken: the class number
            for (float T = First_Bound; T <= Last_Bound; T = T + Step, ++K) {
                const float Bound = Mean * T;
                if (Bound >= V) {
                    Classes[static_cast<std::size_t>(K)] += 1;
                    break;
                }
            }
        }
    }

    Hist.Hist_Max = Largest_Count(Classes, Hist_Last_Class - 1);
}

void Calc_Histogram_Abs(const Grid_State& Grid, const Stat_Results& Stats, Hist_State& Hist) {
    std::vector<float>& Classes = Hist.Hist_Classes;
    Classes.assign(Class_Count, 0.0f);

    float Top = 2 * Stats.Stat_Mean;
    if (Stats.Stat_Max > Top) {
        Top = Stats.Stat_Max * 1.1f;
    }
    Hist.Hist_Top = Top;
    const float Width = Top / static_cast<float>(Hist_Last_Class);
    const float Half = Width / 2;

    // The class centres are k x w for each whole k rather than a running sum
    // of w, whose rounding could carry it past the top and drop the top
    // class.
    std::array<float, Class_Count> Lower{};
    std::array<float, Class_Count> Upper{};
    for (std::size_t K = 0; K < Class_Count; ++K) {
        const float Centre = static_cast<float>(K) * Width;
        Lower[K] = Centre - Half;
        Upper[K] = Half + Centre;
    }

    std::int32_t Cells = 0;
    for (int R = 1; R <= Grid.Grid_Rows; ++R) {
        const float* Row = Grid.Cur_Grid.Row_Ptr(R, 0);
        for (int C = 1; C <= Grid.Grid_Cols; ++C) {
            const float V = Row[C];
            ++Cells;
            if (Width == 0) {
                // All cells 0: every class collapses onto 0.
                if (V <= 0) {
                    Classes[0] += 1;
                }
                continue;
            }
            for (std::size_t K = 0; K < Class_Count; ++K) {
                if (V > Lower[K] && V <= Upper[K]) {
                    Classes[K] += 1;
                    break;
                }
            }
        }
    }
    Hist.Hist_Cells = Cells;
    Hist.Hist_Max = Largest_Count(Classes, Hist_Last_Class);
}

void Sort_Grid_Values(const Grid_State& Grid, const Stat_Results& Stats, Hist_State& Hist) {
    const int Rows = std::max<int>(Grid.Grid_Rows, 0);
    const int Cols = std::max<int>(Grid.Grid_Cols, 0);
    const std::size_t N = static_cast<std::size_t>(Rows) * static_cast<std::size_t>(Cols);

    std::vector<float>& Values = Hist.Hist_Classes;
    Values.assign(N + 1, 0.0f);
    const float Mean = Stats.Stat_Mean;
    if (Mean == 0) {
        return;
    }

    std::size_t K = 1;
    for (int R = 1; R <= Rows; ++R) {
        const float* Row = Grid.Cur_Grid.Row_Ptr(R, 0);
        for (int C = 1; C <= Cols; ++C) {
            Values[K++] = Row[C] / Mean;
        }
    }
    // Wettest first; equal values keep their order.
    std::stable_sort(Values.begin() + 1, Values.end(), std::greater<float>());
}

} // namespace olpra
