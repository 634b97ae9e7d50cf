// The reader's grammar, its failures and the end of the input, the form of a
// written number, and the pause's step counter; run inside this process on
// text of our choosing.
#include "console/console.h"
#include "support/end_program_unwinds.h"
#include "support/scripted_console.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <variant>

namespace {

// Feeds scripted text to the two readers and checks both the outcome and the text left behind,
// since the menu and the exercises depend on where the next read starts. The table tests go
// through read_from, which turns one call into a value, Failed (the reader returned nothing) or
// Ended (the end of the input threw ProgramEnded). Doubles are compared bit by bit, and long
// entries against strtod on their whole text. The pause tests need no text: they work on the
// global step counter, which carries over from one test to the next.
struct Failed {};
struct Ended {};

// What one read gave, and what it left in the input.
template <typename Value> struct Read {
    std::variant<Value, Failed, Ended> outcome;
    std::string rest;
    std::string output;
};

// Holds one scripted console for the whole call, so the leftover input and the output are
// collected after the reader has returned or thrown. Value has to be named by the caller, because
// it cannot be deduced from the reader.
template <typename Value, typename Reader>
Read<Value> read_from(const std::string& text, Reader reader)
{
    ScriptedConsole console(text);
    // Starting as Failed means a reader that returns nothing needs no branch of its own; a value
    // or the end of the input overwrites it.
    Read<Value> read{Failed{}, {}, {}};
    try {
        if (const std::optional<Value> value = reader()) {
            read.outcome = *value;
        }
    } catch (const ProgramEnded&) {
        read.outcome = Ended{};
    }
    read.rest = console.rest();
    read.output = console.written();
    return read;
}

// Plain == would accept 0.0 where -0.0 is expected, so the case "-0" would not prove that the sign
// survives.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct IntegerCase {
    std::string text;
    // The alternatives stand in the same order as in Read, so the index alone tells whether two
    // outcomes are of one kind: 0 a value, 1 Failed, 2 Ended.
    std::variant<std::int32_t, Failed, Ended> outcome;
    const char* rest;
};

TEST(ReadInteger, FollowsTheGrammar)
{
    // The limits are reached in two ways. 2147483648 has ten significant digits and fails the
    // range test, while 12345678901 has eleven: the reader stops adding at 1234567890, which would
    // fit, so only the digit count rejects it. Leading zeros are not counted, which is why 5000 of
    // them before a 5 still give -5.
    const IntegerCase cases[] = {
        {"42\n", 42, "\n"},
        {" \t\r\v\f\n-17 x\n", -17, " x\n"},
        {"+5\n", 5, "\n"},
        {"007\n", 7, "\n"},
        {"0x1A\n", 0, "x1A\n"},
        {"42abc\n", 42, "abc\n"},
        {"3.5\n", 3, ".5\n"},
        {"2147483647\n", 2147483647, "\n"},
        {"-2147483648\n", std::numeric_limits<std::int32_t>::min(), "\n"},
        {"12", 12, ""},
        {"0000000000002147483647\n", 2147483647, "\n"},
        {"-" + std::string(5000, '0') + "5\n", -5, "\n"},
        // A failed read discards the rest of its own line and no more.
        {"2147483648\n9\n", Failed{}, "9\n"},
        {"-2147483649 5\n7\n", Failed{}, "7\n"},
        {"99999999999999999999999999999999\n1\n", Failed{}, "1\n"},
        {"12345678901\n1\n", Failed{}, "1\n"},
        {"1" + std::string(100000, '0') + "\n1\n", Failed{}, "1\n"},
        {"-\n1\n", Failed{}, "1\n"},
        {"+ 5\n1\n", Failed{}, "1\n"},
        {"abc 5\n6\n", Failed{}, "6\n"},
        {"\n\nx", Failed{}, ""},
        {"", Ended{}, ""},
        {" \n\t\r\n", Ended{}, ""},
    };
    for (const IntegerCase& c : cases) {
        // Some entries run to 100,000 characters, so a failure message shows only the first 60.
        SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 60)));
        const Read<std::int32_t> read = read_from<std::int32_t>(c.text, read_integer);
        EXPECT_EQ(read.outcome.index(), c.outcome.index());
        // std::get throws on the wrong alternative; a mismatch already reported by the index check
        // must not end the loop.
        if (c.outcome.index() == 0 && read.outcome.index() == 0) {
            EXPECT_EQ(std::get<0>(read.outcome), std::get<0>(c.outcome));
        }
        EXPECT_EQ(read.rest, c.rest);
    }
}

struct NumberCase {
    std::string text;
    std::variant<double, Failed, Ended> outcome;
    std::string rest;
};

