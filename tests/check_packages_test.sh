#!/bin/bash
# ./check asks a machine only for what the stages it is told to run need:
# a developer who only formats the code needs only clang-format and git. A
# stand-in dpkg-query, early on PATH, plays a machine with the packages
# given and no others. And a stage table with a row short of a part is
# refused, by name, before anything runs.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $1" >&2
    exit 1
}

# A folder for PATH whose dpkg-query knows as installed only the packages
# named, or every package for "every".
machine_with() {
    local folder=$work/$1
    mkdir -p "$folder"
    cat >"$folder/dpkg-query" <<STAND_IN
#!/bin/bash
# dpkg-query -W -f=FORMAT PACKAGE
package=\${!#}
[ "$1" = every ] || [[ " $* " == *" \$package "* ]] || exit 1
printf 'ii '
STAND_IN
    chmod +x "$folder/dpkg-query"
    printf '%s' "$folder"
}

[ "$(./check --packages formatting | tr '\n' ' ')" = "clang-format git " ] ||
    fail "./check --packages formatting lists: $(./check --packages formatting | tr '\n' ' ')"

only_formatting=$(machine_with clang-format git)
PATH="$only_formatting:$PATH" ./check formatting >"$work/formatting" 2>&1 ||
    fail "./check formatting, with only clang-format and git: $(tail -5 "$work/formatting")"

# A machine with every package but no npm: the same commands as this one's,
# npm left out.
without_npm=$(machine_with every)
IFS=: read -ra folders <<<"$PATH"
for ((at = ${#folders[@]} - 1; at >= 0; at--)); do
    [ -d "${folders[at]}" ] && find "${folders[at]}" -maxdepth 1 ! -type d ! -name dpkg-query \
        -exec ln -sf -t "$without_npm" {} +
done
rm -f "$without_npm/npm"
for stage in web lint; do
    if PATH="$without_npm" ./check "$stage" >"$work/$stage" 2>&1; then
        fail "./check $stage ran without npm"
    fi
    grep -q -x -F '    apt-get update && apt-get install -y npm' "$work/$stage" ||
        fail "./check $stage without npm did not name npm alone: $(cat "$work/$stage")"
done
# What .ci/run installs on a fresh Debian, whose Node.js comes without npm.
PATH="$without_npm" ./check --packages | grep -q -x npm ||
    fail "./check --packages on a machine without npm does not name it"
[ "$(PATH="$without_npm" ./check --packages formatting | tr '\n' ' ')" = "clang-format git " ] ||
    fail "./check --packages formatting names npm, which formatting never runs"

# A copy of ./check whose lint row has lost its packages, and one whose
# stage has no function.
sed 's/^add_stage lint npm "git" \\$/add_stage lint npm \\/' check >"$work/check" && chmod +x "$work/check"
cmp -s check "$work/check" && fail "the lint row was not found to cut"
if "$work/check" --list >"$work/list" 2>&1; then
    fail "./check --list passed with a row of three parts"
fi
grep -q -F "./check: the stage 'lint' has 3 parts, not 4" "$work/list" ||
    fail "./check --list with a row of three parts said: $(cat "$work/list")"
sed 's/^run_lint() {$/run_linted() {/' check >"$work/check"
if "$work/check" --list >"$work/list" 2>&1; then
    fail "./check --list passed with a stage that has no function"
fi
grep -q -F "./check: the stage 'lint' has no function run_lint" "$work/list" ||
    fail "./check --list with a stage that has no function said: $(cat "$work/list")"
echo "./check asked only for its stages' packages"
