/*
 * Builds the overlapped rate pattern of identical sprinklers from one measured full-grid test, and
 * keeps and restores that measured grid so it can be overlapped again. Every pattern path ends in
 * Build, which checks all inputs before writing anything, fills the head cell and turns catches
 * into rates. It then takes the ordered head list from Grid_Pattern_Head_List and adds each head's
 * bilinear reading of the source grid into a scratch grid. Part-circle heads read the source grid
 * after the quarter turns of Rotate_Grid, which Build counts and the list asks for head by head.
 * The paths that take a Measured_Grid work on a copy of Grid and move it back only on Ok.
 */
#include "engine/grid_pattern.h"

#include <cmath>
#include <utility>

#include "common/numbers.h"
#include "engine/refine.h"

namespace olpra {

namespace {

// Fixed reach of the overlap of a grid, in spacings.
constexpr int Reach_Before = 8;
constexpr int Reach_After = 8;
constexpr int Reach_After_Wide = 16; // laterals of the unmirrored types
// Positions advance while they do not exceed their upper bound plus this.
constexpr double Loop_Tolerance = 1.0;

// The integer remainder of two numbers taken to the nearest integers (halves
// to even), with the sign of the dividend.
double Rounded_Mod(double A, double B) {
    // Both operands are rounded before std::fmod, whose result takes the dividend's sign:
    // Rounded_Mod(7.5, 3) is fmod(8, 3) = 2. A divisor that rounds to 0 gives NaN, which the one
    // caller tests for first.
    return std::fmod(Round_Half_Even(A), Round_Half_Even(B));
}

// A cell count from a quotient of distances, kept within a range that no
// grid reaches so that an absurd quotient cannot overflow.
long long Count(double Quotient) {
    // NaN fails the first test and comes back as -Limit, which Size_Fits rejects; the clamp also
    // keeps Rows x Cols below 1e18, within long long.
    constexpr double Limit = 1e9;
    const double V = Fix(Quotient);
    if (!(V > -Limit)) {
        return -static_cast<long long>(Limit);
    }
    return static_cast<long long>(V < Limit ? V : Limit);
}

bool Size_Fits(long long Rows, long long Cols) {
    return Rows >= 1 && Cols >= 1 && Rows <= Max_Grid_Cells && Cols <= Max_Grid_Cells &&
           Rows * Cols <= Max_Grid_Cells;
}

// The cell of the source grid before a position t (in catchment spacings from
// the head) and the fraction beyond it: Fix(t), lowered by 1 when t is
// negative.  False when the position lies too far away to name a cell.
bool Source_Step(float T, int& K, float& F) {
    // The test also fails for NaN and infinity, and keeps Kd within int before the cast.
    if (!(std::fabs(T) < 1e6f)) {
        return false;
    }
    // For T = -0.3 the cell is -1 and F is 0.7; for T = 2.4 the cell is 2 and F is 0.4. A whole
    // negative T such as -2 gives cell -3 and F = 1, which interpolates to the same value as cell
    // -2 with F = 0.
    double Kd = Fix(T);
    if (T < 0) {
        Kd -= 1;
    }
    K = static_cast<int>(Kd);
    F = static_cast<float>(static_cast<double>(T) - Kd);
    return true;
}

bool Source_Fits(const Grid_State& Grid) {
    const int Rows = Grid.Grid_Rows;
    const int Cols = Grid.Grid_Cols;
    // The interpolation in Build reads source rows Row and Row + 1 for Row from 0 to Rows - 1, and
    // columns likewise, so cells (0, 0) to (Rows, Cols) must exist. After a turn, row 0 and column
    // 0 hold 0, so a head's water fades to 0 past the first row or column.
    return Rows >= 1 && Cols >= 1 && Grid.Cur_Grid.In_Bounds(0, 0) &&
           Grid.Cur_Grid.In_Bounds(Rows, Cols) && Grid.Head_Row >= 1 && Grid.Head_Row <= Rows &&
           Grid.Head_Col >= 1 && Grid.Head_Col <= Cols;
}

Overlap_Status Build(Grid_State& Grid, Spacing_Inputs& Spacing, Radial_Profile& Profile,
                     const Unit_Set& Units, const Test_Info_Rec& Cur_Test,
                     const Overlap_Inputs& Inputs) {
    // Everything is checked before anything changes.
    if (!Source_Fits(Grid)) {
        return Overlap_Status::Bad_Source_Grid;
    }
    // Only the leading number of the duration field counts; a duration that is 0, negative, NaN or
    // infinite stops the build here.
    const auto Test_Minutes =
        static_cast<float>(Leading_Number(Cur_Test.Get(Test_Field::Test_Duration)));
    if (!(Test_Minutes > 0) || !std::isfinite(Test_Minutes)) {
        return Overlap_Status::Bad_Test_Duration;
    }
    const float Cs = Profile.Catch_Spc;
    const float U = Units.Dist_Factor;
    const std::int16_t Value_Round = Units.Depth_Round;
    // Value_Round divides in Catch_To_Rate, and Cs and U divide every cell count and source
    // position below.
    if (!(Cs > 0) || !(U > 0) || Value_Round <= 0) {
        return Overlap_Status::Bad_Distances;
    }
    const double Cs_d = Cs;
    const double U_d = U;

    const std::int16_t Type = Spacing.Spc_Type;
    const bool Between = Head_Between_Cells(Grid.Grid_Type_Code);

    if (Type == Single_Head) {
        // The refined rate grid is the pattern.
        if (!Size_Fits(2LL * Grid.Grid_Rows - 1, 2LL * Grid.Grid_Cols - 1)) {
            return Overlap_Status::Bad_Grid_Size;
        }
        Profile.Test_Minutes = Test_Minutes;
        Grid.Mirror_Rows = 1;
        Grid.Mirror_Cols = 1;
        Grid.Grid_Refine = 1;
        Fill_Head_Cell(Grid);
        for (int R = 1; R <= Grid.Grid_Rows; ++R) {
            for (int C = 1; C <= Grid.Grid_Cols; ++C) {
                float& V = Grid.Cur_Grid(R, C);
                V = Catch_To_Rate(V, Test_Minutes, Value_Round, Units.Depth_Factor);
            }
        }
        // Double_Grid gets a copy whose Data_Source is forced to full grid, so the caller's
        // Spacing keeps its own source.
        Spacing_Inputs Grid_Source = Spacing;
        Grid_Source.Data_Source = Source_Full_Grid;
        Double_Grid(Grid, Grid_Source);
        // Refining halves the cell, so Catch_Spc 2 and Dist_Factor 1 give cells 1.0 wide both
        // ways.
        Grid.Row_Catch_Spc = static_cast<float>(Cs_d * U_d / 2);
        Grid.Col_Catch_Spc = Grid.Row_Catch_Spc;
        return Overlap_Status::Ok;
    }

    // Single Row: on entry the distance between heads and the pattern width;
    // from here on (and after the return) exchanged.
    float H = Spacing.Head_Spc;
    float L = Spacing.Lat_Spc;
    if (Type == Single_Row) {
        std::swap(H, L);
    }
    // A is the width one lateral spacing covers across the laterals: the pattern width for Double
    // Row, else the lateral spacing.
    const double A = Type == Double_Row ? static_cast<double>(Spacing.Pattern_Width) : L;
    if (!(H > 0) || !(L > 0) || !(A > 0)) {
        return Overlap_Status::Bad_Distances;
    }
    const double Arc = Leading_Number(Cur_Test.Get(Test_Field::Degree_Of_Arc));
    // Full-circle staggered types cover two lateral spacings.
    const bool Two_Laterals =
        Arc == 360 && (Type == Triangular || Type == Equilateral || Type == Offset);
    const double Across = Two_Laterals ? 2 * A : A;
    // Cells of about one catchment spacing each: H = 12, Cs = 2 and U = 1 give Fix(7) = 7 columns,
    // each 12 / 7 = 1.714 wide.
    const long long Cols = Count(static_cast<double>(H) / Cs_d / U_d + 1);
    const long long Rows = Count(Across / Cs_d / U_d + 1);
    if (!Size_Fits(Rows, Cols)) {
        return Overlap_Status::Bad_Grid_Size;
    }

    Spacing_Inputs Layout = Spacing;
    Layout.Head_Spc = H;
    Layout.Lat_Spc = L;
    // The list is built from a copy holding the exchanged Single Row distances, so Spacing is not
    // written until the list succeeds.
    const Grid_Pattern_Heads Plan = Grid_Pattern_Head_List(Layout, Cur_Test, Inputs);
    if (Plan.Status != Overlap_Status::Ok) {
        return Plan.Status;
    }

    // From here on the inputs are good.
    Profile.Test_Minutes = Test_Minutes;
    if (Type == Single_Row) {
        Spacing.Head_Spc = H;
        Spacing.Lat_Spc = L;
    }
    Grid.Mirror_Rows = 1;
    Grid.Mirror_Cols = 1;
    Grid.Grid_Refine = 1;
    const auto Row_Catch_Spc =
        static_cast<float>(static_cast<double>(H) / static_cast<double>(Cols));
    const auto Col_Catch_Spc = static_cast<float>(Across / static_cast<double>(Rows));

    // The source grid: the head cell from its neighbours, catches to rates.
    Fill_Head_Cell(Grid);
    for (int R = 1; R <= Grid.Grid_Rows; ++R) {
        for (int C = 1; C <= Grid.Grid_Cols; ++C) {
            float& V = Grid.Cur_Grid(R, C);
            V = Catch_To_Rate(V, Test_Minutes, Value_Round, Units.Depth_Factor);
        }
    }
    // These follow the turned source grid and are exchanged by each turn, while Grid_Rows and
    // Grid_Cols keep the source counts until the pattern replaces them.
    std::int16_t Src_Rows = Grid.Grid_Rows;
    std::int16_t Src_Cols = Grid.Grid_Cols;

    // Cell positions, shifted by half a catchment spacing for a head between
    // cells so that a distance of 0 reads the corner between the four cells.
    const auto E = Between ? static_cast<float>(Cs_d / 2 * U_d) : 0.0f;
    const auto Nr = static_cast<int>(Rows);
    const auto Nc = static_cast<int>(Cols);
    std::vector<float> Xc(static_cast<std::size_t>(Nc) + 1);
    std::vector<float> Yr(static_cast<std::size_t>(Nr) + 1);
    // Cell centres along the laterals: with a cell width of 1.714, column 1 lies at 0.857 plus E.
    for (int C = 1; C <= Nc; ++C) {
        Xc[static_cast<std::size_t>(C)] =
            static_cast<float>((C - 0.5) * static_cast<double>(Row_Catch_Spc) + E);
    }
    for (int R = 1; R <= Nr; ++R) {
        Yr[static_cast<std::size_t>(R)] =
            static_cast<float>((R - 0.5) * static_cast<double>(Col_Catch_Spc) + E);
    }

    Float_Grid Temp_Grid;
    // One cell of margin on each side, all 0; every head adds into the same cells, so each sum
    // starts from 0.
    Temp_Grid.Redim(0, Nr + 1, 0, Nc + 1, 0.0f);

    // A quarter turn of the source grid; afterwards the head position names
    // the head's cell or, for a head between cells, the cell before its
    // corner (Rotate_Grid's own formula names the cell right of that).
    int Turns = 0;
    auto Turn = [&] {
        Rotate_Grid(Grid, Src_Rows, Src_Cols);
        if (Between) {
            Grid.Head_Col = static_cast<std::int16_t>(Grid.Head_Col - 1);
        }
        ++Turns;
    };

    std::vector<int> Kx(static_cast<std::size_t>(Nc) + 1);
    std::vector<float> Fx(static_cast<std::size_t>(Nc) + 1);
    std::vector<char> Col_In(static_cast<std::size_t>(Nc) + 1);
    for (const Grid_Pattern_Head& Head : Plan.Heads) {
        // Quarter_Turns only grows along the list, so turns are only ever added, and each head
        // reads the grid as the turns before it left it.
        while (Turns < Head.Quarter_Turns) {
            Turn();
        }
        const Float_Grid& G = Grid.Cur_Grid;
        const double Ap = std::fabs(static_cast<double>(Head.P));
        bool Any_Col = false;
        for (int C = 1; C <= Nc; ++C) {
            const auto I = static_cast<std::size_t>(C);
            const double X = Xc[I];
            // The sign of P does not count: only Before_First_Col chooses whether the head's
            // distance is added to or taken from the cell's position.
            const auto Dx = static_cast<float>(Head.Before_First_Col ? X + Ap : X - Ap);
            const auto Tx = static_cast<float>(static_cast<double>(Dx) / Cs_d / U_d);
            int K = 0;
            Col_In[I] = 0;
            if (Source_Step(Tx, K, Fx[I])) {
                // For Tx = -0.3 and Head_Col 5, K is -1 and Col is 4: the value lies 0.7 of the
                // way from column 4 to column 5.
                const long long Col = static_cast<long long>(K) + Grid.Head_Col;
                if (Col >= 0 && Col < Src_Cols) {
                    Kx[I] = static_cast<int>(Col);
                    Col_In[I] = 1;
                    Any_Col = true;
                }
            }
        }
        // A head none of whose columns reach the source grid adds nothing, so its row loop is
        // skipped.
        if (!Any_Col) {
            continue;
        }
        for (int R = 1; R <= Nr; ++R) {
            const auto Dy = static_cast<float>(
                static_cast<double>(Yr[static_cast<std::size_t>(R)]) - static_cast<double>(Head.Q));
            const auto Ty = static_cast<float>(static_cast<double>(Dy) / Cs_d / U_d);
            int K = 0;
            float Fy = 0;
            if (!Source_Step(Ty, K, Fy)) {
                continue;
            }
            const long long Row = static_cast<long long>(K) + Grid.Head_Row;
            // Rows outside 0 to Src_Rows - 1 would read beyond the source grid and get none of
            // this head's water.
            if (Row < 0 || Row >= Src_Rows) {
                continue;
            }
            const auto Sr = static_cast<int>(Row);
            const float* G0 = G.Row_Ptr(Sr, 0);
            const float* G1 = G.Row_Ptr(Sr + 1, 0);
            float* T = Temp_Grid.Row_Ptr(R, 0);
            for (int C = 1; C <= Nc; ++C) {
                const auto I = static_cast<std::size_t>(C);
                if (!Col_In[I]) {
                    continue;
                }
                const int Sc = Kx[I];
                const double Fyd = Fy;
                // B and Av interpolate down columns Sc and Sc + 1 by Fy. The value between them at
                // Fx is added to the cell's running sum, each step worked in double and rounded to
                // float.
                const auto B =
                    static_cast<float>((static_cast<double>(G1[Sc]) - G0[Sc]) * Fyd + G0[Sc]);
                const auto Av = static_cast<float>(
                    (static_cast<double>(G1[Sc + 1]) - G0[Sc + 1]) * Fyd + G0[Sc + 1]);
                T[C] = static_cast<float>(static_cast<double>(B) + T[C] +
                                          (static_cast<double>(Av) - B) * Fx[I]);
            }
        }
    }
    // The turns that the plan counts after its last head are given too, so Head_Row and Head_Col
    // end where the full set of turns leaves them.
    while (Turns < Plan.Total_Turns) {
        Turn();
    }

    Grid.Grid_Rows = static_cast<std::int16_t>(Nr);
    Grid.Grid_Cols = static_cast<std::int16_t>(Nc);
    Grid.Row_Catch_Spc = Row_Catch_Spc;
    Grid.Col_Catch_Spc = Col_Catch_Spc;
    // The scratch grid's margins are dropped: the new Cur_Grid holds 0 in row 0 and column 0 and
    // the sums in rows 1 to Nr, columns 1 to Nc.
    Grid.Cur_Grid.Redim(0, Nr, 0, Nc, 0.0f);
    for (int R = 1; R <= Nr; ++R) {
        for (int C = 1; C <= Nc; ++C) {
            Grid.Cur_Grid(R, C) = Temp_Grid(R, C);
        }
    }
    return Overlap_Status::Ok;
}

} // namespace

Measured_Grid Keep_Measured_Grid(const Grid_State& Grid) {
    Measured_Grid M;
    // Cell sizes, mirror counts and refinement are not kept.
    M.Cur_Grid = Grid.Cur_Grid;
    M.Grid_Rows = Grid.Grid_Rows;
    M.Grid_Cols = Grid.Grid_Cols;
    M.Head_Row = Grid.Head_Row;
    M.Head_Col = Grid.Head_Col;
    M.Grid_Type_Code = Grid.Grid_Type_Code;
    return M;
}

void Restore_Measured_Grid(const Measured_Grid& Measured, Grid_State& Grid) {
    Grid.Cur_Grid = Measured.Cur_Grid;
    Grid.Grid_Rows = Measured.Grid_Rows;
    Grid.Grid_Cols = Measured.Grid_Cols;
    Grid.Head_Row = Measured.Head_Row;
    Grid.Head_Col = Measured.Head_Col;
    Grid.Grid_Type_Code = Measured.Grid_Type_Code;
    Grid.Mirror_Rows = 1;
    Grid.Mirror_Cols = 1;
    Grid.Grid_Refine = 1;
}

bool Head_Between_Cells(const std::string& Grid_Type_Code) {
    // Blanks are spaces, tabs, carriage returns and line feeds, and an empty or all-blank code
    // means a head in a cell; " 9 " counts as between cells, "09" does not.
    const auto First = Grid_Type_Code.find_first_not_of(" \t\r\n");
    if (First == std::string::npos) {
        return false;
    }
    const auto Last = Grid_Type_Code.find_last_not_of(" \t\r\n");
    const std::string Code = Grid_Type_Code.substr(First, Last - First + 1);
    return Code == "0" || Code == "9";
}

void Fill_Head_Cell(Grid_State& Grid) {
    if (Head_Between_Cells(Grid.Grid_Type_Code)) {
        return;
    }
    const int Hr = Grid.Head_Row;
    const int Hc = Grid.Head_Col;
    const int Rows = Grid.Grid_Rows;
    const int Cols = Grid.Grid_Cols;
    // The bounds are checked before any cell is read, so a grid whose storage lacks rows 1 to
    // Grid_Rows is left unchanged.
    if (Hr < 1 || Hr > Rows || Hc < 1 || Hc > Cols || !Grid.Cur_Grid.In_Bounds(Rows, Cols) ||
        !Grid.Cur_Grid.In_Bounds(1, 1)) {
        return;
    }
    // Below, above, right, left.
    const int Dr[] = {1, -1, 0, 0};
    // A head at (1, 1) of a 3 by 3 grid has only (2, 1) and (1, 2) inside, and takes their mean.
    const int Dc[] = {0, 0, 1, -1};
    float Sum = 0;
    int N = 0;
    for (int I = 0; I < 4; ++I) {
        const int R = Hr + Dr[I];
        const int C = Hc + Dc[I];
        if (R >= 1 && R <= Rows && C >= 1 && C <= Cols) {
            Sum = Sum + Grid.Cur_Grid(R, C);
            ++N;
        }
    }
    if (N > 0) {
        Grid.Cur_Grid(Hr, Hc) = Sum / static_cast<float>(N);
    }
}

float Catch_To_Rate(float Value, float Test_Minutes, std::int16_t Value_Round, float Depth_Factor) {
    // Worked in double and rounded once: a catch of 250 over 30 minutes with Value_Round 100 and
    // Depth_Factor 1 gives 250 / 30 x 60 / 100 = 5 per hour.
    return static_cast<float>(static_cast<double>(Value) / static_cast<double>(Test_Minutes) *
                              60.0 / static_cast<double>(Value_Round) *
                              static_cast<double>(Depth_Factor));
}

bool Rotate_Grid(Grid_State& Grid, std::int16_t& Rows, std::int16_t& Cols) {
    const int R = Rows;
    const int C = Cols;
    if (R < 0 || C < 0) {
        return false;
    }
    // With a count of 0 the bounds are not checked, the loops do nothing and the grid becomes all
    // 0 at the new size.
    if (R > 0 && C > 0 && (!Grid.Cur_Grid.In_Bounds(1, 1) || !Grid.Cur_Grid.In_Bounds(R, C))) {
        return false;
    }
    Float_Grid Turned;
    Turned.Redim(0, C + 1, 0, R + 1, 0.0f);
    for (int I = 1; I <= C; ++I) {
        for (int J = 1; J <= R; ++J) {
            // A 2 by 3 grid turns into 3 by 2, with new (1, 1) taking old (2, 1); a head at (1, 3)
            // moves to (3, 2), and new (3, 2) is old (1, 3).
            Turned(I, J) = Grid.Cur_Grid(R + 1 - J, I);
        }
    }
    Grid.Cur_Grid = std::move(Turned);
    // The old row is kept because Head_Row is overwritten before Head_Col is computed from it.
    const int Old_Head_Row = Grid.Head_Row;
    Grid.Head_Row = Grid.Head_Col;
    Grid.Head_Col = static_cast<std::int16_t>(R + 1 - Old_Head_Row);
    std::swap(Rows, Cols);
    return true;
}

Grid_Pattern_Heads Grid_Pattern_Head_List(const Spacing_Inputs& Spacing,
                                          const Test_Info_Rec& Cur_Test,
                                          const Overlap_Inputs& Inputs) {
    Grid_Pattern_Heads Plan;
    const std::int16_t Type = Spacing.Spc_Type;
    const float H = Spacing.Head_Spc;
    const float L = Spacing.Lat_Spc;
    const double Hd = H;
    const double Ld = L;
    // Single Head and non-positive spacings return an empty list with status Ok and no turns.
    if (Type == Single_Head || !(H > 0) || !(L > 0)) {
        return Plan;
    }
    const double Arc = Leading_Number(Cur_Test.Get(Test_Field::Degree_Of_Arc));

    // Laterals: eight spacings before the pattern and eight (sixteen for the
    // types that cover the whole lateral spacing) after it for a full circle,
    // else the two that bound the spacing cell.
    float Q_Lo = 0;
    float Q_Hi = L;
    // An arc of 360 or more widens the lateral range; smaller arcs keep 0 to L.
    if (Arc >= 360) {
        const int After =
            (Type == Rectangular || Type == Single_Row) ? Reach_After : Reach_After_Wide;
        Q_Lo = static_cast<float>(-Reach_Before * Ld);
        Q_Hi = static_cast<float>(After * Ld);
    }

    std::vector<float> Laterals;
    if (Type == Single_Row) {
        // One column of heads on the middle of the pattern width.
        if (!Walk_Positions(Q_Lo, Q_Hi, Loop_Tolerance, L, Laterals)) {
            Plan.Status = Overlap_Status::Spacing_Too_Small;
            return Plan;
        }
        for (float Q : Laterals) {
            Plan.Heads.push_back({H / 2, H / 2, Q, false, 0});
        }
        return Plan;
    }

    float X_Lo = 0;
    float X_Hi = H;
    // From 180 degrees up, heads along the lateral reach eight spacings each way; smaller arcs
    // keep the range 0 to H.
    if (Arc >= 180) {
        X_Lo = static_cast<float>(-Reach_Before * Hd);
        X_Hi = static_cast<float>(Reach_After * Hd);
    }
    if (Type == Double_Row) {
        // Double Row lays a single lateral spacing centred in the pattern width, whatever the arc:
        // width 20 and L = 12 give laterals from 4 to 16.
        Q_Lo = static_cast<float>((static_cast<double>(Spacing.Pattern_Width) - Ld) / 2);
        Q_Hi = Q_Lo + L;
    }

    // Every second lateral has its heads shifted by the offset (not for
    // Rectangular, whose flag keeps its first value); the first lateral is
    // unshifted only when it lies on the pattern's edge.
    int Flag = (Q_Lo == 0 && Type != Double_Row) ? 0 : 1;
    const bool Repeating = Inputs.Chk_Offset == 1;
    const float Entered_Offset = Spacing.Offset_Dist;
    float Offset_Dist = Spacing.Offset_Dist;
    if (Repeating) {
        Offset_Dist = 0;
        if (Round_Half_Even(Hd) != 0) {
            // Lowers the start of the walk by the offset the first lateral would have built up:
            // Q_Lo = -8L, an offset of 5 and H = 12 give |Rounded_Mod(-40, 12)| = 4.
            const double Shift = Rounded_Mod(static_cast<double>(Q_Lo) / Ld * Entered_Offset, Hd);
            X_Lo = static_cast<float>(X_Lo - std::fabs(Shift));
        }
    }

    std::vector<float> Along;
    if (!Walk_Positions(Q_Lo, Q_Hi, Loop_Tolerance, L, Laterals) ||
        !Walk_Positions(X_Lo, X_Hi, Loop_Tolerance, H, Along)) {
        Plan.Status = Overlap_Status::Spacing_Too_Small;
        return Plan;
    }

    const bool Quarter = Arc == 90;
    const bool Full = Arc == 360;
    // Without the repeating offset, a head at or before 0 counts as before the first column only
    // on an unshifted lateral, or when it lies at least one spacing less the tolerance back.
    const auto Before_Limit = static_cast<float>(-Hd + Loop_Tolerance);
    int Turns = 0;
    for (float Q : Laterals) {
        for (float X : Along) {
            // With the repeating offset every lateral is shifted by its built-up Offset_Dist, the
            // first by 0.
            const float P = (Repeating || Flag == 1) ? X + Offset_Dist : X;
            bool Before;
            if (Repeating) {
                Before = P <= 0;
            } else {
                Before = X <= 0 && (Flag == 0 || X <= Before_Limit);
            }
            Plan.Heads.push_back({X, P, Q, Before, Turns});
            // A quarter circle: the corner heads see the grid turned 0, 1, 3
            // and 2 times.
            if (Quarter && X == 0) {
                Turns += Q == 0 ? 1 : 3;
            }
        }
        // Part circles: the far lateral throws the other way.
        if (Q == 0 && !Full) {
            // A part circle adds two turns after the lateral at 0, so every later lateral reads
            // the grid a half turn further on.
            Turns += 2;
        }
        if (Repeating) {
            // The offset builds up and wraps once at H: an entered 5 with H = 12 gives 0, 5, 10, 3
            // and 8 for successive laterals.
            Offset_Dist = Offset_Dist + Entered_Offset;
            if (Offset_Dist >= H) {
                Offset_Dist = Offset_Dist - H;
            }
        }
        if (Type != Rectangular) {
            Flag = 1 - Flag;
        }
    }
    Plan.Total_Turns = Turns;
    return Plan;
}

Overlap_Status Prepare_Grid_Pattern(Grid_State& Grid, Spacing_Inputs& Spacing,
                                    Radial_Profile& Profile, const Unit_Set& Units,
                                    const Test_Info_Rec& Cur_Test, const Overlap_Inputs& Inputs) {
    // Builds on whatever Grid holds; Build's checks come first, so a failing status leaves Grid,
    // Spacing and Profile unchanged.
    return Build(Grid, Spacing, Profile, Units, Cur_Test, Inputs);
}

Overlap_Status Prepare_Grid_Pattern(const Measured_Grid& Measured, Grid_State& Grid,
                                    Spacing_Inputs& Spacing, Radial_Profile& Profile,
                                    const Unit_Set& Units, const Test_Info_Rec& Cur_Test,
                                    const Overlap_Inputs& Inputs) {
    // Built on a copy, so a failure anywhere leaves Grid as it was; the copy is moved in only on
    // Ok.
    Grid_State Work = Grid;
    Restore_Measured_Grid(Measured, Work);
    const Overlap_Status Status = Build(Work, Spacing, Profile, Units, Cur_Test, Inputs);
    if (Status == Overlap_Status::Ok) {
        Grid = std::move(Work);
    }
    return Status;
}

Overlap_Status Rebuild_Overlap(Grid_State& Grid, Spacing_Inputs& Spacing,
                               const Radial_Profile& Profile, const Unit_Set& Units,
                               const Test_Info_Rec& Cur_Test, const Overlap_Inputs& Inputs,
                               const Measured_Grid* Measured) {
    // Only full-grid data with a non-empty kept grid rebuilds from the copy; any other source, or
    // no copy, overlaps Grid in place through Calc_Overlap.
    if (Spacing.Data_Source == Source_Full_Grid && Measured != nullptr && !Measured->Empty()) {
        Grid_State Work = Grid;
        Restore_Measured_Grid(*Measured, Work);
        const Overlap_Status Status = Calc_Overlap(Work, Spacing, Profile, Units, Cur_Test, Inputs);
        if (Status == Overlap_Status::Ok) {
            Grid = std::move(Work);
        }
        return Status;
    }
    return Calc_Overlap(Grid, Spacing, Profile, Units, Cur_Test, Inputs);
}

} // namespace olpra
