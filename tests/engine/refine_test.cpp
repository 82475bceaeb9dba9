#include "engine/refine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace olpra {
namespace {

// A grid of Rows x Cols values in an array of rows and columns 0 to one
// beyond the values, as a grid file leaves it; Extra fills that last row and
// column.
Grid_State Grid_Of(int Rows, int Cols, const std::function<float(int, int)>& Value,
                   float Extra = 0.0f) {
    Grid_State G;
    G.Grid_Rows = static_cast<std::int16_t>(Rows);
    G.Grid_Cols = static_cast<std::int16_t>(Cols);
    G.Cur_Grid.Redim(0, Rows + 1, 0, Cols + 1, 0.0f);
    for (int R = 1; R <= Rows + 1; ++R) {
        for (int C = 1; C <= Cols + 1; ++C) {
            G.Cur_Grid(R, C) = (R <= Rows && C <= Cols) ? Value(R, C) : Extra;
        }
    }
    return G;
}

Spacing_Inputs Source(std::int16_t Data_Source) {
    Spacing_Inputs S;
    S.Data_Source = Data_Source;
    return S;
}

// ---------------------------------------------------------------- Double_Grid

TEST(DoubleGrid, ThreeByThreeBecomesFiveByFive) {
    const float Old[4][4] = {{0, 0, 0, 0}, {0, 1, 3, 5}, {0, 7, 9, 17}, {0, 2, 4, 8}};
    Grid_State G = Grid_Of(3, 3, [&](int R, int C) { return Old[R][C]; });
    G.Grid_Refine = 1;
    Double_Grid(G, Source(Source_Profile));

    EXPECT_EQ(G.Grid_Rows, 5);
    EXPECT_EQ(G.Grid_Cols, 5);
    EXPECT_EQ(G.Grid_Refine, 1); // the caller sets it
    EXPECT_EQ(G.Cur_Grid.Row_Hi(), 5);
    EXPECT_EQ(G.Cur_Grid.Col_Hi(), 5);
    const float Want[6][6] = {
        {0, 0, 0, 0, 0, 0},
        {0, 1, 2, 3, 4, 5},
        {0, 4, 5, 6, 8.5f, 11},
        {0, 7, 8, 9, 13, 17},
        {0, 4.5f, 5.5f, 6.5f, 9.5f, 12.5f},
        {0, 2, 3, 4, 6, 8},
    };
    for (int R = 0; R <= 5; ++R) {
        for (int C = 0; C <= 5; ++C) {
            EXPECT_FLOAT_EQ(G.Cur_Grid(R, C), Want[R][C]) << "(" << R << ", " << C << ")";
        }
    }
}

TEST(DoubleGrid, MarkerStandsForTheWholeNumberMeanOfItsNeighbours) {
    // Neighbours below .5, above 1.5, right 1, left .5: the running sum
    // rounds to 0, 2, 3 and 4 (halves to even), so the mean is 1; in the
    // opposite order it would be .5, and a float sum would give .875.
    const float Old[4][4] = {{0, 0, 0, 0}, {0, 6, 1.5f, 6}, {0, .5f, 9999, 1}, {0, 6, .5f, 6}};
    for (const std::int16_t Data_Source : {Source_Profile, Source_Full_Grid}) {
        Grid_State G = Grid_Of(3, 3, [&](int R, int C) { return Old[R][C]; });
        G.Head_Row = 2;
        G.Head_Col = 2;
        Double_Grid(G, Source(Data_Source));

        EXPECT_EQ(G.Cur_Grid(3, 3), Head_Marker);
        EXPECT_FLOAT_EQ(G.Cur_Grid(2, 3), 1.25f);  // above 1.5, mean 1
        EXPECT_FLOAT_EQ(G.Cur_Grid(4, 3), 0.75f);  // below .5
        EXPECT_FLOAT_EQ(G.Cur_Grid(3, 4), 1.0f);   // right 1
        EXPECT_FLOAT_EQ(G.Cur_Grid(3, 2), 0.75f);  // left .5
        EXPECT_FLOAT_EQ(G.Cur_Grid(2, 2), 2.25f);  // (6 + 1.5 + .5 + 1) / 4
        EXPECT_FLOAT_EQ(G.Cur_Grid(4, 4), 2.125f); // (1 + 1 + .5 + 6) / 4
        if (Data_Source == Source_Full_Grid) {
            EXPECT_EQ(G.Head_Row, 3);
            EXPECT_EQ(G.Head_Col, 3);
        } else {
            EXPECT_EQ(G.Head_Row, 2);
            EXPECT_EQ(G.Head_Col, 2);
        }
    }
}

TEST(DoubleGrid, MarkerInACornerAveragesOnlyNeighboursInsideTheGrid) {
    // The row and column beyond the values hold 100, which must not count.
    const float Old[4][4] = {{0, 0, 0, 0}, {0, 1, 1, 1}, {0, 1, 1, 4}, {0, 1, 2, 9999}};
    Grid_State G = Grid_Of(
        3, 3, [&](int R, int C) { return Old[R][C]; }, 100.0f);
    Double_Grid(G, Source(Source_Full_Grid));

    EXPECT_EQ(G.Cur_Grid(5, 5), Head_Marker);
    EXPECT_FLOAT_EQ(G.Cur_Grid(4, 5), 3.5f); // above 4, mean (4 + 2) / 2 = 3
    EXPECT_FLOAT_EQ(G.Cur_Grid(5, 4), 2.5f); // left 2
}

TEST(DoubleGrid, OnlyTheLastOfSeveralMarkersIsAveraged) {
    const float Old[4][4] = {{0, 0, 0, 0}, {0, 9999, 2, 2}, {0, 2, 9999, 2}, {0, 2, 2, 2}};
    Grid_State G = Grid_Of(3, 3, [&](int R, int C) { return Old[R][C]; });
    Double_Grid(G, Source(Source_Profile));

    EXPECT_EQ(G.Cur_Grid(1, 1), Head_Marker);
    EXPECT_EQ(G.Cur_Grid(3, 3), Head_Marker);
    EXPECT_FLOAT_EQ(G.Cur_Grid(3, 4), 2.0f); // between the mean 2 and 2
    EXPECT_FLOAT_EQ(G.Cur_Grid(1, 2), (9999.0f + 2.0f) / 2);
}

TEST(DoubleGrid, ThreePassesTurnElevenRowsInto21Then41Then81) {
    // A plane stays a plane: after k passes, new cell (i, j) lies at old
    // position 1 + (i - 1) / 2^k.
    Grid_State G = Grid_Of(11, 5, [](int R, int C) { return 8.0f * R + 2.0f * C; });
    const int Rows[] = {21, 41, 81};
    const int Cols[] = {9, 17, 33};
    for (int Pass = 0; Pass < 3; ++Pass) {
        Double_Grid(G, Source(Source_Profile));
        ASSERT_EQ(G.Grid_Rows, Rows[Pass]);
        ASSERT_EQ(G.Grid_Cols, Cols[Pass]);
        ASSERT_EQ(G.Cur_Grid.Row_Hi(), Rows[Pass]);
        ASSERT_EQ(G.Cur_Grid.Col_Hi(), Cols[Pass]);
        const float Step = 1.0f / static_cast<float>(1 << (Pass + 1));
        for (int R = 1; R <= G.Grid_Rows; ++R) {
            for (int C = 1; C <= G.Grid_Cols; ++C) {
                const float Old_R = 1 + static_cast<float>(R - 1) * Step;
                const float Old_C = 1 + static_cast<float>(C - 1) * Step;
                ASSERT_FLOAT_EQ(G.Cur_Grid(R, C), 8.0f * Old_R + 2.0f * Old_C)
                    << "pass " << Pass + 1 << " (" << R << ", " << C << ")";
            }
        }
        EXPECT_EQ(G.Cur_Grid(0, 3), 0.0f);
        EXPECT_EQ(G.Cur_Grid(3, 0), 0.0f);
    }
}

TEST(DoubleGrid, SingleCellAndEmptyGrids) {
    Grid_State One = Grid_Of(1, 1, [](int, int) { return 9999.0f; });
    One.Head_Row = 1;
    One.Head_Col = 1;
    Double_Grid(One, Source(Source_Full_Grid));
    EXPECT_EQ(One.Grid_Rows, 1);
    EXPECT_EQ(One.Grid_Cols, 1);
    EXPECT_EQ(One.Cur_Grid(1, 1), Head_Marker);
    EXPECT_EQ(One.Head_Row, 1);

    Grid_State Empty;
    Empty.Cur_Grid.Redim(0, 0, 0, 0);
    Double_Grid(Empty, Source(Source_Full_Grid));
    EXPECT_EQ(Empty.Grid_Rows, 0);
    EXPECT_EQ(Empty.Grid_Cols, 0);
}

// ------------------------------------------------------------------ Spin_Grid

float Sample(int R, int C) {
    return static_cast<float>(R * 100 + C);
}

// Tolerance of a turned value.  Positions carry rounding of some millionths
// of a cell; at the edge of the data that is enough to blend in a little of
// the zeros beyond it, about 1e-5 of values that reach 2121 here.  A cell
// read from a wrong neighbour would be off by 1 or more.
constexpr float Tol = 0.05f;

TEST(SpinGrid, ZeroDegreesKeepsAGridCentredOnItsHead) {
    Grid_State G = Grid_Of(21, 21, Sample);
    G.Head_Row = 11;
    G.Head_Col = 11;
    G.Grid_Type_Code = "0";
    float Angle = 0;
    Spin_Grid(G, Angle);

    EXPECT_EQ(Angle, 0.0f);
    EXPECT_EQ(G.Grid_Rows, 22);
    EXPECT_EQ(G.Grid_Cols, 22);
    EXPECT_EQ(G.Head_Row, 11);
    EXPECT_EQ(G.Head_Col, 11);
    EXPECT_EQ(G.Cur_Grid.Row_Hi(), 23);
    EXPECT_EQ(G.Cur_Grid.Col_Hi(), 23);
    for (int R = 0; R <= 23; ++R) {
        for (int C = 0; C <= 23; ++C) {
            const bool Data = R >= 1 && R <= 21 && C >= 1 && C <= 21;
            EXPECT_NEAR(G.Cur_Grid(R, C), Data ? Sample(R, C) : 0.0f, Tol)
                << "(" << R << ", " << C << ")";
        }
    }
}

TEST(SpinGrid, HeadNearACornerGivesAGridMostlyBeyondTheData) {
    Grid_State G = Grid_Of(21, 21, Sample);
    G.Head_Row = 3;
    G.Head_Col = 3;
    G.Grid_Type_Code = "0";
    float Angle = 0;
    Spin_Grid(G, Angle);

    EXPECT_EQ(G.Grid_Rows, 36);
    EXPECT_EQ(G.Grid_Cols, 36);
    EXPECT_EQ(G.Head_Row, 18);
    EXPECT_EQ(G.Head_Col, 18);
    int Nonzero = 0;
    for (int R = 0; R <= 36; ++R) {
        for (int C = 0; C <= 36; ++C) {
            // Old (r, c) lies at new (r + 15, c + 15).
            const int Old_R = R - 15;
            const int Old_C = C - 15;
            const bool Data = Old_R >= 1 && Old_R <= 21 && Old_C >= 1 && Old_C <= 21;
            EXPECT_NEAR(G.Cur_Grid(R, C), Data ? Sample(Old_R, Old_C) : 0.0f, Tol)
                << "(" << R << ", " << C << ")";
            Nonzero += std::fabs(G.Cur_Grid(R, C)) > Tol ? 1 : 0;
        }
    }
    EXPECT_EQ(Nonzero, 21 * 21);
}

// Where the content at offset (dr, dc) from the head lands after a
// clockwise quarter turn: above goes right, right goes below.
struct Offset {
    int Dr, Dc;
};
Offset Quarter_Turn(Offset O) {
    return {O.Dc, -O.Dr};
}

TEST(SpinGrid, QuarterTurnsMoveTheContentClockwise) {
    struct Turn_Case {
        float Degrees;
        int Quarters;
    };
    const Turn_Case Cases[] = {{90, 1}, {180, 2}, {270, 3}, {360, 0}, {-90, 3}};
    for (const Turn_Case& Case : Cases) {
        SCOPED_TRACE(Case.Degrees);
        // Head at (5, 5) of 9 x 9: N = 10, the head stays at (5, 5).
        Grid_State G = Grid_Of(9, 9, Sample);
        G.Head_Row = 5;
        G.Head_Col = 5;
        G.Grid_Type_Code = "9";
        float Angle = Case.Degrees;
        Spin_Grid(G, Angle);

        EXPECT_FLOAT_EQ(Angle, Case.Degrees * 3.141593f / 180.0f);
        ASSERT_EQ(G.Grid_Rows, 10);
        ASSERT_EQ(G.Head_Row, 5);
        for (int Dr = -4; Dr <= 4; ++Dr) {
            for (int Dc = -4; Dc <= 4; ++Dc) {
                Offset To{Dr, Dc};
                for (int Q = 0; Q < Case.Quarters; ++Q) {
                    To = Quarter_Turn(To);
                }
                EXPECT_NEAR(G.Cur_Grid(5 + To.Dr, 5 + To.Dc), Sample(5 + Dr, 5 + Dc), Tol)
                    << "old offset (" << Dr << ", " << Dc << ")";
            }
        }
    }
}

TEST(SpinGrid, ThePointAboveTheHeadLiesRightOfItAfterNinetyDegrees) {
    Grid_State G = Grid_Of(5, 5, [](int, int) { return 1.0f; });
    G.Cur_Grid(2, 3) = 7; // one row above the head at (3, 3)
    G.Head_Row = 3;
    G.Head_Col = 3;
    G.Grid_Type_Code = "0";
    float Angle = 90;
    Spin_Grid(G, Angle);

    EXPECT_FLOAT_EQ(Angle, 1.5707965f);
    EXPECT_NEAR(G.Cur_Grid(3, 4), 7.0f, 1e-4f);
    EXPECT_NEAR(G.Cur_Grid(2, 3), 1.0f, 1e-4f);
}

TEST(SpinGrid, AnOddAngleInterpolatesAPlaneExactly) {
    // Bilinear reading of a plane is exact, so each cell whose source lies
    // well inside the data holds the plane's value at the turned position.
    const auto Plane = [](float R, float C) { return 2.0f * R + 3.0f * C; };
    Grid_State G = Grid_Of(
        21, 21, [&](int R, int C) { return Plane(static_cast<float>(R), static_cast<float>(C)); });
    G.Head_Row = 11;
    G.Head_Col = 11;
    G.Grid_Type_Code = "0";
    float Angle = 30;
    Spin_Grid(G, Angle);

    const double A = 30.0 * 3.141593 / 180.0;
    int Checked = 0;
    for (int R = 0; R <= 22; ++R) {
        for (int C = 0; C <= 22; ++C) {
            const double Tr = R - 11;
            const double Tc = C - 11;
            const double Src_R = 11 + Tr * std::cos(A) - Tc * std::sin(A);
            const double Src_C = 11 + Tc * std::cos(A) + Tr * std::sin(A);
            if (Src_R < 1.01 || Src_R > 20.99 || Src_C < 1.01 || Src_C > 20.99) {
                continue;
            }
            ++Checked;
            EXPECT_NEAR(G.Cur_Grid(R, C),
                        Plane(static_cast<float>(Src_R), static_cast<float>(Src_C)), Tol)
                << "(" << R << ", " << C << ")";
        }
    }
    EXPECT_GT(Checked, 250);
}

TEST(SpinGrid, HeadCellTakesTheMeanOfItsNeighboursUnlessTheHeadIsBetweenCells) {
    struct Code_Case {
        const char* Code;
        float Head_Value;
    };
    // Head at (2, 2) of 3 x 3, holding 9999: neighbours 1, 2, 4, 8.
    const Code_Case Cases[] = {
        {"2", 3.75f}, {"5", 3.75f}, {"3", 3.75f}, {"6", 3.75f},
        {"0", 9999},  {"9", 9999},  {" 9", 9999}, {"", 9999},
    };
    const float Old[4][4] = {{0, 0, 0, 0}, {0, 5, 2, 5}, {0, 8, 9999, 4}, {0, 5, 1, 5}};
    for (const Code_Case& Case : Cases) {
        SCOPED_TRACE(Case.Code);
        Grid_State G = Grid_Of(3, 3, [&](int R, int C) { return Old[R][C]; });
        G.Head_Row = 2;
        G.Head_Col = 2;
        G.Grid_Type_Code = Case.Code;
        float Angle = 0;
        Spin_Grid(G, Angle);
        ASSERT_EQ(G.Grid_Rows, 4);
        EXPECT_NEAR(G.Cur_Grid(2, 2), Case.Head_Value, 1e-3f);
        EXPECT_NEAR(G.Cur_Grid(1, 2), 2.0f, Tol);
    }
}

TEST(SpinGrid, HeadCellAtTheEdgeAveragesOnlyNeighboursInsideTheGrid) {
    // Head at (1, 1): only below (4) and right (6) count; the column and row
    // beyond the data hold 50 and must not.
    const float Old[4][4] = {{0, 0, 0, 0}, {0, 9999, 6, 1}, {0, 4, 1, 1}, {0, 1, 1, 1}};
    Grid_State G = Grid_Of(
        3, 3, [&](int R, int C) { return Old[R][C]; }, 50.0f);
    G.Head_Row = 1;
    G.Head_Col = 1;
    G.Grid_Type_Code = "2";
    float Angle = 0;
    Spin_Grid(G, Angle);

    // hr = hc = 2: N = 4, the head moves to (2, 2).
    ASSERT_EQ(G.Grid_Rows, 4);
    EXPECT_EQ(G.Head_Row, 2);
    EXPECT_NEAR(G.Cur_Grid(2, 2), 5.0f, 1e-4f);
}

TEST(SpinGrid, GridWithoutTheExtraRowReadsZerosBeyondIt) {
    // A computed pattern has no row beyond its values; the turn reads 0 there.
    Grid_State G;
    G.Grid_Rows = 3;
    G.Grid_Cols = 3;
    G.Cur_Grid.Redim(0, 3, 0, 3, 1.0f);
    G.Head_Row = 2;
    G.Head_Col = 2;
    G.Grid_Type_Code = "0";
    float Angle = 0;
    Spin_Grid(G, Angle);
    ASSERT_EQ(G.Grid_Rows, 4);
    EXPECT_NEAR(G.Cur_Grid(3, 3), 1.0f, 1e-5f);
    EXPECT_NEAR(G.Cur_Grid(4, 4), 0.0f, 1e-5f);
}

TEST(SpinGrid, SingleHeadCellHasNoCatchToStandInForIt) {
    Grid_State G = Grid_Of(1, 1, [](int, int) { return 9999.0f; });
    G.Head_Row = 1;
    G.Head_Col = 1;
    G.Grid_Type_Code = "2";
    float Angle = 45;
    Spin_Grid(G, Angle);
    ASSERT_EQ(G.Grid_Rows, 2);
    for (int R = 0; R <= 3; ++R) {
        for (int C = 0; C <= 3; ++C) {
            EXPECT_NE(G.Cur_Grid(R, C), Head_Marker);
        }
    }
    EXPECT_EQ(G.Cur_Grid(1, 1), 0.0f);
}

} // namespace
} // namespace olpra
