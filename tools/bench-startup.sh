#!/bin/bash
# How long Orlenza takes to start, beside a bare Qt window started on the same machine.
#
#   tools/bench-startup.sh [OPTIONS] [BUILD_DIR]     (default: build-release, a Release build)
#
#   -n N             rounds (default 9); each round starts every program once, in turn
#   --before REV     also starts Orlenza as built from the git revision REV (built once in a
#                    temporary worktree; the binary is kept in BUILD_DIR/bench-startup for the
#                    next run), so that one run gives "before" and "after" on the same machine
#   --before-bin F   also starts the Orlenza binary F, as "before"
#   --no-svg         starts every program without Qt's SVG plugins (the image format and the icon
#                    engine of qt6-svg, Debian's libqt6svg6)
#   --svg-both       starts every program both with and without them, in the same rounds
#   --settle MS      how long each program runs after its first paint before it is ended
#                    (default 500), so that work it defers until after the window is shown
#                    counts in its peak RSS
#   -v               prints every run, not only the summary
#
# The bare window (tools/bench-startup/barewindow.cpp) is a QMainWindow with a menu bar and a
# QPlainTextEdit. Both it and Orlenza are built in Release. Each program is started under an
# Xvfb display of its own, without a window manager, with a home, XDG_CONFIG_HOME and
# XDG_STATE_HOME in a temporary folder: Orlenza finds saved settings there (written below, as the
# settings window saves them, for a game folder that exists), so no start-up question shows, and
# the player's own files are never read or touched. There is no D-Bus session bus, as in
# tools/bench-open.sh. A first round warms the file cache and is not counted. Measured for each
# start (tools/bench-startup/startwatch.c does it from X events):
#   mapped        from just before fork() to the MapNotify of the program's main window
#   first paint   from just before fork() to the first DAMAGE report on that window after it
#                 was mapped: the moment the program first put pixels into it
#   paint CPU     the time the program had run on a CPU by its first paint (its threads'
#                 /proc/PID/task/*/schedstat): it hardly grows when other work holds the CPUs,
#                 so it is the measure to trust on a busy machine (read as the watcher takes the
#                 paint's event, it can hold a little of what the program does right after it)
#   peak RSS      VmHWM of the process, read just before it is ended, SETTLE ms after its
#                 first paint
#   CPU, all run  user and system time of the whole run, the settle time included
# It prints min, median and max of each program, then the ratio of each Orlenza's medians to the
# bare window's and the median of the ratios of the two starts of each round. Without SVG, each
# program is compared with the bare window without SVG. Qt finds its plugins only where
# QLibraryInfo says they are (QT_PLUGIN_PATH adds folders, it hides none), so the starts without
# SVG run copies of the programs with a qt.conf beside them that points Qt at a folder of links
# to the system's plugins less the SVG ones; the system is left as it is. So that both kinds of
# start cost the same, every program runs as such a copy, with SVG beside a qt.conf that names
# the system's plugin folder.
# It is a benchmark, not a test: nothing here fails on a slow machine, and test.sh does not run
# it. Close other heavy work first: the machine's load is printed before and after.
set -euo pipefail
shopt -s inherit_errexit

root=$(cd "$(dirname "$0")/.." && pwd)
rounds=9 before_rev= before_bin= svg_modes=(with) settle=500 verbose= build=
while [ $# -gt 0 ]; do
    case $1 in
    -n) rounds=$2 && shift ;;
    --before) before_rev=$2 && shift ;;
    --before-bin) before_bin=$(realpath "$2") && shift ;;
    --no-svg) svg_modes=(without) ;;
    --svg-both) svg_modes=(with without) ;;
    --settle) settle=$2 && shift ;;
    -v) verbose=1 ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' && exit 0 ;;
    -*) echo "bench-startup.sh: unknown option $1 (see --help)" >&2 && exit 2 ;;
    *) build=$(realpath -m "$1") ;;
    esac
    shift
done
build=${build:-$root/build-release}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "bench-startup.sh: -n wants a count" >&2 && exit 2; }

