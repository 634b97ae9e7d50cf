// Each screen as a person meets it: what is written, when it is sent on,
// how long it is held, when the bell rings and the screen clears, and when
// the program waits for the keyboard. Run inside this process, once on a
// terminal, which shows each piece where it is written, and once with output
// held as through a pipe, so a missing flush shows as a text that is never
// sent before the wait or the pause after it.
#include "console/descriptors.h"
#include "exercises/exercises.h"
#include "menu/menu.h"
#include "support/expected_screens.h"
#include "support/recorded_console.h"
#include "support/timeline_tokens.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct Timeline {
    const char* name;
    void (*screen)();
    std::vector<std::string> typed;
    std::string expected;
};

void PrintTo(const Timeline& timeline, std::ostream* out) { *out << timeline.name; }

std::string tokens(std::initializer_list<std::string> pieces)
{
    std::string line;
    for (const std::string& piece : pieces) {
        add_token(line, piece);
    }
    return line;
}

std::string typed(const std::string& line) { return "typed(\"" + line + "\")"; }

const std::string BASE_ASKED = R"("Enter an integer for the base: " flush)";
const std::string POWER_ASKED = R"("Enter an integer for the power: " flush)";
const std::string N_ASKED = R"("Enter a positive integer: " flush)";
const std::string COEFFICIENT_A_ASKED =
    R"("I'm here to help you use the Quadratic Equation. \n" flush)"
    R"( "\n" flush "Using the form ax^2 + bx + c ... \n" flush)"
    R"( "Please enter your coefficient a.\n" flush "\n" flush ">" flush)";
const std::string COEFFICIENT_B_ASKED =
    R"(" Please enter your coefficient b.\n" flush "\n" flush ">" flush)";
const std::string COEFFICIENT_C_ASKED =
    R"(" Please enter your coefficient c.\n" flush "\n" flush ">" flush)";

// The message and the bell are held for the pause before the screen clears.
const std::string INVALID_HELD = R"("Invalid input!" bell pause(PAUSE_INVALID_INPUT) clear)";

// An answer is sent at each of its line ends, held, and only then does the
// bell ring and the screen clear for the menu.
std::string answer_held(const std::string& answer)
{
    return tokens(
        {"clear", "\"" + answer + R"(\n" flush "\n" flush pause(PAUSE_RESULT) bell clear)"});
}

std::string zeros_held(const std::string& echo, const std::string& zeros, const std::string& drawn,
                       const char* pause)
{
    return tokens({"\"" + echo + R"(\n" flush "\n" flush)", "\"" + zeros + R"(\n" flush)",
                   "drawn(" + drawn + ")", std::string("pause(") + pause + ")", "bell clear"});
}

// The stars are more than a buffer holds: each full buffer goes out as the
// next piece arrives, and the last part waits with the bell and the clear.
std::string stars_sent_as_the_buffer_fills()
{
    const std::string held = STARS + BELL + CLEAR;
    std::string line;
    std::size_t at = 0;
    for (; held.size() - at > OUTPUT_BUFFER_SIZE; at += OUTPUT_BUFFER_SIZE) {
        add_token(line, quoted(held.substr(at, OUTPUT_BUFFER_SIZE)) + " flush");
    }
    add_token(line, text_tokens(held.substr(at)));
    return line;
}

class ScreenTimeline : public testing::TestWithParam<Timeline> {};

