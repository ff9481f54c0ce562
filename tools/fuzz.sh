#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers in build-fuzz/ (or $QERN_FUZZ_BUILD_DIR)
# and runs each for SECONDS (default 60), or only the targets named. Each run starts from the
# committed seed corpus fuzz/corpus/<target>/ and keeps what it finds in the build folder:
# corpus/<target>/ (inputs that reach new code) and artifacts/<target>/ (inputs that fail, to
# replay with build-fuzz/bin/fuzz/<target> FILE). A target with a dictionary
# fuzz/dictionaries/<target>.dict gets it. Exits non-zero when a target fails.
#   tools/fuzz.sh [SECONDS [TARGET...]]
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds == 0)); then
    echo "usage: $0 [SECONDS [TARGET...]] (SECONDS a whole number above zero)" >&2
    exit 2
fi
shift $(($# > 0 ? 1 : 0))
# Absolute: the targets work in folders of their own, where a relative path means nothing.
build="$(realpath -m "${QERN_FUZZ_BUILD_DIR:-$repo/build-fuzz}")"

"$repo/tools/setup.sh" fuzz
generator=()
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    generator=(-G Ninja)
fi
cmake -S "$repo" -B "$build" "${generator[@]+"${generator[@]}"}" -DQERN_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQERN_TESTS=OFF \
    -DQERN_WARNINGS_AS_ERRORS=ON
cmake --build "$build" --target qern_fuzz --parallel

targets=("$@")
if ((${#targets[@]} == 0)); then
    for seeds in "$repo"/fuzz/corpus/*/; do
        targets+=("$(basename "$seeds")")
    done
fi

failed=()
for target in "${targets[@]}"; do
    binary="$build/bin/fuzz/$target"
    if [[ ! -x "$binary" ]]; then
        echo "fuzz: no target $target" >&2
        exit 2
    fi
    corpus="$build/corpus/$target"
    artifacts="$build/artifacts/$target"
    mkdir -p "$corpus" "$artifacts"
    dictionary=()
    if [[ -f "$repo/fuzz/dictionaries/$target.dict" ]]; then
        dictionary=(-dict="$repo/fuzz/dictionaries/$target.dict")
    fi
    echo "fuzz: $target for ${seconds} s"
    # An input that runs longer than 10 s counts as a hang.
    if ! "$binary" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        "${dictionary[@]+"${dictionary[@]}"}" \
        -artifact_prefix="$artifacts/" "$corpus" "$repo/fuzz/corpus/$target" \
        > "$build/$target.log" 2>&1; then
        failed+=("$target")
        tail -n 60 "$build/$target.log" >&2
    fi
    grep -E "^stat::number_of_executed_units|^Done" "$build/$target.log" || true
done

if ((${#failed[@]} > 0)); then
    echo "fuzz: failed: ${failed[*]} (inputs in $build/artifacts/)" >&2
    exit 1
fi
echo "fuzz: every target ran ${seconds} s without a finding"
