// How a timeline names what a person sees: the bell and the clear by name,
// the menu as one thing, and other text quoted with its line ends and
// control bytes spelled out.
#pragma once

#include <string>

std::string quoted(const std::string& text);

// The tokens for a run of written text, e.g. "5! equals 120\n" bell clear.
std::string text_tokens(const std::string& text);

// Adds a token to a line of them, a space apart.
void add_token(std::string& line, const std::string& token);

// The text with each terminal clear written as a file or pipe gets it.
std::string with_plain_clears(const std::string& text);
