#!/bin/bash
# The usage text of a bad switch, byte for byte, and exit status 255.
# Usage: usage_check.sh path/to/zephalin
set -uo pipefail
program="$1"
expected="$(printf '\n\nUsage: %s {/VESKO | /QUILLET | /ALONE filename | /ASPI n}\n\n' "$program"
printf '  "/VESKO" indicates a Vesko adapter is to be used.\n'
printf '  "/QUILLET" indicates a Quillet adapter is to be used.\n'
printf '  "/ALONE filename" indicates no adapter is to be used and%22sthe filename is name of a binary file to%22sbe used as input\n' '' ''
printf '  "/ASPI n" indicates an ASPI adapter w/ ASPI id n.\n'
printf '  "/DEMO" indicates the SCSI manager runs on the built-in emulated bus.\n'
printf '  "/BUS filename" indicates the SCSI manager runs on a bus description file.\n'
printf '\n  The default is to use an ASPI Manager.\n'; printf x)"
for switch in /X /aspi\ 256 /ALONE; do
    output="$($program $switch </dev/null; status=$?; printf x; exit $status)"
    status=$?
    [ $status -eq 255 ] || { echo "FAIL: $switch exited $status"; exit 1; }
    [ "$output" = "$expected" ] || { echo "FAIL: $switch printed:"; echo "$output"; exit 1; }
done
echo "usage text passed"
