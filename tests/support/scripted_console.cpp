#include "scripted_console.h"

#include "console/descriptors.h"

#include <algorithm>
#include <cstring>

namespace {

struct Script {
    std::string typed;
    std::size_t handed = 0;
    bool ended = false;
    ScriptedConsole::Output output = ScriptedConsole::Output::kept;
    std::string written;
};

Script script;

} // namespace

bool output_is_terminal() { return false; }

std::size_t read_input(char* into, std::size_t room)
{
    const std::size_t size = std::min(room, script.typed.size() - script.handed);
    std::memcpy(into, script.typed.data() + script.handed, size);
    script.handed += size;
    script.ended = script.ended || size == 0;
    return size;
}

bool write_output(const char* text, std::size_t size)
{
    if (script.output == ScriptedConsole::Output::kept) {
        script.written.append(text, size);
    }
    return true;
}

ScriptedConsole::ScriptedConsole(std::string typed, Output output)
{
    script = Script{std::move(typed), 0, false, output, {}};
}

ScriptedConsole::~ScriptedConsole()
{
    flush_output();
    rest();
}

std::string ScriptedConsole::written()
{
    flush_output();
    return script.written;
}

std::string ScriptedConsole::rest()
{
    std::string rest;
    for (int c = next_character(); c != END_OF_INPUT; c = next_character()) {
        rest += static_cast<char>(c);
        skip_character();
    }
    return rest;
}

bool ScriptedConsole::input_ended() const { return script.ended; }
