// Menu item 2: the factorial of a number by repeated multiplication.
#include "console/console.h"
#include "exercises/exercises.h"

#include <cmath>

namespace {

// A negative n brings the whole question back, the message standing right
// after the entry.
double ask_for_n()
{
    for (;;) {
        write_text("Enter a positive integer: ");
        const std::optional<double> n = read_number();
        if (n && *n >= 0) {
            return *n;
        }
        say_invalid_input();
        busy_pause(PAUSE_INVALID_INPUT);
        clear_screen();
    }
}

// The factorial of the whole part of n. Once the product is infinite no
// later factor can change it, so the loop stops there: from 171 on, n of
// any size is answered at once.
double factorial(double n)
{
    double result = 1;
    for (double counter = 1; counter <= n && !std::isinf(result); counter += 1) {
        result *= counter;
    }
    return result;
}

} // namespace

void practice_factorials()
{
    const double n = ask_for_n();
    const double result = factorial(n);

    clear_screen();
    write_number(n);
    write_text("!");
    write_text(" equals ");
    write_number(result);
    end_line();
    end_line();
    busy_pause(PAUSE_RESULT);
    ring_bell();
    clear_screen();
}
