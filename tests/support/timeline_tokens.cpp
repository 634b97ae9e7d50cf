#include "timeline_tokens.h"

#include "expected_screens.h"

#include <cstdio>

std::string quoted(const std::string& text)
{
    std::string result = "\"";
    for (const char c : text) {
        if (c == '\n') {
            result += "\\n";
        } else if (c == '"' || c == '\\') {
            result += {'\\', c};
        } else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
            result += hex;
        } else {
            result += c;
        }
    }
    return result + "\"";
}

void add_token(std::string& line, const std::string& token)
{
    if (!token.empty()) {
        line += (line.empty() ? "" : " ") + token;
    }
}

std::string text_tokens(const std::string& text)
{
    std::string tokens;
    std::string plain;
    auto add_plain = [&] {
        if (!plain.empty()) {
            add_token(tokens, plain == MENU ? "menu" : quoted(plain));
            plain.clear();
        }
    };
    for (std::size_t at = 0; at < text.size();) {
        const bool bell = text.compare(at, BELL.size(), BELL) == 0;
        const bool clear = text.compare(at, CLEAR.size(), CLEAR) == 0;
        if (!bell && !clear) {
            plain += text[at++];
            continue;
        }
        add_plain();
        add_token(tokens, bell ? "bell" : "clear");
        at += bell ? BELL.size() : CLEAR.size();
    }
    add_plain();
    return tokens;
}
