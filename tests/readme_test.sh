#!/bin/bash
# README's commands, run exactly as README writes them.
#   readme_test.sh quick-start   the quick start's line, in a copy of the
#                                tree with no build folder, answered with 5
#   readme_test.sh node          the Node.js build's line, in the tree, once
#                                the web preset has been built
set -euo pipefail
cd "$(dirname "$0")/.."
readme=$PWD/README.md

fail() {
    echo "FAIL: $1" >&2
    exit 1
}

# The one indented command line of README that starts as given.
readme_line() {
    local line
    line=$(grep -m 1 -F -- "    $1" "$readme" | sed 's/^    //') || true
    [ -n "$line" ] || fail "README has no line starting '$1'"
    printf '%s' "$line"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case "$1" in
quick-start)
    line=$(readme_line "cmake -S . -B build -DBUILD_TESTING=OFF")
    git ls-files -z | xargs -0 tar -cf - | tar -xf - -C "$work"
    (cd "$work" && printf '5\n' | bash -c "$line") >"$work/output" 2>"$work/errors" ||
        fail "the quick start exited with status $?: $(tail -5 "$work/errors")"
    grep -q -F 'Select an option:> ' "$work/output" || fail "the quick start never showed the menu"
    ;;
node)
    line=$(readme_line "printf '2\\n5\\n5\\n' | node ")
    bash -c "$line" >"$work/output" || fail "the Node.js build exited with status $?"
    grep -q -F '5! equals 120' "$work/output" || fail "the Node.js build never answered 5!"
    ;;
*)
    fail "no such command: $1"
    ;;
esac
echo "README's $1 line runs as written: $line"
