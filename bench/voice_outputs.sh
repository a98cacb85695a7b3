#!/usr/bin/env bash
# The two outputs the voice could play through, heard on the same test: the sound server's
# client library (the game's module) and Qt Multimedia's QAudioSink (a module built for this
# bench), each under qt_voice_heard_test's 200 phrases cut at random. Prints each one's
# faults and its latest start. Usage: voice_outputs.sh TEST_BUILD (a build with the tests)
set -euo pipefail
build=$(realpath "${1:-build-test}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for output in boulier_speaker boulier_speaker_qt_sink; do
    module=$(find "$build" -name "$output.so" | head -n 1)
    [ -n "$module" ] || {
        echo "$output: not built"
        continue
    }
    mkdir -p "$work/$output"
    cp "$build/qt_voice_heard_test" "$work/$output/"
    cp "$module" "$work/$output/boulier_speaker.so"
    bash "$here/../tests/x11/voice_heard.sh" "$work/$output/qt_voice_heard_test" "$build/voix" \
        >"$work/$output.log" 2>&1 || true
    echo "$output: $(grep -E 'phrases of|faults,' "$work/$output.log" | tr '\n' ' ')"
    grep -E '^[0-9]+ .*: ' "$work/$output.log" | head -n 15 || true
done
