#!/usr/bin/env bash
# Opens the teachers' view on a class of 30 pupils with 4,000 result lines each, in a fresh
# process each time, and prints the medians: from creating the window to the first paint of
# its table, the reading of the folder alone, and the whole process. Target: under 300 ms.
set -euo pipefail
build=$(realpath "${1:-build-bench}")
runs=${RUNS:-15}

if [ -z "${BENCH_UNDER_XVFB:-}" ]; then
    BENCH_UNDER_XVFB=1 exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$build"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$build/bench/suivi_opening" --creer "$work/classe" 30 4000

for _ in $(seq "$runs"); do
    start=$EPOCHREALTIME
    "$build/bench/suivi_opening" "$work/classe" >>"$work/mesures" 2>/dev/null
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f\n", (e - s) * 1000 }' >>"$work/processus"
done

median() {  # file, column
    sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}

read -r eleves series _ < "$work/mesures"
if [ "$eleves" != 30 ] || [ "$series" != 120000 ]; then
    echo "the view showed $eleves pupils and $series series, not 30 and 120000" >&2
    exit 1
fi
ouverture=$(median "$work/mesures" 3)
echo "Teachers' view, 30 pupils x 4,000 result lines, $runs runs, medians" \
     "(load average $(cut -d' ' -f1 /proc/loadavg) on $(nproc) cores):"
printf '%-40s %6s ms\n' "window created to table painted" "$ouverture"
printf '%-40s %6s ms\n' "  of which processor time" "$(median "$work/mesures" 5)"
printf '%-40s %6s ms\n' "reading the folder alone" "$(median "$work/mesures" 4)"
printf '%-40s %6s ms\n' "whole process (start, paint, exit)" "$(median "$work/processus" 1)"
awk -v o="$ouverture" 'BEGIN { printf "target: under 300 ms to the table painted: %s\n", (o < 300 ? "met" : "NOT met") }'
