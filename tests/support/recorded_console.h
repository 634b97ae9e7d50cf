// A console for running a screen inside a test's own process that records,
// in one stream, everything a person at the screen would notice, in the
// order it happens: each piece of text, each flush that sends it on, each
// pause with its length, each wait for a typed line, the end of the input,
// the program's end and each curve handed to a console that draws. The bell
// and the clear are told apart from the text they travel in.
//
// It is linked in place of the program's standard input and output and its
// pause: the output is held as it is for a pipe and each write the program
// makes is a flush, the input comes a typed line at a time, and each pause
// is recorded instead of spent.
#pragma once

#include <string>
#include <vector>

// A run as one line of tokens, e.g.
//   "5! equals 120\n" flush "\n" flush pause(PAUSE_RESULT) bell clear
// where a quoted text is what was written since the token before it and
// typed("5") is the program waiting until the user types 5 and Enter.
std::string record_timeline(void (*screen)(), const std::vector<std::string>& typed_lines);
