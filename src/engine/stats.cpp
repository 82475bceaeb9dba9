#include "engine/stats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace olpra {

namespace {

void Grid_Stats(const Grid_State& Grid, Stat_Results& Stats, Hist_State& Hist, bool Sort_All) {
    const int Rows = std::max<int>(Grid.Grid_Rows, 0);
    const int Cols = std::max<int>(Grid.Grid_Cols, 0);
    const int N = Rows * Cols;

    std::vector<float>& Sorted = Hist.Hist_Classes;
    Sorted.assign(static_cast<std::size_t>(N) + 1, 0.0f);
    if (N == 0) {
        // No cells: nothing to describe.
        Stats.Stat_Mean = 0;
        Stats.Stat_Min = 0;
        Stats.Stat_Max = 0;
        Stats.Stat_DU = 0;
        Stats.Stat_CU = 0;
        return;
    }

    // Sums are kept in 32-bit floats, rounded after every addition, visiting
    // rows in the outer loop and columns in the inner one.
    float Total = 0;
    std::size_t K = 1;
    for (int R = 1; R <= Rows; ++R) {
        const float* Row = Grid.Cur_Grid.Row_Ptr(R, 0);
        for (int C = 1; C <= Cols; ++C) {
            Total = Total + Row[C];
            Sorted[K++] = Row[C];
        }
    }
    const auto Mean = static_cast<float>(static_cast<double>(Total) / N);

    // The low quarter: the lowest n / 4 values, at least the lowest one,
    // summed from the lowest up.
    const int Q = std::max(N / 4, 1);
    const auto First = Sorted.begin() + 1;
    if (Sort_All) {
        std::sort(First, Sorted.end());
    } else {
        // The q-th lowest value in its place with the lower ones before it,
        // then those in order: the same values in the same order as the
        // full sort gives them.
        std::nth_element(First, First + (Q - 1), Sorted.end());
        std::sort(First, First + Q);
    }
    float Low_Sum = 0;
    for (int I = 1; I <= Q; ++I) {
        Low_Sum = Low_Sum + Sorted[static_cast<std::size_t>(I)];
    }
    const auto Low_Mean = static_cast<float>(static_cast<double>(Low_Sum) / Q);
    const float DU = Mean == 0 ? 0.0f : Low_Mean / Mean;

    // The largest float starts the minimum, so that any value can be the
    // minimum.
    float Min = std::numeric_limits<float>::max();
    float Max = 0;
    float Deviation = 0;
    for (int R = 1; R <= Rows; ++R) {
        const float* Row = Grid.Cur_Grid.Row_Ptr(R, 0);
        for (int C = 1; C <= Cols; ++C) {
            const float V = Row[C];
            if (V < Min) {
                Min = V;
            }
            if (V > Max) {
                Max = V;
            }
            Deviation = Deviation + std::fabs(V - Mean);
        }
    }

    Stats.Stat_Mean = Mean;
    Stats.Stat_Min = Min;
    Stats.Stat_Max = Max;
    Stats.Stat_DU = DU;
    // The deviations are set against the grid total, not n x mean.
    Stats.Stat_CU =
        Total == 0 ? 0.0f : static_cast<float>(1.0 - static_cast<double>(Deviation) / Total);
}

} // namespace

void Calc_Grid_Stats(const Grid_State& Grid, Stat_Results& Stats, Hist_State& Hist) {
    Grid_Stats(Grid, Stats, Hist, true);
}

void Calc_Grid_Stats_Low_Quarter(const Grid_State& Grid, Stat_Results& Stats, Hist_State& Hist) {
    Grid_Stats(Grid, Stats, Hist, false);
}

void Sort_Stat_Cells(Hist_State& Hist) {
    if (Hist.Hist_Classes.size() > 1) {
        std::sort(Hist.Hist_Classes.begin() + 1, Hist.Hist_Classes.end());
    }
}

} // namespace olpra
