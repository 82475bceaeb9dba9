#include "engine/layout_stats.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/sc.h"

namespace olpra {

namespace {

// The extent actually read: the layout's, as far as the coverage grid holds
// it.
struct Extent {
    int Width = 0;
    int Height = 0;
};

Extent Layout_Extent(const Layout_Coverage& Layout) {
    const Array2D<std::int16_t>& Map = Layout.Cell_Map;
    if (Map.Empty()) {
        return {};
    }
    // The first index of Cell_Map is the column x, the second the row y.
    const int Width = std::clamp<int>(Layout.Lay_Width, 0, std::max(Map.Row_Hi(), 0));
    const int Height = std::clamp<int>(Layout.Lay_Height, 0, std::max(Map.Col_Hi(), 0));
    return {Width, Height};
}

void No_Cells(Stat_Results& Stats) {
    Stats.Stat_Mean = 0;
    Stats.Stat_Min = 0;
    Stats.Stat_Max = 0;
    Stats.Stat_DU = 0;
    Stats.Stat_CU = 0;
}

// Sums are carried this many windows at a time, one addition per window, so
// that the compiler turns each step into one vector addition.
constexpr int Block = 8;

} // namespace

void Calc_Layout_Stats(const Layout_Coverage& Layout, const Unit_Set& Cur_Units,
                       Stat_Results& Stats, Hist_State& Hist) {
    const Extent E = Layout_Extent(Layout);
    const Array2D<std::int16_t>& Map = Layout.Cell_Map;

    // Sums are kept in 32-bit floats, rounded after every addition, visiting
    // rows in the outer loop and columns in the inner one.
    std::vector<float>& Sorted = Hist.Hist_Classes;
    Sorted.assign(1, 0.0f);
    float Total = 0;
    for (int Y = 1; Y <= E.Height; ++Y) {
        for (int X = 1; X <= E.Width; ++X) {
            const std::int16_t Cell = Map(X, Y);
            if (Cell >= 0) {
                const auto V = static_cast<float>(Cell);
                Total = Total + V;
                Sorted.push_back(V);
            }
        }
    }
    const auto Count = static_cast<std::int32_t>(Sorted.size() - 1);
    if (Count == 0) {
        // No cell inside the area: nothing to describe.
        No_Cells(Stats);
        return;
    }
    const auto Mean = static_cast<float>(static_cast<double>(Total) / Count);
    std::sort(Sorted.begin() + 1, Sorted.end());

    // The low quarter: the lowest n / 4 values, at least the lowest one.
    const std::int32_t Q = std::max<std::int32_t>(Count / 4, 1);
    float Low_Sum = 0;
    for (std::int32_t I = 1; I <= Q; ++I) {
        Low_Sum = Low_Sum + Sorted[static_cast<std::size_t>(I)];
    }
    const auto Low_Mean = static_cast<float>(static_cast<double>(Low_Sum) / Q);
    const float DU = Mean == 0 ? 0.0f : Low_Mean / Mean;

    // The largest float starts the minimum, so that any value can be the
    // minimum.
    float Min = std::numeric_limits<float>::max();
    float Max = 0;
    float Deviation = 0;
    for (int Y = 1; Y <= E.Height; ++Y) {
        for (int X = 1; X <= E.Width; ++X) {
            const std::int16_t Cell = Map(X, Y);
            if (Cell < 0) {
                continue;
            }
            const auto V = static_cast<float>(Cell);
            if (V < Min) {
                Min = V;
            }
            if (V > Max) {
                Max = V;
            }
            Deviation = Deviation + std::fabs(V - Mean);
        }
    }

    // The cells are stored rates: the mean and the extremes become rates, DU
    // and CU are ratios of the stored values.
    const auto Scale = static_cast<float>(Cur_Units.Depth_Round);
    Stats.Stat_Mean = Mean / Scale;
    Stats.Stat_Min = Min / Scale;
    Stats.Stat_Max = Max / Scale;
    Stats.Stat_DU = DU;
    // The deviations are set against the total, not n x mean.
    Stats.Stat_CU =
        Total == 0 ? 0.0f : static_cast<float>(1.0 - static_cast<double>(Deviation) / Total);
}

std::int16_t Set_Layout_SC_Window_Shape(float Window_Area, const Layout_Coverage& Layout,
                                        const Unit_Set& Cur_Units, Stat_Results& Stats) {
    // The largest near-square window up to 19 cells a side whose area fits.
    int Wanted = 0;
    for (int K = 2; K <= 19; ++K) {
        const float Side = static_cast<float>(K) * Layout.Unit_Length * Cur_Units.Layout_Factor;
        const float Side_Less =
            static_cast<float>(K - 1) * Layout.Unit_Length * Cur_Units.Layout_Factor;
        const float Area_Less = Side * Side_Less;
        const float Area = Side * Side;
        if (Area_Less <= Window_Area) {
            Wanted = K * (K - 1);
        }
        if (Area <= Window_Area) {
            Wanted = K * K;
        }
    }
    // That cell count maps back onto the same shape in the common window
    // rule, which lays the longer side along the layout's longer side and
    // keeps at least 2 x 2.  Win_Cells belongs to the grid windows.
    const std::int16_t Kept_Cells = Stats.Win_Cells;
    Stats.Win_Cells = static_cast<std::int16_t>(Wanted);
    Set_SC_Window_Shape(Stats, static_cast<float>(Layout.Lay_Width),
                        static_cast<float>(Layout.Lay_Height));
    const std::int16_t Cells = Stats.Win_Cells;
    Stats.Win_Cells = Kept_Cells;
    return Cells;
}

Layout_SC_Result Calc_Layout_SC(const Layout_Coverage& Layout, const Unit_Set& Cur_Units,
                                float Window_Area, Stat_Results& Stats) {
    Layout_SC_Result Result;
    Result.Window_Cells = Set_Layout_SC_Window_Shape(Window_Area, Layout, Cur_Units, Stats);
    Stats.Dry_Row = Stats.Dry_Col = 0;
    Stats.Wet_Row = Stats.Wet_Col = 0;
    Stats.Stat_SC = 0;

    // Windows start at rows 0 to Lay_Height - Win_Rows and columns 0 to
    // Lay_Width - Win_Cols; they read rows 0 to Lay_Height - 1 and columns 0
    // to Lay_Width - 1.
    const Extent E = Layout_Extent(Layout);
    const int R = Stats.Win_Rows;
    const int C = Stats.Win_Cols;
    const int N_Rows = E.Height - R + 1;
    const int N_Cols = E.Width - C + 1;
    if (N_Rows < 1 || N_Cols < 1) {
        return Result;
    }

    // The cells laid out row by row, the columns padded to whole blocks of
    // windows; a cell outside the area reads 0 there and is counted in
    // Outside, a running count over the rectangle from (0, 0) to each cell,
    // so that a window inside the area is one with no such cell.
    const int N_Pad = (N_Cols + Block - 1) / Block * Block;
    const auto Stride = static_cast<std::size_t>(N_Pad + C - 1);
    std::vector<float> Cells(static_cast<std::size_t>(E.Height) * Stride, 0.0f);
    const auto O_Stride = static_cast<std::size_t>(E.Width + 1);
    std::vector<std::int32_t> Outside(static_cast<std::size_t>(E.Height + 1) * O_Stride, 0);
    for (int Y = 0; Y < E.Height; ++Y) {
        float* Out = &Cells[static_cast<std::size_t>(Y) * Stride];
        const std::int32_t* Above = &Outside[static_cast<std::size_t>(Y) * O_Stride];
        std::int32_t* Here = &Outside[static_cast<std::size_t>(Y + 1) * O_Stride];
        std::int32_t Row_Count = 0;
        for (int X = 0; X < E.Width; ++X) {
            const std::int16_t Cell = Layout.Cell_Map(X, Y);
            if (Cell < 0) {
                ++Row_Count;
            } else {
                Out[X] = static_cast<float>(Cell);
            }
            Here[X + 1] = Above[X + 1] + Row_Count;
        }
    }
    const auto Outside_In = [&](int Y, int X) {
        const auto Y0 = static_cast<std::size_t>(Y) * O_Stride;
        const auto Y1 = static_cast<std::size_t>(Y + R) * O_Stride;
        const auto X0 = static_cast<std::size_t>(X);
        const auto X1 = static_cast<std::size_t>(X + C);
        return Outside[Y1 + X1] - Outside[Y0 + X1] - Outside[Y1 + X0] + Outside[Y0 + X0];
    };

    // Each window's sum runs over its cells row by row in 32-bit floats, in
    // the order a plain walk adds them; the sums of the windows that share a
    // start row are carried side by side, one addition at a time.
    const auto Count = static_cast<float>(Result.Window_Cells);
    float Dry_Mean = 0;
    float Wet_Mean = 0;
    int Dry_Row = 0, Dry_Col = 0, Wet_Row = 0, Wet_Col = 0;
    bool Found = false;
    std::vector<float> Sums(static_cast<std::size_t>(N_Pad));
    float* __restrict S = Sums.data();
    for (int Y = 0; Y < N_Rows; ++Y) {
        std::fill(Sums.begin(), Sums.end(), 0.0f);
        for (int Rr = 0; Rr < R; ++Rr) {
            const float* Row = &Cells[static_cast<std::size_t>(Y + Rr) * Stride];
            for (int Cc = 0; Cc < C; ++Cc) {
                const float* __restrict In = Row + Cc;
                for (int J = 0; J < N_Pad; J += Block) {
                    for (int B = 0; B < Block; ++B) {
                        S[J + B] = S[J + B] + In[J + B];
                    }
                }
            }
        }
        for (int X = 0; X < N_Cols; ++X) {
            if (Outside_In(Y, X) != 0) {
                continue;
            }
            const float Mean = S[X] / Count;
            // The first window inside the area sets both; of equal means the
            // first in walk order stays.
            if (!Found || Mean < Dry_Mean) {
                Dry_Mean = Mean;
                Dry_Row = Y;
                Dry_Col = X;
            }
            if (!Found || Mean > Wet_Mean) {
                Wet_Mean = Mean;
                Wet_Row = Y;
                Wet_Col = X;
            }
            Found = true;
        }
    }
    if (!Found) {
        return Result;
    }

    const auto Scale = static_cast<float>(Cur_Units.Depth_Round);
    Result.Window_Found = true;
    Result.Dry_Mean = Dry_Mean / Scale;
    Result.Wet_Mean = Wet_Mean / Scale;
    Stats.Dry_Row = static_cast<std::int16_t>(Dry_Row);
    Stats.Dry_Col = static_cast<std::int16_t>(Dry_Col);
    Stats.Wet_Row = static_cast<std::int16_t>(Wet_Row);
    Stats.Wet_Col = static_cast<std::int16_t>(Wet_Col);
    Stats.Stat_SC = Result.Dry_Mean > 0 ? Stats.Stat_Mean / Result.Dry_Mean : 0.0f;
    return Result;
}

} // namespace olpra
