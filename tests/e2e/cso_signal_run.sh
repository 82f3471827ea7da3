#!/bin/bash
# The drive exerciser's log while the run goes on and after the program is
# ended from outside, end to end in tmux at 80 x 25 on the demo bus: each
# record is in the file as soon as it is written; SIGTERM and SIGHUP end the
# run with the closing block written; SIGKILL leaves what was written.
# Usage: cso_signal_run.sh path/to/zephalin
# Exit 77 (skipped) when tmux is not installed.
set -uo pipefail
session=csosig
. "$(dirname "$0")/program_session.sh"

cr=$'\r'
log="$work/csolog0.out"
for signal in TERM HUP KILL; do
    tmux_ kill-session -t "$session" 2>/dev/null
    rm -f "$log"
    program_start "$1" /DEMO
    wait_for "Enter Option Number" || { fail "SIG$signal: no main screen"; continue; }
    keys "10" Enter
    wait_for "Customer Simulated Operations" || { fail "SIG$signal: entry 10 opened no form"; continue; }
    # Row 0: Test? YES, Write Protect? NO, Max LBA 1000, Log? YES.
    keys Space Tab Space Tab Tab C-u "1000" Tab Space Tab Tab
    keys F2
    wait_for "Performing CSO on Target" || { fail "SIG$signal: the run did not start"; continue; }
    sleep 1
    grep -q "^CSO for Target 0 Started at .*$cr\$" "$log" || fail "SIG$signal: no header in the log while the run goes on"
    shell_pid="$(tmux_ display-message -p -t "$session" '#{pane_pid}')"
    program_pid="$(pgrep -P "$shell_pid" | head -1)"
    [ -n "$program_pid" ] || { fail "SIG$signal: no program process"; continue; }
    kill -s "$signal" "$program_pid"
    wait_for "exit status" || { fail "SIG$signal did not end the program"; continue; }
    if [ "$signal" = KILL ]; then
        grep -q "CSO Ended" "$log" && fail "SIGKILL: a closing block"
        [ "$(tail -c 2 "$log" | od -An -tx1)" = " 0d 0a" ] || fail "SIGKILL: the log ends inside a record"
    else
        wait_for "exit status $((128 + $(kill -l "$signal")))" || fail "SIG$signal: exit status"
        grep -q "^CSO Ended at [0-9:]* [0-9/]*$cr\$" "$log" || fail "SIG$signal: no closing block"
        grep -q "^Bytes Written    : [1-9]\.[0-9]\{5\}e+[0-9]\{3\}$cr\$" "$log" || fail "SIG$signal: bytes written"
        grep -q "^Number of Errors : 0$cr\$" "$log" || fail "SIG$signal: error count"
    fi
done

[ $failed -eq 0 ] && echo "cso signal run passed"
exit $failed
