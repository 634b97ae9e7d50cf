#pragma once

#include <cstdint>

// Draws the menu, reads the user's choice and clears the screen.
std::int32_t show_menu();

// Sends the user to the chosen screen, again and again, until the choice
// to exit.
void run_menu_loop();
