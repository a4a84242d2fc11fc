#!/usr/bin/env bash
# Runs one Windows test program under Wine for CTest, which calls it with the program and its
# arguments (the cross-compiling emulator of build-win/). Under Wine a Qt Test program's report
# goes to the Windows debug channel, so it writes the report to a file, printed here. Exits with
# the program's status.
set -uo pipefail
program=$1
shift
report=$(mktemp --tmpdir orlenza-test.XXXXXX)
trap 'rm -f "$report"' EXIT
/usr/lib/wine/wine64 "$program" "$@" -o "Z:${report//\//\\},txt"
status=$?
cat "$report"
# Wine keeps its server and helper processes for a moment after the program; the next program
# starts only once they are gone, as the windows platform cannot make windows beside them.
timeout 60 /usr/lib/wine/wineserver -w || /usr/lib/wine/wineserver -k
exit $status
