#!/usr/bin/env bash
# Builds Orlenza for 64-bit Windows on Debian 12 and checks it under Wine:
#   1. installs the cross compilers, Wine, NSIS and zip with apt-get when they are missing;
#   2. cross-builds Qt's qtbase from Debian's own source package, once: the result is kept in
#      ~/.cache/orlenza/qt-<version>-mingw64-<key>, where the key covers the compiler's version
#      and the files of tools/windows/ that shape the build;
#   3. builds Orlenza.exe and the test programs from the same CMakeLists.txt into build-win/;
#   4. runs the test programs under Wine with Qt's offscreen platform;
#   5. makes build-win/Orlenza-<version>-win64.zip, a folder that runs from anywhere, and
#      build-win/Orlenza-<version>-setup.exe, an installer for the current user.
# Prints the time of each step. Exits non-zero on any failure, and with a message saying so when
# the packages of step 1 cannot be installed. The builds run as many jobs at once as
# tools/jobs.sh gives: one per core as memory allows, or ORLENZA_JOBS.
#
# tools/windows.sh --qt-ready only says whether step 2 would reuse a finished Qt build, and
# changes nothing: exit status 0 and the folder when it would, 1 and the reason when not.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build_dir=$source_dir/build-win
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/orlenza
source tools/jobs.sh
jobs=$orlenza_jobs

started=$SECONDS
step_name=
step_started=$SECONDS
step() {
    end_step
    step_name=$1
    step_started=$SECONDS
    echo "== $step_name"
}
end_step() {
    [ -n "$step_name" ] || return 0
    local took=$((SECONDS - step_started))
    printf '== %s: %dm%02ds\n' "$step_name" $((took / 60)) $((took % 60))
    step_times+=("$(printf '%-28s %3dm%02ds' "$step_name" $((took / 60)) $((took % 60)))")
    step_name=
}
step_times=()
finish() {
    local status=$?
    end_step
    if [ ${#step_times[@]} -gt 0 ]; then
        echo "== Times"
        printf '   %s\n' "${step_times[@]}"
        local total=$((SECONDS - started))
        printf '   %-28s %3dm%02ds\n' total $((total / 60)) $((total % 60))
    fi
    [ $status -eq 0 ] || echo "== FAILED (exit $status)" >&2
}
trap finish EXIT

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local packages=(g++-mingw-w64-x86-64-posix wine wine64 nsis zip dpkg-dev cmake ninja-build
                    perl xz-utils qt6-base-dev qt6-base-dev-tools fonts-liberation fonts-dejavu-core
                    fonts-cantarell ccache xvfb pandoc)
    local missing=() p
    for p in "${packages[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    if ! as_root apt-get update -qq ||
        ! DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"; then
        echo "Could not install ${missing[*]} with apt-get: the Windows build and its tests" \
             "need the mingw-w64 cross compilers, Wine and NSIS, so they were not run" >&2
        return 1
    fi
}

# apt-get source needs a deb-src entry; Debian's own archive is added when none is present.
ensure_source_entry() {
    if [ -n "$(apt-cache showsrc qt6-base 2>/dev/null | head -1)" ]; then
        return 0
    fi
    echo "Adding a deb-src entry for Debian's archive"
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    as_root tee /etc/apt/sources.list.d/orlenza-deb-src.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    as_root apt-get update -qq
}

# The Qt host tools (moc, rcc, uic) come from the installed qt6-base-dev-tools, so the source
# built for Windows is that same version.
qt_version=$(dpkg-query -W -f '${source:Version}' qt6-base-dev 2>/dev/null || true)
qt_cache_dir() {
    local mingw_version key
    mingw_version=$(dpkg-query -W -f '${Version}' g++-mingw-w64-x86-64-posix)
    key=$( { echo "$mingw_version"
             cat tools/windows/mingw64.cmake tools/windows/qtbase.switches \
                 tools/windows/qwindowsintegration-directwrite.patch; } |
           sha256sum | cut -c1-12)
    echo "$cache_root/qt-${qt_version%%+*}-mingw64-$key"
}

# Cross-builds qtbase into $qt_prefix unless a finished build is already there. A lock keeps two
# runs from building the same cache at once; a folder without the finished mark is rebuilt.
build_qt() {
    mkdir -p "$cache_root"
    exec 9>"$cache_root/qt.lock"
    flock 9
    if [ -f "$qt_prefix/.finished" ]; then
        echo "Using the Qt build in $qt_prefix"
        exec 9>&-
        return 0
    fi
    echo "Building Qt $qt_version for Windows into $qt_prefix (about one CPU-hour, $jobs jobs)"
    ensure_source_entry
    local work=$qt_prefix.work
    rm -rf "$work" "$qt_prefix"
    mkdir -p "$work" "$qt_prefix"
    (cd "$work" && apt-get source -qq "qt6-base=$qt_version" >/dev/null 2>&1) || {
        echo "apt-get source qt6-base=$qt_version failed" >&2
        return 1
    }
    local src
    src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
    patch -d "$src" -p1 -s < tools/windows/qwindowsintegration-directwrite.patch
    # The toolchain file is kept with the build: Qt's own toolchain file refers to it.
    cp tools/windows/mingw64.cmake "$qt_prefix/mingw64.cmake"
    local switches
    mapfile -t switches < <(grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' tools/windows/qtbase.switches)
    nice -n 19 cmake -S "$src" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/mingw64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${switches[@]}" > "$work/configure.log" 2>&1 || {
        tail -40 "$work/configure.log" >&2
        return 1
    }
    nice -n 19 cmake --build "$work/build" -j "$jobs" > "$work/build.log" 2>&1 || {
        grep -B2 -A20 -m3 'FAILED:' "$work/build.log" >&2 || tail -40 "$work/build.log" >&2
        return 1
    }
    cmake --install "$work/build" > "$work/install.log" 2>&1 || {
        tail -40 "$work/install.log" >&2
        return 1
    }
    # Qt's toolchain file names the compiler's toolchain file by its absolute path; named from
    # its own folder instead, the finished build can be moved or copied into another cache.
    local toolchain=$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake
    local name=__qt_initially_configured_toolchain_file
    local own='${CMAKE_CURRENT_LIST_DIR}/../../../mingw64.cmake'
    sed -i "s|^set($name \".*\")\$|set($name \"$own\")|" "$toolchain"
    grep -qxF "set($name \"$own\")" "$toolchain" || {
        echo "Qt's toolchain file $toolchain names no toolchain file to load" >&2
        return 1
    }
    echo "$qt_version" > "$qt_prefix/.finished"
    rm -rf "$work"
    exec 9>&-
}

mingw_runtime_dirs() {
    local dll
    for dll in libstdc++-6.dll libwinpthread-1.dll; do
        dirname "$(readlink -f "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)")"
    done
}

