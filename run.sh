#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Orlenza and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target orlenza
exec build/app/orlenza
