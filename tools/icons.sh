#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the icon app/icons/orlenza.svg into the PNG sizes the program and the desktop use, and
# packs four of them into orlenza.ico, the icon of the Windows program and its installer.
# Run after changing the drawing (needs rsvg-convert and icotool, Debian packages librsvg2-bin and
# icoutils), look at each size, and commit the PNGs and the .ico with it.
set -euo pipefail
cd "$(dirname "$0")/../app/icons"
for size in 16 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" orlenza.svg --output "orlenza-$size.png"
done
# The 256-pixel image stays PNG inside the .ico, as Windows reads it.
icotool -c -o orlenza.ico orlenza-16.png orlenza-32.png orlenza-48.png -r orlenza-256.png
