// What legitimately differs when the program runs on another platform,
// undone in one place so that every other byte can be compared.
#pragma once

#include <string>

std::string platform_neutral(std::string text);
