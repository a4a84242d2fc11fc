#!/usr/bin/env bash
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

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIPPED: Xvfb is not installed (tools/deps.sh installs it)"
    exit 77
fi
theme_plugin=$(find /usr/lib /usr/local/lib -path '*platformthemes*' -name 'libqt6ct*' 2>/dev/null |
    head -n 1)
if [ "$look" != scale2 ] && [ -z "$theme_plugin" ]; then
    echo "SKIPPED: qt6ct is not installed (tools/deps.sh installs it)"
    exit 77
fi
python=/usr/bin/python3
[ -x "$python" ] || python=python3
for needed in dbus-run-session "$python" convert import; do
    command -v "$needed" >/dev/null 2>&1 || { echo "missing: $needed (see tools/deps.sh)"; exit 1; }
done
"$python" -c 'import pyatspi' || { echo "missing: python3-pyatspi (see tools/deps.sh)"; exit 1; }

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

status=0
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u SESSION_MANAGER -u QT_STYLE_OVERRIDE \
    -u QT_SCALE_FACTOR -u QT_FONT_DPI -u QT_QPA_PLATFORMTHEME \
    DISPLAY=":$number" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0 "${look_env[@]}" \
    timeout 270 dbus-run-session -- "$python" "$here/desktop_look.py" "$look" "$picture" \
    "$program" "${arguments[@]}" ||
    status=$?
exit $status
