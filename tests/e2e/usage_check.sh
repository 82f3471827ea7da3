#!/bin/bash
# The usage text of a bad switch, byte for byte, and exit status 255; the
# same text for --help with status 0; the version line of both programs.
# Usage: usage_check.sh path/to/zephalin path/to/zeph_record
set -uo pipefail
program="$1"
recorder="$2"
expected="$(printf '\n\nUsage: %s {/VESKO | /QUILLET | /ALONE filename | /ASPI n}\n\n' "$program"
printf '  "/VESKO" indicates a Vesko adapter is to be used.\n'
printf '  "/QUILLET" indicates a Quillet adapter is to be used.\n'
printf '  "/ALONE filename" indicates no adapter is to be used and%22sthe filename is name of a binary file to%22sbe used as input\n' '' ''
printf '  "/ASPI n" indicates an ASPI adapter w/ ASPI id n.\n'
printf '  "/DEMO" indicates the SCSI manager runs on the built-in emulated bus.\n'
printf '  "/BUS filename" indicates the SCSI manager runs on a bus description file.\n'
printf '\n  The default is to use an ASPI Manager.\n'; printf x)"

# check EXPECTED-STATUS EXPECTED-OUTPUT COMMAND...
check() {
    local want_status="$1" want_output="$2"
    shift 2
    output="$("$@" </dev/null; status=$?; printf x; exit $status)"
    status=$?
    [ $status -eq "$want_status" ] || { echo "FAIL: $* exited $status"; exit 1; }
    [ "$output" = "$want_output" ] || { echo "FAIL: $* printed:"; echo "$output"; exit 1; }
}
check 255 "$expected" "$program" /X
check 255 "$expected" "$program" /aspi 256
check 255 "$expected" "$program" /ALONE
check 255 "$expected" "$program" "/?"
check 0 "$expected" "$program" --help
version="$(printf 'ZEPHALIN Version 11.0F Beta\nx')"
check 0 "$version" "$program" --version
check 0 "$version" "$recorder" --version
echo "usage text passed"
