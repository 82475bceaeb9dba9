// Timings of a whole evaluation (overlap pattern, statistics, scheduling
// coefficient) for each spacing type, at an ordinary spacing and at the
// finest grid a manual overlap catchment spacing allows, and of the window
// search alone on a large pattern.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/overlap.h"
#include "engine/sc.h"
#include "engine/stats.h"
#include "engine/units.h"

namespace {

using namespace olpra;

// About 30 cans 1 ft apart from a full-circle rotor: wet near the middle of
// the throw, tapering off to a dry end.
Radial_Profile Rotor_Profile() {
    Radial_Profile P;
    P.Num_Catch = 30;
    P.Catch_Spc = 1;
    P.Leg_Extent = 30;
    P.Test_Minutes = 60;
    for (int K = 0; K <= 30; ++K) {
        const double R = K / 30.0;
        P.Catch_Vals[static_cast<std::size_t>(K)] =
            static_cast<float>(0.2 + 0.4 * std::sin(R * 3.0) * (1 - R) + 0.02 * ((K * 7) % 5));
    }
    P.Catch_Vals[30] = 0;
    return P;
}

Spacing_Inputs Spacing_For(std::int16_t Type) {
    Spacing_Inputs S;
    S.Spc_Type = Type;
    S.Head_Spc = 40;
    S.Lat_Spc = 40;
    switch (Type) {
    case Triangular:
        S.Offset_Dist = 20;
        break;
    case Equilateral:
        S.Lat_Spc = 40 * 0.866025f;
        S.Offset_Dist = 20;
        break;
    case Offset:
        S.Offset_Dist = 10;
        break;
    case Single_Head:
        // Twice the radius of throw.
        S.Head_Spc = S.Lat_Spc = 62;
        break;
    case Double_Row:
        S.Lat_Spc = 20;
        S.Pattern_Width = 60;
        break;
    default:
        break;
    }
    return S;
}

struct Setup {
    Radial_Profile Profile = Rotor_Profile();
    Unit_Set Units;
    Test_Info_Rec Rec;
    Setup() {
        Unit_State U;
        Set_English_Units(U);
        Units = U.Cur_Units;
        Rec.Set(Test_Field::Degree_Of_Arc, "360");
    }
};

void Evaluate(const Setup& In, std::int16_t Type, const Overlap_Inputs& Ovs, std::int16_t Pct,
              Grid_State& G, Stat_Results& Stats, Hist_State& Hist) {
    Spacing_Inputs S = Spacing_For(Type);
    Calc_Overlap(G, S, In.Profile, In.Units, In.Rec, Ovs);
    Calc_Grid_Stats(G, Stats, Hist);
    Stats.Win_Cells = SC_Window_Cells(S.Head_Spc, S.Lat_Spc, G.Mirror_Cols, G.Grid_Cols, Pct);
    Calc_Overlap_SC(G, S, In.Rec, Stats);
}

// The manual overlap catchment spacing that gives the most cells a grid may
// hold for this spacing type.
Overlap_Inputs Finest_Manual(const Setup& In, std::int16_t Type) {
    Overlap_Inputs Best{true, "1", 0};
    long Best_Cells = 0;
    for (double Step = 1.0; Step > 0.05; Step *= 0.999) {
        Overlap_Inputs Try{true, std::to_string(Step), 0};
        Spacing_Inputs S = Spacing_For(Type);
        Grid_State G;
        if (Calc_Overlap(G, S, In.Profile, In.Units, In.Rec, Try) == Overlap_Status::Ok) {
            const long Cells = static_cast<long>(G.Grid_Rows) * G.Grid_Cols;
            if (Cells > Best_Cells) {
                Best_Cells = Cells;
                Best = Try;
            }
        }
    }
    return Best;
}

void BM_Evaluation(benchmark::State& State) {
    const Setup In;
    const auto Type = static_cast<std::int16_t>(State.range(0));
    const auto Pct = static_cast<std::int16_t>(State.range(1));
    const bool Finest = State.range(2) != 0;
    const Overlap_Inputs Ovs = Finest ? Finest_Manual(In, Type) : Overlap_Inputs{};
    Grid_State G;
    Stat_Results Stats;
    Hist_State Hist;
    for (auto _ : State) {
        Evaluate(In, Type, Ovs, Pct, G, Stats, Hist);
        // Read-only use: the writable form of DoNotOptimize may hand a float
        // through a general register and leave garbage behind.
        benchmark::DoNotOptimize(std::as_const(Stats).Stat_SC);
    }
    State.counters["rows"] = G.Grid_Rows;
    State.counters["cols"] = G.Grid_Cols;
    State.counters["window"] = Stats.Win_Cells;
    State.counters["SC"] = Stats.Stat_SC;
}

void Evaluation_Args(benchmark::internal::Benchmark* B) {
    B->ArgNames({"type", "pct", "finest"});
    for (int Finest : {0, 1}) {
        for (int Type = Rectangular; Type <= Double_Row; ++Type) {
            for (int Pct : {5, 10}) {
                B->Args({Type, Pct, Finest});
            }
        }
    }
    B->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_Evaluation)->Apply(Evaluation_Args);

// The window search alone: a 10 % window over a 60 x 60 mirrored pattern.
void BM_SC_Search_60x60(benchmark::State& State) {
    const Setup In;
    Grid_State G;
    Spacing_Inputs S = Spacing_For(Rectangular);
    Calc_Overlap(G, S, In.Profile, In.Units, In.Rec, {true, "0.3333", 0});
    Stat_Results Stats;
    Hist_State Hist;
    Calc_Grid_Stats(G, Stats, Hist);
    const std::int16_t Wanted =
        SC_Window_Cells(S.Head_Spc, S.Lat_Spc, G.Mirror_Cols, G.Grid_Cols, 10);
    for (auto _ : State) {
        Stats.Win_Cells = Wanted;
        Calc_Overlap_SC(G, S, In.Rec, Stats);
        // Read-only use: the writable form of DoNotOptimize may hand a float
        // through a general register and leave garbage behind.
        benchmark::DoNotOptimize(std::as_const(Stats).Stat_SC);
    }
    State.counters["rows"] = G.Grid_Rows;
    State.counters["cols"] = G.Grid_Cols;
    State.counters["window"] = Stats.Win_Cells;
}
BENCHMARK(BM_SC_Search_60x60)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
