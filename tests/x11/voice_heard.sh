#!/usr/bin/env bash
# Two hundred phrases in a row on the real sound module, heard on the null sink of a PulseAudio
# server of the test's own: the built-in phrases, then teacher's recordings in the formats a
# recorder or sox makes, ten phrases each. The references are the phrases' own files as sox
# reads them; qt_voice_heard_test asks for the phrases and compares the monitor with them.
# Usage: voice_heard.sh TEST PHRASES
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"
. "$(dirname "${BASH_SOURCE[0]}")/pulse_session.sh"
trap 'stop_sound; cleanup' EXIT
program=$1
phrases=$2

command -v sox >/dev/null || skip "sox is not installed"
start_pulse

# 8-bit at 8 kHz, 16-bit at 48 kHz in stereo, 24-bit, 32-bit and 32-bit float: the last three
# with sox's WAVE_FORMAT_EXTENSIBLE header.
formats=("-b 8 -r 8000 -c 1" "-b 16 -r 48000 -c 2" "-b 24 -r 44100 -c 1"
    "-e signed-integer -b 32 -r 16000 -c 1" "-e floating-point -b 32 -r 32000 -c 1")
mkdir -p "$tmp/references/integre" "$tmp/references/enseignante" "$tmp/prepared"
for file in "$phrases"/*.wav; do
    sox "$file" -t raw -e signed-integer -b 16 -c 1 -r $rate \
        "$tmp/references/integre/$(basename "$file" .wav).raw"
done
# The teacher records fifty phrases: the two instructions, the two messages and 23 of each of
# the two decisions, whose phrases start alike, so that they can still alternate.
teachers=(consigne-lire consigne-representer rien-ecrit fini)
for level in $(seq 2 24); do teachers+=("bravo-niveau-$level"); done
for level in $(seq 1 23); do teachers+=("reste-niveau-$level"); done
n=0
for name in "${teachers[@]}"; do
    # shellcheck disable=SC2086
    sox "$phrases/$name.wav" ${formats[$((n % 5))]} "$tmp/prepared/$name.wav"
    sox "$tmp/prepared/$name.wav" -t raw -e signed-integer -b 16 -c 1 -r $rate \
        "$tmp/references/enseignante/$name.raw"
    n=$((n + 1))
done

# VOICE_KEEP=FOLDER keeps the recording and the references there, to look at a failure.
keep() {
    if [ -n "${VOICE_KEEP:-}" ]; then
        mkdir -p "$VOICE_KEEP" && cp -r "$tmp/sink.raw" "$tmp/references" "$VOICE_KEEP/"
    fi
}
trap 'keep; stop_sound; cleanup' EXIT
VOICE_MONITOR="$tmp/sink.raw" VOICE_BUILT_IN="$phrases" VOICE_TEACHER="$tmp/voix" \
    VOICE_PREPARED="$tmp/prepared" VOICE_REFERENCES="$tmp/references" \
    QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=900000 "$program"
