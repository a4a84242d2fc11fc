# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmarks. start_display starts an Xvfb display of its own, 1280x1024, which
# writes its number into $work/display ($work: the caller's temporary folder), sets $xvfb to the
# server's process for the caller's cleanup to stop, and exports DISPLAY. Words given before it
# run the server under them ("nice -n -5"). Exits when no display shows within five seconds.
start_display() {
    exec 3>"$work/display"
    "$@" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    if [ ! -s "$work/display" ]; then
        echo "$(basename "$0"): Xvfb did not start" >&2
        exit 2
    fi
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
}
