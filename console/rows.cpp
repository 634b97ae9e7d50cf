// The rows and columns a screen has used on a terminal, counted as the
// terminal itself fills them: each line end, each wrap the terminal makes
// at its own width, and each typed line it echoed, wrapped rows included.
//
// Two things need the count. On a console wider than the screens' 80
// columns the program ends each row itself, where an 80-column console
// would wrap. And a clear moves the rows the screen used into the terminal's
// history before it empties the screen: some terminals (xterm, and the
// page's) erase a screen in place, and an answer gone by too fast would be
// lost with it.
#include "console/descriptors.h"

#include <algorithm>

namespace {

// A terminal puts the cursor on the next tab stop, never past its last
// column, and never wraps for it.
constexpr int TAB_STOP = 8;

// Far more rows than any window has: the falling stars scroll thousands of
// rows, and those that scrolled off the window's top are in the history
// already.
constexpr int ROWS_COUNTED_AT_MOST = 1'000'000;

bool typing_echoed = false;
int wrap_width = 0;
bool screen_start_known = false;
int column = 0;
int rows_ended = 0;

void end_row()
{
    column = 0;
    rows_ended = std::min(rows_ended + 1, ROWS_COUNTED_AT_MOST);
}

bool takes_a_column(unsigned char byte)
{
    // A UTF-8 character's continuation bytes share its lead byte's column.
    return byte >= 0x20 && byte != 0x7f && (byte & 0xc0) != 0x80;
}

} // namespace

void start_counting_rows(int width, bool start_known)
{
    wrap_width = width;
    screen_start_known = start_known;
    column = 0;
    rows_ended = 0;
}

void count_shown(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
        end_row();
    } else if (c == '\r') {
        column = 0;
    } else if (c == '\t') {
        const int next_stop = (column / TAB_STOP + 1) * TAB_STOP;
        column = wrap_width > 0 ? std::max(column, std::min(next_stop, wrap_width - 1)) : next_stop;
    } else if (takes_a_column(byte)) {
        // At its last column a terminal wraps only when the next character
        // comes, so a full row followed by a line end is one row.
        if (wrap_width > 0 && column == wrap_width) {
            end_row();
        }
        ++column;
    }
}

void count_echoed_typing(bool echoed) { typing_echoed = echoed; }

void typed_text_echoed(const char* text, std::size_t size)
{
    if (typing_echoed) {
        for (std::size_t at = 0; at < size; ++at) {
            count_shown(text[at]);
        }
    }
}

int columns_used() { return column; }

// The row the cursor is on counts: it holds the screen's last text, or is
// where the next screen would have started.
int rows_to_move(int window_rows)
{
    if (!screen_start_known) {
        return window_rows;
    }
    return std::min(rows_ended + 1, window_rows);
}
