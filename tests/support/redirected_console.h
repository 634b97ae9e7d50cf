// Points the program's console at buffers of a test's own for as long as
// it lives, and puts the real console back, cleared of any failure, after.
#pragma once

#include <iostream>
#include <streambuf>

class RedirectedConsole {
  public:
    RedirectedConsole(std::streambuf* input, std::streambuf* output)
        : old_input_(std::cin.rdbuf(input)), old_output_(std::cout.rdbuf(output))
    {
    }
    ~RedirectedConsole()
    {
        std::cin.rdbuf(old_input_);
        std::cout.rdbuf(old_output_);
        std::cin.clear();
        std::cout.clear();
    }
    RedirectedConsole(const RedirectedConsole&) = delete;
    RedirectedConsole& operator=(const RedirectedConsole&) = delete;

  private:
    std::streambuf* old_input_;
    std::streambuf* old_output_;
};
