#!/usr/bin/env bash
# Installs what is missing, builds the project in build/ (or $QERN_BUILD_DIR) when needed and
# runs the demo scenario QERN/Demo: interactively on a terminal, otherwise (or with --tour) with
# the guided tour tools/demo.txt, started in the build folder, where its pictures land.
#   --tour   runs the tour even on a terminal
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QERN_BUILD_DIR:-$repo/build}"

tour=false
case "${1:-}" in
    "") ;;
    --tour) tour=true ;;
    *) echo "usage: $0 [--tour]" >&2; exit 2 ;;
esac

"$repo/tools/setup.sh"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$repo" -B "$build" -G Ninja
fi
cmake --build "$build" --parallel

sim="$build/bin/qern-sim"
if ! $tour && [ -t 0 ] && [ -t 1 ]; then
    status=0
    "$sim" --root "$build/root" QERN/Demo || status=$?
    # Status 2 is the runner's refusal to start, here of a terminal it cannot drive.
    if ((status != 2)); then
        exit "$status"
    fi
    echo "demo: the interactive mode did not start; the guided tour instead" >&2
fi

cd "$build"
"$sim" --root "$build/root" QERN/Demo "$repo/tools/demo.txt"
echo "demo: saved $build/root/Scenarios/QERN/DemoSaved.scn; pictures $build/demo-map.png," \
     "$build/demo-hud.png"
