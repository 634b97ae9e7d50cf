// Menu item 4: a show of falling stars, with no input and no pause. Each
// star and its spaces fill six rows and twenty columns of the console, so
// the stars step across it in diagonal trails; the show's speed is only the
// speed at which the console takes its many single writes.
#include "console/console.h"
#include "exercises/exercises.h"

namespace {

constexpr int STARS = 999;
constexpr int SPACES_AFTER_EACH_STAR = 499;

} // namespace

void fall_from_the_sky()
{
    for (int star = 0; star < STARS; ++star) {
        write_text("*");
        for (int space = 0; space < SPACES_AFTER_EACH_STAR; ++space) {
            write_text(" ");
        }
    }
    ring_bell();
    clear_screen();
}
