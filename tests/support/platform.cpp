#include "platform.h"

#include "expected_screens.h"

#include <cstdlib>
#include <regex>

namespace {

bool testing_windows()
{
    const char* platform = std::getenv("ALGEBRA_PRACTICE_PLATFORM");
    return platform && std::string(platform) == "windows";
}

void replace_all(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

} // namespace

// On Windows: line ends are CR LF; a clear runs "cls", which writes nothing
// into a pipe; and the runtime may write exponents with three digits and
// infinities and not-a-number in its own words, with or without the sign
// that a not-a-number carries.
std::string platform_neutral(std::string text)
{
    if (!testing_windows()) {
        return text;
    }
    replace_all(text, "\r\n", "\n");
    replace_all(text, CLEAR, "");
    text = std::regex_replace(text, std::regex("e([+-])0(\\d\\d)"), "e$1$2");
    replace_all(text, "1.#INF", "inf");
    replace_all(text, "1.#QNAN", "nan");
    replace_all(text, "1.#IND", "nan");
    replace_all(text, "-nan", "nan");
    return text;
}
