/*
 * Turns written text into a single line of tokens. text_tokens gathers plain characters until a
 * bell or a clear starts, puts the gathered run down as one token, then names the bell or clear
 * and steps past it. with_plain_clears uses the same terminal pattern to rewrite longer clears as
 * CLEAR.
 */
#include "timeline_tokens.h"

#include "expected_screens.h"

#include <cstdio>
#include <regex>

namespace {

// A terminal's clear moves the screen's rows into the history first.
const std::regex TERMINAL_CLEAR("\x1b\\[[0-9]+;1H\n*\x1b\\[H\x1b\\[J");

// How many characters of a clear, in either form, start the text at `at`.
std::size_t clear_length(const std::string& text, std::size_t at)
{
    if (text.compare(at, CLEAR.size(), CLEAR) == 0) {
        return CLEAR.size();
    }
    std::smatch found;
    // match_continuous ties the match to `at`; without it a clear further on would be found and
    // its length counted here.
    if (text[at] == '\x1b' &&
        std::regex_search(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), found,
                          TERMINAL_CLEAR, std::regex_constants::match_continuous)) {
        return static_cast<std::size_t>(found.length());
    }
    return 0;
}

} // namespace

std::string with_plain_clears(const std::string& text)
{
    return std::regex_replace(text, TERMINAL_CLEAR, CLEAR);
}

std::string quoted(const std::string& text)
{
    std::string result = "\"";
    for (const char c : text) {
        if (c == '\n') {
            result += "\\n";
        } else if (c == '"' || c == '\\') {
            result += {'\\', c};
        } else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
            // The casts matter where char is signed: byte 0xe9 must print as \xe9, not widen to
            // ffffffe9 and be cut off by the buffer.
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
            // Only a run equal to the whole of MENU gets the name; with one character more it is
            // quoted in full.
            add_token(tokens, plain == MENU ? "menu" : quoted(plain));
            plain.clear();
        }
    };
    for (std::size_t at = 0; at < text.size();) {
        const bool bell = text.compare(at, BELL.size(), BELL) == 0;
        const std::size_t clear = clear_length(text, at);
        if (!bell && clear == 0) {
            plain += text[at++];
            continue;
        }
        add_plain();
        add_token(tokens, bell ? "bell" : "clear");
        at += bell ? BELL.size() : clear;
    }
    // Text after the last bell or clear is still waiting in `plain`.
    add_plain();
    return tokens;
}
