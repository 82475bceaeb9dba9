/*
 * Tests the multi-spacing run against single overlap evaluations. The fixture writes a one-record
 * profile into a temporary directory, loads it with Load_MS_Data into a shared Program_State, and
 * fills the nine walk boxes. It then calls Run_Multi_Spacing with a progress callback that records
 * each step's text and returns false to stop. Each result row must equal, exactly, an
 * Evaluate_Overlap made on a copy of the state with an emptied grid. Other cases cover refusals
 * before any step, stopping, the best-step choice, the theoretical-rate column, and how a run
 * borrows units, SC window, record and assumed arc and then gives them back.
 */
#include "overlap/multi_spacing_run.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "engine/units.h"
#include "platform/recording_canvas.h"
#include "profiles/profile_loader.h"
#include "reports/report_frame.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

class MultiSpacingRun : public testing::Test {
protected:
    // Both the program state and the run's own settings get the same 10 % SC window and English
    // units, so a direct evaluation and a run row use the same window. The profile path lies
    // inside Dir, which QTemporaryDir removes when the fixture is destroyed.
    MultiSpacingRun() {
        State.Units.Unit_System = English_System;
        Set_English_Units(State.Units);
        State.Settings.SC_Window_Pct = 10;
        Run.Settings.SC_Window_Pct = 10;
        Path = (Dir.path() + "/run.prf").toStdString();
    }

    // Record 1 of a file holding Rec, loaded as the overlap window has it.
    void Load(const Test_Info_Rec& Rec) {
        // Load_MS_Data returns false on success (the missing-file test below sees true on
        // failure). Because ASSERT_FALSE sits in a void helper, a failed load ends only this
        // helper, not the calling test.
        test::Write_Profile_File(Path, {Rec});
        Run.Source.Data_File = Path;
        Run.Source.Record_No = 1;
        ASSERT_FALSE(Load_MS_Data(State, Run.Source, Run.Settings, {}));
    }

    // The nine boxes fill Params[1] to Params[9]; Params[0] is left alone. A reference to the walk
    // is returned so a caller can still change fields such as Offset_Box afterwards.
    MS_Walk_Inputs& Walk(std::int16_t Type, std::array<float, 9> P, bool All = false) {
        Run.Walk.Spc_Type = Type;
        Run.Walk.All_Iterations = All;
        for (std::size_t K = 0; K < 9; ++K) {
            Run.Walk.Params[K + 1] = P[K];
        }
        return Run.Walk;
    }

    // The statistics of one evaluation from nothing, as the overlap
    // window's commands make it.
    Stat_Results Direct(const MS_Spacing& S, std::int16_t Type) const {
        // Working on a copy keeps the fixture's state, histogram and stats untouched. Resetting
        // Grid to its default makes each evaluation start from nothing instead of reusing a
        // previous step's grid.
        Program_State Fresh = State;
        Fresh.Grid = Grid_State{};
        Fresh.Spacing.Spc_Type = Type;
        Fresh.Spacing.Head_Spc = S.Head_Spc;
        Fresh.Spacing.Lat_Spc = S.Lat_Spc;
        Fresh.Spacing.Offset_Dist = S.Offset_Dist;
        Fresh.Spacing.Pattern_Width = S.Pattern_Width;
        EXPECT_EQ(Evaluate_Overlap(Fresh, Run.Inputs, nullptr, true), Overlap_Status::Ok);
        return Fresh.Stats;
    }

    QTemporaryDir Dir;
    std::string Path;
    Program_State State;
    MS_Run_Inputs Run;
};

