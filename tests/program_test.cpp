// The built program run through pipes, its output compared byte for byte.
#include "support/expected_screens.h"
#include "support/platform.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <set>
#include <string>

namespace {

struct Dialogue {
    const char* name;
    std::string typed;
    std::string written;
};

void PrintTo(const Dialogue& dialogue, std::ostream* out) { *out << dialogue.name; }

// Under qemu-user the pauses run 15 to 60 times slower than natively: a
// result's pause takes from 5 s to a minute, a single zero's four times as
// long, and the slowest target is ARM32. There each screen and each decision
// path runs once, on as few pauses as cover them: the menu's invalid entry
// (on a megabyte of digits, which also shows the reader's bound), its exit
// and the end of input; for the exponents an invalid base, an invalid power
// and an answer through the loop and its early exit, then an answer from the
// library's pow; for the factorials an invalid n and an answer through the
// loop to its infinite stop; for the quadratic an invalid coefficient before
// no real zeros, two zeros that need strict double arithmetic, a single zero
// that a fused multiply-add would lose, and both rows with a = 0, whose
// not-a-number each processor signs in its own way; and the stars. Rows that
// only vary a value on a path already taken are left to the native and
// Windows runs.
const std::set<std::string> ROWS_UNDER_EMULATION = {
    "megabyte_of_digits_at_the_menu", "exit", "end_of_input",
    // exponents
    "bad_base_and_power_then_early_exit", "minus_one_odd_beyond",
    // factorials
    "negative_then_first_infinite",
    // quadratic zeros
    "bad_a_then_no_real_zeros", "strict_double_overflow", "single_zero_needs_rounded_products",
    "a_zero_divides_by_zero", "zero_by_zero_twice",
    // falling stars
    "stars"};

bool emulated() { return std::getenv("ALGEBRA_PRACTICE_EMULATED") != nullptr; }

void expect_dialogue(const Dialogue& dialogue)
{
    if (emulated() && ROWS_UNDER_EMULATION.count(dialogue.name) == 0) {
        GTEST_SKIP() << "left to the native runs";
    }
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

// The two questions as they come through a pipe, where the typed answers
// are not echoed, then the answer on its own screen.
std::string exponent_screen(const std::string& answer)
{
    return BASE + "\n" + POWER + CLEAR + answer + "\n\n" + BELL + CLEAR;
}

Dialogue exponent(const char* name, const std::string& base, const std::string& power,
                  const std::string& answer)
{
    return {name, "1\n" + base + "\n" + power + "\n5\n", menu_visit(exponent_screen(answer))};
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
        // Once the product is 1 in size, 0 or infinite, the steps left settle
        // only its sign: an even and an odd count of them, before and beyond
        // the point where the library's pow takes over.
        exponent("overflow_keeps_sign_odd", "-2", "1025", "-2^1025 equals -inf"),
        exponent("overflow_keeps_sign_even", "-2", "1026", "-2^1026 equals inf"),
        exponent("underflow_keeps_sign", "-0.5", "2001", "-0.5^2001 equals -0"),
        exponent("underflow_keeps_sign_even", "-0.5", "2000", "-0.5^2000 equals 0"),
        exponent("negative_zero_base", "-0", "3", "-0^3 equals -0"),
        exponent("minus_one_once", "-1", "1", "-1^1 equals -1"),
        exponent("minus_one_even", "-1", "2", "-1^2 equals 1"),
        exponent("minus_one_odd_small", "-1", "3", "-1^3 equals -1"),
        exponent("minus_one_odd", "-1", "9999999", "-1^1e+07 equals -1"),
        exponent("minus_one_even_beyond", "-1", "100000000", "-1^1e+08 equals 1"),
        exponent("minus_one_odd_beyond", "-1", "100000001", "-1^1e+08 equals -1"),
        exponent("minus_one_huge_even", "-1", "9007199254740992", "-1^9.0072e+15 equals 1"),
        exponent("negative_zero_once", "-0", "1", "-0^1 equals -0"),
        exponent("negative_zero_even", "-0", "2", "-0^2 equals 0"),
        exponent("negative_zero_even_four", "-0", "4", "-0^4 equals 0"),
        exponent("negative_zero_even_beyond", "-0", "100000000", "-0^1e+08 equals 0"),
        exponent("negative_zero_odd_beyond", "-0", "100000001", "-0^1e+08 equals -0"),
        exponent("slow_growth", "1.0000001", "1e7", "1^1e+07 equals 2.71828"),
        exponent("huge_power", "2", "1e308", "2^1e+308 equals inf"),
        exponent("huge_power_of_fraction", "0.5", "1e18", "0.5^1e+18 equals 0"),
        exponent("both_on_one_line", "2 3", "", "2^3 equals 8"),
        Dialogue{"negative_power_asks_for_the_power_again", "1\n2\n-1\n3\n5\n",
                 menu_visit(BASE + "\n" + POWER + "\n" + INVALID + CLEAR + POWER + CLEAR +
                            "2^3 equals 8\n\n" + BELL + CLEAR)},
        Dialogue{"bad_power_is_answered_as_a_negative_one", "1\n2\n2e\n1e400\n3\n5\n",
                 menu_visit(BASE + "\n" + POWER + "\n" + INVALID + CLEAR + POWER + "\n" + INVALID +
                            CLEAR + POWER + CLEAR + "2^3 equals 8\n\n" + BELL + CLEAR)},
        Dialogue{"bad_base_and_power_then_early_exit", "1\nten\n-1\n-1\n2\n5\n",
                 menu_visit(BASE + "\n" + INVALID + CLEAR + BASE + "\n" + POWER + "\n" + INVALID +
                            CLEAR + POWER + CLEAR + "-1^2 equals 1\n\n" + BELL + CLEAR)},
        Dialogue{"bad_base_asks_for_the_base_again", "1\nten\n2\n3\n5\n",
                 menu_visit(BASE + "\n" + INVALID + CLEAR + exponent_screen("2^3 equals 8"))},
        Dialogue{"end_of_input_at_the_base", "1\n", MENU + CLEAR + BASE + "\n"},
        Dialogue{"end_of_input_at_the_power", "1\n2\n", MENU + CLEAR + BASE + "\n" + POWER + "\n"},
        Dialogue{"end_of_input_after_a_bad_power", "1\n2\n-",
                 MENU + CLEAR + BASE + "\n" + POWER + "\n" + INVALID + CLEAR + POWER + "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Factorials -------------------------------------------------------------

std::string factorial_screen(const std::string& answer)
{
    return N + CLEAR + answer + "\n\n" + BELL + CLEAR;
}

Dialogue factorial(const char* name, const std::string& n, const std::string& answer)
{
    return {name, "2\n" + n + "\n5\n", menu_visit(factorial_screen(answer))};
}

class FactorialDialogue : public testing::TestWithParam<Dialogue> {};
TEST_P(FactorialDialogue, WritesExactly) { expect_dialogue(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Program, FactorialDialogue,
    testing::Values(factorial("five", "5", "5! equals 120"), factorial("zero", "0", "0! equals 1"),
                    factorial("one", "1", "1! equals 1"),
                    factorial("fraction_cut_to_whole_part", "4.5", "4.5! equals 24"),
                    factorial("just_below_two", "1.99", "1.99! equals 1"),
                    factorial("ten_in_exponent_notation", "10", "10! equals 3.6288e+06"),
                    factorial("largest_finite", "170", "170! equals 7.25742e+306"),
                    factorial("first_infinite", "171", "171! equals inf"),
                    factorial("beyond_counting", "9007199254740993", "9.0072e+15! equals inf"),
                    factorial("largest_double", "1.7976931348623157e308",
                              "1.79769e+308! equals inf"),
                    Dialogue{"negative_asks_again_on_the_same_row", "2\n-2\n3\n5\n",
                             menu_visit(N + INVALID + CLEAR + factorial_screen("3! equals 6"))},
                    Dialogue{"bad_entries_answered_as_negative_ones", "2\nfive\n1e400\n.\n3\n5\n",
                             menu_visit(N + INVALID + CLEAR + N + INVALID + CLEAR + N + INVALID +
                                        CLEAR + factorial_screen("3! equals 6"))},
                    Dialogue{"negative_then_first_infinite", "2\n-2\n171\n5\n",
                             menu_visit(N + INVALID + CLEAR + factorial_screen("171! equals inf"))},
                    Dialogue{"end_of_input_at_n", "2\n", MENU + CLEAR + N + "\n"},
                    Dialogue{"end_of_input_after_a_negative_n", "2\n-1",
                             MENU + CLEAR + N + INVALID + CLEAR + N + "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Quadratic zeros --------------------------------------------------------

std::string quadratic_screen(const std::string& answer)
{
    return COEFFICIENT_A + CLEAR + COEFFICIENT_B + CLEAR + COEFFICIENT_C + CLEAR + answer + BELL +
           CLEAR;
}

Dialogue quadratic(const char* name, const std::string& coefficients, const std::string& answer)
{
    return {name, "3\n" + coefficients + "\n5\n", menu_visit(quadratic_screen(answer))};
}

class QuadraticDialogue : public testing::TestWithParam<Dialogue> {};
TEST_P(QuadraticDialogue, WritesExactly) { expect_dialogue(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Program, QuadraticDialogue,
    testing::Values(
        quadratic("two_zeros", "1\n-3\n2",
                  "You entered 1x^2 + -3x + 2 ...\n\nSo the zero's are (2,0) and (1,0)\n"),
        quadratic("single_zero", "1\n2\n1",
                  "You entered 1x^2 + 2x + 1 ...\n\nSo the zero is (-1,0)\n"),
        quadratic("single_zero_at_origin", "2\n0\n0",
                  "You entered 2x^2 + 0x + 0 ...\n\nSo the zero is (0,0)\n"),
        quadratic("no_real_zeros", "1\n0\n1", "No powers of i's!\n\n"),
        quadratic("plus_root_first", "-1\n0\n4",
                  "You entered -1x^2 + 0x + 4 ...\n\nSo the zero's are (-2,0) and (2,0)\n"),
        quadratic("fractions", "0.5\n-0.25\n-1",
                  "You entered 0.5x^2 + -0.25x + -1 ...\n\nSo the zero's are (1.68614,0) and "
                  "(-1.18614,0)\n"),
        quadratic("a_zero_divides_by_zero", "0\n2\n1",
                  "You entered 0x^2 + 2x + 1 ...\n\nSo the zero's are (nan,0) and (-inf,0)\n"),
        quadratic("discriminant_overflows_to_not_a_number", "1e200\n1e200\n1e200",
                  "No powers of i's!\n\n"),
        quadratic("negative_zero", "-2\n0\n0",
                  "You entered -2x^2 + 0x + 0 ...\n\nSo the zero is (-0,0)\n"),
        quadratic("zero_by_zero_twice", "0\n0\n5",
                  "You entered 0x^2 + 0x + 5 ...\n\nSo the zero's are (nan,0) and (nan,0)\n"),
        // Answers that hold only when every operation is rounded to double:
        // a fused multiply-add in the discriminant leaves it a hair below 0,
        // and a wider exponent range keeps b times b finite.
        quadratic("single_zero_needs_rounded_products", "3\n0.3\n0.0075",
                  "You entered 3x^2 + 0.3x + 0.0075 ...\n\nSo the zero is (-0.05,0)\n"),
        quadratic("single_zero_needs_rounded_products_too", "1\n0.3\n0.0225",
                  "You entered 1x^2 + 0.3x + 0.0225 ...\n\nSo the zero is (-0.15,0)\n"),
        quadratic("strict_double_overflow", "1\n1e200\n1",
                  "You entered 1x^2 + 1e+200x + 1 ...\n\nSo the zero's are (inf,0) and (-inf,0)\n"),
        quadratic("all_on_one_line", "1 -3 2",
                  "You entered 1x^2 + -3x + 2 ...\n\nSo the zero's are (2,0) and (1,0)\n"),
        Dialogue{"bad_a_then_no_real_zeros", "3\nx\n1\n0\n1\n5\n",
                 menu_visit(COEFFICIENT_A + INVALID + CLEAR +
                            quadratic_screen("No powers of i's!\n\n"))},
        Dialogue{"bad_a_brings_back_its_whole_screen", "3\nx\n1\n2\n1\n5\n",
                 menu_visit(
                     COEFFICIENT_A + INVALID + CLEAR +
                     quadratic_screen("You entered 1x^2 + 2x + 1 ...\n\nSo the zero is (-1,0)\n"))},
        Dialogue{
            "bad_b_and_c_bring_back_their_screens", "3\n1\n2e+\n2\ninf\n1\n5\n",
            menu_visit(COEFFICIENT_A + CLEAR + COEFFICIENT_B + INVALID + CLEAR + COEFFICIENT_B +
                       CLEAR + COEFFICIENT_C + INVALID + CLEAR + COEFFICIENT_C + CLEAR +
                       "You entered 1x^2 + 2x + 1 ...\n\nSo the zero is (-1,0)\n" + BELL + CLEAR)},
        Dialogue{"end_of_input_at_c", "3\n1\n2\n",
                 MENU + CLEAR + COEFFICIENT_A + CLEAR + COEFFICIENT_B + CLEAR + COEFFICIENT_C +
                     "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Falling stars ----------------------------------------------------------

TEST(FallingStars, WritesNineHundredNinetyNineStarsThenTheBellAndTheClear)
{
    expect_dialogue({"stars", "4\n5\n", menu_visit(STARS + BELL + CLEAR)});
}

// ---- Hostile input ----------------------------------------------------------

std::string repeated(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

const std::string MEGABYTE_OF_X(1 << 20, 'x');
const std::string MEGABYTE_OF_9(1 << 20, '9');

class HostileInput : public testing::TestWithParam<Dialogue> {};
TEST_P(HostileInput, IsAnsweredAndTheRunEndsAtTheEndOfInput) { expect_dialogue(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Program, HostileInput,
    testing::Values(
        Dialogue{"control_bytes", "\x01\x02\x03\x1b[A\x7f\b\n5\n", INVALID_CHOICE + MENU + CLEAR},
        Dialogue{"nul_bytes", std::string("\0\0\0\n\0", 5) + "1\n",
                 INVALID_CHOICE + INVALID_CHOICE + MENU + "\n"},
        Dialogue{"bytes_above_127", "\xff\xfe\xc3\xa9\x80\n5\n", INVALID_CHOICE + MENU + CLEAR},
        Dialogue{"carriage_returns", "1\r\n2\r\n10\r\n5\r\n",
                 menu_visit(exponent_screen("2^10 equals 1024"))},
        Dialogue{"megabyte_line_at_the_base", "1\n" + MEGABYTE_OF_X + "\n2\n3\n5\n",
                 menu_visit(BASE + "\n" + INVALID + CLEAR + exponent_screen("2^3 equals 8"))},
        Dialogue{"megabyte_of_digits_at_the_menu", MEGABYTE_OF_9 + "\n5\n",
                 INVALID_CHOICE + MENU + CLEAR},
        Dialogue{"megabyte_of_digits_as_n", "2\n" + MEGABYTE_OF_9 + "\n3\n5\n",
                 menu_visit(N + INVALID + CLEAR + factorial_screen("3! equals 6"))},
        Dialogue{"thousands_of_leading_zeros", std::string(5000, '0') + "5\n", MENU + CLEAR},
        Dialogue{"thousands_of_digits",
                 "1\n" + std::string(4000, '0') + "2\n1" + std::string(3000, '0') + "\n3\n5\n",
                 menu_visit(BASE + "\n" + POWER + "\n" + INVALID + CLEAR + POWER + CLEAR +
                            "2^3 equals 8\n\n" + BELL + CLEAR)},
        Dialogue{"no_final_line_end", "1\n2\n3",
                 MENU + CLEAR + exponent_screen("2^3 equals 8") + MENU + "\n"},
        // Every bad line is answered once, with one pause, and no more.
        Dialogue{"hundreds_of_bad_lines", repeated("no\n", 200) + "5\n",
                 repeated(INVALID_CHOICE, 200) + MENU + CLEAR}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A reader that goes away ------------------------------------------------

// Input that would keep the program busy for minutes if it ran on.
const std::string LONG_SESSION = repeated("1\n2\n10\n", 500) + "5\n";

TEST(ClosedOutput, EndsTheProgramThroughTheSignal)
{
    const ProgramRun run = run_program(LONG_SESSION, {{}, true, false});
    EXPECT_TRUE(run.signal == SIGPIPE || run.exit_status == 0);
    EXPECT_EQ(run.errors, "");
}

TEST(ClosedOutput, EndsTheProgramWhenTheSignalIsIgnored)
{
    const ProgramRun run = run_program(LONG_SESSION, {{}, true, true});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.errors, "");
}

} // namespace
