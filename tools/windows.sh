#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Orlenza for 64-bit Windows on Debian 12 and checks it under Wine:
#   1. installs the cross compilers, Wine, NSIS, zip and pandoc (for the user guide's page) with
#      apt-get when they are missing;
#   2. cross-builds Qt's qtbase from Debian's own source package, once: the result is kept in
#      ~/.cache/orlenza/qt-<version>-mingw64-<key>, where the key covers the compiler's version
#      and the files of tools/windows/ that shape the build; and zlib and libzip, which read and
#      write the zips scripts are shared in, from theirs in the same way, into
#      ~/.cache/orlenza/ziplibs-mingw64-<key>, the key covering their versions too;
#   3. builds Orlenza.exe and the test programs from the same CMakeLists.txt into build-win/;
#   4. runs the test programs under Wine with Qt's offscreen platform;
#   5. makes build-win/Orlenza-<version>-win64.zip, a folder that runs from anywhere, with the
#      licence, the notices of every bundled DLL in licenses/ (checked: a DLL without one fails
#      the build) and the user guide, and build-win/Orlenza-<version>-setup.exe, an installer for
#      the current user;
#   6. checks the installer and its uninstaller under Wine, beside a running Orlenza and after.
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
                    perl xz-utils patch qt6-base-dev qt6-base-dev-tools libzip-dev zlib1g-dev
                    fonts-liberation fonts-dejavu-core fonts-cantarell ccache xvfb pandoc)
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
# The key leaves out the licence line, which shapes no build.
qt_cache_dir() {
    local mingw_version key
    mingw_version=$(dpkg-query -W -f '${Version}' g++-mingw-w64-x86-64-posix)
    key=$( { echo "$mingw_version"
             cat tools/windows/mingw64.cmake tools/windows/qtbase.switches \
                 tools/windows/qwindowsintegration-directwrite.patch; } |
           sed '/^# SPDX-License-Identifier: /d' | sha256sum | cut -c1-12)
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

# zlib and libzip are built from the source packages of the installed zlib1g-dev and libzip-dev,
# the libraries the Linux build links; their cache's key, as Qt's, leaves out the licence line.
zip_cache_dir() {
    local mingw_version key
    mingw_version=$(dpkg-query -W -f '${Version}' g++-mingw-w64-x86-64-posix)
    key=$( { echo "$mingw_version $zlib_version $libzip_version"
             cat tools/windows/mingw64.cmake tools/windows/zlib.switches \
                 tools/windows/zlib-version-resource.patch tools/windows/libzip.switches; } |
           sed '/^# SPDX-License-Identifier: /d' | sha256sum | cut -c1-12)
    echo "$cache_root/ziplibs-mingw64-$key"
}

# Configures, builds and installs one source package's CMake project into $zip_prefix with the
# switches of a file of tools/windows/, logging into the build folder.
build_zip_library() {
    local src=$1 build=$2 switches_file=$3 switches
    mapfile -t switches < <(grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$switches_file")
    nice -n 19 cmake -S "$src" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$zip_prefix/mingw64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$zip_prefix" \
        -DCMAKE_FIND_ROOT_PATH="$zip_prefix" \
        "${switches[@]}" > "$build.configure.log" 2>&1 || {
        tail -40 "$build.configure.log" >&2
        return 1
    }
    nice -n 19 cmake --build "$build" -j "$jobs" > "$build.build.log" 2>&1 || {
        grep -B2 -A20 -m3 'FAILED:' "$build.build.log" >&2 || tail -40 "$build.build.log" >&2
        return 1
    }
    cmake --install "$build" > "$build.install.log" 2>&1 || {
        tail -40 "$build.install.log" >&2
        return 1
    }
}

# Cross-builds zlib and then libzip into $zip_prefix, as Qt is built: from Debian's source packages,
# once, under a lock, a folder without the finished mark built again. Debian's zlib leaves out the
# win32 folder whose version resource zlib's CMake build needs on MinGW: the patch gives it one.
build_zip_libraries() {
    mkdir -p "$cache_root"
    exec 8>"$cache_root/ziplibs.lock"
    flock 8
    if [ -f "$zip_prefix/.finished" ]; then
        echo "Using the zlib and libzip build in $zip_prefix"
        exec 8>&-
        return 0
    fi
    echo "Building zlib $zlib_version and libzip $libzip_version for Windows into $zip_prefix"
    ensure_source_entry
    local work=$zip_prefix.work
    rm -rf "$work" "$zip_prefix"
    mkdir -p "$work" "$zip_prefix"
    (cd "$work" && apt-get source -qq "zlib=$zlib_version" "libzip=$libzip_version" >/dev/null 2>&1) || {
        echo "apt-get source zlib=$zlib_version libzip=$libzip_version failed" >&2
        return 1
    }
    local zlib_src libzip_src
    zlib_src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'zlib-*' | head -1)
    libzip_src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libzip-*' | head -1)
    patch -d "$zlib_src" -p1 -s < tools/windows/zlib-version-resource.patch
    cp tools/windows/mingw64.cmake "$zip_prefix/mingw64.cmake"
    build_zip_library "$zlib_src" "$work/zlib" tools/windows/zlib.switches
    build_zip_library "$libzip_src" "$work/libzip" tools/windows/libzip.switches
    if [ ! -f "$zip_prefix/bin/libzip.dll" ] || [ ! -f "$zip_prefix/bin/libzlib1.dll" ]; then
        echo "The build of zlib and libzip left no libzip.dll and libzlib1.dll in $zip_prefix/bin" >&2
        return 1
    fi
    echo "$zlib_version $libzip_version" > "$zip_prefix/.finished"
    rm -rf "$work"
    exec 8>&-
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
    local dirs=("$qt_prefix/bin" "$zip_prefix/bin") dir path=
    mapfile -t -O 2 dirs < <(mingw_runtime_dirs)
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
        -Dlibzip_DIR="$zip_prefix/lib/cmake/libzip" \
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
    local folder=$1 search=("$qt_prefix/bin" "$zip_prefix/bin") queue=() dll name dir
    mapfile -t -O 2 search < <(mingw_runtime_dirs)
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

# The Debian source package that an installed package was built from, as "SOURCE VERSION DOCS",
# DOCS being the installed package's doc folder, which holds the source package's copyright file.
package_origin() {
    dpkg-query -W -f '${source:Package} ${source:Version} ' "$1"
    echo "/usr/share/doc/$1"
}

# The same for a file of the zip's folder, named from the folder: the Qt build's files come from
# qt6-base at the version of the installed qt6-base-dev, libzip's and zlib's DLLs from libzip and
# zlib at the versions of libzip-dev and zlib1g-dev, the compiler's runtime DLLs from the package
# that installed them. Fails for a file from anywhere else.
file_origin() {
    local name=$1 dir
    if [ -f "$qt_prefix/bin/$name" ] || [ -f "$qt_prefix/plugins/$name" ]; then
        package_origin qt6-base-dev
        return
    fi
    if [ -f "$zip_prefix/bin/$name" ]; then
        case $name in
        libzip.dll) package_origin libzip-dev ;;
        libzlib1.dll) package_origin zlib1g-dev ;;
        *) return 1 ;;
        esac
        return
    fi
    for dir in $(mingw_runtime_dirs); do
        if [ -f "$dir/$name" ]; then
            package_origin "$(dpkg -S "$(readlink -f "$dir/$name")" | cut -d: -f1)"
            return
        fi
    done
    return 1
}

