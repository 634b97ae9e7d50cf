// What the program writes, piece by piece, as a user's terminal receives it.
#pragma once

#include <string>

// The clear as a file or pipe gets it.
inline const std::string CLEAR = "\x1b[H\x1b[2J";
// The clear on a terminal: from the bottom row of a window so many rows
// high, the screen's rows pushed into the history, then home and erase.
inline std::string terminal_clear(int rows_moved, int window_rows = 24)
{
    return "\x1b[" + std::to_string(window_rows) + ";1H" +
           std::string(static_cast<std::size_t>(rows_moved), '\n') + "\x1b[H\x1b[J";
}
inline const std::string BELL = "\a";
inline const std::string INVALID = "Invalid input!\a";

// Ten rows of 80 columns, then the prompt; no line end anywhere.
// clang-format off
inline const std::string MENU =
    std::string(80, ' ') +
    std::string(38, '_') + "MENU" + std::string(38, '_') +
    std::string(80, ' ') +
    "|                          1.) To practice Exponents.                          |"
    "|                          2.) To practice Factorials.                         |"
    "|                          3.) To practice Polynomials.                        |"
    "|                          4.) To fall from the sky.                           |"
    "|                          5.) To Exit.                                        |"
    "|                                                                              |" +
    std::string(80, '-') + "Select an option:> ";
// clang-format on

// The questions, as they come through a pipe.
inline const std::string BASE = "Enter an integer for the base: ";
inline const std::string POWER = "Enter an integer for the power: ";
inline const std::string N = "Enter a positive integer: ";
inline const std::string COEFFICIENT_A = "I'm here to help you use the Quadratic Equation. \n\n"
                                         "Using the form ax^2 + bx + c ... \n"
                                         "Please enter your coefficient a.\n\n>";
inline const std::string COEFFICIENT_B = " Please enter your coefficient b.\n\n>";
inline const std::string COEFFICIENT_C = " Please enter your coefficient c.\n\n>";

// The falling stars: 999 groups of a star and 499 spaces, no line end.
inline const std::string STARS = [] {
    std::string stars;
    for (int i = 0; i < 999; ++i) {
        stars += "*" + std::string(499, ' ');
    }
    return stars;
}();

// The menu, the choice's clear, and what a screen wrote before the menu
// came back and 5 ended the run.
inline std::string menu_visit(const std::string& screen)
{
    return MENU + CLEAR + screen + MENU + CLEAR;
}
