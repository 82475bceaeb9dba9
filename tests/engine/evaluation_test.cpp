// The whole evaluation of a profile, and the window search checked against a
// plain walk that sums every window on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/overlap.h"
#include "engine/sc.h"
#include "engine/stats.h"
#include "test_support.h"

namespace olpra {
namespace {

using test::English;
using test::Record_With_Arc;
using test::Spacing_Of;

// A sprinkler-like profile: about 30 cans 1 ft apart, wetter in the middle of
// the throw and dry at its end.
Radial_Profile Realistic_Profile() {
    // Each of the 31 values adds 0, 0.01 or 0.02, chosen by K % 3, to a hump that rises inside the
    // throw. The last can is then set to 0, so the throw ends dry.
    Radial_Profile P = test::Uniform_Profile(0, 30, 1);
    for (int K = 0; K <= 30; ++K) {
        const double R = K / 30.0;
        P.Catch_Vals[static_cast<std::size_t>(K)] =
            static_cast<float>(0.25 + 0.35 * std::sin(R * 3.0) * (1 - R) + 0.01 * (K % 3));
    }
    P.Catch_Vals[30] = 0;
    return P;
}

// Maps a 0-based offset P onto cells 1..G, reflecting at each edge so that the edge cell repeats.
// With G = 4, offsets -1 and 0 both give 1, offsets 3 and 4 both give 4, and offset 5 gives 3.
int Mirror(int P, int G) {
    const int M = ((P % (2 * G)) + 2 * G) % (2 * G);
    return M < G ? M + 1 : 2 * G - M;
}

// The walk of the overlap search, one window at a time.
void Plain_Overlap_Walk(const Grid_State& G, int R, int C, int R0, int R1, int C0, int C1,
                        Stat_Results& S) {
    // The sentinels make the first window set both extremes. Later windows replace them only on a
    // strict < or >, so a tie keeps the window met first in row-major order.
    float Dry = std::numeric_limits<float>::max();
    float Wet = std::numeric_limits<float>::lowest();
    for (int I = R0; I <= R1; ++I) {
        for (int J = C0; J <= C1; ++J) {
            float Sum = 0;
            for (int Rr = 0; Rr < R; ++Rr) {
                for (int Cc = 0; Cc < C; ++Cc) {
                    // Cells are added one at a time, row by row, as floats. The test compares
                    // bits, so changing the order of adding here can change the result.
                    Sum =
                        Sum + G.Cur_Grid(Mirror(I + Rr, G.Grid_Rows), Mirror(J + Cc, G.Grid_Cols));
                }
            }
            const float Mean = Sum / static_cast<float>(R * C);
            if (Mean < Dry) {
                Dry = Mean;
                S.Dry_Row = static_cast<std::int16_t>(I);
                S.Dry_Col = static_cast<std::int16_t>(J);
            }
            if (Mean > Wet) {
                Wet = Mean;
                S.Wet_Row = static_cast<std::int16_t>(I);
                S.Wet_Col = static_cast<std::int16_t>(J);
            }
        }
    }
    S.Dry_Mean = Dry;
    S.Wet_Mean = Wet;
}

TEST(Evaluation, WindowSearchIsBitIdenticalToThePlainWalk) {
    const Radial_Profile P = Realistic_Profile();
    const Spacing_Inputs Spacings[] = {
        Spacing_Of(Rectangular, 40, 40),    Spacing_Of(Rectangular, 36, 28),
        Spacing_Of(Triangular, 40, 40, 20), Spacing_Of(Equilateral, 40, 34.641f, 20),
        Spacing_Of(Offset, 40, 32, 10),     Spacing_Of(Double_Row, 36, 20, 18, 50),
    };
    for (const Spacing_Inputs& Spacing : Spacings) {
        for (std::int16_t Pct : {1, 5, 10}) {
            SCOPED_TRACE(testing::Message()
                         << "type " << Spacing.Spc_Type << " " << Spacing.Head_Spc << " x "
                         << Spacing.Lat_Spc << " at " << Pct << " %");
            Spacing_Inputs S = Spacing;
            Grid_State G;
            const Test_Info_Rec Rec = Record_With_Arc("360");
            ASSERT_EQ(Calc_Overlap(G, S, P, English(), Rec, {}), Overlap_Status::Ok);
            Stat_Results Fast;
            Hist_State H;
            Calc_Grid_Stats(G, Fast, H);
            // Win_Cells is set before Calc_Overlap_SC, and the test then takes Win_Rows and
            // Win_Cols from its result.
            Fast.Win_Cells =
                SC_Window_Cells(S.Head_Spc, S.Lat_Spc, G.Mirror_Cols, G.Grid_Cols, Pct);
            Calc_Overlap_SC(G, S, Rec, Fast);

            // Full circle: windows reach half their size past either edge;
            // Double Row keeps its rows inside the pattern.
            const int R = Fast.Win_Rows;
            const int C = Fast.Win_Cols;
            // With R = 5 and 40 rows, origins run from -2 to 37. The last window covers offsets 37
            // to 41, and Mirror folds 40 and 41 back onto rows 40 and 39.
            int R0 = -(R / 2);
            int R1 = G.Grid_Rows - (R + 1) / 2;
            if (S.Spc_Type == Double_Row) {
                // Double Row windows start at row offset 0 and end on the last row, so no row is
                // mirrored.
                R0 = 0;
                R1 = G.Grid_Rows - R;
            }
            Stat_Results Plain;
            Plain_Overlap_Walk(G, R, C, R0, R1, -(C / 2), G.Grid_Cols - (C + 1) / 2, Plain);
            EXPECT_EQ(Fast.Dry_Mean, Plain.Dry_Mean);
            EXPECT_EQ(Fast.Wet_Mean, Plain.Wet_Mean);
            EXPECT_EQ(Fast.Dry_Row, Plain.Dry_Row);
            EXPECT_EQ(Fast.Dry_Col, Plain.Dry_Col);
            EXPECT_EQ(Fast.Wet_Row, Plain.Wet_Row);
            EXPECT_EQ(Fast.Wet_Col, Plain.Wet_Col);
            // Stat_SC must equal the grid mean over the driest window's mean, compared exactly.
            EXPECT_EQ(Fast.Stat_SC, Fast.Stat_Mean / Plain.Dry_Mean);
        }
    }
}

TEST(Evaluation, ProfileToSchedulingCoefficient) {
    // A realistic full-circle profile at 40 x 40 ft: the figures hang
    // together as uniformity figures must.
    const Radial_Profile P = Realistic_Profile();
    for (std::int16_t Type : {Rectangular, Triangular, Equilateral, Offset, Double_Row}) {
        SCOPED_TRACE(Type);
        // Equilateral uses 34.641 ft, 40 × √3 / 2, between laterals, and every type but
        // Rectangular gets an offset of 20.
        Spacing_Inputs S = Spacing_Of(Type, 40, Type == Equilateral ? 34.641f : 40.0f,
                                      Type == Rectangular ? 0.0f : 20.0f, 60);
        Grid_State G;
        const Test_Info_Rec Rec = Record_With_Arc("360");
        ASSERT_EQ(Calc_Overlap(G, S, P, English(), Rec, {}), Overlap_Status::Ok);
        Stat_Results St;
        Hist_State H;
        Calc_Grid_Stats(G, St, H);
        St.Win_Cells = SC_Window_Cells(S.Head_Spc, S.Lat_Spc, G.Mirror_Cols, G.Grid_Cols, 5);
        Calc_Overlap_SC(G, S, Rec, St);
        // The chain min ≤ dry ≤ mean ≤ wet ≤ max must hold, and SC ≥ 1 follows from the dry
        // window's mean being no greater than the grid mean.
        EXPECT_GT(St.Stat_Mean, 0.0f);
        EXPECT_LE(St.Stat_Min, St.Dry_Mean);
        EXPECT_LE(St.Dry_Mean, St.Stat_Mean);
        EXPECT_LE(St.Stat_Mean, St.Wet_Mean);
        EXPECT_LE(St.Wet_Mean, St.Stat_Max);
        EXPECT_LE(St.Stat_DU, 1.0f);
        EXPECT_LE(St.Stat_CU, 1.0f);
        EXPECT_GE(St.Stat_SC, 1.0f);
        EXPECT_EQ(St.Stat_SC, St.Stat_Mean / St.Dry_Mean);
        // Win_Cells ends as the product of the window's rows and columns.
        EXPECT_EQ(St.Win_Cells, St.Win_Rows * St.Win_Cols);
    }
}

} // namespace
} // namespace olpra
