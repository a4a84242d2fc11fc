#!/usr/bin/env bash
# Runs atspi_tree.py against the real program: on a virtual X display of its own, with a session
# bus of its own (and through it the accessibility bus), and with saved settings in a temporary
# home so that no start-up question shows.
#
# Usage: atspi_tree.sh PROGRAM TABLE [DUMP]
# Exits 77, which the test command counts as skipped, only where Xvfb is not installed.
set -euo pipefail

program=$1
table=$2
dump=${3:-}
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIPPED: Xvfb is not installed (tools/deps.sh installs it)"
    exit 77
fi
# The desktop's Python, which the accessibility module is installed for.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
for needed in dbus-run-session "$python"; do
    command -v "$needed" >/dev/null 2>&1 || { echo "missing: $needed (see tools/deps.sh)"; exit 1; }
done
"$python" -c 'import pyatspi' || { echo "missing: python3-pyatspi (see tools/deps.sh)"; exit 1; }

source "$here/virtualdisplay.sh"

# The Run Preview pane shown, as the player left it, so that its controls are read too.
printf 'run-preview=shown\n' >"$work/home/.config/Orlenza-view.txt"

status=0
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u SESSION_MANAGER \
    DISPLAY=":$number" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0 \
    timeout 270 dbus-run-session -- "$python" "$here/atspi_tree.py" "$program" "$table" ${dump:+"$dump"} ||
    status=$?
exit $status
