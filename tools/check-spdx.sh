#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails on a source file of the project that does not say its licence in its first line, or in the
# line after its #! line: C++ and the NSIS scripts, shell, Python, CMake and Lua, each in its own
# comment form. Files that are not the project's own source (the user guide, pictures, the Windows
# build's switches) carry none.
set -euo pipefail
cd "$(dirname "$0")/.."

licence=GPL-3.0-or-later
patterns=('*.cpp' '*.h' '*.h.in' '*.sh' '*.py' 'CMakeLists.txt' '*.cmake' '*.nsi' '*.nsh' '*.lua'
          '.ci/run')

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- "${patterns[@]}" "${patterns[@]/#/**/}" | sort -u)
else
    names=()
    for p in "${patterns[@]}"; do
        names+=(${names:+-o} -name "${p##*/}")
    done
    mapfile -t files < <(find . -path './build*' -prune -o -type f \( "${names[@]}" \) -print |
                         sed 's|^\./||' | sort -u)
fi

# The comment that opens a line in a file's language.
comment_of() {
    case "$1" in
    *.cpp | *.h | *.h.in) echo '//' ;;
    *.nsi | *.nsh) echo ';' ;;
    *.lua) echo '--' ;;
    *) echo '#' ;;
    esac
}

missing=0
for file in "${files[@]}"; do
    expected="$(comment_of "$file") SPDX-License-Identifier: $licence"
    first=$(head -n 1 "$file")
    if [[ $first == '#!'* ]]; then
        first=$(sed -n 2p "$file")
    fi
    if [ "$first" != "$expected" ]; then
        echo "$file: its first line is not \"$expected\"" >&2
        missing=$((missing + 1))
    fi
done
if [ "$missing" -gt 0 ]; then
    echo "$missing of ${#files[@]} source files do not say their licence" >&2
    exit 1
fi
echo "All ${#files[@]} source files say their licence ($licence)."
