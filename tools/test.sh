#!/usr/bin/env bash
# Configures build/ (or $QERN_BUILD_DIR) with the sanitizers, builds everything and runs every
# test. Exits non-zero when the build or any test fails.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QERN_BUILD_DIR:-$repo/build}"

generator=()
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    generator=(-G Ninja)
fi
cmake -S "$repo" -B "$build" "${generator[@]}" -DQERN_SANITIZE=ON
cmake --build "$build" --parallel
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure
