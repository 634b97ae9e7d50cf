#pragma once

#include "console/console.h"

#include <cfloat>
#include <limits>

// Every answer must be the same on every processor: IEEE doubles, each
// operation rounded to double as it is done. A target that computes in
// wider registers (the x87 unit of 32-bit x86 without SSE) would show other
// zeros and powers, so it does not build at all.
static_assert(std::numeric_limits<double>::is_iec559, "doubles must be IEEE 754");
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must round to double at each operation");

// Each screen is entered with a cleared screen and leaves it cleared.
void practice_exponents();
void practice_factorials();
void practice_polynomials();
void fall_from_the_sky();

// "Invalid input!" and the bell: the program's answer to an entry that the
// menu or an exercise cannot use.
inline void say_invalid_input()
{
    write_text("Invalid input!");
    ring_bell();
}
