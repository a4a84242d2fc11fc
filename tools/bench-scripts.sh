#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the Scripts panel costs over a Scripts folder of 2,000 scripts in 50 folders.
#
#   tools/bench-scripts.sh [BUILD_DIR] [RUNS]   (default: build-release, a Release build; 5 runs)
#
# Runs tests/bench/bench_scriptspanel on an Xvfb display of its own, which makes the folder, starts
# the main window and prints medians of the runs:
#   shown      View > Scripts chosen until the panel's tree has painted: the folder read, every
#              script listed with its run line and size
#   checked    the same until every script's problems and calls are filled in by the panel's
#              own thread
#   typing     keys typed into the script box every 16 ms meanwhile: how many were taken, and the
#              longest any of them waited
#   new file, changed, deleted
#              a script written, rewritten in place or removed on the disk until the panel shows
#              the change
# It is a benchmark: nothing here fails on a slow machine.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}
runs=${2:-5}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
source "$root/tools/jobs.sh"
cmake --build "$build" --target bench_scriptspanel -j "$orlenza_jobs" >/dev/null

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

source "$root/tools/benchdisplay.sh"
start_display
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM

echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/tests/bench/bench_scriptspanel" "$runs" 2>/dev/null
