// The falling stars as an 80-column terminal shows them: the program's own
// output, up to the bell, fed into a terminal emulator (libvterm) tall
// enough to keep every row.
#include "support/expected_screens.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

#include <vterm.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int COLUMNS = 80;
// The show is 999 × 500 = 499,500 characters, or 6,243.75 rows of 80, so 6,300 rows hold it
// without scrolling the first stars away.
constexpr int ROWS = 6300;

struct Star {
    int row;
    int column; // counted from 1
};

// Reads the cells row by row and left to right, so the stars come back in the order they were
// written.
std::vector<Star> stars_shown(const std::string& bytes)
{
    const std::unique_ptr<VTerm, void (*)(VTerm*)> terminal(vterm_new(ROWS, COLUMNS), vterm_free);
    VTermScreen* const screen = vterm_obtain_screen(terminal.get());
    vterm_screen_reset(screen, 1);
    vterm_input_write(terminal.get(), bytes.data(), bytes.size());

    std::vector<Star> stars;
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            VTermScreenCell cell;
            vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
            if (cell.chars[0] == '*') {
                stars.push_back({row, column + 1});
            }
        }
    }
    return stars;
}

TEST(FallingStars, StepAcrossAnEightyColumnScreenInDiagonalTrails)
{
    const ProgramRun run = run_program("4\n5\n");
    // The search for the bell starts after the first clear, which leaves the menu out of the text
    // fed to the terminal.
    const std::size_t show_starts = run.output.find(CLEAR) + CLEAR.size();
    const std::size_t bell = run.output.find(BELL, show_starts);
    ASSERT_NE(bell, std::string::npos);

    const std::vector<Star> stars = stars_shown(run.output.substr(show_starts, bell - show_starts));
    ASSERT_EQ(stars.size(), 999u);
    const int columns[] = {1, 21, 41, 61};
    // A star and its 499 spaces move the next star 500 cells on: 6 rows of 80 and 20 columns. From
    // column 61 that would be column 81, so the star wraps to column 1, 7 rows down.
    const int rows_to_next[] = {6, 6, 6, 7};
    EXPECT_EQ(stars[0].row, 0);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        SCOPED_TRACE("star " + std::to_string(i + 1));
        EXPECT_EQ(stars[i].column, columns[i % 4]);
        if (i + 1 < stars.size()) {
            EXPECT_EQ(stars[i + 1].row - stars[i].row, rows_to_next[i % 4]);
        }
    }
}

} // namespace
