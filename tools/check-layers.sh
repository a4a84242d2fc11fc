#!/usr/bin/env bash
# Reads the #include lines of the program's folders, prints the graph of which folder includes
# which, and fails on an edge against the layers: app -> editor -> script -> {palette, pets,
# settings} -> common. A folder may include any folder on a lower floor, never one on its own floor or above.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A floor=([common]=0 [palette]=1 [pets]=1 [settings]=1 [script]=2 [editor]=3 [app]=4)

edges=$(for from in "${!floor[@]}"; do
    grep -rHoE '^#include "[a-z]+/' --include='*.h' --include='*.cpp' "$from" 2>/dev/null |
        sed -E 's#^[a-z]+/([^:]*):\#include "([a-z]+)/#\2 \1#' |
        while read -r to file; do
            [ "$to" != "$from" ] && echo "$from $to $from/$file"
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
    printf '  %-8s -> %-8s (%d)%s\n' "$from" "$to" "$count" "$mark"
done < <(awk '{print $1, $2}' <<<"$edges" | sort -u)
[ $status -eq 0 ] && echo "No include runs against the layers."
exit $status
