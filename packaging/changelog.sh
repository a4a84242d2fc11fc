#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the Debian package's changelog, compressed as Debian keeps it, from the releases of the
# AppStream file: one entry for each release, newest first, as the file lists them.
# Usage: packaging/changelog.sh METAINFO_FILE OUTPUT.gz
set -euo pipefail
metainfo=$1
output=$2
releases=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo" |
    sed 's/.*version="\([^"]*\)" date="\([^"]*\)"/\1 \2/')
if [ -z "$releases" ]; then
    echo "changelog.sh: no release with a version and a date in $metainfo" >&2
    exit 1
fi
while read -r version date; do
    printf 'orlenza (%s) unstable; urgency=medium\n\n  * Orlenza %s.\n\n' "$version" "$version"
    printf ' -- Orlenza developers <developers@orlenza.org>  %s\n\n' \
        "$(LC_ALL=C date -u -R -d "$date 12:00")"
done <<<"$releases" | sed '$d' | gzip -9n >"$output.tmp"
mv "$output.tmp" "$output"
