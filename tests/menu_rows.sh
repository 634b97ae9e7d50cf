# The menu's rows as a terminal shows them, for the terminal tests to
# source: ten rows of 80 columns, then the prompt, whose trailing space a
# screen capture does not show.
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
