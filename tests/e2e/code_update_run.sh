#!/bin/bash
# Code Update end to end in tmux at 80 x 25: one family drive on a bus file,
# menu entry 1, F2 with a one-chunk image, "Update Successful" on row 21,
# then the drive's new revision in the Inquiry dump.
# Usage: code_update_run.sh path/to/zephalin. Exit 77 (skipped) without tmux.
set -uo pipefail
session=update
. "$(dirname "$0")/program_session.sh"

printf 'adapter 0\ntarget 2 family Garnet Ultra SCSI\n' > "$work/bus.txt"
head -c 32768 /dev/urandom > "$work/IMLST.BIN"
program_start "$1" /BUS bus.txt
wait_for "Enter Option Number" || { fail "no main screen"; exit 1; }
wait_for "Garnet Ultra SCSI" || fail "the family drive is not listed"
keys "1" Enter
wait_for "Microcode Update" || { fail "entry 1 opened no form"; exit 1; }
row 7 | grep -q "^  2   YES     IMLST.BIN" || fail "row of target 2 is not offered"
row 5 | grep -qF "Cannot perform update on this target." || fail "target 0 is offered"
keys F2
wait_for "Update Successful" || { fail "no success message"; exit 1; }
row 21 | grep -qF "Update Successful" || fail "success message not on row 21"
# Inquiry of target 2: the revision after the load.
keys "3" Enter
wait_for "Inquiry" || fail "entry 3 opened no form"
keys C-u "2" F2
wait_for "G722" || fail "the new revision is not reported"
keys F3
wait_for "Inquiry Successful" || fail "not back on the main screen"
keys F3
wait_for "exit status 0" || fail "the program did not end"

[ $failed -eq 0 ] && echo "code update run passed"
exit $failed