TEST(ReadNumber, FollowsTheGrammar)
{
    // A zero is accepted with any exponent, as in 0e-400, because it has no significant digit;
    // 1e-400 has one and comes out as 0, so it fails. 1e-310 fails too, being below DBL_MIN though
    // a double can hold it roughly. In "2e" the newline is still unread when the exponent turns
    // out to be missing, so discarding the line takes that newline and leaves the next line whole.
    const NumberCase cases[] = {
        {"2\n", 2.0, "\n"},
        {"-3.5\n", -3.5, "\n"},
        {".5\n", 0.5, "\n"},
        {"5.\n", 5.0, "\n"},
        {"1e3\n", 1000.0, "\n"},
        {"2E-2\n", 0.02, "\n"},
        {"+1.5e+2\n", 150.0, "\n"},
        {"-0\n", -0.0, "\n"},
        {"0e-400\n", 0.0, "\n"},
        {"2.2250738585072014e-308\n", DBL_MIN, "\n"},
        {"1.7976931348623157e308\n", DBL_MAX, "\n"},
        {"1e0000000000000000000000003\n", 1000.0, "\n"},
        // An exponent whose digits wrap a 64-bit counter round to 1.
        {"1e18446744073709551617\n", Failed{}, ""},
        {"1e-18446744073709551617\n", Failed{}, ""},
        {"0.1000000000000000055511151231257827021181583404541015625000001\n", 0.1, "\n"},
        {"0x1A\n", 0.0, "x1A\n"},
        {"1.5.5\n", 1.5, ".5\n"},
        {"12 34\n", 12.0, " 34\n"},
        {"8", 8.0, ""},
        // Not numbers: the line goes with them.
        {"2e\n1\n", Failed{}, "1\n"},
        {"2e+\n1\n", Failed{}, "1\n"},
        {"2ex\nnext", Failed{}, "next"},
        {"7e\t5\n1\n", Failed{}, "1\n"},
        {"4e+x", Failed{}, ""},
        {"inf\n1\n", Failed{}, "1\n"},
        {"-inf\n", Failed{}, ""},
        {"nan\n", Failed{}, ""},
        {".\n", Failed{}, ""},
        {"-.e5\n", Failed{}, ""},
        {"e5\n", Failed{}, ""},
        {"1e400\n3\n", Failed{}, "3\n"},
        {"-1e400\n", Failed{}, ""},
        {"1e-310\n", Failed{}, ""},
        {"1e-400\n", Failed{}, ""},
        {std::string(400, '9') + "\n", Failed{}, ""},
        {"0." + std::string(400, '0') + "1\n", Failed{}, ""},
        {"", Ended{}, ""},
        {"\n \n", Ended{}, ""},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 60)));
        const Read<double> read = read_from<double>(c.text, read_number);
        EXPECT_EQ(read.outcome.index(), c.outcome.index());
        if (c.outcome.index() == 0 && read.outcome.index() == 0) {
            EXPECT_PRED2(same_bits, std::get<0>(read.outcome), std::get<0>(c.outcome));
        }
        EXPECT_EQ(read.rest, c.rest);
    }
}

// However long an entry, the reader keeps only a bounded part of it, and
// the value is still exactly the double that strtod makes of its whole text.
TEST(ReadNumber, RoundsALongEntryAsItsWholeText)
{
    // Exactly 1 + 2^-53, midway between 1 and the next double. Alone it rounds to the even
    // neighbour, 1; any non-zero digit further on must push it up.
    const std::string one_and_half_an_ulp =
        "1.00000000000000011102230246251565404236316680908203125";
    // Midway between 9007199254740992 and 9007199254740994. With 3000 zeros and a 1 after it there
    // are 3017 digits: 800 are kept, the 2217 dropped raise the exponent -3001 to -784, and the 1
    // standing for them makes it -785. The result must be the upper neighbour.
    const std::string two_to_the_53_and_one = "9007199254740993";
    // Longer than the 800 digits the reader keeps, so a digit placed after these zeros is one it
    // drops.
    const std::string zeros(3000, '0');
    // Halfway between the smallest normal double and the next, written out
    // whole, times 10^308: 768 significant digits, the most that any tie
    // between two doubles has.
    const std::string halfway_above_smallest_normal =
        "2."
        "2250738585072016301230556379556761525036124145730180130832287240495866476067594461920367"
        "9411688695321398552054903200090343478188441232557218436756334761702051817599892294139362"
        "9966742598285899994830148971433555578567693279306015978183162142425067962460785295885199"
        "2724935776883207324924799248168692322471659649343292587839501022509739575795105716007383"
        "4364573849432419299709217920738991976169431413149717326525502008499797367678374315520581"
        "8804439163810572367791175177756227497413804253387084478193655533073867420834526162513029"
        "4620227301090548200676540202015471120020281397001415752591234401773622442737124681517501"
        "8974555997865323425588621961151633592416795802960447706494647018477736093430045142168360"
        "701364747951396213837722826145437693412532098591327667236328125";
    struct LongCase {
        std::string text;
        // Stated by hand because strtod cannot decide it: it also returns a value for numbers
        // below DBL_MIN, which the reader refuses.
        bool accepted;
    };
    const LongCase cases[] = {
        // Ties, and the digit that breaks them thousands of digits in.
        {one_and_half_an_ulp, true},
        {one_and_half_an_ulp + zeros + "1", true},
        {halfway_above_smallest_normal + "e-308", true},
        {halfway_above_smallest_normal + zeros + "1e-308", true},
        {two_to_the_53_and_one + zeros + "e-3000", true},
        {two_to_the_53_and_one + zeros + "1e-3001", true},
        {"0.1000000000000000055511151231257827021181583404541015625" + zeros + "1", true},
        // Long whole parts and long fractions, scaled back by the exponent.
        {"1" + std::string(5000, '0') + "e-5000", true},
        {"0." + std::string(5000, '0') + "1e5001", true},
        {"0." + std::string(3000, '3'), true},
        {"-" + std::string(3000, '7') + "e-2990", true},
        {"0." + std::string(307, '0') + "22250738585072014" + zeros, true},
        {"0." + std::string(307, '0') + "22250738585072011" + zeros, false},
        // Exponents of thirty digits.
        {"1e" + std::string(30, '9'), false},
        {"1e-" + std::string(30, '9'), false},
        {"0e" + std::string(30, '9'), true},
        {"-0." + zeros + "e-" + std::string(30, '9'), true},
        {"0." + zeros + "1e" + std::string(29, '0') + "3001", true},
        {std::string(5000, '9') + "e-" + std::string(26, '0') + "4700", true},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 60)));
        // The added line shows how far the read went: a success stops before the newline, a
        // failure takes it.
        const Read<double> read = read_from<double>(c.text + "\nnext", read_number);
        EXPECT_EQ(read.rest, c.accepted ? "\nnext" : "next");
        if (!c.accepted) {
            EXPECT_TRUE(std::holds_alternative<Failed>(read.outcome));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<double>(read.outcome));
        EXPECT_PRED2(same_bits, std::get<double>(read.outcome),
                     std::strtod(c.text.c_str(), nullptr));
    }
}

