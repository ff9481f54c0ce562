#!/usr/bin/env bash
# Formats the project's C++ sources with clang-format and the .clang-format at the top.
#   --check   changes nothing; names every file that is not formatted and exits non-zero then
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"

if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) \
                             -type f -print)
fi

if [[ "${1:-}" == "--check" ]]; then
    if ! clang-format --dry-run --Werror "${files[@]}"; then
        echo "format: the files above are not formatted; run tools/format.sh" >&2
        exit 1
    fi
else
    clang-format -i "${files[@]}"
fi