# What building and timing need, installed when missing.
source "$root/tools/deps.sh"
bench_deps() {
    local packages=(xvfb libx11-dev libxdamage-dev libqt6svg6 qt6-base-dev-tools git)
    local missing=() p
    for p in "${packages[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}
bench_deps

work=$(mktemp -d)
xvfb= before_tree=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    [ -n "$before_tree" ] && git -C "$root" worktree remove --force "$before_tree" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Builds Orlenza in Release in the folder $1 from the sources in $2 and prints its binary's path.
build_orlenza() {
    local dir=$1 source=$2
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$source" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
    if ! nice -n 10 cmake --build "$dir" -j2 --target orlenza >"$work/build.log" 2>&1; then
        cat "$work/build.log" >&2
        exit 1
    fi
    find "$dir" -path "$dir/bench-startup" -prune -o -type f -name orlenza -perm -u+x -print |
        head -n 1
}

if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt"; then
    echo "bench-startup.sh: $build is not a Release build" >&2
    exit 2
fi
orlenza=$(build_orlenza "$build" "$root")
tools=$build/bench-startup
cmake -S "$root/tools/bench-startup" -B "$tools" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice -n 10 cmake --build "$tools" -j2 >/dev/null
bare=$tools/barewindow
watch=$tools/startwatch

before_label=
if [ -n "$before_rev" ]; then
    sha=$(git -C "$root" rev-parse --verify "$before_rev^{commit}")
    before_bin=$tools/orlenza-${sha:0:12}
    if [ ! -x "$before_bin" ]; then
        echo "Building $before_rev (${sha:0:12}) in Release: this takes some minutes."
        before_tree=$work/before
        git -C "$root" worktree add --detach "$before_tree" "$sha" >/dev/null
        cp "$(build_orlenza "$before_tree/build-release" "$before_tree")" "$before_bin"
        git -C "$root" worktree remove --force "$before_tree"
        before_tree=
    fi
    before_label="Orlenza $before_rev"
elif [ -n "$before_bin" ]; then
    before_label="Orlenza before"
fi

# Every program runs as a copy beside a qt.conf that names all of Qt's folders as the system has
# them, but for the plugins: with SVG the system's, without it a folder of links to the system's
# plugins less libqsvg.so and libqsvgicon.so.
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
qt_conf() {
    local key
    printf '[Paths]\n'
    for key in Prefix:PREFIX ArchData:ARCHDATA Data:DATA Documentation:DOCS Headers:HEADERS \
        Libraries:LIBS LibraryExecutables:LIBEXECS Binaries:BINS QmlImports:QML \
        Translations:TRANSLATIONS Examples:EXAMPLES Tests:TESTS; do
        printf '%s=%s\n' "${key%%:*}" "$(qtpaths6 --query "QT_INSTALL_${key#*:}")"
    done
    printf 'Plugins=%s\n' "$1"
}
for mode in "${svg_modes[@]}"; do
    mkdir -p "$work/$mode/bin"
    if [ "$mode" = with ]; then
        qt_conf "$plugins" >"$work/$mode/bin/qt.conf"
        continue
    fi
    for dir in "$plugins"/*/; do
        mkdir -p "$work/$mode/plugins/$(basename "$dir")"
        for f in "$dir"*; do
            case $(basename "$f") in
            libqsvg.so | libqsvgicon.so) ;;
            *) ln -s "$f" "$work/$mode/plugins/$(basename "$dir")/" ;;
            esac
        done
    done
    qt_conf "$work/$mode/plugins" >"$work/$mode/bin/qt.conf"
done

# The programs, in the order each round starts them: label, binary, title of the window to time,
# and the label of the bare window it is compared with.
labels=() binaries=() titles=() baselines=()
add_program() {
    local label=$1 binary=$2 mode=$3 title=$4 baseline=$5
    if [ "$mode" = without ]; then
        label="$label, no SVG"
        [ -n "$baseline" ] && baseline="$baseline, no SVG"
    fi
    local copy=$work/$mode/bin/$(basename "$binary")-${#labels[@]}
    cp "$binary" "$copy"
    labels+=("$label") binaries+=("$copy") titles+=("$title") baselines+=("$baseline")
}
for mode in "${svg_modes[@]}"; do
    add_program "bare window" "$bare" "$mode" "Bare window" ""
    add_program "Orlenza" "$orlenza" "$mode" "Orlenza" "bare window"
    if [ -n "$before_label" ]; then
        add_program "$before_label" "$before_bin" "$mode" "Orlenza" "bare window"
    fi
done

# A home of its own, with saved settings for a game folder that exists.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_STATE_HOME=$work/home/.local/state
export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" \
    "$XDG_RUNTIME_DIR" "$HOME/AO/Scripts"
chmod 700 "$XDG_RUNTIME_DIR"
: >"$HOME/AO/Anarchy.exe"

# Prints TEXT left-aligned in WIDTH characters, padded with spaces.
field() { printf "%-$2.$2s" "$1"; }
# The settings record as the settings window saves it, in its 900-byte slot: the notice in 100
# characters, -1 as a little-endian 16-bit integer (saved), the game folder in 50 characters, its
# Scripts folder and Anarchy.exe in 60 each, then zero bytes.
game=$HOME/AO/
if [ ${#game} -gt 50 ]; then
    echo "bench-startup.sh: the temporary folder's path is too long for the record" >&2
    exit 2
fi
{
    field "Do not modify this file. This file is for Orlenza. Any Questions contact Bramwick." 100
    printf '\377\377'
    field "$game" 50
    field "${game}Scripts/" 60
    field "${game}Anarchy.exe" 60
    head -c $((900 - 272)) /dev/zero
} >"$XDG_CONFIG_HOME/Orlenza.ini"

exec 3>"$work/display"
# The display server, like the watcher, runs at a higher priority where it may, so that a busy
# machine delays the programs rather than the moments they are timed by.
nice -n -5 Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
DISPLAY=:$(cat "$work/display")
export DISPLAY QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS QT_DEBUG_PLUGINS QT_PLUGIN_PATH QT_STYLE_OVERRIDE \
    QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

# Starts program $1 once and sets run to "MAPPED_MS PAINT_MS PAINT_CPU_MS PEAK_RSS_KB CPU_MS".
start_once() {
    local i=$1 out mapped paint paint_cpu rss cpu windows title
    if ! out=$("$watch" -s "$settle" "${binaries[i]}" 2>"$work/err"); then
        echo "bench-startup.sh: ${labels[i]} did not show its window:" >&2
        cat "$work/err" >&2
        exit 1
    fi
    read -r mapped paint paint_cpu rss cpu windows title <<<"$out"
    if [ "$title" != "${titles[i]}" ] || [ "$windows" != 1 ]; then
        echo "bench-startup.sh: ${labels[i]} showed $windows window(s), the first titled" \
            "\"$title\": a start-up question?" >&2
        exit 1
    fi
    run="$mapped $paint $paint_cpu $rss $cpu"
}

# min, median and max of the numbers given.
stats() {
    printf '%s\n' "$@" | sort -g |
        awk '{ v[NR] = $1 }
            END { print v[1], (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2, v[NR] }'
}
median() { stats "$@" | cut -d' ' -f2; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Qt $(qtpaths6 --query QT_VERSION), image format plugins:" \
    "$(find "$plugins/imageformats" -name 'lib*.so' -printf '%f\n' | sed 's/^libq//; s/\.so$//' |
        sort | tr '\n' ' ')"
declare -A results
count=${#labels[@]}
for i in $(seq 0 $((count - 1))); do
    start_once "$i"
done
for r in $(seq "$rounds"); do
    for i in $(seq 0 $((count - 1))); do
        start_once "$i"
        results[$i,$r]=$run
        if [ -n "$verbose" ]; then
            printf 'round %2d  %-28s %s\n' "$r" "${labels[i]}" "$run"
        fi
    done
done

# The column c (1 mapped, 2 first paint, 3 paint CPU, 4 RSS, 5 CPU) of every round of program i.
column() {
    local r
    for r in $(seq "$rounds"); do
        cut -d' ' -f"$2" <<<"${results[$1,$r]}"
    done
}

printf '\n%-36s %21s %21s %21s %8s %8s\n' "" "mapped, ms" "first paint, ms" "paint CPU, ms" \
    "peak RSS" "CPU, ms"
printf '%-36s' "$rounds rounds"
printf ' %6s %6s %7s' min median max min median max min median max
printf ' %8s %8s\n' "MB" "all run"
for i in $(seq 0 $((count - 1))); do
    printf '%-36s' "${labels[i]}"
    for c in 1 2 3; do
        printf ' %6.1f %6.1f %7.1f' $(stats $(column "$i" "$c"))
    done
    printf ' %8.1f %8.0f\n' "$(awk "BEGIN { print $(median $(column "$i" 4)) / 1024 }")" \
        "$(median $(column "$i" 5))"
done

printf '\n%-48s %15s %15s %15s %8s\n' "ratio to the bare window" "mapped" "first paint" \
    "paint CPU" "peak RSS"
printf '%-48s %7s %7s %7s %7s %7s %7s %8s\n' "" medians paired medians paired medians paired \
    medians
for i in $(seq 0 $((count - 1))); do
    [ -z "${baselines[i]}" ] && continue
    for b in $(seq 0 $((count - 1))); do
        [ "${labels[b]}" = "${baselines[i]}" ] && break
    done
    line=()
    for c in 1 2 3 4; do
        mine=$(column "$i" "$c") base=$(column "$b" "$c")
        line+=("$(awk "BEGIN { print $(median $mine) / $(median $base) }")")
        [ "$c" = 4 ] && continue
        ratios=$(paste -d/ <(echo "$mine") <(echo "$base") | awk -F/ '{ print $1 / $2 }')
        line+=("$(median $ratios)")
    done
    printf '%-48s %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %8.2f\n' "${labels[i]} / ${baselines[i]}" \
        "${line[@]}"
done
echo "(medians: the ratio of the medians; paired: the median of the rounds' own ratios)"
echo
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
