# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that run the real program over the accessibility bus: checks for what they
# need (exit 77, counted as skipped, only where Xvfb is missing; $needs names more commands), starts
# a virtual X display of its own in a temporary folder ($work, display :$number), stopped and
# removed on exit, writes saved settings into $work/home so that no start-up question shows, and
# gives run_on_bus. $screen, when set, is the screen's size and depth (1280x1024x24 otherwise).

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIPPED: Xvfb is not installed (tools/deps.sh installs it)"
    exit 77
fi
# The desktop's Python, which the accessibility module is installed for.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
for needed in dbus-run-session "$python" ${needs:-}; do
    command -v "$needed" >/dev/null 2>&1 || { echo "missing: $needed (see tools/deps.sh)"; exit 1; }
done
"$python" -c 'import pyatspi' || { echo "missing: python3-pyatspi (see tools/deps.sh)"; exit 1; }

work=$(mktemp -d)
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# A display number that nobody holds, picked at random from a range people rarely use, tried
# again when another server takes it first.
for attempt in $(seq 1 20); do
    number=$((200 + RANDOM % 600))
    [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ] && continue
    # The server writes its display number to the file once it takes connections. It must not
    # start afresh when its first client, the accessibility bus launcher, leaves, or the
    # program's connection would be refused while it does.
    rm -f "$work/ready"
    Xvfb ":$number" -displayfd 3 -screen 0 "${screen:-1280x1024x24}" -nolisten tcp -noreset \
        3>"$work/ready" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 1 150); do
        [ -s "$work/ready" ] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$xvfb" 2>/dev/null && [ -s "$work/ready" ]; then
        break
    fi
    wait "$xvfb" 2>/dev/null || true
    xvfb=
done
if [ -z "$xvfb" ]; then
    echo "no virtual display could be started:"
    cat "$work/xvfb.log"
    exit 1
fi

# Saved settings: the 100-byte notice, the flag "saved" (-1) and the three paths, each padded.
mkdir -p "$work/home/.config" "$work/runtime"
chmod 700 "$work/runtime"
"$python" - "$work/home/.config/Orlenza.ini" <<'EOF'
import sys
game = b"/games/AO/"
record = (b" " * 100 + b"\xff\xff" + game.ljust(50) + (game + b"Scripts/").ljust(60)
          + (game + b"Anarchy.exe").ljust(60))
open(sys.argv[1], "wb").write(record.ljust(900, b"\0"))
EOF

# Runs a Python script of this folder with its arguments on the virtual display, in the temporary
# home, with a session bus of its own and the accessibility bridge on; VARIABLE=value words before
# the script's name set more of the program's environment.
run_on_bus() {
    local variables=()
    while [ $# -gt 0 ] && [[ $1 == *=* ]]; do
        variables+=("$1")
        shift
    done
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u SESSION_MANAGER -u QT_STYLE_OVERRIDE \
        -u QT_SCALE_FACTOR -u QT_FONT_DPI -u QT_QPA_PLATFORMTHEME \
        DISPLAY=":$number" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
        XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0 "${variables[@]}" \
        timeout 270 dbus-run-session -- "$python" "$here/$1" "${@:2}"
}
