#!/bin/bash
# Every cleared screen stays in a real terminal's scroll-back. tmux is told
# to erase a screen in place, as xterm, Konsole, kitty and the page do, so
# only the program's own clear can keep anything: after a line printed
# before the program and three exercises the whole history must read as a
# transcript (tests/transcript.sh), and after the falling stars all 999 of
# them must be in it, their last rows right above the next menu.
#
# Arguments: [--size COLUMNSxROWS] [--no-stars] [--any-first-clear] and the
# command that runs the program (its path, or Wine and the Windows build).
# With --any-first-clear the rows the first clear moves are not counted:
# Wine's console, started in tmux below rows it never saw, moves those
# rows as well as its window.
set -euo pipefail
columns=80
rows=24
stars=true
count_first_clear=true
while :; do
    case "${1:-}" in
    --size)
        IFS=x read -r columns rows <<<"$2"
        shift 2
        ;;
    --no-stars)
        stars=false
        shift
        ;;
    --any-first-clear)
        count_first_clear=false
        shift
        ;;
    *) break ;;
    esac
done
command=$(printf '%q ' "$@")
# Room for every row the stars scroll past.
. "$(dirname "$0")/tmux_server.sh" kept 'set -g history-limit 10000' 'set -g scroll-on-clear off'

fail() {
    echo "FAIL at ${columns}x$rows: $1" >&2
    tmux_ capture-pane -p | cat -A >&2
    exit 1
}

cursor_row() {
    tmux_ capture-pane -p | sed -n "$(($(tmux_ display-message -p '#{cursor_y}') + 1))p"
}

# Once the keys are typed, the screen changes (their echo, if not already
# the next screen): only then may the next prompt be looked for.
answer() {
    local prompt=$1 keys=$2 before
    at_prompt() { [ "$(cursor_row)" = "$prompt" ]; }
    wait_until "the cursor's row never read '$prompt'" at_prompt
    before=$(tmux_ capture-pane -p)
    tmux_ send-keys -l -- "$keys"
    tmux_ send-keys Enter
    changed() { [ "$(tmux_ capture-pane -p)" != "$before" ]; }
    wait_until "the screen never changed after '$keys'" changed
}

. "$(dirname "$0")/wait_until.sh"

. "$(dirname "$0")/transcript.sh"

tmux_ new-session -d -x "$columns" -y "$rows" \
    "printf '%s\\n\\n\\n\\n' '$shown_before'; $command; echo \$? > '$work/status'"
run_three_exercises
menu_back() { [ "$(cursor_row)" = "Select an option:>" ]; }
wait_until "the menu never came back" menu_back
tmux_ capture-pane -p -S - -E - >"$work/history"
said=$(check_transcript "$work/history" "$rows") || fail "$said"
# The first clear cannot know where the first screen began, so it moves the
# whole window: with the window's top row as the history's first, the
# factorial's question starts a window's height below it.
if $count_first_clear; then
    first_moved=$(awk '/^Enter a positive integer:/ { print NR - 1; exit }' "$work/history")
    [ "$first_moved" = "$rows" ] || fail "the first clear moved $first_moved rows, not the window's $rows"
fi

if $stars; then
    answer "Select an option:>" 4
    history_filled() { [ "$(tmux_ display-message -p '#{history_size}')" -gt 6000 ]; }
    wait_until "the stars never scrolled past" history_filled
    wait_until "the menu never came back after the stars" menu_back
    # The show's last 499 spaces fill the six rows after its last star, and
    # the menu begins with a row of spaces: seven empty rows, no more.
    tmux_ capture-pane -p -S - -E - | awk '
        index($0, "*") { ++stars; last_star = NR }
        /MENU/ && last_star && !found { after = NR - last_star - 1; found = 1 }
        END {
            if (stars != 999) { print stars " stars in the history"; exit 1 }
            if (after != 7) { print after " empty rows between the last star and the menu"; exit 1 }
        }' >"$work/stars" || fail "$(cat "$work/stars")"
fi

# The program's end takes the session with it: nothing is read back after.
wait_until "the menu never came back" menu_back
tmux_ send-keys 5 Enter
wait_until "the program never ended" test -s "$work/status"
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status")"
echo "every screen kept in the scroll-back at ${columns}x$rows"
