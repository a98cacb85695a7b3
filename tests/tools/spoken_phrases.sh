#!/usr/bin/env bash
# Every phrase of the game's table is a sound file of the phrases' folder, with a voice in it,
# as long as its words take when said slowly: from a quarter of a second to a second a word.
# Usage: spoken_phrases.sh TABLE FOLDER
set -euo pipefail
table=$1
folder=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

command -v sox >/dev/null || fail "sox is not installed"
count=0
while IFS=$'\t' read -r name text; do
    file="$folder/$name.wav"
    [ -f "$file" ] || fail "no file for $name"
    words=$(wc -w <<<"$text")
    seconds=$(soxi -D "$file")
    rms=$(sox "$file" -n stat 2>&1 | awk '/RMS +amplitude/ { print $NF }')
    awk -v s="$seconds" -v w="$words" -v r="$rms" \
        'BEGIN { exit !(s >= 0.25 * w && s <= 1.0 * w + 0.5 && r >= 0.02) }' ||
        fail "$name ($words words) lasts $seconds s at an RMS amplitude of $rms"
    count=$((count + 1))
done <"$table"
[ "$count" = 68 ] || fail "the table holds $count phrases, not 68"
files=$(find "$folder" -name '*.wav' | wc -l)
[ "$files" = "$count" ] || fail "$files files for $count phrases"
echo "ok: $count phrases, each a voice of a plausible length"
