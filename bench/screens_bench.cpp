// What the program spends besides its pauses: the exponent and factorial
// answers over their whole range, the reader on long entries, and the
// start-up to the first menu. The screens run here on typed text of our
// own, with pauses that count their steps without spending them.
#include "console/console.h"
#include "exercises/exercises.h"
#include "support/end_program_unwinds.h"
#include "support/run_program.h"
#include "support/scripted_console.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// ---- Answers ------------------------------------------------------------------

void answer(benchmark::State& state, void (*screen)(), const std::string& typed)
{
    for (auto _ : state) {
        const ScriptedConsole console(typed, ScriptedConsole::Output::dropped);
        screen();
    }
}

void register_answers()
{
    for (const char* base : {"2", "-1", "0.5", "1.0000001"}) {
        for (const char* power : {"10", "1e4", "1e7", "1e18"}) {
            benchmark::RegisterBenchmark((std::string("exponent/") + base + "^" + power).c_str(),
                                         answer, practice_exponents,
                                         std::string(base) + "\n" + power + "\n")
                ->Unit(benchmark::kMicrosecond);
        }
    }
    for (const char* n : {"10", "170", "1e7", "9007199254740993", "1.7976931348623157e308"}) {
        benchmark::RegisterBenchmark((std::string("factorial/") + n).c_str(), answer,
                                     practice_factorials, std::string(n) + "\n")
            ->Unit(benchmark::kMicrosecond);
    }
}

// ---- Long entries -----------------------------------------------------------------

// The reader's own speed over an entry of millions of characters, in bytes
// a second: the kept digits, the dropped ones, and the zeros before them.
void long_entry(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        const ScriptedConsole console(text, ScriptedConsole::Output::dropped);
        benchmark::DoNotOptimize(read_number());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

constexpr std::size_t LONG_ENTRY = 16u << 20;
BENCHMARK_CAPTURE(long_entry, digits, std::string(LONG_ENTRY, '9') + "e-16777200\n")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(long_entry, zeros_after_the_point,
                  "0." + std::string(LONG_ENTRY, '0') + "1e16777217\n")
    ->Unit(benchmark::kMillisecond);

// ---- Start-up ---------------------------------------------------------------------

// The built program from its start to the first menu on a pipe; the input
// is empty, so the run ends right after the menu.
void start_up_to_first_menu(benchmark::State& state)
{
    for (auto _ : state) {
        const ProgramRun run = run_program("");
        if (run.output.find("Select an option:> ") == std::string::npos) {
            state.SkipWithError("no menu");
            break;
        }
    }
}
BENCHMARK(start_up_to_first_menu)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    register_answers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