// Rectangular runs every combination, while the other types walk in lockstep. Offset_Box is set
// for every case but is only shown to matter for Double Row in the walk tests.
TEST_F(MultiSpacingRun, EveryRowEqualsADirectEvaluationOfItsSpacing) {
    Load(test::Profile_Record("360", "4.0"));
    struct Case {
        std::int16_t Type;
        std::array<float, 9> P;
        bool All;
    };
    const std::vector<Case> Cases{
        {Rectangular, {30, 30, 0, 5, 10, 0, 40, 50, 0}, true},
        {Triangular, {30, 30, 0, 5, 0, 0, 40, 30, 0}, false},
        {Equilateral, {30, 0, 0, 4, 0, 0, 42, 0, 0}, false},
        {Offset, {30, 30, 5, 5, 0, 2, 40, 30, 9}, false},
        {Single_Row, {30, 20, 0, 0, 5, 0, 30, 30, 0}, false},
        {Double_Row, {30, 20, 50, 5, 0, 0, 40, 20, 0}, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Type);
        Walk(C.Type, C.P, C.All);
        Run.Walk.Offset_Box = 10;
        std::vector<std::string> Progress;
        // Returning true from the callback lets the run go on to the next step.
        const MS_Run_Result R = Run_Multi_Spacing(State, Run, [&](int, int, const std::string& T) {
            Progress.push_back(T);
            return true;
        });
        ASSERT_EQ(R.What, MS_Run_Result::Outcome::Done)
            << (R.Refusal ? R.Refusal->Message : R.Failure);
        // MS_Walk rebuilds the same spacings from the same inputs and the run's step count. One
        // progress call per step is expected, and result rows are indexed from 1.
        const std::vector<MS_Spacing> Steps = MS_Walk(Run.Walk, R.Search.Step_Count);
        ASSERT_EQ(Progress.size(), Steps.size());
        for (std::size_t I = 0; I < Steps.size(); ++I) {
            const Stat_Results D = Direct(Steps[I], C.Type);
            const auto& Row = R.Search.Results[I + 1];
            // Columns 1 to 6 hold CU, DU, SC, Min, Mean and Max. EXPECT_EQ on floats demands
            // bit-identical results, so a run must compute each step exactly as a fresh evaluation
            // does.
            EXPECT_EQ(Row[1], D.Stat_CU);
            EXPECT_EQ(Row[2], D.Stat_DU);
            EXPECT_EQ(Row[3], D.Stat_SC);
            EXPECT_EQ(Row[4], D.Stat_Min);
            EXPECT_EQ(Row[5], D.Stat_Mean);
            EXPECT_EQ(Row[6], D.Stat_Max);
            EXPECT_EQ(Progress[I], MS_Progress_Text(Steps[I], C.Type));
        }
        EXPECT_EQ(R.Search.Context.Spc_Type, C.Type);
        EXPECT_EQ(R.Search.Context.Data_File, Path);
    }
}

// Laterals run from 20 to 40 by 10 with no heads increment, giving three steps, 20, 30 and 40. The
// progress texts must follow that order.
TEST_F(MultiSpacingRun, SingleRowKeepsTheTypedOrderInProgressAndRows) {
    Load(test::Profile_Record("360", "4.0"));
    Walk(Single_Row, {30, 20, 0, 0, 10, 0, 30, 40, 0});
    std::vector<std::string> Progress;
    const MS_Run_Result R = Run_Multi_Spacing(State, Run, [&](int, int, const std::string& T) {
        Progress.push_back(T);
        return true;
    });
    ASSERT_EQ(R.What, MS_Run_Result::Outcome::Done);
    EXPECT_EQ(Progress,
              (std::vector<std::string>{"Calculating 30.0 x 20.0", "Calculating 30.0 x 30.0",
                                        "Calculating 30.0 x 40.0"}));
    // The context keeps the first step's spacing, 30 by 20.
    EXPECT_EQ(R.Search.Context.Head_Spc, 30);
    EXPECT_EQ(R.Search.Context.Lat_Spc, 20);
    // The second step evaluated pattern width 30 with heads 30 apart.
    const Stat_Results D = Direct({30, 30, 0, 0}, Single_Row);
    EXPECT_EQ(R.Search.Results[2][3], D.Stat_SC);
    // An Offset spacing adds its offset as a third figure with one decimal.
    EXPECT_EQ(MS_Progress_Text({30, 40, 7, 0}, Offset), "Calculating 30.0 x 40.0 x 7.0");
}

