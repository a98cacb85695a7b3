#!/usr/bin/env bash
# Runs each fuzz target for the given seconds, starting from the seed corpus in the repo; the
# inputs it finds go to a corpus of the build folder, which later runs start from too. Stops
# at the first crash, leak or sanitizer report, with the input under build-fuzz/artifacts.
set -euo pipefail
build=$(realpath "${1:-build-fuzz}")
seconds=${2:-600}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/artifacts"

summary=()
for target in progress_file pupil_names voice_file; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    log="$build/fuzz_$target.log"
    echo "fuzz_$target: $seconds s"
    status=0
    nice "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" -max_len=4096 \
        "$corpus" "$here/corpus/$target" >"$log" 2>&1 || status=$?
    runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")
    peak=$(awk '/stat::peak_rss_mb/ { print $2 }' "$log")
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log"
        echo "fuzz_$target FAILED after ${runs:-?} inputs; see $log"
        exit 1
    fi
    summary+=("$(printf '%-20s %6s s %12s inputs %8s MB peak, corpus %s files' "fuzz_$target" \
        "$seconds" "$runs" "$peak" "$(find "$corpus" -type f | wc -l)")")
done
printf '%s\n' "${summary[@]}"
