#!/usr/bin/env bash
# Configures the build folder BUILD with the CMake options given after it (Ninja for a new
# folder), builds everything and runs every test with CTest. Exits non-zero when anything fails.
#   tools/build-and-test.sh BUILD [CMAKE_OPTION...]
set -euo pipefail

if (($# < 1)); then
    echo "usage: $0 BUILD [CMAKE_OPTION...]" >&2
    exit 2
fi
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"
shift

generator=()
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    generator=(-G Ninja)
fi
cmake -S "$repo" -B "$build" "${generator[@]+"${generator[@]}"}" "$@"
cmake --build "$build" --parallel
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure
