#include "engine/overlap.h"

#include <cmath>
#include <utility>

#include "common/numbers.h"
#include "engine/grid_pattern.h"

namespace olpra {

namespace {

// Distances beyond this many spacings are never searched for heads.
constexpr int Max_Reach_Spacings = 16;
// A walk of heads or laterals goes on while its position does not pass the
// last one within reach by more than this.
constexpr double Walk_Slack = 0.1;

bool Mirrored_Across(std::int16_t Type) {
    return Type == Rectangular || Type == Single_Row || Type == Single_Head;
}

bool Whole_Along(std::int16_t Type) {
    return Type == Offset || Type == Double_Row;
}

// The integer remainder of two numbers taken to the nearest integers (halves
// to even), with the sign of the dividend.
double Rounded_Mod(double A, double B) {
    const double Ia = Round_Half_Even(A);
    const double Ib = Round_Half_Even(B);
    return std::fmod(Ia, Ib);
}

// A cell count from a quotient of distances, kept within a range that no
// grid reaches so that an absurd quotient cannot overflow.
long long Count(double Quotient) {
    constexpr double Limit = 1e9;
    const double V = Fix(Quotient);
    if (!(V > -Limit)) {
        return -static_cast<long long>(Limit);
    }
    return static_cast<long long>(V < Limit ? V : Limit);
}

struct Grid_Size {
    long long Rows = 0;
    long long Cols = 0;
    double Row_Spc = 0; // between column centres (along the rows)
    double Col_Spc = 0; // between row centres
    std::int16_t Mirror_Rows = 1;
    std::int16_t Mirror_Cols = 1;
};

// The automatic size: about one cell per catchment spacing, refined by a
// multiplier of 1, 2, 4 or 8 until the whole pattern has 32 cells across in
// either direction.
Grid_Size Automatic_Size(std::int16_t Type, double H, double A, double Cs_U) {
    Grid_Size S;
    S.Mirror_Rows = Mirrored_Across(Type) ? 2 : 1;
    S.Mirror_Cols = Whole_Along(Type) ? 1 : 2;
    for (long long M = 1;; M *= 2) {
        S.Cols = (Whole_Along(Type) ? Count(H / Cs_U + 1) : Count(H / (2 * Cs_U) + 1)) * M;
        S.Rows = (Mirrored_Across(Type) ? Count(A / (2 * Cs_U) + 1) : Count(A / Cs_U + 1)) * M;
        if (S.Rows * S.Mirror_Rows >= 32 || S.Cols * S.Mirror_Cols >= 32 || M > 4) {
            break;
        }
    }
    return S;
}

// The size from a manual overlap catchment spacing Step, in display units.
Grid_Size Manual_Size(std::int16_t Type, double H, double A, double Step, Grid_Size S) {
    S.Cols = Whole_Along(Type) ? Count(H / Step) : Count(H / (2 * Step));
    S.Rows = Mirrored_Across(Type) ? Count(A / (2 * Step)) : Count(A / Step);
    return S;
}

bool Size_Fits(const Grid_Size& S) {
    return S.Rows >= 1 && S.Cols >= 1 && S.Rows <= Max_Grid_Cells && S.Cols <= Max_Grid_Cells &&
           S.Rows * S.Cols <= Max_Grid_Cells;
}

// Largest I from 1 to 16 for which Left(I), rounded to a 32-bit float, is at
// most the leg's extent; 0 when none is.
template <typename F> int Largest_Within(float Extent, F Left) {
    int Found = 0;
    for (int I = 1; I <= Max_Reach_Spacings; ++I) {
        if (static_cast<float>(Left(I)) <= Extent) {
            Found = I;
        }
    }
    return Found;
}

// The rate that the profile gives at distance D (display units) from a head.
float Profile_Rate(const Radial_Profile& Profile, double U, float D) {
    const double T = static_cast<double>(D) / U / static_cast<double>(Profile.Catch_Spc);
    const double K = Fix(T);
    if (!(K < Max_Catch)) {
        // At the end of a full 60-can leg the fraction is 0, or all but 0:
        // the last slot's value, without reading past the profile.
        return Profile.Catch_Vals[Max_Catch];
    }
    const auto Ki = static_cast<std::size_t>(K);
    const auto F = static_cast<float>(T - K);
    const double Lo = Profile.Catch_Vals[Ki];
    const double Hi = Profile.Catch_Vals[Ki + 1];
    return static_cast<float>((Hi - Lo) * static_cast<double>(F) + Lo);
}

} // namespace

std::string Overlap_Status_Text(Overlap_Status Status) {
    switch (Status) {
    case Overlap_Status::Ok:
        return {};
    case Overlap_Status::Bad_Distances:
        return "The spacing distances and the catchment spacing must be greater than 0.";
    case Overlap_Status::Bad_Grid_Size:
        return "The spacing and the catchment spacing give a grid of no cells or of more "
               "than " +
               std::to_string(Max_Grid_Cells) + " cells.";
    case Overlap_Status::Bad_Source_Grid:
        return "The grid has no values or no head location inside it.";
    case Overlap_Status::Bad_Test_Duration:
        return "The test duration must be greater than 0.";
    case Overlap_Status::Spacing_Too_Small:
        return "The distance between heads or between laterals is too small to lay out the "
               "heads of a pattern.";
    }
    return {};
}

bool Walk_Positions(float Lo, float Hi, double Slack, float Step, std::vector<float>& Out) {
    Out.clear();
    const double End = static_cast<double>(Hi) + Slack;
    for (float V = Lo; static_cast<double>(V) <= End;) {
        if (static_cast<int>(Out.size()) >= Max_Walk_Positions) {
            return false;
        }
        Out.push_back(V);
        const float Next = V + Step;
        if (!(Next > V)) {
            return false;
        }
        V = Next;
    }
    return true;
}

Overlap_Status Overlap_Heads(const Spacing_Inputs& Spacing, const Radial_Profile& Profile,
                             const Test_Info_Rec& Cur_Test, const Overlap_Inputs& Inputs,
                             std::vector<Overlap_Head>& Heads) {
    const std::int16_t Type = Spacing.Spc_Type;
    const float H = Spacing.Head_Spc;
    const float L = Spacing.Lat_Spc;
    const float E = Profile.Leg_Extent;
    const double Hd = H;
    const double Ld = L;
    const double Arc = Leading_Number(Cur_Test.Get(Test_Field::Degree_Of_Arc));

    Heads.clear();

    if (Type == Single_Head) {
        // One head beyond the last column and the last row.
        Heads.push_back({H / 2, H / 2, L / 2, false});
        return Overlap_Status::Ok;
    }

    // Reach of the neighbouring laterals, measured across the laterals from
    // the pattern's edge before row 1.
    float Q_Lo = 0;
    float Q_Hi = L;
    if (Arc >= 360) {
        const double Dl = (Type == Rectangular || Type == Single_Row) ? Ld / 2 : Ld;
        if (const int I = Largest_Within(E, [&](int N) { return N * Ld; }); I > 0) {
            Q_Lo = static_cast<float>(-I * Ld);
        }
        if (const int I = Largest_Within(E, [&](int N) { return N * Ld - Dl; }); I > 0) {
            Q_Hi = static_cast<float>(I * Ld);
        }
    }

    if (Type == Single_Row) {
        // The row of heads runs down the columns on the mirror line beyond the
        // last column.
        std::vector<float> Laterals;
        if (!Walk_Positions(Q_Lo, Q_Hi, Walk_Slack, L, Laterals)) {
            return Overlap_Status::Spacing_Too_Small;
        }
        for (float Q : Laterals) {
            Heads.push_back({H / 2, H / 2, Q, false});
        }
        return Overlap_Status::Ok;
    }

    // Reach of the neighbouring heads along a lateral.
    float X_Lo = 0;
    float X_Hi = H;
    if (Arc >= 180) {
        const double Dh = Whole_Along(Type) ? Hd : Hd / 2;
        const double Offset_In = Spacing.Offset_Dist;
        if (const int I = Largest_Within(E, [&](int N) { return N * Hd - Offset_In; }); I > 0) {
            X_Lo = static_cast<float>(-I * Hd);
        }
        if (const int I = Largest_Within(E, [&](int N) { return N * Hd - Dh; }); I > 0) {
            X_Hi = static_cast<float>(I * Hd);
        }
    }

    if (Type == Double_Row) {
        Q_Lo = static_cast<float>((static_cast<double>(Spacing.Pattern_Width) - Ld) / 2);
        Q_Hi = Q_Lo + L;
    }

    // Every second lateral has its heads shifted by the offset; the first
    // lateral is unshifted only when it lies on the pattern's edge.
    int Flag = (Q_Lo == 0 && Type != Double_Row) ? 0 : 1;

    const bool Repeating = Inputs.Chk_Offset == 1;
    const float Entered_Offset = Spacing.Offset_Dist;
    float Offset_Dist = Spacing.Offset_Dist;
    if (Repeating) {
        // Each lateral is shifted by one more offset than the one before it.
        // Start the rows of heads far enough to the left to cover the shifts
        // accumulated up to the first lateral.
        Offset_Dist = 0;
        const double Rounded_H = Round_Half_Even(Hd);
        if (Rounded_H != 0) {
            const double Shift = Rounded_Mod(static_cast<double>(Q_Lo) / Ld * Entered_Offset, Hd);
            X_Lo = static_cast<float>(X_Lo - std::fabs(Shift));
        }
        // Lowering the start by a part of a spacing moves every head of the
        // row left by it, so the row would end short of the last head within
        // reach: extend it by one spacing.  Heads beyond the reach add
        // nothing.  (Part-circle rows end at the cell's corner heads and keep
        // their end.)
        if (Arc >= 180) {
            X_Hi = X_Hi + H;
        }
    }

    std::vector<float> Laterals;
    std::vector<float> Along;
    if (!Walk_Positions(Q_Lo, Q_Hi, Walk_Slack, L, Laterals) ||
        !Walk_Positions(X_Lo, X_Hi, Walk_Slack, H, Along)) {
        return Overlap_Status::Spacing_Too_Small;
    }
    const auto Before_Limit = static_cast<float>(-Hd + 0.01);
    for (float Q : Laterals) {
        for (float X : Along) {
            const float P = (Repeating || Flag == 1) ? X + Offset_Dist : X;
            bool Before;
            if (Repeating) {
                Before = P <= 0;
            } else {
                Before = X <= 0 && (Flag == 0 || X <= Before_Limit);
            }
            Heads.push_back({X, P, Q, Before});
        }
        if (Repeating) {
            Offset_Dist = Offset_Dist + Entered_Offset;
            if (Offset_Dist >= H) {
                Offset_Dist = Offset_Dist - H;
            }
        }
        Flag = 1 - Flag;
    }
    return Overlap_Status::Ok;
}

Overlap_Status Calc_Overlap(Grid_State& Grid, Spacing_Inputs& Spacing,
                            const Radial_Profile& Profile, const Unit_Set& Units,
                            const Test_Info_Rec& Cur_Test, const Overlap_Inputs& Inputs) {
    if (Spacing.Data_Source == Source_Full_Grid) {
        Grid.Mirror_Rows = 1;
        Grid.Mirror_Cols = 1;
        Grid.Grid_Refine = 1;
        // The grid's own catchment spacing is the profile's; Test_Minutes is
        // set in a copy (Profile is read only here).
        Radial_Profile Grid_Profile = Profile;
        return Prepare_Grid_Pattern(Grid, Spacing, Grid_Profile, Units, Cur_Test, Inputs);
    }

    const std::int16_t Type = Spacing.Spc_Type;
    // Single Row: on entry the distance between heads and the pattern width;
    // from here on (and after the return) exchanged.
    float H = Spacing.Head_Spc;
    float L = Spacing.Lat_Spc;
    if (Type == Single_Row) {
        std::swap(H, L);
    }
    const double A = Type == Double_Row ? static_cast<double>(Spacing.Pattern_Width) : L;
    const double Cs_U =
        static_cast<double>(Profile.Catch_Spc) * static_cast<double>(Units.Dist_Factor);
    if (!(H > 0) || !(L > 0) || !(A > 0) || !(Profile.Catch_Spc > 0) || !(Units.Dist_Factor > 0)) {
        return Overlap_Status::Bad_Distances;
    }

    Grid_Size Size = Automatic_Size(Type, H, A, Cs_U);
    const double Step = Leading_Number(Inputs.Txt_OVS);
    if (Inputs.Opt_OVS_Manual && Step > 0) {
        Size = Manual_Size(Type, H, A, Step, Size);
    }
    if (!Size_Fits(Size)) {
        return Overlap_Status::Bad_Grid_Size;
    }

    // The heads first: a spacing they cannot be laid for changes nothing.
    Spacing_Inputs Layout = Spacing;
    Layout.Head_Spc = H;
    Layout.Lat_Spc = L;
    std::vector<Overlap_Head> Heads;
    if (const Overlap_Status Status = Overlap_Heads(Layout, Profile, Cur_Test, Inputs, Heads);
        Status != Overlap_Status::Ok) {
        return Status;
    }

    if (Type == Single_Row) {
        Spacing.Head_Spc = H;
        Spacing.Lat_Spc = L;
    }
    const double Along = Whole_Along(Type) ? static_cast<double>(H) : static_cast<double>(H) / 2;
    const double Across = Mirrored_Across(Type) ? A / 2 : A;

    Grid.Grid_Rows = static_cast<std::int16_t>(Size.Rows);
    Grid.Grid_Cols = static_cast<std::int16_t>(Size.Cols);
    Grid.Mirror_Rows = Size.Mirror_Rows;
    Grid.Mirror_Cols = Size.Mirror_Cols;
    Grid.Grid_Refine = 1;
    Grid.Row_Catch_Spc = static_cast<float>(Along / static_cast<double>(Size.Cols));
    Grid.Col_Catch_Spc = static_cast<float>(Across / static_cast<double>(Size.Rows));
    Grid.Cur_Grid.Redim(0, Grid.Grid_Rows, 0, Grid.Grid_Cols, 0.0f);

    const int Rows = Grid.Grid_Rows;
    const int Cols = Grid.Grid_Cols;
    const float E = Profile.Leg_Extent;
    const double U = Units.Dist_Factor;

    // Cell centres: X(c) = (c - 1/2) x Row_Catch_Spc, Y(r) = (r - 1/2) x
    // Col_Catch_Spc, from the corner before row 1 and column 1.
    std::vector<double> Xc(static_cast<std::size_t>(Cols) + 1);
    std::vector<double> Yr(static_cast<std::size_t>(Rows) + 1);
    for (int C = 1; C <= Cols; ++C) {
        Xc[static_cast<std::size_t>(C)] = (C - 0.5) * static_cast<double>(Grid.Row_Catch_Spc);
    }
    for (int R = 1; R <= Rows; ++R) {
        Yr[static_cast<std::size_t>(R)] = (R - 0.5) * static_cast<double>(Grid.Col_Catch_Spc);
    }

    std::vector<float> Dx2(static_cast<std::size_t>(Cols) + 1);
    for (const Overlap_Head& Head : Heads) {
        const double Ap = std::fabs(static_cast<double>(Head.P));
        for (int C = 1; C <= Cols; ++C) {
            const double X = Xc[static_cast<std::size_t>(C)];
            const auto Dx = static_cast<float>(Head.Before_First_Col ? X + Ap : Ap - X);
            Dx2[static_cast<std::size_t>(C)] = Dx;
        }
        for (int R = 1; R <= Rows; ++R) {
            const double Y = Yr[static_cast<std::size_t>(R)];
            const auto Dy =
                static_cast<float>(Head.Q <= 0 ? Y + std::fabs(static_cast<double>(Head.Q))
                                               : static_cast<double>(Head.Q) - Y);
            const double Dy_Sq = static_cast<double>(Dy) * static_cast<double>(Dy);
            float* Row = Grid.Cur_Grid.Row_Ptr(R, 0);
            for (int C = 1; C <= Cols; ++C) {
                const double Dx = Dx2[static_cast<std::size_t>(C)];
                const auto D = static_cast<float>(std::sqrt(Dx * Dx + Dy_Sq));
                if (D <= E) {
                    Row[C] = Row[C] + Profile_Rate(Profile, U, D);
                }
            }
        }
    }

    return Overlap_Status::Ok;
}

} // namespace olpra
