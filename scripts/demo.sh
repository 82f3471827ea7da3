#!/bin/bash
# Builds ZEPHALIN and starts it on the built-in emulated bus.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
zeph_require_packages "${ZEPH_BUILD_PACKAGES[@]}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZEPH_TESTS=OFF -DZEPH_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target zephalin
exec build/release/shell/zephalin /DEMO "$@"
