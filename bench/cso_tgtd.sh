#!/bin/bash
# The exerciser against iscsi-perf on one tgtd LUN on 127.0.0.1: 100% random
# reads of a fixed block count, queue depth 1, the same time each. Prints
# both rates and their ratio (goal at least 0.95). Needs root and tgt.
# Usage: bench/cso_tgtd.sh path/to/cso_tgtd_bench [blocks] [seconds]
set -u
bench="$1"
blocks="${2:-8}"
seconds="${3:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
trap '"$here/../tests/iscsi/tgtd.sh" stop "$dir"; rm -rf "$dir"' EXIT
"$here/../tests/iscsi/tgtd.sh" start "$dir" >/dev/null || { cat "$dir/tgtd.env"; exit 77; }
. "$dir/tgtd.env"
url="iscsi://$portal/$target1/1"

perf="$(timeout -s INT "$((seconds + 1))" iscsi-perf -m 1 -r -b "$blocks" "$url" 2>&1 |
        tr '\r' '\n' | sed -n 's/.*iops average \([0-9]*\).*/\1/p' | tail -1)"
cso="$("$bench" "$url" "$blocks" "$seconds" | sed -n 's/^cso_reads_per_s=//p')"
[ -n "$perf" ] && [ -n "$cso" ] || { echo "no figures (iscsi-perf: '$perf', cso: '$cso')"; exit 1; }
echo "iscsi-perf reads/s: $perf"
echo "cso reads/s:        $cso"
awk -v c="$cso" -v p="$perf" 'BEGIN { printf "ratio (goal 0.95): %.3f\n", c / p }'
