// The real program at the edges a user's machine really has: one Ctrl-D on
// a terminal at each question; standard input a directory, closed, or open
// only for writing; a terminal that hangs up while the hang-up signal is
// ignored (as under nohup); descriptors another program left non-blocking,
// with the entry typed late or the output read slowly; and a reader that
// goes away in the middle of a long session. Each row states the program's
// whole output, and every run must end by itself with status 0 and nothing
// on the error output.
//
// The terminal is a pseudo-terminal with its echo and its output processing
// turned off, so that what arrives is exactly what the program wrote; its
// input is read a line at a time, as a person types it.
#include "support/expected_screens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

enum class Input { pipe, terminal, directory, closed, write_only };
enum class Output { pipe, terminal, closed };
enum class Reader { prompt, slow, leaves_after_the_menu };

// The program's standard input and output, as it finds them at its start,
// and whoever reads what it writes.
struct Descriptors {
    Input input = Input::pipe;
    Output output = Output::pipe;
    bool input_non_blocking = false;
    bool output_non_blocking = false;
    Reader reader = Reader::prompt;
    // The terminal goes away once everything is typed.
    bool hangs_up = false;
};

Descriptors terminal()
{
    Descriptors descriptors;
    descriptors.input = Input::terminal;
    descriptors.output = Output::terminal;
    return descriptors;
}

Descriptors input_from(Input input)
{
    Descriptors descriptors;
    descriptors.input = input;
    return descriptors;
}

Descriptors output_closed()
{
    Descriptors descriptors;
    descriptors.output = Output::closed;
    return descriptors;
}

Descriptors terminal_that_hangs_up()
{
    Descriptors descriptors = terminal();
    descriptors.hangs_up = true;
    return descriptors;
}

Descriptors non_blocking_input_pipe()
{
    Descriptors descriptors;
    descriptors.input_non_blocking = true;
    return descriptors;
}

Descriptors non_blocking_output_pipe_read_slowly()
{
    Descriptors descriptors;
    descriptors.output_non_blocking = true;
    descriptors.reader = Reader::slow;
    return descriptors;
}

// Both descriptors are the one open terminal, and share its flags.
Descriptors non_blocking_terminal(Reader reader = Reader::prompt)
{
    Descriptors descriptors = terminal();
    descriptors.input_non_blocking = true;
    descriptors.output_non_blocking = true;
    descriptors.reader = reader;
    return descriptors;
}

Descriptors reader_that_leaves_after_the_menu()
{
    Descriptors descriptors;
    descriptors.reader = Reader::leaves_after_the_menu;
    return descriptors;
}

// A person at the keyboard: waits to see the text, and a moment longer if
// told to, then presses the keys.
struct Typing {
    std::string wait_for;
    std::string keys;
    std::chrono::milliseconds delay{0};
};

struct Edge {
    const char* name;
    Descriptors descriptors;
    std::vector<Typing> typing;
    std::string output;
};

void PrintTo(const Edge& edge, std::ostream* out) { *out << edge.name; }

struct Outcome {
    std::string output;
    std::string errors;
    int exit_status = -1; // -1 when it did not exit by itself
    int signal = 0;
    // From the moment the reader went away to the program's end.
    std::optional<Clock::duration> end_after_reader_left;
};

// A guard against a program that hangs, far beyond the slowest row.
constexpr auto HANG_LIMIT = std::chrono::seconds(120);
// A slow reader takes a page at a time and pauses between pages.
constexpr std::size_t SLOW_READ = 4096;
constexpr auto SLOW_READER_PAUSE = std::chrono::milliseconds(2);

void set_non_blocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

void close_once(int& fd)
{
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

// A terminal that hands the program a typed line at a time and passes its
// output on untouched.
void open_terminal(int& master, int& slave)
{
    winsize size{24, 80, 0, 0};
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    termios settings{};
    ASSERT_EQ(tcgetattr(slave, &settings), 0);
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    ASSERT_EQ(tcsetattr(slave, TCSANOW, &settings), 0);
}

[[noreturn]] void start_program(const Descriptors& descriptors, int terminal, int input_pipe,
                                int output_pipe, int error_pipe)
{
    // A lost reader shows as a write error, and a hang-up as a read error.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);
    if (terminal >= 0) {
        setsid();
        ioctl(terminal, TIOCSCTTY, 0);
    }
    int input = -1;
    switch (descriptors.input) {
    case Input::pipe:
        input = input_pipe;
        break;
    case Input::terminal:
        input = terminal;
        break;
    case Input::directory:
        input = open("/", O_RDONLY | O_DIRECTORY);
        break;
    case Input::write_only:
        input = open("/dev/null", O_WRONLY);
        break;
    case Input::closed:
        break;
    }
    switch (descriptors.output) {
    case Output::pipe:
        dup2(output_pipe, STDOUT_FILENO);
        break;
    case Output::terminal:
        dup2(terminal, STDOUT_FILENO);
        break;
    case Output::closed:
        close(STDOUT_FILENO);
        break;
    }
    dup2(error_pipe, STDERR_FILENO);
    if (input >= 0) {
        dup2(input, STDIN_FILENO);
    } else {
        close(STDIN_FILENO);
    }
    closefrom(STDERR_FILENO + 1);
    execl(ALGEBRA_PRACTICE_PROGRAM, ALGEBRA_PRACTICE_PROGRAM, nullptr);
    _exit(127);
}

Outcome run_at_edge(const Edge& edge)
{
    const Descriptors& descriptors = edge.descriptors;
    std::signal(SIGPIPE, SIG_IGN);
    int master = -1, slave = -1;
    if (descriptors.input == Input::terminal || descriptors.output == Output::terminal) {
        open_terminal(master, slave);
        if (descriptors.input_non_blocking || descriptors.output_non_blocking) {
            set_non_blocking(slave);
        }
    }
    int input[2] = {-1, -1}, output[2] = {-1, -1}, errors[2] = {-1, -1};
    if (descriptors.input == Input::pipe) {
        EXPECT_EQ(pipe(input), 0);
        if (descriptors.input_non_blocking) {
            set_non_blocking(input[0]);
        }
    }
    if (descriptors.output == Output::pipe) {
        EXPECT_EQ(pipe(output), 0);
        if (descriptors.output_non_blocking) {
            set_non_blocking(output[1]);
        }
    }
    EXPECT_EQ(pipe(errors), 0);

    const pid_t child = fork();
    if (child == 0) {
        start_program(descriptors, slave, input[0], output[1], errors[1]);
    }
    close_once(slave);
    close_once(input[0]);
    close_once(output[1]);
    close_once(errors[1]);
    int to_program = descriptors.input == Input::pipe       ? input[1]
                     : descriptors.input == Input::terminal ? master
                                                            : -1;
    int from_program = descriptors.output == Output::pipe       ? output[0]
                       : descriptors.output == Output::terminal ? master
                                                                : -1;

    Outcome outcome;
    std::string& seen = outcome.output;
    std::size_t step = 0, searched_from = 0;
    std::optional<Clock::time_point> prompt_seen_at, reader_left_at;
    bool exited = false;
    int status = 0;
    const auto started = Clock::now();
    for (;;) {
        const auto now = Clock::now();
        if (step < edge.typing.size()) {
            const Typing& typing = edge.typing[step];
            const std::size_t found = seen.find(typing.wait_for, searched_from);
            if (found != std::string::npos && !prompt_seen_at) {
                prompt_seen_at = now;
            }
            if (prompt_seen_at && now - *prompt_seen_at >= typing.delay) {
                if (to_program >= 0 && !typing.keys.empty()) {
                    EXPECT_EQ(write(to_program, typing.keys.data(), typing.keys.size()),
                              static_cast<ssize_t>(typing.keys.size()));
                }
                searched_from = found + typing.wait_for.size();
                prompt_seen_at.reset();
                ++step;
                continue;
            }
        } else if (descriptors.hangs_up && master >= 0) {
            from_program = to_program = -1;
            close_once(master);
        }

        pollfd ready[2] = {{from_program, POLLIN, 0}, {errors[0], POLLIN, 0}};
        if (poll(ready, 2, 10) > 0) {
            if (ready[0].revents) {
                std::size_t room = descriptors.reader == Reader::slow ? SLOW_READ : 65536;
                if (descriptors.reader == Reader::leaves_after_the_menu) {
                    room = MENU.size() - seen.size();
                }
                char buffer[65536];
                const ssize_t n = read(from_program, buffer, room);
                if (n > 0) {
                    seen.append(buffer, static_cast<std::size_t>(n));
                }
                if (descriptors.reader == Reader::slow) {
                    std::this_thread::sleep_for(SLOW_READER_PAUSE);
                }
                const bool leaves = descriptors.reader == Reader::leaves_after_the_menu &&
                                    seen.size() == MENU.size();
                if (leaves) {
                    reader_left_at = Clock::now();
                }
                // The end of the output, or EIO once a terminal has no
                // program left on it.
                if (n <= 0 || leaves) {
                    if (to_program == from_program) {
                        to_program = -1;
                    }
                    from_program = -1;
                    close_once(descriptors.output == Output::terminal ? master : output[0]);
                }
            }
            if (ready[1].revents) {
                char buffer[4096];
                const ssize_t n = read(errors[0], buffer, sizeof buffer);
                if (n > 0) {
                    outcome.errors.append(buffer, static_cast<std::size_t>(n));
                } else {
                    close_once(errors[0]);
                }
            }
        }
        if (!exited && waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            if (reader_left_at) {
                outcome.end_after_reader_left = Clock::now() - *reader_left_at;
            }
        }
        if (exited && from_program < 0 && errors[0] < 0) {
            break;
        }
        if (Clock::now() - started > HANG_LIMIT) {
            ADD_FAILURE() << "the program did not finish";
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
    }
    close_once(master);
    close_once(input[1]);
    close_once(output[0]);
    close_once(errors[0]);
    if (WIFEXITED(status)) {
        outcome.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
    return outcome;
}

// A long output is compared by its size and its first difference.
testing::AssertionResult same_output(const std::string& written, const std::string& expected)
{
    if (written == expected) {
        return testing::AssertionSuccess();
    }
    constexpr std::size_t SHORT = 2000;
    if (written.size() < SHORT && expected.size() < SHORT) {
        return testing::AssertionFailure() << "written:  " << testing::PrintToString(written)
                                           << "\nexpected: " << testing::PrintToString(expected);
    }
    std::size_t at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at]) {
        ++at;
    }
    return testing::AssertionFailure()
           << written.size() << " bytes written, " << expected.size() << " expected; first "
           << "difference at byte " << at << ": written "
           << testing::PrintToString(written.substr(at, 40)) << ", expected "
           << testing::PrintToString(expected.substr(at, 40));
}

class AtTheEdge : public testing::TestWithParam<Edge> {};

TEST_P(AtTheEdge, TheProgramWritesExactlyThisAndEndsWithStatusZero)
{
    const Outcome outcome = run_at_edge(GetParam());
    EXPECT_TRUE(same_output(outcome.output, GetParam().output));
    EXPECT_EQ(outcome.exit_status, 0);
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.errors, "");
    // One pause lasts under a second here, and the rest of the session would
    // run through hundreds of them.
    if (outcome.end_after_reader_left) {
        EXPECT_LT(*outcome.end_after_reader_left, std::chrono::seconds(10));
    }
}

const std::string CTRL_D = "\x04";
// The terminals here are 24 rows high; the first screen's rows are not
// known, so its clear moves them all. Their typing is not echoed, but the
// program cannot tell and counts the typed line's row all the same.
const std::string FIRST_CLEAR = terminal_clear(24);
const std::string MENU_PROMPT = "Select an option:> ";
const std::string LONG_SESSION = [] {
    std::string session;
    for (int i = 0; i < 500; ++i) {
        session += "1\n2\n10\n";
    }
    return session + "5\n";
}();

// One Ctrl-D at a question, then keys that would finish the session if the
// program read on after it.
Typing ctrl_d_at(const std::string& question, const std::string& after)
{
    return {question, CTRL_D + after};
}

INSTANTIATE_TEST_SUITE_P(
    Program, AtTheEdge,
    testing::Values(
        Edge{"ctrl_d_at_the_menu", terminal(), {ctrl_d_at(MENU_PROMPT, "5\n")}, MENU + "\n"},
        Edge{"ctrl_d_at_the_base",
             terminal(),
             {{MENU_PROMPT, "1\n"}, ctrl_d_at(BASE, "2\n3\n5\n")},
             MENU + FIRST_CLEAR + BASE + "\n"},
        Edge{"ctrl_d_at_the_power",
             terminal(),
             {{MENU_PROMPT, "1\n"}, {BASE, "2\n"}, ctrl_d_at(POWER, "3\n5\n")},
             MENU + FIRST_CLEAR + BASE + "\n" + POWER + "\n"},
        Edge{"ctrl_d_at_n",
             terminal(),
             {{MENU_PROMPT, "2\n"}, ctrl_d_at(N, "3\n5\n")},
             MENU + FIRST_CLEAR + N + "\n"},
        Edge{"ctrl_d_at_a",
             terminal(),
             {{MENU_PROMPT, "3\n"}, ctrl_d_at(COEFFICIENT_A, "1\n0\n1\n5\n")},
             MENU + FIRST_CLEAR + COEFFICIENT_A + "\n"},
        Edge{"ctrl_d_at_b",
             terminal(),
             {{MENU_PROMPT, "3\n"}, {COEFFICIENT_A, "1\n"}, ctrl_d_at(COEFFICIENT_B, "0\n1\n5\n")},
             MENU + FIRST_CLEAR + COEFFICIENT_A + terminal_clear(7) + COEFFICIENT_B + "\n"},
        Edge{"ctrl_d_at_c",
             terminal(),
             {{MENU_PROMPT, "3\n"},
              {COEFFICIENT_A, "1\n"},
              {COEFFICIENT_B, "0\n"},
              ctrl_d_at(COEFFICIENT_C, "1\n5\n")},
             MENU + FIRST_CLEAR + COEFFICIENT_A + terminal_clear(7) + COEFFICIENT_B +
                 terminal_clear(4) + COEFFICIENT_C + "\n"},
        // An input that cannot be read is the end of the input.
        Edge{"input_a_directory", input_from(Input::directory), {}, MENU + "\n"},
        Edge{"input_closed", input_from(Input::closed), {}, MENU + "\n"},
        Edge{"input_open_for_writing_only", input_from(Input::write_only), {}, MENU + "\n"},
        // Nobody can see the program: it ends at its first write.
        Edge{"output_closed", output_closed(), {}, ""},
        // The menu is all that was seen before the hang-up; the line end
        // after it has nowhere to go.
        Edge{"terminal_hangs_up", terminal_that_hangs_up(), {{MENU_PROMPT, ""}}, MENU},
        // Nothing to read yet is no reason to end, nor a full pipe or
        // terminal a reason to drop what is written.
        Edge{"non_blocking_input_pipe_typed_late",
             non_blocking_input_pipe(),
             {{MENU_PROMPT, "5\n", std::chrono::milliseconds(500)}},
             MENU + CLEAR},
        Edge{"non_blocking_terminal_typed_late",
             non_blocking_terminal(),
             {{MENU_PROMPT, "5\n", std::chrono::milliseconds(500)}},
             MENU + FIRST_CLEAR},
        Edge{"non_blocking_output_pipe_read_slowly",
             non_blocking_output_pipe_read_slowly(),
             {{"", "4\n5\n"}},
             menu_visit(STARS + BELL + CLEAR)},
        Edge{"non_blocking_terminal_read_slowly",
             non_blocking_terminal(Reader::slow),
             {{MENU_PROMPT, "4\n"}, {MENU_PROMPT, "5\n"}},
             MENU + FIRST_CLEAR + STARS + BELL + terminal_clear(24) + MENU + terminal_clear(12)},
        // The reader takes the first menu and goes: the program ends at its
        // next write, not after the session's pauses.
        Edge{"reader_goes_away", reader_that_leaves_after_the_menu(), {{"", LONG_SESSION}}, MENU}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
