#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What reading, filtering and following a large chat log costs, beside glogg (Debian's Qt log
# viewer) on the same file.
#
#   tools/bench-chatlog.sh [BUILD_DIR] [RUNS] [MB]
#                          (defaults: build-release, configured as a Release build; 3; 200)
#
# Writes a log of MB megabytes in the game's form (tests/bench/bench_chatlog.cpp), reads it once
# so that both programs find it in the file cache, then runs each program RUNS times on it, one
# after the other, and prints medians:
#   first screen
#               from the program's start to the first screen of the log's lines, both in a window
#               of 1140 x 884 pixels. Orlenza: the chat log viewer (tests/bench/bench_chatlogview.cpp)
#               opened on the log, until its view is first painted with lines, by its own clock
#               against the wall clock taken before the start. glogg shows the lines once it has
#               indexed the whole file: until its "handleLoadingFinished" (-dddd), against the
#               same clock
#   indexed     Orlenza: from the open of the log until every line is indexed (the index's own
#               clock). glogg: from the start of its indexing to its end, by the times of its
#               debug output (-dddd)
#   word filter the lines that hold a word, in any case, over every line: Orlenza's LogFilter
#               from the search set until it is done; glogg's search box with "Ignore case"
#               ticked, typed into by xdotool, from "Searching from line 0" to its progress at
#               100 %, by its debug output. Both counts of lines found are printed
#   peak RSS    maximum resident set size from /usr/bin/time over each program's whole run:
#               Orlenza's is the core alone, with no window, and the viewer's window until the
#               log is indexed; glogg's holds its window
#   follow      Orlenza only: the longest of five lines appended a second apart, from the write
#               until the index has the line, and the CPU time spent in ten seconds of following
#               with nothing written
# glogg is installed with apt-get when it is missing. It runs under an Xvfb display of its own.
# It is a benchmark: nothing here fails on a slow machine.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}
runs=${2:-3}
megabytes=${3:-200}
word=mission
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target bench_chatlog bench_chatlogview >/dev/null
bench=$build/tests/bench/bench_chatlog
viewer=$build/tests/bench/bench_chatlogview

