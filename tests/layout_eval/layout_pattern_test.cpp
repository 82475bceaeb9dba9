/*
 * Checks that Profile_To_Pattern spreads one leg of catch-can readings from a Test_Info_Rec into a
 * two-dimensional grid around a head, shaped by the head's type and arc. Leg builds the record and
 * Head_Of builds the head. Each test then reads the pattern's size, its head cell, its per-slot
 * values and its grid cells. The grid has an empty margin ring around rows 1..Grid_Rows and
 * columns 1..Grid_Cols. Pattern_Cell_Bearing and Pattern_Catchments_Valid are also checked on
 * their own, because the arc cut and the rejection of bad can counts rest on them.
 */
#include "layout_eval/layout_pattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/state.h"
#include "profiles/profile_record.h"

namespace olpra {
namespace {

// A leg of N cans one spacing apart; slot k holds 1000 - 10 k (slot 0 a
// copy of slot 1), the slots after the last can are blank.
Test_Info_Rec Leg(int N, const std::string& Units_Code = " 1", const std::string& Spacing = "1") {
    Test_Info_Rec R;
    // Filling with blanks first leaves every unset field blank, including every slot after the
    // last can.
    R.Bytes.fill(' ');
    R.Set(Test_Field::Units_Code, Units_Code);
    R.Set(Test_Field::Catch_Spacing, Spacing);
    R.Set(Test_Field::Num_Catchments, std::to_string(N));
    for (int K = 1; K <= N; ++K) {
        // Slot K holds 1000 - 10 K: with N = 5 the last can, slot 5, reads 950, the value the
        // shape tests look for five spacings from the head.
        R.Set_Catch_Slot(K, std::to_string(1000 - 10 * K));
    }
    // Slot 0, the head's own cell, copies slot 1's 990; with N = 0 it stays blank, so
    // Shapes_By_Type can put its own value there.
    if (N >= 1) {
        R.Set_Catch_Slot(0, std::to_string(990));
    }
    return R;
}

Layout_Sprinkler Head_Of(std::int16_t Type, float Arc_Degrees = 0) {
    Layout_Sprinkler H;
    H.Type_Index = Type;
    H.Shape1 = 0;
    // Shape2 takes the arc in radians; Shape1 is held at 0.
    H.Shape2 = Arc_Degrees * Lay_Pi / 180.0f;
    return H;
}

int Non_Zero_Cells(const Layout_Pattern& P) {
    int N = 0;
    // Runs over the margin ring too (0..Grid_Rows + 1), so a stray value outside the pattern
    // proper is counted.
    for (int R = 0; R <= P.Grid_Rows + 1; ++R) {
        for (int C = 0; C <= P.Grid_Cols + 1; ++C) {
            N += P.Cur_Grid(R, C) != 0 ? 1 : 0;
        }
    }
    return N;
}

TEST(Profile_To_Pattern, Shapes_By_Type) {
    // Ten cans give a 12 x 12 quarter with the head at (1, 1), a 12 x 24 half with the head at
    // column 11, and a 24 x 24 full circle with the head at (11, 11); with no cans every type
    // still gets a 2 x 2 to 4 x 4 grid with the head at (1, 1).
    struct Case {
        std::int16_t Type;
        int Catch;
        int Rows, Cols, Head_Row, Head_Col;
    } Cases[] = {
        {Quarter_Circle, 0, 2, 2, 1, 1},  {Half_Circle, 0, 2, 4, 1, 1},
        {Variable_Arc, 0, 4, 4, 1, 1},    {Full_Circle, 0, 4, 4, 1, 1},
        {Full_Strip, 0, 4, 4, 1, 1},      {Quarter_Circle, 10, 12, 12, 1, 1},
        {Half_Circle, 10, 12, 24, 1, 11}, {Full_Circle, 10, 24, 24, 11, 11},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "type " << C.Type << ", " << C.Catch << " cans");
        Test_Info_Rec Rec = Leg(C.Catch);
        // With no cans the only value is slot 0, set to 77 so that it shows up as the single
        // non-zero cell, at the head.
        if (C.Catch == 0) {
            Rec.Set_Catch_Slot(0, "77");
        }
        const Layout_Pattern P =
            Profile_To_Pattern(Rec, Head_Of(C.Type, 360), English_System, 1.0f);
        EXPECT_EQ(P.Grid_Rows, C.Rows);
        EXPECT_EQ(P.Grid_Cols, C.Cols);
        EXPECT_EQ(P.Head_Row, C.Head_Row);
        EXPECT_EQ(P.Head_Col, C.Head_Col);
        // The margin ring exists and stays empty.
        ASSERT_TRUE(P.Cur_Grid.In_Bounds(P.Grid_Rows + 1, P.Grid_Cols + 1));
        for (int R = 0; R <= P.Grid_Rows + 1; ++R) {
            EXPECT_EQ(P.Cur_Grid(R, 0), 0);
            EXPECT_EQ(P.Cur_Grid(R, P.Grid_Cols + 1), 0);
        }
        if (C.Catch == 0) {
            EXPECT_EQ(Non_Zero_Cells(P), 1);
            EXPECT_EQ(P.Cur_Grid(P.Head_Row, P.Head_Col), 77.0f);
        } else {
            // With cans, the head's cell takes slot 0's 990.
            EXPECT_EQ(P.Cur_Grid(P.Head_Row, P.Head_Col), 990.0f);
        }
    }
}

TEST(Profile_To_Pattern, Quarter_And_Half_Lie_On_Growing_Indices) {
    const Layout_Pattern Q =
        Profile_To_Pattern(Leg(5), Head_Of(Quarter_Circle), English_System, 1.0f);
    // The head's corner: the leg runs along row 1 and column 1.
    EXPECT_EQ(Q.Cur_Grid(1, 6), 950.0f);
    EXPECT_EQ(Q.Cur_Grid(6, 1), 950.0f);
    // Column 7 is six spacings out, past the last can, so it stays 0.
    EXPECT_EQ(Q.Cur_Grid(1, 7), 0.0f);

    const Layout_Pattern H = Profile_To_Pattern(Leg(5), Head_Of(Half_Circle), English_System, 1.0f);
    // The half lies along row 1 with its head mid-row: five cans give columns 1..11 and the head
    // at column 6.
    ASSERT_EQ(H.Head_Row, 1);
    ASSERT_EQ(H.Head_Col, 6);
    EXPECT_EQ(H.Cur_Grid(1, 1), 950.0f); // five spacings back along the row
    EXPECT_EQ(H.Cur_Grid(1, 11), 950.0f);
    // Straight down from the head, also five spacings out.
    EXPECT_EQ(H.Cur_Grid(6, 6), 950.0f);
}

TEST(Profile_To_Pattern, Disc_Ends_At_The_Last_Can_In_Both_Unit_Systems) {
    // Slot 6 after the last can is not blank: only the radius test keeps it
    // out of the pattern.
    Test_Info_Rec Rec = Leg(5);
    Rec.Set_Catch_Slot(6, "500");
    struct Case {
        std::int16_t Units;
        float Dist_Factor;
        float Scale;
    } Cases[] = {{English_System, 1.0f, 1.0f}, {Metric_System, 0.3048f, 0.01f}};
    // Metric scales each slot by 0.01, so 950 becomes 9.5, and passes a distance factor of 0.3048;
    // the cells filled must be the same in both systems.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Units);
        const Layout_Pattern P =
            Profile_To_Pattern(Rec, Head_Of(Full_Circle), C.Units, C.Dist_Factor);
        const int Hr = P.Head_Row;
        const int Hc = P.Head_Col;
        EXPECT_FLOAT_EQ(P.Catch_Vals[5], 950.0f * C.Scale);
        EXPECT_EQ(P.Cur_Grid(Hr, Hc + 5), P.Catch_Vals[5]);
        EXPECT_EQ(P.Cur_Grid(Hr + 5, Hc), P.Catch_Vals[5]);
        EXPECT_EQ(P.Cur_Grid(Hr, Hc - 5), P.Catch_Vals[5]);
        // Six spacings out is past the radius, even though slot 6 holds 500.
        EXPECT_EQ(P.Cur_Grid(Hr, Hc + 6), 0.0f);
        EXPECT_EQ(P.Cur_Grid(Hr + 6, Hc), 0.0f);
        // Between the cans: (3, 4) is 5 spacings away, (4, 4) beyond.
        EXPECT_EQ(P.Cur_Grid(Hr + 3, Hc + 4), P.Catch_Vals[5]);
        // (4, 4) is sqrt(32), about 5.66 spacings out.
        EXPECT_EQ(P.Cur_Grid(Hr + 4, Hc + 4), 0.0f);
        // An off-axis cell interpolates between the cans: sqrt(2) spacings.
        EXPECT_NEAR(P.Cur_Grid(Hr + 1, Hc + 1), (990.0f - 10 * 0.41421f) * C.Scale, 0.01f);
    }
}

