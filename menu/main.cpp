// algebra-practice: a console drill in elementary algebra. A five-item menu
// leads to powers, factorials, the real zeros of a quadratic, a screen of
// falling stars, and the way out. Each exercise asks for its numbers, clears
// the screen, holds the answer there for a busy pause, rings the bell and
// clears again before the menu returns.
//
// The code is in console/ (the only code that knows the platform and
// touches standard input and output), menu/ (this entry point, the menu and
// the loop) and exercises/ (one file per screen, its dialogue top to
// bottom); README's Layout names every file.
//
// Where it is stricter than the classroom program it grew from:
//   - The end of the input ends the program, with a line end and status 0.
//     There is no one left to answer, and asking again would spin forever.
//     One Ctrl-D is enough, and an input that cannot be read at all (a
//     directory, a closed descriptor, a terminal that hung up) ends it the
//     same way; nothing is ever written to the error output.
//   - A descriptor left non-blocking is waited on: no entry is missed and
//     no output lost for it.
//   - An entry that is no number (a word, 1e400, 2e) has its whole line
//     discarded and is answered as an entry out of range is: the bad line
//     gets one answer, and no value is ever used that was not read.
//   - An entry of any length is read in a bounded amount of memory, and
//     still rounded exactly as its whole text would be.
//   - Huge powers and factorials are answered at once, where the plain loop
//     would take hours or never end; the results are those it would reach.
//   - When the reader of its output goes away, the program ends.
//   - On a console wider than the 80 columns the screens are laid out for,
//     the program ends each row itself where an 80-column console would
//     wrap, so the menu is never a broken box.
//   - A clear keeps the screen it clears: its rows go up into the
//     terminal's scroll-back first, so that an answer that went by too fast
//     can still be scrolled back to, and no command interpreter is started
//     for it on Windows.
//
// The command line is ignored, and the exit status is always 0.
#include "console/console.h"
#include "menu/menu.h"

int main()
{
    start_console();
    run_menu_loop();
    end_program();
}
