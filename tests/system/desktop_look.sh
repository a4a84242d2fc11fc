#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs desktop_look.py against the real program on a virtual X display of its own, with the
# desktop's look given the usual way on a desktop without KDE: the qt6ct platform theme, set to
# DejaVu Sans 11 in $XDG_CONFIG_HOME/qt6ct/qt6ct.conf.
#
# Usage: desktop_look.sh PROGRAM LOOK [PICTURE]
# LOOK is light (the theme's font alone), dark (and a dark colour scheme of qt6ct's), fusion (and
# -style fusion on the command line) or scale2 (the program's own look at QT_SCALE_FACTOR=2 on a
# 1600x1000 screen). PICTURE, when given, is where a screenshot of the screen is written.
# Exits 77, which the test command counts as skipped, only where Xvfb or qt6ct is not installed.
set -euo pipefail

program=$1
look=$2
picture=${3:-}
here=$(cd "$(dirname "$0")" && pwd)

theme_plugin=$(find /usr/lib /usr/local/lib -path '*platformthemes*' -name 'libqt6ct*' 2>/dev/null |
    head -n 1)
if [ "$look" != scale2 ] && [ -z "$theme_plugin" ]; then
    echo "SKIPPED: qt6ct is not installed (tools/deps.sh installs it)"
    exit 77
fi
needs="convert import"
[ "$look" = scale2 ] && screen=1600x1000x24
source "$here/virtualdisplay.sh"

look_env=()
arguments=()
if [ "$look" = scale2 ]; then
    look_env=(QT_SCALE_FACTOR=2)
else
    mkdir -p "$work/home/.config/qt6ct"
    {
        printf '[Appearance]\n'
        if [ "$look" = dark ]; then
            printf 'custom_palette=true\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\n'
        fi
        printf '\n[Fonts]\ngeneral="DejaVu Sans,11,-1,5,50,0,0,0,0,0"\n'
        printf 'fixed="DejaVu Sans Mono,11,-1,5,50,0,0,0,0,0"\n'
    } >"$work/home/.config/qt6ct/qt6ct.conf"
    look_env=(QT_QPA_PLATFORMTHEME=qt6ct)
    [ "$look" = fusion ] && arguments=(-style fusion)
fi

run_on_bus "${look_env[@]}" desktop_look.py "$look" "$picture" "$program" "${arguments[@]}"
