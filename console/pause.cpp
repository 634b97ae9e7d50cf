// The pause that holds an answer on screen. It runs a countdown of plain
// steps at the processor's own speed; it neither sleeps nor reads a clock.
#include "console/console.h"

double pause_countdown = 0;
std::uint32_t pause_step_count = 0;

void busy_pause(std::uint32_t steps)
{
    std::uint32_t counter = pause_step_count;
    double countdown = steps;
    do {
        countdown -= 1;
        counter += 1;
    } while (countdown > 0);
    pause_countdown = countdown;
    pause_step_count = counter;
}
