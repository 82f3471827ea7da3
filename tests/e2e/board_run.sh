#!/bin/bash
# The Vesko and Quillet transports end to end in tmux at 80 x 25, on the
# simulated boards of a bus file: the Vesko's question, the main screen, an
# Inquiry and a short exerciser run; the Quillet's controller B on a wide
# bus; both switches without boards. Usage: board_run.sh path/to/zephalin
# Exit 77 (skipped) when tmux is not installed.
set -uo pipefail
session=boards
. "$(dirname "$0")/program_session.sh"

# wait_for with a longer patience: the Vesko's reset takes more than six seconds.
wait_long() {
    local deadline=$((SECONDS + 40))
    while [ $SECONDS -lt $deadline ]; do
        tmux_ capture-pane -p -J -t "$session" 2>/dev/null | grep -qF -- "$1" && return 0
        sleep 0.2
    done
    return 1
}
next_session() { tmux_ kill-session -t "$session" 2>/dev/null; }
line() { row "$1" | sed 's/ *$//'; }

cat >"$work/vesko.bus" <<'EOF'
# two Vesko adapters; the one in slot 1 carries two drives
adapter 1 vesko
target 0 disk
target 1 family Garnet Ultra SCSI
adapter 5 vesko
target 4 disk
EOF
program_start "$1" /VESKO /BUS vesko.bus
wait_for "Which Vesko card do you want to use (0-1)?" || fail "no question for two adapters"
keys 5 Enter
wait_for "Which Vesko card do you want to use (0-1)?  5" || fail "the answer is not echoed"
keys x Enter 0 Enter
wait_long "Enter Option Number" || { fail "no main screen on the Vesko"; exit 1; }
[ "$(line 4)" = "Target  0: Unknown                     Target  8:  No Connection" ] || fail "row 4: $(line 4)"
[ "$(line 5)" = "Target  1: Garnet Ultra SCSI           Target  9:  No Connection" ] || fail "row 5: $(line 5)"
[ "$(line 8)" = "Target  4: No Connection               Target 12:  No Connection" ] ||
    fail "the other adapter's drive is listed: $(line 8)"
[ "$(line 11)" = "Target  7: Host                        Target 15:  No Connection" ] || fail "row 11: $(line 11)"
keys 3 Enter
wait_for "EVPD" || fail "3 and Enter opened no Inquiry form"
keys F2
wait_for "Press F3 to exit." || fail "F2 showed no dump"
wait_for "ZEPHEMU" || fail "the dump does not show the Inquiry data"
keys F3
wait_for "Inquiry Successful" || fail "no success message after the Inquiry"
keys "10" Enter
wait_for "Customer Simulated Operations" || fail "entry 10 opened no form"
for id in 0 1; do
    keys Space Tab Space Tab Tab C-u "1000" Tab Space Tab Tab
done
keys F2
wait_for "Performing CSO on Target" || fail "the run did not start"
sleep 3
[ "$(line 6 | awk '{print $4}')" = "0" ] || fail "errors on target 0: $(line 6)"
[ "$(line 7 | awk '{print $4}')" = "0" ] || fail "errors on target 1: $(line 7)"
keys F3
wait_for "CSO Finished -- Press a key to return to Main Menu" || fail "no closing notice"
keys Enter
wait_for "CSO Successful" || fail "no success message after the run"
keys F3
wait_for "exit status 0" || fail "the Vesko run did not end with 0"
for id in 0 1; do
    grep -q "^Number of Errors : 0"$'\r'"\$" "$work/csolog$id.out" || fail "csolog$id.out: no clean closing block"
done
next_session

cat >"$work/quillet.bus" <<'EOF'
adapter 0 quillet
target 2 disk
adapter 6 quillet
target 7 disk
target 13 family Beryl Ultra SCSI
EOF
program_start "$1" /QUILLET /B /WIDE /BUS quillet.bus
wait_for "Enter Option Number" || { fail "no main screen on the Quillet"; exit 1; }
[ "$(line 6)" = "Target  2: No Connection               Target 10:  No Connection" ] ||
    fail "controller A's drive is listed: $(line 6)"
[ "$(line 9)" = "Target  5: No Connection               Target 13:  Beryl Ultra SCSI" ] || fail "row 9: $(line 9)"
[ "$(line 11)" = "Target  7: Unknown                     Target 15:  Host" ] || fail "row 11: $(line 11)"
keys 3 Enter
wait_for "EVPD" || fail "no Inquiry form on the Quillet"
keys C-u 13 F2
wait_for "ORVANE" || fail "the Inquiry of target 13 shows no vendor"
keys F3
wait_for "Inquiry Successful" || fail "no success message after the Inquiry of 13"
keys F3
wait_for "exit status 0" || fail "the Quillet run did not end with 0"
next_session

# No boards: the system ports find none.
program_start "$1" /VESKO
wait_for "exit status" || fail "/VESKO without boards did not end"
wait_for "Error Initializing SCSI Card." || fail "no Vesko message"
wait_for "Usage: ./zephalin" || fail "no usage text after the Vesko message"
wait_for "exit status 255" || fail "/VESKO without boards: not 255"
next_session
program_start "$1" /QUILLET
wait_for "exit status" || fail "/QUILLET without boards did not end"
wait_for "no controller found !" || fail "no Quillet message"
wait_for "severe error   0 !" || fail "no severe error line"
on_usage="$(tmux_ capture-pane -p -J -t "$session" | grep -c "Usage:")"
[ "$on_usage" = "0" ] || fail "the usage text follows the Quillet's fatal message"
wait_for "exit status 1" || fail "/QUILLET without boards: not 1"

[ $failed -eq 0 ] && echo "board run passed"
exit $failed
