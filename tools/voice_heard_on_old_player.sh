#!/usr/bin/env bash
# The heard test of the voice (tests/x11/voice_heard.sh with qt_voice_heard_test: 150 built-in
# phrases then 50 teacher's recordings in a row, each cut by the next, each looked for on the
# monitor of a PulseAudio server of the test's own) run on the game as it was before the voice
# decoded its files itself, when it played them through Qt Multimedia's QSoundEffect: the test
# fails on the player whose faults it was written to catch, so it is known to be able to fail,
# while today's player passes it (`make voice-proof`).
#
# The old code is checked out in a detached worktree of a temporary folder, the test carried
# onto it from voice_heard_on_old_player.patch beside this script (the test, its two scripts
# and its CMake lines as they are today; only the widget helpers' two old names differ, and
# every fault is printed where the verdict names fifteen). The old player is untouched. Not
# part of `make test`: it builds a second tree, and each run takes some six minutes.
#
# Usage: tools/voice_heard_on_old_player.sh [Debug|Release] [RUNS]
#   Debug (the default) builds with the sanitizers, as `make test` does. Runs the test RUNS
#   times (1 by default); VOICE_HEARD_LOGS=FOLDER keeps each run's whole log there.
# Exit status: 0 when the test passed every run, 1 when it failed one, 77 when it was skipped.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(git -C "$here" rev-parse --show-toplevel)
type=${1:-Debug}
runs=${2:-1}
# The last commit that played the voice through QSoundEffect.
old=03f77bf97fe11493abfcc728637246429763a6b2
case "$type" in
Debug) options=(-DCMAKE_BUILD_TYPE=Debug -DBOULIER_SANITIZE=ON) ;;
Release) options=(-DCMAKE_BUILD_TYPE=Release) ;;
*) echo "usage: $0 [Debug|Release] [RUNS]" >&2 && exit 2 ;;
esac

tmp=$(mktemp -d)
tree=$tmp/old
finish() {
    if [ -d "$tree" ]; then
        git -C "$repo" worktree remove --force "$tree" || true
    fi
    git -C "$repo" worktree prune
    rm -rf "$tmp"
}
trap finish EXIT
git -C "$repo" worktree add --quiet --detach "$tree" "$old"
git -C "$tree" apply "$here/voice_heard_on_old_player.patch"

# The old tree's own packages: Qt Multimedia among them, which the game no longer needs.
"$tree/scripts/install-deps.sh"
cmake -S "$tree" -B "$tree/build" "${options[@]}" >"$tmp/configure.log" ||
    { cat "$tmp/configure.log" && exit 1; }
cmake --build "$tree/build" -j "${JOBS:-6}" --target qt_voice_heard_test >"$tmp/build.log" ||
    { tail -n 40 "$tmp/build.log" && exit 1; }

# The faults of one run, counted by kind, then the test's own verdict.
summarise() {
    awk '
        / checked; the latest started / { sub(/^[0-9]+: /, ""); checked = $0 }
        /cut too soon to be told/ { soon++ }
        /fault: / {
            sub(/.*fault: /, "")
            if (/not heard \(best match 0\.00/) kind = "not heard: silence where it should start (best match 0.00)"
            else if (/not heard/) kind = "not heard: no match of its start within 400 ms"
            else if (/ms after it was asked for/) kind = "heard later than 150 ms"
            else if (/into it, silence/) kind = "fell silent before the next was asked for"
            else if (/into it, another sound/) kind = "another sound than its own before the next"
            else if (/a sound where it is silent/) kind = "a sound where its file is silent"
            else if (/before its start, a sound/) kind = "before its start, a sound that is not the phrase before going on"
            else kind = "other"
            count[kind]++
            if (match($0, /\((dite|clic|Jouer|enseignante),/)) {
                how = substr($0, RSTART + 1, RLENGTH - 2)
                byHow[kind " (" how ")"]++
            }
            total++
        }
        END {
            printf "%d faults; %d phrases cut too soon to be told\n", total, soon
            n = split("dite clic Jouer enseignante", hows, " ")
            for (k in count) {
                printf "  %3d %s\n", count[k], k
                for (h = 1; h <= n; h++) {
                    if ((k " (" hows[h] ")") in byHow) {
                        printf "      %3d asked %s\n", byHow[k " (" hows[h] ")"], hows[h]
                    }
                }
            }
            if (checked != "") print checked
        }' "$1"
    grep -E "(Passed|\*\*\*Failed|Skipped|Not Run|Timeout).* sec$" "$1" | sed 's/^ *[0-9]*\/[0-9]* //'
}

status=0
for run in $(seq 1 "$runs"); do
    log=$tmp/run-$run.log
    echo "== run $run of $runs on $old ($type)"
    result=0
    ctest --test-dir "$tree/build" -R '^x11_voice_every_phrase_heard_from_its_start$' -V \
        >"$log" 2>&1 || result=$?
    if [ $result -ne 0 ]; then
        status=1
    elif grep -m1 "SKIP: " "$log"; then
        [ $status -eq 1 ] || status=77
    fi
    summarise "$log"
    if [ -n "${VOICE_HEARD_LOGS:-}" ]; then
        mkdir -p "$VOICE_HEARD_LOGS" && cp "$log" "$VOICE_HEARD_LOGS/$type-run-$run.log"
    fi
done
exit $status