TEST_F(MultiSpacingRun, TheoreticalRateByArcFlowAndUnits) {
    struct Case {
        const char* Arc;
        const char* Flow;
        const char* Units_Code;
        bool Metric_Display;
        std::int16_t Type;
        float Expected;
    };
    // Rectangular divides by heads times laterals, 30 × 30 = 900. Worked: 96.3 × 4.0 / 900 =
    // 0.428. A 180-degree arc or a zero flow gives 0, and units code " 2" uses 60 in place of
    // 96.3. Double Row carries two flows over heads times pattern width, 30 × 60.
    const std::vector<Case> Cases{
        {"360", "4.0", " 4", false, Rectangular, 96.3f * 4.0f / 900.0f},
        {"180", "4.0", " 4", false, Rectangular, 0},
        {"360", "0", " 4", false, Rectangular, 0},
        {"360", "4.0", " 2", false, Rectangular, 60.0f * 4.0f / 900.0f},
        {"360", "4.0", " 4", false, Double_Row, 2 * 96.3f * 4.0f / (60.0f * 30.0f)},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Arc) + C.Flow + C.Units_Code);
        Test_Info_Rec R = test::Profile_Record(C.Arc, C.Flow);
        R.Set(Test_Field::Units_Code, C.Units_Code);
        State.Cur_Test = R;
        const float Rate = MS_Theoretical_Rate(State, {30, 30, 0, 60}, C.Type);
        // The expected value is scaled by the current depth factor, so each case holds in whatever
        // depth unit is loaded.
        EXPECT_NEAR(Rate, C.Expected * State.Units.Cur_Units.Depth_Factor, 1e-6);
    }
    State.Cur_Test = test::Profile_Record("360", "4.0");
    // With English units this formats the worked value 0.428 to three decimals.
    EXPECT_EQ(Format_Pattern(MS_Theoretical_Rate(State, {30, 30, 0, 0}, Rectangular), "0.000"),
              "0.428");
}

TEST_F(MultiSpacingRun, ColumnSevenFollowsTheRecordOfTheRun) {
    // Column 7 is the theoretical rate. A 180-degree record yields 0 in every row, and after
    // reloading a 360-degree record the first row, 30 by 30, shows 0.428.
    Load(test::Profile_Record("180", "4.0"));
    Walk(Rectangular, {30, 30, 0, 5, 5, 0, 40, 40, 0});
    const MS_Run_Result R = Run_Multi_Spacing(State, Run, {});
    ASSERT_EQ(R.What, MS_Run_Result::Outcome::Done);
    for (int S = 1; S <= R.Search.Step_Count; ++S) {
        EXPECT_EQ(R.Search.Results[static_cast<std::size_t>(S)][7], 0);
    }
    Load(test::Profile_Record("360", "4.0"));
    const MS_Run_Result Full = Run_Multi_Spacing(State, Run, {});
    EXPECT_EQ(Format_Pattern(Full.Search.Results[1][7], "0.000"), "0.428");
}

TEST_F(MultiSpacingRun, BestStepIsTheEarliestLowestScAboveZeroAndBelowOneHundred) {
    Load(test::Profile_Record("360", "4.0"));
    // Every combination of heads and laterals from 30 to 60 by 5 gives 7 × 7 = 49 steps.
    Walk(Rectangular, {30, 30, 0, 5, 5, 0, 60, 60, 0}, true);
    MS_Run_Result R = Run_Multi_Spacing(State, Run, {});
    ASSERT_EQ(R.What, MS_Run_Result::Outcome::Done);
    // The reference search skips SC of 0 and starts its bound at 100, so a value of 100 or more is
    // never chosen. The strict < keeps the earliest of equal values, and 0 is returned when no
    // step qualifies.
    const auto Best = [](const Multi_Spc_Search& S) {
        int Found = 0;
        float Lowest = 100;
        for (int K = 1; K <= S.Step_Count; ++K) {
            const float SC = S.Results[static_cast<std::size_t>(K)][3];
            if (SC != 0 && SC < Lowest) {
                Lowest = SC;
                Found = K;
            }
        }
        return Found;
    };
    ASSERT_NE(R.Search.Best_Step, 0);
    EXPECT_EQ(R.Search.Best_Step, Best(R.Search));
    // Equal lowest values keep the earlier step: the same spacing twice
    // (laterals 30 by 0.0000001 do not move in single precision).
    Walk(Rectangular, {40, 30, 0, 0, 0.0000001f, 0, 40, 30.0000003f, 0});
    // These writes override the boxes Walk set: a lateral start just under 30, an increment of
    // 1e-7 and an end of 30. Any steps taken should then give the same spacing.
    Run.Walk.Params[5] = 1e-7f;
    Run.Walk.Params[8] = 30.0f;
    Run.Walk.Params[2] = 29.9999981f;
    R = Run_Multi_Spacing(State, Run, {});
    // This part asserts only when the run finishes, has at least two steps, and those two show
    // equal SC. Otherwise it checks nothing.
    if (R.What == MS_Run_Result::Outcome::Done && R.Search.Step_Count >= 2 &&
        R.Search.Results[1][3] == R.Search.Results[2][3]) {
        EXPECT_EQ(R.Search.Best_Step, 1);
    }
}

