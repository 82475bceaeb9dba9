// Timings of the first pass of a multiple-spacing search (441 spacings:
// heads and laterals 20 to 40 ft by 1 ft, every combination, rectangular,
// SC window 10 %) against the same 441 evaluations made one by one, as the
// overlap window's result commands make them; and of a search of 8,000
// spacings.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/units.h"
#include "overlap/evaluation.h"
#include "overlap/multi_spacing_run.h"

namespace {

using namespace olpra;

// The rotor of the engine benchmark: 30 cans 1 ft apart.
Program_State Rotor_State() {
    Program_State S;
    Set_English_Units(S.Units);
    S.Settings.SC_Window_Pct = 10;
    S.Cur_Test.Set(Test_Field::Degree_Of_Arc, "360");
    Radial_Profile& P = S.Profile;
    P.Num_Catch = 30;
    P.Catch_Spc = 1;
    P.Leg_Extent = 30;
    P.Test_Minutes = 60;
    P.Radius_Throw = 30;
    for (int K = 0; K <= 30; ++K) {
        const double R = K / 30.0;
        P.Catch_Vals[static_cast<std::size_t>(K)] =
            static_cast<float>(0.2 + 0.4 * std::sin(R * 3.0) * (1 - R) + 0.02 * ((K * 7) % 5));
    }
    P.Catch_Vals[30] = 0;
    S.Spacing.Data_Source = Source_Profile;
    return S;
}

MS_Run_Inputs Search_441() {
    MS_Run_Inputs Run;
    Run.Walk.Spc_Type = Rectangular;
    Run.Walk.All_Iterations = true;
    Run.Walk.Params = {0, 20, 20, 0, 1, 1, 0, 40, 40, 0};
    return Run;
}

void BM_First_Pass_441(benchmark::State& St) {
    Program_State S = Rotor_State();
    const MS_Run_Inputs Run = Search_441();
    int Steps = 0;
    for (auto _ : St) {
        const MS_Run_Result R =
            Run_Multi_Spacing(S, Run, [](int, int, const std::string&) { return true; });
        Steps = R.Search.Step_Count;
        benchmark::DoNotOptimize(std::as_const(R.Search).Best_Step);
    }
    St.counters["steps"] = Steps;
}
BENCHMARK(BM_First_Pass_441)->Unit(benchmark::kMillisecond);

// The same spacings, each evaluated on its own (one command after another).
void BM_Single_Evaluations_441(benchmark::State& St) {
    Program_State S = Rotor_State();
    const MS_Run_Inputs Run = Search_441();
    const std::vector<MS_Spacing> Walk = MS_Walk(Run.Walk, Plan_MS_Walk(Run.Walk).Steps);
    for (auto _ : St) {
        for (const MS_Spacing& W : Walk) {
            S.Spacing.Spc_Type = Rectangular;
            S.Spacing.Head_Spc = W.Head_Spc;
            S.Spacing.Lat_Spc = W.Lat_Spc;
            S.Spacing.Offset_Dist = W.Offset_Dist;
            Evaluate_Overlap(S, Run.Inputs, nullptr, true);
            benchmark::DoNotOptimize(std::as_const(S.Stats).Stat_SC);
        }
    }
    St.counters["steps"] = static_cast<double>(Walk.size());
}
BENCHMARK(BM_Single_Evaluations_441)->Unit(benchmark::kMillisecond);

// A long search: heads 20 to 39.75 ft by 0.25 ft through every lateral from
// 20 to 39.8 ft by 0.2 ft, 8,000 spacings.
void BM_Search_8000(benchmark::State& St) {
    Program_State S = Rotor_State();
    MS_Run_Inputs Run;
    Run.Walk.Spc_Type = Rectangular;
    Run.Walk.All_Iterations = true;
    Run.Walk.Params = {0, 20, 20, 0, 0.25f, 0.2f, 0, 39.8f, 39.9f, 0};
    int Steps = 0;
    for (auto _ : St) {
        const MS_Run_Result R =
            Run_Multi_Spacing(S, Run, [](int, int, const std::string&) { return true; });
        Steps = R.Search.Step_Count;
        benchmark::DoNotOptimize(std::as_const(R.Search).Best_Step);
    }
    St.counters["steps"] = Steps;
}
BENCHMARK(BM_Search_8000)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
