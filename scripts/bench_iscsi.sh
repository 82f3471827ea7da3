#!/bin/bash
# Random reads of one block (512 bytes; or the block count given) at queue
# depth 1 against tgtd on loopback, over the whole LUN, in rounds: each
# round runs bench/iscsi_read_bench (the whole stack and a bare libiscsi
# loop, alternating inside it) and iscsi-perf -m 1 -r on the same LUN, the
# one that goes first alternating from round to round. Prints the median
# and spread of the rounds' ratios. Needs root for tgtd; otherwise it says
# why and stops.
# Usage: scripts/bench_iscsi.sh [BUILD-DIRECTORY] [BLOCKS] [ROUNDS] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. bench/ratios.sh
zeph_require_packages "${ZEPH_BUILD_PACKAGES[@]}" libbenchmark-dev libiscsi-bin tgt
build="${1:-build/bench}"
blocks="${2:-1}"
rounds="${3:-5}"
seconds="${4:-4}"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZEPH_TESTS=OFF >/dev/null
cmake --build "$build" --target iscsi_read_bench -j6 >/dev/null

dir="$(mktemp -d)"
trap 'tests/iscsi/tgtd.sh stop "$dir" >/dev/null; rm -rf "$dir"' EXIT
if ! tests/iscsi/tgtd.sh start "$dir" >/dev/null; then
    echo "benchmark not run: $(sed -n 's/^skip=//p' "$dir/tgtd.env")" >&2
    exit 1
fi
value() { sed -n "s/^$1=//p" "$dir/tgtd.env"; }
url="iscsi://$(value portal)/$(value target1)/1"

perf_round() {
    perf="$(iscsi-perf -m 1 -r -b "$blocks" -t "$seconds" "$url" 2>&1 | perf_iops)"
    [ -n "$perf" ] || { echo "iscsi-perf gave no result" >&2; exit 1; }
}
stack_round() {
    local out
    out="$("$build/bench/iscsi_read_bench" "$url" "$blocks" "$seconds")"
    stack="$(sed -n 's/^stack_reads_per_s=//p' <<<"$out")"
    bare="$(sed -n 's/^bare_reads_per_s=//p' <<<"$out")"
    [ -n "$stack" ] && [ -n "$bare" ] || { echo "iscsi_read_bench gave no result" >&2; exit 1; }
}
for round in $(seq "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then perf_round; stack_round; else stack_round; perf_round; fi
    echo "round $round: stack $stack reads/s, bare libiscsi $bare reads/s, iscsi-perf $perf reads/s"
    ratio_add "$dir/bare" "$stack" "$bare"
    ratio_add "$dir/perf" "$stack" "$perf"
done
echo "$((blocks * 512))-byte random Read (10), queue depth 1, $seconds s a side a round:"
ratio_summary "whole stack / bare libiscsi loop" "goal at least 0.98" "$dir/bare"
ratio_summary "whole stack / iscsi-perf" "for comparison: a process and session of its own" "$dir/perf"
