#!/bin/bash
# A quoted include is looked for beside the including file before any include folder, whatever
# the flags: `#include "recording/recording.h"` in src/toolkit/ finds the recording backend
# there. So every quoted include of src/ is resolved as the compiler does, and one found beside
# its file must lie in a layer the file's own may reach, as its include folder says.
# Usage: includes_beside.sh SRC                  checks the tree
#        includes_beside.sh SRC FILE INCLUDE     checks a copy of it where FILE (below SRC)
#                                                includes INCLUDE, and passes only if that
#                                                crossing is refused
set -euo pipefail
src=$(realpath "$1")

# The layer of a path below src/: the library whose sources lie there.
layer_of() {
    case $1 in
    toolkit/qt/speaker/*) echo speaker ;;
    toolkit/qt/*) echo qt ;;
    toolkit/recording/*) echo recording ;;
    toolkit/*) echo toolkit ;;
    unit1/*) echo unit1 ;;
    unit2/*) echo unit2 ;;
    game/*) echo game ;;
    progression/*) echo progression ;;
    suivi/lecture/*) echo suivi_lecture ;;
    suivi/papier/*) echo suivi_papier ;;
    suivi/fenetre/*) echo suivi_fenetre ;;
    suivi/*) echo suivi ;;
    *) echo program ;;
    esac
}

# The layers each layer may reach, itself first.
reaches() {
    case $1 in
    toolkit) echo toolkit ;;
    qt) echo qt toolkit speaker ;;
    speaker) echo speaker ;;
    recording) echo recording toolkit ;;
    progression) echo progression ;;
    unit1) echo unit1 toolkit progression ;;
    unit2) echo unit2 toolkit ;;
    game) echo game unit1 unit2 toolkit progression ;;
    suivi_lecture) echo suivi_lecture progression ;;
    suivi_papier) echo suivi_papier suivi_lecture progression ;;
    suivi_fenetre) echo suivi_fenetre suivi_papier suivi_lecture progression ;;
    suivi) echo suivi suivi_fenetre suivi_papier suivi_lecture progression ;;
    program) echo program game unit1 unit2 qt toolkit progression ;;
    esac
}

check() {
    local tree=$1 status=0 file relative include target
    while IFS= read -r -d '' file; do
        relative=${file#"$tree"/}
        while IFS= read -r include; do
            [ -e "$(dirname "$file")/$include" ] || continue
            target=$(realpath --relative-to="$tree" "$(dirname "$file")/$include")
            if [[ " $(reaches "$(layer_of "$relative")") " != *" $(layer_of "$target") "* ]]; then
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
