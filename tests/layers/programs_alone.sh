#!/bin/bash
# A build of the programs alone (-DBOULIER_TESTS=OFF), configured only: none of the files it
# compiles lies in tests/.
# Argument: the source folder.
set -euo pipefail
source=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -S "$source" -B "$scratch" -DBOULIER_TESTS=OFF >"$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log"; echo "FAIL: the configuration failed"; exit 1; }
if grep -E "\"file\": \"$source/tests/" "$scratch/compile_commands.json"; then
    echo "FAIL: the programs' build compiles the test code above"
    exit 1
fi
echo "the programs' build compiles $(grep -c '"file"' "$scratch/compile_commands.json") files, none of tests/"
