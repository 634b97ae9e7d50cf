// Menu item 3: the real zeros of ax^2 + bx + c by the quadratic formula,
// shown as points on the x-axis. Every coefficient is accepted, 0 included;
// a division by zero shows as the infinite or not-a-number zero it gives.
// Where the console can draw, the answer's curve is drawn with its text.
#include "console/console.h"
#include "exercises/exercises.h"

#include <cmath>
#include <string_view>

namespace {

enum class Introduction { shown, omitted };

// Each coefficient has a screen of its own; a line that holds no number
// brings that screen back from its first line.
double ask_for_coefficient(Introduction introduction, std::string_view question)
{
    for (;;) {
        if (introduction == Introduction::shown) {
            write_text("I'm here to help you use the Quadratic Equation. ");
            end_line();
            end_line();
            write_text("Using the form ax^2 + bx + c ... ");
            end_line();
        }
        write_text(question);
        end_line();
        end_line();
        write_text(">");
        const std::optional<double> coefficient = read_number();
        if (coefficient) {
            clear_screen();
            return *coefficient;
        }
        say_invalid_input();
        busy_pause(PAUSE_INVALID_INPUT);
        clear_screen();
    }
}

void write_point_on_x_axis(double x)
{
    write_text("(");
    write_number(x);
    write_text(",");
    write_text("0");
    write_text(")");
}

} // namespace

void practice_polynomials()
{
    const double a = ask_for_coefficient(Introduction::shown, "Please enter your coefficient a.");
    const double b =
        ask_for_coefficient(Introduction::omitted, " Please enter your coefficient b.");
    const double c =
        ask_for_coefficient(Introduction::omitted, " Please enter your coefficient c.");

    const double discriminant = b * b - (c * a) * 4;
    if (discriminant < 0 || std::isnan(discriminant)) {
        write_text("No powers of i's!");
        end_line();
        end_line();
        draw_parabola(a, b, c, {});
        busy_pause(PAUSE_RESULT);
    } else {
        const double root = std::sqrt(discriminant);
        const double first_zero = (-b + root) / (2 * a);
        const double second_zero = (-b - root) / (2 * a);

        write_text("You entered ");
        write_number(a);
        write_text("x^2 + ");
        write_number(b);
        write_text("x + ");
        write_number(c);
        write_text(" ...");
        end_line();
        end_line();
        if (first_zero == second_zero) {
            write_text("So the zero is ");
            write_point_on_x_axis(first_zero);
            end_line();
            draw_parabola(a, b, c, {first_zero});
            busy_pause(PAUSE_SINGLE_ZERO);
        } else {
            write_text("So the zero's are ");
            write_point_on_x_axis(first_zero);
            write_text(" and ");
            write_point_on_x_axis(second_zero);
            end_line();
            draw_parabola(a, b, c, {first_zero, second_zero});
            busy_pause(PAUSE_RESULT);
        }
    }
    ring_bell();
    clear_screen();
}
