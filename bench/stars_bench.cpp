// The falling stars through the program's own standard output: their
// single writes to a pseudo-terminal 80 columns wide and, side by side, to
// one 120 wide, where the console ends each row itself; the same show held
// and sent in full buffers to /dev/null, and what one write of a single
// piece costs there. And what a clear costs on a pseudo-terminal: one write
// that moves the screen's rows into the history and empties the screen.
#include "console/console.h"
#include "console/descriptors.h"
#include "exercises/exercises.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

namespace {

constexpr int WRITES_PER_SHOW = 999 * 500 + 2; // stars, spaces, bell, clear

void count_writes(benchmark::State& state)
{
    state.counters["per_write"] = benchmark::Counter(
        static_cast<double>(WRITES_PER_SHOW) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs the show with standard output on the given descriptor, which the
// console looks at afresh: piece by piece on a terminal, buffered elsewhere.
void stars_to(benchmark::State& state, int fd)
{
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(fd, STDOUT_FILENO);
    start_console();
    for (auto _ : state) {
        fall_from_the_sky();
        flush_output();
    }
    dup2(saved, STDOUT_FILENO);
    close(saved);
    start_console();
    count_writes(state);
}

// Runs `show` with standard output on a pseudo-terminal of the given width
// and 24 rows, whose other side reads and drops everything, as a fast
// terminal would.
void on_pseudo_terminal(benchmark::State& state, int columns, void (*show)(benchmark::State&, int))
{
    int terminal = -1;
    int program_side = -1;
    winsize size{24, static_cast<unsigned short>(columns), 0, 0};
    if (openpty(&terminal, &program_side, nullptr, nullptr, &size) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    std::thread reader([terminal] {
        char buffer[65536];
        while (read(terminal, buffer, sizeof buffer) > 0) {
        }
    });
    show(state, program_side);
    close(program_side);
    reader.join();
    close(terminal);
}

void stars_to_pseudo_terminal(benchmark::State& state)
{
    on_pseudo_terminal(state, static_cast<int>(state.range(0)), stars_to);
}

// An answer's screen of three rows, then its clear; only the clear is timed.
void clear_to(benchmark::State& state, int fd)
{
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(fd, STDOUT_FILENO);
    start_console();
    clear_screen();
    for (auto _ : state) {
        state.PauseTiming();
        write_text("5! equals 120");
        end_line();
        end_line();
        state.ResumeTiming();
        clear_screen();
    }
    dup2(saved, STDOUT_FILENO);
    close(saved);
    start_console();
}

void clear_to_pseudo_terminal(benchmark::State& state) { on_pseudo_terminal(state, 80, clear_to); }

void stars_to_dev_null(benchmark::State& state)
{
    const int null = open("/dev/null", O_WRONLY);
    stars_to(state, null);
    close(null);
}

// The cost a terminal's single pieces carry, without the terminal: every
// piece of the show handed to the descriptor on its own.
void each_piece_its_own_write_to_dev_null(benchmark::State& state)
{
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    const int saved = dup(STDOUT_FILENO);
    dup2(null, STDOUT_FILENO);
    for (auto _ : state) {
        for (int piece = 0; piece < WRITES_PER_SHOW; ++piece) {
            benchmark::DoNotOptimize(write_output(" ", 1));
        }
    }
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(null);
    count_writes(state);
}

} // namespace

BENCHMARK(stars_to_pseudo_terminal)
    ->ArgName("columns")
    ->Arg(80)
    ->Arg(120)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(clear_to_pseudo_terminal)->Unit(benchmark::kMicrosecond);
BENCHMARK(stars_to_dev_null)->Unit(benchmark::kMillisecond);
BENCHMARK(each_piece_its_own_write_to_dev_null)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
