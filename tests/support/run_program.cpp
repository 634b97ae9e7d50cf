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

// A guard against a program that never ends, not a measure of its speed.
constexpr int HANG_LIMIT_MS = 600'000;

void check(bool ok, const char* what)
{
    if (!ok) {
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
    }
}

} // namespace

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
    std::signal(SIGPIPE, SIG_IGN);
    int to_child[2], from_child[2], errors_from_child[2];
    check(pipe(to_child) == 0 && pipe(from_child) == 0 && pipe(errors_from_child) == 0, "pipe");

    std::vector<std::string> words = program_command();
    words.insert(words.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    const pid_t child = fork();
    check(child >= 0, "fork");
    if (child == 0) {
        std::signal(SIGPIPE, options.sigpipe_ignored ? SIG_IGN : SIG_DFL);
        dup2(to_child[0], STDIN_FILENO);
        dup2(from_child[1], STDOUT_FILENO);
        dup2(errors_from_child[1], STDERR_FILENO);
        for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1], errors_from_child[0],
                       errors_from_child[1]}) {
            close(fd);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    close(errors_from_child[1]);
    if (options.output_closed) {
        close(from_child[0]);
    }
    fcntl(to_child[1], F_SETFL, O_NONBLOCK);

    ProgramRun run;
    std::size_t written = 0;
    int input_fd = to_child[1];
    int output_fd = options.output_closed ? -1 : from_child[0];
    int errors_fd = errors_from_child[0];
    if (input.empty()) {
        close(input_fd);
        input_fd = -1;
    }
    while (input_fd >= 0 || output_fd >= 0 || errors_fd >= 0) {
        pollfd fds[3] = {{input_fd, POLLOUT, 0}, {output_fd, POLLIN, 0}, {errors_fd, POLLIN, 0}};
        const int ready = poll(fds, 3, HANG_LIMIT_MS);
        if (ready == 0) {
            kill(child, SIGKILL);
            break;
        }
        check(ready > 0 || errno == EINTR, "poll");
        if (fds[0].revents) {
            const ssize_t n = write(input_fd, input.data() + written, input.size() - written);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
            }
            if ((n < 0 && errno != EAGAIN) || written == input.size()) {
                close(input_fd);
                input_fd = -1;
            }
        }
        for (int i = 1; i < 3; ++i) {
            if (!fds[i].revents) {
                continue;
            }
            char buffer[65536];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 1 ? run.output : run.errors).append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                (i == 1 ? output_fd : errors_fd) = -1;
            }
        }
    }
    for (int fd : {input_fd, output_fd, errors_fd}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        run.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
    }
    return run;
}
