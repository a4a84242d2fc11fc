#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the #include lines of the program's folders, prints the graph of which folder includes
# which, and fails on an edge against the floors:
#   app -> editor -> {chatlog, palette, pets, scripts, settings} -> kit -> core/chatlog ->
#   core/{palette, script, store} -> core/game
# A folder may include any folder on a lower floor, never one on its own floor or above. It also
# fails on a file of core/ that includes a header of Qt Widgets: the core is plain code, which a
# test or a tool uses without a window.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A floor=([core/game]=0 [core/palette]=1 [core/script]=1 [core/store]=1
                  [core/chatlog]=2 [kit]=3 [chatlog]=4 [palette]=4 [pets]=4 [scripts]=4
                  [settings]=4 [editor]=5 [app]=6)

# The folder a file belongs to: core's folders by their two parts, the others by one.
folder_of() {
    case "$1" in
    core/*) cut -d/ -f1-2 <<<"$1" ;;
    *) cut -d/ -f1 <<<"$1" ;;
    esac
}

edges=$(for from in "${!floor[@]}"; do
    grep -rHoE '^#include "[a-z]+/([a-z]+/)?[a-z0-9_]+\.h"' --include='*.h' --include='*.cpp' \
        "$from" 2>/dev/null |
        sed -E 's#^([^:]*):\#include "(.*)"#\1 \2#' |
        while read -r file header; do
            to=$(folder_of "$header")
            [ "$to" != "$from" ] && echo "$from $to $file"
        done
done | sort)

status=0
echo "Folder graph (includes):"
while read -r from to; do
    [ -z "$from" ] && continue
    count=$(grep -c "^$from $to " <<<"$edges")
    mark=""
    if [ -z "${floor[$to]+x}" ] || [ "${floor[$to]}" -ge "${floor[$from]}" ]; then
        mark="   <- against the floors:"
        mark+=$(grep "^$from $to " <<<"$edges" | awk '{print " " $3}' | sort -u | tr '\n' ' ')
        status=1
    fi
    printf '  %-12s -> %-12s (%d)%s\n' "$from" "$to" "$count" "$mark"
done < <(awk '{print $1, $2}' <<<"$edges" | sort -u)

# Qt Widgets' headers, by the names its include folder holds, in either form (<QWidget>,
# <QtWidgets/QWidget>); the folder is found from the Qt that CMake uses, else Debian's.
widgets=$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)/QtWidgets
if [ -d "$widgets" ]; then
    names=$(ls "$widgets" | grep -E '^Q[A-Za-z]+$' | paste -sd'|')
    found=$(grep -rnE "^#include <(QtWidgets/)?($names)>|^#include <QtWidgets/" \
        --include='*.h' --include='*.cpp' core || true)
    if [ -n "$found" ]; then
        echo "The core includes Qt Widgets:"
        sed 's/^/  /' <<<"$found"
        status=1
    fi
else
    echo "Qt Widgets' headers were not found; the core's includes of them are not checked." >&2
    status=1
fi
[ $status -eq 0 ] && echo "No include runs against the floors, and the core includes no widget."
exit $status
