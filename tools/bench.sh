#!/usr/bin/env bash
# Builds the benchmarks optimised and without the sanitizers in build-bench/ (or
# $QERN_BENCH_BUILD_DIR) and runs them; each prints its measurements (medians of the
# repetitions) and then its goals, with the ratios against the baselines measured in the same run.
# Exits 1 when a goal is missed.
#   tools/bench.sh [walks|names|host|lines|thrust|flight|rack|memory ...] [-- GOOGLE_BENCHMARK_OPTION...]
#   QERN_BENCH_REPETITIONS=N    repetitions of each benchmark (default 3 for the programs whose
#                               large worlds take long to build, load and step: walks, names,
#                               host, thrust and flight; 5 for the others), so that the whole run
#                               stays within 10 minutes
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QERN_BENCH_BUILD_DIR:-$repo/build-bench}"
all=(walks names host lines thrust flight rack memory)

chosen=()
while (($# > 0)); do
    case "$1" in
        --) shift; break ;;
        walks|names|host|lines|thrust|flight|rack|memory) chosen+=("$1") ;;
        *) echo "bench: unknown benchmark '$1' (${all[*]}; options after --)" >&2; exit 2 ;;
    esac
    shift
done
((${#chosen[@]} > 0)) || chosen=("${all[@]}")

"$repo/tools/setup.sh" bench
generator=()
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    generator=(-G Ninja)
fi
cmake -S "$repo" -B "$build" "${generator[@]+"${generator[@]}"}" -DCMAKE_BUILD_TYPE=Release \
    -DQERN_SANITIZE=OFF -DQERN_BENCHMARKS=ON -DQERN_TESTS=OFF -DQERN_WARNINGS_AS_ERRORS=ON \
    > /dev/null
cmake --build "$build" --parallel

status=0
for name in "${chosen[@]}"; do
    case "$name" in
        walks|names|host|thrust|flight) repetitions="${QERN_BENCH_REPETITIONS:-3}" ;;
        *) repetitions="${QERN_BENCH_REPETITIONS:-5}" ;;
    esac
    echo "== bench_$name"
    "$build/bin/bench/bench_$name" --benchmark_repetitions="$repetitions" \
        --benchmark_report_aggregates_only=true "$@" || status=$?
done
exit "$status"
