// The pause compiled to WebAssembly: what one step costs in each of a run of
// pauses, after the warm-up that the page runs, the first pause included,
// since a JavaScript engine may run a function's first call in a slower
// tier than the later ones. Prints one line for each pause; built by the
// web preset, run under Node.js or in a browser page.
#include "console/console.h"
#include "console/descriptors.h"

#include <emscripten.h>

#include <cstdio>

// Nothing is shown here, so nothing is held back.
void show_held_screen(HeldScreen) {}

int main()
{
    // As the page's worker does once the program has loaded.
    warm_up_pauses();
    constexpr int PAUSES = 6;
    for (int pause = 1; pause <= PAUSES; ++pause) {
        const std::uint32_t before = pause_step_count;
        const double started = emscripten_get_now();
        busy_pause(PAUSE_INVALID_INPUT);
        const double milliseconds = emscripten_get_now() - started;
        const std::uint32_t steps = pause_step_count - before;
        std::printf("pause %d: %u steps in %.1f ms, %.3f ns a step\n", pause, steps, milliseconds,
                    milliseconds * 1e6 / steps);
    }
}
