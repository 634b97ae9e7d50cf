/*
 * Answers the console's reads, writes and terminal questions from one script shared by the whole
 * file. A constructor fills that script and starts the console; reads then advance through the
 * typed text while writes pile up beside it. Whatever looks at the results first makes the console
 * give up what it still holds.
 */
#include "scripted_console.h"

#include "console/console.h"
#include "console/descriptors.h"

#include <algorithm>
#include <cstring>

namespace {

struct Script {
    std::string typed;
    std::size_t handed = 0;
    bool ended = false;
    ScriptedConsole::Output output = ScriptedConsole::Output::kept;
    std::vector<std::string> writes;
    bool terminal = false;
    int width = 0;
    int rows = 0;
};

Script script;

} // namespace

bool output_is_terminal() { return script.terminal; }
bool input_is_terminal() { return script.terminal; }
ConsoleSize console_size() { return {script.width, script.rows}; }

std::size_t read_input(char* into, std::size_t room)
{
    std::size_t size = std::min(room, script.typed.size() - script.handed);
    // A terminal read stops after one line end: with "5\n10\n" typed and ample room, the first
    // read gives 2 bytes and the next 3. A last line without a line end goes out as it is.
    if (script.terminal) {
        const std::size_t line_end = script.typed.find('\n', script.handed);
        if (line_end != std::string::npos) {
            size = std::min(size, line_end + 1 - script.handed);
        }
    }
    std::memcpy(into, script.typed.data() + script.handed, size);
    script.handed += size;
    script.ended = script.ended || size == 0;
    return size;
}

bool write_output(const char* text, std::size_t size)
{
    if (script.output == ScriptedConsole::Output::kept) {
        script.writes.emplace_back(text, size);
    }
    return true;
}

void show_held_screen(HeldScreen) {}
void show_parabola(const ParabolaToDraw&) {}

ScriptedConsole::ScriptedConsole(std::string typed, Output output)
{
    // Assigning a whole new script also drops the previous one's writes, position and end mark,
    // and must come before the console starts.
    script = Script{std::move(typed), 0, false, output, {}, false, 0, 0};
    start_console();
}

ScriptedConsole::ScriptedConsole(std::string typed, Screen screen)
{
    script = Script{std::move(typed), 0,          false, Output::kept, {}, screen.terminal,
                    screen.width,     screen.rows};
    start_console();
}

ScriptedConsole::~ScriptedConsole()
{
    flush_output();
    rest();
    script.terminal = false;
    script.width = 0;
    script.rows = 0;
    start_console();
}

void ScriptedConsole::resize(int width) { script.width = width; }

void ScriptedConsole::resize(int width, int rows)
{
    script.width = width;
    script.rows = rows;
}

std::vector<std::string> ScriptedConsole::writes()
{
    flush_output();
    return script.writes;
}

std::string ScriptedConsole::written()
{
    std::string written;
    for (const std::string& write : writes()) {
        written += write;
    }
    return written;
}

std::string ScriptedConsole::rest()
{
    // Read through the program's own reader, since it may hold characters already handed over that
    // the script no longer counts as left.
    std::string rest;
    for (int c = next_character(); c != END_OF_INPUT; c = next_character()) {
        rest += static_cast<char>(c);
        skip_character();
    }
    return rest;
}

bool ScriptedConsole::input_ended() const { return script.ended; }
