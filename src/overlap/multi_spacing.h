// The series of spacings a multiple-spacing search walks: from the nine
// values of its dialog (a start, an increment and an end for the heads, the
// laterals and the third dimension: the offset, or a Double Row's pattern
// width), either in lockstep (every dimension advances at every step) or
// through every combination ("Do All Iterations": the heads fastest, the
// laterals advancing each time the heads pass their end).
//
// The distances are single-precision values accumulated step by step, as
// the evaluation of each step sees them; the step count alone ends a walk.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/overlap_context.h"
#include "common/state.h"
#include "engine/grid_pattern.h"
#include "engine/overlap.h"
#include "overlap/evaluation.h"

namespace olpra {

// The dialog's nine values, entry k for box k (entry 0 unused): 1 to 3 the
// starts, 4 to 6 the increments, 7 to 9 the ends of the heads, the laterals
// and the third dimension.
using MS_Param_Table = std::array<float, 10>;

// Most steps a search takes.
inline constexpr int MS_Step_Limit = 9999;

// One spacing of a walk, in displayed units as the user typed them (Single
// Row: heads and pattern width in the typed order).
struct MS_Spacing {
    float Head_Spc = 0;
    float Lat_Spc = 0;
    float Offset_Dist = 0;
    float Pattern_Width = 0;

    friend bool operator==(const MS_Spacing&, const MS_Spacing&) = default;
};

// How a walk is laid out.
struct MS_Walk_Inputs {
    MS_Param_Table Params{};
    std::int16_t Spc_Type = Rectangular;
    bool All_Iterations = false;
    // Double Row: the offset the overlap window's offset box holds.
    float Offset_Box = 0;
};

// Why a walk cannot be run.
enum class MS_Refusal {
    End_Below_Start, // "Ending Value is less than beginning value"
    No_Increments,   // "No Increments": fewer than 2 steps
    Too_Many_Steps,  // "Too many spacings (at most 9999)"
};

struct MS_Plan {
    std::optional<MS_Refusal> Refusal;
    // End_Below_Start: the dimension (1 heads, 2 laterals) whose end lies
    // below its start.
    int Dimension = 0;
    // The number of steps (0 when refused).
    int Steps = 0;
};

// The message of a refusal, as the dialog shows it (title "Profile").
std::string MS_Refusal_Text(MS_Refusal Refusal);

// The number of steps.  Lockstep: the smallest count among the dimensions
// with an increment, each (end - start) / increment + 1 in single precision
// rounded with halves to even (so a walk may run past an end: 30 to 40 by 4
// gives 30, 34, 38, 42).  Every combination: the heads' count times the
// laterals' count, each counted as the walk sees it, the values reached by
// accumulating the increment that do not exceed the end (30 to 40 by 4: 30,
// 34, 38; no increment: 1); with no heads increment the walk is a lockstep
// walk.  An end below its start of the heads or laterals is refused (not for
// Double Row), fewer than 2 steps and more than MS_Step_Limit steps too.
MS_Plan Plan_MS_Walk(const MS_Walk_Inputs& Walk);

// Whether the walk goes through every combination: "Do All Iterations"
// ticked, a heads increment, and not Equilateral.
bool MS_Walks_Combinations(const MS_Walk_Inputs& Walk);

// The first spacing: heads P1; laterals P2 (Equilateral: heads x 0.866025);
// offset P3 (Triangular and Equilateral: half the heads; Double Row: the
// offset box, with P3 the pattern width).
MS_Spacing MS_First_Spacing(const MS_Walk_Inputs& Walk);

// The spacing after Spacing: the heads advance by P4, the offset by P6
// (not for Double Row); Equilateral's laterals follow the heads; in a walk
// through every combination, heads past their end start again with the
// offset and the laterals advance by P5; in lockstep the laterals advance by
// P5.  Triangular and Equilateral: the offset is half the heads.
void MS_Advance(MS_Spacing& Spacing, const MS_Walk_Inputs& Walk);

// The spacings of steps 1 to Steps, in order; element 0 is step 1.
std::vector<MS_Spacing> MS_Walk(const MS_Walk_Inputs& Walk, int Steps);

// The text of a spacing: heads " x " laterals, "##0.0" each; Offset and
// Double Row add " x " and the offset, Double Row then " x " and the pattern
// width ("40.0 x 30.0 x 10.0").
std::string MS_Spacing_Text(const MS_Spacing& Spacing, std::int16_t Spc_Type);

// What a finished search hands to its results window, and what that window
// keeps: the rows of every step, the dialog's values and how the walk went,
// and the snapshot of the evaluation's inputs, so that the window can show,
// copy and print its results after the shared state and the overlap window
// have moved on.
struct Multi_Spc_Search {
    // The number of steps; Results has rows 0 to Step_Count, row 0 unused.
    std::int16_t Step_Count = 0;
    // Per step, columns 1 to 7: CU and DU (fractions), SC (0: none), the
    // minimum, mean and maximum rate, and the theoretical rate (0: none).
    std::vector<std::array<float, 8>> Results;
    MS_Walk_Inputs Walk;
    // The step with the lowest SC (the earlier of equal ones); 0 for none.
    int Best_Step = 0;
    // The evaluation's inputs: spacing type, data source and its file and
    // record, unit system, SC window, assumed arc and "Repeating" box.
    Overlap_Context Context;
    // What the snapshot record does not hold: the data evaluated (its full
    // path, record and kept measured grid), the overlap catchment spacing
    // and the densogram size slider of the overlap window.
    Overlap_Source Source;
    Overlap_Inputs Inputs;
    int Slider = 0;
    // What the pages print of the data the rows were computed from, kept as
    // the run found them, so that a print never names another record or
    // unit than its rows: the record (an assumed arc applied), its radial
    // profile, a grid source's type code and the unit set the rows are in.
    Test_Info_Rec Record;
    Radial_Profile Profile;
    std::string Grid_Type_Code;
    Unit_Set Units;
};

} // namespace olpra