// The callback returns false at step 4, so exactly four calls are made. A stopped run keeps no
// rows and reports a step count of 0.
TEST_F(MultiSpacingRun, AStopAtStepKLeavesNoResults) {
    Load(test::Profile_Record("360", "4.0"));
    Walk(Rectangular, {30, 30, 0, 1, 1, 0, 40, 40, 0});
    int Calls = 0;
    const MS_Run_Result R = Run_Multi_Spacing(State, Run, [&](int Step, int, const std::string&) {
        ++Calls;
        return Step < 4;
    });
    EXPECT_EQ(R.What, MS_Run_Result::Outcome::Stopped);
    EXPECT_EQ(Calls, 4);
    EXPECT_EQ(R.Search.Step_Count, 0);
    EXPECT_TRUE(R.Search.Results.empty());
}

// A run puts only part of the cells in order at each step; whichever way it
// ends, it leaves the cells of the last step it evaluated in order, as that
// step's single evaluation does, and cells it never replaced as they were.
TEST_F(MultiSpacingRun, LeavesTheLastEvaluatedStepsCellsInOrder) {
    Load(test::Profile_Record("360", "4.0"));
    // Heads and laterals both go 30 to 40 by 1 in lockstep, giving 11 steps.
    Walk(Rectangular, {30, 30, 0, 1, 1, 0, 40, 40, 0});
    const std::vector<MS_Spacing> Steps = MS_Walk(Run.Walk, Plan_MS_Walk(Run.Walk).Steps);
    const auto Cells_Of = [&](const MS_Spacing& S) {
        Program_State Fresh = State;
        Fresh.Grid = Grid_State{};
        Fresh.Spacing.Spc_Type = Rectangular;
        Fresh.Spacing.Head_Spc = S.Head_Spc;
        Fresh.Spacing.Lat_Spc = S.Lat_Spc;
        Fresh.Spacing.Offset_Dist = S.Offset_Dist;
        EXPECT_EQ(Evaluate_Overlap(Fresh, Run.Inputs, nullptr, true), Overlap_Status::Ok);
        return Fresh.Hist.Hist_Classes;
    };
    struct Case {
        const char* Name;
        int Stop_At;           // 0: runs to its end
        std::size_t Last_Step; // 0: none evaluated
    };
    // A stop at step K leaves step K−1 as the last evaluated, since the callback for step K comes
    // before its evaluation. A stop at step 1 leaves nothing evaluated.
    const std::vector<Case> Cases = {
        {"done", 0, Steps.size()}, {"stopped at step 4", 4, 3}, {"stopped at step 1", 1, 0}};
    // What another command left there: a histogram's classes.
    const std::vector<float> Before = {0, 7, 2, 9};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The whole state is saved and restored each pass, so one case's run cannot affect the
        // next.
        Program_State Kept = State;
        State.Hist.Hist_Classes = Before;
        const MS_Run_Result R =
            Run_Multi_Spacing(State, Run, [&](int Step, int, const std::string&) {
                return C.Stop_At == 0 || Step < C.Stop_At;
            });
        EXPECT_EQ(R.What,
                  C.Stop_At == 0 ? MS_Run_Result::Outcome::Done : MS_Run_Result::Outcome::Stopped);
        EXPECT_EQ(State.Hist.Hist_Classes,
                  C.Last_Step == 0 ? Before : Cells_Of(Steps[C.Last_Step - 1]));
        State = Kept;
    }
}

