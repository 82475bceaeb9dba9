/*
 * Tests walk planning and spacing generation. Plan_MS_Walk either returns a step count or a
 * refusal with the box dimension at fault. MS_Walk then produces that many spacings, and the tests
 * compare them through MS_Spacing_Text. Walk_Of copies nine boxes into Params[1..9], and Texts
 * turns a walk into its display strings.
 */
#include "overlap/multi_spacing.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace olpra {
namespace {

MS_Walk_Inputs Walk_Of(std::int16_t Type, std::array<float, 9> Boxes, bool All = false,
                       float Offset_Box = 0) {
    MS_Walk_Inputs W;
    W.Spc_Type = Type;
    W.All_Iterations = All;
    W.Offset_Box = Offset_Box;
    for (std::size_t K = 0; K < 9; ++K) {
        W.Params[K + 1] = Boxes[K];
    }
    return W;
}

std::vector<std::string> Texts(const MS_Walk_Inputs& W, int Steps) {
    std::vector<std::string> Out;
    for (const MS_Spacing& S : MS_Walk(W, Steps)) {
        Out.push_back(MS_Spacing_Text(S, W.Spc_Type));
    }
    return Out;
}

// Boxes: starts (heads, laterals, third), increments, ends.
TEST(MS_Walk, CountsAndWalksEverySeries) {
    struct Case {
        const char* Name;
        MS_Walk_Inputs Walk;
        std::vector<std::string> Steps;
    };
    // The cases show how steps are counted. Lockstep takes the shorter dimension: heads 30 to 40
    // by 5 give 3 steps and laterals 30 to 60 by 10 give 4, so 3. The count (end − start) /
    // increment + 1 rounds half to even: 3.5 becomes 4 and 2.5 becomes 2. In every combination the
    // heads change fastest. Equilateral laterals are heads × √3 / 2, so 30 gives 26.0 and 40 gives
    // 34.6.
    const Case Cases[] = {
        {"lockstep stops at the shorter dimension",
         Walk_Of(Rectangular, {30, 30, 0, 5, 10, 0, 40, 60, 0}),
         {"30.0 x 30.0", "35.0 x 40.0", "40.0 x 50.0"}},
        {"every combination to 50",
         Walk_Of(Rectangular, {30, 30, 0, 5, 10, 0, 40, 50, 0}, true),
         {"30.0 x 30.0", "35.0 x 30.0", "40.0 x 30.0", "30.0 x 40.0", "35.0 x 40.0", "40.0 x 40.0",
          "30.0 x 50.0", "35.0 x 50.0", "40.0 x 50.0"}},
        {"every combination to 60 takes the fourth laterals",
         Walk_Of(Rectangular, {30, 30, 0, 5, 10, 0, 40, 60, 0}, true),
         {"30.0 x 30.0", "35.0 x 30.0", "40.0 x 30.0", "30.0 x 40.0", "35.0 x 40.0", "40.0 x 40.0",
          "30.0 x 50.0", "35.0 x 50.0", "40.0 x 50.0", "30.0 x 60.0", "35.0 x 60.0",
          "40.0 x 60.0"}},
        {"lockstep rounds 3.5 up and runs past the end",
         Walk_Of(Rectangular, {30, 30, 0, 4, 0, 0, 40, 30, 0}),
         {"30.0 x 30.0", "34.0 x 30.0", "38.0 x 30.0", "42.0 x 30.0"}},
        {"every combination counts the heads the walk takes",
         Walk_Of(Rectangular, {30, 30, 0, 4, 0, 0, 40, 30, 0}, true),
         {"30.0 x 30.0", "34.0 x 30.0", "38.0 x 30.0"}},
        {"2.5 rounds to 2",
         Walk_Of(Rectangular, {30, 30, 0, 4, 0, 0, 36, 30, 0}),
         {"30.0 x 30.0", "34.0 x 30.0"}},
        {"laterals alone",
         Walk_Of(Rectangular, {30, 30, 0, 0, 10, 0, 30, 50, 0}),
         {"30.0 x 30.0", "30.0 x 40.0", "30.0 x 50.0"}},
        {"no heads increment with every combination walks in lockstep",
         Walk_Of(Rectangular, {30, 30, 0, 0, 10, 0, 30, 50, 0}, true),
         {"30.0 x 30.0", "30.0 x 40.0", "30.0 x 50.0"}},
        {"equilateral laterals follow the heads",
         Walk_Of(Equilateral, {30, 0, 0, 10, 0, 0, 40, 0, 0}),
         {"30.0 x 26.0", "40.0 x 34.6"}},
        {"offset advances with the heads and starts again",
         Walk_Of(Offset, {30, 30, 5, 10, 10, 5, 40, 40, 10}, true),
         {"30.0 x 30.0 x 5.0", "40.0 x 30.0 x 10.0", "30.0 x 40.0 x 5.0", "40.0 x 40.0 x 10.0"}},
        {"double row keeps its offset and pattern width",
         Walk_Of(Double_Row, {30, 20, 60, 10, 0, 0, 40, 0, 0}, false, 7),
         {"30.0 x 20.0 x 7.0 x 60.0", "40.0 x 20.0 x 7.0 x 60.0"}},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        const MS_Plan Plan = Plan_MS_Walk(K.Walk);
        ASSERT_FALSE(Plan.Refusal);
        EXPECT_EQ(Plan.Steps, static_cast<int>(K.Steps.size()));
        EXPECT_EQ(Texts(K.Walk, Plan.Steps), K.Steps);
    }

    // Triangular: the offset is half the heads at every step.
    for (const MS_Spacing& S : MS_Walk(Walk_Of(Triangular, {30, 30, 3, 5, 5, 1, 40, 40, 9}), 3)) {
        EXPECT_EQ(S.Offset_Dist, S.Head_Spc / 2);
    }
}

TEST(MS_Walk, RefusesWhatCannotBeWalked) {
    struct Case {
        const char* Name;
        MS_Walk_Inputs Walk;
        MS_Refusal Refusal;
        int Dimension;
    };
    // Dimension 0 means no single box is at fault, 1 the heads and 2 the laterals. A Double Row
    // whose end is below its start counts too few steps and is refused as No_Increments. A single
    // step, 10 / 25 + 1 = 1.4 rounding to 1, is refused too. The offset case counts (5 − 10) / 5 +
    // 1 = 0 steps. The limits are passed by 99 / 0.001 lockstep steps and by 101 × 101 = 10201
    // combinations, both over 9999.
    const Case Cases[] = {
        {"no increments", Walk_Of(Rectangular, {30, 30, 0, 0, 0, 0, 40, 40, 0}),
         MS_Refusal::No_Increments, 0},
        {"heads end below start", Walk_Of(Rectangular, {30, 30, 0, 5, 0, 0, 20, 30, 0}),
         MS_Refusal::End_Below_Start, 1},
        {"laterals end below start", Walk_Of(Triangular, {30, 30, 0, 5, 0, 0, 40, 20, 0}),
         MS_Refusal::End_Below_Start, 2},
        {"double row: too few steps instead", Walk_Of(Double_Row, {30, 30, 60, 5, 0, 0, 20, 30, 0}),
         MS_Refusal::No_Increments, 0},
        {"one step", Walk_Of(Rectangular, {30, 30, 0, 25, 0, 0, 40, 30, 0}),
         MS_Refusal::No_Increments, 0},
        {"a dimension counting exactly 0 steps", Walk_Of(Offset, {30, 30, 10, 5, 0, 5, 40, 30, 5}),
         MS_Refusal::No_Increments, 0},
        {"lockstep over the limit", Walk_Of(Rectangular, {1, 1, 0, 0.001f, 0, 0, 100, 1, 0}),
         MS_Refusal::Too_Many_Steps, 0},
        {"combinations over the limit",
         Walk_Of(Rectangular, {10, 10, 0, 0.1f, 0.1f, 0, 20, 20, 0}, true),
         MS_Refusal::Too_Many_Steps, 0},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        const MS_Plan Plan = Plan_MS_Walk(K.Walk);
        ASSERT_TRUE(Plan.Refusal);
        EXPECT_EQ(*Plan.Refusal, K.Refusal);
        EXPECT_EQ(Plan.Dimension, K.Dimension);
        EXPECT_EQ(Plan.Steps, 0);
    }
    EXPECT_EQ(MS_Refusal_Text(MS_Refusal::Too_Many_Steps), "Too many spacings (at most 9999)");
}

} // namespace
} // namespace olpra
