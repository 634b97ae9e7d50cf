// The real program, as the other side of its terminal or pipe receives it:
// which texts go out in which write, each wait for the keyboard, and where
// the program holds the screen. strace records every write and read the
// program makes, with its time; a gap of far more than scheduling noise
// between two writes is a pause.
#include "support/expected_screens.h"
#include "support/timeline_tokens.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

enum class Link { terminal, pipe };
constexpr unsigned short ROWS = 24;
constexpr unsigned short COLUMNS = 80;

// A person at the keyboard: waits to see the text, then types the line.
struct Step {
    std::string wait_for;
    std::string line;
};

struct Call {
    double time;
    bool is_write;
    std::string bytes;
};

// The shortest pause judged by its gap lasts a third of a second here and
// only longer on a loaded machine; two writes with nothing between them
// are microseconds apart, and scheduling noise is tens of milliseconds.
constexpr double PAUSE_GAP_SECONDS = 0.15;
// How long a person waits for a prompt before typing all the same. Typing
// early changes nothing that is judged: the recorded order of the
// program's own writes and reads is.
constexpr auto PROMPT_WAIT = std::chrono::seconds(10);
constexpr auto HANG_LIMIT = std::chrono::seconds(120);

// strace -xx writes every byte as \xNN.
std::string unhex(const std::string& text)
{
    std::string bytes;
    for (std::size_t at = 0; at + 4 <= text.size(); at += 4) {
        bytes += static_cast<char>(std::stoi(text.substr(at + 2, 2), nullptr, 16));
    }
    return bytes;
}

std::vector<Call> parse_trace(const std::string& path)
{
    static const std::regex call(R"(^(\d+\.\d+) (read|write)\(([01]), \"((?:\\x[0-9a-f]{2})*)\")");
    std::vector<Call> calls;
    std::ifstream trace(path);
    for (std::string line; std::getline(trace, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, call)) {
            continue;
        }
        const bool is_write = match[2] == "write";
        if (is_write != (match[3] == "1")) {
            continue;
        }
        calls.push_back({std::stod(match[1]), is_write, unhex(match[4])});
    }
    return calls;
}

