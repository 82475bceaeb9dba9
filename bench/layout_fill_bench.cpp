// Timings of one layout evaluation: the coverage fill of a 200 x 200 ft
// layout at 1-ft units with 1,681 spray heads 5 ft apart (41 x 41; the edge
// heads half circles and the corner heads quarter circles, turned inwards),
// all from one profile record, then the layout statistics and the SC for a
// window of 100 sq ft; with the fill's pattern cache and without it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "common/layout_state.h"
#include "common/state.h"
#include "engine/layout_stats.h"
#include "engine/units.h"
#include "layout_eval/coverage_fill.h"
#include "spray_record.h"

namespace {

using namespace olpra;
namespace fs = std::filesystem;

constexpr int Side = 200;
constexpr int Heads_Per_Side = 41;
constexpr int Head_Spacing = 5;

struct Bench_Layout {
    fs::path Folder;
    Layout_State Lay;
    Unit_Set Units;

    Bench_Layout() {
        Folder = fs::temp_directory_path() /
                 ("olpra_fill_bench_" +
                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(Folder);
        const Test_Info_Rec Rec = bench::Spray_Record();
        std::ofstream(Folder / "spray.prf", std::ios::binary)
            .write(Rec.Bytes.data(), static_cast<std::streamsize>(Rec.Bytes.size()));

        Unit_State U;
        Set_English_Units(U);
        Units = U.Cur_Units;

        Lay.Lay_Width = Lay.Lay_Height = Side;
        Lay.Unit_Length = 1;
        Lay.Cell_Map.Redim(-1, Side + 1, -1, Side + 1, std::int16_t{-1});
        for (int X = 0; X <= Side; ++X) {
            for (int Y = 0; Y <= Side; ++Y) {
                Lay.Cell_Map(X, Y) = 0;
            }
        }
        for (const Layout_Sprinkler& H :
             bench::Head_Field(Heads_Per_Side, Head_Spacing, "spray.prf")) {
            Lay.Lay_Heads.push_back(H);
        }
    }
    Bench_Layout(const Bench_Layout&) = delete;
    Bench_Layout& operator=(const Bench_Layout&) = delete;
    ~Bench_Layout() {
        std::error_code Ignored;
        fs::remove_all(Folder, Ignored);
    }
};

void BM_Layout_Fill_Stats_SC(benchmark::State& State) {
    Bench_Layout B;
    Fill_Inputs In;
    In.Data_Folder = B.Folder.string();
    In.Use_Cache = State.range(0) != 0;
    Fill_Outcome Out;
    Stat_Results Stats;
    Hist_State Hist;
    Layout_Coverage Cov;
    Cov.Lay_Width = B.Lay.Lay_Width;
    Cov.Lay_Height = B.Lay.Lay_Height;
    Cov.Unit_Length = B.Lay.Unit_Length;
    Layout_SC_Result SC;
    for (auto _ : State) {
        Out = Fill_Layout_Grid(B.Lay, In);
        Cov.Cell_Map = B.Lay.Cell_Map;
        Calc_Layout_Stats(Cov, B.Units, Stats, Hist);
        SC = Calc_Layout_SC(Cov, B.Units, 100, Stats);
        benchmark::DoNotOptimize(std::as_const(Stats).Stat_SC);
    }
    if (Out.Failure != Fill_Failure::None) {
        State.SkipWithError(Out.Message.c_str());
        return;
    }
    State.counters["built"] = Out.Patterns_Built;
    State.counters["reused"] = Out.Patterns_Reused;
    State.counters["mean"] = Stats.Stat_Mean;
    State.counters["max"] = Stats.Stat_Max;
    State.counters["CU"] = Stats.Stat_CU;
    State.counters["DU"] = Stats.Stat_DU;
    State.counters["SC"] = Stats.Stat_SC;
    State.counters["window"] = SC.Window_Cells;
}
BENCHMARK(BM_Layout_Fill_Stats_SC)->ArgName("cache")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
