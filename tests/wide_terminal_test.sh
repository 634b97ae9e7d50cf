#!/bin/bash
# The program in real terminals wider than 80 columns (tmux): the menu must
# draw as the same ten rows as at 80 with the prompt starting the eleventh,
# an exercise's dialogue must look as it does at 80, the falling stars must
# land in the columns they land in at 80, and a window resized between two
# menus must have the second one line up. The arguments are the command that
# runs the program: its path, or wine and the Windows build; with --menu-only
# first, only the menu is checked, at 120 columns.
set -euo pipefail
menu_only=false
if [ "${1:-}" = --menu-only ]; then
    menu_only=true
    shift
fi
command=$(printf '%q ' "$@")
# Room in the history for every row the stars scroll past.
. "$(dirname "$0")/tmux_server.sh" wide 'set -g history-limit 10000'

width=0
fail() {
    echo "FAIL at $width columns: $1" >&2
    tmux_ capture-pane -p | cat -A >&2
    exit 1
}

# Trailing blanks do not count: a written space and a cell never written
# look alike on a screen.
screen_rows() { tmux_ capture-pane -p; }

. "$(dirname "$0")/wait_until.sh"

row_reads() { [ "$(screen_rows | sed -n "$1p")" = "$2" ]; }

. "$(dirname "$0")/menu_rows.sh"

check_menu() {
    wait_until "the menu's prompt never stood on row 11" row_reads 11 "Select an option:>"
    check_menu_rows
}

start() {
    width=$1
    tmux_ kill-server 2>/dev/null || true
    rm -f "$work/status"
    tmux_ new-session -d -x "$width" -y 24 "$command; echo \$? > '$work/status'"
}

finish() {
    tmux_ send-keys 5 Enter
    wait_until "the program never ended" test -s "$work/status"
    [ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status")"
}

# Each star's column, counted from 1, and the rows from one star to the
# next, as the whole history shows them.
check_stars() {
    history_filled() { [ "$(tmux_ display-message -p '#{history_size}')" -gt 6000 ]; }
    wait_until "the stars never scrolled past" history_filled
    check_menu
    tmux_ capture-pane -p -S - -E - | awk '
        index($0, "*") { column = index($0, "*"); if (count) { gap[count] = NR - row }
                         col[count++] = column; row = NR }
        END {
            if (count != 999) { print "stars seen: " count; exit 1 }
            for (i = 0; i < count; ++i) {
                if (col[i] != 1 + 20 * (i % 4)) { print "star " i + 1 " in column " col[i]; exit 1 }
                if (i + 1 < count && gap[i + 1] != (i % 4 == 3 ? 7 : 6)) {
                    print "star " i + 2 " " gap[i + 1] " rows after the one before"; exit 1 }
            }
        }' >"$work/stars" || fail "$(cat "$work/stars")"
}

if $menu_only; then
    start 120
    check_menu
    finish
    echo "menu at 120 columns as at 80"
    exit 0
fi

for columns in 81 120 200; do
    start "$columns"
    check_menu
    tmux_ send-keys 4 Enter
    check_stars
    finish
done

# The exponents' dialogue, as it looks at 80 columns.
start 120
check_menu
tmux_ send-keys 1 Enter
wait_until "no base prompt" row_reads 1 "Enter an integer for the base:"
tmux_ send-keys 2 Enter
wait_until "no power prompt" row_reads 3 "Enter an integer for the power:"
row_reads 2 "" || fail "no empty row after the base"
tmux_ send-keys 10 Enter
check_menu
history_reads "Enter an integer for the base: 2" "" "Enter an integer for the power: 10" "" \
    "2^10 equals 1024" "" "" "${menu_rows[@]}" || fail "the answer's screen is not in the history as at 80"

# Resized between two menus: the next one lines up in the new width, both
# when narrowed and when widened from 80.
resize_at_factorial() {
    tmux_ send-keys 2 Enter
    wait_until "no factorial prompt" row_reads 1 "Enter a positive integer:"
    tmux_ resize-window -x "$1"
    tmux_ send-keys 5 Enter
    width=$1
    check_menu
    history_reads "Enter a positive integer: 5" "" "5! equals 120" "" "" "${menu_rows[@]}" ||
        fail "the factorial's screen is not in the history"
}
resize_at_factorial 100
finish
start 80
check_menu
resize_at_factorial 120
finish
echo "menu, stars and a dialogue at 81, 120 and 200 columns as at 80, and resized windows followed"