// Every case must be refused before the first progress call. Focus_Box names the offending box by
// its Params index: 1, 2 and 3 are the starts, 4 to 6 the increments, 7 to 9 the ends.
TEST_F(MultiSpacingRun, RefusalsBeforeAnyStep) {
    Load(test::Profile_Record("360", "4.0"));
    const float Upper = Upper_Spacing_Limit(State);
    struct Case {
        std::int16_t Type;
        std::array<float, 9> P;
        bool All;
        std::string Message;
        int Focus;
        float Offset_Box = 0; // Double Row: the overlap window's offset
    };
    const std::string Low = MS_Lower_Limit_Message(State);
    // For the upper-limit case the lockstep count is 10 / 6 + 1 ≈ 2.67, which rounds to 3 steps.
    // The third head spacing is therefore Upper + 2, past the limit even though the end box holds
    // Upper.
    const std::vector<Case> Cases{
        {Rectangular,
         {40, 30, 0, 5, 0, 0, 30, 30, 0},
         false,
         "Ending Value is less than beginning value",
         7},
        {Equilateral,
         {30, 40, 0, 0, 5, 0, 30, 30, 0},
         false,
         "Ending Value is less than beginning value",
         7},
        {Rectangular, {30, 30, 0, 0, 0, 0, 40, 40, 0}, false, "No Increments", 4},
        {Rectangular,
         {30, 30, 0, 0.001f, 0.001f, 0, 40, 40, 0},
         true,
         "Too many spacings (at most 9999)",
         4},
        // A later step passes the upper limit: the end box.
        {Rectangular,
         {Upper - 10, 30, 0, 6, 0, 0, Upper, 30, 0},
         false,
         Upper_Limit_Message(State),
         7},
        {Rectangular, {0, 30, 0, 5, 0, 0, 10, 30, 0}, false, Low, 1},
        {Double_Row, {30, 20, 0, 5, 0, 0, 40, 20, 0}, false, Low, 3},
        // The offset as the overlap window takes it, at every step: below
        // the heads, at 0 or more, within the upper limit.
        {Offset, {40, 30, 50, 0, 0, 10, 40, 30, 80}, false, Offset_Message(), 3},
        {Offset, {40, 30, 10, 0, 0, 20, 40, 30, 50}, false, Offset_Message(), 9},
        {Offset, {40, 30, 40, 5, 0, 0, 50, 30, 40}, false, Offset_Message(), 3},
        {Offset, {40, 30, 1e9f, 5, 0, 0, 50, 30, 0}, false, Upper_Limit_Message(State), 3},
        {Double_Row, {30, 20, 60, 5, 0, 0, 40, 20, 0}, false, Offset_Message(), 1, 30},
        {Double_Row, {40, 20, 60, 0, 5, 0, 40, 30, 0}, false, Offset_Message(), 1, -1},
        {Double_Row, {30, 20, 60, 5, 0, 0, 40, 20, 0}, false, Upper_Limit_Message(State), 1, 1e9f},
        // A Double Row's pattern width holds its laterals, at every step.
        {Double_Row, {30, 30, 25, 5, 0, 0, 40, 30, 0}, false, Pattern_Width_Message(), 3, 10},
        {Double_Row, {30, 30, 40, 5, 10, 0, 40, 50, 0}, false, Pattern_Width_Message(), 3, 10},
    };
    // Each case reuses the fixture's walk. Offset_Box is set from the case every time, so a Double
    // Row value never carries over.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Message);
        Walk(C.Type, C.P, C.All);
        Run.Walk.Offset_Box = C.Offset_Box;
        int Calls = 0;
        const MS_Run_Result R = Run_Multi_Spacing(State, Run, [&](int, int, const std::string&) {
            ++Calls;
            return true;
        });
        ASSERT_EQ(R.What, MS_Run_Result::Outcome::Refused);
        EXPECT_EQ(R.Refusal->Message, C.Message);
        EXPECT_EQ(R.Refusal->Focus_Box, C.Focus);
        EXPECT_EQ(Calls, 0);
    }
    // Starts below an eighth of the radius stay allowed.
    Walk(Rectangular, {1, 30, 0, 1, 0, 0, 2, 30, 0});
    const MS_Run_Result Low_Start = Run_Multi_Spacing(State, Run, {});
    EXPECT_EQ(Low_Start.What, MS_Run_Result::Outcome::Done)
        << (Low_Start.Refusal ? Low_Start.Refusal->Message : Low_Start.Failure);
}

