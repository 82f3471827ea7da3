#!/bin/bash
# Runs the built program in tmux at 80 x 25 and reads the terminal back with
# capture-pane. Usage: tmux_run.sh path/to/zephalin
# Exit 77 (skipped) when tmux is not installed.
set -uo pipefail
program="$1"
session=e2e0
. "$(dirname "$0")/program_session.sh"

# Starts a session of its own running "$@" in a shell that reports the exit
# status; the terminal is 80 x 25 unless COLUMNS_ROWS says otherwise ("70 20").
# Earlier sessions stay until the server goes, so the server never stops
# between two runs.
runs=0
session=""
start() {
    local size=(${COLUMNS_ROWS:-80 25})
    runs=$((runs + 1))
    session="e2e$runs"
    tmux_ new-session -d -s "$session" -x "${size[0]}" -y "${size[1]}" \
        "env LANG=C.UTF-8 LC_ALL= TERM=screen SHELL=/bin/sh $* ; echo \"exit status \$?\"; stty -a | tr ' ;' '\n\n' | grep -x -- '-\{0,1\}icanon'; sleep 60" ||
        fail "tmux could not start a session"
}

screen_line() { tmux_ capture-pane -p -J -t "$session" | sed -n "$1p" | sed 's/ *$//'; }
# True when the screen holds a fixed string now.
on_screen() { tmux_ capture-pane -p -J -t "$session" | grep -qF -- "$1"; }

# A bad switch: the usage text on the normal terminal, exit status 255.
start "$program" /X
if wait_for "exit status"; then
    [ "$(screen_line 3)" = "Usage: $program {/VESKO | /QUILLET | /ALONE filename | /ASPI n}" ] ||
        fail "usage line: $(screen_line 3)"
    wait_for "The default is to use an ASPI Manager." || fail "usage text incomplete"
    wait_for "exit status 255" || fail "exit status of /X"
else
    fail "/X did not end"
fi

# A terminal the screen cannot be shown on: one line, exit status 255, no key
# taken, the terminal left as it was.
output="$(mktemp)"
blind_runs=(
    "$program /DEMO >$output|ZEPHALIN needs a terminal on standard output."
    "env TERM=zeph-no-such-type $program /DEMO|ZEPHALIN cannot use the terminal type TERM=zeph-no-such-type."
    "env -u TERM $program /DEMO|ZEPHALIN cannot use the terminal type TERM=."
    "env TERM=dumb $program /DEMO|ZEPHALIN cannot use the terminal type TERM=dumb."
)
for run in "${blind_runs[@]}"; do
    start "${run%%|*}"
    if wait_for "exit status"; then
        on_screen "${run#*|}" || fail "no line for: ${run%%|*}"
        on_screen "exit status 255" || fail "exit status of: ${run%%|*}"
        [ "$(tmux_ capture-pane -p -t "$session" | grep -x -- '-\{0,1\}icanon')" = "icanon" ] ||
            fail "terminal modes after: ${run%%|*}"
    else
        fail "did not end at once: ${run%%|*}"
    fi
done
[ -s "$output" ] && fail "something was written to standard output: $(head -c 200 "$output")"

# The usage text and the version line need no screen: typed at a terminal
# with standard output in a file, they go there with exit status 0.
for option in --help --version; do
    start "$program $option >$output"
    if wait_for "exit status"; then
        on_screen "exit status 0" || fail "exit status of $option into a file"
    else
        fail "$option into a file did not end"
    fi
done
grep -qx "ZEPHALIN Version 11.0F Beta" "$output" || fail "no version line in the file: $(head -c 200 "$output")"
rm -f "$output"

# F1 opens the help box, the closing key ($1) closes it: the terminal shows
# what it showed before, every cell and colour, with the cursor where it was;
# $2 is a line the box must show.
help_box_closes() {
    local before cursor restored=0
    before="$(tmux_ capture-pane -p -e -t "$session")"
    cursor="$(tmux_ display-message -p -t "$session" '#{cursor_x},#{cursor_y}')"
    tmux_ send-keys -t "$session" F1
    wait_for "Press F3 or Esc to close." || { fail "F1 opened no help box"; return; }
    on_screen "$2" || fail "the help box does not show: $2"
    tmux_ send-keys -t "$session" "$1"
    for _ in $(seq 50); do
        if [ "$(tmux_ capture-pane -p -e -t "$session")" = "$before" ] &&
            [ "$(tmux_ display-message -p -t "$session" '#{cursor_x},#{cursor_y}')" = "$cursor" ]; then
            restored=1
            break
        fi
        sleep 0.1
    done
    [ $restored -eq 1 ] || fail "$1 did not put the screen back as it was"
}

