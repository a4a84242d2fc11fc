#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the relative links and images of README.md and docs/*.md: each must name a file or
# folder of the repository, and an "#anchor" after it (or alone, for the same file) must name a
# heading of that Markdown file, as GitHub makes its anchors: lower case, spaces as hyphens,
# other punctuation left out. Links with a scheme (https:, mailto:) are not followed; code blocks
# and code spans are passed over. Prints each broken link as FILE:LINE and exits 1 when there is
# one.
#
#   tools/check-links.sh [FILE.md...]      (default: README.md docs/*.md)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -eq 0 ]; then
    set -- README.md
    for doc in docs/*.md; do
        [ -e "$doc" ] && set -- "$@" "$doc"
    done
fi

# Prints LINE<TAB>TARGET for each link and image of a Markdown file: [text](target),
# ![alt](target "title"), <target> kept whole, and reference definitions "[name]: target".
links() {
    awk '
        /^[ \t]*(```|~~~)/ { fenced = !fenced; next }
        fenced { next }
        {
            line = $0
            gsub(/`[^`]*`/, "", line) # code spans
            rest = line
            while (match(rest, /\]\([^)]*\)/)) {
                target = substr(rest, RSTART + 2, RLENGTH - 3)
                rest = substr(rest, RSTART + RLENGTH)
                sub(/^[ \t]+/, "", target)
                if (target ~ /^</) {
                    sub(/^</, "", target)
                    sub(/>.*$/, "", target)
                } else {
                    sub(/[ \t].*$/, "", target) # a title after the target
                }
                print NR "\t" target
            }
            if (match(line, /^ *\[[^]]+\]:[ \t]+[^ \t]+/)) {
                target = line
                sub(/^ *\[[^]]+\]:[ \t]+/, "", target)
                sub(/[ \t].*$/, "", target)
                sub(/^</, "", target)
                sub(/>$/, "", target)
                print NR "\t" target
            }
        }
    ' "$1"
}

# The anchors of a Markdown file's headings, one a line, as GitHub makes them; a repeated heading
# gets -1, -2, ... after its second and later anchors.
anchors() {
    awk '
        /^[ \t]*(```|~~~)/ { fenced = !fenced; next }
        fenced { next }
        /^ *#+[ \t]/ {
            text = $0
            sub(/^ *#+[ \t]+/, "", text)
            sub(/[ \t]+#+[ \t]*$/, "", text)
            text = tolower(text)
            gsub(/[^a-z0-9 _-]/, "", text)
            gsub(/ /, "-", text)
            anchor = text
            if (text in seen)
                anchor = text "-" seen[text]
            seen[text]++
            print anchor
        }
    ' "$1"
}

broken=0
for doc in "$@"; do
    folder=$(dirname "$doc")
    while IFS=$'\t' read -r line target; do
        case $target in
            '' | [a-zA-Z]*:*) continue ;; # empty, or with a scheme: https:, mailto:
        esac
        path=${target%%#*}
        anchor=
        [ "$path" != "$target" ] && anchor=${target#*#}
        path=${path%%\?*}
        # %20 and the like, as a browser reads them.
        path=$(printf '%b' "${path//%/\\x}")
        if [ -z "$path" ]; then
            file=$doc
        elif [ "${path#/}" != "$path" ]; then
            file=.$path # from the repository's top
        elif [ "$folder" = . ]; then
            file=$path
        else
            file=$folder/$path
        fi
        if [ ! -e "$file" ]; then
            echo "$doc:$line: $target: no such file"
            broken=1
        elif [ -n "$anchor" ] && [[ $file == *.md ]] &&
            ! anchors "$file" | grep -qxF -- "$anchor"; then
            echo "$doc:$line: $target: no heading for #$anchor in $file"
            broken=1
        fi
    done < <(links "$doc")
done
[ $broken -eq 0 ] && echo "Every relative link in $* resolves."
exit $broken
