// Standard input and output in a web page. The program runs in a Web
// Worker, so that a busy pause never freezes the page; the page around it
// (web/) is the terminal: it shows what is written and does what a
// terminal's line discipline does with the keys, handing over one typed
// line at a time, and nothing at all for a Ctrl-D on an empty line.
//
// The worker's side (web/worker.js, where every message between the page
// and the worker is described) gathers the writes into one message a
// frame: a message for each of the falling stars' half a million single
// writes would take the page many times longer than a terminal takes to
// draw them.
//
// A read waits through Asyncify, which suspends the program until the page
// sends a line, rather than through a SharedArrayBuffer and Atomics.wait:
// those need a page served with cross-origin isolation headers, and the
// program must also run from a single file opened straight from a disk.
#include "console/console.h"
#include "console/descriptors.h"

#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The worker's side of the page (web/worker.js) keeps the typed lines.
EM_ASYNC_JS(int, wait_for_typed_text, (char* into, int room), {
    const typed = await Module.takeTypedText(room);
    HEAPU8.set(typed, into);
    return typed.length;
});

EM_JS(void, show_on_page, (const char* text, int size),
      { Module.showOnPage(HEAPU8.subarray(text, text + size)); });

EM_JS(void, post_held_screen, (bool reply), { Module.screenHeld(reply); });

EM_JS(void, post_parabola,
      (double a, const char* a_text, double b, const char* b_text, double c, const char* c_text,
       int zero_count, double first, const char* first_text, double second,
       const char* second_text),
      {
          Module.drawParabola(
              [ a, UTF8ToString(a_text), b, UTF8ToString(b_text), c, UTF8ToString(c_text) ],
              [ first, UTF8ToString(first_text), second, UTF8ToString(second_text) ].slice(
                  0, 2 * zero_count));
      });

// The page stops the worker once it hears that the program has ended; until
// then the program waits on nothing. Ending through exit would instead throw
// Emscripten's ExitStatus out of the read the program was resumed from, as
// a rejected promise that some engines report as an error however the
// worker handles it.
EM_ASYNC_JS(void, end_in_page, (), {
    Module.programEnded();
    await new Promise(function(){});
});

int at_most_int(std::size_t size) { return static_cast<int>(std::min<std::size_t>(size, INT_MAX)); }

// The writes, each of the stars' single ones among them, are gathered here
// before they are handed to the worker's side: a call out of the
// WebAssembly for each of half a million one-byte writes took a worker
// more time than the page takes to draw them. Whatever is gathered is
// handed over before the program waits, pauses, draws or ends, so that
// the page sees every write just as soon as before.
constexpr std::size_t GATHERED_AT_MOST = 4096;
char gathered[GATHERED_AT_MOST];
std::size_t gathered_size = 0;

void hand_over_the_writes()
{
    if (gathered_size > 0) {
        show_on_page(gathered, static_cast<int>(gathered_size));
        gathered_size = 0;
    }
}

} // namespace

// The page's terminal is exactly the console the screens were laid out for.
bool output_is_terminal() { return true; }
bool input_is_terminal() { return true; }
// Its 24 rows keep a history of their own.
constexpr int PAGE_ROWS = 24;
ConsoleSize console_size() { return {CONSOLE_WIDTH, PAGE_ROWS}; }

std::size_t read_input(char* into, std::size_t room)
{
    static bool ended = false;
    if (ended) {
        return 0;
    }
    hand_over_the_writes();
    const int got = wait_for_typed_text(into, at_most_int(room));
    ended = got == 0;
    return static_cast<std::size_t>(got);
}

bool write_output(const char* text, std::size_t size)
{
    while (size > 0) {
        if (gathered_size == GATHERED_AT_MOST) {
            hand_over_the_writes();
        }
        const std::size_t taken = std::min(size, GATHERED_AT_MOST - gathered_size);
        std::memcpy(gathered + gathered_size, text, taken);
        gathered_size += taken;
        text += taken;
        size -= taken;
    }
    return true;
}

void show_held_screen(HeldScreen held)
{
    hand_over_the_writes();
    post_held_screen(held == HeldScreen::reply_to_the_line);
}

// The page draws the curve from the very doubles the program computed, and
// labels it with the texts it wrote: nothing is parsed again.
void show_parabola(const ParabolaToDraw& parabola)
{
    const WrittenNumber none{0, ""};
    const WrittenNumber& first = parabola.zero_count > 0 ? parabola.zeros[0] : none;
    const WrittenNumber& second = parabola.zero_count > 1 ? parabola.zeros[1] : none;
    hand_over_the_writes();
    post_parabola(parabola.a.value, parabola.a.text, parabola.b.value, parabola.b.text,
                  parabola.c.value, parabola.c.text, parabola.zero_count, first.value, first.text,
                  second.value, second.text);
}

// The exit status is always 0: the page is told only that the program ended.
void end_program()
{
    flush_output();
    hand_over_the_writes();
    for (;;) {
        end_in_page();
    }
}
