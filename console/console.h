// The console: the one place that knows which platform the program runs on.
// Every screen talks to the user through these operations and nothing else.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

// The menu and the falling stars lay out their text by the console's own
// wrap at this width; they write no line ends.
constexpr int CONSOLE_WIDTH = 80;

// Pause lengths are counts of countdown steps, not durations.
constexpr std::uint32_t PAUSE_INVALID_INPUT = 90'000'000;
constexpr std::uint32_t PAUSE_RESULT = 500'000'000;
constexpr std::uint32_t PAUSE_SINGLE_ZERO = 2'000'000'000;

// What the pauses leave behind: the countdown's last value, 0 after every
// pause, and every step run since the process started, wrapping at 2^32.
// The program itself never reads them. They are the pause's one lasting
// effect, which keeps its steps from being optimised away, and they let the
// tests and the pause benchmark count the steps a pause really ran.
extern double pause_countdown;
extern std::uint32_t pause_step_count;

// Chooses, once, between a terminal (every write shown at once) and a file
// or pipe (buffered, flushed at each line end and before each read).
void start_console();

void write_text(std::string_view text);
void write_number(double value);
void end_line();
void ring_bell();
void clear_screen();

// The curve y = ax^2 + bx + c of a quadratic answered, with the zeros just
// written, none, one or two, as its points on the x-axis: drawn beside the
// text where the console can draw, as the page's terminal can; a text
// console draws nothing. What was written before it is shown with it.
void draw_parabola(double a, double b, double c, std::initializer_list<double> zeros);

// Holds the screen by running the given number of steps; reads no clock.
void busy_pause(std::uint32_t steps);

// Each read skips leading white space and leaves whatever follows the
// number, line end included, for the next read. An entry that is no number
// yields nothing and its line is discarded. At the end of the input the
// program is over: the read does not return.
std::optional<std::int32_t> read_integer();
std::optional<double> read_number();

// Ends the process with exit status 0, once the output held has gone out.
[[noreturn]] void end_program();
