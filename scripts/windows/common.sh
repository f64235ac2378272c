# Helpers shared by the Windows build scripts (sourced, not run).

# timed NAME COMMAND...: runs the command and says how long it took, as
# "NAME: 9 min 12 s"; a failing command ends the script with its status.
timed() {
    local name="$1" start status=0
    shift
    start=$(date +%s)
    "$@" || status=$?
    local seconds=$(($(date +%s) - start))
    if [ "$seconds" -ge 60 ]; then
        echo "$name: $((seconds / 60)) min $((seconds % 60)) s"
    else
        echo "$name: $seconds s"
    fi
    if [ "$status" -ne 0 ]; then
        echo "$name failed (exit status $status)" >&2
        exit "$status"
    fi
}
