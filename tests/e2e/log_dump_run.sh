#!/bin/bash
# Log Dump end to end in tmux at 80 x 25, with the form's defaults: entry 7 on
# /DEMO in a copy of the build's demo folder (two drives dumped with special
# code from SP4ST.BIN, one in special mode), then on /ALONE Demo.alone;
# "Log Dump Successful" on row 21 and report and comma-separated files with
# CR LF line ends. Last, on /DEMO /WIDE, the rows of IDs 10 to 12 alone: a
# report each, its head with CR LF, its statistics and log with LF.
# Usage: log_dump_run.sh path/to/zephalin path/to/demo-folder. Exit 77 without tmux.
set -uo pipefail
session=logdump
. "$(dirname "$0")/program_session.sh"

cp "$2"/SP4ST.BIN "$2"/Demo.alone "$work/"

# Every line of the file ends with CR LF, and the report ends as a whole dump does.
whole_files() {
    local report="$work/logdmp$1.out" csv="$work/logcsv$1.out"
    for file in "$report" "$csv"; do
        [ -s "$file" ] || { fail "no $(basename "$file")"; return; }
        [ "$(grep -c $'\r$' "$file")" -eq "$(wc -l < "$file")" ] || fail "$(basename "$file") has lines without CR LF"
    done
    [ "$(tail -n 1 "$report")" = $'End of LogDump\r' ] || fail "$(basename "$report") is not whole"
    head -n 1 "$csv" | grep -q "^'0000' " || fail "$(basename "$csv") does not begin with record 0000"
}

# Answers the run's boxes and the Special Code form until the main screen says
# the dump succeeded; a box other than the expected ones fails the run.
dump_through() {
    local deadline=$((SECONDS + 60)) box
    power_cycles=0
    until on_screen "Log Dump Successful"; do
        [ $SECONDS -lt $deadline ] || { fail "no success message"; return 1; }
        if on_screen "Special Code Filename==> SP4ST.BIN"; then
            keys F2
        elif on_screen "Press a key to continue."; then
            box="$(row 17)"
            case "$box" in
            *"Read Diag (special mode check)."* | *"received on mdsl."*) ;;
            *"Logdump Successful - power cycle file to continue"*) power_cycles=$((power_cycles + 1)) ;;
            *) fail "unexpected box: $box"; return 1 ;;
            esac
            keys Enter
        else
            sleep 0.2
        fi
    done
    row 21 | grep -qF "Log Dump Successful" || fail "success message not on row 21"
}

program_start "$1" /DEMO
wait_for "Enter Option Number" || { fail "no main screen"; exit 1; }
keys "7" Enter
wait_for "Directory of Log Dump output files: ." || { fail "entry 7 opened no form"; exit 1; }
row 7 | grep -q "^           2     YES   logdmp2.out      YES                logcsv2.out" || fail "target 2 is not offered"
row 5 | grep -qF "Cannot dump logs on this target." || fail "target 0 is offered"
keys F2
dump_through
[ "$power_cycles" -eq 2 ] || fail "$power_cycles power-cycle messages, not 2"
for target in 2 4 6; do whole_files $target; done
keys F3
wait_for "exit status 0" || fail "the program did not end"

tmux_ kill-server 2>/dev/null
rm -f "$work"/log*.out
program_start "$1" /ALONE Demo.alone
wait_for "Enter Option Number" || { fail "no main screen on /ALONE"; exit 1; }
keys "7" Enter
wait_for "Directory of Log Dump output files: ." || { fail "entry 7 opened no form on /ALONE"; exit 1; }
keys F2
dump_through
whole_files 0
grep -q "Serial No. = GF11000633" "$work/logdmp0.out" || fail "the recorded drive's serial number is not in its report"
keys F3
wait_for "exit status 0" || fail "the program did not end on /ALONE"

tmux_ kill-server 2>/dev/null
rm -f "$work"/log*.out
program_start "$1" /DEMO /WIDE
wait_for "Enter Option Number" || { fail "no main screen on /DEMO /WIDE"; exit 1; }
keys "7" Enter
wait_for "Directory of Log Dump output files: ." || { fail "entry 7 opened no form on /DEMO /WIDE"; exit 1; }
# Space turns the rows of 2, 4, 6, 8 and 9 to NO; Tab passes over rows whose choice is NO.
keys Tab Tab Space Tab Tab Space Tab Tab Space Tab Tab Space Tab Space
for target in 10 11 12; do
    row $((target + 5)) | grep -q "^           $target    YES   logdmp$target.out    (Cannot dump CSV file)" ||
        fail "target $target is not offered"
done
row 14 | grep -q "^           9     NO " || fail "target 9 is still chosen"
keys F2
dump_through
for target in 10 11 12; do
    report="$work/logdmp$target.out"
    [ -s "$report" ] || { fail "no logdmp$target.out"; continue; }
    [ "$(head -n 1 "$report")" = $'Zephalin LES LogDump Version ZEPHALIN Version 11.0E Beta\r' ] ||
        fail "logdmp$target.out does not begin with the LES head"
    grep -q $'^Standard Inquiry Data\r$' "$report" || fail "no Inquiry section with CR LF in logdmp$target.out"
    grep -q '^Drive Statistics$' "$report" || fail "no statistics section with LF in logdmp$target.out"
    [ "$(tail -n 1 "$report")" = "=== Log end ===" ] || fail "logdmp$target.out is not whole"
    [ -e "$work/logcsv$target.out" ] && fail "a comma-separated file for $target"
done
ls "$work"/logdmp[0-9].out >/dev/null 2>&1 && fail "a row turned to NO was dumped"
keys F3
wait_for "exit status 0" || fail "the program did not end on /DEMO /WIDE"

[ $failed -eq 0 ] && echo "log dump run passed"
exit $failed
