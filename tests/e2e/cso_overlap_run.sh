#!/bin/bash
# The overlapped exerciser end to end in tmux at 80 x 25: menu entry 10, two
# logged writable targets (IDs 0 and 1, Max LBA read with F4), "Overlap
# Targets?" YES and a miscompare test every 10 operations, a run of a few
# seconds, F3, the closing notice, and both logs without an error. On the
# demo bus, or with a tgtd directory of tests/iscsi/tgtd.sh on its two LUNs
# through a bus description file.
# Usage: cso_overlap_run.sh path/to/zephalin [TGTD-DIRECTORY]
# Exit 77 (skipped) without tmux, or when the tgtd fixture did not run.
set -uo pipefail
session=cso-overlap
. "$(dirname "$0")/program_session.sh"

if [ $# -gt 1 ]; then
    env_file="$2/tgtd.env"
    grep -q '^portal=' "$env_file" 2>/dev/null || { echo "tgtd not running: skipped"; exit 77; }
    value() { sed -n "s/^$1=//p" "$env_file"; }
    {
        echo "adapter 0"
        echo "target 0 iscsi iscsi://$(value portal)/$(value target1)/1"
        echo "target 1 iscsi iscsi://$(value portal)/$(value target2)/1"
    } >"$work/luns.bus"
    program_start "$1" /BUS luns.bus
else
    program_start "$1" /DEMO
fi
wait_for "Enter Option Number" || { fail "no main screen"; exit 1; }
keys "10" Enter
wait_for "Customer Simulated Operations" || { fail "entry 10 opened no form"; exit 1; }
# Rows 0 and 1: Test? YES, Write Protect? NO, F4 for the Max LBA, Log? YES.
for row in 0 1; do
    keys Space Tab Space Tab Tab F4
    sleep 0.5
    keys Tab Space Tab Tab
done
# The parameter view: Overlap Targets? (its last item) YES, then Perform
# YES (the sixth item from the first) and its unit Ops.
keys F5
keys BTab
wait_for "YES runs every target at once" || fail "no hint on Overlap Targets?"
keys Space
for item in 1 2 3 4 5 6; do keys Tab; done
keys Space Tab Tab Tab Left Left
[ "$(row 21 | sed 's/ *$//')" = "Overlap Targets? YES" ] || fail "row 21: $(row 21)"
keys F2
wait_for "Performing CSO on All Targets at Once." || fail "the overlapped run did not start"
sleep 4
# Both rows count miscompare tests while they run.
for id in 0 1; do
    tests="$(row $((id + 6)) | cut -c63- | tr -d ' ')"
    [ "${tests:-0}" -gt 0 ] 2>/dev/null || fail "no miscompare tests on target $id: $(row $((id + 6)))"
done
cso_end_checked 0 1
for id in 0 1; do
    grep -q "Miscompare" "$work/csolog$id.out" && fail "a miscompare in csolog$id.out"
done

[ $failed -eq 0 ] && echo "overlapped cso run passed"
exit $failed