# The notices of what the folder bundles, made from its files: licenses/README.txt lists every
# program and DLL with the Debian source package it was built from, and licenses/SOURCE/ holds that
# package's Debian copyright file, which names the licence of each of its parts; the licence texts
# those files name as /usr/share/common-licenses/NAME are in licenses/common-licenses/. Qt's
# folder also holds the switches and the patch this build gave it. Fails for a DLL from elsewhere.
write_notices() {
    local folder=$1 notices=$1/licenses name source source_version doc rows=() sources=()
    rm -rf "$notices"
    mkdir -p "$notices/common-licenses"
    # Start-up code of mingw-w64's runtime and GCC's libgcc is linked into every program and DLL.
    local linked
    for linked in "$(x86_64-w64-mingw32-g++-posix -print-file-name=crt2.o)" \
                  "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)"; do
        sources+=("$(package_origin "$(dpkg -S "$(readlink -f "$linked")" | cut -d: -f1)")")
    done
    while read -r name; do
        if [ "$name" = Orlenza.exe ]; then
            rows+=("$(printf '%-30s %-34s %s' "${name//\//\\}" "orlenza $version" LICENSE)")
            continue
        fi
        local origin
        if ! origin=$(file_origin "$name"); then
            echo "No notice for $name: it comes neither from the Qt build nor from a Debian package" >&2
            return 1
        fi
        read -r source source_version doc <<<"$origin"
        sources+=("$origin")
        rows+=("$(printf '%-30s %-34s %s' "${name//\//\\}" "$source $source_version" "licenses\\$source\\")")
    done < <(cd "$folder" && find . -type f \( -name '*.exe' -o -name '*.dll' \) | sed 's|^\./||' | sort)

    while read -r source source_version doc; do
        mkdir -p "$notices/$source"
        cp "$(readlink -f "$doc/copyright")" "$notices/$source/copyright.txt"
    done < <(printf '%s\n' "${sources[@]}" | sort -u)
    cp tools/windows/qtbase.switches tools/windows/qwindowsintegration-directwrite.patch \
        "$notices/qt6-base/"
    cp tools/windows/libzip.switches "$notices/libzip/"
    cp tools/windows/zlib.switches tools/windows/zlib-version-resource.patch "$notices/zlib/"
    for name in $(cat "$notices"/*/copyright.txt |
                  grep -o '/usr/share/common-licenses/[A-Za-z0-9._+-]*' | sed 's/[.]*$//' | sort -u); do
        if [ ! -f "$name" ]; then
            echo "A bundled file's copyright names $name, which this machine does not have" >&2
            return 1
        fi
        cp "$(readlink -f "$name")" "$notices/common-licenses/$(basename "$name").txt"
    done

    {
        echo "Orlenza $version for Windows: what its folder holds, and under which licences"
        echo
        echo "Orlenza is free software under the GNU General Public License, version 3 or (at your"
        echo "option) any later version: see LICENSE beside Orlenza.exe. Its home page is"
        echo "$home_page."
        echo
        echo "The DLLs are the libraries Orlenza runs on, built from Debian 12's source packages."
        echo "Each folder here holds the Debian copyright file of one source package, which names"
        echo "the copyright holders and the licence of every part of it; the licence texts a"
        echo "copyright file names as /usr/share/common-licenses/NAME are in common-licenses\\NAME.txt."
        echo
        printf '%-30s %-34s %s\n' File "Built from the source package" Notices
        printf '%s\n' "${rows[@]}"
        echo
        echo "Every program and DLL here also holds start-up code of mingw-w64's runtime and of"
        echo "GCC's libgcc: see mingw-w64\\ and gcc-mingw-w64\\ here."
        echo
        echo "Qt, in Qt6*.dll and the DLLs of platforms\\ and styles\\, is used under the GNU Lesser"
        echo "General Public License, version 3 (common-licenses\\LGPL-3.txt, with"
        echo "common-licenses\\GPL-3.txt); Debian's copyright file in qt6-base\\ names the licences of"
        echo "the libraries Qt holds. You may replace these DLLs with your own build of the same Qt"
        echo "version: Orlenza.exe loads them from its folder."
        echo
        echo "The source of each package is Debian's source package of that name and version:"
        echo "\"apt-get source NAME=VERSION\" on Debian 12 fetches it, and Debian's snapshot archive"
        echo "keeps every version. Qt was configured with the switches in qt6-base\\qtbase.switches"
        echo "and changed by qt6-base\\qwindowsintegration-directwrite.patch, as Orlenza's"
        echo "tools/windows.sh builds it."
        echo
        echo "libzip.dll, which reads and writes the zips scripts are shared in, and libzlib1.dll,"
        echo "which it packs and unpacks them with, are libzip and zlib, each under the licence its"
        echo "copyright file in libzip\\ and zlib\\ gives. They were built with the switches in"
        echo "libzip\\libzip.switches and zlib\\zlib.switches; zlib was given the version resource"
        echo "of zlib\\zlib-version-resource.patch, as Debian's source package leaves out its own."
    } | sed 's/$/\r/' >"$notices/README.txt"
    echo "Notices: ${#rows[@]} programs and DLLs from $(printf '%s\n' "${sources[@]}" | cut -d' ' -f1 |
        sort -u | wc -l) source packages besides Orlenza, $(ls "$notices/common-licenses" | wc -l) licence texts"
}

# Every program and DLL of the folder has its row in licenses/README.txt, and the notices that row
# names are there: Orlenza's LICENSE, or a copyright file with every licence text it names.
check_notices() {
    local folder=$1 name notice missing=0
    local readme=$folder/licenses/README.txt
    while read -r name; do
        notice=$(tr -d '\r' <"$readme" 2>/dev/null | tr '\\' / |
            awk -v file="$name" '$1 == file { print $NF }')
        if [ -z "$notice" ]; then
            echo "$name has no notice in $readme" >&2
            missing=1
        elif [ "$notice" = LICENSE ]; then
            [ -s "$folder/LICENSE" ] || { echo "$name names LICENSE, which is not in $folder" >&2; missing=1; }
        elif [ ! -s "$folder/$notice/copyright.txt" ]; then
            echo "$name names $notice, which holds no copyright.txt" >&2
            missing=1
        fi
    done < <(cd "$folder" && find . -type f \( -name '*.exe' -o -name '*.dll' \) | sed 's|^\./||' | sort)
    for name in $(cat "$folder"/licenses/*/copyright.txt 2>/dev/null |
                  grep -o '/usr/share/common-licenses/[A-Za-z0-9._+-]*' | sed 's/[.]*$//' | sort -u); do
        if [ ! -s "$folder/licenses/common-licenses/$(basename "$name").txt" ]; then
            echo "The notices name $name, which is not in $folder/licenses/common-licenses" >&2
            missing=1
        fi
    done
    return $missing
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
    # What a player reads: the licence, the notices of what is bundled and the user guide, which
    # Help offers to open from beside Orlenza.exe.
    cp LICENSE "$folder/LICENSE"
    cp "$build_dir/docs/user-guide.html" "$folder/user-guide.html"
    write_notices "$folder"
    check_notices "$folder"
    # The check fails for a DLL that came without its notice.
    local probe=$build_dir/notices-probe
    rm -rf "$probe"
    mkdir -p "$probe"
    cp -r "$folder/LICENSE" "$folder/licenses" "$probe/"
    cp "$folder/Qt6Core.dll" "$probe/unknown.dll"
    if check_notices "$probe" 2>/dev/null; then
        echo "The notices check passed a DLL that has no notice" >&2
        return 1
    fi
    rm -rf "$probe"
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
# here, so that the uninstaller removes only what was installed. Uninstall.exe is made first, as
# the installer carries it.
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
    local defines=(-DVERSION="$version"
                   -DFILE_VERSION="${numbers[0]}.${numbers[1]}.${numbers[2]}.${numbers[3]}"
                   -DICON="$source_dir/app/icons/orlenza.ico")
    makensis -V2 -NOCD "${defines[@]}" \
        -DUNINSTALL_LIST="$work/uninstall.nsh" \
        -DOUTFILE="$work/Uninstall.exe" \
        tools/windows/uninstall.nsi
    makensis -V2 -NOCD "${defines[@]}" \
        -DINSTALL_LIST="$work/install.nsh" \
        -DUNINSTALLER="$work/Uninstall.exe" \
        -DINSTALLED_KB="$(du -skc "$folder" "$work/Uninstall.exe" | tail -1 | cut -f1)" \
        -DOUTFILE="$build_dir/$package_name-setup.exe" \
        tools/windows/orlenza.nsi
    echo "$(du -h "$build_dir/$package_name-setup.exe" | cut -f1)  $build_dir/$package_name-setup.exe"
}

# A folder of the Wine prefix that a Windows variable names (APPDATA), as a Linux path.
wine_folder() {
    local windows
    windows=$(env -u DISPLAY -u WAYLAND_DISPLAY /usr/lib/wine/wine64 cmd /c echo "%$1%" | tr -d '\r')
    env -u DISPLAY -u WAYLAND_DISPLAY /usr/lib/wine/wine64 winepath -u "$windows" 2>/dev/null
}

# Installs where players get it, %LOCALAPPDATA%\Programs\Orlenza in the Wine prefix, and
# uninstalls with the quiet command the installer gives Windows, "Uninstall.exe" /S, beside an
# Orlenza that runs from that folder and once it is closed. Beside it, the uninstaller and the
# installer must stop with exit status 2 and keep every file; after it, the uninstaller must remove
# the folder, the Start menu entries and the registry's entry with status 0, and keep the settings
# and the recent list. Then the same once more on another drive than the temporary folder's. The
# running Orlenza draws on an Xvfb display of its own: the zip holds only the Windows platform,
# which Wine shows through X.
check_installer() {
    setup_wine
    local wine=/usr/lib/wine/wine64 status orlenza xvfb display=90 folder
    folder="$(wine_folder LOCALAPPDATA)/Programs/Orlenza"
    local key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orlenza'
    local start_menu settings recovery windows_folder
    windows_folder=$(env -u DISPLAY -u WAYLAND_DISPLAY "$wine" winepath -w "$folder" 2>/dev/null)
    start_menu="$(wine_folder APPDATA)/Microsoft/Windows/Start Menu/Programs"
    settings="$(wine_folder APPDATA)/Orlenza"
    recovery="$(wine_folder LOCALAPPDATA)/Orlenza"
    # The prefix's own: the copies of unsaved work that Orlenza under Wine left there go.
    rm -rf "$folder" "$recovery"
    while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
    xvfb=$!
    env -u DISPLAY -u WAYLAND_DISPLAY "$wine" "$build_dir/$package_name-setup.exe" /S
    local shortcut
    for shortcut in "$folder/Orlenza.exe" "$folder/Uninstall.exe" "$folder/user-guide.html" \
                    "$start_menu/Orlenza.lnk" "$start_menu/Orlenza User Guide.lnk"; do
        [ -f "$shortcut" ] || { echo "The installer made no $shortcut" >&2; kill "$xvfb"; return 1; }
    done
    local quiet expected="\"$windows_folder\\Uninstall.exe\" /S"
    quiet=$(env -u DISPLAY -u WAYLAND_DISPLAY "$wine" reg query "$key" /v QuietUninstallString |
        tr -d '\r' | sed -n 's/^ *QuietUninstallString *REG_SZ *//p')
    if [ "$quiet" != "$expected" ]; then
        echo "The registry's quiet uninstall command is '$quiet', not '$expected'" >&2
        kill "$xvfb"; return 1
    fi
    local before after
    before=$(cd "$folder" && find . | sort)

    DISPLAY=":$display" "$wine" "$folder/Orlenza.exe" >/dev/null 2>&1 &
    orlenza=$!
    local waited=0
    until pgrep -f "$folder/Orlenza.exe" >/dev/null || [ $waited -ge 30 ]; do
        sleep 1
        waited=$((waited + 1))
    done
    sleep 2
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$wine" "$folder/Uninstall.exe" /S || status=$?
    after=$(cd "$folder" 2>/dev/null && find . | sort)
    if [ "$status" -eq 0 ] || [ "$before" != "$after" ]; then
        echo "Uninstall.exe /S beside a running Orlenza gave exit status $status and kept" \
             "$(grep -cxF -f <(echo "$before") <(echo "$after")) of the $(echo "$before" | wc -l)" \
             "files and folders" >&2
        pkill -f "$folder/Orlenza.exe"; kill "$xvfb"; return 1
    fi
    local uninstall_status=$status
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$wine" "$build_dir/$package_name-setup.exe" /S \
        "/D=$windows_folder" || status=$?
    if [ "$status" -ne 2 ]; then
        echo "Installing over a running Orlenza gave exit status $status" >&2
        pkill -f "$folder/Orlenza.exe"; kill "$xvfb"; return 1
    fi
    echo "Beside a running Orlenza: Uninstall.exe /S stopped with status $uninstall_status and" \
         "the installer with status $status; all $(find "$folder" -type f | wc -l) files kept"

    pkill -f "$folder/Orlenza.exe"
    wait "$orlenza" 2>/dev/null || true
    kill "$xvfb"
    timeout 60 /usr/lib/wine/wineserver -w || /usr/lib/wine/wineserver -k
    # The settings and the recent list, as a player's Orlenza leaves them, and the empty folder
    # of the copies of unsaved work.
    mkdir -p "$settings" "$recovery"
    local kept=(Orlenza.ini Orlenza-recent.txt Orlenza-view.txt) made=() name
    for name in "${kept[@]}"; do
        [ -e "$settings/$name" ] && continue
        echo "made by the installer check" >"$settings/$name"
        made+=("$settings/$name")
    done
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$wine" "$folder/Uninstall.exe" /S || status=$?
    timeout 60 /usr/lib/wine/wineserver -w || /usr/lib/wine/wineserver -k
    local faults=()
    [ "$status" -eq 0 ] || faults+=("exit status $status")
    [ ! -e "$folder" ] || faults+=("$(find "$folder" | wc -l) files and folders left in $folder")
    for shortcut in "$start_menu/Orlenza.lnk" "$start_menu/Orlenza User Guide.lnk"; do
        [ ! -e "$shortcut" ] || faults+=("$shortcut left")
    done
    env -u DISPLAY -u WAYLAND_DISPLAY "$wine" reg query "$key" >/dev/null 2>&1 &&
        faults+=("the registry's entry left")
    for name in "${kept[@]}"; do
        [ -e "$settings/$name" ] || faults+=("$settings/$name removed")
    done
    rm -f "${made[@]}"
    [ ! -e "$recovery" ] || faults+=("the empty $recovery left")
    if [ ${#faults[@]} -gt 0 ]; then
        printf 'Uninstall.exe /S once Orlenza closed: %s\n' "${faults[@]}" >&2
        return 1
    fi
    echo "Once Orlenza closed: Uninstall.exe /S exited with status 0 and removed the folder, the" \
         "Start menu entries and the registry's entry; the settings and the recent list stayed"

    # On another drive Uninstall.exe cannot move its file into the temporary folder: it leaves a
    # command that deletes it, and the folder, once it has ended.
    folder=$build_dir/installed
    rm -rf "$folder"
    env -u DISPLAY -u WAYLAND_DISPLAY "$wine" "$build_dir/$package_name-setup.exe" /S \
        "/D=Z:${folder//\//\\}"
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$wine" "$folder/Uninstall.exe" /S || status=$?
    timeout 120 /usr/lib/wine/wineserver -w || /usr/lib/wine/wineserver -k
    if [ "$status" -ne 0 ] || [ -e "$folder" ]; then
        echo "Uninstall.exe /S on drive Z: gave exit status $status and left" \
             "$(find "$folder" 2>/dev/null | wc -l) files and folders in $folder" >&2
        return 1
    fi
    echo "On another drive than the temporary folder's: Uninstall.exe /S exited with status 0" \
         "and the folder went once it had ended"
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
    home_page=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "\(.*\)")$/\1/p' CMakeLists.txt)
    package_name=Orlenza-$version

    step "Qt for Windows"
    build_qt

    step "zlib and libzip for Windows"
    zlib_version=$(dpkg-query -W -f '${source:Version}' zlib1g-dev)
    libzip_version=$(dpkg-query -W -f '${source:Version}' libzip-dev)
    zip_prefix=$(zip_cache_dir)
    build_zip_libraries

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
