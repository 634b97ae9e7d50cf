// What the program spends besides its pauses: the exponent and factorial
// answers over their whole range, the falling stars' single writes to a
// pseudo-terminal and to /dev/null, and the start-up to the first menu.
// The screens run here with pauses that count their steps without
// spending them.
#include "console/console.h"
#include "exercises/exercises.h"
#include "support/discarding_buffer.h"
#include "support/end_program_unwinds.h"
#include "support/redirected_console.h"
#include "support/run_program.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <iostream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// ---- Answers ------------------------------------------------------------------

void answer(benchmark::State& state, void (*screen)(), const std::string& typed)
{
    DiscardingBuffer discarded;
    for (auto _ : state) {
        std::istringstream input(typed);
        const RedirectedConsole console(input.rdbuf(), &discarded);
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
    DiscardingBuffer discarded;
    for (auto _ : state) {
        std::istringstream input(text);
        const RedirectedConsole console(input.rdbuf(), &discarded);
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

// ---- Falling stars --------------------------------------------------------------

constexpr double WRITES_PER_SHOW = 999 * 500 + 2; // stars, spaces, bell, clear

// Runs the show with standard output on the given descriptor, written the
// way the program writes there: piece by piece on a terminal, buffered
// elsewhere, unless every piece is forced out on its own.
void stars_to(benchmark::State& state, int fd, bool each_piece_flushed)
{
    std::cout.flush();
    const int saved = dup(STDOUT_FILENO);
    dup2(fd, STDOUT_FILENO);
    if (each_piece_flushed || isatty(STDOUT_FILENO)) {
        std::cout.setf(std::ios::unitbuf);
    }
    for (auto _ : state) {
        fall_from_the_sky();
        std::cout.flush();
    }
    std::cout.unsetf(std::ios::unitbuf);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    state.counters["per_write"] =
        benchmark::Counter(WRITES_PER_SHOW * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void stars_to_pseudo_terminal(benchmark::State& state)
{
    int terminal = -1;
    int program_side = -1;
    winsize size{24, 80, 0, 0};
    if (openpty(&terminal, &program_side, nullptr, nullptr, &size) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    // The terminal's side reads and drops everything, as a fast terminal would.
    std::thread reader([terminal] {
        char buffer[65536];
        while (read(terminal, buffer, sizeof buffer) > 0) {
        }
    });
    stars_to(state, program_side, false);
    close(program_side);
    reader.join();
    close(terminal);
}

void stars_to_dev_null(benchmark::State& state, bool each_piece_flushed)
{
    const int null = open("/dev/null", O_WRONLY);
    stars_to(state, null, each_piece_flushed);
    close(null);
}

BENCHMARK(stars_to_pseudo_terminal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stars_to_dev_null, buffered_as_the_program_writes_there, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stars_to_dev_null, each_piece_its_own_write, true)->Unit(benchmark::kMillisecond);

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
