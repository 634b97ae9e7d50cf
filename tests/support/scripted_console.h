// Standard input and output replaced by text of a test's own, for running
// the reader and the screens inside a test's process. Linked in place of
// the program's descriptors: the typed text is handed over as a pipe hands
// it, as much at a time as the program asks for, and what the program
// writes is kept, or dropped where only the run matters. One at a time.
//
// It can stand for a terminal instead: a keyboard that hands over one typed
// line at a time, and a screen of a given width that keeps each write.
// Output to a file or pipe may still report a width, as a wrongly asked
// question would get one.
#pragma once

#include <string>
#include <vector>

class ScriptedConsole {
  public:
    enum class Output { kept, dropped };
    // A width or height of 0 is one that cannot be learned.
    struct Screen {
        bool terminal;
        int width;
        int rows = 24;
    };

    explicit ScriptedConsole(std::string typed, Output output = Output::kept);
    ScriptedConsole(std::string typed, Screen screen);
    // Leaves nothing behind for the next one: the output held is sent and
    // the rest of the input taken.
    ~ScriptedConsole();
    ScriptedConsole(const ScriptedConsole&) = delete;
    ScriptedConsole& operator=(const ScriptedConsole&) = delete;

    // The terminal's window made this wide, as a user's drag does.
    void resize(int width);
    void resize(int width, int rows);

    // Everything the program has written, what it still held included.
    std::string written();
    // The same, one string for each write the program made.
    std::vector<std::string> writes();
    // What is left of the typed text for the next read, taken from the
    // program's own input, which is then at its end.
    std::string rest();
    // Whether the program has been told that the input has ended.
    bool input_ended() const;
};
