#!/usr/bin/env bash
# Installs what is missing, builds the project in build/ (or $QERN_BUILD_DIR) when needed and
# runs the demo scenario with the tour script, then shows the scenario the tour saved.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QERN_BUILD_DIR:-$repo/build}"

"$repo/tools/setup.sh"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$repo" -B "$build" -G Ninja
fi
cmake --build "$build" --parallel

"$build/bin/qern-sim" --root "$build/root" QERN/Demo "$repo/tools/demo.txt"

echo "--- $build/root/Scenarios/QERN/DemoSaved.scn"
cat "$build/root/Scenarios/QERN/DemoSaved.scn"
