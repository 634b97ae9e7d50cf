/*
 * Starts the program as a child process with a pipe on each standard stream, feeds it the input
 * and gathers its output, errors and exit state. One poll loop serves all three pipes, so neither
 * side can stall on a full pipe while the other waits. The child is reaped inside the loop when
 * the pipes are idle, or after it when the pipes close first.
 */
#include "run_program.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int POLL_STEP_MS = 20;
// A guard against a program that hangs, not a measure of its speed: how
// long it may go without reading or writing anything. A single zero's pause
// under emulation takes minutes.
constexpr int HANG_LIMIT_MS = 900'000;

void check(bool ok, const char* what)
{
    if (!ok) {
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
    }
}

} // namespace

// Splits at each ';', so "a;b" gives "a" and "b", and text without one is a single word. An unset
// or empty variable falls back to ALGEBRA_PRACTICE_PROGRAM.
std::vector<std::string> program_command()
{
    std::vector<std::string> words;
    const char* command = std::getenv("ALGEBRA_PRACTICE_COMMAND");
    std::string text = command && *command ? command : ALGEBRA_PRACTICE_PROGRAM;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(';', start)) != std::string::npos; start = end + 1) {
        words.push_back(text.substr(start, end - start));
    }
    words.push_back(text.substr(start));
    return words;
}

ProgramRun run_program(const std::string& input, const RunOptions& options)
{
    // Writing to a child that has closed its input must fail with EPIPE here, not kill the test
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    int to_child[2], from_child[2], errors_from_child[2];
    check(pipe(to_child) == 0 && pipe(from_child) == 0 && pipe(errors_from_child) == 0, "pipe");

    std::vector<std::string> words = program_command();
    words.insert(words.end(), options.arguments.begin(), options.arguments.end());
    // These pointers lead into the strings of words, which must stay unchanged until execvp.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    const pid_t child = fork();
    check(child >= 0, "fork");
    if (child == 0) {
        // An ignored signal stays ignored across exec, so the default has to be restored
        // explicitly.
        std::signal(SIGPIPE, options.sigpipe_ignored ? SIG_IGN : SIG_DFL);
        dup2(to_child[0], STDIN_FILENO);
        dup2(from_child[1], STDOUT_FILENO);
        dup2(errors_from_child[1], STDERR_FILENO);
        // If the child kept its copy of the input pipe's writing end, it would never see its own
        // input end.
        for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1], errors_from_child[0],
                       errors_from_child[1]}) {
            close(fd);
        }
        execvp(argv[0], argv.data());
        // Reached only when execvp fails; _exit skips the exit handlers and stream buffers copied
        // from the test process.
        _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    close(errors_from_child[1]);
    if (options.output_closed) {
        close(from_child[0]);
    }
    // A blocking write of a long input could wait on a child that is itself waiting for its output
    // to be read.
    fcntl(to_child[1], F_SETFL, O_NONBLOCK);

    ProgramRun run;
    std::size_t written = 0;
    // An entry of -1 marks a closed pipe, which poll skips, leaving its revents at 0.
    int fds_open[3] = {to_child[1], options.output_closed ? -1 : from_child[0],
                       errors_from_child[0]};
    if (input.empty()) {
        close(fds_open[0]);
        fds_open[0] = -1;
    }
    auto close_open = [&](int i) {
        close(fds_open[i]);
        fds_open[i] = -1;
    };
    // What the program wrote is complete once it has exited; a helper it
    // left behind may hold the pipes open for longer.
    int status = 0;
    bool exited = false;
    int idle_ms = 0;
    while (fds_open[1] >= 0 || fds_open[2] >= 0) {
        pollfd fds[3] = {
            {fds_open[0], POLLOUT, 0}, {fds_open[1], POLLIN, 0}, {fds_open[2], POLLIN, 0}};
        // Once the child has exited, poll no longer waits: the loop takes what is still in the
        // pipes and stops at the first empty look.
        const int ready = poll(fds, 3, exited ? 0 : POLL_STEP_MS);
        check(ready >= 0 || errno == EINTR, "poll");
        if (ready <= 0) {
            if (exited) {
                break;
            }
            exited = waitpid(child, &status, WNOHANG) == child;
            idle_ms += POLL_STEP_MS;
            if (idle_ms > HANG_LIMIT_MS) {
                kill(child, SIGKILL);
            }
            continue;
        }
        idle_ms = 0;
        if (fds[0].revents) {
            const ssize_t n = write(fds_open[0], input.data() + written, input.size() - written);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
            }
            // EAGAIN only means the pipe is full for now. Closing after the last byte is what
            // tells the child that its input has ended.
            if ((n < 0 && errno != EAGAIN) || written == input.size()) {
                close_open(0);
            }
        }
        for (int i = 1; i < 3; ++i) {
            if (!fds[i].revents) {
                continue;
            }
            char buffer[65536];
            const ssize_t n = read(fds_open[i], buffer, sizeof buffer);
            if (n > 0) {
                (i == 1 ? run.output : run.errors).append(buffer, static_cast<std::size_t>(n));
            } else {
                close_open(i);
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (fds_open[i] >= 0) {
            close_open(i);
        }
    }
    if (!exited) {
        waitpid(child, &status, 0);
    }
    if (WIFEXITED(status)) {
        run.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
    }
    return run;
}
