// Standard input and output replaced by text of a test's own, for running
// the reader and the screens inside a test's process. Linked in place of
// the program's descriptors: the typed text is handed over as a pipe hands
// it, as much at a time as the program asks for, and what the program
// writes is kept, or dropped where only the run matters. One at a time.
#pragma once

#include <string>

class ScriptedConsole {
  public:
    enum class Output { kept, dropped };

    explicit ScriptedConsole(std::string typed, Output output = Output::kept);
    // Leaves nothing behind for the next one: the output held is sent and
    // the rest of the input taken.
    ~ScriptedConsole();
    ScriptedConsole(const ScriptedConsole&) = delete;
    ScriptedConsole& operator=(const ScriptedConsole&) = delete;

    // Everything the program has written, what it still held included.
    std::string written();
    // What is left of the typed text for the next read, taken from the
    // program's own input, which is then at its end.
    std::string rest();
    // Whether the program has been told that the input has ended.
    bool input_ended() const;
};
