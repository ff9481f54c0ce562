#!/usr/bin/env bash
# Installs the Debian packages that a tool needs, each only when it is missing (apt-get update
# first, sudo only when not root).
#   tools/setup.sh [--dry-run] [--assume-missing NAME]... [SET...]
#   SET                     what the packages are for: demo (building and running the demo),
#                           test (the tests), bench (the benchmarks), fuzz (the fuzz targets),
#                           package (tools/package.sh), or all (the default); each set but demo
#                           also takes demo's
#   --dry-run               prints what would be installed and changes nothing
#   --assume-missing NAME   takes the package NAME as missing (to try the script out)
set -euo pipefail

# One line per package: its set, the Debian package, then what shows it is present (a program on
# the PATH, or an absolute file path, where * stands for a version folder).
readonly needs=(
    "demo    cmake              cmake"
    "demo    ninja-build        ninja"
    "demo    g++                g++"
    "demo    libfreetype-dev    /usr/include/freetype2/ft2build.h"
    "demo    libpng-dev         /usr/include/png.h"
    "demo    libncurses-dev     /usr/include/curses.h"
    "demo    fonts-dejavu-core  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "test    libgtest-dev       /usr/include/gtest/gtest.h"
    "test    libgmock-dev       /usr/include/gmock/gmock.h"
    "test    clang-format       clang-format"
    "test    tmux               tmux"
    "test    libimgui-dev       /usr/include/imgui/imgui.h"
    "test    liblua5.1-0-dev    /usr/include/lua5.1/lua.h"
    "bench   libbenchmark-dev   /usr/include/benchmark/benchmark.h"
    "fuzz    clang              clang++"
    "fuzz    libclang-rt-14-dev /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a"
    "package dpkg-dev           dpkg-shlibdeps"
)
readonly sets=(demo test bench fuzz package)

dry_run=false
assumed_missing=()
chosen=()
while (($# > 0)); do
    case "$1" in
        --dry-run) dry_run=true ;;
        --assume-missing)
            (($# >= 2)) || { echo "setup: --assume-missing needs a package name" >&2; exit 2; }
            assumed_missing+=("$2")
            shift
            ;;
        all) chosen+=("${sets[@]}") ;;
        demo|test|bench|fuzz|package) chosen+=("$1") ;;
        *)
            echo "setup: unknown argument '$1' (--dry-run, --assume-missing NAME, or a set:" \
                 "${sets[*]} all)" >&2
            exit 2
            ;;
    esac
    shift
done
((${#chosen[@]} > 0)) || chosen=("${sets[@]}")
chosen+=(demo)

present() {
    local package="$1" probe="$2" name
    for name in "${assumed_missing[@]+"${assumed_missing[@]}"}"; do
        [[ "$name" == "$package" ]] && return 1
    done
    if [[ "$probe" == /* ]]; then
        compgen -G "$probe" > /dev/null
    else
        command -v "$probe" > /dev/null
    fi
}

wanted() {
    local set="$1" name
    for name in "${chosen[@]}"; do
        [[ "$name" == "$set" ]] && return 0
    done
    return 1
}

for name in "${assumed_missing[@]+"${assumed_missing[@]}"}"; do
    if ! printf '%s\n' "${needs[@]}" | awk '{ print $2 }' | grep -qx -- "$name"; then
        echo "setup: --assume-missing $name: not a package of the list" >&2
        exit 2
    fi
done

missing=()
for line in "${needs[@]}"; do
    read -r set package probe <<< "$line"
    wanted "$set" || continue
    present "$package" "$probe" || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
    echo "setup: nothing to install"
    exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
if ! $dry_run && ((${#sudo[@]} > 0)) && ! command -v sudo > /dev/null; then
    echo "setup: not root and no sudo; as root, install: ${missing[*]}" >&2
    exit 1
fi
update=("${sudo[@]+"${sudo[@]}"}" apt-get update)
install=("${sudo[@]+"${sudo[@]}"}" env DEBIAN_FRONTEND=noninteractive apt-get install -y
         --no-install-recommends "${missing[@]}")

echo "setup: missing: ${missing[*]}"
if $dry_run; then
    echo "setup: would run: ${update[*]}"
    echo "setup: would run: ${install[*]}"
    exit 0
fi
if ! command -v apt-get > /dev/null; then
    echo "setup: no apt-get on this machine; install these yourself: ${missing[*]}" >&2
    exit 1
fi
# The package lists of a fresh machine are empty, so they are read first.
"${update[@]}"
"${install[@]}"
