#!/bin/bash
# On a terminal every piece of the menu must reach the terminal as its own
# write, in order: every space, underscore and dash alone, each bar, title,
# item and the prompt whole. strace records the writes of a run in tmux.
set -euo pipefail
program=$1
. "$(dirname "$0")/tmux_server.sh" writes

tmux_ new-session -d -x 80 -y 24 \
    "strace -o '$work/writes' -e trace=write -e signal=none -s 200 '$program'; touch '$work/done'"
for _ in $(seq 1 300); do
    case "$(tmux_ capture-pane -p)" in *'Select an option:>'*) break ;; esac
    sleep 0.05
done
tmux_ send-keys 5 Enter
for _ in $(seq 1 300); do
    [ -e "$work/done" ] && break
    sleep 0.05
done

repeat() { for _ in $(seq 1 "$2"); do printf '%s\n' "$1"; done; }
{
    repeat ' ' 80
    repeat _ 38
    echo MENU
    repeat _ 38
    repeat ' ' 80
    for item in "1.) To practice Exponents.:26" "2.) To practice Factorials.:25" \
        "3.) To practice Polynomials.:24" "4.) To fall from the sky.:27" "5.) To Exit.:40"; do
        echo '|'
        repeat ' ' 26
        echo "${item%:*}"
        repeat ' ' "${item##*:}"
        echo '|'
    done
    echo '|'
    repeat ' ' 78
    echo '|'
    repeat - 80
    echo 'Select an option:> '
    # The first screen's clear: the whole window of 24 rows into the history.
    printf '\\33[24;1H%s\\33[H\\33[J\n' "$(repeat '\n' 24 | tr -d '\n')"
} > "$work/expected"
sed -n 's/^write(1, "\(.*\)", [0-9]*) *= [0-9]*$/\1/p' "$work/writes" > "$work/written"
if ! diff "$work/expected" "$work/written" > "$work/diff"; then
    echo "FAIL: the writes to the terminal differ" >&2
    head -20 "$work/diff" >&2
    exit 1
fi
echo "$(wc -l < "$work/written") writes, each piece on its own"
