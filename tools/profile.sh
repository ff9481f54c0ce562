#!/usr/bin/env bash
# Profiles one function of the system inside a benchmark with valgrind's callgrind: counts the
# instructions executed inside FUNCTION (and what it calls) while the benchmarks matching FILTER
# run, then prints the instructions per call and the functions that cost most. Instruction counts
# repeat from run to run whatever the machine's load. Builds with tools/bench.sh's build folder,
# which must exist (run tools/bench.sh once).
#   tools/profile.sh walks|names|host|thrust|rack|memory FILTER FUNCTION [TOP]
#   e.g. tools/profile.sh walks 'GrappleCargo/10000/10$' 'QERN::internal::VesselAPI::GrappleCargo(int)'
set -euo pipefail

if (($# < 3)); then
    echo "usage: $0 walks|names|host|thrust|rack|memory FILTER FUNCTION [TOP]" >&2
    exit 2
fi
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QERN_BENCH_BUILD_DIR:-$repo/build-bench}"
executable="$build/bin/bench/bench_$1"
filter="$2"
function="$3"
top="${4:-15}"
if [[ ! -x "$executable" ]]; then
    echo "profile: no $executable; run tools/bench.sh first" >&2
    exit 2
fi
command -v valgrind > /dev/null || { echo "profile: valgrind is not installed" >&2; exit 2; }

cmake --build "$build" --parallel > /dev/null
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
# Status 1 is a missed goal, which the slowness of valgrind makes certain.
status=0
valgrind --tool=callgrind --callgrind-out-file="$out" "--toggle-collect=$function" \
    "$executable" --benchmark_filter="$filter" --benchmark_min_time=0.01 > /dev/null 2>&1 ||
    status=$?
if ((status > 1)); then
    echo "profile: the benchmark failed under valgrind (status $status)" >&2
    exit 1
fi

# The calls of FUNCTION are counted on the lines naming its callers.
calls="$(callgrind_annotate --tree=caller --threshold=100 "$out" 2>/dev/null |
    awk -v f="$function" 'found { next }
                          index($0, "* ") && index($0, f) { found = 1; next }
                          /<.*\(([0-9,]+)x\)/ {
                              match($0, /\(([0-9,]+)x\)/); n = substr($0, RSTART + 1, RLENGTH - 3)
                              gsub(",", "", n); pending += n; next }
                          /^$/ { pending = 0 }
                          END { print found ? pending : 0 }')"
total="$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')"
echo "instructions inside $function: $total in $calls calls"
if ((calls > 0)); then
    echo "instructions per call: $((total / calls))"
fi
callgrind_annotate "$out" 2>/dev/null |
    awk -v top="$top" '/file:function/ { on = 1; getline; next } on && shown < top { print; ++shown }'
