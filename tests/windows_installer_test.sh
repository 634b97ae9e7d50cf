#!/bin/bash
# The Windows installer under Wine, in a Wine folder of its own: a silent
# install into a chosen folder must put the program and its Start-menu entry
# where the installer says and register it with Windows' list of installed
# programs, the installed program must give the byte comparisons' answers,
# and a silent uninstall must leave none of it behind. Both the installer
# and the program carry the version and publisher.
#   windows_installer_test.sh WINE INSTALLER PROGRAM_TESTS
set -euo pipefail
wine=$1 installer=$2 program_tests=$3
version=$(basename "$installer" | sed 's/^algebra-practice-\(.*\)-windows-x86_64\.exe$/\1/')
work=$(mktemp -d)
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver --kill >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $1" >&2
    exit 1
}
"$wine" wineboot --init >/dev/null 2>&1

for file in "$installer" "$(dirname "$installer")/algebra-practice.exe"; do
    for value in "The algebra-practice developers" "$version"; do
        strings -el "$file" | grep -qxF "$value" || fail "$(basename "$file") does not carry '$value'"
    done
done

windows_folder='C:\Scratch\Algebra Practice'
folder="$WINEPREFIX/drive_c/Scratch/Algebra Practice"
shortcuts="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Algebra Practice"
list_entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Algebra Practice'

# The installer's /D takes the rest of its command line unquoted, spaces
# included, so the folder goes to Wine as words that it joins with spaces.
# shellcheck disable=SC2086
"$wine" "$installer" /S /D=$windows_folder
wineserver --wait
[ -f "$folder/bin/algebra-practice.exe" ] || fail "no program in $folder/bin"
[ -f "$folder/Uninstall.exe" ] || fail "no uninstaller in $folder"
[ -f "$shortcuts/Algebra Practice.lnk" ] || fail "no Start-menu entry in $shortcuts"
entry=$("$wine" reg query "$list_entry" 2>/dev/null | tr -d '\r')
for value in "DisplayName    REG_SZ    Algebra Practice" "Publisher    REG_SZ    The algebra-practice developers" \
    "DisplayVersion    REG_SZ    $version"; do
    grep -qF "$value" <<<"$entry" || fail "the list of programs lacks '$value'"
done
echo "installed in $windows_folder, with its Start-menu entry and its place in the list of programs"

ALGEBRA_PRACTICE_COMMAND="$wine;$folder/bin/algebra-practice.exe" ALGEBRA_PRACTICE_PLATFORM=windows \
    "$program_tests" --gtest_brief=1 --gtest_filter='*MenuDialogue*:*two_to_the_ten:*five:*two_zeros'

"$wine" "$folder/Uninstall.exe" /S
wineserver --wait
[ ! -e "$folder" ] || fail "the uninstall left $(find "$folder" | head -3)"
[ ! -e "$shortcuts" ] || fail "the uninstall left the Start-menu folder"
if "$wine" reg query "$list_entry" >/dev/null 2>&1; then
    fail "the uninstall left the list entry"
fi
echo "uninstalled: no program, no Start-menu entry, no list entry"
