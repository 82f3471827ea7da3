#!/bin/bash
# Copy File and Format Unit end to end in tmux at 80 x 25 on the demo bus,
# with the forms' defaults but for the IDs: demo drive 0 copied onto demo
# drive 1 after the question (the progress on the form, "File Copy
# Successful", the log byte for byte), then demo drive 2 formatted with its
# percent climbing until "Format Successful".
# Usage: copy_format_run.sh path/to/zephalin. Exit 77 (skipped) without tmux.
set -uo pipefail
session=copyformat
. "$(dirname "$0")/program_session.sh"

expected_log() {
    printf 'Copy Phase:\r\n***********\r\nScrubbing\r\n---------\r\n\r\n\r\n\r\nVerify Phase:\r\n*************\r\n'
}

program_start "$1" /DEMO
wait_for "Enter Option Number" || { fail "no main screen"; exit 1; }
keys "8" Enter
wait_for "Copy Entire Drive" || { fail "entry 8 opened no form"; exit 1; }
keys Tab BSpace 1 F2
wait_for "All data on target 1 will be overwritten by target 0." || { fail "no question before the copy"; exit 1; }
[ ! -e "$work/CopyLog.Out" ] || fail "the log was created before the question was answered"
keys y
wait_for "Maximum LBA: 2097152" || fail "no maximum LBA"
wait_for "Reading/Verifying LBA:" 120 || fail "no verify progress"
on_screen "F3 Abort" || fail "no F3 Abort legend during the copy"
wait_for "File Copy Successful" 240 || { fail "no success message for the copy"; exit 1; }
cmp <(expected_log) "$work/CopyLog.Out" || fail "CopyLog.Out is not the log of a clean copy"

keys "9" Enter
wait_for "Format Unit" || { fail "entry 9 opened no form"; exit 1; }
row 6 | grep -qF "No Drive" || fail "row 0 (a disk of no known family) does not say No Drive"
keys Tab Tab Space F2
wait_for "Target 2 will be formatted. All its data will be lost." || { fail "no question before the format"; exit 1; }
keys y
# The percent of row 2 as it climbs, until the main screen says the format succeeded.
seen=""
deadline=$((SECONDS + 60))
while [ $SECONDS -lt $deadline ] && ! on_screen "Format Successful"; do
    percent="$(row 8 | cut -c70-73 | tr -d ' ')"
    case "$percent" in
    *%) [ "$percent" = "${seen##* }" ] || seen="$seen $percent" ;;
    esac
    sleep 0.1
done
on_screen "Format Successful" || fail "no success message for the format"
echo "percents seen:$seen"
previous=-1
for percent in $seen; do
    value="${percent%\%}"
    [ "$value" -gt "$previous" ] || fail "the percent went from $previous to $value"
    previous="$value"
done
[ "$(wc -w <<<"$seen")" -ge 2 ] || fail "the percent did not climb ($seen)"
keys F3
wait_for "exit status 0" || fail "the program did not end"

[ $failed -eq 0 ] && echo "copy and format run passed"
exit $failed
