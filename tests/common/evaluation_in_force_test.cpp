// A window's kept evaluation exchanged with the shared state: every group of
// the evaluation goes whole, and what the user set for the whole program is
// never exchanged.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/evaluation_in_force.h"
#include "support/state_fingerprint.h"

namespace olpra {
namespace {

using test::State_Group;

// A state whose every evaluation group differs from Other's.
void Fill(Program_State& S, float Value, const char* Name) {
    S.Units.Cur_Units.Dist_Factor = Value;
    S.Units.Value_Round = static_cast<std::int16_t>(Value * 10);
    S.Units.Unit_System = Value > 1 ? Metric_System : English_System;
    S.Cur_Test.Set(Test_Field::Sprinkler_Name, Name);
    S.Profile.Radius_Throw = Value;
    S.Spacing.Head_Spc = Value;
    S.Grid.Grid_Rows = static_cast<std::int16_t>(Value);
    S.Grid.Audit_Record = Name;
    S.Stats.Stat_CU = Value;
    S.Hist.Hist_Top = Value;
    S.Reports.Assumed_Arc = static_cast<std::int16_t>(Value * 90);
    S.Reports.Slide_Table[1][1] = Value;
    S.Settings.SC_Window_Pct = static_cast<std::int16_t>(Value * 2);
}

TEST(Evaluation_In_Force, An_Exchange_Swaps_The_Evaluation_Whole_And_Nothing_Else) {
    Program_State Window_State;
    Fill(Window_State, 2, "ROTOR");

    Program_State State;
    Fill(State, 1, "SPRAY");
    State.Reports.Org_Name = "Irrigation Lab";
    State.Reports.Report_Sub_Head = "North field";
    State.Shell.Cur_Dir = "/data/";
    State.Settings.Init_Dir = "/data/";
    State.Settings.X_Max = 50;
    int Ticked = 0;
    State.Units.On_Units_Ticked = [&Ticked](std::int16_t) { ++Ticked; };
    const test::State_Fingerprint Before = test::Fingerprint(State);

    Kept_Evaluation Kept = Evaluation_Of(Window_State);
    Exchange_Evaluation(State, Kept);
    const test::State_Fingerprint Inside = test::Fingerprint(State);
    const test::State_Fingerprint Window = test::Fingerprint(Window_State);
    // Every group of the evaluation is the window's, the rest the program's.
    for (State_Group G :
         {State_Group::Units, State_Group::Unit_System, State_Group::Cur_Test, State_Group::Profile,
          State_Group::Spacing, State_Group::Grid, State_Group::Stats, State_Group::Hist}) {
        EXPECT_EQ(Inside[G].Fields, Window[G].Fields) << test::Group_Name(G);
    }
    EXPECT_EQ(State.Reports.Assumed_Arc, 180);
    EXPECT_EQ(State.Settings.SC_Window_Pct, 4);
    EXPECT_EQ(State.Reports.Org_Name, "Irrigation Lab");
    EXPECT_EQ(State.Reports.Report_Sub_Head, "North field");
    EXPECT_EQ(State.Settings.Init_Dir, "/data/");
    EXPECT_FLOAT_EQ(State.Settings.X_Max, 50);
    // What a command computes stays with the window's evaluation.
    State.Stats.Stat_CU = 0.88f;
    Exchange_Evaluation(State, Kept);

    const test::State_Fingerprint After = test::Fingerprint(State);
    EXPECT_TRUE(test::Changed_Groups(Before, After).Empty())
        << test::Describe_Changes(Before, After, test::Changed_Groups(Before, After));
    EXPECT_FLOAT_EQ(Kept.Stats.Stat_CU, 0.88f);
    EXPECT_EQ(Kept.Cur_Test.Get(Test_Field::Sprinkler_Name).substr(0, 5), "ROTOR");
    // Exchanging the units ticks no menu.
    EXPECT_EQ(Ticked, 0);
}

} // namespace
} // namespace olpra
