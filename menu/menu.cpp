// The five-item menu and the loop that leads from it to each screen.
#include "menu/menu.h"

#include "console/console.h"
#include "exercises/exercises.h"

#include <string_view>

namespace {

constexpr std::string_view MENU_TITLE = "MENU";
constexpr std::string_view MENU_ITEMS[] = {
    "1.) To practice Exponents.",
    "2.) To practice Factorials.",
    "3.) To practice Polynomials.",
    "4.) To fall from the sky.",
    "5.) To Exit.",
};
constexpr int ITEM_INDENT = 26;
constexpr int BORDER_WIDTH = 1;

// What a line that holds no number chooses: nothing on the menu.
constexpr std::int32_t NO_CHOICE = 0;

// The menu is drawn one small piece at a time, each its own write.
void write_repeated(char piece, int count)
{
    for (int i = 0; i < count; ++i) {
        write_text(std::string_view(&piece, 1));
    }
}

int width_of(std::string_view text) { return static_cast<int>(text.size()); }

} // namespace

// Ten rows of exactly CONSOLE_WIDTH characters and no line end: the
// console's own wrap breaks the rows.
std::int32_t show_menu()
{
    const int title_rule = (CONSOLE_WIDTH - width_of(MENU_TITLE)) / 2;
    const int inner_width = CONSOLE_WIDTH - 2 * BORDER_WIDTH;

    write_repeated(' ', CONSOLE_WIDTH);
    write_repeated('_', title_rule);
    write_text(MENU_TITLE);
    write_repeated('_', title_rule);
    write_repeated(' ', CONSOLE_WIDTH);
    for (const std::string_view item : MENU_ITEMS) {
        write_text("|");
        write_repeated(' ', ITEM_INDENT);
        write_text(item);
        write_repeated(' ', inner_width - ITEM_INDENT - width_of(item));
        write_text("|");
    }
    write_text("|");
    write_repeated(' ', inner_width);
    write_text("|");
    write_repeated('-', CONSOLE_WIDTH);
    write_text("Select an option:> ");

    const std::optional<std::int32_t> choice = read_integer();
    clear_screen();
    return choice.value_or(NO_CHOICE);
}

void run_menu_loop()
{
    for (;;) {
        switch (show_menu()) {
        case 1:
            practice_exponents();
            break;
        case 2:
            practice_factorials();
            break;
        case 3:
            practice_polynomials();
            break;
        case 4:
            fall_from_the_sky();
            break;
        case 5:
            return;
        default:
            say_invalid_input();
            end_line();
            busy_pause(PAUSE_INVALID_INPUT);
            clear_screen();
            break;
        }
    }
}
