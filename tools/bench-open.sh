#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What opening and saving a large script costs, beside FeatherPad when it is installed.
#
#   tools/bench-open.sh [BUILD_DIR]      (default: build-release, configured as a Release build)
#
# Makes scripts of 100 KB, 1 MB and 10 MB from the palette's command lines with colour codes,
# then runs each program three times on each script, one after the other, and prints medians:
#   Orlenza open      File > Open from the choice of the file until the program is idle with the
#                     script on screen (tests/bench/bench_open.cpp answers the dialog at once)
#   Orlenza start     the start of the process until that same moment: the window is shown
#                     empty first, then the script is opened
#   FeatherPad start  the start of `featherpad FILE` until its window is mapped and its CPU time
#                     stops growing (less than 20 ms in a second; the time is the moment its CPU
#                     time came within 10 ms of its final value)
#   peak RSS          maximum resident set size from /usr/bin/time, the whole run of each program
#   Orlenza save      Save As of the opened script to a new file, from the choice of the file
#                     until the file is written and synced to the disk; "of it, bytes" is the
#                     part that makes the script's text and its bytes. The saved bytes are
#                     checked against the opened file's
# Runs under an Xvfb display of its own. It is a benchmark: nothing here fails on a slow machine.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target bench_open >/dev/null
bench=$build/tests/bench/bench_open

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

source "$root/tools/benchdisplay.sh"
start_display
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS

featherpad=$(command -v featherpad || true)
runs=3
sizes=(102400 1048576 10485760)
labels=("100 KB" "1 MB" "10 MB")

median() { printf '%s\n' "$@" | sort -g | sed -n "$(((${#} + 1) / 2))p"; }

# Sets cpu to a process's CPU time in clock ticks (user and system, every thread) and now to
# the time in microseconds, without starting a process.
sample() {
    local stat
    local -a fields
    stat=$(<"/proc/$1/stat")
    read -r -a fields <<<"${stat##*) }"
    cpu=$((fields[11] + fields[12]))
    now=${EPOCHREALTIME/./}
}

# Prints "MS KB": FeatherPad's start until idle with the file, and its peak RSS. Idle is the first
# sample after which it used less than 30 ms of CPU in a second; the CPU time is sampled every
# 20 ms, so the time is late by at most that.
featherpad_run() {
    local file=$1 start pid timer hz cpu now
    hz=$(getconf CLK_TCK)
    start=${EPOCHREALTIME/./}
    /usr/bin/time -f %M -o "$work/fp-rss" "$featherpad" "$file" >/dev/null 2>&1 &
    timer=$!
    pid=
    while [ -z "$pid" ]; do
        pid=$(pgrep -P "$timer" || true)
        [ -z "$pid" ] && sleep 0.01
    done
    xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
    local -a times=() ticks=()
    local first=0 idle=
    while [ -z "$idle" ]; do
        sample "$pid"
        times+=("$now") ticks+=("$cpu")
        while [ $((now - times[first])) -ge 1000000 ]; do
            if [ $((cpu - ticks[first])) -lt $((3 * hz / 100)) ]; then
                idle=${times[first]}
                break
            fi
            first=$((first + 1))
        done
        sleep 0.02
    done
    kill "$pid"
    wait "$timer" 2>/dev/null || true
    echo "$(((idle - start) / 1000)) $(tail -n 1 "$work/fp-rss")"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-7s %12s %13s %16s %6s %11s %14s %6s %12s %12s\n' script "Orlenza open" \
    "Orlenza start" "FeatherPad start" ratio "Orlenza RSS" "FeatherPad RSS" ratio "Orlenza save" \
    "of it, bytes"
for i in "${!sizes[@]}"; do
    file=$work/script-${sizes[i]}.txt
    "$bench" make "${sizes[i]}" "$file"
    open=() start=() rss=() save=() encode=() fp=() fprss=()
    for _ in $(seq "$runs"); do
        /usr/bin/time -f %M -o "$work/rss" "$bench" open "$file" >"$work/out" 2>/dev/null
        read -r _ o _ s <"$work/out"
        open+=("$o") start+=("$s") rss+=("$(tail -n 1 "$work/rss")")
        "$bench" save "$file" "$work/saved.txt" >"$work/out" 2>/dev/null
        read -r _ v _ e <"$work/out"
        save+=("$v") encode+=("$e")
        cmp -s "$file" "$work/saved.txt" || { echo "Open then Save changed the bytes" >&2; exit 1; }
        if [ -n "$featherpad" ]; then
            read -r f r < <(featherpad_run "$file")
            fp+=("$f") fprss+=("$r")
        fi
    done
    o=$(median "${open[@]}") s=$(median "${start[@]}") r=$(median "${rss[@]}") v=$(median "${save[@]}")
    e=$(median "${encode[@]}")
    if [ -n "$featherpad" ]; then
        f=$(median "${fp[@]}") fr=$(median "${fprss[@]}")
        printf '%-7s %9.0f ms %10.0f ms %13.0f ms %6.2f %8.0f MB %11.0f MB %6.2f %9.0f ms %9.0f ms\n' \
            "${labels[i]}" "$o" "$s" "$f" "$(awk "BEGIN { print $o / $f }")" $((r / 1024)) \
            $((fr / 1024)) "$(awk "BEGIN { print $r / $fr }")" "$v" "$e"
    else
        printf '%-7s %9.0f ms %10.0f ms %16s %6s %8.0f MB %14s %6s %9.0f ms %9.0f ms\n' \
            "${labels[i]}" "$o" "$s" - - $((r / 1024)) - - "$v" "$e"
    fi
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
[ -n "$featherpad" ] || echo "FeatherPad is not installed: Orlenza alone."
