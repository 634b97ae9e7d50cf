// Writing, clearing and reading for every screen of the program.
//
// Output goes through std::cout. On a terminal each write is flushed as it
// is made, so a message is on screen while the pause after it runs and the
// falling stars arrive one piece at a time; into a file or pipe the output
// is buffered and flushed at each line end and before each read.
//
// Input is read a character at a time from std::cin's buffer, by the
// program's own grammar rather than the stream's extraction, so that every
// platform accepts exactly the same numbers and a failed read leaves the
// input in a known place: the start of the next line.
#include "console/console.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

// ---- Output -----------------------------------------------------------------

namespace {

bool output_is_terminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stdout)) != 0;
#else
    return isatty(fileno(stdout)) != 0;
#endif
}

// Once the reader of the output is gone nobody sees the program any more,
// and carrying on would only burn the pauses for no one.
void end_if_output_lost()
{
    if (!std::cout) {
        end_program();
    }
}

} // namespace

void start_console()
{
    if (output_is_terminal()) {
        std::cout.setf(std::ios::unitbuf);
    }
}

void write_text(std::string_view text)
{
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    end_if_output_lost();
}

void write_number(double value)
{
    std::cout << value;
    end_if_output_lost();
}

void end_line()
{
    std::cout.put('\n');
    std::cout.flush();
    end_if_output_lost();
}

void ring_bell() { write_text("\a"); }

#ifdef _WIN32
void clear_screen()
{
    // The interpreter writes to the console itself, so what the program has
    // written so far must be out first.
    std::cout.flush();
    // Without an interpreter the screen simply stays as it is.
    static_cast<void>(std::system("cls"));
}
#else
// There is no "cls" here; the terminal's own sequences do the same: cursor
// home, erase the screen, erase the scroll-back.
void clear_screen() { write_text("\x1b[H\x1b[2J\x1b[3J"); }
#endif

void say_invalid_input()
{
    write_text("Invalid input!");
    ring_bell();
}

// ---- Input ------------------------------------------------------------------

namespace {

constexpr int END_OF_INPUT = std::char_traits<char>::eof();

int next_character() { return std::cin.rdbuf()->sgetc(); }

void take_character(std::string& text)
{
    text.push_back(static_cast<char>(std::cin.rdbuf()->sbumpc()));
}

bool is_white_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Waits for the next entry. The end of the input ends the program: nobody
// is left to answer, and asking again would only spin.
void skip_to_entry()
{
    std::cout.flush();
    end_if_output_lost();
    while (is_white_space(next_character())) {
        std::cin.rdbuf()->sbumpc();
    }
    if (next_character() == END_OF_INPUT) {
        end_line();
        end_program();
    }
}

void take_sign(std::string& text)
{
    if (next_character() == '+' || next_character() == '-') {
        take_character(text);
    }
}

// Returns whether there was at least one digit.
bool take_digits(std::string& text)
{
    const std::size_t before = text.size();
    while (is_digit(next_character())) {
        take_character(text);
    }
    return text.size() > before;
}

// An entry that is no number takes the rest of its line with it, so that a
// bad line is answered once and the next question waits for new input
// instead of failing on what is left.
void discard_line()
{
    for (int c = std::cin.rdbuf()->sbumpc(); c != END_OF_INPUT && c != '\n';
         c = std::cin.rdbuf()->sbumpc()) {
    }
}

} // namespace

std::optional<std::int32_t> read_integer()
{
    skip_to_entry();
    std::string text;
    take_sign(text);
    if (!take_digits(text)) {
        discard_line();
        return std::nullopt;
    }
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
        discard_line();
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<double> read_number()
{
    skip_to_entry();
    std::string text;
    take_sign(text);
    bool has_digits = take_digits(text);
    if (next_character() == '.') {
        take_character(text);
        has_digits = take_digits(text) || has_digits;
    }
    if (!has_digits) {
        discard_line();
        return std::nullopt;
    }
    const bool significand_is_zero = text.find_first_of("123456789") == std::string::npos;
    if (next_character() == 'e' || next_character() == 'E') {
        take_character(text);
        take_sign(text);
        if (!take_digits(text)) {
            discard_line();
            return std::nullopt;
        }
    }
    const double value = std::strtod(text.c_str(), nullptr);
    // Too large for a double, or too small to keep a double's precision.
    if (std::isinf(value) || (!significand_is_zero && std::fabs(value) < DBL_MIN)) {
        discard_line();
        return std::nullopt;
    }
    return value;
}
