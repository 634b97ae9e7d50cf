// For running whole screens quickly: each pause counts its steps without
// spending them, so that a run takes no longer than its computations.
#include "console/console.h"

double pause_countdown = 0;
std::uint32_t pause_step_count = 0;

void busy_pause(std::uint32_t steps)
{
    pause_step_count += steps;
    pause_countdown = 0;
}