TEST(Profile_To_Pattern, Bearings_Of_The_Axes_Are_Exact) {
    // Bearings run from the head toward growing columns (0), turn toward growing rows (90), then
    // go back along the row (180) and up the column (270); the head's own cell reads 0.
    EXPECT_EQ(Pattern_Cell_Bearing(5, 5, 5, 5), 0.0f);
    EXPECT_EQ(Pattern_Cell_Bearing(5, 9, 5, 5), 0.0f);
    EXPECT_EQ(Pattern_Cell_Bearing(9, 5, 5, 5), 90.0f);
    EXPECT_EQ(Pattern_Cell_Bearing(5, 1, 5, 5), 180.0f);
    EXPECT_EQ(Pattern_Cell_Bearing(1, 5, 5, 5), 270.0f);
    EXPECT_NEAR(Pattern_Cell_Bearing(6, 6, 5, 5), 45.0f, 1e-4);
    EXPECT_NEAR(Pattern_Cell_Bearing(6, 4, 5, 5), 135.0f, 1e-4);
    EXPECT_NEAR(Pattern_Cell_Bearing(4, 4, 5, 5), 225.0f, 1e-4);
    EXPECT_NEAR(Pattern_Cell_Bearing(4, 6, 5, 5), 315.0f, 1e-4);
}

