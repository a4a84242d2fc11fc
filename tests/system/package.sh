#!/usr/bin/env bash
# Installs a build into a scratch folder and checks what a desktop and a software centre read
# there, then makes the Debian package and checks what it holds and that its program runs.
# Usage: tests/system/package.sh BUILD_FOLDER
set -euo pipefail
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

# Its program, run from where the package puts it, gives the package's version.
dpkg-deb -x "$deb" "$scratch/extracted"
said=$(QT_QPA_PLATFORM=offscreen timeout 20 "$scratch/extracted/usr/bin/orlenza" --version 2>/dev/null)
[ "$said" = "Orlenza $version" ] || fail "--version said '$said', the package is $version"
# --help needs no display at all.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 \
    "$scratch/extracted/usr/bin/orlenza" --help 2>/dev/null | grep -q '^Usage: orlenza ' ||
    fail "--help did not answer without a display"
echo "package.sh: $(basename "$deb") passed"
