// The pause that holds an answer on screen. It runs a countdown of plain
// steps at the processor's own speed; it neither sleeps nor reads a clock.
#include "console/console.h"
#include "console/descriptors.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

double pause_countdown = 0;
std::uint32_t pause_step_count = 0;

namespace {

// A function of its own, never folded into its caller, so that the
// WebAssembly build's warm-up runs the very code every pause runs.
[[gnu::noinline]] double count_down(double countdown, std::uint32_t& counter)
{
    do {
        countdown -= 1;
        counter += 1;
    } while (countdown > 0);
    return countdown;
}

} // namespace

#ifdef __EMSCRIPTEN__
// A JavaScript engine runs a WebAssembly function's first calls in a quick
// baseline tier, several times slower than the optimised code that later
// calls get; the call already running stays where it is. The first pause
// would last five times as long as every later one. So the countdown runs
// once, on values of its own, as soon as the program first waits for a
// line (web/worker.js; descriptors.cpp under Node.js), after its first menu
// is out rather than before it, and every pause, the first one included,
// runs the optimised code.
extern "C" EMSCRIPTEN_KEEPALIVE void warm_up_pauses()
{
    constexpr double WARM_UP_STEPS = 1 << 22;
    std::uint32_t counter = 0;
    count_down(WARM_UP_STEPS, counter);
}
#endif

// Whatever is to be seen during the pause is on the screen before it. Only
// "Invalid input!", the reply to a line that could not be used, is held
// for the shortest pause.
void busy_pause(std::uint32_t steps)
{
    show_held_screen(steps == PAUSE_INVALID_INPUT ? HeldScreen::reply_to_the_line
                                                  : HeldScreen::answer);
    std::uint32_t counter = pause_step_count;
    pause_countdown = count_down(steps, counter);
    pause_step_count = counter;
}
