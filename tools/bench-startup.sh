#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How long Orlenza takes to start, beside a bare Qt window started on the same machine.
#
#   tools/bench-startup.sh [OPTIONS] [BUILD_DIR]     (default: build-release, a Release build)
#   tools/bench-startup.sh --wine [OPTIONS] [BUILD_DIR]   (default: build-win, of tools/windows.sh)
#
#   -n N             rounds (default 9); each round starts every program once, in turn
#   --wine           starts Orlenza.exe and the bare window built for Windows under Wine instead
#                    (see "Under Wine" below); takes -n, --before-bin, --settle and -v
#   --before REV     also starts Orlenza as built from the git revision REV (built once in a
#                    temporary worktree; the binary is kept in BUILD_DIR/bench-startup for the
#                    next run), so that one run gives "before" and "after" on the same machine
#   --before-bin F   also starts the Orlenza binary F, as "before" (with --wine, an Orlenza.exe)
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
#
# Under Wine (--wine): Orlenza.exe of BUILD_DIR, a build that tools/windows.sh made (Release, Qt
# for Windows from its cache, the mingw-w64 compilers), against the bare window built for Windows
# the same way into BUILD_DIR/bench-startup-win. Both run from one folder that holds the DLLs
# and plugins of the Windows zip, both stripped as the zip's program is, so that they load the
# very same files. They run in a Wine prefix of their own, BUILD_DIR/bench-startup-wine (made on
# the first run; the settings record is written into its %APPDATA% and the recovery folder in
# its %LOCALAPPDATA% is emptied), with one wineserver kept running for the whole run, so that
# no start pays for starting the wineserver and Wine's own services; the first round, not
# counted, starts those. Each start still holds Wine's start of a process, the same for both.
# mapped and first paint are timed from X events as on Linux: Wine draws each window on X
# itself, and startwatch starts /usr/lib/wine/wine64 with the program's full path, so that the
# process becomes the Windows program's and names itself in _NET_WM_PID. Paint CPU, peak RSS
# and CPU are that process's: the wineserver's share of the work is not in them, and the RSS
# holds Wine's own libraries too, the same for both programs.
#
# It is a benchmark, not a test: nothing here fails on a slow machine, and test.sh does not run
# it. Close other heavy work first: the machine's load is printed before and after.
set -euo pipefail
shopt -s inherit_errexit

root=$(cd "$(dirname "$0")/.." && pwd)
rounds=9 before_rev= before_bin= svg_modes=(with) settle=500 verbose= build= wine=
while [ $# -gt 0 ]; do
    case $1 in
    -n) rounds=$2 && shift ;;
    --wine) wine=1 ;;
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
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "bench-startup.sh: -n wants a count" >&2 && exit 2; }
if [ -n "$wine" ]; then
    build=${build:-$root/build-win}
    if [ -n "$before_rev" ] || [ "${svg_modes[*]}" != with ]; then
        echo "bench-startup.sh: --wine takes --before-bin, not --before, --no-svg or --svg-both" >&2
        exit 2
    fi
else
    build=${build:-$root/build-release}
