#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy with the repository's .clang-tidy over every C++ file of the program and its
# tests, from the compile commands of a build configured with CMAKE_EXPORT_COMPILE_COMMANDS, as
# many files at once as tools/jobs.sh gives. Prints each finding and fails on any.
#
#   tools/tidy.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source tools/jobs.sh
if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy.sh: $build/compile_commands.json is missing: configure with" \
         "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON" >&2
    exit 1
fi
files="$PWD/(app|core/(game|palette|script|store|chatlog)|kit|editor|chatlog|palette|pets|scripts|settings|tests/(unit|window|system|bench|support))/[^/]+\.cpp$"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy -p "$build" -j "$orlenza_jobs" -quiet "$files" >"$log" 2>&1 || true
if grep -qE '(warning|error):' "$log"; then
    grep -E -A3 '(warning|error):' "$log" >&2
    echo "tidy.sh: clang-tidy found the above." >&2
    exit 1
fi
echo "tidy.sh: clang-tidy found nothing."
