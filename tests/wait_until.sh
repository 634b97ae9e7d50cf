# For the terminal tests to source: wait_until WHAT COMMAND... runs the
# command every twentieth of a second until it succeeds, or calls the
# sourcing script's fail with WHAT after a minute.
wait_until() {
    local what=$1
    shift
    for _ in $(seq 1 1200); do
        "$@" && return 0
        sleep 0.05
    done
    fail "$what"
}
