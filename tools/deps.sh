#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building, testing and picturing Orlenza needs on Debian 12, when it is missing:
# libzip reads and writes the zips players share scripts in, pandoc makes the user guide's HTML
# page, lintian checks the Debian package.
# Sourced by run.sh, test.sh and tools/screenshots.sh.
orlenza_deps() {
    local packages=(g++ cmake ninja-build pkgconf qt6-base-dev qt6-qpa-plugins libqt6test6 libzip-dev
                    fonts-liberation fonts-dejavu-core fonts-cantarell
                    clang-format clang-tidy desktop-file-utils appstream dpkg-dev file lintian
                    pandoc xvfb dbus-daemon at-spi2-core python3-pyatspi imagemagick xdotool qt6ct)
    local missing=()
    local p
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
orlenza_deps