if ! command -v glogg >/dev/null; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing glogg"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq glogg >/dev/null
fi
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (tools/deps.sh installs it)" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb=
glogg_pid=
cleanup() {
    [ -n "$glogg_pid" ] && kill "$(pgrep -P "$glogg_pid")" "$glogg_pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

source "$root/tools/benchdisplay.sh"
start_display
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS

log=$work/Log.txt
"$bench" make "$log" "$megabytes"
cat "$log" >/dev/null
echo "Log: $(stat -c %s "$log") bytes, $(wc -l <"$log") lines; word: $word; $runs runs each"

median() { printf '%s\n' "$@" | sort -g | sed -n "$(((${#} + 1) / 2))p"; }

# Milliseconds since midnight of a glogg debug line's time, "- 01:05:35.386 DEBUG ...".
glogg_ms() {
    local t
    t=$(awk '{print $2}' <<<"$1")
    IFS=':.' read -r h m s ms <<<"$t"
    echo $(((10#$h * 3600 + 10#$m * 60 + 10#$s) * 1000 + 10#$ms))
}

# Waits until the glogg output holds a line matching the pattern; fails after the seconds given.
await() {
    local pattern=$1 seconds=$2 i
    for i in $(seq $((seconds * 20))); do
        grep -q -- "$pattern" "$work/glogg.out" && return 0
        sleep 0.05
    done
    echo "glogg did not say '$pattern' within $seconds s" >&2
    return 1
}

# Prints "INDEX_MS FILTER_MS FOUND RSS_KB FIRST_SCREEN_MS" for one glogg run.
glogg_run() {
    rm -rf "$work/glogg-home"
    mkdir -p "$work/glogg-home"
    local started
    started=$(glogg_ms "- $(date +%H:%M:%S.%3N)")
    HOME=$work/glogg-home /usr/bin/time -f %M -o "$work/glogg-rss" \
        glogg -dddd -n -m "$log" >"$work/glogg.out" 2>&1 &
    glogg_pid=$!
    await 'indexingFinished:' 120
    local window
    window=$(xdotool search --sync --onlyvisible --name "Log.txt" | head -1)
    xdotool windowmove --sync "$window" 20 40 windowsize --sync "$window" 1140 884
    sleep 0.5
    # Ignore case, then the search box, at their places in glogg's window of this size.
    xdotool mousemove --window "$window" 932 720 click 1
    sleep 0.2
    xdotool mousemove --window "$window" 502 690 click 1
    sleep 0.2
    xdotool type "$word"
    xdotool key Return
    await 'handleSearchProgressed.*progress=100' 300
    # glogg itself, the child of time, so that time reports its peak.
    kill "$(pgrep -P "$glogg_pid")"
    wait "$glogg_pid" 2>/dev/null || true
    glogg_pid=
    local start end search done found
    start=$(glogg_ms "$(grep -m1 'FullIndexOperation::start()' "$work/glogg.out")")
    end=$(glogg_ms "$(grep -m1 'indexingFinished:' "$work/glogg.out")")
    # The search over every line that ended at 100 %: the last one from line 0 started before.
    done=$(grep -m1 'handleSearchProgressed.*progress=100' "$work/glogg.out")
    search=$(glogg_ms "$(sed -n "1,/progress=100/p" "$work/glogg.out" |
        grep 'Searching from line 0 to' | tail -1)")
    found=$(sed -E 's/.*matches=([0-9]+).*/\1/' <<<"$done")
    local shown
    shown=$(glogg_ms "$(grep -m1 'handleLoadingFinished' "$work/glogg.out")")
    echo "$((end - start)) $(($(glogg_ms "$done") - search)) $found $(tail -1 "$work/glogg-rss")" \
        "$((shown - started))"
}

# Prints "FIRST_SCREEN_MS RSS_KB" for one run of Orlenza's chat log viewer.
viewer_run() {
    local started
    started=$(date +%s%3N)
    HOME=$work/viewer-home /usr/bin/time -f %M -o "$work/viewer-rss" "$viewer" "$log" \
        >"$work/viewer.out" 2>/dev/null
    echo "$(($(awk '$1 == "first-screen" {print $2}' "$work/viewer.out") - started))" \
        "$(tail -1 "$work/viewer-rss")"
}
mkdir -p "$work/viewer-home"

o_index=() o_filter=() o_rss=() o_follow=() o_idle=() o_first=() o_window_rss=()
g_index=() g_filter=() g_rss=() g_first=()
for run in $(seq "$runs"); do
    read -r vf vr < <(viewer_run)
    o_first+=("$vf") o_window_rss+=("$vr")
    cp "$log" "$work/orlenza.txt" # the run appends its lines to a copy
    /usr/bin/time -f %M -o "$work/orlenza-rss" "$bench" run "$work/orlenza.txt" "$word" \
        >"$work/orlenza.out"
    o_index+=("$(awk '$1 == "index" {print $2}' "$work/orlenza.out")")
    o_filter+=("$(awk '$1 == "filter" {print $2}' "$work/orlenza.out")")
    o_found=$(awk '$1 == "filter" {print $3}' "$work/orlenza.out")
    o_follow+=("$(awk '$1 == "follow" {print $2}' "$work/orlenza.out")")
    o_idle+=("$(awk '$1 == "idle-cpu" {print $2}' "$work/orlenza.out")")
    o_rss+=("$(tail -1 "$work/orlenza-rss")")
    rm -f "$work/orlenza.txt"

    read -r gi gf g_found gr gs < <(glogg_run)
    g_index+=("$gi") g_filter+=("$gf") g_rss+=("$gr") g_first+=("$gs")
    echo "run $run: Orlenza $vf / ${o_index[-1]} / ${o_filter[-1]} ms, ${o_rss[-1]} / $vr KB;" \
        "glogg $gs / $gi / $gf ms, $gr KB"
done

printf '\n%-24s %12s %12s\n' "median of $runs" "Orlenza" "glogg"
printf '%-24s %12s %12s\n' "first screen (ms)" "$(median "${o_first[@]}")" "$(median "${g_first[@]}")"
printf '%-24s %12s %12s\n' "indexed (ms)" "$(median "${o_index[@]}")" "$(median "${g_index[@]}")"
printf '%-24s %12s %12s\n' "word filter (ms)" "$(median "${o_filter[@]}")" "$(median "${g_filter[@]}")"
printf '%-24s %12s %12s\n' "lines found" "$o_found" "$g_found"
printf '%-24s %12s %12s\n' "peak RSS (MB)" "$(($(median "${o_rss[@]}") / 1024))" "$(($(median "${g_rss[@]}") / 1024))"
printf '%-24s %12s %12s\n' "peak RSS, window (MB)" "$(($(median "${o_window_rss[@]}") / 1024))" "$(($(median "${g_rss[@]}") / 1024))"
printf '%-24s %12s %12s\n' "line appended (ms)" "$(median "${o_follow[@]}")" "-"
printf '%-24s %12s %12s\n' "CPU idle 10 s (ms)" "$(median "${o_idle[@]}")" "-"
