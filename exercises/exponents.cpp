// Menu item 1: a base raised to a whole power by repeated multiplication.
#include "console/console.h"
#include "exercises/exercises.h"

#include <cmath>

namespace {

double ask_for_base()
{
    for (;;) {
        write_text("Enter an integer for the base: ");
        const std::optional<double> base = read_number();
        end_line();
        if (base) {
            return *base;
        }
        say_invalid_input();
        busy_pause(PAUSE_INVALID_INPUT);
        clear_screen();
    }
}

// A negative power is asked for again; the base already given stands.
double ask_for_power()
{
    for (;;) {
        write_text("Enter an integer for the power: ");
        const std::optional<double> power = read_number();
        if (power && *power >= 0) {
            return *power;
        }
        end_line();
        say_invalid_input();
        busy_pause(PAUSE_INVALID_INPUT);
        clear_screen();
    }
}

// Past this many multiplications the loop would keep the user waiting, and
// the library's pow answers instead.
constexpr double MOST_MULTIPLICATIONS = 1e7;

// Multiplies by the base as many times as the whole part of the power. Once
// the result is 0 or infinite, or the base is 1 or -1, the steps left can
// change only its sign, so their count settles it without running them.
double raise_to_whole_power(double base, double power)
{
    const double multiplications = std::floor(power);
    if (multiplications > MOST_MULTIPLICATIONS) {
        return std::pow(base, multiplications);
    }
    double result = 1;
    for (double done = 1; done <= multiplications; done += 1) {
        result *= base;
        if (result == 0 || std::isinf(result) || std::fabs(base) == 1) {
            const bool odd_steps_left = std::fmod(multiplications - done, 2) == 1;
            return std::signbit(base) && odd_steps_left ? -result : result;
        }
    }
    return result;
}

} // namespace

void practice_exponents()
{
    const double base = ask_for_base();
    const double power = ask_for_power();
    const double result = raise_to_whole_power(base, power);

    clear_screen();
    write_number(base);
    write_text("^");
    write_number(power);
    write_text(" equals ");
    write_number(result);
    end_line();
    end_line();
    busy_pause(PAUSE_RESULT);
    ring_bell();
    clear_screen();
}
