#!/usr/bin/env bash
# The game under load, side by side with its targets: idle CPU on the real entry screen (under
# Xvfb), the CPU of one whole series and a run of 1,000 series on the recording toolkit. The
# series is timed with the pupil folder on disk, where each rewrite syncs the file and the
# folder, and in memory, which leaves the game's own work.
set -euo pipefail
build=$(realpath "${1:-build-bench}")
idle=${IDLE_SECONDS:-60}
soak_series=${SOAK_SERIES:-1000}

field() {  # line, name: the value after the name
    awk -v n="$2" '{ for (i = 1; i < NF; i++) if ($i == n) print $(i + 1) }' <<<"$1"
}

echo "Idle on the entry screen for ${idle} s (real window, Xvfb)..."
idle_line=$(IDLE_SECONDS=$idle xvfb-run -a -s '-screen 0 1280x1024x24' "$build/bench/idle_cpu" |
    grep '^idle_cpu')
echo "A whole series on the recording toolkit, 300 times, the pupil folder on disk..."
series_line=$("$build/bench/series_cpu" 300 | grep '^series_cpu')
memory_line=$series_line
if [ -d /dev/shm ]; then
    echo "... and 300 times more with the folder in memory (/dev/shm)"
    memory_line=$(BENCH_DIR=/dev/shm "$build/bench/series_cpu" 300 | grep '^series_cpu')
fi
echo "${soak_series} series in a row on the recording toolkit..."
soak_status=0
soak_line=$(nice "$build/bench/soak" "$soak_series" | grep '^soak') || soak_status=$?

percent=$(field "$idle_line" percent)
median=$(field "$series_line" median)
in_memory=$(field "$memory_line" median)
ratio=$(field "$soak_line" ratio)
verdict() {  # value, limit: whether the value is under the limit
    awk -v v="$1" -v l="$2" 'BEGIN { print (v != "" && v + 0 <= l + 0) ? "met" : "MISSED" }'
}
row() { printf '%-46s %-26s %-14s %s\n' "$@"; }
echo
row "measure" "figure" "target" ""
row "idle CPU, entry screen, Timer1 running" "$percent % of a core" "under 0.5 %" \
    "$(verdict "$percent" 0.5)"
row "  over $(field "$idle_line" seconds) s, Timer1 ticks" "$(field "$idle_line" timer1_ticks)" \
    "" ""
row "one whole series, recording toolkit, CPU" "$median ms" "under 1 ms" "$(verdict "$median" 1)"
row "  tenth and ninetieth percentiles" \
    "$(field "$series_line" p10) / $(field "$series_line" p90) ms" "" ""
row "  user / system, mean" \
    "$(field "$series_line" user) / $(field "$series_line" system) ms" "" ""
row "  the folder in memory: median" "$in_memory ms" "under 1 ms" "$(verdict "$in_memory" 1)"
row "  the folder in memory: tenth percentile" "$(field "$memory_line" p10) ms" "" ""
row "soak: series played, lines expected" \
    "$(field "$soak_line" series), $(field "$soak_line" lines)" "$soak_series" ""
row "soak: lines lost, doubled or out of order" "$(field "$soak_line" gaps)" "none" \
    "$(verdict "$(field "$soak_line" gaps)" 0)"
row "soak: peak RSS after 100 / after all (kB)" \
    "$(field "$soak_line" rss_100_kb) / $(field "$soak_line" rss_end_kb)" "" ""
row "soak: ratio of the two" "$ratio" "at most 1.05" "$(verdict "$ratio" 1.05)"
row "soak: heap in use after 100 / after all (kB)" \
    "$(field "$soak_line" heap_100_kb) / $(field "$soak_line" heap_end_kb)" "" ""
row "soak: CPU for the whole run" "$(field "$soak_line" cpu_s) s" "" ""
# CPU figures swing with what else the machine runs (the tenth percentile is the least
# disturbed); only a line lost or doubled fails the run.
exit "$soak_status"
