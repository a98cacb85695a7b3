#!/bin/bash
# The layer probes under another CMake generator than the one that built the tests: the source
# tree configured with Ninja, nothing built, and every `layers_*` test run there. The probes
# read compile_commands.json, whose paths differ from one generator to the other.
# Arguments: the source folder, then the options this build was configured with.
set -euo pipefail
source=$1
shift
command -v ninja >/dev/null || { echo "FAIL: ninja is missing (scripts/install-deps.sh installs it)"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -G Ninja -S "$source" -B "$scratch" "$@" >"$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log"; echo "FAIL: the Ninja configuration failed"; exit 1; }
# Not itself: it would configure again, without end.
ctest --test-dir "$scratch" -R '^layers_' -E '^layers_probes_hold_under_ninja$' --output-on-failure
