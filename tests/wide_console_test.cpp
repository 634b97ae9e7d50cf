// The console's own row ends on a terminal wider than the screens' 80
// columns: where it sends them, where a row starts again, and that nothing
// changes on an 80-column or narrower terminal, on one whose width is not
// known, or off a terminal. Run inside this process on a scripted screen.
#include "console/console.h"
#include "menu/menu.h"
#include "support/expected_screens.h"
#include "support/scripted_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Screen = ScriptedConsole::Screen;

std::string xs(int count) { return std::string(static_cast<std::size_t>(count), 'x'); }

// One character to a call, so the row's end must be found from a column carried from one write to
// the next.
void write_singly(int count)
{
    for (int i = 0; i < count; ++i) {
        write_text("x");
    }
}

// `typed` is handed to the console before `run` writes, and `shown` is everything it must then
// have written, clears included.
struct WidthCase {
    const char* name;
    Screen screen;
    const char* typed;
    void (*run)(ScriptedConsole&);
    std::string shown;
};

// 81 columns is the narrowest width that gets row ends; 79 and 80 must pass the text through
// unchanged.
TEST(WideConsole, EndsEachRowWhereAnEightyColumnConsoleWraps)
{
    const auto hundred_singly = [](ScriptedConsole&) { write_singly(100); };
    const std::string wrapped_hundred = xs(80) + "\n" + xs(20);
    const WidthCase cases[] = {
        {"79 columns: too narrow to help", {true, 79}, "", hundred_singly, xs(100)},
        {"80 columns", {true, 80}, "", hundred_singly, xs(100)},
        {"81 columns", {true, 81}, "", hundred_singly, wrapped_hundred},
        {"120 columns", {true, 120}, "", hundred_singly, wrapped_hundred},
        {"200 columns", {true, 200}, "", hundred_singly, wrapped_hundred},
        {"width reported as 0 or not known", {true, 0}, "", hundred_singly, xs(100)},
        {"a pipe, whatever width is reported", {false, 120}, "", hundred_singly, xs(100)},
        {"a row of exactly 80, then a line end",
         {true, 120},
         "",
         [](ScriptedConsole&) {
             // The 80th character sends no line end by itself. If it did, end_line would add a
             // second one and leave an empty row.
             write_text(xs(80));
             end_line();
             write_text("y");
         },
         xs(80) + "\ny"},
        {"the bell takes no column",
         {true, 120},
         "",
         [](ScriptedConsole&) {
             // The full row's end is still owed when the bell rings, so it comes after the bell
             // and just before the y.
             write_text(xs(80));
             ring_bell();
             write_text("y");
         },
         xs(80) + "\a\ny"},
        {"a typed line ends the row",
         {true, 120},
         "5\n",
         [](ScriptedConsole&) {
             // 70 and 20 would pass column 80 together, but the typed line has already moved the
             // cursor to a new row.
             write_text(xs(70));
             read_number();
             write_text(xs(20));
         },
         xs(70) + xs(20)},
        {"a number typed ahead on the same line waits for nothing and ends no row",
         {true, 120},
         "5 6\n",
         [](ScriptedConsole&) {
             // The first read waits for the line and starts a new row. The second finds the 6
             // already there, so the count runs on from 75: five more fill the row, and the other
             // five follow the line end.
             write_text(xs(70));
             read_number();
             write_text(xs(75));
             read_number();
             write_text(xs(10));
         },
         xs(70) + xs(75) + xs(5) + "\n" + xs(5)},
        {"a clear in mid-row",
         {true, 120},
         "",
         [](ScriptedConsole&) {
             // The clear puts the column back to 0, so the 20 that follow need no row end.
             write_text(xs(70));
             clear_screen();
             write_text(xs(20));
         },
         xs(70) + terminal_clear(24) + xs(20)},
        {"narrowed to 80: followed from the next clear on",
         {true, 120},
         "",
         [](ScriptedConsole& console) {
             // The new width is not taken up at once: the ten still get a line end before them.
             // Only after the clear do 100 run on unbroken.
             write_text(xs(80));
             console.resize(80);
             write_text(xs(10));
             clear_screen();
             write_text(xs(100));
         },
         xs(80) + "\n" + xs(10) + terminal_clear(24) + xs(100)},
        {"widened to 120: followed from the next clear on",
         {true, 80},
         "",
         [](ScriptedConsole& console) {
             // Both runs are 100 long; only the one after the clear is split, into 80 and 20.
             write_text(xs(100));
             console.resize(120);
             clear_screen();
             write_text(xs(100));
         },
         xs(100) + terminal_clear(24) + xs(80) + "\n" + xs(20)},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and gone before the next, so `written` holds this case's output
        // alone.
        ScriptedConsole console(c.typed, c.screen);
        c.run(console);
        EXPECT_EQ(console.written(), c.shown);
    }
}

TEST(WideConsole, APieceAcrossTheEdgeIsStillOneWrite)
{
    ScriptedConsole console("", Screen{true, 120});
    write_text(xs(75));
    write_text("0123456789");
    // Five characters fill columns 76 to 80, and the line end goes inside the same piece instead
    // of splitting it in two.
    EXPECT_EQ(console.writes(), (std::vector<std::string>{xs(75), "01234\n56789"}));
}

// The menu's ten rows, each as at 80 columns, and its prompt at the start of
// the eleventh; every piece still its own write.
TEST(WideConsole, MenuKeepsItsRowsAndItsWrites)
{
    std::vector<std::string> at_80;
    {
        // The inner block ends this console before the 120-column one is made.
        ScriptedConsole console("5\n", Screen{true, 80});
        show_menu();
        at_80 = console.writes();
    }
    ScriptedConsole console("5\n", Screen{true, 120});
    show_menu();
    const std::vector<std::string> at_120 = console.writes();
    // Equal counts show that the row ends travel inside the menu's pieces and add no writes.
    ASSERT_EQ(at_120.size(), at_80.size());

    std::string rows;
    // The last slice starts at 720 and gets no line end here; the one before the prompt is added
    // in the comparison below.
    for (std::size_t at = 0; at < 800; at += 80) {
        rows += MENU.substr(at, 80) + (at + 80 < 800 ? "\n" : "");
    }
    EXPECT_EQ(console.written(), rows + "\n" + MENU.substr(800) + terminal_clear(24));
}

} // namespace
