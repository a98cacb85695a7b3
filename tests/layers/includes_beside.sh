#!/bin/bash
# A quoted include is looked for beside the including file before any include folder, whatever
# the flags: `#include "recording/recording.h"` in src/toolkit/ finds the recording backend
# there. So every quoted include of src/ is resolved as the compiler does, and one found beside
# its file must lie in a layer the file's own may reach, as its include folder says.
# Usage: includes_beside.sh LAYERS SRC                  checks the tree
#        includes_beside.sh LAYERS SRC FILE INCLUDE     checks a copy of it where FILE (below
#                                                       SRC) includes INCLUDE, and passes only
#                                                       if that crossing is refused
# LAYERS is the file the build writes (boulier_write_layers in cmake/include_root.cmake): per
# target of src/, the folder of its sources, then every path below src/ its include folder
# shows, its own and those of the libraries it links.
set -euo pipefail
layers=$1
src=$(realpath "$2")
shift

# The folders that hold a target's sources, each with the paths the targets there may see.
declare -A sees=()
while read -r folder paths; do
    sees[$folder]+=" $paths"
done <"$layers"
[ ${#sees[@]} -gt 1 ] || { echo "FAIL: $layers names no layer" >&2; exit 1; }

# The layer of a path below src/: the deepest folder that holds a target's sources.
layer_of() {
    local folder best=.
    for folder in "${!sees[@]}"; do
        if [[ $folder != . && $1 == "$folder"/* && ${#folder} -gt ${#best} ]]; then
            best=$folder
        fi
    done
    echo "$best"
}

# Whether the targets of a layer see a path: a folder shows all below it, "folder/*.h" the
# folder's own headers, any other path that file.
layer_sees() {
    local path paths
    read -ra paths <<<"${sees[$1]-}"
    for path in "${paths[@]}"; do
        if [[ $path == *'*'* ]]; then
            # shellcheck disable=SC2053  # the pattern is meant to match
            [[ $(dirname "$2") == "$(dirname "$path")" && $2 == $path ]] && return 0
        elif [[ $2 == "$path" || $2 == "$path"/* ]]; then
            return 0
        fi
    done
    return 1
}

check() {
    local tree=$1 status=0 file relative include target
    while IFS= read -r -d '' file; do
        relative=${file#"$tree"/}
        while IFS= read -r include; do
            [ -e "$(dirname "$file")/$include" ] || continue
            target=$(realpath --relative-to="$tree" "$(dirname "$file")/$include")
            if ! layer_sees "$(layer_of "$relative")" "$target"; then
                echo "refused: $relative includes \"$include\", found beside it: $target"
                status=1
            fi
        done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file")
    done < <(find "$tree" \( -name '*.cpp' -o -name '*.h' \) -print0)
    return $status
}

if [ $# -eq 1 ]; then
    check "$src" || { echo "FAIL: the includes above step around the layers" >&2; exit 1; }
    exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$src" "$scratch/src"
echo "#include \"$3\"" >>"$scratch/src/$2"
if output=$(check "$scratch/src"); then
    echo "FAIL: $2 including \"$3\" was let through" >&2
    exit 1
fi
grep -F "$2 includes \"$3\"" <<<"$output" || { echo "FAIL: $output" >&2; exit 1; }
