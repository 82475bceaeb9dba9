#include "layout_eval/layout_resample.h"

#include <algorithm>

#include "common/numbers.h"

namespace olpra {

namespace {

// The new point between two points: outside counts as 0, so a new point
// never carries the outside mark.
std::int16_t Mean_Of(std::int16_t A, std::int16_t B) {
    const float Sum = static_cast<float>(std::max<std::int16_t>(A, 0)) +
                      static_cast<float>(std::max<std::int16_t>(B, 0));
    return Round_To_Int16(Sum / 2.0f);
}

} // namespace

Layout_Grid Unit_Grid(const Layout_State& Lay) {
    Layout_Grid G;
    G.Width = std::max(Lay.Lay_Width, 0);
    G.Height = std::max(Lay.Lay_Height, 0);
    G.Cell_Map.Redim(0, G.Width, 0, G.Height, -1);
    for (int Y = 0; Y <= G.Height; ++Y) {
        for (int X = 0; X <= G.Width; ++X) {
            if (Lay.Cell_Map.In_Bounds(X, Y)) {
                G.Cell_Map(X, Y) = Lay.Cell_Map(X, Y);
            }
        }
    }
    return G;
}

Layout_Grid Refine_Layout_Grid(const Layout_Grid& Grid) {
    const int W = Grid.Width;
    const int H = Grid.Height;
    Layout_Grid F;
    F.Width = 2 * W;
    F.Height = 2 * H;
    // One spare column and row take the writes of the last pass below.
    Array2D<std::int16_t> T;
    T.Redim(0, 2 * W + 1, 0, 2 * H + 1, 0);

    // The old points at the even positions, outside marks included.
    for (int Y = 0; Y <= H; ++Y) {
        for (int X = 0; X <= W; ++X) {
            T(2 * X, 2 * Y) = Grid.Cell_Map(X, Y);
        }
    }
    // Between two old points of a row, and between two of a column.
    for (int Y = 0; Y <= 2 * H; Y += 2) {
        for (int X = 1; X <= 2 * W + 1; X += 2) {
            if (X < 2 * W) {
                T(X, Y) = Mean_Of(T(X - 1, Y), T(X + 1, Y));
            }
            if (Y < 2 * H) {
                T(X - 1, Y + 1) = Mean_Of(T(X - 1, Y), T(X - 1, Y + 2));
            }
        }
    }
    // The centre of four old points, from the two column points beside it.
    for (int Y = 1; Y <= 2 * H - 1; Y += 2) {
        for (int X = 1; X <= 2 * W - 1; X += 2) {
            T(X, Y) = Mean_Of(T(X - 1, Y), T(X + 1, Y));
        }
    }

    F.Cell_Map.Redim(0, F.Width, 0, F.Height);
    for (int Y = 0; Y <= F.Height; ++Y) {
        for (int X = 0; X <= F.Width; ++X) {
            F.Cell_Map(X, Y) = T(X, Y);
        }
    }
    return F;
}

Layout_Grid Coarsen_Layout_Grid(const Layout_Grid& Grid) {
    // Exact for the even counts a refinement makes; an odd count keeps the
    // points it has rather than reading one beyond its edge.
    Layout_Grid C;
    C.Width = std::max(Grid.Width, 0) / 2;
    C.Height = std::max(Grid.Height, 0) / 2;
    C.Cell_Map.Redim(0, C.Width, 0, C.Height);
    for (int Y = 0; Y <= C.Height; ++Y) {
        for (int X = 0; X <= C.Width; ++X) {
            C.Cell_Map(X, Y) = Grid.Cell_Map(2 * X, 2 * Y);
        }
    }
    return C;
}

} // namespace olpra
