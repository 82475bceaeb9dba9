#include <benchmark/benchmark.h>

static void BM_Layout_Fill_Placeholder(benchmark::State& State) {
    for (auto _ : State) {
        benchmark::DoNotOptimize(State.iterations());
    }
}
BENCHMARK(BM_Layout_Fill_Placeholder);

BENCHMARK_MAIN();
