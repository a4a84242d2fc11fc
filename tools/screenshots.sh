#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the pictures of the docs from the built program, so that they show the window as it is:
#
#   tools/screenshots.sh [BUILD_DIR]      (default: build; it needs BUILD_DIR/app/orlenza)
#
# Starts Orlenza on an Xvfb display of its own, without a window manager, with a home and XDG
# folders in a temporary folder that holds a game install in a Wine prefix, and plays a player's
# first minutes with xdotool: saves the found game path in Preferences, builds a short script
# with the command finder, saves it as hello.txt in the game's Scripts folder, fills its blanks,
# shows the colours and renames a pet in colour. Each picture is the window alone, cut from the
# screen once the window has lost the focus, so that no blinking caret is caught. The fonts'
# drawing, the font DPI and the locale are fixed, so that a run on an unchanged program gives the
# same pixels. At the end the saved script is compared with what the steps make. Writes into
# docs/images/:
#   main-window.png     the script saved in the Scripts folder, the status bar below it
#   command-finder.png  Ctrl+K with "pet" typed
#   colours.png         the Colors frame shown, a colour code in a new pet name
# Look at them before committing them.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/deps.sh"
build=${1:-$root/build}
program=$build/app/orlenza
if [ ! -x "$program" ]; then
    echo "screenshots.sh: no $program; build it first:" >&2
    echo "  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo" >&2
    echo "  ninja -C build orlenza" >&2
    exit 2
fi
images=$root/docs/images
mkdir -p "$images"

work=$(mktemp -d)
xvfb=
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A home of its own, with the game where the search for installs finds it.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_STATE_HOME=$work/home/.local/state
export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
export XDG_RUNTIME_DIR=$work/runtime
game="$HOME/.wine/drive_c/Funcom/Anarchy Online"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" \
    "$XDG_RUNTIME_DIR" "$game/Scripts"
chmod 700 "$XDG_RUNTIME_DIR"
: >"$game/Anarchy.exe"

# The same look on every machine: the system's fonts with fixed drawing settings, 96 DPI, no
# desktop theme, scale or style, and English numbers.
cat >"$work/fonts.conf" <<'EOF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
  </match>
</fontconfig>
EOF
export FONTCONFIG_FILE=$work/fonts.conf
export QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 QT_SCALE_FACTOR=1 LANG=C.UTF-8 LC_ALL=C.UTF-8
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
    QT_ENABLE_HIGHDPI_SCALING WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "screenshots.sh: Xvfb did not start" >&2
    exit 1
fi
DISPLAY=:$(cat "$work/display")
export DISPLAY

# The window named exactly so, once it shows; fails after 20 seconds.
window() {
    local id
    id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) || {
        echo "screenshots.sh: no window \"$1\" showed" >&2
        exit 1
    }
    echo "$id"
}
# Types text into the focused control, slowly enough for every key to arrive.
write() { xdotool type --delay 40 -- "$1"; }
# Waits until no window of that name shows; fails after 20 seconds.
gone() {
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null || return 0
        sleep 0.1
    done
    echo "screenshots.sh: the window \"$1\" stayed" >&2
    exit 1
}
# Does what a click on a command does, through the command finder (Ctrl+K).
choose() {
    xdotool key ctrl+k
    window "Find Command" >/dev/null
    write "$1"
    xdotool key Return
    gone "Find Command"
}
# Cuts the window ID out of the screen into docs/images/NAME, once the program is idle and the
# window has lost the focus, then gives the focus to window FOCUS (default: ID). The PNG carries
# no time, so that an unchanged picture makes no change.
shoot() {
    local id=$1 name=$2 focused=${3:-$1} X Y WIDTH HEIGHT
    xdotool mousemove 0 0
    xdotool windowfocus "$(xdotool search --maxdepth 0 --name '' | head -n 1)"
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$id")"
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -strip \
        -define png:exclude-chunks=date,time "$images/$name"
    xdotool windowfocus --sync "$focused"
    echo "$images/$name: ${WIDTH}x${HEIGHT}"
}

"$program" >"$work/orlenza.log" 2>&1 &
app=$!

# The first start asks to open Preferences (Yes is the default), which offers the install found.
window "Info." >/dev/null
xdotool key Return
config=$(window "Orlenza Config")
xdotool mousemove --window "$config" 49 8 click 1 # Save, on the window's menu bar
sleep 0.5
xdotool mousemove --window "$config" 15 8 click 1 # Exit
main=$(window Orlenza)
xdotool windowfocus --sync "$main"

choose say
xdotool key F3 # selects the blank "msg" that Say added
write "Buffs at the whompah in %1 minutes"
choose bow
choose tell
xdotool key ctrl+shift+s
window "Save As" >/dev/null
write hello.txt
xdotool key Return
main=$(window "Orlenza - hello.txt")
shoot "$main" main-window.png

xdotool key ctrl+k
finder=$(window "Find Command")
write pet
shoot "$main" command-finder.png "$finder"
xdotool key Escape
gone "Find Command"

# The Color box, where the layout at 96 DPI puts it; ticked, it makes the window taller.
eval "$(xdotool getwindowgeometry --shell "$main")"
shorter=$HEIGHT
xdotool mousemove --window "$main" 422 402 click 1
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$main")"
if [ "$HEIGHT" -le "$shorter" ]; then
    echo "screenshots.sh: the click missed the Color box; has the layout moved it?" >&2
    exit 1
fi
xdotool key ctrl+Home F3 # selects <name>
write Kaira
xdotool key F3 # selects "msg"
write "Buffs are ready"
choose rename
xdotool key F3 # selects the <name> that Rename added
choose red # fills it with the colour code
write Rex
main=$(window "Orlenza - hello.txt\\*")
shoot "$main" colours.png

# Saved and ended as a player would; the saved script shows that every step above did its part.
xdotool key ctrl+s
window "Orlenza - hello.txt" >/dev/null # without the "*" of unsaved changes
xdotool key ctrl+q
gone "Orlenza - hello.txt"
wait "$app" || true
app=
{
    printf '/say Buffs at the whompah in %%1 minutes\r\n/bow\r\n'
    printf '/tell Kaira Buffs are ready\r\n/pet rename \x10\x17Rex\r\n\r\n'
} >"$work/expected.txt"
if ! cmp -s "$work/expected.txt" "$game/Scripts/hello.txt"; then
    echo "screenshots.sh: the saved script is not the one the steps make; look at the pictures:" >&2
    od -c "$game/Scripts/hello.txt" >&2
    exit 1
fi
