#!/bin/bash
# Builds ZEPHALIN twice (Release, as users build it, with warnings as errors;
# Debug with address and undefined-behaviour sanitizers) and runs every test
# in both builds; the fuzz targets, which carry the sanitizers of their own,
# run over their seeds in the first only.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
zeph_require_packages "${ZEPH_BUILD_PACKAGES[@]}" "${ZEPH_TEST_PACKAGES[@]}"
jobs="${ZEPH_JOBS:-$(nproc)}"

run_build() {
    local dir="$1"
    shift
    echo "== build $dir"
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    echo "== tests $dir"
    ctest --test-dir "$dir" -j"$jobs" --output-on-failure --timeout 300
}

run_build build/ci -DCMAKE_BUILD_TYPE=Release -DZEPH_WERROR=ON -DZEPH_FUZZ_SEEDS=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_build build/asan -DCMAKE_BUILD_TYPE=Debug -DZEPH_WERROR=ON -DZEPH_SANITIZE=ON -DZEPH_BENCH=OFF -DZEPH_FUZZ_SEEDS=OFF
echo "== all tests passed"
