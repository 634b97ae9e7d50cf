// Runs the built program as a user would from a shell: its standard input,
// output and error are pipes, and what it writes is kept byte for byte.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
    std::string output;
    std::string errors;
    int exit_status = -1; // -1 when it did not exit by itself
    int signal = 0;       // the signal that ended it, if any
};

struct RunOptions {
    std::vector<std::string> arguments;
    // Close the output pipe's reading end at once, as a pager that quits
    // would; with sigpipe_ignored the program gets write errors instead of
    // the signal.
    bool output_closed = false;
    bool sigpipe_ignored = false;
};

ProgramRun run_program(const std::string& input, const RunOptions& options = {});

// The program's command words: the built executable, or what the
// environment names in ALGEBRA_PRACTICE_COMMAND (words separated by ';').
std::vector<std::string> program_command();
