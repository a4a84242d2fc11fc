#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every C++ file is formatted, that includes keep the folders' floors and that the
# docs' relative links resolve, then builds Orlenza and runs every test twice: in a normal
# build, then under AddressSanitizer and UndefinedBehaviorSanitizer. After the normal build it also
# runs clang-tidy over the code, validates the installed desktop entry and AppStream file and
# checks the Debian package. Exits
# non-zero on any failure. The builds run as many jobs at once as tools/jobs.sh gives.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
source tools/jobs.sh

# Each C++ file must stand as the repository's .clang-format writes it; the check names any file
# that formatting would change.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
else
    find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
        xargs -0 clang-format --dry-run --Werror
fi

# Includes run one way between the folders.
tools/check-layers.sh

tools/check-spdx.sh

# The docs' relative links and pictures name files and headings that exist.
tools/check-links.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
cmake --build build -j "$orlenza_jobs"
ctest --test-dir build --output-on-failure

# clang-tidy with the repository's .clang-tidy over every file of the program and its tests, from
# the build's compile commands; any finding fails.
tools/tidy.sh build
tests/system/package.sh build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORLENZA_SANITIZE=ON
cmake --build build-asan -j "$orlenza_jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure
