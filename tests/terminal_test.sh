#!/bin/bash
# The program in a real terminal of 80 columns (tmux): the menu must be on
# screen before anything is typed and draw as ten full rows, and a clear must
# bring the next question to the top left; kept_screens_test.sh checks what
# a clear keeps. The arguments are the command that runs the program: its
# path, or wine and the Windows build.
set -euo pipefail
command=$(printf '%q ' "$@")
socket="algebra-practice-test-$$"
exit_status=$(mktemp)
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -f "$exit_status"' EXIT

fail() {
    echo "FAIL: $1" >&2
    screen_rows | cat -A >&2
    exit 1
}

# The screen as a person sees it: a written space and a cell never written
# look alike, so trailing blanks do not count (Wine's console draws only
# what differs from the cleared screen). Where the prompt's space matters,
# the cursor shows it.
screen_rows() { tmux_ capture-pane -p; }

# Waits, within a bound, until a row of the screen reads as given.
wait_for_row() {
    local row=$1 text=$2
    for _ in $(seq 1 300); do
        [ "$(screen_rows | sed -n "${row}p")" = "$text" ] && return 0
        sleep 0.05
    done
    fail "row $row never read '$text'"
}

tmux_ new-session -d -x 80 -y 24 "$command; echo \$? > '$exit_status'"

. "$(dirname "$0")/menu_rows.sh"
wait_for_row 11 "Select an option:>"
check_menu_rows

# The typed base is echoed, and the line end after it leaves an empty row.
tmux_ send-keys 1 Enter
wait_for_row 1 "Enter an integer for the base:"
tmux_ send-keys 2 Enter
wait_for_row 3 "Enter an integer for the power:"
[ "$(screen_rows | sed -n 2p)" = "" ] || fail "no empty row after the base"
tmux_ send-keys 10 Enter
wait_for_row 1 "2^10 equals 1024"
wait_for_row 11 "Select an option:>"
tmux_ send-keys 5 Enter
for _ in $(seq 1 300); do
    [ -s "$exit_status" ] && break
    sleep 0.05
done
[ "$(cat "$exit_status")" = 0 ] || fail "exit status '$(cat "$exit_status")'"
echo "terminal dialogue as expected"
