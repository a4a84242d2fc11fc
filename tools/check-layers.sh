#!/usr/bin/env bash
# Reads the #include lines of the program's folders, prints the graph of which folder includes
# which, and fails on an edge against the layers: app -> editor -> {script, core/chatlog} ->
# {palette, pets, settings} -> common. A folder may include any folder on a lower floor, never one
# on its own floor or above. A folder under core/ is named with it, as core/chatlog.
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
exit $status
