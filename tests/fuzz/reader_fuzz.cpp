// Fuzzes the two readers against the C library's own conversions. For any
// text, each read must either give exactly what strtoll or strtod gives for
// the characters it took, having taken the longest number the grammar
// allows and nothing after it; or fail, taking the rest of that one line and
// no more; or find only white space left and end the program.
#include "console/console.h"
#include "support/end_program_unwinds.h"
#include "support/scripted_console.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "reader fault: %s\n", what);
        std::abort();
    }
}

bool is_white_space(char c) { return std::strchr(" \t\n\r\v\f", c) != nullptr && c != '\0'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix of text that the grammar reads as a number, or npos
// when none does. An exponent letter must have digits after it.
std::size_t number_length(const std::string& text, bool integer)
{
    std::size_t at = 0;
    auto digits = [&] {
        const std::size_t start = at;
        while (at < text.size() && is_digit(text[at])) {
            ++at;
        }
        return at > start;
    };
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    bool any = digits();
    if (integer) {
        return any ? at : std::string::npos;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        any = digits() || any;
    }
    if (!any) {
        return std::string::npos;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        if (!digits()) {
            return std::string::npos;
        }
    }
    return at;
}

// What the C library makes of a number, if it is one the program accepts.
std::optional<double> accepted_value(const std::string& number, bool integer)
{
    errno = 0;
    if (integer) {
        const long long value = std::strtoll(number.c_str(), nullptr, 10);
        if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
            return std::nullopt;
        }
        return static_cast<double>(value);
    }
    const double value = std::strtod(number.c_str(), nullptr);
    if (std::isinf(value) || (value != 0 && std::fabs(value) < DBL_MIN)) {
        return std::nullopt;
    }
    if (value == 0 && number.substr(0, number.find_first_of("eE")).find_first_of("123456789") !=
                          std::string::npos) {
        return std::nullopt;
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    // The first byte picks, bit by bit, which reader each read uses.
    const unsigned kinds = data[0];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Each read runs on what the last one left: the program's whole input
    // is taken after it, to see where it stopped, and typed again.
    std::optional<ScriptedConsole> console;
    console.emplace(text);

    std::size_t before = 0;
    for (unsigned read = 0;; ++read) {
        const bool integer = (kinds >> (read % 8)) & 1;
        std::size_t entry = before;
        while (entry < text.size() && is_white_space(text[entry])) {
            ++entry;
        }
        const std::string rest = text.substr(entry);
        std::optional<double> value;
        try {
            if (integer) {
                if (const auto number = read_integer()) {
                    value = *number;
                }
            } else {
                value = read_number();
            }
        } catch (const ProgramEnded&) {
            require(entry == text.size(), "ended with an entry left");
            const std::string output = console->written();
            require(output.size() >= 1 && output.back() == '\n', "no line end at the end");
            break;
        }
        require(entry < text.size(), "returned at the end of the input");
        const std::string left = console->rest();
        const std::size_t after = text.size() - left.size();
        console.emplace(left);
        const std::size_t length = number_length(rest, integer);
        const std::optional<double> expected =
            length == std::string::npos ? std::nullopt
                                        : accepted_value(rest.substr(0, length), integer);
        if (expected) {
            require(value.has_value(), "failed on a number");
            require(after == entry + length, "took other than the whole number");
            require(std::memcmp(&*value, &*expected, sizeof(double)) == 0, "value differs");
        } else {
            require(!value.has_value(), "accepted what is no number");
            const std::size_t line_end = text.find('\n', entry);
            const std::size_t expected_after =
                line_end == std::string::npos ? text.size() : line_end + 1;
            require(after == expected_after, "did not take exactly the rest of the line");
        }
        before = after;
    }
    return 0;
}