# Wine in its own prefix inside build-win/, made on the first run; no Mono or Gecko downloads.
setup_wine() {
    export WINEPREFIX=$build_dir/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    local dirs=("$qt_prefix/bin") dir path=
    mapfile -t -O 1 dirs < <(mingw_runtime_dirs)
    for dir in "${dirs[@]}"; do
        path+="${path:+;}Z:${dir//\//\\}"
    done
    # The test programs find Qt's and the compiler's DLLs where they were built.
    export WINEPATH=$path
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        rm -rf "$WINEPREFIX"
        env -u DISPLAY -u WAYLAND_DISPLAY /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
    fi
    timeout 120 /usr/lib/wine/wineserver -w || /usr/lib/wine/wineserver -k
}

build_orlenza() {
    # The toolchain file Qt installed sets the host tools (moc, rcc, uic from /usr) and loads the
    # compiler's toolchain file kept with the Qt build. ccache keeps the compiled objects across
    # runs and clones: paths under the source folder count relative to it.
    export CCACHE_BASEDIR=$source_dir
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$source_dir/tools/windows/wine-test.sh" >/dev/null
    nice -n 10 cmake --build "$build_dir" -j "$jobs"
}

run_tests() {
    setup_wine
    # The offscreen platform on Windows reads its fonts from one folder: the Liberation, DejaVu and
    # Cantarell fonts, which the Linux tests measure captions with too, gathered in one.
    local fonts=$build_dir/fonts
    mkdir -p "$fonts"
    ln -sf /usr/share/fonts/truetype/liberation/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf \
        /usr/share/fonts/opentype/cantarell/*.otf "$fonts/"
    env -u DISPLAY -u WAYLAND_DISPLAY QT_FORCE_STDERR_LOGGING=1 \
        QT_QPA_FONTDIR="Z:${fonts//\//\\}" \
        ctest --test-dir "$build_dir" --output-on-failure
}

# Copies a program's DLLs from the Qt build and the compiler's runtime, and theirs in turn, beside
# it; Windows' own DLLs are left out, as they are not found in either place.
copy_dlls() {
    local folder=$1 search=("$qt_prefix/bin") queue=() dll name dir
    mapfile -t -O 1 search < <(mingw_runtime_dirs)
    mapfile -t queue < <(find "$folder" -name '*.exe' -o -name '*.dll')
    while [ ${#queue[@]} -gt 0 ]; do
        dll=${queue[0]}
        queue=("${queue[@]:1}")
        for name in $(x86_64-w64-mingw32-objdump -p "$dll" | awk '/DLL Name:/ { print $3 }'); do
            [ -e "$folder/$name" ] && continue
            for dir in "${search[@]}"; do
                if [ -f "$dir/$name" ]; then
                    cp "$dir/$name" "$folder/$name"
                    queue+=("$folder/$name")
                    break
                fi
            done
        done
    done
}

make_zip() {
    local folder=$build_dir/$package_name-win64
    rm -rf "$folder" "$folder.zip"
    mkdir -p "$folder/platforms" "$folder/styles"
    cp "$build_dir/app/Orlenza.exe" "$folder/"
    cp "$qt_prefix/plugins/platforms/qwindows.dll" "$folder/platforms/"
    cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
    copy_dlls "$folder"
    find "$folder" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
    # Every DLL the program links is in the folder: it starts and answers from there alone.
    local answer
    answer=$(cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY WINEPATH= \
        /usr/lib/wine/wine64 ./Orlenza.exe --version 2>/dev/null | tr -d '\r')
    timeout 60 /usr/lib/wine/wineserver -w || /usr/lib/wine/wineserver -k
    if [ "$answer" != "Orlenza $version" ]; then
        echo "Orlenza.exe from $folder did not start: it answered '$answer' to --version" >&2
        return 1
    fi
    (cd "$build_dir" && zip -q -r -9 -X "$package_name-win64.zip" "$package_name-win64")
    echo "$(du -h "$folder.zip" | cut -f1)  $folder.zip ($(du -sh "$folder" | cut -f1) unpacked)"
}

# The installer takes the zip's folder: the lists of its files to install and to remove are made
# here, so that the uninstaller removes only what was installed.
make_installer() {
    local folder=$build_dir/$package_name-win64 work=$build_dir/installer file dir
    rm -rf "$work"
    mkdir -p "$work"
    {
        while read -r dir; do
            echo "SetOutPath \"\$INSTDIR${dir:+\\${dir//\//\\}}\""
            find "$folder/$dir" -maxdepth 1 -type f | sort | sed 's/.*/File "&"/'
        done < <(cd "$folder" && find . -type d | sed -e 's|^\./||' -e 's|^\.$||' | sort)
    } > "$work/install.nsh"
    {
        (cd "$folder" && find . -type f | sed 's|^\./||' | sort) | while read -r file; do
            echo "Delete \"\$INSTDIR\\${file//\//\\}\""
        done
        (cd "$folder" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r dir; do
            echo "RMDir \"\$INSTDIR\\${dir//\//\\}\""
        done
    } > "$work/uninstall.nsh"
    local numbers=(${version//./ } 0 0 0 0)
    makensis -V2 -NOCD \
        -DVERSION="$version" \
        -DFILE_VERSION="${numbers[0]}.${numbers[1]}.${numbers[2]}.${numbers[3]}" \
        -DINSTALL_LIST="$work/install.nsh" \
        -DUNINSTALL_LIST="$work/uninstall.nsh" \
        -DINSTALLED_KB="$(du -sk "$folder" | cut -f1)" \
        -DICON="$source_dir/app/icons/orlenza.ico" \
        -DOUTFILE="$build_dir/$package_name-setup.exe" \
        tools/windows/orlenza.nsi
    echo "$(du -h "$build_dir/$package_name-setup.exe" | cut -f1)  $build_dir/$package_name-setup.exe"
}

# Installs into a folder of its own and uninstalls, beside an Orlenza that runs from that folder
# and once it is closed. Running in place (_?=) keeps the uninstaller's exit status, and its own
# file then stays. The running Orlenza draws on an Xvfb display of its own: the zip holds only
# the Windows platform, which Wine shows through X.
check_installer() {
    setup_wine
    local folder=$build_dir/installed status orlenza xvfb display=90
    local wine=/usr/lib/wine/wine64 windows_folder="Z:${folder//\//\\}"
    while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
    xvfb=$!
    rm -rf "$folder"
    env -u DISPLAY -u WAYLAND_DISPLAY "$wine" "$build_dir/$package_name-setup.exe" /S \
        "/D=$windows_folder"
    [ -f "$folder/Orlenza.exe" ] || { echo "The installer put no Orlenza.exe into $folder" >&2; return 1; }

    DISPLAY=":$display" "$wine" "$folder/Orlenza.exe" >/dev/null 2>&1 &
    orlenza=$!
    local waited=0
    until pgrep -f "$folder/Orlenza.exe" >/dev/null || [ $waited -ge 30 ]; do
        sleep 1
        waited=$((waited + 1))
    done
    sleep 2
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$wine" "$folder/Uninstall.exe" /S "_?=$windows_folder" || status=$?
    local left
    left=$(find "$folder" -type f | wc -l)
    if [ "$status" -ne 2 ] || [ ! -f "$folder/Orlenza.exe" ]; then
        echo "Uninstalling beside a running Orlenza gave exit status $status and left $left files" >&2
        pkill -f "$folder/Orlenza.exe"; kill "$xvfb"; return 1
    fi
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$wine" "$build_dir/$package_name-setup.exe" /S \
        "/D=$windows_folder" || status=$?
    if [ "$status" -ne 2 ]; then
        echo "Installing over a running Orlenza gave exit status $status" >&2
        pkill -f "$folder/Orlenza.exe"; kill "$xvfb"; return 1
    fi
    echo "Beside a running Orlenza: uninstaller and installer stopped with status 2, $left files kept"

    pkill -f "$folder/Orlenza.exe"
    wait "$orlenza" 2>/dev/null || true
    kill "$xvfb"
    timeout 60 /usr/lib/wine/wineserver -w || /usr/lib/wine/wineserver -k
    env -u DISPLAY -u WAYLAND_DISPLAY "$wine" "$folder/Uninstall.exe" /S "_?=$windows_folder"
    left=$(find "$folder" -type f ! -name Uninstall.exe | wc -l)
    if [ "$left" -ne 0 ]; then
        echo "Uninstalling after Orlenza closed left $left files in $folder" >&2
        return 1
    fi
    echo "Once Orlenza closed: uninstalled, nothing left but the uninstaller run in place"
    timeout 60 /usr/lib/wine/wineserver -w || /usr/lib/wine/wineserver -k
    rm -rf "$folder"
}

# Whether a finished Qt build for this machine's compiler and tools/windows/ is in the cache.
qt_ready() {
    if ! dpkg -s g++-mingw-w64-x86-64-posix qt6-base-dev >/dev/null 2>&1; then
        echo "the cross compiler or the Qt host tools are not installed"
        return 1
    fi
    qt_version=$(dpkg-query -W -f '${source:Version}' qt6-base-dev)
    qt_prefix=$(qt_cache_dir)
    if [ ! -f "$qt_prefix/.finished" ]; then
        echo "no finished Qt build in $qt_prefix"
        return 1
    fi
    echo "$qt_prefix"
}

main() {
    if [ "${1:-}" = "--qt-ready" ]; then
        trap - EXIT
        qt_ready
        return
    fi

    step "Packages"
    install_packages
    qt_version=$(dpkg-query -W -f '${source:Version}' qt6-base-dev)
    qt_prefix=$(qt_cache_dir)
    version=$(sed -n 's/^project(Orlenza VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    package_name=Orlenza-$version

    step "Qt for Windows"
    build_qt

    step "Orlenza for Windows"
    build_orlenza

    # A failed test still leaves the zip and the installer to look at; the run fails at the end.
    step "Tests under Wine"
    local tests_passed=true
    run_tests || tests_passed=false

    step "Zip"
    make_zip

    step "Installer"
    make_installer

    step "Installer under Wine"
    check_installer

    if ! $tests_passed; then
        echo "Tests under Wine failed: see above" >&2
        return 1
    fi
}

main "$@"
