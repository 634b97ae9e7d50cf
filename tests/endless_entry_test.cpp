// Endless entries cost no memory: a gigabyte of digits, leading zeros,
// zeros after the point and exponent digits, at the menu and at the number
// questions, streamed into the real program as it is generated, and never
// stored. The program's peak memory is what the kernel reports for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t RUN_BYTES = 256u << 20; // four runs: a gigabyte in all
constexpr std::size_t CHUNK_BYTES = 1 << 16;
constexpr long PEAK_LIMIT_KIB = 8 * 1024;

// One piece of the stream: a text, or a run of one character many times.
struct Piece {
    std::string text;
    char repeated = 0;
};

void write_all(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        ASSERT_GT(n, 0);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

TEST(EndlessEntry, KeepsThePeakMemorySmall)
{
    const std::vector<Piece> stream = {
        // At the menu, 2 after a run of leading zeros: the factorials.
        {{}, '0'},
        {"2\n"},
        // n: a run of nines, far too large for a double.
        {{}, '9'},
        {"\n"},
        // n: 3, after the point and a run of zeros, scaled back.
        {"0."},
        {{}, '0'},
        {"3e" + std::to_string(RUN_BYTES + 1) + "\n"},
        // Then the exponents: a base of 2e1 with a run of exponent digits.
        {"1\n2e"},
        {{}, '0'},
        {"1\n3\n5\n"},
    };

    char output_path[] = "/tmp/algebra-practice-endless-XXXXXX";
    const int output = mkstemp(output_path);
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        close(input[0]);
        close(input[1]);
        execl(ALGEBRA_PRACTICE_PROGRAM, ALGEBRA_PRACTICE_PROGRAM, nullptr);
        _exit(127);
    }
    close(input[0]);
    close(output);

    for (const Piece& piece : stream) {
        if (!piece.repeated) {
            write_all(input[1], piece.text.data(), piece.text.size());
            continue;
        }
        const std::string run(CHUNK_BYTES, piece.repeated);
        for (std::size_t sent = 0; sent < RUN_BYTES; sent += run.size()) {
            write_all(input[1], run.data(), run.size());
        }
    }
    close(input[1]);

    int status = 0;
    rusage usage{};
    ASSERT_EQ(wait4(child, &status, 0, &usage), child);
    std::ifstream written(output_path, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(written), {});
    unlink(output_path);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(text.find("Invalid input!"), std::string::npos);
    EXPECT_NE(text.find("3! equals 6\n"), std::string::npos);
    EXPECT_NE(text.find("20^3 equals 8000\n"), std::string::npos);
    EXPECT_LE(usage.ru_maxrss, PEAK_LIMIT_KIB) << "peak resident memory in KiB";
}

} // namespace