// A successful read leaves the rest of its line, and the next read skips the space before its own
// entry. Discarding the line after a success would make the second read fail.
TEST(ReadNumber, TwoNumbersOnOneLineSatisfyTwoReads)
{
    const ScriptedConsole console("2 10\n");
    const std::optional<double> first = read_number();
    const std::optional<double> second = read_number();
    EXPECT_EQ(first, 2.0);
    EXPECT_EQ(second, 10.0);
}

TEST(ReadNumber, EndOfInputWritesOneLineEndAndEndsTheProgram)
{
    const Read<double> number = read_from<double>("  \n", read_number);
    EXPECT_TRUE(std::holds_alternative<Ended>(number.outcome));
    EXPECT_EQ(number.output, "\n");
    const Read<std::int32_t> integer = read_from<std::int32_t>("", read_integer);
    EXPECT_TRUE(std::holds_alternative<Ended>(integer.outcome));
    EXPECT_EQ(integer.output, "\n");
}

// A not-a-number of either sign reads the same: x86 gives 0/0 its sign bit
// set, ARM does not.
TEST(WriteNumber, WritesGeneralNotationAndOneNotANumber)
{
    const double quiet_nan = std::numeric_limits<double>::quiet_NaN();
    // General notation has six significant digits by default, so the seven of 3628800 call for an
    // exponent, as does 1e-5, whose exponent is below -4.
    const std::pair<double, const char*> cases[] = {
        {120, "120"},    {-2, "-2"},          {3628800, "3.6288e+06"}, {-0.0, "-0"},
        {1e-5, "1e-05"}, {-HUGE_VAL, "-inf"}, {quiet_nan, "nan"},      {-quiet_nan, "nan"}};
    for (const auto& [value, written] : cases) {
        ScriptedConsole console("");
        write_number(value);
        EXPECT_EQ(console.written(), written) << value;
    }
}

TEST(BusyPause, RunsExactlyItsStepsAndEndsAtZero)
{
    // Earlier pauses may have moved the counter, so only differences are checked; unsigned
    // subtraction keeps them right even across a wrap.
    const std::uint32_t before = pause_step_count;
    busy_pause(PAUSE_INVALID_INPUT);
    EXPECT_EQ(pause_step_count - before, PAUSE_INVALID_INPUT);
    EXPECT_EQ(pause_countdown, 0.0);
    busy_pause(1);
    EXPECT_EQ(pause_step_count - before, PAUSE_INVALID_INPUT + 1);
}

TEST(BusyPause, StepCounterWrapsAround)
{
    // Five steps from 4294967293 pass through 4294967294, 4294967295, 0 and 1 to 2. The countdown
    // is a separate double and still ends at 0.
    pause_step_count = std::numeric_limits<std::uint32_t>::max() - 2;
    busy_pause(5);
    EXPECT_EQ(pause_step_count, 2u);
    EXPECT_EQ(pause_countdown, 0.0);
}

} // namespace
