#!/bin/bash
# A longer fuzz campaign: builds every fuzz target with clang in build/fuzz
# and runs each for N seconds (default 60) from its seeds. The corpus each
# target grows stays in build/fuzz/fuzz/work/<target> for the next campaign;
# a crashing input is written to build/fuzz/fuzz/ and stops the campaign.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
zeph_require_packages "${ZEPH_BUILD_PACKAGES[@]}" clang libclang-rt-14-dev
seconds="${1:-60}"
case "$seconds" in
    '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [seconds per target]" >&2; exit 2 ;;
esac
targets=$(cd fuzz && ls ./*.cpp | sed 's|^\./||; s|\.cpp$||' | paste -sd, -)
cmake -DSOURCE_DIR="$PWD" -DBUILD_DIR="$PWD/build/fuzz" -DCLANGXX="$(command -v clang++)" -DISCSI=ON \
    -DTARGETS="$targets" -DSECONDS="$seconds" -DJOBS="${ZEPH_JOBS:-$(nproc)}" -P fuzz/run_fuzz_targets.cmake
