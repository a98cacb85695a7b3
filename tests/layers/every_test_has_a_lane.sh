#!/usr/bin/env bash
# Lists the tests that carry no label, hence belong to no lane; fails if there is any.
# Usage: every_test_has_a_lane.sh BUILD_FOLDER
set -euo pipefail
listing=$(ctest --test-dir "$1" -N -LE .)
total=$(sed -n 's/^Total Tests: \([0-9]*\)$/\1/p' <<<"$listing")
[ -n "$total" ] || { echo "FAILED: ctest printed no total:"; echo "$listing"; exit 1; }
if [ "$total" -ne 0 ]; then
    echo "FAILED: $total tests belong to no lane:"
    grep -E '^ *Test +#' <<<"$listing"
    exit 1
fi
echo "every test has a lane"
