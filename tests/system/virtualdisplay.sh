# Sourced by the tests that run the real program over the accessibility bus: starts a virtual X
# display of its own in a temporary folder ($work, display :$number), stopped and removed on exit,
# and writes saved settings into $work/home so that no start-up question shows. Needs $python;
# $screen, when set, is the screen's size and depth (1280x1024x24 otherwise).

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
