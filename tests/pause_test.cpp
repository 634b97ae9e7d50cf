// Which pauses a screen runs, told by the pause's own step counter: each
// screen is run inside this process on typed text of our choosing.
#include "console/console.h"
#include "exercises/exercises.h"
#include "menu/menu.h"
#include "support/end_program_unwinds.h"
#include "support/scripted_console.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The steps are the sum over the pauses one run makes. The name also becomes the test's suffix, so
// it must be unique and hold only letters, digits and underscores.
struct PausedScreen {
    const char* name;
    void (*screen)();
    std::string typed;
    std::uint32_t steps;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PausedScreen.
void PrintTo(const PausedScreen& run, std::ostream* out) { *out << run.name; }

class PausesOfAScreen : public testing::TestWithParam<PausedScreen> {};

TEST_P(PausesOfAScreen, RunExactlyTheirSteps)
{
    const ScriptedConsole console(GetParam().typed, ScriptedConsole::Output::dropped);
    // The counter is shared by the whole process and earlier rows may have raised it, so only the
    // difference is compared.
    const std::uint32_t before = pause_step_count;
    // A screen that runs out of input leaves by this exception, and its steps are still checked:
    // after 2 and -1 the exponents pause once for the negative power, then find no new power and
    // end before a result's pause.
    try {
        GetParam().screen();
    } catch (const ProgramEnded&) {
    }
    EXPECT_EQ(pause_step_count - before, GetParam().steps);
    EXPECT_EQ(pause_countdown, 0.0);
}

// A sum means a refused entry before the answer: x costs one invalid-input pause, then 1, 0 and 1
// lead to the result's pause.
INSTANTIATE_TEST_SUITE_P(
    Screens, PausesOfAScreen,
    testing::Values(
        PausedScreen{"two_zeros", practice_polynomials, "1\n-3\n2\n", PAUSE_RESULT},
        PausedScreen{"single_zero", practice_polynomials, "1\n2\n1\n", PAUSE_SINGLE_ZERO},
        PausedScreen{"negative_zero", practice_polynomials, "-2\n0\n0\n", PAUSE_SINGLE_ZERO},
        PausedScreen{"no_real_zeros", practice_polynomials, "1\n0\n1\n", PAUSE_RESULT},
        PausedScreen{"not_a_number_zeros", practice_polynomials, "0\n0\n5\n", PAUSE_RESULT},
        PausedScreen{"bad_coefficient", practice_polynomials, "x\n1\n0\n1\n",
                     PAUSE_INVALID_INPUT + PAUSE_RESULT},
        PausedScreen{"exponent", practice_exponents, "2\n10\n", PAUSE_RESULT},
        PausedScreen{"negative_power", practice_exponents, "2\n-1\n1\n",
                     PAUSE_INVALID_INPUT + PAUSE_RESULT},
        PausedScreen{"factorial", practice_factorials, "5\n", PAUSE_RESULT},
        PausedScreen{"negative_n", practice_factorials, "-5\n5\n",
                     PAUSE_INVALID_INPUT + PAUSE_RESULT},
        PausedScreen{"stars_have_no_pause", fall_from_the_sky, "", 0},
        PausedScreen{"invalid_choice", run_menu_loop, "7\n5\n", PAUSE_INVALID_INPUT},
        PausedScreen{"end_of_input_pauses_no_more", practice_exponents, "2\n-1\n",
                     PAUSE_INVALID_INPUT}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
