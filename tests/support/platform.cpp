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

// On Windows: line ends are CR LF; a clear into a pipe writes nothing, since
// it clears a console through the console's own calls; and the runtime may
// write exponents with three digits and infinities in its own words. A
// not-a-number is the program's own "nan" everywhere, and is compared as
// it is.
std::string platform_neutral(std::string text)
{
    if (!testing_windows()) {
        return text;
    }
    replace_all(text, "\r\n", "\n");
    replace_all(text, CLEAR, "");
    text = std::regex_replace(text, std::regex("e([+-])0(\\d\\d)"), "e$1$2");
    replace_all(text, "1.#INF", "inf");
    return text;
}
