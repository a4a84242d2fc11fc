#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a scratch folder and checks what a desktop and a software centre read
# there, then makes the Debian package and checks what it holds: its program runs, its copyright
# file is in Debian's machine-readable form, the user guide's page stands on its own, and lintian,
# where it is installed, finds no error.
# Usage: tests/system/package.sh BUILD_FOLDER
set -euo pipefail
here=$(dirname "$(realpath "$0")")
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "package.sh: $*" >&2
    exit 1
}

# The desktop entry and the AppStream file, installed as the package installs them.
DESTDIR="$scratch/installed" cmake --install "$build" --prefix /usr >/dev/null
share="$scratch/installed/usr/share"
validation=$(desktop-file-validate "$share/applications/org.orlenza.Orlenza.desktop" 2>&1) ||
    fail "desktop-file-validate: $validation"
# Hints too: the entry is to be clean.
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
appstreamcli validate --no-net "$share/metainfo/org.orlenza.Orlenza.metainfo.xml" >"$scratch/appstream" 2>&1 ||
    fail "appstreamcli: $(cat "$scratch/appstream")"

# The package.
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/orlenza_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package in $build: ${debs[*]}"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
[ "$(basename "$deb")" = "orlenza_${version}_amd64.deb" ] || fail "package named $(basename "$deb")"
dpkg-deb -f "$deb" Depends | grep -Eq '(^|, )libqt6widgets6( |,|$)' ||
    fail "no Qt 6 widgets library among the dependencies: $(dpkg-deb -f "$deb" Depends)"
for field in Maintainer Description Section; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "no $field"
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$scratch/contents"
expected=(
    ./usr/bin/orlenza
    ./usr/share/applications/org.orlenza.Orlenza.desktop
    ./usr/share/metainfo/org.orlenza.Orlenza.metainfo.xml
    ./usr/share/icons/hicolor/scalable/apps/orlenza.svg
    ./usr/share/doc/orlenza/copyright
    ./usr/share/doc/orlenza/changelog.gz
    ./usr/share/doc/orlenza/user-guide.html
    ./usr/share/doc-base/orlenza-user-guide
)
for size in 16 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/orlenza.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" "$scratch/contents" || fail "$path is not in the package"
done

# The newest release the software centre lists is this one.
released=$(grep -o '<release version="[^"]*"' "$share/metainfo/org.orlenza.Orlenza.metainfo.xml" |
    head -n 1 | cut -d'"' -f2)
[ "$released" = "$version" ] || fail "the AppStream file's newest release is $released, not $version"

# The documents, as the package holds them.
dpkg-deb -x "$deb" "$scratch/extracted"
doc=$scratch/extracted/usr/share/doc/orlenza
"$here/package_docs.py" copyright "$doc/copyright" || fail "the copyright file is not in Debian's format"
"$here/package_docs.py" guide "$doc/user-guide.html" || fail "the user guide's page is not whole"
grep -qF 'GPL-3.0-or-later' "$share/metainfo/org.orlenza.Orlenza.metainfo.xml" ||
    fail "the AppStream file names another licence than GPL-3.0-or-later"
changed=$(zcat "$doc/changelog.gz" | head -n 1)
[ "$changed" = "orlenza ($version) unstable; urgency=medium" ] ||
    fail "the changelog's newest entry is '$changed', the package is $version"

# lintian fails on errors only; its warnings and notes are printed.
if command -v lintian >/dev/null; then
    lintian --no-cfg "$deb" >"$scratch/lintian" 2>&1 || fail "lintian: $(cat "$scratch/lintian")"
    grep -v 'running with root privileges' "$scratch/lintian" | sed 's/^/package.sh: lintian: /' || true
else
    echo "package.sh: lintian is not installed, so the package was not checked with it"
fi

# Its program, run from where the package puts it, gives the package's version.
said=$(QT_QPA_PLATFORM=offscreen timeout 20 "$scratch/extracted/usr/bin/orlenza" --version 2>/dev/null)
[ "$said" = "Orlenza $version" ] || fail "--version said '$said', the package is $version"
# --help needs no display at all.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 \
    "$scratch/extracted/usr/bin/orlenza" --help 2>/dev/null | grep -q '^Usage: orlenza ' ||
    fail "--help did not answer without a display"
echo "package.sh: $(basename "$deb") passed"
