// Reading the numbers the user types, a character at a time from one fixed
// buffer over standard input, by the program's own grammar rather than a
// library's extraction: every platform accepts exactly the same numbers,
// and a failed read leaves the input in a known place, the start of the
// next line.
#include "console/console.h"
#include "console/descriptors.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// ---- The typed characters ---------------------------------------------------

namespace {

char typed[INPUT_BUFFER_SIZE];
std::size_t typed_next = 0;
std::size_t typed_end = 0;

// Waits for more typed text; false once the input has ended.
bool take_more_typed()
{
    typed_next = 0;
    typed_end = read_input(typed, sizeof typed);
    if (typed_end == 0) {
        return false;
    }
    typed_text_echoed(typed, typed_end);
    return true;
}

} // namespace

int next_character()
{
    if (typed_next == typed_end && !take_more_typed()) {
        return END_OF_INPUT;
    }
    return static_cast<unsigned char>(typed[typed_next]);
}

void skip_character() { ++typed_next; }

// ---- The numbers --------------------------------------------------------------
//
// An entry may be endless (a script feeding digits forever), so the reader
// keeps a bounded part of it: an integer past ten significant digits is out
// of range whatever follows, and a number keeps its first KEPT_DIGITS
// significant digits, whether any digit dropped after them was non-zero,
// and a decimal exponent that the dropped whole digits, the leading zeros
// and the exponent written raise or lower. That is enough to round to
// exactly the double that the whole text names.

namespace {

// The most significant digits a signed 32-bit value can have.
constexpr int INTEGER_DIGITS = 10;
// A double is decided by at most 767 significant digits; one non-zero digit
// after the kept ones stands for all that were dropped.
constexpr std::size_t KEPT_DIGITS = 800;
// Far beyond any exponent that leaves a double finite and non-zero, and far
// below what the exponent's arithmetic can hold.
constexpr long long EXPONENT_LIMIT = 1'000'000'000;
constexpr long long EXPONENT_SHIFT_LIMIT = 1'000'000'000'000'000;

bool is_white_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Waits for the next entry. The end of the input ends the program: nobody
// is left to answer, and asking again would only spin.
void skip_to_entry()
{
    flush_output();
    while (is_white_space(next_character())) {
        skip_character();
    }
    if (next_character() == END_OF_INPUT) {
        end_line();
        end_program();
    }
}

// Returns "-", "+" or "", as written.
const char* take_sign()
{
    const int c = next_character();
    if (c != '+' && c != '-') {
        return "";
    }
    skip_character();
    return c == '-' ? "-" : "+";
}

// An entry that is no number takes the rest of its line with it, so that a
// bad line is answered once and the next question waits for new input
// instead of failing on what is left.
void discard_line()
{
    for (int c = next_character(); c != END_OF_INPUT; c = next_character()) {
        skip_character();
        if (c == '\n') {
            return;
        }
    }
}

// The significant digits of a number, as many as decide its double.
struct Significand {
    char digits[KEPT_DIGITS]; // from the first non-zero digit on
    std::size_t kept = 0;
    bool dropped_non_zero = false;
    long long exponent = 0; // the value is digits times ten to this
};

void shift_exponent(Significand& significand, long long by)
{
    significand.exponent =
        std::clamp(significand.exponent + by, -EXPONENT_SHIFT_LIMIT, EXPONENT_SHIFT_LIMIT);
}

// Returns whether there was at least one digit. A whole digit that is not
// kept multiplies the value by ten; a fraction digit that is kept, or a
// zero before the first significant one, divides it by ten.
bool take_significand_digits(Significand& significand, bool fraction)
{
    const long long per_dropped = fraction ? 0 : 1;
    const long long per_kept = fraction ? -1 : 0;
    long long shift = 0;
    bool any = false;
    for (int c = next_character(); is_digit(c); c = next_character()) {
        skip_character();
        any = true;
        if (significand.kept == 0 && c == '0') {
            shift += per_kept;
        } else if (significand.kept < KEPT_DIGITS) {
            significand.digits[significand.kept++] = static_cast<char>(c);
            shift += per_kept;
        } else {
            significand.dropped_non_zero = significand.dropped_non_zero || c != '0';
            shift += per_dropped;
        }
    }
    shift_exponent(significand, shift);
    return any;
}

// Returns the written exponent, held within EXPONENT_LIMIT, or nothing if
// no digit follows the sign.
std::optional<long long> take_exponent_digits()
{
    const bool negative = *take_sign() == '-';
    if (!is_digit(next_character())) {
        return std::nullopt;
    }
    long long exponent = 0;
    for (int c = next_character(); is_digit(c); c = next_character()) {
        skip_character();
        exponent = std::min(exponent * 10 + (c - '0'), EXPONENT_LIMIT);
    }
    return negative ? -exponent : exponent;
}

// Room for a sign, the kept digits, the one that stands for the dropped
// ones, and an exponent.
constexpr std::size_t DECIMAL_TEXT_SIZE = 1 + KEPT_DIGITS + 1 + 24;

// The kept digits in a form that strtod rounds just as it would the whole
// text: a final 1 stands for the non-zero digits that were dropped.
double decimal_value(const char* sign, const Significand& significand)
{
    const bool sticky = significand.dropped_non_zero;
    const long long exponent =
        std::clamp(significand.exponent - (sticky ? 1 : 0), -EXPONENT_LIMIT, EXPONENT_LIMIT);
    char text[DECIMAL_TEXT_SIZE];
    if (significand.kept == 0) {
        std::snprintf(text, sizeof text, "%s0", sign);
    } else {
        std::snprintf(text, sizeof text, "%s%.*s%se%lld", sign, static_cast<int>(significand.kept),
                      significand.digits, sticky ? "1" : "", exponent);
    }
    return std::strtod(text, nullptr);
}

} // namespace

std::optional<std::int32_t> read_integer()
{
    skip_to_entry();
    const bool negative = *take_sign() == '-';
    bool any = false;
    int significant = 0;
    long long value = 0;
    for (int c = next_character(); is_digit(c); c = next_character()) {
        skip_character();
        any = true;
        if ((significant > 0 || c != '0') && ++significant <= INTEGER_DIGITS) {
            value = value * 10 + (c - '0');
        }
    }
    if (!any) {
        discard_line();
        return std::nullopt;
    }
    value = negative ? -value : value;
    if (significant > INTEGER_DIGITS || value < INT32_MIN || value > INT32_MAX) {
        discard_line();
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<double> read_number()
{
    skip_to_entry();
    const char* const sign = take_sign();
    Significand significand;
    bool has_digits = take_significand_digits(significand, false);
    if (next_character() == '.') {
        skip_character();
        has_digits = take_significand_digits(significand, true) || has_digits;
    }
    if (!has_digits) {
        discard_line();
        return std::nullopt;
    }
    if (next_character() == 'e' || next_character() == 'E') {
        skip_character();
        const std::optional<long long> exponent = take_exponent_digits();
        if (!exponent) {
            discard_line();
            return std::nullopt;
        }
        shift_exponent(significand, *exponent);
    }
    const double value = decimal_value(sign, significand);
    // Too large for a double, or too small to keep a double's precision.
    if (std::isinf(value) || (significand.kept > 0 && std::fabs(value) < DBL_MIN)) {
        discard_line();
        return std::nullopt;
    }
    return value;
}
