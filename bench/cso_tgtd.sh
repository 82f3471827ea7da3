#!/bin/bash
# The exerciser on the two tgtd LUNs of the test fixture on 127.0.0.1:
# random reads of a fixed block count at queue depth 1 on each LUN, in
# rounds; each round runs, in an order that turns from round to round, the
# exerciser on LUN 1, the overlapped exerciser on LUNs 1 and 2, iscsi-perf
# -m 1 -r on LUN 1 and two iscsi-perf -m 1 -r processes at once on LUNs 1
# and 2, the same time each. Prints the median and spread of each ratio the
# rounds give. Needs root and tgt.
# Usage: bench/cso_tgtd.sh path/to/cso_tgtd_bench [BLOCKS (1)] [SECONDS] [ROUNDS]
set -u
bench="$1"
blocks="${2:-1}"
seconds="${3:-4}"
rounds="${4:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/ratios.sh"
dir="$(mktemp -d)"
trap '"$here/../tests/iscsi/tgtd.sh" stop "$dir"; rm -rf "$dir"' EXIT
"$here/../tests/iscsi/tgtd.sh" start "$dir" >/dev/null || { cat "$dir/tgtd.env"; exit 77; }
. "$dir/tgtd.env"
lun1="iscsi://$portal/$target1/1"
lun2="iscsi://$portal/$target2/1"

perf() { iscsi-perf -m 1 -r -b "$blocks" -t "$seconds" "$1" 2>&1 | perf_iops; }
cso() { "$bench" "$seconds" "$blocks" "$@" | sed -n 's/^cso_reads_per_s=//p'; }
run_side() {
    case "$1" in
    one) one="$(cso "$lun1")" ;;
    two) two="$(cso "$lun1" "$lun2")" ;;
    perf) perf1="$(perf "$lun1")" ;;
    perfs)
        perf "$lun1" >"$dir/perf_a" &
        perf "$lun2" >"$dir/perf_b"
        wait
        perfs=$(($(cat "$dir/perf_a") + $(cat "$dir/perf_b")))
        ;;
    esac
}
sides=(one two perf perfs)
for round in $(seq "$rounds"); do
    for i in 0 1 2 3; do
        run_side "${sides[$(((i + round) % 4))]}"
    done
    [ -n "$one" ] && [ -n "$two" ] && [ -n "$perf1" ] && [ "$perfs" -gt 0 ] ||
        { echo "no figures in round $round"; exit 1; }
    echo "round $round: exerciser 1 LUN $one, overlapped 2 LUNs $two, iscsi-perf 1 LUN $perf1, two iscsi-perf $perfs reads/s"
    ratio_add "$dir/overlap" "$two" "$one"
    ratio_add "$dir/perfs" "$two" "$perfs"
    ratio_add "$dir/perf" "$one" "$perf1"
done
echo "random reads of $blocks blocks, queue depth 1 on each LUN, $seconds s a side a round:"
ratio_summary "overlapped exerciser on 2 LUNs / exerciser on 1 LUN" "goal at least 1.8" "$dir/overlap"
ratio_summary "overlapped exerciser on 2 LUNs / two iscsi-perf processes" "goal at least 0.9" "$dir/perfs"
ratio_summary "exerciser on 1 LUN / iscsi-perf on 1 LUN" "goal at least 0.95" "$dir/perf"
