# A session of three exercises, and the history it must leave in a real
# terminal's scroll-back, for the scroll-back tests to source: read from the
# top, the line shown before the program, then every screen in order, each
# as it stood when it was cleared, and the current menu.
#
# The sourcing script gives answer PROMPT KEYS, which waits until the
# cursor's row reads PROMPT, then types KEYS and Enter.
. "$(dirname "${BASH_SOURCE[0]}")/menu_rows.sh"

# What the terminal showed before the program, followed by three empty rows
# so that the first menu starts well below the window's top; empty where the
# terminal showed nothing.
shown_before="shown before the program"

run_three_exercises() {
    answer "Select an option:>" 2
    answer "Enter a positive integer:" 5
    answer "Select an option:>" 1
    answer "Enter an integer for the base:" 2
    answer "Enter an integer for the power:" 10
    answer "Select an option:>" 3
    answer ">" 1
    answer ">" -3
    answer ">" 2
}

# The menu's rows that hold text, with what was typed at its prompt.
menu_with_choice() {
    printf '%s\n' "${menu_rows[1]}" "${menu_rows[@]:3:7}"
    printf 'Select an option:>%s\n' "${1:+ $1}"
}

# Every row of the transcript that holds text, in order.
expected_transcript() {
    [ -z "$shown_before" ] || echo "$shown_before"
    menu_with_choice 2
    echo "Enter a positive integer: 5"
    echo "5! equals 120"
    menu_with_choice 1
    echo "Enter an integer for the base: 2"
    echo "Enter an integer for the power: 10"
    echo "2^10 equals 1024"
    menu_with_choice 3
    echo "I'm here to help you use the Quadratic Equation."
    echo "Using the form ax^2 + bx + c ..."
    echo "Please enter your coefficient a."
    echo ">1"
    echo " Please enter your coefficient b."
    echo ">-3"
    echo " Please enter your coefficient c."
    echo ">2"
    echo "You entered 1x^2 + -3x + 2 ..."
    echo "So the zero's are (2,0) and (1,0)"
    menu_with_choice
}

# Checks a terminal's whole history, screen included, as text: its rows
# that hold text must be the transcript's, and between two screens there
# may be at most three empty rows, the screens' own included; only after
# the first, whose rows the program cannot know, up to a window's height.
# Prints what is wrong and fails.
check_transcript() {
    local history=$1 window_rows=$2
    sed 's/ *$//' "$history" >"$history.rows"
    if ! diff <(expected_transcript) <(grep -v '^$' "$history.rows") >"$history.diff"; then
        echo "the history's rows are not the transcript's (< expected, > seen):"
        head -20 "$history.diff"
        return 1
    fi
    awk -v window="$window_rows" -v first_end="Select an option:> 2" '
        $0 == "" { ++empty; next }
        {
            limit = after_first ? 3 : window
            if (seen_first && empty > limit) {
                print empty " empty rows before \"" $0 "\" (at most " limit ")"; bad = 1
            }
            if (seen_first) after_first = 1
            if ($0 == first_end) seen_first = 1
            empty = 0
        }
        END { exit bad }' "$history.rows"
}