TEST(Profile_To_Pattern, Variable_Arc_Keeps_Bearings_Up_To_The_Arc) {
    const Layout_Pattern Whole =
        Profile_To_Pattern(Leg(6), Head_Of(Full_Circle), English_System, 1.0f);
    for (const float Arc : {90.0f, 200.0f, 360.0f}) {
        SCOPED_TRACE(Arc);
        const Layout_Pattern P =
            Profile_To_Pattern(Leg(6), Head_Of(Variable_Arc, Arc), English_System, 1.0f);
        ASSERT_EQ(P.Grid_Rows, Whole.Grid_Rows);
        for (int R = 1; R <= P.Grid_Rows; ++R) {
            for (int C = 1; C <= P.Grid_Cols; ++C) {
                // A cell is kept when its bearing is at most the arc, and then it holds exactly
                // the full circle's value; every other cell is 0.
                const bool Kept = Pattern_Cell_Bearing(R, C, P.Head_Row, P.Head_Col) <= Arc;
                EXPECT_EQ(P.Cur_Grid(R, C), Kept ? Whole.Cur_Grid(R, C) : 0.0f)
                    << "cell " << R << ", " << C;
            }
        }
    }
    // A quarter keeps both of its axes and nothing of the others.
    const Layout_Pattern Q =
        Profile_To_Pattern(Leg(6), Head_Of(Variable_Arc, 90), English_System, 1.0f);
    // H serves as both row and column, which relies on the head standing on the grid's diagonal.
    const int H = Q.Head_Row;
    EXPECT_NE(Q.Cur_Grid(H, H + 3), 0.0f);
    EXPECT_NE(Q.Cur_Grid(H + 3, H), 0.0f);
    EXPECT_EQ(Q.Cur_Grid(H, H - 3), 0.0f);
    EXPECT_EQ(Q.Cur_Grid(H - 3, H), 0.0f);
    // The head's cell has bearing 0, so it survives any arc.
    EXPECT_NE(Q.Cur_Grid(H, H), 0.0f);
}

TEST(Profile_To_Pattern, Value_Divisor_And_Spacing_By_Units_Code) {
    struct Case {
        const char* Code;
        std::int16_t Units;
        std::int16_t Divisor;
    } Cases[] = {
        {" 4", English_System, 1},   {" 4", Metric_System, 100}, {" 1", English_System, 1},
        {" 1", Metric_System, 100},  {" 3", Metric_System, 100}, {" 5", English_System, 1},
        {" 5", Metric_System, 1},    {" 2", English_System, 10}, {" 2", Metric_System, 10},
        {" 7", English_System, 100},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "'" << C.Code << "' units " << C.Units);
        // Units codes 4 and 5 take the spacing written by Int_To_Str2(150), read back as 1.5; the
        // other codes take the plain "2".
        const bool Coded = std::string(C.Code) == " 4" || std::string(C.Code) == " 5";
        const Test_Info_Rec Rec = Leg(3, C.Code, Coded ? Int_To_Str2(150) : std::string("2"));
        const Layout_Pattern P = Profile_To_Pattern(Rec, Head_Of(Full_Circle), C.Units, 1.0f);
        // The divisor depends on the code and the unit system together: codes 4 and 1 divide by 1
        // in English and by 100 in metric, code 2 by 10 in both, and code 5 by 1 in both; slot 1's
        // 990 is divided by it.
        EXPECT_EQ(P.Value_Divisor, C.Divisor);
        EXPECT_FLOAT_EQ(P.Catch_Vals[1], 990.0f / static_cast<float>(C.Divisor));
        // Slot 4 comes after the last of three cans and reads 0.
        EXPECT_EQ(P.Catch_Vals[4], 0.0f);
        EXPECT_FLOAT_EQ(P.Catch_Spc, Coded ? 1.5f : 2.0f);
    }
}

TEST(Profile_To_Pattern, Counts_Outside_The_Leg_Make_No_Pattern) {
    // 61, a negative count and "9e3" are all rejected, while 0 and 60 pass; a rejected count
    // yields a pattern of 0 x 0.
    for (const char* Count : {"61", "-3", "9e3"}) {
        SCOPED_TRACE(Count);
        Test_Info_Rec Rec = Leg(3);
        Rec.Set(Test_Field::Num_Catchments, Count);
        EXPECT_FALSE(Pattern_Catchments_Valid(Rec));
        const Layout_Pattern P = Profile_To_Pattern(Rec, Head_Of(Full_Circle), English_System, 1);
        EXPECT_EQ(P.Grid_Rows, 0);
        EXPECT_EQ(P.Grid_Cols, 0);
    }
    EXPECT_TRUE(Pattern_Catchments_Valid(Leg(60)));
    EXPECT_TRUE(Pattern_Catchments_Valid(Leg(0)));
}

} // namespace
} // namespace olpra