# The demo bus on the main screen: help, Inquiry, command shell, rescan, leave.
option_file="$(dirname "$program")/Zephalin.Opt"
rm -f "$option_file"
start "$program" /DEMO
if wait_for "Enter Option Number ==>"; then
    [ "$(screen_line 1)" = "                         Orvane Storage Systems Division" ] || fail "row 1: $(screen_line 1)"
    [ "$(screen_line 6)" = "Target  2: Quartz Ultra SCSI           Target 10:  No Connection" ] ||
        fail "row 6: $(screen_line 6)"
    [ "$(screen_line 11)" = "Target  7: Host                        Target 15:  No Connection" ] ||
        fail "row 11: $(screen_line 11)"
    [ "$(screen_line 13)" = " 1)  Code Update          7)  Log Dump             13) Read Defect Data" ] ||
        fail "row 13: $(screen_line 13)"
    # The key legend: F3 in grey on blue (the terminal's colour 4), its meaning on black.
    tmux_ capture-pane -p -e -t "$session" | sed -n 23p | grep -qF $'\e[44m' || fail "row 23 has no legend on blue"
    help_box_closes Escape " Type the number of a function from the menu and press Enter."
    tmux_ send-keys -t "$session" 3 Enter
    wait_for "EVPD" || fail "3 and Enter opened no Inquiry form"
    help_box_closes F3 " F2  Execute"
    tmux_ send-keys -t "$session" F2
    wait_for "Press F3 to exit." || fail "F2 showed no dump"
    on_screen "ZEPHEMU" && on_screen "SD-1000 DEMO" || fail "the dump does not show the Inquiry data"
    tmux_ send-keys -t "$session" F3
    wait_for "Inquiry Successful" || fail "no success message after the Inquiry"
    tmux_ send-keys -t "$session" F10
    wait_for "Type exit to return to ZEPHALIN." || fail "F10 opened no shell"
    tmux_ send-keys -t "$session" "exit" Enter
    wait_for "Enter Option Number ==>" || fail "the main screen did not come back after the shell"
    tmux_ send-keys -t "$session" F4
    wait_for "Rescanning SCSI Bus" || fail "F4 did not rescan"
    tmux_ send-keys -t "$session" F3
    if wait_for "exit status"; then
        wait_for "exit status 0" || fail "exit status of /DEMO"
        on_screen "Enter Option Number ==>" && fail "full screen was not left"
        [ "$(tmux_ capture-pane -p -t "$session" | grep -x -- '-\{0,1\}icanon')" = "icanon" ] || fail "terminal modes"
        [ "$(head -c 38 "$option_file" 2>/dev/null)" = "..OptionFile..V1..Tarvoklimsen..1993.." ] ||
            fail "no option file written at exit"
    else
        fail "/DEMO did not end"
    fi
else
    fail "/DEMO showed no main screen"
fi
rm -f "$option_file"

# Ended from outside while full screen: the terminal comes back.
for signal in TERM HUP; do
    start "$program" /DEMO
    if wait_for "Enter Option Number ==>"; then
        shell_pid="$(tmux_ display-message -p -t "$session" '#{pane_pid}')"
        program_pid="$(pgrep -P "$shell_pid" | head -1)"
        if [ -z "$program_pid" ]; then
            fail "no program process under the pane's shell"
            continue
        fi
        kill -s "$signal" "$program_pid"
        wait_for "exit status" || fail "SIG$signal did not end the program"
        on_screen "Enter Option Number ==>" && fail "SIG$signal: full screen was not left"
        [ "$(tmux_ capture-pane -p -t "$session" | grep -x -- '-\{0,1\}icanon')" = "icanon" ] ||
            fail "SIG$signal: terminal modes not restored"
    else
        fail "/DEMO showed no main screen"
    fi
done

# Too small a terminal says so and drops keys; enlarged, the screen shows.
COLUMNS_ROWS="70 20" start "$program" /DEMO
if wait_for "needs a terminal of at least 80 x 25; this one is 70 x 20"; then
    tmux_ send-keys -t "$session" x
    sleep 0.5   # the key is read (and dropped) before the terminal grows
    tmux_ resize-window -t "$session" -x 80 -y 25
    wait_for "Enter Option Number ==>" || fail "no screen after enlarging the terminal"
    tmux_ send-keys -t "$session" F3
    wait_for "exit status 0" || fail "exit after enlarging the terminal"
else
    fail "no message on a small terminal"
fi

[ $failed -eq 0 ] && echo "tmux run passed"
exit $failed
