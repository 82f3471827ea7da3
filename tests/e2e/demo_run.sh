#!/bin/bash
# The demo as README starts it, end to end in tmux at 80 x 25: the program
# run with /DEMO /WIDE in a copy of the build's demo folder shows every drive
# family, and Code Update with the form's defaults loads the demo folder's
# IMLST.BIN into every family drive.
# Usage: demo_run.sh path/to/zephalin path/to/demo-folder. Exit 77 without tmux.
set -uo pipefail
session=demo
. "$(dirname "$0")/program_session.sh"

for file in IMLST.BIN SP4ST.BIN Demo.alone; do
    [ -f "$2/$file" ] || { echo "FAIL: no $file in the demo folder $2"; exit 1; }
done
[ "$(stat -c %s "$2/IMLST.BIN")" -eq 65536 ] || { echo "FAIL: IMLST.BIN is not two chunks"; exit 1; }
cp "$2"/* "$work/"
program_start "$1" /DEMO /WIDE
wait_for "Enter Option Number" || { fail "no main screen"; exit 1; }
expected=(
    "Target  0: Unknown                     Target  8:  Garnet Ultra SCSI"
    "Target  1: Unknown                     Target  9:  Onyx FC-AL"
    "Target  2: Quartz Ultra SCSI           Target 10:  Beryl Ultra SCSI"
    "Target  3: Unknown                     Target 11:  Topaz SSA"
    "Target  4: Quartz SSA                  Target 12:  Jasper FC-AL"
    "Target  5: Unknown                     Target 13:  No Connection"
    "Target  6: Garnet FC-AL                Target 14:  No Connection"
)
for i in "${!expected[@]}"; do
    [ "$(row $((i + 4)) | sed 's/ *$//')" = "${expected[$i]}" ] || fail "row $((i + 4)): $(row $((i + 4)))"
done
keys "1" Enter
wait_for "Microcode Update" || { fail "entry 1 opened no form"; exit 1; }
for target in 2 4 6 8 9 10 11 12; do
    row $((target + 5)) | grep -q "^  $target  *YES     IMLST.BIN" || fail "target $target is not offered"
done
keys F2
# Three FC-AL drives wait 30 seconds each for their loop; a message box ends the wait.
deadline=$((SECONDS + 150))
until on_screen "Update Successful"; do
    on_screen "Press a key to continue." && { fail "a download failed"; exit 1; }
    [ $SECONDS -lt $deadline ] || { fail "no success message"; exit 1; }
    sleep 0.5
done
row 21 | grep -qF "Update Successful" || fail "success message not on row 21"
keys F3
wait_for "exit status 0" || fail "the program did not end"

[ $failed -eq 0 ] && echo "demo run passed"
exit $failed
