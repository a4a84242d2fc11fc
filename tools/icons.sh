#!/usr/bin/env bash
# Renders the icon app/icons/orlenza.svg into the PNG sizes the program and the desktop use.
# Run after changing the drawing (needs rsvg-convert, Debian package librsvg2-bin), look at each
# size, and commit the PNGs with it.
set -euo pipefail
cd "$(dirname "$0")/../app/icons"
for size in 16 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" orlenza.svg --output "orlenza-$size.png"
done
