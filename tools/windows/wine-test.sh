#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one Windows test program under Wine for CTest, which calls it with the program and its
# arguments (the cross-compiling emulator of build-win/). Under Wine a Qt Test program's report
# goes to the Windows debug channel, so it writes the report to a file, printed here. Wine leaves
# the variables whose names start with QT_ (the platform, the scale factor, the font folder) out
# of a Windows program's environment, so the program runs from a batch file that sets them.
# Exits with the program's status.
set -uo pipefail
program=$1
shift
report=$(mktemp --tmpdir orlenza-test.XXXXXX)
batch=$(mktemp --tmpdir orlenza-test.XXXXXX.cmd)
trap 'rm -f "$report" "$batch"' EXIT

windows_path() {
    local path
    path=$(realpath -m "$1")
    echo "Z:${path//\//\\}"
}

{
    echo '@echo off'
    while IFS= read -r variable; do
        echo "set \"$variable\""
    done < <(env | grep '^QT_')
    line="\"$(windows_path "$program")\""
    for argument in "$@"; do
        line+=" \"$argument\""
    done
    echo "$line -o \"$(windows_path "$report"),txt\""
    echo 'exit /b %ERRORLEVEL%'
} > "$batch"
/usr/lib/wine/wine64 cmd /c "$(windows_path "$batch")"
status=$?
cat "$report"
# Wine keeps its server and helper processes for a moment after the program; the next program
# starts only once they are gone, as the windows platform cannot make windows beside them.
timeout 60 /usr/lib/wine/wineserver -w || /usr/lib/wine/wineserver -k
exit $status
