#!/bin/bash
# The Single SCSI Command menu end to end in tmux at 80 x 25 on the demo bus:
# a Write of one block of a BINARY file to LBA 100 of target 0, then a generic
# Read (10) of that block into another BINARY file; the two files are compared.
# Usage: single_command_run.sh path/to/zephalin. Exit 77 (skipped) without tmux.
set -uo pipefail
session=single
. "$(dirname "$0")/program_session.sh"

head -c 512 /dev/urandom >"$work/block.bin"

program_start "$1" /DEMO
wait_for "Enter Option Number" || { fail "no main screen"; exit 1; }
keys "16" Enter
wait_for "14) Write & Verify" || { fail "entry 16 opened no menu"; exit 1; }

keys "13" Enter
wait_for "Input File" || { fail "13 opened no Write form"; exit 1; }
# Target 0; FUA and DPO as they are; BINARY; 1 block at LBA 100 from block.bin.
keys Tab Tab Tab Space Tab C-u "1" Tab C-u "100" Tab C-u "block.bin" F2
wait_for "Write Successful" || { fail "no success message for Write"; exit 1; }

keys C-u "1" Enter
wait_for "Xfer Direction" || { fail "1 opened no Generic form"; exit 1; }
# CDB 28 00 00 00 00 64 00 00 01 00; OUT, 1 block, into read.bin as BINARY.
keys Tab Tab "28" Tab Tab Tab Tab Tab "64" Tab Tab Tab "01" Tab Tab
keys Tab C-u "1" Tab Space Tab C-u "read.bin" Tab Space F2
wait_for "Generic Command Successful" || { fail "no success message for the generic command"; exit 1; }
cmp "$work/block.bin" "$work/read.bin" || fail "the block read back is not the block written"

keys F3
wait_for "Enter Option Number" || fail "F3 did not leave the menu"
row 21 | grep -qF "Single SCSI Command" || fail "the main screen does not name the menu's success"
keys F3
wait_for "exit status 0" || fail "the program did not end"

[ $failed -eq 0 ] && echo "single command run passed"
exit $failed
