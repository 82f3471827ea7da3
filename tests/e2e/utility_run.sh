#!/bin/bash
# Two drive utility functions end to end in tmux at 80 x 25 on the demo bus,
# each with the form's defaults: Read Defect Data of target 0 (F4 fills in
# the length, F2 writes DFCTDATA.OUT) and Read Buffer of target 0 (F2 shows
# the dump, F3 writes OUTPUT.OUT); the output files are checked byte for byte.
# Usage: utility_run.sh path/to/zephalin. Exit 77 (skipped) without tmux.
set -uo pipefail
session=utility
. "$(dirname "$0")/program_session.sh"

# The demo's standard disk at 0: 24 factory defects, both lists, bytes from index.
expected_list() {
    sed 's/$/\r/' <<'LIST'
Total Number of defects: 24
Number of defects returned: 24
Primary Defect List was returned
Grown Defect List was returned
Defect list is in bytes from index format


  Defect                    Defect                    Defect                 
  Number Cyl  Head  BFI     Number Cyl  Head  BFI     Number Cyl  Head  BFI  
  ------ ---- ---- ------   ------ ---- ---- ------   ------ ---- ---- ------
      0     3    0   6336       1  1778    5  27648       2  1505    2  48960 
      3  1232    7  70272       4   959    4  17856       5   686    1  39168 
      6   413    6  60480       7   140    3   8064       8  1915    0  29376 
      9  1642    5  50688      10  1369    2  72000      11  1096    7  19584 
     12   823    4  40896      13   550    1  62208      14   277    6   9792 
     15     4    3  31104      16  1779    0  52416      17  1506    5      0 
     18  1233    2  21312      19   960    7  42624      20   687    4  63936 
     21   414    1  11520      22   141    6  32832      23  1916    3  54144 
LIST
}

# The ZEPHALIN dump of 256 bytes: the mode 0 header of a 65536-byte buffer, then zeros.
expected_dump() {
    printf '***** Read Data Output *****\r\n\r\n        '
    printf '%02X ' $(seq 0 15)
    for line in $(seq 0 15); do
        printf '\r\n %05X ' "$line"
        if [ "$line" -eq 0 ]; then
            printf ' 00 01 00 00'
            printf ' 00%.0s' $(seq 12)
        else
            printf ' 00%.0s' $(seq 16)
        fi
        printf '     ................'
    done
}

program_start "$1" /DEMO
wait_for "Enter Option Number" || { fail "no main screen"; exit 1; }
keys "13" Enter
wait_for "Read Defect Data" || { fail "entry 13 opened no form"; exit 1; }
keys F4
wait_for "Length (# of entries)  24" || fail "F4 did not fill in the list length"
keys F2
wait_for "Read Defect Data successful" || { fail "no success message for Read Defect Data"; exit 1; }
cmp <(expected_list) "$work/DFCTDATA.OUT" || fail "DFCTDATA.OUT is not the defect list"

keys "14" Enter
wait_for "Read Buffer" || { fail "entry 14 opened no form"; exit 1; }
keys F2
wait_for "Press F3 to exit." || { fail "no dump"; exit 1; }
row 4 | grep -qF "00 01 00 00 00 00" || fail "the dump does not start on row 4"
[ ! -e "$work/OUTPUT.OUT" ] || fail "OUTPUT.OUT written before the dump was left"
keys F3
wait_for "Read Buffer successful" || { fail "no success message for Read Buffer"; exit 1; }
cmp <(expected_dump) "$work/OUTPUT.OUT" || fail "OUTPUT.OUT is not the dump of the buffer"
keys F3
wait_for "exit status 0" || fail "the program did not end"

[ $failed -eq 0 ] && echo "utility run passed"
exit $failed
