# For the terminal tests to source: a tmux server of the test's own, with
# no user's configuration, killed when the test ends.
#   . tmux_server.sh NAME [CONFIGURATION-LINE...]
# gives the test
#   tmux_ ARGUMENTS...  tmux on that server, whose configuration is the
#                       lines given;
#   $work               a temporary folder of its own, removed at the end.
socket="algebra-practice-$1-$$"
shift
work=$(mktemp -d)
printf '%s\n' "$@" >"$work/tmux.conf"
tmux_() { tmux -L "$socket" -f "$work/tmux.conf" "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
