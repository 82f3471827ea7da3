#!/bin/bash
# Benchmark of 64 KiB Read (10) at queue depth 1 against tgtd on loopback:
# the whole stack against a bare libiscsi loop (bench/iscsi_read_bench.cpp)
# and against iscsi-perf -m 1 -b 128 on the same LUN. Prints both ratios.
# Needs root for tgtd; otherwise it says why and stops.
# Usage: scripts/bench_iscsi.sh [BUILD-DIRECTORY]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
zeph_require_packages "${ZEPH_BUILD_PACKAGES[@]}" libbenchmark-dev libiscsi-bin tgt
build="${1:-build/bench}"
seconds=6

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZEPH_TESTS=OFF >/dev/null
cmake --build "$build" --target iscsi_read_bench -j"$(nproc)" >/dev/null

dir="$(mktemp -d)"
trap 'tests/iscsi/tgtd.sh stop "$dir" >/dev/null; rm -rf "$dir"' EXIT
if ! tests/iscsi/tgtd.sh start "$dir" >/dev/null; then
    echo "benchmark not run: $(sed -n 's/^skip=//p' "$dir/tgtd.env")" >&2
    exit 1
fi
value() { sed -n "s/^$1=//p" "$dir/tgtd.env"; }
url="iscsi://$(value portal)/$(value target1)/1"

perf="$(iscsi-perf -m 1 -b 128 -t "$seconds" "$url" 2>&1 | tr '\r' '\n' |
        sed -n 's/.*iops average \([0-9][0-9]*\).*/\1/p' | tail -n 1)"
[ -n "$perf" ] || { echo "iscsi-perf gave no result" >&2; exit 1; }
"$build/bench/iscsi_read_bench" "$url" "$perf" "$seconds"
