/*
 * Builds a placed sprinkler's catch pattern by sweeping a single-leg radial profile round the
 * head. Profile_To_Pattern reads the leg's slot values over the divisor chosen by
 * Value_Divisor_For, and reads the catch spacing. It then checks the catch-can count and sizes the
 * grid and the head cell by the head's type. Each cell takes the value interpolated between the
 * two slots either side of its distance from the head. For a variable arc, Pattern_Cell_Bearing is
 * then used to zero every cell beyond the placed arc.
 */
#include "layout_eval/layout_pattern.h"

#include <cmath>
#include <string_view>

#include "common/numbers.h"
#include "common/state.h"
#include "layout/layout_model.h"
#include "profiles/profile_record.h"

namespace olpra {

namespace {

// Quarter, half and three-quarter turns as the bearings use them; with these
// the axis cells get bearings of exactly 0, 90, 180 and 270.
constexpr float Quarter_Turn = 1.5707965f;
constexpr float Half_Turn = 3.141593f;
constexpr float Three_Quarter_Turn = 4.7123895f;

float Catchments(const Test_Info_Rec& Rec) {
    return static_cast<float>(Leading_Number(Rec.Get(Test_Field::Num_Catchments)));
}

// English records keep their storage scale under English units; metric
// records theirs always; older metric records are tenths of it and every
// other code (and English data shown in metric units) hundredths.
std::int16_t Value_Divisor_For(std::string_view Code, std::int16_t Unit_System) {
    // Code " 5" gets 10 at first, then 1 when its leading number reads as 5. Code " 2" keeps 10.
    // Code " 3" gets 1 under English units and 100 otherwise.
    std::int16_t Divisor = (Code == " 5" || Code == " 2") ? 10 : 100;
    if (Leading_Number(Code) == 5) {
        Divisor = 1;
    }
    if ((Code == " 1" || Code == " 3" || Code == " 4") && Unit_System == English_System) {
        Divisor = 1;
    }
    return Divisor;
}

} // namespace

bool Pattern_Catchments_Valid(const Test_Info_Rec& Rec) {
    const float N = Catchments(Rec);
    return N >= 0 && N <= static_cast<float>(Max_Pattern_Catchments);
}

float Pattern_Cell_Bearing(int Row, int Col, int Head_Row, int Head_Col) {
    const auto X = static_cast<float>(Head_Col - Col);
    const auto Y = static_cast<float>(Head_Row - Row);
    float A0 = 0;
    if (X != 0) {
        // With X 0, A0 stays 0 and the quadrant steps below place the cell.
        A0 = static_cast<float>(std::fabs(std::atan(static_cast<double>(Y / X))));
    }
    float A = A0;
    // Each quadrant adds its offset. The cell one row past the head (X 0, Y -1) gets Quarter_Turn,
    // 90 degrees. The diagonal one row and one column past (X -1, Y -1) keeps atan(1), 45 degrees.
    if ((X < 0 && Y > 0) || (X > 0 && Y < 0)) {
        A = Quarter_Turn - A0;
    }
    if (X > 0 && Y >= 0) {
        A = A + Half_Turn;
    }
    if (X <= 0 && Y > 0) {
        A = A + Three_Quarter_Turn;
    }
    if (X >= 0 && Y < 0) {
        A = A + Quarter_Turn;
    }
    return A * 180.0f / Half_Turn;
}

Layout_Pattern Profile_To_Pattern(const Test_Info_Rec& Rec, const Layout_Sprinkler& Head,
                                  std::int16_t Unit_System, float Dist_Factor) {
    Layout_Pattern P;
    const float N = Catchments(Rec);
    const std::string_view Code = Rec.Get(Test_Field::Units_Code);

    P.Value_Divisor = Value_Divisor_For(Code, Unit_System);
    for (int I = 0; I < Catch_Slot_Count; ++I) {
        // Only the first four characters of each slot are read as its stored value.
        const double Stored = Leading_Number(Rec.Catch_Slot(I).substr(0, 4));
        P.Catch_Vals[static_cast<std::size_t>(I)] = static_cast<float>(Stored / P.Value_Divisor);
    }
    const std::string_view Spacing = Rec.Get(Test_Field::Catch_Spacing);
    // Code 5 records and code " 4" read the spacing through Str2_To_Value; the others read it as a
    // plain leading number.
    if (Leading_Number(Code) == 5 || Code == " 4") {
        P.Catch_Spc = Str2_To_Value(Spacing);
    } else {
        P.Catch_Spc = static_cast<float>(Leading_Number(Spacing));
    }

    // A count outside the leg's slots gives no pattern at all.
    if (!Pattern_Catchments_Valid(Rec)) {
        // The grid is left with Grid_Rows and Grid_Cols at 0, so there are no cells to lay.
        P.Cur_Grid.Redim(0, 1, 0, 1, 0.0f);
        return P;
    }

    // G is the reach plus one cell. For example, N 10 gives G 12, so a full circle is 24 by 24
    // with the head at row and column 11, where Dy and Dx are 0.
    const auto G = static_cast<std::int16_t>(Round_Half_Even(N + 2.0f));
    float R0 = -N;
    float C0 = -N;
    switch (Head.Type_Index) {
    case Quarter_Circle:
        P.Grid_Cols = P.Grid_Rows = G;
        P.Head_Col = P.Head_Row = 1;
        R0 = C0 = 0;
        break;
    case Half_Circle:
        P.Grid_Cols = static_cast<std::int16_t>(2 * G);
        P.Grid_Rows = G;
        P.Head_Col = static_cast<std::int16_t>(G - 1);
        P.Head_Row = 1;
        R0 = 0;
        break;
    default:
        P.Grid_Cols = P.Grid_Rows = static_cast<std::int16_t>(2 * G);
        P.Head_Col = P.Head_Row = static_cast<std::int16_t>(G - 1);
        break;
    }
    P.Cur_Grid.Redim(0, P.Grid_Rows + 1, 0, P.Grid_Cols + 1, 0.0f);

    const auto& V = P.Catch_Vals;
    for (int R = 1; R <= P.Grid_Rows; ++R) {
        const double Dy = Round_Half_Even(static_cast<float>(R - 1) + R0);
        for (int C = 1; C <= P.Grid_Cols; ++C) {
            const double Dx = Round_Half_Even(static_cast<float>(C - 1) + C0);
            // The distance in the record's own spacings: English data shown
            // in metric units reach exactly as far as in English units.
            const auto D =
                static_cast<float>(std::sqrt(Dy * Dy + Dx * Dx) * static_cast<double>(Dist_Factor));
            // For example, a cell 3 rows and 4 columns from the head gets Q of about 5 spacings.
            const float Q = D / Dist_Factor;
            // The test is negated so that a NaN distance, as from a Dist_Factor of 0, is skipped
            // too. Cells beyond N spacings keep their 0.
            if (!(Q <= N)) {
                continue;
            }
            // For example, Q 2.3 takes V[2] plus 0.3 of the step to V[3]. K must leave a slot
            // after it for this, so a distance in the last slot adds nothing.
            const auto K = static_cast<int>(Fix(Q));
            const float F = Q - static_cast<float>(K);
            if (K < Catch_Slot_Count - 1) {
                const auto Ku = static_cast<std::size_t>(K);
                P.Cur_Grid(R, C) = P.Cur_Grid(R, C) + (V[Ku] + F * (V[Ku + 1] - V[Ku]));
            }
        }
    }

    if (Head.Type_Index == Variable_Arc) {
        const auto Arc = static_cast<float>(Placed_Arc(Head));
        for (int R = 1; R <= P.Grid_Rows; ++R) {
            for (int C = 1; C <= P.Grid_Cols; ++C) {
                // Bearings start at the direction of growing columns, so an arc of 90 keeps only
                // the quarter from there to the direction of growing rows.
                if (Pattern_Cell_Bearing(R, C, P.Head_Row, P.Head_Col) > Arc) {
                    P.Cur_Grid(R, C) = 0;
                }
            }
        }
    }
    return P;
}

} // namespace olpra
