# Sourced by the end-to-end runs of one program session in tmux at 80 x 25.
# Set "session" before sourcing; the caller gets a work directory holding a
# copy of the program and its help file (the option file starts empty there),
# and fail, wait_for, row, keys and cso_end. Exits 77 (skipped) without tmux.
command -v tmux >/dev/null || { echo "tmux not installed: skipped"; exit 77; }

socket="zeph-$session-$$"
work="$(mktemp -d)"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null; rm -rf "$work"' EXIT
failed=0

fail() {
    echo "FAIL: $1"
    echo "---- screen ----"
    tmux_ capture-pane -p -J -t "$session" 2>/dev/null
    echo "----------------"
    failed=1
}

# Waits (at most $2 seconds, default 15) until the screen holds a fixed string.
wait_for() {
    local deadline=$((SECONDS + ${2:-15}))
    while [ $SECONDS -lt $deadline ]; do
        tmux_ capture-pane -p -J -t "$session" 2>/dev/null | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}

on_screen() { tmux_ capture-pane -p -J -t "$session" 2>/dev/null | grep -qF -- "$1"; }
row() { tmux_ capture-pane -p -J -t "$session" | sed -n "${1}p"; }
keys() { tmux_ send-keys -t "$session" "$@"; sleep 0.2; }

# cso_end: F3 ends an exerciser run; its closing notice, the main screen's
# success message, then F3 ends the program.
cso_end() {
    keys F3
    wait_for "CSO Finished -- Press a key to return to Main Menu" || fail "no closing notice"
    keys Enter
    wait_for "CSO Successful" || fail "no success message on the main screen"
    keys F3
    wait_for "exit status 0" || fail "the program did not end"
}

# cso_end_checked ID...: cso_end; then each ID's log in the work directory
# holds its header, its closing block, bytes written and no error.
cso_end_checked() {
    local id log
    cso_end
    for id in "$@"; do
        log="$work/csolog$id.out"
        [ -f "$log" ] || { fail "no $log"; continue; }
        log_has "$log" "^CSO for Target $id Started at [0-9][0-9]:[0-9][0-9]:[0-9][0-9] [0-9][0-9]/[0-9][0-9]/[0-9][0-9]" "header"
        log_has "$log" "^CSO Ended at [0-9:]* [0-9/]*" "closing block"
        log_has "$log" "^Bytes Written    : [1-9]\.[0-9]\{5\}e+[0-9]\{3\}" "bytes written"
        log_has "$log" "^Number of Errors : 0" "error count"
    done
}
# log_has FILE PATTERN WHAT: a CR LF line of the file matches the pattern.
log_has() { grep -q -- "$2"$'\r''$' "$1" || fail "$3 in $1"; }

# program_start PATH ARGUMENTS...: the copied program started in the work directory.
program_start() {
    local built
    built="$(cd "$(dirname "$1")" && pwd)"
    cp "$built/$(basename "$1")" "$work/zephalin"
    [ -f "$built/Zephalin.Hlp" ] && cp "$built/Zephalin.Hlp" "$work/"
    shift
    tmux_ new-session -d -s "$session" -x 80 -y 25 -c "$work" \
        "env LANG=C.UTF-8 LC_ALL= TERM=screen SHELL=/bin/sh ./zephalin $* ; echo \"exit status \$?\"; sleep 60"
}
