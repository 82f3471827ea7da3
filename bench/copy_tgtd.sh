#!/bin/bash
# Copy Entire Drive from one tgtd LUN of the test fixture (64 MiB, on
# 127.0.0.1) onto another, through the whole stack and through a bare
# libiscsi loop making the same reads and writes, in turns inside
# iscsi_copy_bench. Needs root and tgt.
# Usage: bench/copy_tgtd.sh path/to/iscsi_copy_bench [REPETITIONS]
set -u
bench="$1"
repetitions="${2:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
trap '"$here/../tests/iscsi/tgtd.sh" stop "$dir"; rm -rf "$dir"' EXIT
"$here/../tests/iscsi/tgtd.sh" start "$dir" >/dev/null || { cat "$dir/tgtd.env"; exit 77; }
. "$dir/tgtd.env"
"$bench" "iscsi://$portal/$target1/1" "iscsi://$portal/$target2/1" "$repetitions"
