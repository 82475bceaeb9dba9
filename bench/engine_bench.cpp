// Timings of a whole evaluation (overlap pattern, statistics, scheduling
// coefficient) for each spacing type, at an ordinary spacing and at the
// finest grid a manual overlap catchment spacing allows, and of the window
// search alone on a large pattern.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/grid_pattern.h"
#include "engine/layout_stats.h"
#include "engine/overlap.h"
#include "engine/refine.h"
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

// A measured 61 x 61 grid around one full-circle sprinkler, catch cans 1 ft
// apart, the head in the middle cell.
Measured_Grid Measured_61() {
    Grid_State G;
    G.Grid_Rows = G.Grid_Cols = 61;
    G.Cur_Grid.Redim(0, 61, 0, 61, 0.0f);
    for (int R = 1; R <= 61; ++R) {
        for (int C = 1; C <= 61; ++C) {
            const double D = std::hypot(R - 31, C - 31) / 30.0;
            G.Cur_Grid(R, C) =
                D >= 1 ? 0.0f
                       : static_cast<float>(std::round(300 * std::sin(D * 3) * (1 - D) + 60));
        }
    }
    G.Head_Row = G.Head_Col = 31;
    G.Cur_Grid(31, 31) = Head_Marker;
    G.Grid_Type_Code.assign(1, '2');
    return Keep_Measured_Grid(G);
}

// The overlap of the measured grid at 40 x 40 ft, for each spacing type.
void BM_Grid_Overlap_61x61(benchmark::State& State) {
    const Setup In;
    const auto Type = static_cast<std::int16_t>(State.range(0));
    const Measured_Grid Measured = Measured_61();
    Test_Info_Rec Rec = In.Rec;
    Rec.Set(Test_Field::Test_Duration, "60");
    Radial_Profile Profile = In.Profile;
    Profile.Catch_Spc = 1;
    Grid_State G;
    for (auto _ : State) {
        Spacing_Inputs S = Spacing_For(Type);
        S.Data_Source = Source_Full_Grid;
        const Overlap_Status Status =
            Prepare_Grid_Pattern(Measured, G, S, Profile, In.Units, Rec, {});
        benchmark::DoNotOptimize(Status);
    }
    State.counters["rows"] = G.Grid_Rows;
    State.counters["cols"] = G.Grid_Cols;
}
BENCHMARK(BM_Grid_Overlap_61x61)
    ->DenseRange(Rectangular, Double_Row)
    ->Unit(benchmark::kMicrosecond);

// Three passes of refinement of a 21 x 21 pattern (to 161 x 161).
void BM_Double_Grid_3_Passes(benchmark::State& State) {
    Grid_State Start;
    Start.Grid_Rows = Start.Grid_Cols = 21;
    Start.Cur_Grid.Redim(0, 21, 0, 21, 0.0f);
    for (int R = 1; R <= 21; ++R) {
        for (int C = 1; C <= 21; ++C) {
            Start.Cur_Grid(R, C) = static_cast<float>((R * 7 + C * 3) % 11) / 10.0f;
        }
    }
    const Spacing_Inputs S = Spacing_For(Rectangular);
    for (auto _ : State) {
        Grid_State G = Start;
        for (int Pass = 0; Pass < 3; ++Pass) {
            Double_Grid(G, S);
        }
        benchmark::DoNotOptimize(G.Cur_Grid(1, 1));
    }
}
BENCHMARK(BM_Double_Grid_3_Passes)->Unit(benchmark::kMicrosecond);

// Turning a measured 61 x 61 grid by 30 degrees about its head.
void BM_Spin_Grid_61x61(benchmark::State& State) {
    const Measured_Grid Measured = Measured_61();
    for (auto _ : State) {
        Grid_State G;
        Restore_Measured_Grid(Measured, G);
        float Angle = 30;
        Spin_Grid(G, Angle);
        benchmark::DoNotOptimize(G.Cur_Grid(1, 1));
    }
}
BENCHMARK(BM_Spin_Grid_61x61)->Unit(benchmark::kMicrosecond);

// A 200 x 200 ft layout, 1 ft cells, with a blocked corner.
Layout_Coverage Layout_200() {
    Layout_Coverage L;
    L.Lay_Width = L.Lay_Height = 200;
    L.Unit_Length = 1;
    L.Cell_Map.Redim(-1, 201, -1, 201, static_cast<std::int16_t>(-1));
    for (int X = 0; X < 200; ++X) {
        for (int Y = 0; Y < 200; ++Y) {
            const bool Blocked = X > 150 && Y > 150;
            L.Cell_Map(X, Y) = Blocked ? std::int16_t{-1}
                                       : static_cast<std::int16_t>(400 + (X * 13 + Y * 7) % 250);
        }
    }
    return L;
}

void BM_Layout_Stats_200x200(benchmark::State& State) {
    const Setup In;
    const Layout_Coverage L = Layout_200();
    Stat_Results Stats;
    Hist_State Hist;
    for (auto _ : State) {
        Calc_Layout_Stats(L, In.Units, Stats, Hist);
        benchmark::DoNotOptimize(std::as_const(Stats).Stat_CU);
    }
}
BENCHMARK(BM_Layout_Stats_200x200)->Unit(benchmark::kMicrosecond);

void BM_Layout_SC_200x200_1000sqft(benchmark::State& State) {
    const Setup In;
    const Layout_Coverage L = Layout_200();
    Stat_Results Stats;
    Hist_State Hist;
    Calc_Layout_Stats(L, In.Units, Stats, Hist);
    for (auto _ : State) {
        const Layout_SC_Result R = Calc_Layout_SC(L, In.Units, 1000, Stats);
        benchmark::DoNotOptimize(R.Dry_Mean);
    }
    State.counters["SC"] = Stats.Stat_SC;
}
BENCHMARK(BM_Layout_SC_200x200_1000sqft)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