TEST_P(ScreenTimeline, HappensInThisOrder)
{
    EXPECT_EQ(record_timeline(GetParam().screen, GetParam().typed), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenTimeline,
    testing::Values(
        // ---- The menu
        Timeline{"choice_out_of_range",
                 run_menu_loop,
                 {"7", "5"},
                 tokens({"menu flush", typed("7"), R"(clear "Invalid input!" bell "\n" flush)",
                         "pause(PAUSE_INVALID_INPUT) clear menu flush", typed("5"), "clear"})},
        Timeline{"choice_no_number",
                 run_menu_loop,
                 {"seven", "5"},
                 tokens({"menu flush", typed("seven"), R"(clear "Invalid input!" bell "\n" flush)",
                         "pause(PAUSE_INVALID_INPUT) clear menu flush", typed("5"), "clear"})},
        Timeline{"end_of_input_at_the_menu",
                 run_menu_loop,
                 {},
                 R"(menu flush end_of_input "\n" flush program_ended)"},
        // ---- Exponents
        Timeline{"exponent",
                 practice_exponents,
                 {"2", "10"},
                 tokens({BASE_ASKED, typed("2"), R"("\n" flush)", POWER_ASKED, typed("10"),
                         answer_held("2^10 equals 1024")})},
        Timeline{"negative_power",
                 practice_exponents,
                 {"2", "-1", "3"},
                 tokens({BASE_ASKED, typed("2"), R"("\n" flush)", POWER_ASKED, typed("-1"),
                         R"("\n" flush)", INVALID_HELD, POWER_ASKED, typed("3"),
                         answer_held("2^3 equals 8")})},
        Timeline{"power_no_number",
                 practice_exponents,
                 {"2", "2e", "3"},
                 tokens({BASE_ASKED, typed("2"), R"("\n" flush)", POWER_ASKED, typed("2e"),
                         R"("\n" flush)", INVALID_HELD, POWER_ASKED, typed("3"),
                         answer_held("2^3 equals 8")})},
        Timeline{
            "base_no_number",
            practice_exponents,
            {"ten", "2", "3"},
            tokens({BASE_ASKED, typed("ten"), R"("\n" flush)", INVALID_HELD, BASE_ASKED, typed("2"),
                    R"("\n" flush)", POWER_ASKED, typed("3"), answer_held("2^3 equals 8")})},
        // ---- Factorials
        Timeline{"factorial",
                 practice_factorials,
                 {"5"},
                 tokens({N_ASKED, typed("5"), answer_held("5! equals 120")})},
        Timeline{"negative_n",
                 practice_factorials,
                 {"-2", "3"},
                 tokens({N_ASKED, typed("-2"), INVALID_HELD, N_ASKED, typed("3"),
                         answer_held("3! equals 6")})},
        Timeline{"n_no_number",
                 practice_factorials,
                 {"five", "3"},
                 tokens({N_ASKED, typed("five"), INVALID_HELD, N_ASKED, typed("3"),
                         answer_held("3! equals 6")})},
        Timeline{"end_of_input_at_n",
                 practice_factorials,
                 {},
                 tokens({N_ASKED, R"(end_of_input "\n" flush program_ended)"})},
        // ---- Quadratic zeros
        Timeline{"two_zeros",
                 practice_polynomials,
                 {"1", "-3", "2"},
                 tokens({COEFFICIENT_A_ASKED, typed("1"), "clear", COEFFICIENT_B_ASKED, typed("-3"),
                         "clear", COEFFICIENT_C_ASKED, typed("2"), "clear",
                         zeros_held("You entered 1x^2 + -3x + 2 ...",
                                    "So the zero's are (2,0) and (1,0)", "a=1 b=-3 c=2 zeros=2,1",
                                    "PAUSE_RESULT")})},
        Timeline{"single_zero_is_held_longer",
                 practice_polynomials,
                 {"1", "2", "1"},
                 tokens({COEFFICIENT_A_ASKED, typed("1"), "clear", COEFFICIENT_B_ASKED, typed("2"),
                         "clear", COEFFICIENT_C_ASKED, typed("1"), "clear",
                         zeros_held("You entered 1x^2 + 2x + 1 ...", "So the zero is (-1,0)",
                                    "a=1 b=2 c=1 zeros=-1", "PAUSE_SINGLE_ZERO")})},
        Timeline{
            "no_real_zeros",
            practice_polynomials,
            {"1", "0", "1"},
            tokens(
                {COEFFICIENT_A_ASKED, typed("1"), "clear", COEFFICIENT_B_ASKED, typed("0"), "clear",
                 COEFFICIENT_C_ASKED, typed("1"), "clear",
                 R"("No powers of i's!\n" flush "\n" flush drawn(a=1 b=0 c=1 zeros=) pause(PAUSE_RESULT))"
                 " bell clear"})},
        Timeline{"a_line_drawn_with_its_zeros_as_written",
                 practice_polynomials,
                 {"0", "2", "1"},
                 tokens({COEFFICIENT_A_ASKED, typed("0"), "clear", COEFFICIENT_B_ASKED, typed("2"),
                         "clear", COEFFICIENT_C_ASKED, typed("1"), "clear",
                         zeros_held("You entered 0x^2 + 2x + 1 ...",
                                    "So the zero's are (nan,0) and (-inf,0)",
                                    "a=0 b=2 c=1 zeros=nan,-inf", "PAUSE_RESULT")})},
        Timeline{"each_coefficient_no_number",
                 practice_polynomials,
                 {"a", "1", "b", "2", "c", "1"},
                 tokens({COEFFICIENT_A_ASKED, typed("a"), INVALID_HELD, COEFFICIENT_A_ASKED,
                         typed("1"), "clear", COEFFICIENT_B_ASKED, typed("b"), INVALID_HELD,
                         COEFFICIENT_B_ASKED, typed("2"), "clear", COEFFICIENT_C_ASKED, typed("c"),
                         INVALID_HELD, COEFFICIENT_C_ASKED, typed("1"), "clear",
                         zeros_held("You entered 1x^2 + 2x + 1 ...", "So the zero is (-1,0)",
                                    "a=1 b=2 c=1 zeros=-1", "PAUSE_SINGLE_ZERO")})},
        // ---- Falling stars: no pause, no flush of their own, then the bell.
        Timeline{"falling_stars", fall_from_the_sky, {}, stars_sent_as_the_buffer_fills()}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
