// The clear on a terminal keeps the screen it empties: it pushes the rows the
// screen used into the history first. How many rows it counts and sends for
// each kind of screen, and that a file or pipe, or a terminal of unknown
// height, still gets the plain clear. Run inside this process on a scripted
// screen; the real terminals are in kept_screens_test.sh.
#include "console/console.h"
#include "exercises/exercises.h"
#include "menu/menu.h"
#include "support/expected_screens.h"
#include "support/scripted_console.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Screen = ScriptedConsole::Screen;

std::string xs(int count) { return std::string(static_cast<std::size_t>(count), 'x'); }

struct ClearCase {
    const char* name;
    Screen screen;
    const char* typed;
    // Whether the screen before it was itself begun by a clear, so that its
    // rows are known.
    bool after_a_clear;
    void (*run)(ScriptedConsole&);
    std::string clear;
};

void seventy_then_clear(ScriptedConsole&)
{
    write_text(xs(70));
    clear_screen();
}

TEST(KeptScreens, TheClearMovesTheRowsTheScreenUsed)
{
    const ClearCase cases[] = {
        // Ten full rows, the prompt and the typed choice, and the row the
        // Enter left the cursor on.
        {"the menu at 80 columns",
         {true, 80, 24},
         "2\n",
         true,
         [](ScriptedConsole&) { show_menu(); },
         terminal_clear(12, 24)},
        {"the menu at 120 columns",
         {true, 120, 30},
         "2\n",
         true,
         [](ScriptedConsole&) { show_menu(); },
         terminal_clear(12, 30)},
        {"a typed line longer than the width wraps onto a second row",
         {true, 80, 24},
         "1111111111111111111111111111111111111111111111111111111111111111111111111111111111"
         "111111111111111111\n",
         true,
         [](ScriptedConsole&) {
             write_text(">");
             read_number();
             clear_screen();
         },
         terminal_clear(3)},
        {"a typed tab moves the cursor, never past the last column",
         {true, 80, 24},
         "\t\t\t\t\t\t\t\t\t\t\t\t1\n",
         true,
         [](ScriptedConsole&) {
             read_number();
             clear_screen();
         },
         terminal_clear(2)},
        {"a row of exactly 80 then a line end is one row",
         {true, 80, 24},
         "",
         true,
         [](ScriptedConsole&) {
             write_text(xs(80));
             end_line();
             clear_screen();
         },
         terminal_clear(2)},
        {"the 81st character wraps at 80 columns",
         {true, 80, 24},
         "",
         true,
         [](ScriptedConsole&) {
             write_text(xs(81));
             clear_screen();
         },
         terminal_clear(2)},
        {"a clear in mid-row", {true, 80, 24}, "", true, seventy_then_clear, terminal_clear(1)},
        {"an empty screen still moves the cursor's row",
         {true, 80, 24},
         "",
         true,
         [](ScriptedConsole&) { clear_screen(); },
         terminal_clear(1)},
        {"the stars fill the window: all of it moves, and no more",
         {true, 80, 24},
         "",
         true,
         [](ScriptedConsole&) { fall_from_the_sky(); },
         terminal_clear(24)},
        {"the first screen's start is not known: the whole window moves",
         {true, 80, 24},
         "",
         false,
         [](ScriptedConsole&) {
             write_text("x");
             clear_screen();
         },
         terminal_clear(24)},
        {"a window made taller between clears",
         {true, 80, 24},
         "",
         true,
         [](ScriptedConsole& console) {
             console.resize(80, 40);
             for (int row = 0; row < 50; ++row) {
                 write_text("x");
                 end_line();
             }
             clear_screen();
         },
         terminal_clear(40, 40)},
        {"a pipe gets the clear as ever", {false, 80, 24}, "", true, seventy_then_clear, CLEAR},
        {"a terminal of unknown height gets the plain clear",
         {true, 80, 0},
         "",
         true,
         seventy_then_clear,
         CLEAR},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedConsole console(c.typed, c.screen);
        if (c.after_a_clear) {
            clear_screen();
        }
        c.run(console);
        const std::string written = console.written();
        ASSERT_GE(written.size(), c.clear.size());
        EXPECT_EQ(written.substr(written.size() - c.clear.size()), c.clear);
        // On a terminal the clear is one write of its own.
        if (c.screen.terminal) {
            EXPECT_EQ(console.writes().back(), c.clear);
        }
    }
}

} // namespace
