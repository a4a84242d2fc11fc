#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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

source "$here/virtualdisplay.sh"

# The Run Preview pane shown, as the player left it, so that its controls are read too.
printf 'run-preview=shown\n' >"$work/home/.config/Orlenza-view.txt"

run_on_bus atspi_tree.py "$program" "$table" ${dump:+"$dump"}
