#!/bin/bash
# Fault lines of a bus file drive Code Update and Test Unit Ready into their
# failure reports, end to end in tmux at 80 x 25: a check condition on the
# first Write Buffer, a drive that is never ready, a drive busy once, a
# command that never completes (ended by the bus manager's one-minute
# time-out, the busy character turning meanwhile).
# Usage: fault_unit_run.sh path/to/zephalin. Exit 77 (skipped) without tmux.
set -uo pipefail
session=faultunit
. "$(dirname "$0")/program_session.sh"

cat > "$work/faults.bus" <<'EOF'
adapter 0
target 1 disk
fault check 2 0x04 0x02 opcode 0x00 times 0      # every Test Unit Ready: not ready
target 2 family Garnet Ultra SCSI
fault check 4 0x44 0x00 opcode 0x3B              # the first Write Buffer: hardware error
target 3 disk
fault busy command 6                             # the first command after the bus scan's five
target 4 disk
fault hang opcode 0x00 command 6                 # the first Test Unit Ready after the scan
EOF
head -c 65536 /dev/urandom > "$work/IMLST.BIN"
program_start "$1" /BUS faults.bus
wait_for "Enter Option Number" || { fail "no main screen"; exit 1; }
wait_for "Garnet Ultra SCSI" || fail "the family drive is not listed"

keys "1" Enter
wait_for "Microcode Update" || { fail "entry 1 opened no form"; exit 1; }
keys F2
wait_for "Check condition received on WriteBuffer." || fail "no failure box for Write Buffer"
row 17 | grep -qF "Check condition received on WriteBuffer." || fail "failure text not on row 17"
row 19 | grep -qF "70 00 04 00 00 00 00 18 00 00 00 00 44 00 00 00" || fail "sense of the Write Buffer not on row 19"
keys Enter
wait_for "YES loads new microcode" || fail "not back on the form after the failure box"
# The fault fired once: the second load goes through.
keys F2
wait_for "Update Successful" || fail "the second load did not succeed"

keys "4" Enter
wait_for "F2 Execute" || { fail "entry 4 opened no form"; exit 1; }
keys C-u "1" F2
wait_for "Check condition received on TestUnitReady." || fail "no report of the drive that is not ready"
row 19 | grep -qF "70 00 02 00 00 00 00 18 00 00 00 00 04 02 00 00" || fail "not-ready sense not on row 19"
keys Enter
keys C-u "3" F2
wait_for "SCSI BUS/Controller Error during TestUnitReady." || fail "no report of the busy drive"
keys Enter
keys F2
wait_for "Test Unit Ready Successful" || fail "the busy drive did not answer the second time"
keys Enter
keys C-u "4" F2
# The glyphs the busy character shows at the top left while the command hangs.
glyphs=""
deadline=$((SECONDS + 75))
while [ $SECONDS -lt $deadline ] && ! on_screen "SCSI BUS/Controller Error during TestUnitReady."; do
    glyph="$(row 1 | cut -c1)"
    case "$glyph" in '|' | / | - | \\) [ "${glyphs: -1}" = "$glyph" ] || glyphs="$glyphs$glyph" ;; esac
    sleep 0.2
done
on_screen "SCSI BUS/Controller Error during TestUnitReady." || fail "the hung command was not ended by the time-out"
[ ${#glyphs} -ge 3 ] || fail "the busy character did not turn while the command hung (saw \"$glyphs\")"
keys Enter
keys F2
wait_for "Test Unit Ready Successful" || fail "the drive did not answer after the hung command"
keys F3
wait_for "exit status 0" || fail "the program did not end"

[ $failed -eq 0 ] && echo "fault unit run passed"
exit $failed
