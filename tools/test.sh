#!/usr/bin/env bash
# Installs what the tests need when it is missing, checks the formatting, builds everything with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-test/ (or $QERN_TEST_BUILD_DIR) and
# runs every test. Exits non-zero when anything fails.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$repo/tools/setup.sh" test
"$repo/tools/format.sh" --check
"$repo/.ci/sanitize"
