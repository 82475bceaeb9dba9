#include "engine/grid_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/overlap.h"
#include "engine/refine.h"
#include "test_support.h"

namespace olpra {
namespace {

using test::English;
using test::Spacing_Of;

// A measured grid as the grid reader leaves it: rows and columns 0 to 61,
// values in rows 1 to Rows and columns 1 to Cols, the head's cell holding
// 9999 unless the type code puts the head between cells.
Grid_State Measured(int Rows, int Cols, int Head_Row, int Head_Col, const std::string& Code,
                    const std::function<float(int, int)>& Value) {
    Grid_State G;
    G.Cur_Grid.Redim(0, 61, 0, 61, 0.0f);
    G.Grid_Rows = static_cast<std::int16_t>(Rows);
    G.Grid_Cols = static_cast<std::int16_t>(Cols);
    G.Head_Row = static_cast<std::int16_t>(Head_Row);
    G.Head_Col = static_cast<std::int16_t>(Head_Col);
    G.Grid_Type_Code = Code;
    for (int R = 1; R <= Rows; ++R) {
        for (int C = 1; C <= Cols; ++C) {
            G.Cur_Grid(R, C) = Value(R, C);
        }
    }
    if (!Head_Between_Cells(Code)) {
        G.Cur_Grid(Head_Row, Head_Col) = Head_Marker;
    }
    return G;
}

// A 21 x 21 test grid, head in cell (11, 11), 500 (0.5 in caught in the
// hour) in rows and columns 1 to 20 and nothing in row and column 21, so that
// the grid repeats without gap or overlap every 20 catchment spacings.
Grid_State Uniform_21() {
    return Measured(21, 21, 11, 11, "2",
                    [](int R, int C) { return (R <= 20 && C <= 20) ? 500.0f : 0.0f; });
}

Test_Info_Rec Record(const std::string& Arc, const std::string& Minutes = "60") {
    Test_Info_Rec Rec;
    Rec.Set(Test_Field::Degree_Of_Arc, Arc);
    Rec.Set(Test_Field::Test_Duration, Minutes);
    return Rec;
}

Radial_Profile Grid_Spacing(float Catch_Spc) {
    Radial_Profile P;
    P.Catch_Spc = Catch_Spc;
    return P;
}

Spacing_Inputs Grid_Spacing_Of(std::int16_t Type, float Head, float Lat, float Offset_Dist = 0,
                               float Pattern_Width = 0) {
    Spacing_Inputs S = Spacing_Of(Type, Head, Lat, Offset_Dist, Pattern_Width);
    S.Data_Source = Source_Full_Grid;
    return S;
}

// ---------------------------------------------------------------- Rotate_Grid

TEST(RotateGrid, TurnsAQuarterTurnClockwise) {
    // 2 rows by 3 columns, cell (i, j) holding 10 i + j, head in (1, 3).
    Grid_State G = Measured(2, 3, 1, 3, "2", [](int R, int C) { return 10.0f * R + C; });
    G.Cur_Grid(1, 3) = 13; // the value, not the marker, so that it can be followed
    std::int16_t Rows = 2;
    std::int16_t Cols = 3;
    ASSERT_TRUE(Rotate_Grid(G, Rows, Cols));
    EXPECT_EQ(Rows, 3);
    EXPECT_EQ(Cols, 2);
    // The left column, read upwards, is the new top row.
    EXPECT_EQ(G.Cur_Grid(1, 1), 21.0f);
    EXPECT_EQ(G.Cur_Grid(1, 2), 11.0f);
    EXPECT_EQ(G.Cur_Grid(2, 1), 22.0f);
    EXPECT_EQ(G.Cur_Grid(2, 2), 12.0f);
    EXPECT_EQ(G.Cur_Grid(3, 1), 23.0f);
    EXPECT_EQ(G.Cur_Grid(3, 2), 13.0f);
    // Head: row = old column, column = rows + 1 - old row.
    EXPECT_EQ(G.Head_Row, 3);
    EXPECT_EQ(G.Head_Col, 2);
    EXPECT_EQ(G.Cur_Grid(G.Head_Row, G.Head_Col), 13.0f);
    // Rows 0 to cols + 1, columns 0 to rows + 1; the border holds 0.
    EXPECT_EQ(G.Cur_Grid.Row_Lo(), 0);
    EXPECT_EQ(G.Cur_Grid.Row_Hi(), 4);
    EXPECT_EQ(G.Cur_Grid.Col_Lo(), 0);
    EXPECT_EQ(G.Cur_Grid.Col_Hi(), 3);
    for (int C = 0; C <= 3; ++C) {
        EXPECT_EQ(G.Cur_Grid(0, C), 0.0f);
        EXPECT_EQ(G.Cur_Grid(4, C), 0.0f);
    }
    for (int R = 0; R <= 4; ++R) {
        EXPECT_EQ(G.Cur_Grid(R, 0), 0.0f);
        EXPECT_EQ(G.Cur_Grid(R, 3), 0.0f);
    }
    // The grid's own counts are not the turn's business.
    EXPECT_EQ(G.Grid_Rows, 2);
    EXPECT_EQ(G.Grid_Cols, 3);
}

TEST(RotateGrid, FourTurnsAreTheIdentityHeadIncluded) {
    const Grid_State Start =
        Measured(5, 7, 2, 6, "2", [](int R, int C) { return static_cast<float>(R * R * 3 + C); });
    Grid_State G = Start;
    std::int16_t Rows = 5;
    std::int16_t Cols = 7;
    for (int I = 0; I < 4; ++I) {
        ASSERT_TRUE(Rotate_Grid(G, Rows, Cols));
        if (I % 2 == 0) {
            EXPECT_EQ(Rows, 7);
            EXPECT_EQ(Cols, 5);
        }
        // The marker travels with the head.
        EXPECT_EQ(G.Cur_Grid(G.Head_Row, G.Head_Col), Head_Marker) << "turn " << I + 1;
    }
    EXPECT_EQ(Rows, 5);
    EXPECT_EQ(Cols, 7);
    EXPECT_EQ(G.Head_Row, 2);
    EXPECT_EQ(G.Head_Col, 6);
    for (int R = 1; R <= 5; ++R) {
        for (int C = 1; C <= 7; ++C) {
            EXPECT_EQ(G.Cur_Grid(R, C), Start.Cur_Grid(R, C)) << R << "," << C;
        }
    }
}

TEST(RotateGrid, FollowsItsFormulaForAHeadBetweenCells) {
    // 4 x 6, head at the corner after cell (1, 2).  Turned, that corner lies
    // after cell (2, 3); the formula names (2, 4), one column to the right.
    Grid_State G = Measured(4, 6, 1, 2, "0", [](int R, int C) { return 1.0f * R + C; });
    std::int16_t Rows = 4;
    std::int16_t Cols = 6;
    ASSERT_TRUE(Rotate_Grid(G, Rows, Cols));
    EXPECT_EQ(G.Head_Row, 2);
    EXPECT_EQ(G.Head_Col, 4);
}

TEST(RotateGrid, RefusesCountsThatTheGridDoesNotHold) {
    Grid_State G = Measured(3, 3, 2, 2, "2", [](int, int) { return 1.0f; });
    const Grid_State Before = G;
    std::int16_t Rows = 70;
    std::int16_t Cols = 3;
    EXPECT_FALSE(Rotate_Grid(G, Rows, Cols));
    EXPECT_EQ(Rows, 70);
    EXPECT_EQ(G.Cur_Grid, Before.Cur_Grid);
    EXPECT_EQ(G.Head_Row, 2);
}

// ------------------------------------------------------- head cell and rates

TEST(GridPatternHead, MarkerTakesTheMeanOfTheNeighboursInsideTheGrid) {
    auto Value = [](int R, int C) { return 10.0f * R + C; };
    {
        Grid_State G = Measured(4, 5, 2, 3, "2", Value);
        Fill_Head_Cell(G);
        // below 33, above 13, right 24, left 22
        EXPECT_FLOAT_EQ(G.Cur_Grid(2, 3), (33.0f + 13 + 24 + 22) / 4);
    }
    {
        // Edge row: below, right and left.
        Grid_State G = Measured(4, 5, 1, 3, "5", Value);
        Fill_Head_Cell(G);
        EXPECT_FLOAT_EQ(G.Cur_Grid(1, 3), (23.0f + 14 + 12) / 3);
    }
    {
        // Last column: below, above and left.
        Grid_State G = Measured(4, 5, 3, 5, "2", Value);
        Fill_Head_Cell(G);
        EXPECT_FLOAT_EQ(G.Cur_Grid(3, 5), (45.0f + 25 + 34) / 3);
    }
    {
        // Corner: below and right.
        Grid_State G = Measured(4, 5, 1, 1, "2", Value);
        Fill_Head_Cell(G);
        EXPECT_FLOAT_EQ(G.Cur_Grid(1, 1), (21.0f + 12) / 2);
    }
    {
        // Bottom right corner: above and left.
        Grid_State G = Measured(4, 5, 4, 5, "2", Value);
        Fill_Head_Cell(G);
        EXPECT_FLOAT_EQ(G.Cur_Grid(4, 5), (35.0f + 44) / 2);
    }
    {
        // The cell is replaced whatever it holds.
        Grid_State G = Measured(4, 5, 2, 3, "2", Value);
        G.Cur_Grid(2, 3) = 7;
        Fill_Head_Cell(G);
        EXPECT_FLOAT_EQ(G.Cur_Grid(2, 3), (33.0f + 13 + 24 + 22) / 4);
    }
    {
        // A single cell has no neighbour and keeps its value.
        Grid_State G = Measured(1, 1, 1, 1, "2", Value);
        Fill_Head_Cell(G);
        EXPECT_EQ(G.Cur_Grid(1, 1), Head_Marker);
    }
    {
        // A head between cells has no cell of its own.
        Grid_State G = Measured(4, 5, 2, 3, " 9 ", Value);
        Fill_Head_Cell(G);
        EXPECT_EQ(G.Cur_Grid(2, 3), 23.0f);
    }
}

TEST(GridPatternHead, TypeCodesZeroAndNinePutTheHeadBetweenCells) {
    EXPECT_TRUE(Head_Between_Cells("0"));
    EXPECT_TRUE(Head_Between_Cells("9"));
    EXPECT_TRUE(Head_Between_Cells(" 0 \r"));
    EXPECT_FALSE(Head_Between_Cells("2"));
    EXPECT_FALSE(Head_Between_Cells("5"));
    EXPECT_FALSE(Head_Between_Cells(""));
    EXPECT_FALSE(Head_Between_Cells("90"));
}

TEST(GridPatternRates, CatchesBecomeRatesPerHourInDisplayUnits) {
    // 0.5 in caught in an hour; 50 mm (500 tenths) in 30 minutes.
    EXPECT_FLOAT_EQ(Catch_To_Rate(500, 60, 1000, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Catch_To_Rate(500, 30, 10, 1.0f), 100.0f);
    EXPECT_FLOAT_EQ(Catch_To_Rate(500, 60, 1000, 25.4f), 12.7f);
}

// ------------------------------------------------------------ pattern sizes

TEST(GridPattern, UniformGridAtFortyByFortyFeetRectangular) {
    // 21 x 21 with the head in (11, 11), cs = 2 ft, Rectangular 40 x 40 ft,
    // full circle.
    Grid_State G = Uniform_21();
    G.Mirror_Rows = 2;
    G.Grid_Refine = 4;
    Spacing_Inputs S = Grid_Spacing_Of(Rectangular, 40, 40);
    Radial_Profile P = Grid_Spacing(2);
    ASSERT_EQ(Prepare_Grid_Pattern(G, S, P, English(), Record("360"), {}), Overlap_Status::Ok);
    EXPECT_EQ(G.Grid_Rows, 21);
    EXPECT_EQ(G.Grid_Cols, 21);
    EXPECT_FLOAT_EQ(G.Row_Catch_Spc, 40.0f / 21);
    EXPECT_FLOAT_EQ(G.Col_Catch_Spc, 40.0f / 21);
    EXPECT_EQ(G.Mirror_Rows, 1);
    EXPECT_EQ(G.Mirror_Cols, 1);
    EXPECT_EQ(G.Grid_Refine, 1);
    EXPECT_EQ(P.Test_Minutes, 60.0f);
    EXPECT_EQ(G.Cur_Grid.Row_Hi(), 21);
    EXPECT_EQ(G.Cur_Grid.Col_Hi(), 21);
    // Laterals and heads from -320 to 320 ft: 17 x 17.
    const Grid_Pattern_Heads Plan = Grid_Pattern_Head_List(S, Record("360"), {});
    ASSERT_EQ(Plan.Heads.size(), 17u * 17u);
    EXPECT_EQ(Plan.Heads.front().Q, -320.0f);
    EXPECT_EQ(Plan.Heads.front().X, -320.0f);
    EXPECT_EQ(Plan.Heads.back().Q, 320.0f);
    EXPECT_EQ(Plan.Heads.back().X, 320.0f);
    EXPECT_EQ(Plan.Total_Turns, 0);
}

TEST(GridPattern, TriangularCoversTwoLateralSpacingsOnlyAtExactly360) {
    struct Case {
        const char* Arc;
        int Rows;
        float Col_Catch_Spc;
    };
    for (const Case& C : {Case{"360", 41, 80.0f / 41}, Case{"180", 21, 40.0f / 21},
                          Case{"359", 21, 40.0f / 21}, Case{"400", 21, 40.0f / 21}}) {
        Grid_State G = Uniform_21();
        Spacing_Inputs S = Grid_Spacing_Of(Triangular, 40, 40, 20);
        Radial_Profile P = Grid_Spacing(2);
        ASSERT_EQ(Prepare_Grid_Pattern(G, S, P, English(), Record(C.Arc), {}), Overlap_Status::Ok)
            << C.Arc;
        EXPECT_EQ(G.Grid_Rows, C.Rows) << C.Arc;
        EXPECT_EQ(G.Grid_Cols, 21) << C.Arc;
        EXPECT_FLOAT_EQ(G.Col_Catch_Spc, C.Col_Catch_Spc) << C.Arc;
    }
    // Double Row spans the pattern width.
    Grid_State G = Uniform_21();
    Spacing_Inputs S = Grid_Spacing_Of(Double_Row, 40, 20, 0, 60);
    Radial_Profile P = Grid_Spacing(2);
    ASSERT_EQ(Prepare_Grid_Pattern(G, S, P, English(), Record("360"), {}), Overlap_Status::Ok);
    EXPECT_EQ(G.Grid_Rows, 31);
    EXPECT_FLOAT_EQ(G.Col_Catch_Spc, 60.0f / 31);
}

// -------------------------------------------------------- uniform coverage

struct Uniform_Case {
    const char* Name;
    Spacing_Inputs Spacing;
    std::int16_t Repeating;
    bool Metric_Display;
};

TEST(GridPattern, UniformGridWithAFullCircleGivesAUniformPattern) {
    // The test grid tiles the plane when the spacings are 20 catchment
    // spacings: every cell of the pattern receives exactly one grid's worth.
    const Uniform_Case Cases[] = {
        {"rectangular", Grid_Spacing_Of(Rectangular, 40, 40), 0, false},
        {"triangular", Grid_Spacing_Of(Triangular, 40, 40, 20), 0, false},
        {"offset", Grid_Spacing_Of(Offset, 40, 40, 10), 0, false},
        {"repeating offset", Grid_Spacing_Of(Offset, 40, 40, 15), 1, false},
        // English data shown in metric: distances in metres, rates in mm/h.
        {"rectangular metric", Grid_Spacing_Of(Rectangular, 40 * 0.3048f, 40 * 0.3048f), 0, true},
    };
    for (const Uniform_Case& C : Cases) {
        Grid_State G = Uniform_21();
        Spacing_Inputs S = C.Spacing;
        Radial_Profile P = Grid_Spacing(2);
        Unit_Set U = English();
        float Expected = 0.5f;
        if (C.Metric_Display) {
            U.Dist_Factor = 0.3048f;
            U.Depth_Factor = 25.4f;
            Expected = 12.7f;
        }
        ASSERT_EQ(Prepare_Grid_Pattern(G, S, P, U, Record("360"), {false, "", C.Repeating}),
                  Overlap_Status::Ok)
            << C.Name;
        EXPECT_EQ(S.Offset_Dist, C.Spacing.Offset_Dist) << C.Name;
        ASSERT_GE(G.Grid_Rows, 20) << C.Name;
        for (int R = 1; R <= G.Grid_Rows; ++R) {
            for (int Col = 1; Col <= G.Grid_Cols; ++Col) {
                ASSERT_NEAR(G.Cur_Grid(R, Col), Expected, Expected * 2e-5)
                    << C.Name << " cell " << R << "," << Col;
            }
        }
    }
}

// ------------------------------------------------------ part-circle turns

TEST(GridPatternTurns, QuarterAndHalfCircleScheduleOfTurns) {
    const Spacing_Inputs S = Grid_Spacing_Of(Rectangular, 40, 30);
    {
        // Quarter circle: the corner heads (0, 0), (H, 0), (0, L), (H, L).
        const Grid_Pattern_Heads Plan = Grid_Pattern_Head_List(S, Record("90"), {});
        ASSERT_EQ(Plan.Heads.size(), 4u);
        const float Xs[] = {0, 40, 0, 40};
        const float Qs[] = {0, 0, 30, 30};
        const int Turns[] = {0, 1, 3, 6};
        const int Net_Turns[] = {0, 1, 3, 2};
        for (std::size_t I = 0; I < 4; ++I) {
            EXPECT_EQ(Plan.Heads[I].X, Xs[I]);
            EXPECT_EQ(Plan.Heads[I].Q, Qs[I]);
            EXPECT_EQ(Plan.Heads[I].Quarter_Turns, Turns[I]) << "head " << I;
            EXPECT_EQ(Plan.Heads[I].Quarter_Turns % 4, Net_Turns[I]);
        }
        EXPECT_EQ(Plan.Total_Turns, 6);
    }
    {
        // Half circle: the lateral q = 0 as measured, q = L turned twice.
        const Grid_Pattern_Heads Plan = Grid_Pattern_Head_List(S, Record("180"), {});
        ASSERT_EQ(Plan.Heads.size(), 2u * 17u);
        for (const Grid_Pattern_Head& H : Plan.Heads) {
            EXPECT_EQ(H.Quarter_Turns, H.Q == 0 ? 0 : 2) << H.X << "," << H.Q;
        }
        EXPECT_EQ(Plan.Total_Turns, 2);
    }
    {
        // Any other part circle is turned like the half circle.
        const Grid_Pattern_Heads Plan = Grid_Pattern_Head_List(S, Record("120"), {});
        ASSERT_EQ(Plan.Heads.size(), 4u);
        EXPECT_EQ(Plan.Heads[1].Quarter_Turns, 0);
        EXPECT_EQ(Plan.Heads[2].Quarter_Turns, 2);
    }
    {
        // Exactly 360: never turned.
        const Grid_Pattern_Heads Plan = Grid_Pattern_Head_List(S, Record("360"), {});
        for (const Grid_Pattern_Head& H : Plan.Heads) {
            ASSERT_EQ(H.Quarter_Turns, 0);
        }
        EXPECT_EQ(Plan.Total_Turns, 0);
    }
}

// A measured grid whose catches are a bilinear function of the position
// relative to the head, which bilinear interpolation reproduces exactly:
// Catch(a, b) with a the rows below the head and b the columns right of it,
// in catchment spacings.  It is not symmetric, so a reading of the grid
// turned the wrong way, or one cell off, gives another value.
double Catch(double A, double B) {
    return 400 + 10 * A + 7 * B + 1.5 * A * B;
}

struct Turn_Case {
    const char* Arc;
    bool Between;
};

TEST(GridPatternTurns, EachCornerHeadReadsTheGridTurnedItsWay) {
    // 10 x 12 grid with the head in cell (5, 6), or at the corner after it;
    // the spacing (100 ft, 50 catchment spacings) is so wide that a cell near
    // a corner of the pattern is reached by the corner's head only.
    for (const Turn_Case& T : {Turn_Case{"90", false}, Turn_Case{"90", true},
                               Turn_Case{"180", false}, Turn_Case{"180", true}}) {
        const double Hr = T.Between ? 5.5 : 5;
        const double Hc = T.Between ? 6.5 : 6;
        Grid_State G = Measured(10, 12, 5, 6, T.Between ? "0" : "2", [&](int R, int C) {
            return static_cast<float>(Catch(R - Hr, C - Hc));
        });
        Spacing_Inputs S = Grid_Spacing_Of(Rectangular, 100, 100);
        Radial_Profile P = Grid_Spacing(2);
        ASSERT_EQ(Prepare_Grid_Pattern(G, S, P, English(), Record(T.Arc), {}), Overlap_Status::Ok);
        ASSERT_EQ(G.Grid_Rows, 51);
        ASSERT_EQ(G.Grid_Cols, 51);
        const bool Quarter = std::string(T.Arc) == "90";
        const double W = 50; // the spacings in catchment spacings
        const double Cell = 100.0 / 51 / 2;
        auto Pos = [&](int I) { return (I - 0.5) * Cell; };
        for (int I : {1, 2, 3}) {
            for (int J : {1, 2, 3}) {
                const int Far_R = 52 - I;
                const int Far_C = 52 - J;
                const double Y = Pos(I), X = Pos(J);           // near the first row/column
                const double Yf = Pos(Far_R), Xf = Pos(Far_C); // near the last
                const std::string Where = std::string(T.Arc) + (T.Between ? " between " : " in ") +
                                          std::to_string(I) + "," + std::to_string(J);
                // Top left: the head (0, 0), as measured.
                EXPECT_NEAR(G.Cur_Grid(I, J), Catch(Y, X) / 1000, 2e-6) << Where;
                // Top right: the head (H, 0), one turn for a quarter circle.
                EXPECT_NEAR(G.Cur_Grid(I, Far_C),
                            (Quarter ? Catch(W - Xf, Y) : Catch(Y, Xf - W)) / 1000, 2e-6)
                    << Where;
                // Bottom left: the head (0, L), three turns or two.
                EXPECT_NEAR(G.Cur_Grid(Far_R, J),
                            (Quarter ? Catch(X, W - Yf) : Catch(W - Yf, -X)) / 1000, 2e-6)
                    << Where;
                // Bottom right: the head (H, L), two turns.
                EXPECT_NEAR(G.Cur_Grid(Far_R, Far_C), Catch(W - Yf, W - Xf) / 1000, 2e-6) << Where;
            }
        }
        // The middle of the pattern lies beyond every head's grid.
        EXPECT_EQ(G.Cur_Grid(26, 26), 0.0f);
        // Six or two turns: the head is left where two turns put it, naming
        // its cell or the cell before its corner.
        if (T.Between) {
            EXPECT_EQ(G.Head_Row, 10 - 5) << T.Arc;
            EXPECT_EQ(G.Head_Col, 12 - 6) << T.Arc;
        } else {
            EXPECT_EQ(G.Head_Row, 10 + 1 - 5) << T.Arc;
            EXPECT_EQ(G.Head_Col, 12 + 1 - 6) << T.Arc;
        }
    }
}

TEST(GridPatternTurns, HalfCircleHeadBetweenCellsNamesTheCellBeforeItsCorner) {
    // A half-circle grid, 6 x 9, head at the corner after cell (1, 4): the
    // measured catches lie below the head.  After the lateral q = 0 the grid
    // is turned twice; the head's corner then lies after cell (5, 5), which
    // Rotate_Grid alone would have named (6, 6).
    Grid_State G = Measured(6, 9, 1, 4, "9", [](int R, int C) {
        return R >= 2 ? static_cast<float>(Catch(R - 1.5, C - 4.5)) : 0.0f;
    });
    Spacing_Inputs S = Grid_Spacing_Of(Rectangular, 60, 60);
    Radial_Profile P = Grid_Spacing(2);
    ASSERT_EQ(Prepare_Grid_Pattern(G, S, P, English(), Record("180"), {}), Overlap_Status::Ok);
    EXPECT_EQ(G.Head_Row, 5);
    EXPECT_EQ(G.Head_Col, 5);
    // The far lateral throws back into the cell: the cell (30, 30), near the
    // head (H, L), is watered by it as the cell (2, 2) by the head (0, 0),
    // from the same catches 1.45 catchment spacings down and right of the
    // head as measured.
    ASSERT_EQ(G.Grid_Rows, 31);
    const double Off = 1.5 * 60.0 / 31 / 2;
    EXPECT_NEAR(G.Cur_Grid(2, 2), Catch(Off, Off) / 1000, 2e-6);
    EXPECT_NEAR(G.Cur_Grid(30, 30), Catch(Off, Off) / 1000, 2e-6);
}

// --------------------------------------------------- a head between cells

TEST(GridPattern, DistanceZeroFromAHeadBetweenCellsReadsItsCorner) {
    // Double Row with the first lateral on the centre of row 3 and the head
    // x = 0, shifted by the offset, on the centre of column 6: that cell lies
    // at distance 0 from it, and every other head lies beyond the 4 x 4 grid.
    auto Value = [](int R, int C) { return 100.0f * R + 7.0f * C * C; };
    const float L = 120.0f / 11;
    {
        Grid_State G = Measured(4, 4, 2, 2, "0", Value);
        Spacing_Inputs S = Grid_Spacing_Of(Double_Row, 20, L, 10, 20);
        Radial_Profile P = Grid_Spacing(2);
        ASSERT_EQ(Prepare_Grid_Pattern(G, S, P, English(), Record("360"), {}), Overlap_Status::Ok);
        ASSERT_EQ(G.Grid_Rows, 11);
        ASSERT_EQ(G.Grid_Cols, 11);
        const double Corner = (Value(2, 2) + Value(2, 3) + Value(3, 2) + Value(3, 3)) / 4.0;
        EXPECT_NEAR(G.Cur_Grid(3, 6), Corner / 1000, 1e-5);
    }
    {
        // The same with the head in cell (2, 2): the cell reads the head's
        // cell, which holds the mean of its four neighbours instead of 9999.
        Grid_State G = Measured(4, 4, 2, 2, "2", Value);
        Spacing_Inputs S = Grid_Spacing_Of(Double_Row, 20, L, 10, 20);
        Radial_Profile P = Grid_Spacing(2);
        ASSERT_EQ(Prepare_Grid_Pattern(G, S, P, English(), Record("360"), {}), Overlap_Status::Ok);
        const double Mean = (Value(3, 2) + Value(1, 2) + Value(2, 3) + Value(2, 1)) / 4.0;
        EXPECT_NEAR(G.Cur_Grid(3, 6), Mean / 1000, 1e-5);
    }
    {
        // A head in an edge row takes the mean of its three neighbours.
        Grid_State G = Measured(4, 4, 1, 2, "2", Value);
        Spacing_Inputs S = Grid_Spacing_Of(Double_Row, 20, L, 10, 20);
        Radial_Profile P = Grid_Spacing(2);
        ASSERT_EQ(Prepare_Grid_Pattern(G, S, P, English(), Record("360"), {}), Overlap_Status::Ok);
        const double Mean = (Value(2, 2) + Value(1, 3) + Value(1, 1)) / 3.0;
        EXPECT_NEAR(G.Cur_Grid(3, 6), Mean / 1000, 1e-5);
    }
    {
        // And one in a corner the mean of two.
        Grid_State G = Measured(4, 4, 1, 1, "2", Value);
        Spacing_Inputs S = Grid_Spacing_Of(Double_Row, 20, L, 10, 20);
        Radial_Profile P = Grid_Spacing(2);
        ASSERT_EQ(Prepare_Grid_Pattern(G, S, P, English(), Record("360"), {}), Overlap_Status::Ok);
        const double Mean = (Value(2, 1) + Value(1, 2)) / 2.0;
        EXPECT_NEAR(G.Cur_Grid(3, 6), Mean / 1000, 1e-5);
    }
}

// ----------------------------------------------- Single Head, Single Row

TEST(GridPattern, SingleHeadIsTheRateGridRefinedOnce) {
    // 3 x 5 with the head in the edge cell (1, 3).
    Grid_State G = Measured(3, 5, 1, 3, "2", [](int R, int C) { return 100.0f * R + 10.0f * C; });
    Spacing_Inputs S = Grid_Spacing_Of(Single_Head, 40, 40);
    Radial_Profile P = Grid_Spacing(2);
    ASSERT_EQ(Prepare_Grid_Pattern(G, S, P, English(), Record("360", "30"), {}),
              Overlap_Status::Ok);
    EXPECT_EQ(G.Grid_Rows, 2 * 3 - 1);
    EXPECT_EQ(G.Grid_Cols, 2 * 5 - 1);
    EXPECT_EQ(G.Head_Row, 1);
    EXPECT_EQ(G.Head_Col, 5);
    EXPECT_FLOAT_EQ(G.Row_Catch_Spc, 1.0f);
    EXPECT_FLOAT_EQ(G.Col_Catch_Spc, 1.0f);
    EXPECT_EQ(S.Head_Spc, 40.0f);
    // Rates: 30 minutes, thousandths of an inch.
    EXPECT_FLOAT_EQ(G.Cur_Grid(3, 1), 210.0f / 30 * 60 / 1000);
    EXPECT_FLOAT_EQ(G.Cur_Grid(5, 9), 350.0f / 30 * 60 / 1000);
    // The head cell: the mean of below, right and left, as a rate.
    EXPECT_FLOAT_EQ(G.Cur_Grid(1, 5), (230.0f + 140 + 120) / 3 / 30 * 60 / 1000);
    for (int R = 1; R <= G.Grid_Rows; ++R) {
        for (int C = 1; C <= G.Grid_Cols; ++C) {
            EXPECT_LT(G.Cur_Grid(R, C), 10.0f);
        }
    }
}

TEST(GridPattern, SingleRowLaysOneColumnOfHeadsAndExchangesTheDistances) {
    // 40 ft between heads (20 catchment spacings, the grid's period), a
    // pattern 60 ft wide.
    Grid_State G = Uniform_21();
    Spacing_Inputs S = Grid_Spacing_Of(Single_Row, 40, 60);
    Radial_Profile P = Grid_Spacing(2);
    ASSERT_EQ(Prepare_Grid_Pattern(G, S, P, English(), Record("360"), {}), Overlap_Status::Ok);
    EXPECT_EQ(S.Head_Spc, 60.0f);
    EXPECT_EQ(S.Lat_Spc, 40.0f);
    EXPECT_EQ(G.Grid_Cols, 31);
    EXPECT_EQ(G.Grid_Rows, 21);
    // The middle column lies on the heads; the first lies 29 ft from them,
    // beyond the grid's 20 ft.
    for (int R = 1; R <= G.Grid_Rows; ++R) {
        EXPECT_NEAR(G.Cur_Grid(R, 16), 0.5f, 1e-5) << R;
        EXPECT_EQ(G.Cur_Grid(R, 1), 0.0f) << R;
        EXPECT_EQ(G.Cur_Grid(R, 31), 0.0f) << R;
    }
}

TEST(GridPattern, ToleranceOfOneUnitAdmitsOneMoreHeadBelowOneUnit) {
    // 0.75 ft spacings: the reach names -6 to 6 ft, the tolerance adds 6.75.
    const Grid_Pattern_Heads Small =
        Grid_Pattern_Head_List(Grid_Spacing_Of(Rectangular, 0.75f, 0.75f), Record("360"), {});
    EXPECT_EQ(Small.Heads.size(), 18u * 18u);
    EXPECT_EQ(Small.Heads.back().X, 6.75f);
    EXPECT_EQ(Small.Heads.back().Q, 6.75f);
    const Grid_Pattern_Heads Wide =
        Grid_Pattern_Head_List(Grid_Spacing_Of(Rectangular, 2, 2), Record("360"), {});
    EXPECT_EQ(Wide.Heads.size(), 17u * 17u);
}

// ---------------------------------------------- keeping the measured grid

TEST(GridPattern, StaleOverlappedGridIsNeverOverlappedAgainFromThePristineCopy) {
    const Grid_State Read = Measured(9, 11, 5, 4, "2", [](int R, int C) {
        return static_cast<float>(50 * R + 13 * C + (R * C) % 7);
    });
    const Measured_Grid Kept = Keep_Measured_Grid(Read);
    EXPECT_FALSE(Kept.Empty());
    const Spacing_Inputs Entered = Grid_Spacing_Of(Triangular, 14, 12, 7);
    const Test_Info_Rec Rec = Record("180");

    // First overlap, from the grid as read.
    Grid_State G = Read;
    Spacing_Inputs S = Entered;
    Radial_Profile P = Grid_Spacing(2);
    ASSERT_EQ(Prepare_Grid_Pattern(G, S, P, English(), Rec, {}), Overlap_Status::Ok);
    const Grid_State First = G;

    // Overlapping what Cur_Grid now holds would overlap the pattern.
    {
        Grid_State Stale = First;
        Spacing_Inputs S2 = Entered;
        Radial_Profile P2 = Grid_Spacing(2);
        Stale.Head_Row = 5;
        Stale.Head_Col = 4;
        ASSERT_EQ(Prepare_Grid_Pattern(Stale, S2, P2, English(), Rec, {}), Overlap_Status::Ok);
        EXPECT_NE(Stale.Cur_Grid, First.Cur_Grid);
    }

    // The result window refines the pattern, then the overlap is asked for
    // again: restored from the copy, it starts from the measured grid.
    Double_Grid(G, S);
    G.Grid_Refine = 2;
    Restore_Measured_Grid(Kept, G);
    EXPECT_EQ(G.Cur_Grid, Read.Cur_Grid);
    EXPECT_EQ(G.Head_Row, 5);
    EXPECT_EQ(G.Head_Col, 4);
    EXPECT_EQ(G.Grid_Refine, 1);
    S = Entered;
    ASSERT_EQ(Calc_Overlap(G, S, Grid_Spacing(2), English(), Rec, {}), Overlap_Status::Ok);
    EXPECT_EQ(G.Cur_Grid, First.Cur_Grid);
    EXPECT_EQ(G.Grid_Rows, First.Grid_Rows);
    EXPECT_EQ(G.Grid_Cols, First.Grid_Cols);

    // The overload that takes the copy builds from it whatever Cur_Grid holds,
    // any number of times.
    for (int I = 0; I < 3; ++I) {
        S = Entered;
        ASSERT_EQ(Prepare_Grid_Pattern(Kept, G, S, P, English(), Rec, {}), Overlap_Status::Ok);
        EXPECT_EQ(G.Cur_Grid, First.Cur_Grid) << I;
        EXPECT_EQ(G.Head_Row, First.Head_Row);
        EXPECT_EQ(G.Head_Col, First.Head_Col);
    }
    // The copy itself is untouched.
    EXPECT_EQ(Kept.Cur_Grid, Read.Cur_Grid);
}

// ------------------------------------------------------------- refusals

TEST(GridPattern, RefusesBadInputsAndChangesNothing) {
    struct Case {
        const char* Name;
        std::function<void(Grid_State&, Spacing_Inputs&, Radial_Profile&, Test_Info_Rec&)> Spoil;
        Overlap_Status Expected;
    };
    const Case Cases[] = {
        {"no duration",
         [](Grid_State&, Spacing_Inputs&, Radial_Profile&, Test_Info_Rec& R) {
             R.Set(Test_Field::Test_Duration, "");
         },
         Overlap_Status::Bad_Test_Duration},
        {"zero duration",
         [](Grid_State&, Spacing_Inputs&, Radial_Profile&, Test_Info_Rec& R) {
             R.Set(Test_Field::Test_Duration, "0");
         },
         Overlap_Status::Bad_Test_Duration},
        {"no head",
         [](Grid_State& G, Spacing_Inputs&, Radial_Profile&, Test_Info_Rec&) { G.Head_Row = 0; },
         Overlap_Status::Bad_Source_Grid},
        {"head outside",
         [](Grid_State& G, Spacing_Inputs&, Radial_Profile&, Test_Info_Rec&) { G.Head_Col = 22; },
         Overlap_Status::Bad_Source_Grid},
        {"values missing",
         [](Grid_State& G, Spacing_Inputs&, Radial_Profile&, Test_Info_Rec&) {
             G.Cur_Grid.Redim(0, 10, 0, 10, 0.0f);
         },
         Overlap_Status::Bad_Source_Grid},
        {"no catchment spacing",
         [](Grid_State&, Spacing_Inputs&, Radial_Profile& P, Test_Info_Rec&) { P.Catch_Spc = 0; },
         Overlap_Status::Bad_Distances},
        {"no lateral spacing",
         [](Grid_State&, Spacing_Inputs& S, Radial_Profile&, Test_Info_Rec&) { S.Lat_Spc = 0; },
         Overlap_Status::Bad_Distances},
        {"huge",
         [](Grid_State&, Spacing_Inputs& S, Radial_Profile&, Test_Info_Rec&) { S.Head_Spc = 1e6f; },
         Overlap_Status::Bad_Grid_Size},
        {"heads of a single row too close to lay",
         [](Grid_State&, Spacing_Inputs& S, Radial_Profile&, Test_Info_Rec&) {
             S.Head_Spc = 1e-9f;
         },
         Overlap_Status::Spacing_Too_Small},
        {"laterals too close to lay",
         [](Grid_State&, Spacing_Inputs& S, Radial_Profile&, Test_Info_Rec&) {
             S.Spc_Type = Rectangular;
             S.Lat_Spc = 4e-5f;
         },
         Overlap_Status::Spacing_Too_Small},
    };
    for (const Case& C : Cases) {
        Grid_State G = Uniform_21();
        Spacing_Inputs S = Grid_Spacing_Of(Single_Row, 40, 40);
        Radial_Profile P = Grid_Spacing(2);
        Test_Info_Rec Rec = Record("360");
        C.Spoil(G, S, P, Rec);
        const Grid_State Before = G;
        const Spacing_Inputs S_Before = S;
        EXPECT_EQ(Prepare_Grid_Pattern(G, S, P, English(), Rec, {}), C.Expected) << C.Name;
        EXPECT_FALSE(Overlap_Status_Text(C.Expected).empty());
        EXPECT_EQ(G.Cur_Grid, Before.Cur_Grid) << C.Name;
        EXPECT_EQ(G.Grid_Rows, Before.Grid_Rows) << C.Name;
        EXPECT_EQ(S.Head_Spc, S_Before.Head_Spc) << C.Name;
        EXPECT_EQ(P.Test_Minutes, 0.0f) << C.Name;

        // The copy-taking form leaves the grid as it was, too.
        Grid_State Other = Uniform_21();
        const Grid_State Other_Before = Other;
        EXPECT_EQ(Prepare_Grid_Pattern(Keep_Measured_Grid(Before), Other, S, P, English(), Rec, {}),
                  C.Expected)
            << C.Name;
        EXPECT_EQ(Other.Cur_Grid, Other_Before.Cur_Grid) << C.Name;
    }
}

} // namespace
} // namespace olpra
