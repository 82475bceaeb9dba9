#include "engine/refine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/numbers.h"

namespace olpra {

namespace {

// The 32-bit values that stand for pi and its multiples in the turn.
constexpr float Pi_F = 3.141593f;
constexpr float Half_Pi_F = 1.5707965f;
constexpr float Three_Half_Pi_F = 4.7123895f;
constexpr float Two_Pi_F = 6.283186f;

// A cell of the grid, or 0 outside the array: the turn may read one row and
// one column beyond the values, which a grid read from file holds as zeros
// but a computed one may not have.
float Cell_Or_Zero(const Float_Grid& G, int Row, int Col) {
    return G.In_Bounds(Row, Col) ? G(Row, Col) : 0.0f;
}

// Direction of (Fx, Fy) from 0 to 2 pi: 0 along positive Fx, pi / 2 along
// positive Fy.
float Direction(float Fx, float Fy) {
    if (Fx == 0) {
        if (Fy > 0) {
            return Half_Pi_F;
        }
        if (Fy < 0) {
            return Three_Half_Pi_F;
        }
        return 0;
    }
    const float Ratio = std::fabs(Fy / Fx);
    const auto A = static_cast<float>(std::atan(static_cast<double>(Ratio)));
    if (Fx > 0) {
        return Fy >= 0 ? A : Two_Pi_F - A;
    }
    return Fy >= 0 ? Pi_F - A : Pi_F + A;
}

} // namespace

void Double_Grid(Grid_State& Grid, const Spacing_Inputs& Spacing) {
    const int R = Grid.Grid_Rows;
    const int C = Grid.Grid_Cols;
    constexpr int Max_Count = std::numeric_limits<std::int16_t>::max();
    if (R < 1 || C < 1 || 2 * R - 1 > Max_Count || 2 * C - 1 > Max_Count) {
        return;
    }
    const Float_Grid& G = Grid.Cur_Grid;

    Float_Grid T;
    T.Redim(0, 2 * R + 1, 0, 2 * C + 1, 0.0f);

    // The old values take the odd rows and columns; the last marker counts.
    int Marker_Row = 0;
    int Marker_Col = 0;
    for (int I = 1; I <= R; ++I) {
        for (int J = 1; J <= C; ++J) {
            const float V = G(I, J);
            T(2 * I - 1, 2 * J - 1) = V;
            if (V == Head_Marker) {
                Marker_Row = I;
                Marker_Col = J;
            }
        }
    }
    const bool Has_Marker = Marker_Row != 0;

    // While the new points are computed, the marker stands for the mean of
    // its neighbours inside the grid: below, above, right, left.
    if (Has_Marker) {
        const int Neighbours[4][2] = {{Marker_Row + 1, Marker_Col},
                                      {Marker_Row - 1, Marker_Col},
                                      {Marker_Row, Marker_Col + 1},
                                      {Marker_Row, Marker_Col - 1}};
        std::int32_t Sum = 0;
        int Count = 0;
        for (const auto& N : Neighbours) {
            if (N[0] >= 1 && N[0] <= R && N[1] >= 1 && N[1] <= C) {
                Sum = Round_To_Int32(static_cast<double>(Sum) + static_cast<double>(G(N[0], N[1])));
                ++Count;
            }
        }
        if (Count > 0) {
            T(2 * Marker_Row - 1, 2 * Marker_Col - 1) =
                static_cast<float>(static_cast<double>(Sum) / Count);
        }
    }

    // Points between two old values along the old rows and down the old
    // columns, then points between four along the new rows.
    for (int I = 1; I <= 2 * R; I += 2) {
        for (int J = 1; J <= 2 * C; J += 2) {
            T(I, J + 1) = (T(I, J) + T(I, J + 2)) / 2;
            T(I + 1, J) = (T(I, J) + T(I + 2, J)) / 2;
        }
    }
    for (int I = 2; I <= 2 * R; I += 2) {
        for (int J = 1; J <= 2 * C; J += 2) {
            T(I, J + 1) = (T(I, J) + T(I, J + 2)) / 2;
        }
    }

    Grid.Grid_Rows = static_cast<std::int16_t>(2 * R - 1);
    Grid.Grid_Cols = static_cast<std::int16_t>(2 * C - 1);
    if (Has_Marker) {
        T(2 * Marker_Row - 1, 2 * Marker_Col - 1) = Head_Marker;
    }

    Float_Grid& Out = Grid.Cur_Grid;
    Out.Redim(0, 2 * R - 1, 0, 2 * C - 1, 0.0f);
    for (int I = 1; I <= 2 * R - 1; ++I) {
        for (int J = 1; J <= 2 * C - 1; ++J) {
            Out(I, J) = T(I, J);
        }
    }

    if (Spacing.Data_Source == Source_Full_Grid) {
        Grid.Head_Row = static_cast<std::int16_t>(2 * Grid.Head_Row - 1);
        Grid.Head_Col = static_cast<std::int16_t>(2 * Grid.Head_Col - 1);
    }
}

void Spin_Grid(Grid_State& Grid, float& Angle) {
    Angle = Angle * Pi_F / 180.0f;

    const int Rows = Grid.Grid_Rows;
    const int Cols = Grid.Grid_Cols;
    const int Head_Row = Grid.Head_Row;
    const int Head_Col = Grid.Head_Col;
    const int Hr = std::max(Head_Row, Rows - Head_Row);
    const int Hc = std::max(Head_Col, Cols - Head_Col);
    const int N = std::max(2 * Hr, 2 * Hc);
    const int M = N / 2;

    Float_Grid& G = Grid.Cur_Grid;

    // The head cell holds the marker unless the head stands between cells;
    // it takes the mean of its neighbours inside the grid.
    const double Code = Leading_Number(Grid.Grid_Type_Code);
    if (Code != 0 && Code != 9 && Head_Row != 0 && Head_Col != 0 &&
        G.In_Bounds(Head_Row, Head_Col)) {
        const int Neighbours[4][2] = {{Head_Row + 1, Head_Col},
                                      {Head_Row - 1, Head_Col},
                                      {Head_Row, Head_Col + 1},
                                      {Head_Row, Head_Col - 1}};
        float Sum = 0;
        int Count = 0;
        for (const auto& Nb : Neighbours) {
            if (Nb[0] >= 1 && Nb[0] <= Rows && Nb[1] >= 1 && Nb[1] <= Cols) {
                Sum = Sum + Cell_Or_Zero(G, Nb[0], Nb[1]);
                ++Count;
            }
        }
        // A head with no neighbour has no catch to stand in for it.
        G(Head_Row, Head_Col) = Count > 0 ? Sum / static_cast<float>(Count) : 0.0f;
    }

    Float_Grid T;
    T.Redim(0, N, 0, N, 0.0f);
    const auto Mf = static_cast<float>(M);
    for (int I = 0; I <= N; ++I) {
        for (int J = 0; J <= N; ++J) {
            const float Fx = Mf - static_cast<float>(J);
            const float Fy = Mf - static_cast<float>(I);
            const float Radius = std::sqrt(Fx * Fx + Fy * Fy);
            float T_Angle = Direction(Fx, Fy) - Angle;
            if (T_Angle < 0) {
                T_Angle = T_Angle + Two_Pi_F;
            }
            const auto Sc = static_cast<float>(
                Head_Col - static_cast<double>(Radius) * std::cos(static_cast<double>(T_Angle)));
            const auto Sr = static_cast<float>(
                Head_Row - static_cast<double>(Radius) * std::sin(static_cast<double>(T_Angle)));
            auto Kc = static_cast<int>(Fix(Sc));
            auto Kr = static_cast<int>(Fix(Sr));
            if (Sc < 0) {
                --Kc;
            }
            if (Sr < 0) {
                --Kr;
            }
            if (Kc < 0 || Kc > Cols || Kr < 0 || Kr > Rows) {
                continue;
            }
            const float Fc = Sc - static_cast<float>(Kc);
            const float Fr = Sr - static_cast<float>(Kr);
            const float G00 = Cell_Or_Zero(G, Kr, Kc);
            const float G10 = Cell_Or_Zero(G, Kr + 1, Kc);
            const float G01 = Cell_Or_Zero(G, Kr, Kc + 1);
            const float G11 = Cell_Or_Zero(G, Kr + 1, Kc + 1);
            const float B = (G10 - G00) * Fr + G00;
            const float A = (G11 - G01) * Fr + G01;
            T(I, J) = (A - B) * Fc + B;
        }
    }

    G.Redim(0, N + 1, 0, N + 1, 0.0f);
    for (int I = 0; I <= N; ++I) {
        for (int J = 0; J <= N; ++J) {
            G(I, J) = T(I, J);
        }
    }
    Grid.Grid_Rows = static_cast<std::int16_t>(N);
    Grid.Grid_Cols = static_cast<std::int16_t>(N);
    Grid.Head_Row = static_cast<std::int16_t>(M);
    Grid.Head_Col = static_cast<std::int16_t>(M);
}

} // namespace olpra
