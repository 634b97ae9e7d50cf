// The pause: what one countdown step costs, with the steps confirmed by the
// pause's own counter. A build that folded the loop away would show a
// step costing nothing; an unoptimised one, several times the cost.
#include "console/console.h"

#include <benchmark/benchmark.h>

namespace {

void busy_pause_steps(benchmark::State& state)
{
    const auto steps = static_cast<std::uint32_t>(state.range(0));
    std::uint64_t counted = 0;
    for (auto _ : state) {
        const std::uint32_t before = pause_step_count;
        busy_pause(steps);
        counted += pause_step_count - before;
    }
    if (counted != steps * static_cast<std::uint64_t>(state.iterations())) {
        state.SkipWithError("the pause did not run all its steps");
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(counted));
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(counted), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}

} // namespace

BENCHMARK(busy_pause_steps)
    ->Arg(PAUSE_INVALID_INPUT)
    ->Arg(PAUSE_RESULT)
    ->Arg(PAUSE_SINGLE_ZERO)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
