#!/bin/bash
# Fault lines of a bus file drive the exerciser into its error paths, end
# to end in tmux at 80 x 25: six drives with one fault each (medium errors,
# a drop-out, a short read, busy, lost writes, corrupted reads), restarts
# and the miscompare test on; then the run screen and the six logs.
# Usage: fault_cso_run.sh path/to/zephalin. Exit 77 (skipped) without tmux.
set -uo pipefail
session=faultcso
. "$(dirname "$0")/program_session.sh"

cat > "$work/faults.bus" <<'EOF'
adapter 0
target 0 disk 1000
fault check 3 0x11 0x00 opcode 0x28 lba 0-999 times 2   # two reads: medium error
target 1 disk 1000
fault dropout 1500 opcode 0x28                          # the first read: gone for 1.5 s
target 2 disk 1000
fault short 100 opcode 0x28                             # the first read: 100 bytes only
target 3 disk 1000
fault busy opcode 0x28                                  # the first read: busy
target 4 disk 1000
fault lostwrite opcode 0x2A times 0                     # no write reaches the medium
target 5 disk 1000
fault corrupt opcode 0x28 times 0                       # every read corrupted
EOF
program_start "$1" /BUS faults.bus
wait_for "Enter Option Number" || { fail "no main screen"; exit 1; }
keys "10" Enter
wait_for "Customer Simulated Operations" || { fail "entry 10 opened no form"; exit 1; }
# Rows 0 to 3 read only, rows 4 and 5 read and write: Test? YES, Max LBA 1000, Log? YES.
for id in 0 1 2 3; do
    keys Space Tab Tab Tab C-u "1000" Tab Space Tab Tab
done
for id in 4 5; do
    keys Space Tab Space Tab Tab C-u "1000" Tab Space Tab Tab
done
# The parameters: the miscompare test's "Perform" (6th item) and
# "Try to Restart Down And Unpresent Drives?" (14th) to YES.
keys F5
wait_for "Try to Restart Down And Unpresent Drives?" || { fail "no parameter view"; exit 1; }
keys Tab Tab Tab Tab Tab Space Tab Tab Tab Tab Tab Tab Tab Tab Space
row 11 | grep -q "^Perform  YES" || fail "the miscompare test is not chosen"
row 18 | grep -q "Drives? *YES" || fail "restart is not chosen"
keys F2
# Target 1 drops out on its first read, before any other notice shows.
wait_for "Attempting to Restart Target 1." || fail "no restart notice for the drive that dropped out"
# Long enough for target 1 to come back after its drop-out.
sleep 3
# "#Errors" is columns 38-44 of a target's row, from row 6.
errors() { [ "$(row $((6 + $1)) | cut -c 38-44 | tr -d ' ')" = "$2" ] || fail "target $1 does not show $2 errors"; }
errors 0 2
for id in 1 2 3 4 5; do errors $id 1; done
for id in 4 5; do row $((6 + id)) | grep -q "Miscompare\.  *$" || fail "target $id shows no miscompare"; done
cso_end

cr=$'\r'
count() { grep -c -- "$2$cr\$" "$work/csolog$1.out"; }
has() { [ "$(count "$1" "$2")" -eq "$3" ] || fail "csolog$1.out: $3 x \"$2\", found $(count "$1" "$2")"; }
for id in 0 1 2 3 4 5; do
    [ -f "$work/csolog$id.out" ] || { fail "no csolog$id.out"; continue; }
    has $id "^Number of Errors : $([ $id -eq 0 ] && echo 2 || echo 1)" 1
done
has 0 "^Read10 of LBA [0-9]* for [0-9]* LBA's" 2
has 0 "^     70 00 03 00 00 00 00 18 00 00 00 00 11 00 00 00 " 2
has 1 "^Read10 of LBA [0-9]* for [0-9]* LBA's" 1
has 1 "^HOST Error: Selection Timeout" 1
has 1 "^CSO for Target 1 Started at .*" 2
has 2 "^HOST Error: Data Over-run or Under-run" 1
has 2 "^CSO for Target 2 Started at .*" 2
has 3 "^Target Error: Specified Target/LUN is busy" 1
has 3 "^CSO for Target 3 Started at .*" 1
for id in 4 5; do
    has $id "^\*\*\*\* A Miscompare Occured On This Target at LBA [0-9]* within [0-9]* LBA's" 1
    has $id "^Byte [0-9]* Miscompared\." 1
done

[ $failed -eq 0 ] && echo "fault cso run passed"
exit $failed
