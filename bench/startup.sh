#!/usr/bin/env bash
# Runs the game's start-up and the bare window alternately, each at least ten times, in one
# Xvfb session, and prints the medians of wall time and peak memory side by side.
set -euo pipefail
build=${1:-build-bench}
runs=${RUNS:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {  # name, binary: appends "seconds kilobytes" lines to $work/name
    (cd "$work" && /usr/bin/time -f '%e %M' -a -o "$work/$1" "$2" >/dev/null 2>&1)
}

run_all() {
    for _ in $(seq "$runs"); do
        measure game "$(realpath "$build")/startup_game"
        measure bare "$(realpath "$build")/startup_bare"
    done
}

median() {  # column of file
    sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { m = int((NR + 1) / 2); print v[m] }'
}

export -f measure run_all
export work build runs
xvfb-run -a -s '-screen 0 1280x1024x24' bash -c run_all

game_t=$(median "$work/game" 1); bare_t=$(median "$work/bare" 1)
game_m=$(median "$work/game" 2); bare_m=$(median "$work/bare" 2)
printf '%-12s %14s %16s\n' "" "wall time (s)" "peak memory (kB)"
printf '%-12s %14s %16s\n' "game" "$game_t" "$game_m"
printf '%-12s %14s %16s\n' "bare window" "$bare_t" "$bare_m"
awk -v gt="$game_t" -v bt="$bare_t" -v gm="$game_m" -v bm="$bare_m" \
    'BEGIN { printf "ratio        %14.2f %16.2f   (target: at most 1.30 on both)\n", gt / bt, gm / bm }'
