#!/usr/bin/env bash
# The voice on the real game: the time from the instruction being shown, after a click on
# "Jouer", to its sound starting on the null sink of a PulseAudio server of its own, as
# tests/x11/voice.sh measures it. Prints every run and the median; the target is under 150 ms.
set -euo pipefail
build=$(realpath "${1:-build-bench}")
runs=${VOICE_RUNS:-7}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for _ in $(seq "$runs"); do
    # A run over the target still prints its latency before it fails.
    bash "$here/../tests/x11/voice.sh" on "$build/boulier" 2>/dev/null |
        awk '/^latency:/ { print $2 }' >>"$results" || true
done
[ -s "$results" ] || {
    echo "voice: no run measured a latency (no PulseAudio here?)"
    exit 0
}
median=$(sort -n "$results" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
echo "voice: $(sort -n "$results" | tr '\n' ' ')ms; median $median ms from the instruction" \
    "shown to its sound (target under 150 ms):" \
    "$(awk -v m="$median" 'BEGIN { print (m < 150) ? "met" : "NOT met" }')"
