// Writing and clearing for every screen of the program, through one fixed
// buffer over standard output.
//
// On a terminal each piece goes out as its own write the moment it is made,
// so a message is on screen while the pause after it runs and the falling
// stars arrive one piece at a time. Into a file or pipe the output is held
// and sent at each line end, before each read, and whenever the buffer is
// full.
//
// The menu and the stars write no line ends: they are laid out by the wrap
// of a console 80 columns wide. A wider console (Windows opens them 120
// wide) would run their rows into each other, so there the program ends
// each row itself where an 80-column console would wrap: before a character
// that would stand in column 81, so that a row of exactly 80 followed by a
// line end leaves no empty row. A narrower console is left as it is; no
// wrap could make the menu fit it.
//
// Once the reader of the output is gone nobody sees the program any more,
// and carrying on would only burn the pauses for no one: it ends.
#include "console/console.h"
#include "console/descriptors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

bool every_piece_sent = false;
char held[OUTPUT_BUFFER_SIZE];
std::size_t held_size = 0;

// The console's size is learned again at every clear, so that a window
// resized between screens is followed from the next screen on.
bool rows_ended_at_console_width = false;

void send(const char* text, std::size_t size)
{
    if (!write_output(text, size)) {
        end_program();
    }
}

// The clear's line ends go out with its two sequences in one buffer.
constexpr int ROWS_MOVED_AT_MOST = static_cast<int>(OUTPUT_BUFFER_SIZE) - 32;

// Room for any double in general notation: sign, six digits, point and a
// three-digit exponent, or a word for infinity or not-a-number.
constexpr std::size_t NUMBER_TEXT_SIZE = 32;

// A number in general notation, six significant digits, as every screen
// writes it; not-a-number is "nan" whatever its sign.
struct NumberText {
    char characters[NUMBER_TEXT_SIZE];
};
NumberText number_text(double value)
{
    NumberText text{};
    if (std::isnan(value)) {
        std::snprintf(text.characters, sizeof text.characters, "nan");
    } else {
        std::snprintf(text.characters, sizeof text.characters, "%g", value);
    }
    return text;
}

void start_screen(ConsoleSize size, bool start_known)
{
    rows_ended_at_console_width = every_piece_sent && size.columns > CONSOLE_WIDTH;
    start_counting_rows(size.columns, start_known);
}

void hold(std::string_view text)
{
    while (!text.empty()) {
        if (held_size == OUTPUT_BUFFER_SIZE) {
            flush_output();
        }
        const std::size_t taken = std::min(text.size(), OUTPUT_BUFFER_SIZE - held_size);
        std::memcpy(held + held_size, text.data(), taken);
        held_size += taken;
        text.remove_prefix(taken);
    }
}

void show_at_once(std::string_view text)
{
    for (const char c : text) {
        count_shown(c);
    }
    send(text.data(), text.size());
}

// The piece still goes out as one write, with the line ends it needs.
// Neither the bell nor a line end takes up a column.
void show_in_rows(std::string_view text)
{
    for (const char c : text) {
        if (held_size + 2 > OUTPUT_BUFFER_SIZE) {
            flush_output();
        }
        if (c != '\n' && c != '\a' && columns_used() == CONSOLE_WIDTH) {
            held[held_size++] = '\n';
            count_shown('\n');
        }
        held[held_size++] = c;
        count_shown(c);
    }
    flush_output();
}

} // namespace

// The first menu is drawn wherever the cursor stands, below whatever the
// terminal showed before.
void start_console()
{
    every_piece_sent = output_is_terminal();
    count_echoed_typing(input_is_terminal());
    start_screen(console_size(), false);
}

void flush_output()
{
    const std::size_t size = held_size;
    held_size = 0;
    if (size > 0) {
        send(held, size);
    }
}

void write_text(std::string_view text)
{
    if (rows_ended_at_console_width) {
        show_in_rows(text);
    } else if (every_piece_sent) {
        show_at_once(text);
    } else {
        hold(text);
    }
}

// The form an output stream gives a double by default: general notation
// with six significant digits. A not-a-number is always "nan": the sign it
// carries is the processor's choice, not the arithmetic's (x86 makes 0/0
// negative, ARM and WebAssembly may not), so the same answer would read
// "-nan" on one machine and "nan" on the next, or "1.#QNAN" on Windows.
void write_number(double value)
{
    const NumberText text = number_text(value);
    write_text(text.characters);
}

void end_line()
{
    write_text("\n");
    flush_output();
}

void ring_bell() { write_text("\a"); }

// The text goes out first, so that the drawing never comes before it.
void draw_parabola(double a, double b, double c, std::initializer_list<double> zeros)
{
    flush_output();
    const NumberText a_text = number_text(a), b_text = number_text(b), c_text = number_text(c);
    NumberText zero_texts[2];
    ParabolaToDraw parabola{
        {a, a_text.characters}, {b, b_text.characters}, {c, c_text.characters}, 0, {}};
    // A quadratic has two zeros at most.
    for (const double zero : zeros) {
        if (parabola.zero_count == 2) {
            break;
        }
        zero_texts[parabola.zero_count] = number_text(zero);
        parabola.zeros[parabola.zero_count] = {zero, zero_texts[parabola.zero_count].characters};
        ++parabola.zero_count;
    }
    show_parabola(parabola);
}

// A clear keeps the screen it empties: the rows the screen used are first
// moved up into the terminal's history, in order, so that an answer gone by
// too fast can still be scrolled back to, on a terminal that erases a
// screen in place as on one that keeps it. The rows of the first screen are
// not known, so its clear moves the whole window, and with it whatever the
// terminal showed before the program.
#ifdef _WIN32
// Through the console's own calls, which every Windows console has, with
// or without virtual-terminal sequences; nothing goes into a file or pipe,
// and no command interpreter is started for it.
void clear_screen()
{
    flush_output();
    const ConsoleSize size = console_size();
    if (every_piece_sent && size.rows > 0) {
        scroll_window_into_history(rows_to_move(size.rows));
    }
    start_screen(size, true);
}
#else
// On a terminal: to the bottom row, a line end for each row to move, each
// scrolling the window's top row into the history, then home and erase to
// the end, all in one write. Erasing the whole screen instead would have
// some terminals (VTE) push a window of empty rows into the history. A file
// or pipe, and a terminal whose height is not known, get the plain clear.
void clear_screen()
{
    const ConsoleSize size = every_piece_sent ? console_size() : ConsoleSize{0, 0};
    if (size.rows > 0) {
        flush_output();
        const int rows = std::min(rows_to_move(size.rows), ROWS_MOVED_AT_MOST);
        held_size = static_cast<std::size_t>(
            std::snprintf(held, OUTPUT_BUFFER_SIZE, "\x1b[%d;1H", size.rows));
        std::memset(held + held_size, '\n', static_cast<std::size_t>(rows));
        held_size += static_cast<std::size_t>(rows);
        hold("\x1b[H\x1b[J");
        flush_output();
    } else {
        hold("\x1b[H\x1b[2J");
        if (every_piece_sent) {
            flush_output();
        }
    }
    start_screen(size, true);
}
#endif
