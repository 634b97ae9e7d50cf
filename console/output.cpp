// Writing and clearing for every screen of the program, through one fixed
// buffer over standard output.
//
// On a terminal each piece goes out as its own write the moment it is made,
// so a message is on screen while the pause after it runs and the falling
// stars arrive one piece at a time. Into a file or pipe the output is held
// and sent at each line end, before each read, and whenever the buffer is
// full.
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

void send(const char* text, std::size_t size)
{
    if (!write_output(text, size)) {
        end_program();
    }
}

// Room for any double in general notation: sign, six digits, point and a
// three-digit exponent, or a word for infinity or not-a-number.
constexpr std::size_t NUMBER_TEXT_SIZE = 32;

} // namespace

void start_console() { every_piece_sent = output_is_terminal(); }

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
