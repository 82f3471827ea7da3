#!/bin/bash
# Runs the built program in tmux at 80 x 25 and reads the terminal back with
# capture-pane. Usage: tmux_run.sh path/to/zephalin
# Exit 77 (skipped) when tmux is not installed.
set -uo pipefail
program="$1"
command -v tmux >/dev/null || { echo "tmux not installed: skipped"; exit 77; }

socket="zeph-e2e-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null' EXIT
failed=0

fail() {
    echo "FAIL: $1"
    echo "---- screen ----"
    tmux_ capture-pane -p -J -t e2e 2>/dev/null
    echo "----------------"
    failed=1
}

# Starts a session running "$@" in a shell that reports the exit status.
start() {
    tmux_ kill-session -t e2e 2>/dev/null
    tmux_ new-session -d -s e2e -x 80 -y 25 \
        "env LANG=C.UTF-8 LC_ALL= TERM=screen $* ; echo \"exit status \$?\"; sleep 60"
}

# Waits (at most 15 s) until the screen holds a fixed string.
wait_for() {
    local deadline=$((SECONDS + 15))
    while [ $SECONDS -lt $deadline ]; do
        if tmux_ capture-pane -p -J -t e2e 2>/dev/null | grep -qF -- "$1"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

screen_line() { tmux_ capture-pane -p -J -t e2e | sed -n "$1p"; }

# A bad switch: the usage text on the normal terminal, exit status 255.
start "$program" /X
if wait_for "exit status"; then
    [ "$(screen_line 3)" = "Usage: $program {/VESKO | /QUILLET | /ALONE filename | /ASPI n}" ] ||
        fail "usage line: $(screen_line 3)"
    wait_for "The default is to use an ASPI Manager." || fail "usage text incomplete"
    wait_for "exit status 255" || fail "exit status of /X"
else
    fail "/X did not end"
fi

[ $failed -eq 0 ] && echo "tmux run passed"
exit $failed
