#!/bin/bash
# The drive exerciser end to end in tmux at 80 x 25: menu entry 10 on the
# demo bus, two logged targets, a run of a few seconds, F3, the closing
# notice, and the two log files. Usage: cso_run.sh path/to/zephalin
# Exit 77 (skipped) when tmux is not installed.
set -uo pipefail
session=cso
. "$(dirname "$0")/program_session.sh"

program_start "$1" /DEMO
wait_for "Enter Option Number" || { fail "no main screen"; exit 1; }
keys "10" Enter
wait_for "Customer Simulated Operations" || { fail "entry 10 opened no form"; exit 1; }
# Rows 0 and 1: Test? YES, Write Protect? NO, Max LBA 1000, Log? YES.
for row in 0 1; do
    keys Space Tab Space Tab Tab C-u "1000" Tab Space Tab Tab
done
keys F2
wait_for "Performing CSO on Target" || fail "the run did not start"
sleep 3
cso_end_checked 0 1
for id in 0 1; do
    log_has "$work/csolog$id.out" "^     Target Block Size =  512" "block size"
    log_has "$work/csolog$id.out" "^ Range of LBAs to Test :  Min = 0                 Max = 1000      " "range"
done

[ $failed -eq 0 ] && echo "cso run passed"
exit $failed
