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
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool every_piece_sent = false;
char held[OUTPUT_BUFFER_SIZE];
std::size_t held_size = 0;

// The console's width is learned again at every clear, so that a window
// resized between screens is followed from the next screen on.
bool rows_ended_at_console_width = false;
bool typing_echoed = false;
// How many characters stand on the row the output has reached.
int row_used = 0;

void send(const char* text, std::size_t size)
{
    if (!write_output(text, size)) {
        end_program();
    }
}

// Room for any double in general notation: sign, six digits, point and a
// three-digit exponent, or a word for infinity or not-a-number.
constexpr std::size_t NUMBER_TEXT_SIZE = 32;

void start_screen()
{
    rows_ended_at_console_width = every_piece_sent && console_width() > CONSOLE_WIDTH;
    row_used = 0;
}

void write_as_it_is(std::string_view text)
{
    if (every_piece_sent) {
        send(text.data(), text.size());
        return;
    }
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

// The piece still goes out as one write, with the line ends it needs.
// Neither the bell nor a line end takes up a column.
void write_in_rows(std::string_view text)
{
    for (const char c : text) {
        if (held_size + 2 > OUTPUT_BUFFER_SIZE) {
            flush_output();
        }
        if (c == '\n') {
            row_used = 0;
        } else if (c != '\a') {
            if (row_used == CONSOLE_WIDTH) {
                held[held_size++] = '\n';
                row_used = 0;
            }
            ++row_used;
        }
        held[held_size++] = c;
    }
    flush_output();
}

} // namespace

// The first menu is drawn where the cursor stands, taken as a row's start.
void start_console()
{
    every_piece_sent = output_is_terminal();
    typing_echoed = input_is_terminal();
    start_screen();
}

void typed_line_ended()
{
    if (typing_echoed) {
        row_used = 0;
    }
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
        write_in_rows(text);
    } else {
        write_as_it_is(text);
    }
}

// The form an output stream gives a double by default: general notation
// with six significant digits.
void write_number(double value)
{
    char text[NUMBER_TEXT_SIZE];
    const int length = std::snprintf(text, sizeof text, "%g", value);
    write_text(std::string_view(text, static_cast<std::size_t>(std::max(length, 0))));
}

void end_line()
{
    write_text("\n");
    flush_output();
}

void ring_bell() { write_text("\a"); }

#ifdef _WIN32
void clear_screen()
{
    // The interpreter writes to the console itself, so what the program has
    // written so far must be out first.
    flush_output();
    // Without an interpreter the screen simply stays as it is.
    static_cast<void>(std::system("cls"));
    start_screen();
}
#else
// There is no "cls" here; the terminal's own sequences do the same: cursor
// home and erase the screen. The scroll-back is left alone, so that an
// answer gone by too fast, and whatever the user had in the terminal before,
// can still be scrolled back to.
void clear_screen()
{
    write_as_it_is("\x1b[H\x1b[2J");
    start_screen();
}
#endif

void say_invalid_input()
{
    write_text("Invalid input!");
    ring_bell();
}
