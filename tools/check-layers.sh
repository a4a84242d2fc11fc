#!/usr/bin/env bash
# Reads the #include lines of the program's folders, prints the graph of which folder includes
# which, and fails on an edge against the layers: app -> editor -> {script, core/chatlog} ->
# {palette, pets, settings} -> common. A folder may include any folder on a lower floor, never one
# on its own floor or above. A folder under core/ is named with it, as core/chatlog, and includes
# no header of Qt Widgets.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A floor=([common]=0 [palette]=1 [pets]=1 [settings]=1 [script]=2 [core/chatlog]=2
                  [editor]=3 [app]=4)

edges=$(for from in "${!floor[@]}"; do
    grep -rHoE '^#include "[a-z]+(/[a-z]+)?/' --include='*.h' --include='*.cpp' "$from" 2>/dev/null |
        while IFS= read -r hit; do
            file=${hit%%:*}
            to=${hit#*:#include \"}
            to=${to%/}
            [[ $to == core/* ]] || to=${to%%/*}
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
        mark="   <- against the layers:"
        mark+=$(grep "^$from $to " <<<"$edges" | awk '{print " " $3}' | sort -u | tr '\n' ' ')
        status=1
    fi
    printf '  %-12s -> %-12s (%d)%s\n' "$from" "$to" "$count" "$mark"
done < <(awk '{print $1, $2}' <<<"$edges" | sort -u)
[ $status -eq 0 ] && echo "No include runs against the layers."

# The folders under core/ are the plain code below the windows: none of them may include a header
# of Qt Widgets, by its module's name or by a class's.
qt_headers=$(/usr/lib/qt6/bin/qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || true)
while IFS=: read -r file header; do
    header=${header#*<}
    header=${header%%>*}
    if [[ $header == QtWidgets* ]] ||
        { [ -n "$qt_headers" ] && [ -f "$qt_headers/QtWidgets/$header" ]; }; then
        echo "  $file includes <$header>, a header of Qt Widgets"
        status=1
    fi
done < <(grep -rHE '^#include <Q' --include='*.h' --include='*.cpp' core 2>/dev/null || true)
[ -z "$qt_headers" ] && echo "Qt's headers not found: only <QtWidgets/...> is looked for under core/"
exit $status
