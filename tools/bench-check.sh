#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What `orlenza --check` costs over a folder of players' scripts, beside grep reading the same
# files.
#
#   tools/bench-check.sh [BUILD_DIR] [SCRIPTS]   (defaults: build-release, Release; 150 scripts)
#
# Makes a Scripts folder of SCRIPTS scripts in ten folders below it, of the kinds players keep:
# buff announcements with delays a second apart, dance loops that call the next script by its
# path and end in /%0, pop-ups with links, /option pairs with /text feedback and pet set-ups.
# Then times, with farm-bench, the whole process of `orlenza --check FOLDER` (its start
# included) against `grep -rn / FOLDER`, which reads every file too, pair by pair, and prints
# the medians and their ratio. Nothing here fails on a slow machine.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}
count=${2:-150}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target orlenza >/dev/null

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
scripts=$folder/scripts
for i in $(seq 0 $((count - 1))); do
    sub=set$((i % 10))
    mkdir -p "$scripts/$sub"
    case $((i % 5)) in
    0) printf '/tell %%1 Buffing you now\r\n/delay 1000\r\n/s Free buffs at the whompah!\r\n/delay 1000\r\n/me waves\r\n' ;;
    1) printf '/disco\r\n/delay 3000\r\n/%s\\next%d\r\n' "$sub" "$i" ;;
    2) printf '/say <a href="text://<font color=#FFFF00>Raid</font><br>Assist <a href=\x27chatcmd:///assist %%t\x27>%%t</a>">Raid</a>\r\n' ;;
    3) printf '/option NanoEffectFX 1\r\n/text Effects on\r\n' ;;
    4) printf '/pet "Lemur" rename Rex\r\n/delay 500\r\n/pet guard\r\n' ;;
    esac >"$scripts/$sub/script$i.txt"
    printf '/say next\r\n' >"$scripts/$sub/next$i"
done
files=$(find "$scripts" -type f | wc -l)
"$build/app/orlenza" --check "$scripts" | tail -1 || true
echo "$files files in $scripts"
farm-bench -n 21 --vs "grep -rn / $scripts" -- "$build/app/orlenza" --check "$scripts"
