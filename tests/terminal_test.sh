#!/bin/bash
# The program in a real terminal of 80 columns (tmux): the menu must be on
# screen before anything is typed and draw as ten full rows, and a clear must
# bring the next question to the top left; kept_screens_test.sh checks what
# a clear keeps. The arguments are the command that runs the program: its
# path, or wine and the Windows build.
set -euo pipefail
command=$(printf '%q ' "$@")
. "$(dirname "$0")/tmux_server.sh" test
exit_status=$work/status

fail() {
    echo "FAIL: $1" >&2
    tmux_ capture-pane -p -S - | cat -A >&2
    exit 1
}

# The screen as a person sees it: a written space and a cell never written
# look alike, so trailing blanks do not count (Wine's console draws only
# what differs from the cleared screen). Where the prompt's space matters,
# the cursor shows it.
screen_rows() { tmux_ capture-pane -p; }

. "$(dirname "$0")/wait_until.sh"

row_reads() { [ "$(screen_rows | sed -n "$1p")" = "$2" ]; }

tmux_ new-session -d -x 80 -y 24 "$command; echo \$? > '$exit_status'"

. "$(dirname "$0")/menu_rows.sh"
wait_until "the menu's prompt never stood on row 11" row_reads 11 "Select an option:>"
check_menu_rows

# The typed base is echoed, and the line end after it leaves an empty row.
# Each prompt stays until it is answered, so the screen itself shows it.
tmux_ send-keys 1 Enter
wait_until "row 1 never read the base prompt" row_reads 1 "Enter an integer for the base:"
tmux_ send-keys 2 Enter
wait_until "row 3 never read the power prompt" row_reads 3 "Enter an integer for the power:"
row_reads 2 "" || fail "no empty row after the base"
tmux_ send-keys 10 Enter
# The answer stood at the top left of a screen of its own, right after the
# four rows of the question's screen, with its empty row, and the menu came
# after it on a screen of its own.
wait_until "the menu never came back" row_reads 11 "Select an option:>"
history_reads "Enter an integer for the base: 2" "" \
    "Enter an integer for the power: 10" "" "2^10 equals 1024" "" "" "${menu_rows[@]}" ||
    fail "the history does not hold the answer's screen between the question and the menu"
check_menu_rows
tmux_ send-keys 5 Enter
wait_until "the program never ended" test -s "$exit_status"
[ "$(cat "$exit_status")" = 0 ] || fail "exit status '$(cat "$exit_status")'"
echo "terminal dialogue as expected"
