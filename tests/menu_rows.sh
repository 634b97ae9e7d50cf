# The menu's rows as a terminal shows them, for the terminal tests to
# source: ten rows of 80 columns, then the prompt, whose trailing space a
# screen capture does not show; the check that the screen shows them, with
# the cursor after the prompt; and the check of what tmux's history holds.
# The sourcing script gives tmux_, screen_rows and fail.
bar=$(printf '%38s' '' | tr ' ' '_')
dashes=$(printf '%80s' '' | tr ' ' '-')
# shellcheck disable=SC2034 # read by the scripts that source this
menu_rows=(
    ""
    "${bar}MENU${bar}"
    ""
    "|                          1.) To practice Exponents.                          |"
    "|                          2.) To practice Factorials.                         |"
    "|                          3.) To practice Polynomials.                        |"
    "|                          4.) To fall from the sky.                           |"
    "|                          5.) To Exit.                                        |"
    "|                                                                              |"
    "$dashes"
    "Select an option:>"
)

check_menu_rows() {
    local screen i
    mapfile -t screen < <(screen_rows)
    for i in "${!menu_rows[@]}"; do
        [ "${screen[$i]}" = "${menu_rows[$i]}" ] || fail "menu row $((i + 1))"
    done
    [ "$(tmux_ display-message -p '#{cursor_x},#{cursor_y}')" = "19,10" ] ||
        fail "cursor not after the prompt"
}

# A screen that stays only through a pause is read afterwards, from the
# history, where the next clear moved it: from the first row that reads as
# the first given, up to the screen as it stands, the rows must read as
# given, trailing empty rows aside.
history_reads() {
    [ "$(tmux_ capture-pane -p -S - | sed 's/ *$//' | awk -v first="$1" '$0 == first { on = 1 } on')" = \
        "$(printf '%s\n' "$@")" ]
}
