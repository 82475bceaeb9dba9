#include "engine/sc.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "common/numbers.h"

namespace olpra {

namespace {

// A walk of window positions: zero-based offsets of the window's first row
// from First_Row to Last_Row and of its first column from First_Col to
// Last_Col, each offset read through a mapping onto the grid's cells.
struct Walk {
    int First_Row = 0;
    int Last_Row = 0;
    int First_Col = 0;
    int Last_Col = 0;
};

enum class Edge_Mapping { Inside, Mirrored, Periodic };

// The grid cell (1..G) that offset P reads.  A mirrored pattern continues as
// its mirror image with the edge cell repeated (offsets -2, -1, 0, 1 read
// cells 2, 1, 1, 2); a periodic one starts over.
int Map_Offset(int P, int G, Edge_Mapping Mapping) {
    switch (Mapping) {
    case Edge_Mapping::Inside:
        return P + 1;
    case Edge_Mapping::Periodic: {
        const int M = ((P % G) + G) % G;
        return M + 1;
    }
    case Edge_Mapping::Mirrored: {
        const int M = ((P % (2 * G)) + 2 * G) % (2 * G);
        return M < G ? M + 1 : 2 * G - M;
    }
    }
    return P + 1;
}

void No_Window(Stat_Results& Stats) {
    Stats.Dry_Row = Stats.Dry_Col = 0;
    Stats.Wet_Row = Stats.Wet_Col = 0;
    Stats.Dry_Mean = 0;
    Stats.Wet_Mean = 0;
    Stats.SC_Win_Rows = Stats.Win_Rows;
    Stats.SC_Win_Cols = Stats.Win_Cols;
    Stats.Stat_SC = 0;
}

// Sums every window of the walk and keeps the driest and the wettest.
//
// Each window's sum runs over its cells row by row in 32-bit floats, exactly
// as a plain walk adds them; the sums of the windows that share a start row
// are carried side by side, one addition at a time, so the inner loop runs
// over neighbouring windows and vectorises without changing any sum.
void Search_Windows(const Grid_State& Grid, const Walk& W, Edge_Mapping Mapping,
                    Stat_Results& Stats) {
    const int R = Stats.Win_Rows;
    const int C = Stats.Win_Cols;
    const int N_Rows = W.Last_Row - W.First_Row + 1;
    const int N_Cols = W.Last_Col - W.First_Col + 1;
    const int Ext_Rows = N_Rows + R - 1;
    const int Ext_Cols = N_Cols + C - 1;

    // The cells that the walk reads, laid out by offset.
    std::vector<int> Col_Cell(static_cast<std::size_t>(Ext_Cols));
    for (int K = 0; K < Ext_Cols; ++K) {
        Col_Cell[static_cast<std::size_t>(K)] =
            Map_Offset(W.First_Col + K, Grid.Grid_Cols, Mapping);
    }
    std::vector<float> Ext(static_cast<std::size_t>(Ext_Rows) * static_cast<std::size_t>(Ext_Cols));
    for (int T = 0; T < Ext_Rows; ++T) {
        const float* Row =
            Grid.Cur_Grid.Row_Ptr(Map_Offset(W.First_Row + T, Grid.Grid_Rows, Mapping), 0);
        float* Out = &Ext[static_cast<std::size_t>(T) * static_cast<std::size_t>(Ext_Cols)];
        for (int K = 0; K < Ext_Cols; ++K) {
            Out[K] = Row[Col_Cell[static_cast<std::size_t>(K)]];
        }
    }

    const auto Cells = static_cast<float>(Stats.Win_Cells);
    // Start values that every window mean passes, so that the first window of
    // the walk always sets both positions.
    float Dry_Mean = std::numeric_limits<float>::max();
    float Wet_Mean = std::numeric_limits<float>::lowest();
    int Dry_Row = W.First_Row, Dry_Col = W.First_Col;
    int Wet_Row = W.First_Row, Wet_Col = W.First_Col;

    std::vector<float> Sums(static_cast<std::size_t>(N_Cols));
    float* __restrict S = Sums.data();
    for (int I = 0; I < N_Rows; ++I) {
        std::fill(Sums.begin(), Sums.end(), 0.0f);
        for (int Rr = 0; Rr < R; ++Rr) {
            const float* Row =
                &Ext[static_cast<std::size_t>(I + Rr) * static_cast<std::size_t>(Ext_Cols)];
            for (int Cc = 0; Cc < C; ++Cc) {
                const float* __restrict E = Row + Cc;
                for (int J = 0; J < N_Cols; ++J) {
                    S[J] = S[J] + E[J];
                }
            }
        }
        for (int J = 0; J < N_Cols; ++J) {
            const float Mean = S[J] / Cells;
            if (Mean < Dry_Mean) {
                Dry_Mean = Mean;
                Dry_Row = W.First_Row + I;
                Dry_Col = W.First_Col + J;
            }
            if (Mean > Wet_Mean) {
                Wet_Mean = Mean;
                Wet_Row = W.First_Row + I;
                Wet_Col = W.First_Col + J;
            }
        }
    }

    Stats.Dry_Mean = Dry_Mean;
    Stats.Dry_Row = static_cast<std::int16_t>(Dry_Row);
    Stats.Dry_Col = static_cast<std::int16_t>(Dry_Col);
    Stats.Wet_Mean = Wet_Mean;
    Stats.Wet_Row = static_cast<std::int16_t>(Wet_Row);
    Stats.Wet_Col = static_cast<std::int16_t>(Wet_Col);
    Stats.SC_Win_Cols = Stats.Win_Cols;
    Stats.SC_Win_Rows = Stats.Win_Rows;
    Stats.Stat_SC = Dry_Mean > 0 ? Stats.Stat_Mean / Dry_Mean : 0.0f;
}

} // namespace

std::int16_t SC_Window_Cells(float Head_Spc, float Lat_Spc, std::int16_t Mirror_Cols,
                             std::int16_t Grid_Cols, std::int16_t Pct) {
    const auto Cell = static_cast<float>(static_cast<double>(Head_Spc) / (Mirror_Cols * Grid_Cols));
    if (!(Cell > 0)) {
        return 0;
    }
    const double Wanted = static_cast<double>(Head_Spc) / static_cast<double>(Cell) *
                          (static_cast<double>(Lat_Spc) / static_cast<double>(Cell)) * Pct / 100;
    return Round_To_Int16(Wanted);
}

void Set_SC_Window_Shape(Stat_Results& Stats, float Head_Spc, float Lat_Spc) {
    const int Wanted = Stats.Win_Cells;
    int Rows = 0;
    int Cols = 0;
    for (int K = 2; K <= 50; ++K) {
        if (K * (K - 1) <= Wanted) {
            Rows = K;
            Cols = K - 1;
        }
        if (K * K <= Wanted) {
            Rows = K;
            Cols = K;
        }
    }
    // The column index runs along the distance between heads: lay the
    // longer side of the window along the longer spacing.
    if (Rows == Cols + 1 && Head_Spc > Lat_Spc) {
        std::swap(Rows, Cols);
    }
    if (Rows < 2 || Cols < 2) {
        Rows = 2;
        Cols = 2;
    }
    Stats.Win_Rows = static_cast<std::int16_t>(Rows);
    Stats.Win_Cols = static_cast<std::int16_t>(Cols);
    Stats.Win_Cells = static_cast<std::int16_t>(Rows * Cols);
}

void Calc_Overlap_SC(const Grid_State& Grid, const Spacing_Inputs& Spacing,
                     const Test_Info_Rec& Cur_Test, Stat_Results& Stats) {
    Set_SC_Window_Shape(Stats, Spacing.Head_Spc, Spacing.Lat_Spc);
    const int G_Rows = Grid.Grid_Rows;
    const int G_Cols = Grid.Grid_Cols;
    if (G_Rows < 1 || G_Cols < 1) {
        No_Window(Stats);
        return;
    }
    const int R = Stats.Win_Rows;
    const int C = Stats.Win_Cols;
    const std::int16_t Type = Spacing.Spc_Type;
    const double Arc = Leading_Number(Cur_Test.Get(Test_Field::Degree_Of_Arc));
    const bool From_Grid = Spacing.Data_Source == Source_Full_Grid;

    // Windows reach half their size past either edge...
    Walk W{-(R / 2), G_Rows - (R + 1) / 2, -(C / 2), G_Cols - (C + 1) / 2};
    if (From_Grid) {
        // ... or, over a periodic pattern, take every cyclic position once.
        W = {1 - R, G_Rows - R, 1 - C, G_Cols - C};
    }
    if (Type == Single_Row) {
        W.First_Col = 0;
    }
    // Part-circle sprinklers: no water comes from beyond the edges that no
    // head stands behind.
    const bool Edges_Repeat = Type == Rectangular || Type == Offset;
    if (Arc <= 180) {
        W.First_Row = 0;
        if (!Edges_Repeat) {
            W.Last_Row = G_Rows - R;
        }
    }
    if (Arc <= 90) {
        W.First_Col = 0;
        if (!Edges_Repeat) {
            W.Last_Col = G_Cols - C;
        }
    }
    if (Type == Double_Row) {
        W.First_Row = 0;
        W.Last_Row = G_Rows - R;
    }
    // A window larger than the pattern still gets one position; its cells
    // continue into the neighbouring repetitions.
    W.Last_Row = std::max(W.Last_Row, W.First_Row);
    W.Last_Col = std::max(W.Last_Col, W.First_Col);

    Search_Windows(Grid, W, From_Grid ? Edge_Mapping::Periodic : Edge_Mapping::Mirrored, Stats);
}

void Calc_Grid_SC(const Grid_State& Grid, const Spacing_Inputs& Spacing, Stat_Results& Stats) {
    Set_SC_Window_Shape(Stats, Spacing.Head_Spc, Spacing.Lat_Spc);
    const int G_Rows = Grid.Grid_Rows;
    const int G_Cols = Grid.Grid_Cols;
    if (G_Rows < 1 || G_Cols < 1) {
        No_Window(Stats);
        return;
    }
    // A window larger than the grid covers the whole grid in that direction.
    if (Stats.Win_Rows > G_Rows || Stats.Win_Cols > G_Cols) {
        Stats.Win_Rows = static_cast<std::int16_t>(std::min<int>(Stats.Win_Rows, G_Rows));
        Stats.Win_Cols = static_cast<std::int16_t>(std::min<int>(Stats.Win_Cols, G_Cols));
        Stats.Win_Cells = static_cast<std::int16_t>(Stats.Win_Rows * Stats.Win_Cols);
    }
    // Every start row from the first to the last at which the window still
    // fits, so that the last row and column lie in a window too.
    const Walk W{0, G_Rows - Stats.Win_Rows, 0, G_Cols - Stats.Win_Cols};
    Search_Windows(Grid, W, Edge_Mapping::Inside, Stats);
}

} // namespace olpra
