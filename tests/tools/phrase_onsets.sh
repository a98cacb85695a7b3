#!/usr/bin/env bash
# Every rendered phrase starts at once: its first sample above -40 dBFS (328 of 32768) lies
# within its first 10 ms, so that the voice is heard as soon as it is asked for.
# Usage: phrase_onsets.sh FOLDER
set -euo pipefail
folder=$1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

command -v sox >/dev/null || fail "sox is not installed"
count=0
for file in "$folder"/*.wav; do
    rate=$(soxi -r "$file")
    first=$(sox "$file" -t raw -e signed -b 16 -c 1 - | od -An -v -td2 -w2 |
        awk '{ v = $1 < 0 ? -$1 : $1; if (v >= 328) { print NR - 1; exit } }' || true)
    [ -n "$first" ] || fail "$file holds no sample above -40 dBFS"
    ms=$(awk -v n="$first" -v r="$rate" 'BEGIN { printf "%.1f", n * 1000 / r }')
    awk -v ms="$ms" 'BEGIN { exit !(ms < 10) }' ||
        fail "$(basename "$file") starts with $ms ms below -40 dBFS"
    count=$((count + 1))
done
[ "$count" -gt 0 ] || fail "no phrase in $folder"
echo "ok: each of the $count phrases starts within 10 ms"
