#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# in build/ (or $QERN_BUILD_DIR), runs every test and checks the formatting. Exits non-zero when
# anything fails.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$repo/tools/setup.sh"
"$repo/tools/format.sh" --check
"$repo/.ci/sanitize"