TEST_F(MultiSpacingRun, AFailedReadIsReportedAndTheRecordStays) {
    Load(test::Profile_Record("360", "4.0"));
    // Raw() is copied into a string before the failing load, so the comparison afterwards holds
    // the earlier bytes.
    const std::string Before(State.Cur_Test.Raw());
    Overlap_Source Missing = Run.Source;
    Missing.Data_File = Path + ".gone";
    EXPECT_TRUE(Load_MS_Data(State, Missing, Run.Settings, {}));
    EXPECT_EQ(std::string(State.Cur_Test.Raw()), Before);
}

// A run is the overlap window's evaluation, whatever another window left in
// force: the metric units, 3 % window, other record and lack of an assumed
// arc that stand give way to the window's feet, 5 % window and 360 degrees
// for the run, and stand again once the run is over.
TEST_F(MultiSpacingRun, ARunIsTheOverlapWindowsEvaluationWhateverIsInForce) {
    // Record 1 has a 180-degree arc and record 2 is a different sprinkler. The run settings ask
    // for English units, a 5 % window and an assumed arc of 360.
    Test_Info_Rec Other = test::Profile_Record("360", "9.0");
    Other.Set(Test_Field::Sprinkler_Name, "OTHER");
    test::Write_Profile_File(Path, {test::Profile_Record("180", "4.0"), Other});
    Run.Source.Data_File = Path;
    Run.Source.Record_No = 1;
    Run.Settings = {English_System, 5, 360};
    Walk(Rectangular, {30, 30, 0, 5, 0, 0, 40, 30, 0});

    // The window's evaluation of each spacing, made on its own.
    Program_State Own = State;
    Overlap_Source Own_Source = Run.Source;
    // Own is loaded alone with the run's settings. It stands for the overlap window's evaluation,
    // free of what the later changes to State leave in force.
    ASSERT_FALSE(Load_MS_Data(Own, Own_Source, Run.Settings, {}));
    const auto Expected = [&Own](const MS_Spacing& At) {
        Program_State E = Own;
        E.Spacing.Spc_Type = Rectangular;
        E.Spacing.Head_Spc = At.Head_Spc;
        E.Spacing.Lat_Spc = At.Lat_Spc;
        // The expectation passes empty inputs rather than Run.Inputs.
        EXPECT_EQ(Evaluate_Overlap(E, {}, nullptr, true), Overlap_Status::Ok);
        return E.Stats;
    };

    // Another window's doing: metric units and its own record, a 3 % window,
    // and a print that left no arc assumed.
    State.Units.Unit_System = Metric_System;
    ASSERT_EQ(Load_Profile(Path, 2, State.Cur_Test, State.Units, State.Profile), Load_Status::Ok);
    State.Settings.SC_Window_Pct = 3;
    State.Reports.Assumed_Arc = 0;
    const Program_State Before = State;

    MS_Run_Result R;
    {
        // Borrowed stays alive until the block ends. The checks after the block show that the
        // units, SC window, assumed arc, record bytes and catch values in State are back as they
        // were in Before.
        const MS_Run_Scope Borrowed(State);
        ASSERT_FALSE(Load_MS_Data(State, Run.Source, Run.Settings, {}));
        R = Run_Multi_Spacing(State, Run, {});
    }
    ASSERT_EQ(R.What, MS_Run_Result::Outcome::Done);
    const std::vector<MS_Spacing> Steps = MS_Walk(Run.Walk, R.Search.Step_Count);
    ASSERT_EQ(Steps.size(), 3u);
    for (std::size_t I = 0; I < Steps.size(); ++I) {
        SCOPED_TRACE(I);
        const Stat_Results D = Expected(Steps[I]);
        const auto& Row = R.Search.Results[I + 1];
        EXPECT_EQ(Row[1], D.Stat_CU);
        EXPECT_EQ(Row[3], D.Stat_SC);
        EXPECT_EQ(Row[5], D.Stat_Mean);
    }
    // The search context and units must reflect the run's settings, not the metric, 3 % state
    // around it. The stored record must show the assumed 360-degree arc.
    const Overlap_Context& C = R.Search.Context;
    EXPECT_EQ(C.Unit_System, English_System);
    EXPECT_EQ(C.SC_Window_Pct, 5);
    EXPECT_EQ(C.Assumed_Arc, 360);
    EXPECT_EQ(R.Search.Units.Rate_Unit, Own.Units.Cur_Units.Rate_Unit);
    EXPECT_EQ(Leading_Number(R.Search.Record.Get(Test_Field::Degree_Of_Arc)), 360);

    EXPECT_EQ(State.Units.Unit_System, Metric_System);
    EXPECT_EQ(State.Units.Cur_Units, Before.Units.Cur_Units);
    EXPECT_EQ(State.Units.Value_Round, Before.Units.Value_Round);
    EXPECT_EQ(State.Settings.SC_Window_Pct, 3);
    EXPECT_EQ(State.Reports.Assumed_Arc, 0);
    EXPECT_EQ(State.Cur_Test.Bytes, Before.Cur_Test.Bytes);
    EXPECT_EQ(State.Profile.Catch_Vals, Before.Profile.Catch_Vals);
}