std::vector<Call> run_traced(Link link, const std::vector<Step>& steps)
{
    char trace_path[] = "/tmp/algebra-practice-trace-XXXXXX";
    const int trace_fd = mkstemp(trace_path);
    close(trace_fd);

    int to_program = -1, from_program = -1;
    int program_in = -1, program_out = -1;
    if (link == Link::terminal) {
        winsize size{ROWS, COLUMNS, 0, 0};
        int master = -1, slave = -1;
        EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
        to_program = from_program = master;
        program_in = program_out = slave;
    } else {
        int in[2], out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        to_program = in[1];
        from_program = out[0];
        program_in = in[0];
        program_out = out[1];
    }
    std::signal(SIGPIPE, SIG_IGN);
    const pid_t child = fork();
    if (child == 0) {
        if (link == Link::terminal) {
            setsid();
            ioctl(program_in, TIOCSCTTY, 0);
        }
        dup2(program_in, STDIN_FILENO);
        dup2(program_out, STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        closefrom(STDERR_FILENO + 1);
        execlp("strace", "strace", "-qq", "-o", trace_path, "-ttt", "-xx", "-s", "1000000", "-e",
               "trace=read,write", "-e", "signal=none", ALGEBRA_PRACTICE_PROGRAM, nullptr);
        _exit(127);
    }
    close(program_in);
    if (program_out != program_in) {
        close(program_out);
    }

    using clock = std::chrono::steady_clock;
    std::string seen;
    std::size_t step = 0, searched_from = 0;
    auto waiting_since = clock::now();
    const auto started = clock::now();
    for (;;) {
        if (step < steps.size()) {
            const std::size_t found = seen.find(steps[step].wait_for, searched_from);
            if (found != std::string::npos || clock::now() - waiting_since > PROMPT_WAIT) {
                if (found != std::string::npos) {
                    searched_from = found + steps[step].wait_for.size();
                }
                const std::string line = steps[step].line + "\n";
                EXPECT_EQ(write(to_program, line.data(), line.size()),
                          static_cast<ssize_t>(line.size()));
                ++step;
                waiting_since = clock::now();
                continue;
            }
        }
        if (clock::now() - started > HANG_LIMIT) {
            ADD_FAILURE() << "the program did not finish";
            kill(child, SIGKILL);
            break;
        }
        pollfd ready{from_program, POLLIN, 0};
        if (poll(&ready, 1, 20) <= 0) {
            continue;
        }
        char buffer[65536];
        const ssize_t n = read(from_program, buffer, sizeof buffer);
        if (n <= 0) {
            break; // the program is gone: end of file, or EIO on a terminal
        }
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    close(from_program);
    if (to_program != from_program) {
        close(to_program);
    }
    waitpid(child, nullptr, 0);
    std::vector<Call> calls = parse_trace(trace_path);
    unlink(trace_path);
    return calls;
}

// Through a pipe each write is a flush and is shown as one; on a terminal
// every piece is its own write, so the writes between two other events are
// shown as one text.
std::string timeline(Link link, const std::vector<Call>& calls)
{
    std::string line, text;
    auto add = [&line](const std::string& token) { add_token(line, token); };
    auto send_text = [&] {
        add(text_tokens(text));
        text.clear();
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call& call = calls[i];
        if (!call.is_write) {
            send_text();
            // What was typed, without the Enter that sent it.
            add(call.bytes.empty()
                    ? "end_of_input"
                    : "typed(" + quoted(call.bytes.substr(0, call.bytes.size() - 1)) + ")");
            continue;
        }
        text += call.bytes;
        if (link == Link::pipe) {
            send_text();
            add("flush");
        }
        if (i + 1 < calls.size() && calls[i + 1].is_write &&
            calls[i + 1].time - call.time > PAUSE_GAP_SECONDS) {
            send_text();
            add("pause");
        }
    }
    send_text();
    return line;
}

struct Delivery {
    const char* name;
    Link link;
    std::vector<Step> steps;
    std::string expected;
};

void PrintTo(const Delivery& delivery, std::ostream* out) { *out << delivery.name; }

const std::string MENU_PROMPT = "Select an option:> ";
const std::vector<Step> FACTORIAL_OF_FIVE = {
    {MENU_PROMPT, "2"}, {"Enter a positive integer: ", "5"}, {MENU_PROMPT, "5"}};
const std::vector<Step> SINGLE_ZERO = {
    {MENU_PROMPT, "3"}, {">", "1"}, {">", "2"}, {">", "1"}, {MENU_PROMPT, "5"}};

class Delivered : public testing::TestWithParam<Delivery> {};

TEST_P(Delivered, InThisOrder)
{
    EXPECT_EQ(timeline(GetParam().link, run_traced(GetParam().link, GetParam().steps)),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Program, Delivered,
    testing::Values(
        // Every piece reaches the terminal as it is written: each prompt
        // before the wait for its answer, the answer before its pause, the
        // bell only after it.
        Delivery{"factorial_on_a_terminal", Link::terminal, FACTORIAL_OF_FIVE,
                 R"(menu typed("2") clear "Enter a positive integer: " typed("5"))"
                 R"( clear "5! equals 120\n\n" pause bell clear menu typed("5") clear)"},
        Delivery{"single_zero_on_a_terminal", Link::terminal, SINGLE_ZERO,
                 R"(menu typed("3") clear "I'm here to help you use the Quadratic Equation. )"
                 R"(\n\nUsing the form ax^2 + bx + c ... \nPlease enter your coefficient a.\n\n>")"
                 R"( typed("1") clear " Please enter your coefficient b.\n\n>" typed("2"))"
                 R"( clear " Please enter your coefficient c.\n\n>" typed("1"))"
                 R"( clear "You entered 1x^2 + 2x + 1 ...\n\nSo the zero is (-1,0)\n")"
                 R"( pause bell clear menu typed("5") clear)"},
        // Through a pipe the output goes in one write at each line end and
        // before each read, and at no other piece; the bell and the clear
        // wait in the buffer for the menu's prompt.
        Delivery{"factorial_through_a_pipe", Link::pipe, FACTORIAL_OF_FIVE,
                 R"(menu flush typed("2") clear "Enter a positive integer: " flush typed("5"))"
                 R"( clear "5! equals 120\n" flush "\n" flush pause)"
                 R"( bell clear menu flush typed("5") clear flush)"},
        Delivery{"single_zero_through_a_pipe", Link::pipe, SINGLE_ZERO,
                 R"(menu flush typed("3") clear)"
                 R"( "I'm here to help you use the Quadratic Equation. \n" flush "\n" flush)"
                 R"( "Using the form ax^2 + bx + c ... \n" flush)"
                 R"( "Please enter your coefficient a.\n" flush "\n" flush ">" flush typed("1"))"
                 R"( clear " Please enter your coefficient b.\n" flush "\n" flush ">" flush)"
                 R"( typed("2") clear " Please enter your coefficient c.\n" flush "\n" flush)"
                 R"( ">" flush typed("1") clear "You entered 1x^2 + 2x + 1 ...\n" flush)"
                 R"( "\n" flush "So the zero is (-1,0)\n" flush pause)"
                 R"( bell clear menu flush typed("5") clear flush)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
