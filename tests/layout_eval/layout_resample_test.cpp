/*
 * Checks the layout grid resampling, with grids built row by row by Grid_Of and -1 marking a cell
 * outside the layout. Unit_Grid cuts a layout's cell map down to a grid based at 0.
 * Refine_Layout_Grid doubles the resolution, keeping the old points and filling the points between
 * them with rounded means. Coarsen_Layout_Grid keeps the even-indexed points, so two refines
 * undone by two coarsens give the grid back.
 */
#include "layout_eval/layout_resample.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace olpra {
namespace {

// A grid from its rows, top first.
Layout_Grid Grid_Of(std::initializer_list<std::vector<std::int16_t>> Rows) {
    // Width and Height are highest indices, not counts: two rows of three give Width 2 and Height
    // 1; every row must be at least as long as the first.
    Layout_Grid G;
    G.Height = static_cast<std::int32_t>(Rows.size()) - 1;
    G.Width = static_cast<std::int32_t>(Rows.begin()->size()) - 1;
    G.Cell_Map.Redim(0, G.Width, 0, G.Height);
    int Y = 0;
    for (const std::vector<std::int16_t>& Row : Rows) {
        for (int X = 0; X <= G.Width; ++X) {
            G.Cell_Map(X, Y) = Row[static_cast<std::size_t>(X)];
        }
        ++Y;
    }
    return G;
}

TEST(LayoutResample, UnitGridDropsTheBorderRing) {
    Layout_State L;
    L.Lay_Width = 2;
    L.Lay_Height = 1;
    L.Cell_Map.Redim(-1, 3, -1, 2, -1);
    L.Cell_Map(0, 0) = 10;
    L.Cell_Map(2, 1) = 20;
    const Layout_Grid G = Unit_Grid(L);
    EXPECT_EQ(G, Grid_Of({{10, -1, -1}, {-1, -1, 20}}));
    EXPECT_EQ(G.Cell_Map.Row_Lo(), 0);
    EXPECT_EQ(G.Cell_Map.Col_Lo(), 0);
}

TEST(LayoutResample, RefiningOneUnitFillsEdgesAndCentre) {
    // a = 100, b = 200 on top; c = 300, d = 401 below.
    const Layout_Grid F = Refine_Layout_Grid(Grid_Of({{100, 200}, {300, 401}}));
    EXPECT_EQ(F.Width, 2);
    EXPECT_EQ(F.Height, 2);
    EXPECT_EQ(F, Grid_Of({
                     {100, 150, 200},
                     {200, 250, 300}, // c-a, then the mean of its neighbours, d-b 300.5
                     {300, 350, 401}, // 350.5 to even
                 }));
}

TEST(LayoutResample, NewPointsRoundToEvenAndTakeOutsideAsZero) {
    struct Case {
        std::int16_t A, B, Mean;
    };
    const Case Cases[] = {
        {1, 2, 2}, {2, 3, 2}, {0, 1, 0}, {-1, 100, 50}, {100, -1, 50}, {-1, -1, 0},
    };
    for (const Case& C : Cases) {
        const Layout_Grid F = Refine_Layout_Grid(Grid_Of({{C.A, C.B}, {C.A, C.B}}));
        EXPECT_EQ(F.Cell_Map(1, 0), C.Mean) << C.A << " and " << C.B;
        EXPECT_EQ(F.Cell_Map(1, 2), C.Mean) << C.A << " and " << C.B;
        // Down a column between two equal old points: the point itself,
        // outside read as 0.
        EXPECT_EQ(F.Cell_Map(0, 1), C.A < 0 ? 0 : C.A);
        // The old points keep their values, the outside mark included.
        EXPECT_EQ(F.Cell_Map(0, 0), C.A);
        EXPECT_EQ(F.Cell_Map(2, 2), C.B);
    }
}

TEST(LayoutResample, RefiningTwiceThenCoarseningTwiceGivesTheGridBack) {
    const Layout_Grid G = Grid_Of({
        {-1, 120, 340, 0, -1, 7},
        {55, 999, -1, 1, 2, 3},
        {810, 64, 33, 32767, 4, -1},
        {-1, -1, 250, 251, 252, 0},
    });
    const Layout_Grid Four = Refine_Layout_Grid(Refine_Layout_Grid(G));
    EXPECT_EQ(Four.Width, 20);
    EXPECT_EQ(Four.Height, 12);
    // Width 5 becomes 10 then 20 and Height 3 becomes 6 then 12; old points keep even indices, so
    // -1 and 32767 come back unchanged.
    EXPECT_EQ(Coarsen_Layout_Grid(Coarsen_Layout_Grid(Four)), G);
}

TEST(LayoutResample, CoarseningAnOddCountStaysWithinTheGrid) {
    const Layout_Grid G = Grid_Of({{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}});
    const Layout_Grid C = Coarsen_Layout_Grid(G);
    // Width 7 halves to 3 and Height 1 to 0, so the points at columns 0, 2, 4 and 6 of the top row
    // remain.
    EXPECT_EQ(C, Grid_Of({{1, 3, 5, 7}}));
}

} // namespace
} // namespace olpra
