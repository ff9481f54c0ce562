#!/usr/bin/env bash
# Makes the packages from an optimised build without the sanitizers in build-package/ (or
# $QERN_PACKAGE_BUILD_DIR): the add-on's zip (QERN-Cargo-<version>-<system>.zip) and the headless
# kit's .tar.gz and .deb, into OUTDIR (default: the build folder's packages/). Made on Linux, the
# add-on's zip holds Linux modules (.so), which the simulator cannot load: it checks the add-on's
# layout. The zip for the simulator comes from a Windows build against its SDK (docs/manual.md,
# Installing).
# A new build folder is configured for it; one configured otherwise (a sanitizer or Debug build)
# is refused by the packaging itself.
#   tools/package.sh [OUTDIR]
set -euo pipefail

if (($# > 1)); then
    echo "usage: $0 [OUTDIR]" >&2
    exit 2
fi
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QERN_PACKAGE_BUILD_DIR:-$repo/build-package}"
out="$(realpath -m "${1:-$build/packages}")"

"$repo/tools/setup.sh" package
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQERN_SANITIZE=OFF \
        -DQERN_TESTS=OFF -DQERN_WARNINGS_AS_ERRORS=ON > /dev/null
fi
cmake --build "$build" --parallel
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G "ZIP;TGZ;DEB" -B "$out"
rm -rf "$out/_CPack_Packages"
echo "package: the add-on's layout and the headless kit for Linux, in $out:"
ls -1 "$out"
echo "package: the add-on's zip made here holds Linux modules: it checks the layout, and no"
echo "simulator loads it. The simulator's zip comes from a Windows build (docs/manual.md)."
