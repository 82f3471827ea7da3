#!/bin/bash
# Builds ZEPHALIN and starts it on the built-in emulated bus with all sixteen
# IDs, in the build's demo folder: IMLST.BIN, SP4ST.BIN and Demo.alone there
# are what the functions look for by default.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
zeph_require_packages "${ZEPH_BUILD_PACKAGES[@]}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZEPH_TESTS=OFF -DZEPH_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target zephalin zeph_demo_folder
cd build/release/demo
exec ../shell/zephalin /DEMO /WIDE "$@"
