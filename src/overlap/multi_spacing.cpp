/*
 * Counts and lays out the spacings of a multiple-spacing search. Plan_MS_Walk checks the dialog's
 * values and counts the steps; MS_Walk then repeats MS_First_Spacing and MS_Advance for that many
 * steps. Both use MS_Walks_Combinations to choose lockstep or every combination, so the count and
 * the walk follow the same mode. Walked_Values repeats the walk's single-precision sums, so a
 * combination count matches the spacings actually produced.
 */
#include "overlap/multi_spacing.h"

#include <cmath>
#include <cstdint>

#include "common/numbers.h"

namespace olpra {

namespace {

float Equilateral_Laterals(float Heads) {
    // The laterals are the height of an equilateral triangle whose side is the heads spacing: 40
    // gives about 34.641.
    return static_cast<float>(static_cast<double>(Heads) * 0.866025);
}

// How many values a dimension takes in a walk through every combination:
// the start, then the start plus the increment again and again, while the
// single-precision sum does not exceed the end; one without an increment.
// Counting stops past the step limit.
std::int64_t Walked_Values(float Start, float Increment, float End) {
    if (Increment == 0) {
        return 1;
    }
    std::int64_t Count = 0;
    float Value = Start;
    // Example: 30 to 40 by 4 counts 30, 34 and 38, then 42 exceeds 40 and the count is 3. A count
    // past MS_Step_Limit stops at MS_Step_Limit + 1, which is enough for a refusal.
    while (!(Value > End) && Count <= MS_Step_Limit) {
        ++Count;
        const float Next = Value + Increment;
        // This also catches a negative increment, so a combination walk that runs downwards is
        // refused as too many steps.
        if (!(Next > Value)) {
            // The increment no longer moves the sum: the walk would never
            // pass its end.
            return MS_Step_Limit + 1;
        }
        Value = Next;
    }
    return Count;
}

} // namespace

std::string MS_Refusal_Text(MS_Refusal Refusal) {
    switch (Refusal) {
    case MS_Refusal::End_Below_Start:
        return "Ending Value is less than beginning value";
    case MS_Refusal::No_Increments:
        return "No Increments";
    case MS_Refusal::Too_Many_Steps:
        return "Too many spacings (at most 9999)";
    }
    // Only reached for a value outside the three enumerators.
    return {};
}

bool MS_Walks_Combinations(const MS_Walk_Inputs& Walk) {
    return Walk.All_Iterations && Walk.Spc_Type != Equilateral && Walk.Params[4] != 0;
}

MS_Plan Plan_MS_Walk(const MS_Walk_Inputs& Walk) {
    const MS_Param_Table& P = Walk.Params;
    MS_Plan Plan;
    // Lockstep: the smallest count of the dimensions with an increment.
    std::optional<double> Lockstep;
    for (int K = 1; K <= 3; ++K) {
        const float Start = P[static_cast<std::size_t>(K)];
        const float Increment = P[static_cast<std::size_t>(K + 3)];
        const float End = P[static_cast<std::size_t>(K + 6)];
        // The third dimension is never checked here, and a Double Row checks none of the three.
        if (End < Start && K <= 2 && Walk.Spc_Type != Double_Row) {
            Plan.Refusal = MS_Refusal::End_Below_Start;
            Plan.Dimension = K;
            return Plan;
        }
        if (Increment == 0) {
            continue;
        }
        // Example: 0 to 7 by 2 gives 4.5, which rounds to 4 with halves to even. A negative
        // increment gives a count below 2, which is refused as No_Increments.
        const float N = (End - Start) / Increment + 1.0f;
        // The unrounded count is compared with the rounded count kept so far.
        if (!Lockstep || static_cast<double>(N) < *Lockstep) {
            Lockstep = Round_Half_Even(static_cast<double>(N));
        }
    }
    // With no increment at all the count is 0, which is refused below.
    double Steps = Lockstep.value_or(0);
    if (MS_Walks_Combinations(Walk)) {
        const std::int64_t Heads = Walked_Values(P[1], P[4], P[7]);
        const std::int64_t Laterals = Walked_Values(P[2], P[5], P[8]);
        Steps = static_cast<double>(Heads) * static_cast<double>(Laterals);
    }
    // Written as a negation so that a NaN count is refused too.
    if (!(Steps >= 2)) {
        Plan.Refusal = MS_Refusal::No_Increments;
        return Plan;
    }
    if (Steps > MS_Step_Limit) {
        Plan.Refusal = MS_Refusal::Too_Many_Steps;
        return Plan;
    }
    // The cast cannot overflow: Steps lies between 2 and MS_Step_Limit at this point.
    Plan.Steps = static_cast<int>(Steps);
    return Plan;
}

MS_Spacing MS_First_Spacing(const MS_Walk_Inputs& Walk) {
    const MS_Param_Table& P = Walk.Params;
    MS_Spacing S;
    S.Head_Spc = P[1];
    S.Lat_Spc = Walk.Spc_Type == Equilateral ? Equilateral_Laterals(S.Head_Spc) : P[2];
    S.Offset_Dist = P[3];
    if (Walk.Spc_Type == Triangular || Walk.Spc_Type == Equilateral) {
        S.Offset_Dist = S.Head_Spc / 2;
    } else if (Walk.Spc_Type == Double_Row) {
        S.Offset_Dist = Walk.Offset_Box;
        // The third dimension is a Double Row's pattern width. MS_Advance never changes it, so it
        // stays P3 for the whole walk.
        S.Pattern_Width = P[3];
    }
    return S;
}

void MS_Advance(MS_Spacing& S, const MS_Walk_Inputs& Walk) {
    const MS_Param_Table& P = Walk.Params;
    S.Head_Spc += P[4];
    if (Walk.Spc_Type != Double_Row) {
        S.Offset_Dist += P[6];
    }
    if (Walk.Spc_Type == Equilateral) {
        S.Lat_Spc = Equilateral_Laterals(S.Head_Spc);
    } else if (MS_Walks_Combinations(Walk)) {
        // The test comes after the increment, so heads equal to their end are kept. This matches
        // the !(Value > End) rule of Walked_Values.
        if (S.Head_Spc > P[7]) {
            S.Lat_Spc += P[5];
            S.Head_Spc = P[1];
            if (Walk.Spc_Type == Double_Row) {
                S.Offset_Dist = Walk.Offset_Box;
                S.Pattern_Width = P[3];
            } else {
                S.Offset_Dist = P[3];
            }
        }
    } else {
        S.Lat_Spc += P[5];
    }
    // This runs after the reset as well, so the offset always matches the heads value that was
    // just set.
    if (Walk.Spc_Type == Triangular || Walk.Spc_Type == Equilateral) {
        S.Offset_Dist = S.Head_Spc / 2;
    }
}

std::vector<MS_Spacing> MS_Walk(const MS_Walk_Inputs& Walk, int Steps) {
    std::vector<MS_Spacing> Out;
    if (Steps <= 0) {
        return Out;
    }
    Out.reserve(static_cast<std::size_t>(Steps));
    MS_Spacing S = MS_First_Spacing(Walk);
    for (int Step = 1; Step <= Steps; ++Step) {
        // The spacing is stored before it is advanced, so element 0 is the first spacing; the
        // advance after the last step goes unused.
        Out.push_back(S);
        MS_Advance(S, Walk);
    }
    return Out;
}

std::string MS_Spacing_Text(const MS_Spacing& S, std::int16_t Spc_Type) {
    std::string Text =
        Format_Pattern(S.Head_Spc, "##0.0") + " x " + Format_Pattern(S.Lat_Spc, "##0.0");
    if (Spc_Type == Offset || Spc_Type == Double_Row) {
        Text += " x " + Format_Pattern(S.Offset_Dist, "##0.0");
    }
    if (Spc_Type == Double_Row) {
        Text += " x " + Format_Pattern(S.Pattern_Width, "##0.0");
    }
    return Text;
}

} // namespace olpra
