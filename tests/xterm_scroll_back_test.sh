#!/bin/bash
# Every cleared screen stays in the scroll-back of the real xterm, which
# erases a screen in place and keeps nothing of it: whatever its history
# holds, the program's own clear put there. After a line printed before the
# program and three exercises the whole history, read with xterm's
# print-everything action, must read as a transcript (tests/transcript.sh).
#
# The keys are sent to xterm's window with xdotool. The program is at a
# prompt when it is blocked reading its standard input, and has taken a
# line when its count of reads has gone up.
#
# Argument: the program.
set -euo pipefail
program=$1
. "$(dirname "$0")/transcript.sh"
work=$(mktemp -d)
display_pid=""
xterm_pid=""
cleanup() {
    [ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null
    [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL in xterm: $1" >&2
    exit 1
}

. "$(dirname "$0")/wait_until.sh"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
display_pid=$!
wait_until "Xvfb never started" test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"

xterm -name algebra-practice-test -geometry 80x24 \
    -xrm 'XTerm*allowSendEvents: true' \
    -xrm 'XTerm*saveLines: 10000' \
    -xrm "XTerm*printerCommand: cat > '$work/printed'" \
    -xrm 'XTerm*printAttributes: 0' \
    -xrm 'XTerm*VT100.translations: #override <Key>F5: print-everything()' \
    -e bash -c "echo \$BASHPID > '$work/pid'; printf '%s\\n\\n\\n\\n' '$shown_before'; exec '$program'" &
xterm_pid=$!
wait_until "xterm never started the program" test -s "$work/pid"
pid=$(cat "$work/pid")
# Another user's program, or any under a strict ptrace policy, keeps these
# to itself.
if ! cat "/proc/$pid/syscall" "/proc/$pid/io" >/dev/null 2>&1; then
    echo "SKIPPED: the program's reads cannot be watched here (run as root)"
    exit 77
fi
window=$(xdotool search --sync --classname algebra-practice-test | head -1)

# Blocked in read(2) on descriptor 0.
at_prompt() { read -r number descriptor _ <"/proc/$pid/syscall" && [ "$number $descriptor" = "0 0x0" ]; }
reads() { sed -n 's/^syscr: //p' "/proc/$pid/io"; }
reads_past() { [ "$(reads)" -gt "$1" ]; }

answer() {
    local keys=$2 before
    wait_until "the program never waited for '$1'" at_prompt
    before=$(reads)
    xdotool type --window "$window" -- "$keys" 2>/dev/null
    xdotool key --window "$window" Return 2>/dev/null
    wait_until "the program never took '$keys'" reads_past "$before"
}

run_three_exercises
wait_until "the menu never came back" at_prompt

xdotool key --window "$window" F5 2>/dev/null
printed_whole() {
    local size
    size=$(stat -c %s "$work/printed" 2>/dev/null) && [ "$size" -gt 0 ] && sleep 0.2 &&
        [ "$(stat -c %s "$work/printed")" = "$size" ]
}
wait_until "xterm printed nothing" printed_whole
said=$(check_transcript "$work/printed" 24) || fail "$said"
echo "every screen kept in xterm's scroll-back"
