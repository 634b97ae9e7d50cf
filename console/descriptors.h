// Inside the console: standard input and output, each through one fixed
// buffer. descriptors.cpp meets the operating system; output.cpp holds what
// the screens write and reader.cpp what the user types; rows.cpp counts the
// rows a screen has used. The screens see none of this, only console.h.
#pragma once

#include <cstddef>

// ---- The descriptors ------------------------------------------------------

// The most the program reads in one call, and the most it holds back from a
// file or pipe before it sends it on.
constexpr std::size_t INPUT_BUFFER_SIZE = 65536;
constexpr std::size_t OUTPUT_BUFFER_SIZE = 8192;

bool output_is_terminal();
bool input_is_terminal();

// How many columns and rows the terminal or console behind standard output
// shows, each 0 where it cannot be learned.
struct ConsoleSize {
    int columns;
    int rows;
};
ConsoleSize console_size();

#ifdef _WIN32
// Moves the given number of the console window's rows, from its top, up into
// the console's buffer above the window, then empties the window and puts
// the cursor at its top left.
void scroll_window_into_history(int rows);
#endif

// Waits for input and puts up to `room` bytes of it `into`, returning how
// many. Returns 0 at the end of the input, and for ever after.
std::size_t read_input(char* into, std::size_t room);

// Sends all of the text, waiting as long as its reader needs. Returns false
// when the reader is gone.
bool write_output(const char* text, std::size_t size);

// A pause is about to hold the screen: whatever the platform still holds of
// the writes made so far goes on the screen, and a platform that keeps the
// screens a pause held is told of this one, and whether it holds an answer
// or the reply to the line just typed, "Invalid input!", which is kept with
// that line. Natively nothing is held, since every write has gone out when
// it returns, and nothing is kept. The page's worker gathers the writes
// into one message a frame, which a pause, keeping the worker busy, must
// not hold back; and the page keeps each held screen beside its terminal,
// where it stays after the clear.
enum class HeldScreen { answer, reply_to_the_line };
void show_held_screen(HeldScreen held);

#ifdef __EMSCRIPTEN__
// Runs the pauses' countdown once, briefly, so that the first real pause
// runs as fast as the later ones in WebAssembly (pause.cpp): called as the
// program first waits for a line, in the page by its worker.
extern "C" void warm_up_pauses();
#endif

// A quadratic's answer for a platform that can draw it, each number with
// its text as the program writes it, so that the drawing shows what the
// text says. Natively there is nothing to draw on.
struct WrittenNumber {
    double value;
    const char* text;
};
struct ParabolaToDraw {
    WrittenNumber a, b, c;
    int zero_count;
    WrittenNumber zeros[2];
};
void show_parabola(const ParabolaToDraw& parabola);

// ---- The buffers over them ------------------------------------------------

// Sends on whatever output is held. A line end and every read do this
// themselves; so does the program's end.
void flush_output();

// The typed characters one at a time: the next one, left in place, or
// END_OF_INPUT once the input has ended; and taking the character that
// next_character has just given.
constexpr int END_OF_INPUT = -1;
int next_character();
void skip_character();

// ---- The rows a screen has used -------------------------------------------

// Starts the count for a screen on a terminal of the given width, 0 where
// it is not known. A screen whose start is not known is taken to fill the
// whole window.
void start_counting_rows(int width, bool start_known);
// One character written or echoed, as the terminal shows it.
void count_shown(char c);
// Whether the terminal echoes what is typed onto the screen, as a terminal
// does and a file or pipe does not; told once, at the start.
void count_echoed_typing(bool echoed);
// What the user typed, counted where the terminal echoed it.
void typed_text_echoed(const char* text, std::size_t size);
// How many characters stand on the cursor's row.
int columns_used();
// How many of a window's rows the screen has used, up to and including the
// cursor's.
int rows_to_move(int window_rows);
