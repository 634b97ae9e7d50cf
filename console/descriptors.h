// Inside the console: standard input and output, each through one fixed
// buffer. descriptors.cpp meets the operating system; output.cpp holds what
// the screens write and reader.cpp what the user types. The screens see
// none of this, only console.h.
#pragma once

#include <cstddef>

// ---- The descriptors ------------------------------------------------------

// The most the program reads in one call, and the most it holds back from a
// file or pipe before it sends it on.
constexpr std::size_t INPUT_BUFFER_SIZE = 65536;
constexpr std::size_t OUTPUT_BUFFER_SIZE = 8192;

bool output_is_terminal();
bool input_is_terminal();

// How many columns the terminal or console behind standard output has, or 0
// where that cannot be learned.
int console_width();

// Waits for input and puts up to `room` bytes of it `into`, returning how
// many. Returns 0 at the end of the input, and for ever after.
std::size_t read_input(char* into, std::size_t room);

// Sends all of the text, waiting as long as its reader needs. Returns false
// when the reader is gone.
bool write_output(const char* text, std::size_t size);

// ---- The buffers over them ------------------------------------------------

// Sends on whatever output is held. A line end and every read do this
// themselves; so does the program's end.
void flush_output();

// A line typed at the keyboard has ended the row the output had reached:
// the terminal echoed the user's Enter.
void typed_line_ended();

// The typed characters one at a time: the next one, left in place, or
// END_OF_INPUT once the input has ended; and taking the character that
// next_character has just given.
constexpr int END_OF_INPUT = -1;
int next_character();
void skip_character();
