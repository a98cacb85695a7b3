#!/bin/bash
# Compiles a file of one include line with the flags of a library's own sources, and checks
# that the library's layer refuses the header (not found) or allows it (the file compiles).
# Arguments: compile_commands.json, src folder, library, refused|allowed, header ("unit1/form1.h"
# or "<QString>").
set -euo pipefail
commands=$1
src=$2
library=$3
verdict=$4
header=$5

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The first source of the library, as the build compiles it: its object lies in the library's
# own folder, "CMakeFiles/<library>.dir/", below the build folder (Ninja) or the source folder's
# (Makefiles).
line=$(grep -m1 -E "\"command\": .* -o ([^ ]*/)?CMakeFiles/$library\\.dir/" "$commands") ||
    fail "no source of $library in $commands"
command=$(sed -e 's/^ *"command": "//' -e 's/",\{0,1\}$//' -e 's/\\"/"/g' -e 's/\\\\/\\/g' \
    <<<"$line")
eval "set -- $command"
flags=()
while [ $# -gt 0 ]; do
    case $1 in
    -o | -c | -MT | -MF | -MQ) shift ;;
    -MD | -MMD) ;;
    *) flags+=("$1") ;;
    esac
    shift
done

if [[ $header == "<"* ]]; then
    name=${header#<}
    name=${name%>}
    include="#include $header"
else
    name=$header
    include="#include \"$header\""
    # A refusal only shows something if the header is there to be refused.
    [ -n "$(find "$src" -path "*/$name" -print -quit)" ] || fail "src/ holds no $name"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Away from src/, so that only the include flags can find the header.
echo "$include" >"$scratch/probe.cpp"
status=0
output=$(cd "$scratch" && "${flags[@]}" -fsyntax-only probe.cpp 2>&1) || status=$?

case $verdict in
allowed)
    [ $status -eq 0 ] || fail "$library should see $header:"$'\n'"$output"
    ;;
refused)
    missing="probe\\.cpp:1:[0-9]+: fatal error: '?${name//./\\.}'?:? (No such file or directory|file not found)"
    [[ $output =~ $missing ]] || fail "$library should not find $header:"$'\n'"$output"
    ;;
*)
    fail "verdict $verdict is neither allowed nor refused"
    ;;
esac
echo "$library: $header $verdict"
