// The built program run through pipes, its output compared byte for byte.
#include "support/expected_screens.h"
#include "support/platform.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Dialogue {
    const char* name;
    std::string typed;
    std::string written;
};

void PrintTo(const Dialogue& dialogue, std::ostream* out) { *out << dialogue.name; }

void expect_dialogue(const Dialogue& dialogue)
{
    const ProgramRun run = run_program(dialogue.typed);
    EXPECT_EQ(platform_neutral(run.output), platform_neutral(dialogue.written));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.errors, "");
}

// ---- The menu ---------------------------------------------------------------

TEST(Menu, HasTenRowsOfEightyColumnsAndThePrompt)
{
    EXPECT_EQ(MENU.size(), 819u);
    EXPECT_EQ(MENU.find('\n'), std::string::npos);
}

const std::string INVALID_CHOICE = MENU + CLEAR + INVALID + "\n" + CLEAR;

class MenuDialogue : public testing::TestWithParam<Dialogue> {};
TEST_P(MenuDialogue, WritesExactly) { expect_dialogue(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Program, MenuDialogue,
    testing::Values(
        Dialogue{"exit", "5\n", MENU + CLEAR},
        Dialogue{"exit_after_white_space", " \t\n 05 \n", MENU + CLEAR},
        Dialogue{"choice_0", "0\n5\n", INVALID_CHOICE + MENU + CLEAR},
        Dialogue{"choice_6", "6\n5\n", INVALID_CHOICE + MENU + CLEAR},
        Dialogue{"choice_minus_1", "-1\n5\n", INVALID_CHOICE + MENU + CLEAR},
        Dialogue{"word", "exit\n5\n", INVALID_CHOICE + MENU + CLEAR},
        Dialogue{"beyond_32_bits", "4294967301\n5\n", INVALID_CHOICE + MENU + CLEAR},
        Dialogue{"bad_line_is_answered_once", "x y z\n5\n", INVALID_CHOICE + MENU + CLEAR},
        Dialogue{"two_bad_lines", "?\n-\n5\n", INVALID_CHOICE + INVALID_CHOICE + MENU + CLEAR},
        // What follows a number stays for the next read: "5" ends the run
        // even though it shares a line with "0".
        Dialogue{"rest_of_line_is_kept", "0 5\n", INVALID_CHOICE + MENU + CLEAR},
        Dialogue{"end_of_input", "", MENU + "\n"},
        Dialogue{"end_without_line_end", "0", INVALID_CHOICE + MENU + "\n"},
        Dialogue{"end_after_invalid", "9\n", INVALID_CHOICE + MENU + "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Program, IgnoresItsCommandLine)
{
    const ProgramRun run = run_program("5\n", {{"--help", "1", "-v"}});
    EXPECT_EQ(platform_neutral(run.output), platform_neutral(MENU + CLEAR));
    EXPECT_EQ(run.exit_status, 0);
}

// ---- Exponents --------------------------------------------------------------

const std::string BASE = "Enter an integer for the base: ";
const std::string POWER = "Enter an integer for the power: ";

// The two questions as they come through a pipe, where the typed answers
// are not echoed, then the answer on its own screen.
std::string exponent_screen(const std::string& answer)
{
    return BASE + "\n" + POWER + CLEAR + answer + "\n\n" + BELL + CLEAR;
}

Dialogue exponent(const char* name, const std::string& base, const std::string& power,
                  const std::string& answer)
{
    return {name, "1\n" + base + "\n" + power + "\n5\n", visit(exponent_screen(answer))};
}

class ExponentDialogue : public testing::TestWithParam<Dialogue> {};
TEST_P(ExponentDialogue, WritesExactly) { expect_dialogue(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Program, ExponentDialogue,
    testing::Values(
        exponent("two_to_the_ten", "2", "10", "2^10 equals 1024"),
        exponent("power_zero", "2", "0", "2^0 equals 1"),
        exponent("zero_to_the_zero", "0", "0", "0^0 equals 1"),
        exponent("power_below_one", "2", "0.5", "2^0.5 equals 1"),
        exponent("fraction_cut_to_whole_part", "2", "3.7", "2^3.7 equals 8"),
        exponent("negative_base", "-3", "3", "-3^3 equals -27"),
        exponent("fractional_base", "0.5", "2", "0.5^2 equals 0.25"),
        exponent("exponent_notation_in", "1e1", "2E0", "10^2 equals 100"),
        exponent("overflow", "10", "400", "10^400 equals inf"),
        exponent("overflow_keeps_sign_odd", "-2", "1025", "-2^1025 equals -inf"),
        exponent("overflow_keeps_sign_even", "-2", "1026", "-2^1026 equals inf"),
        exponent("underflow_keeps_sign", "-0.5", "2001", "-0.5^2001 equals -0"),
        exponent("negative_zero_base", "-0", "3", "-0^3 equals -0"),
        exponent("minus_one_huge_even", "-1", "9007199254740992", "-1^9.0072e+15 equals 1"),
        exponent("minus_one_odd", "-1", "9999999", "-1^1e+07 equals -1"),
        exponent("slow_growth", "1.0000001", "1e7", "1^1e+07 equals 2.71828"),
        exponent("huge_power", "2", "1e308", "2^1e+308 equals inf"),
        exponent("huge_power_of_fraction", "0.5", "1e18", "0.5^1e+18 equals 0"),
        exponent("both_on_one_line", "2 3", "", "2^3 equals 8"),
        Dialogue{"negative_power_asks_for_the_power_again", "1\n2\n-1\n3\n5\n",
                 visit(BASE + "\n" + POWER + "\n" + INVALID + CLEAR + POWER + CLEAR +
                       "2^3 equals 8\n\n" + BELL + CLEAR)},
        Dialogue{"bad_power_is_answered_as_a_negative_one", "1\n2\n2e\n1e400\n3\n5\n",
                 visit(BASE + "\n" + POWER + "\n" + INVALID + CLEAR + POWER + "\n" + INVALID +
                       CLEAR + POWER + CLEAR + "2^3 equals 8\n\n" + BELL + CLEAR)},
        Dialogue{"bad_base_asks_for_the_base_again", "1\nten\n2\n3\n5\n",
                 visit(BASE + "\n" + INVALID + CLEAR + exponent_screen("2^3 equals 8"))},
        Dialogue{"end_of_input_at_the_base", "1\n", MENU + CLEAR + BASE + "\n"},
        Dialogue{"end_of_input_at_the_power", "1\n2\n", MENU + CLEAR + BASE + "\n" + POWER + "\n"},
        Dialogue{"end_of_input_after_a_bad_power", "1\n2\n-",
                 MENU + CLEAR + BASE + "\n" + POWER + "\n" + INVALID + CLEAR + POWER + "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