fi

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
xvfb= before_tree= wineserver=
cleanup() {
    [ -n "$wineserver" ] && "$wineserver" -k 2>/dev/null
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

# The programs, in the order each round starts them: label, binary, title of the window to time,
# and the label of the bare window it is compared with; launcher is the command each binary is
# given to (none on Linux, Wine's loader under Wine).
labels=() binaries=() titles=() baselines=() launcher=()
add_program() {
    labels+=("$1") binaries+=("$2") titles+=("$3") baselines+=("$4")
}

# The watcher, a Linux program in either mode.
tools=$build/bench-startup
cmake -S "$root/tools/bench-startup" -B "$tools" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice -n 10 cmake --build "$tools" -j2 >/dev/null
watch=$tools/startwatch

# Orlenza and the bare window for Linux, each run as a copy beside a qt.conf.
linux_programs() {
    if [ -f "$build/CMakeCache.txt" ] &&
        ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt"; then
        echo "bench-startup.sh: $build is not a Release build" >&2
        exit 2
    fi
    local orlenza bare=$tools/barewindow
    orlenza=$(build_orlenza "$build" "$root")

    local before_label= sha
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

    # Every program runs as a copy beside a qt.conf that names all of Qt's folders as the system
    # has them, but for the plugins: with SVG the system's, without it a folder of links to the
    # system's plugins less libqsvg.so and libqsvgicon.so.
    plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
    local mode dir f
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
    for mode in "${svg_modes[@]}"; do
        add_copy "bare window" "$bare" "$mode" "Bare window" ""
        add_copy "Orlenza" "$orlenza" "$mode" "Orlenza" "bare window"
        if [ -n "$before_label" ]; then
            add_copy "$before_label" "$before_bin" "$mode" "Orlenza" "bare window"
        fi
    done
}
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
# Adds a copy of the binary $2 beside the qt.conf of the mode $3 as the program labelled $1.
add_copy() {
    local label=$1 binary=$2 mode=$3 title=$4 baseline=$5
    if [ "$mode" = without ]; then
        label="$label, no SVG"
        [ -n "$baseline" ] && baseline="$baseline, no SVG"
    fi
    local copy=$work/$mode/bin/$(basename "$binary")-${#labels[@]}
    cp "$binary" "$copy"
    add_program "$label" "$copy" "$title" "$baseline"
}

# Orlenza.exe and the bare window for Windows, in one folder with the zip's DLLs and plugins.
windows_programs() {
    local version zip_folder
    if ! qt_prefix=$("$root/tools/windows.sh" --qt-ready); then
        echo "bench-startup.sh: no Qt for Windows ($qt_prefix): run tools/windows.sh first" >&2
        exit 2
    fi
    version=$(sed -n 's/^project(Orlenza VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
    zip_folder=$build/Orlenza-$version-win64
    if ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" 2>/dev/null ||
        [ ! -d "$zip_folder" ]; then
        echo "bench-startup.sh: $build holds no Windows build with its zip folder:" \
            "run tools/windows.sh" >&2
        exit 2
    fi
    if ! nice -n 10 cmake --build "$build" -j2 --target orlenza >"$work/build.log" 2>&1; then
        cat "$work/build.log" >&2
        exit 1
    fi
    local windows_tools=$build/bench-startup-win
    cmake -S "$root/tools/bench-startup" -B "$windows_tools" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" >/dev/null
    nice -n 10 cmake --build "$windows_tools" -j2 >/dev/null

    local folder=$work/windows
    cp -r "$zip_folder" "$folder"
    cp "$windows_tools/barewindow.exe" "$build/app/Orlenza.exe" "$folder/"
    [ -n "$before_bin" ] && cp "$before_bin" "$folder/Orlenza-before.exe"
    find "$folder" -maxdepth 1 -name '*.exe' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
    add_program "bare window" "$folder/barewindow.exe" "Bare window" ""
    add_program "Orlenza" "$folder/Orlenza.exe" "Orlenza" "bare window"
    if [ -n "$before_bin" ]; then
        add_program "Orlenza before" "$folder/Orlenza-before.exe" "Orlenza" "bare window"
    fi
}

if [ -n "$wine" ]; then
    windows_programs
else
    linux_programs
fi

# Prints TEXT left-aligned in WIDTH characters, padded with spaces.
field() { printf "%-$2.$2s" "$1"; }
# Writes into the file $1 the settings record as the settings window saves it for the game
# folder $2, whose folders end in $3, in its 900-byte slot: the notice in 100 characters, -1 as a
# little-endian 16-bit integer (saved), the game folder in 50 characters, its Scripts folder and
# Anarchy.exe in 60 each, then zero bytes.
write_record() {
    local file=$1 game=$2 separator=$3
    if [ ${#game} -gt 50 ]; then
        echo "bench-startup.sh: the game folder's path $game is too long for the record" >&2
        exit 2
    fi
    mkdir -p "$(dirname "$file")"
    {
        field "Do not modify this file. This file is for Orlenza. Any Questions contact Bramwick." 100
        printf '\377\377'
        field "$game" 50
        field "${game}Scripts$separator" 60
        field "${game}Anarchy.exe" 60
        head -c $((900 - 272)) /dev/zero
    } >"$file"
}

# A home of its own, with saved settings for a game folder that exists.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_STATE_HOME=$work/home/.local/state
export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" \
    "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
if [ -z "$wine" ]; then
    mkdir -p "$HOME/AO/Scripts"
    : >"$HOME/AO/Anarchy.exe"
    write_record "$XDG_CONFIG_HOME/Orlenza.ini" "$HOME/AO/" /
else
    # A Wine prefix of the build's own, kept for the next run, holding the game folder C:\AO\
    # and the settings for it; no Mono or Gecko downloads.
    export WINEPREFIX=$build/bench-startup-wine WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    unset WINEPATH
    wineserver=/usr/lib/wine/wineserver
    launcher=(/usr/lib/wine/wine64)
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Making the Wine prefix $WINEPREFIX"
        rm -rf "$WINEPREFIX"
        env -u DISPLAY "${launcher[@]}" wineboot -i >/dev/null 2>&1
        "$wineserver" -w
        # Wine links the user's Desktop, Documents and the like to the home it was made with,
        # a temporary one here: they become folders of the prefix's own.
        find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -type l |
            while read -r link; do rm "$link" && mkdir "$link"; done
    fi
    user=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public |
        head -n 1)
    mkdir -p "$WINEPREFIX/drive_c/AO/Scripts"
    : >"$WINEPREFIX/drive_c/AO/Anarchy.exe"
    rm -rf "$user/AppData/Local/Orlenza"
    write_record "$user/AppData/Roaming/Orlenza/Orlenza.ini" 'C:\AO\' '\'
fi

# The display server, like the watcher, runs at a higher priority where it may, so that a busy
# machine delays the programs rather than the moments they are timed by.
source "$root/tools/benchdisplay.sh"
start_display nice -n -5
export QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS QT_DEBUG_PLUGINS QT_PLUGIN_PATH QT_STYLE_OVERRIDE \
    QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
if [ -n "$wine" ]; then
    # Each Windows program chooses its own platform, as on Windows; the wineserver stays up from
    # here to the end, so that no start pays for starting it.
    unset QT_QPA_PLATFORM
    "$wineserver" -p </dev/null >/dev/null 2>&1
fi

# Starts program $1 once and sets run to "MAPPED_MS PAINT_MS PAINT_CPU_MS PEAK_RSS_KB CPU_MS".
start_once() {
    local i=$1 out mapped paint paint_cpu rss cpu windows title
    if ! out=$("$watch" -s "$settle" "${launcher[@]}" "${binaries[i]}" 2>"$work/err"); then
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
if [ -n "$wine" ]; then
    echo "$("${launcher[0]}" --version), Qt for Windows: $(basename "$qt_prefix")"
else
    echo "Qt $(qtpaths6 --query QT_VERSION), image format plugins:" \
        "$(find "$plugins/imageformats" -name 'lib*.so' -printf '%f\n' |
            sed 's/^libq//; s/\.so$//' | sort | tr '\n' ' ')"
fi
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
