#!/usr/bin/env bash
# Runs the game's start-up and the bare window alternately, each at least ten times, on one
# X server, and prints the medians of wall time and peak memory side by side. The wall time
# runs from the program's launch to the end of its first paint, which each program tells;
# the time to its exit, windows taken down, is given beside it.
set -euo pipefail
build=$(realpath "${1:-build-bench}")
runs=${RUNS:-15}

if [ -z "${BENCH_UNDER_XVFB:-}" ]; then
    BENCH_UNDER_XVFB=1 exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$build"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {  # name, binary: appends "to-paint-ms kilobytes to-exit-ms" to $work/name
    local start end kilobytes painted
    start=$EPOCHREALTIME
    (cd "$work" && /usr/bin/time -f '%M' -o "$work/memory" "$2" >"$work/output" 2>/dev/null)
    end=$EPOCHREALTIME
    kilobytes=$(tail -n 1 "$work/memory")
    painted=$(awk '$1 == "painted" { print $2 }' "$work/output")
    [ -n "$painted" ] || { echo "$2 did not say when it painted" >&2; exit 1; }
    awk -v s="$start" -v p="$painted" -v e="$end" -v k="$kilobytes" \
        'BEGIN { printf "%.1f %d %.1f\n", p - s * 1000, k, (e - s) * 1000 }' >>"$work/$1"
}

median() {  # file, column
    sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}

for _ in $(seq "$runs"); do
    measure game "$build/bench/startup_game"
    measure bare "$build/bench/startup_bare"
done

game_t=$(median "$work/game" 1)
bare_t=$(median "$work/bare" 1)
game_m=$(median "$work/game" 2)
bare_m=$(median "$work/bare" 2)
game_e=$(median "$work/game" 3)
bare_e=$(median "$work/bare" 3)
echo "$runs runs each, medians:"
printf '%-12s %14s %17s %14s\n' "" "wall time (ms)" "peak memory (kB)" "to exit (ms)"
printf '%-12s %14s %17s %14s\n' "game" "$game_t" "$game_m" "$game_e"
printf '%-12s %14s %17s %14s\n' "bare window" "$bare_t" "$bare_m" "$bare_e"
# The game may take at most this many times the bare window's time and memory.
target=1.15
awk -v gt="$game_t" -v bt="$bare_t" -v gm="$game_m" -v bm="$bare_m" -v ge="$game_e" \
    -v be="$bare_e" -v target="$target" '
    function verdict(name, ratio) {
        printf "%s: %.3f %s the target of at most %s\n", name, ratio,
            ratio <= target + 0 ? "meets" : "misses", target
    }
    BEGIN {
        printf "%-12s %14.2f %17.2f %14.2f\n", "ratio", gt / bt, gm / bm, ge / be
        verdict("wall time", gt / bt)
        verdict("peak memory", gm / bm)
    }'
