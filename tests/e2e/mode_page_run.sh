#!/bin/bash
# The mode page editor end to end in tmux at 80 x 25 on the demo bus: menu
# entry 6, the caching page by its code, F2 on the remembered target 0, Space
# on its write cache bit, F4, YES and the success line; then the generic page
# of a family drive walked with F8 and saved into MODEFILE.DAT.
# Usage: mode_page_run.sh path/to/zephalin. Exit 77 (skipped) without tmux.
set -uo pipefail
session=modepage
. "$(dirname "$0")/program_session.sh"

program_start "$1" /DEMO
wait_for "Enter Option Number" || { fail "no main screen"; exit 1; }
keys "6" Enter
wait_for "Enter Page Number ==>" || { fail "entry 6 opened no mode screen"; exit 1; }
keys "8" Enter
wait_for "Read Caching Parameters" || { fail "code 8 opened no page"; exit 1; }
row 8 | grep -qF "Target Id 0" || fail "target 0 is not the default"
keys F2
wait_for "F4 Select" || { fail "F2 showed no page form"; exit 1; }
row 11 | grep -qF "WCE 1" || fail "the write cache bit is not shown set: $(row 11)"
keys Space F4
wait_for "Save Parameter" || { fail "F4 opened no Select Screen"; exit 1; }
keys Space F2
wait_for "Mode Select Successful" || { fail "no success line"; exit 1; }
row 21 | grep -qF "Mode Select Successful" || fail "success line not on row 21"
# The change went to the drive.
keys C-h "8" Enter
wait_for "Read Caching Parameters" || fail "code 8 did not open again"
keys F2
wait_for "F4 Select" || fail "the page form did not come back"
row 11 | grep -qF "WCE 0" || fail "the write cache bit did not change: $(row 11)"
keys F3
wait_for "Enter Page Number ==>" || fail "F3 did not go back to the page list"
# The Generic entry on every page of the Garnet FC-AL drive at 6: walk, then save.
keys C-h "z" Enter
wait_for "Page Code" || { fail "code z opened no generic page"; exit 1; }
keys C-u "6" Tab C-h C-h "6" "3" F2
wait_for "F8Down" || { fail "no generic page walk"; exit 1; }
first="$(row 12)"
keys F8
[ "$(row 12)" != "$first" ] || fail "F8 stayed on the page: $first"
keys F6
wait_for "Output File" || fail "F6 asked for no file"
keys Enter
sleep 0.5
[ -s "$work/MODEFILE.DAT" ] || fail "MODEFILE.DAT was not written"
keys F3
wait_for "Enter Page Number ==>" || fail "F3 did not leave the generic page"
keys F3
wait_for "Enter Option Number" || fail "F3 did not leave the mode page editor"
keys F3
wait_for "exit status 0" || fail "the program did not end"

[ $failed -eq 0 ] && echo "mode page run passed"
exit $failed