TEST_F(MultiSpacingRun, TheAssumedArcGoesOnTheRecordReadAgain) {
    // The record holds 180 degrees, but the assumed arc of 360 is written onto the loaded record.
    Load(test::Profile_Record("180", "4.0"));
    Run.Settings.Assumed_Arc = 360;
    ASSERT_FALSE(Load_MS_Data(State, Run.Source, Run.Settings, {}));
    EXPECT_EQ(Leading_Number(State.Cur_Test.Get(Test_Field::Degree_Of_Arc)), 360);
    // Read again, the arc goes on once, not twice.
    const float Catch = State.Profile.Catch_Vals[1];
    ASSERT_FALSE(Load_MS_Data(State, Run.Source, Run.Settings, {}));
    EXPECT_EQ(State.Profile.Catch_Vals[1], Catch);
}

// The Theor. column of the results list and the statistics box printed for
// the same spacing show one and the same rate, whatever the data: a metric
// grid is rated in its own units on screen as on paper.
TEST_F(MultiSpacingRun, ListedTheoreticalRateIsThePrintedOne) {
    struct Case {
        const char* Name;
        std::int16_t Source;
        const char* Units_Code;
        const char* Grid_Type_Code;
        std::int16_t Type;
    };
    const Case Cases[] = {
        {"English profile", Source_Profile, " 4", "2", Rectangular},
        {"metric profile", Source_Profile, " 2", "2", Rectangular},
        {"metric grid", Source_Full_Grid, " 4", "5", Rectangular},
        {"English grid, double row", Source_Full_Grid, " 4", "2", Double_Row},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Test_Info_Rec R = test::Profile_Record("360", "4.4");
        R.Set(Test_Field::Units_Code, C.Units_Code);
        State.Cur_Test = R;
        State.Grid.Grid_Type_Code = C.Grid_Type_Code;
        State.Spacing.Data_Source = C.Source;
        // The fields are heads 33, laterals 27, offset 0 and pattern width 61. The same spacing
        // feeds both the listed rate and the printed box.
        const MS_Spacing At{33, 27, 0, 61};
        const std::string Listed = Format_Pattern(MS_Theoretical_Rate(State, At, C.Type),
                                                  State.Units.Cur_Units.Depth_Format);

        State.Spacing.Spc_Type = C.Type;
        State.Spacing.Head_Spc = At.Head_Spc;
        State.Spacing.Lat_Spc = At.Lat_Spc;
        State.Spacing.Offset_Dist = At.Offset_Dist;
        State.Spacing.Pattern_Width = At.Pattern_Width;
        // 0.123 is a marker mean. The rate is taken as the text drawn right after the mean text
        // "0.123 ", and it is expected with a leading space.
        State.Stats.Stat_Mean = 0.123f;
        platform::Recording_Canvas P;
        P.Scale_Corners(-5, 0, 90, 76);
        Print_Stats_Box(P, State);
        const auto Texts = P.Texts();
        QString Printed = QStringLiteral("(no mean)");
        for (std::size_t I = 0; I + 1 < Texts.size(); ++I) {
            if (Texts[I].Text == QStringLiteral("0.123 ")) {
                Printed = Texts[I + 1].Text;
            }
        }
        EXPECT_EQ(Printed.toStdString(), " " + Listed);
    }
}

} // namespace
} // namespace olpra
