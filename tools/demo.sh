#!/usr/bin/env bash
# Installs what the demo needs when it is missing, builds the project optimised and without the
# tests in build/ (or $QERN_DEMO_BUILD_DIR) and runs the demo scenario QERN/Demo: interactively
# on a terminal, otherwise (or with --tour) with the guided tour tools/demo.txt, started in the
# build folder, where its pictures land.
#   --tour   runs the tour even on a terminal
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QERN_DEMO_BUILD_DIR:-$repo/build}"

tour=false
case "${1:-}" in
    "") ;;
    --tour) tour=true ;;
    *) echo "usage: $0 [--tour]" >&2; exit 2 ;;
esac

"$repo/tools/setup.sh" demo
generator=()
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    generator=(-G Ninja)
fi
# A folder made by an older set-up (the tests' sanitizer build) is turned into the demo's.
cmake -S "$repo" -B "$build" "${generator[@]+"${generator[@]}"}" -DCMAKE_BUILD_TYPE=Release \
    -DQERN_SANITIZE=OFF -DQERN_TESTS=OFF -DQERN_WARNINGS_AS_ERRORS=ON > /dev/null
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
