// Standard input and output, read and written directly rather than through
// a C or C++ library's files, so that what the program does at the
// operating system's edges is decided here and is the same with every
// library:
//   - The end of the input is final once seen. A terminal reports it for a
//     single Ctrl-D and would go on reading after it; the program is over.
//   - A read that fails (the input a directory, closed, open only for
//     writing, or a terminal that has hung up) is the end of the input too:
//     nobody is there to answer.
//   - A call interrupted by a signal is made again, and a write that took
//     only part of its text goes on with the rest.
//   - A descriptor that another program left non-blocking is waited on
//     until it is ready, never taken for the end or for a lost reader.
//   - Any other write error means that the reader of the output is gone.
#include "console/descriptors.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

enum class Direction { input, output };

// Standard input and output, on every platform.
constexpr int INPUT_DESCRIPTOR = 0;
constexpr int OUTPUT_DESCRIPTOR = 1;

#ifdef _WIN32

bool is_terminal(int descriptor) { return _isatty(descriptor) != 0; }

unsigned int at_most_int(std::size_t size)
{
    return static_cast<unsigned int>(std::min<std::size_t>(size, INT_MAX));
}

long long read_some(char* into, std::size_t room)
{
    return _read(INPUT_DESCRIPTOR, into, at_most_int(room));
}

long long write_some(const char* text, std::size_t size)
{
    return _write(OUTPUT_DESCRIPTOR, text, at_most_int(size));
}

// Windows hands a program only blocking descriptors: a signal is the one
// reason to call again.
bool worth_calling_again(Direction) { return errno == EINTR; }

#else

bool is_terminal(int descriptor) { return isatty(descriptor) != 0; }

long long read_some(char* into, std::size_t room) { return read(STDIN_FILENO, into, room); }

long long write_some(const char* text, std::size_t size)
{
    return write(STDOUT_FILENO, text, size);
}

bool worth_calling_again(Direction direction)
{
    if (errno == EINTR) {
        return true;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
        return false;
    }
    pollfd descriptor = direction == Direction::input ? pollfd{STDIN_FILENO, POLLIN, 0}
                                                      : pollfd{STDOUT_FILENO, POLLOUT, 0};
    return poll(&descriptor, 1, -1) >= 0 || errno == EINTR;
}

#endif

} // namespace

bool output_is_terminal() { return is_terminal(OUTPUT_DESCRIPTOR); }
bool input_is_terminal() { return is_terminal(INPUT_DESCRIPTOR); }

// Windows wraps at the width of the console's screen buffer, which may be
// wider than its window; the terminal here wraps at its window's width.
ConsoleSize console_size()
{
#ifdef _WIN32
    CONSOLE_SCREEN_BUFFER_INFO console;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &console) == 0) {
        return {0, 0};
    }
    return {console.dwSize.X, console.srWindow.Bottom - console.srWindow.Top + 1};
#else
    winsize window{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) != 0) {
        return {0, 0};
    }
    return {window.ws_col, window.ws_row};
#endif
}

#ifdef _WIN32
// A line end on the window's bottom row moves the window one row down the
// console's buffer, so the rows it leaves stay above it, where the console
// scrolls back to; at the buffer's end the buffer itself scrolls.
constexpr int LINE_ENDS_AT_ONCE = 256;

void scroll_window_into_history(int rows)
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO console;
    if (GetConsoleScreenBufferInfo(output, &console) == 0) {
        return;
    }
    SetConsoleCursorPosition(output, COORD{0, console.srWindow.Bottom});
    char line_ends[LINE_ENDS_AT_ONCE];
    std::fill(line_ends, line_ends + LINE_ENDS_AT_ONCE, '\n');
    for (int left = rows; left > 0; left -= LINE_ENDS_AT_ONCE) {
        write_output(line_ends, static_cast<std::size_t>(std::min(left, LINE_ENDS_AT_ONCE)));
    }
    if (GetConsoleScreenBufferInfo(output, &console) == 0) {
        return;
    }
    const COORD top_left{0, console.srWindow.Top};
    const DWORD cells = static_cast<DWORD>(console.dwSize.X) *
                        static_cast<DWORD>(console.srWindow.Bottom - console.srWindow.Top + 1);
    DWORD filled = 0;
    FillConsoleOutputCharacterA(output, ' ', cells, top_left, &filled);
    FillConsoleOutputAttribute(output, console.wAttributes, cells, top_left, &filled);
    SetConsoleCursorPosition(output, COORD{console.srWindow.Left, console.srWindow.Top});
}
#endif

std::size_t read_input(char* into, std::size_t room)
{
#ifdef __EMSCRIPTEN__
    // Under Node.js, as in the page, once the first menu is out.
    static bool warmed_up = false;
    if (!warmed_up) {
        warmed_up = true;
        warm_up_pauses();
    }
#endif
    static bool ended = false;
    while (!ended) {
        const long long got = read_some(into, room);
        if (got > 0) {
            return static_cast<std::size_t>(got);
        }
        ended = got == 0 || !worth_calling_again(Direction::input);
    }
    return 0;
}

bool write_output(const char* text, std::size_t size)
{
    while (size > 0) {
        const long long sent = write_some(text, size);
        if (sent > 0) {
            text += sent;
            size -= static_cast<std::size_t>(sent);
        } else if (sent == 0 || !worth_calling_again(Direction::output)) {
            return false;
        }
    }
    return true;
}

void show_held_screen(HeldScreen) {}

// A text console shows the answer's text, and that is all it can show.
void show_parabola(const ParabolaToDraw&) {}
