#!/usr/bin/env bash
# Opens the teachers' view on a class of 30 pupils with 4,000 result lines each, in a fresh
# process each time, and prints the medians: from creating the window to the first paint of
# its table, the reading of the folder alone, and the whole process. Target: under 300 ms.
# Then a whole school, 300 pupils of 4,500 series: the table's and the report's exports, time
# and peak memory of the whole process, the window, and how the reading grows with the lines.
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

# A whole school in one pupil folder: 300 pupils of 4,500 series each (some 72 MB, some five
# school years at six series a school day), every file in the page cache. Targets: the class
# table within 0.25 s, the report within 0.4 s and the two-period report within 0.6 s, each
# within 50 MB peak resident memory of the whole process; the window painted within 1 s; the
# cost of reading linear in lines.
export XDG_CONFIG_HOME="$work/config"
for series in 1125 2250 4500; do
    "$build/bench/suivi_opening" --creer "$work/ecole-$series" 300 "$series" "$series" 6
    cat "$work/ecole-$series"/* >/dev/null
done

# un_export OUTPUT ARGS...: one run of boulier-suivi, "milliseconds peak_kB" appended to OUTPUT.
un_export() {
    local sortie=$1 debut fin
    shift
    debut=$EPOCHREALTIME
    /usr/bin/time -f %M -o "$work/pic" "$build/boulier-suivi" "$@" >/dev/null 2>&1
    fin=$EPOCHREALTIME
    awk -v s="$debut" -v e="$fin" -v k="$(tail -n 1 "$work/pic")" \
        'BEGIN { printf "%.1f %d\n", (e - s) * 1000, k }' >>"$sortie"
}

# The last year against the one before: each period holds about a third of the series.
jour() { date -d "$1" +%d/%m/%Y; }
premiere="$(jour '2 years ago')..$(jour '1 year ago 1 day ago')"
seconde="$(jour '1 year ago')..$(jour today)"

for _ in $(seq "$runs"); do
    for series in 1125 2250 4500; do
        un_export "$work/table-$series" --table-csv "$work/tableau.csv" "$work/ecole-$series"
    done
    un_export "$work/pdf" --pdf "$work/rapport.pdf" "$work/ecole-4500"
    un_export "$work/deux" --deux-periodes "$work/deux.pdf" --premiere "$premiere" \
        --seconde "$seconde" "$work/ecole-4500"
    start=$EPOCHREALTIME
    "$build/bench/suivi_opening" "$work/ecole-4500" >>"$work/fenetre" 2>/dev/null
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f\n", (e - s) * 1000 }' >>"$work/fenetre-processus"
done

read -r eleves series _ < "$work/fenetre"
if [ "$eleves" != 300 ] || [ "$series" != 1350000 ]; then
    echo "the view showed $eleves pupils and $series series, not 300 and 1350000" >&2
    exit 1
fi
table=$(median "$work/table-4500" 1)
table_pic=$(median "$work/table-4500" 2)
pdf=$(median "$work/pdf" 1)
pdf_pic=$(median "$work/pdf" 2)
deux=$(median "$work/deux" 1)
deux_pic=$(median "$work/deux" 2)
fenetre=$(median "$work/fenetre" 3)
echo
echo "Teachers' view, a school of 300 pupils x 4,500 series ($(du -sm "$work/ecole-4500" | cut -f1) MB in the page cache)," \
     "$runs runs, medians (load average $(cut -d' ' -f1 /proc/loadavg) on $(nproc) cores):"
printf '%-40s %6s ms %6s MB peak\n' "--table-csv, whole process" "$table" "$((table_pic / 1024))"
printf '%-40s %6s ms %6s MB peak\n' "--pdf, whole process" "$pdf" "$((pdf_pic / 1024))"
printf '%-40s %6s ms %6s MB peak\n' "--deux-periodes, whole process" "$deux" "$((deux_pic / 1024))"
printf '%-40s %6s ms\n' "window created to table painted" "$fenetre"
printf '%-40s %6s ms\n' "  of which reading the folder alone" "$(median "$work/fenetre" 4)"
printf '%-40s %6s ms\n' "window, whole process" "$(median "$work/fenetre-processus" 1)"
awk -v t="$table" -v tp="$table_pic" -v p="$pdf" -v pp="$pdf_pic" -v d="$deux" -v dp="$deux_pic" \
    -v f="$fenetre" 'BEGIN {
    printf "target: the table within 250 ms and 50 MB: %s\n", (t <= 250 && tp <= 51200 ? "met" : "NOT met")
    printf "target: the report within 400 ms and 50 MB: %s\n", (p <= 400 && pp <= 51200 ? "met" : "NOT met")
    printf "target: the two-period report within 600 ms and 50 MB: %s\n", (d <= 600 && dp <= 51200 ? "met" : "NOT met")
    printf "target: the window painted within 1000 ms: %s\n", (f <= 1000 ? "met" : "NOT met") }'
# Linear in lines: each step of series costs about as much per line as the one before.
a=$(median "$work/table-1125" 1)
b=$(median "$work/table-2250" 1)
awk -v a="$a" -v b="$b" -v c="$table" 'BEGIN {
    printf "--table-csv at 1,125 / 2,250 / 4,500 series a pupil: %s / %s / %s ms\n", a, b, c
    printf "  each further 100,000 lines: %.1f ms, then %.1f ms (linear when close)\n",
        (b - a) / 3.375, (c - b) / 6.75 }'
