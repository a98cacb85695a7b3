#!/usr/bin/env bash
# The voice as a pupil hears it: the real game in Xvfb under openbox, with a PulseAudio server
# of its own whose only output is a null sink, and parec recording that sink's monitor. Zoe
# chooses her name and clicks "Jouer"; the ready screen shows the instruction.
#   on         with --voix, the instruction's sound starts within 150 ms of the click;
#   off        without it, the sink stays silent and no sound library is in the game's memory;
#   override   a teacher's recording replaces the built-in phrase, and a file that is no WAV
#              falls back to the next folder, said once on standard error;
#   recorded   the README's recording command (arecord, stopped as Ctrl+C stops it) makes the
#              account's recording of the instruction, a 700 Hz tone played into the sink:
#              the game plays it;
#   pipe       a named pipe in place of the account's recording of the instruction: "Jouer"
#              shows the ready screen all the same, the built-in phrase is heard, and the pipe
#              is told once on standard error;
#   cut        a new phrase cuts the one playing: "Vérifier" on an empty answer while the
#              instruction, nearly 8 s long, is still said, and the sink falls silent once the
#              short "Tu n'as rien écrit" is over;
#   no-server  with --voix but no sound server: one line on standard error, no box, and the
#              series still lasts 50.0 s;
#   no-module  with --voix but the sound module unable to load, as where the sound server's
#              client library is not installed: one line on standard error, and the game plays
#              on.
# Prints the latency with "latency:" for the bench. Usage: voice.sh MODE BOULIER
set -euo pipefail
mode=$1
. "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"
. "$(dirname "${BASH_SOURCE[0]}")/pulse_session.sh"

limit_ms=150
trap 'stop_sound; cleanup' EXIT

# silent_between FROM TO: no loud sample from sample FROM to sample TO.
silent_between() {
    tail -c +$(($1 * 2 + 1)) "$tmp/sink.raw" | head -c $((($2 - $1) * 2)) | od -An -v -td2 -w2 |
        awk '{ v = $1 < 0 ? -$1 : $1; if (v > 1000) exit 1 }'
}

recorded_past() {
    [ "$(recorded)" -ge "$1" ]
}

# maps_hold REGEX: whether the game's memory holds a library whose path matches.
maps_hold() {
    grep -Eq "$1" "/proc/$game_pid/maps"
}

box_found() {
    box=$(xdotool search --all --pid "$game_pid" --onlyvisible --name '^boulier$' 2>/dev/null |
        head -n 1)
    [ -n "$box" ]
}

larger_than() {  # FILE BYTES
    [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -gt "$2" ]
}

voice_lines() {
    grep -c '^voix : ' "$tmp/game.log" || true
}

choose_zoe() {
    click_client 145 390
    xdotool key ctrl+a type --delay 40 Zoe
    until_true 10 "Zoe's file to load" title_matches "$main" 'Tu es Zoe et tu joues au niveau 1\.$'
}

# Clicks "Jouer" and waits for the ready screen. $clicked is the sample the click fell on;
# $shown, the sample at which the window's title changed for the ready screen, in the same
# handler that sets the instruction, as xprop heard it from the X server.
click_jouer() {
    xprop -spy -id "$main" WM_NAME | while read -r line; do
        echo "$EPOCHREALTIME $line"
    done >"$tmp/titles" &
    spy_pid=$!
    until_true 5 "xprop to watch the title" test -s "$tmp/titles"
    clicked=$(recorded)
    clicked_at=$EPOCHREALTIME
    click_client 191 481
    until_true 10 "the ready screen" grep -q 'Titre\. Tu es Zoe' "$tmp/titles"
    kill "$spy_pid" 2>/dev/null || true
    shown=$(awk -v at="$clicked_at" -v from="$clicked" -v rate=$rate \
        '/Titre\. Tu es Zoe/ { printf "%d", from + ($1 - at) * rate; exit }' "$tmp/titles")
}

export XDG_DATA_HOME="$tmp/data" XDG_CONFIG_DIRS="$tmp/xdg"
start_x 1024x768
multimedia='libQt6Multimedia|libpulse|libgst|libavcodec'

# The instruction's sound once the click on "Jouer" was heard: sets $frequency, the rough
# frequency of a second of it, from a quarter of a second after it started.
frequency_heard() {
    until_true 10 "the instruction's sound" heard_from "$clicked"
    until_true 10 "a second of it" recorded_past $((onset + rate))
    tail -c +$(((onset + rate / 4) * 2 + 1)) "$tmp/sink.raw" | head -c $rate >"$tmp/heard.raw"
    frequency=$(sox -t raw -r $rate -e signed -b 16 -c 1 "$tmp/heard.raw" -n stat 2>&1 |
        awk '/Rough +frequency/ { print $NF }')
}

case $mode in
    on)
        start_pulse
        game_args=(--voix)
        start_game "$2"
        choose_zoe
        click_jouer
        until_true 10 "the instruction's sound" heard_from "$clicked"
        latency=$(((onset - shown) * 1000 / rate))
        echo "latency: $latency ms from the instruction shown to its sound" \
            "($(((onset - clicked) * 1000 / rate)) ms from the click on Jouer)"
        [ "$latency" -lt $limit_ms ] || fail "the instruction was heard after $latency ms"
        maps_hold libpulse-simple || fail "the voice played without its module in memory?"
        ;;
    off)
        start_pulse
        start_game "$2"
        choose_zoe
        click_jouer
        until_true 10 "three seconds recorded after the click" recorded_past $((clicked + 3 * rate))
        heard_from "$clicked" && fail "the sink heard a sound without --voix, at sample $onset"
        if maps_hold "$multimedia"; then
            fail "a sound library is in memory with the voice off: $(grep -E "$multimedia" \
                "/proc/$game_pid/maps" | awk '{ print $NF }' | sort -u)"
        fi
        ;;
    override)
        start_pulse
        # The built-in phrase is a voice; the account's is a steady 1000 Hz tone; the
        # teacher's folder beside Eleves holds a text named as the phrase.
        mkdir -p "$tmp/work/voix" "$XDG_DATA_HOME/boulier/voix"
        echo "pas un son" >"$tmp/work/voix/consigne-lire.wav"
        sox -n -r $rate -c 1 -b 16 "$XDG_DATA_HOME/boulier/voix/consigne-lire.wav" \
            synth 1.5 sine 1000 vol 0.5
        game_args=(--voix)
        start_game "$2"
        choose_zoe
        click_jouer
        frequency_heard
        [ "$frequency" -ge 950 ] && [ "$frequency" -le 1050 ] ||
            fail "the sound heard is not the account's recording: about $frequency Hz"
        [ "$(voice_lines)" = 1 ] && grep -q "$tmp/work/voix/consigne-lire.wav" "$tmp/game.log" ||
            fail "the bad file is not told once on standard error: $(cat "$tmp/game.log")"
        ;;
    recorded)
        command -v arecord >/dev/null || skip "arecord (alsa-utils) is not installed"
        start_pulse
        mkdir -p "$XDG_DATA_HOME/boulier/voix"
        sox -n -r 44100 -c 2 "$tmp/tone.wav" synth 4 sine 700 vol 0.5
        paplay -d essai "$tmp/tone.wav" &
        paplay_pid=$!
        # The ALSA device of a desktop with PulseAudio or PipeWire is that server; here it is
        # named, since the machine may have no sound configuration at all.
        (cd "$XDG_DATA_HOME/boulier/voix" &&
            exec arecord -D pulse -f S16_LE -r 22050 -c 1 consigne-lire.wav) 2>"$tmp/arecord.log" &
        arecord_pid=$!
        wave="$XDG_DATA_HOME/boulier/voix/consigne-lire.wav"
        until_true 10 "arecord to record two seconds" larger_than "$wave" $((2 * 2 * 22050))
        kill -INT "$arecord_pid"
        wait "$arecord_pid" || true
        # The tone is over before the game starts: what the sink hears next is the game's.
        wait "$paplay_pid"
        game_args=(--voix)
        start_game "$2"
        choose_zoe
        click_jouer
        frequency_heard
        [ "$frequency" -ge 665 ] && [ "$frequency" -le 735 ] ||
            fail "the sound heard is not the recording: about $frequency Hz"
        [ "$(voice_lines)" = 0 ] || fail "the recording was passed over: $(cat "$tmp/game.log")"
        ;;
    pipe)
        start_pulse
        mkdir -p "$XDG_DATA_HOME/boulier/voix"
        mkfifo "$XDG_DATA_HOME/boulier/voix/consigne-lire.wav"
        game_args=(--voix)
        start_game "$2"
        choose_zoe
        click_jouer
        until_true 10 "the instruction's sound" heard_from "$clicked"
        [ "$(voice_lines)" = 1 ] && grep -q "^voix : $XDG_DATA_HOME/boulier/voix/consigne-lire.wav \
n'est pas un fichier ordinaire ; la phrase est prise plus loin\.$" "$tmp/game.log" ||
            fail "the pipe is not told once on standard error: $(cat "$tmp/game.log")"
        ;;
    cut)
        start_pulse
        game_args=(--voix)
        start_game "$2"
        choose_zoe
        click_jouer
        until_true 10 "the instruction's sound" heard_from "$clicked"
        instruction=$onset
        click_client 431 270
        checked=$(recorded)
        click_client 933 541
        until_true 10 "the message box" box_found
        # The instruction alone would go on for seven seconds and more after its start.
        [ "$checked" -lt $((instruction + 3 * rate)) ] ||
            fail "Vérifier came too late to cut the instruction"
        until_true 15 "four seconds recorded after Vérifier" recorded_past $((checked + 4 * rate))
        silent_between $((checked + 5 * rate / 2)) $((checked + 4 * rate)) ||
            fail "the instruction went on under the message's phrase"
        xdotool windowactivate "$box" key Return
        ;;
    no-server)
        export PULSE_SERVER="unix:$tmp/no-server"
        game_args=(--voix)
        start_game "$2"
        until_true 10 "the voice to say it is silent" test "$(voice_lines)" -ge 1
        box_found && fail "a box opened for the missing sound"
        choose_zoe
        click_jouer
        click_client 431 270
        started=$EPOCHREALTIME
        until_true 60 "the end of the series" box_found
        ended=$EPOCHREALTIME
        length=$(echo "$started $ended" | awk '{ printf "%.2f", $2 - $1 }')
        echo "series: $length s from the click on Commencer to the end message"
        echo "$length" | awk '{ exit !($1 >= 49.9 && $1 <= 50.4) }' ||
            fail "the series lasted $length s, not 50.0"
        [ "$(voice_lines)" = 1 ] ||
            fail "the missing sound is not told once on standard error: $(cat "$tmp/game.log")"
        xdotool windowactivate "$box" key Return
        ;;
    no-module)
        # The game alone in a folder of its own: the module beside it is missing.
        mkdir -p "$tmp/bin"
        cp "$2" "$tmp/bin/boulier"
        start_pulse
        game_args=(--voix)
        start_game "$tmp/bin/boulier"
        until_true 10 "the voice to say it is silent" test "$(voice_lines)" -ge 1
        choose_zoe
        click_jouer
        until_true 10 "three seconds recorded after the click" recorded_past $((clicked + 3 * rate))
        heard_from "$clicked" && fail "the sink heard a sound without the module"
        box_found && fail "a box opened for the missing module"
        [ "$(voice_lines)" = 1 ] && grep -q '^voix : pas de voix, le module du son manque' \
            "$tmp/game.log" || fail "the missing module is not told once: $(cat "$tmp/game.log")"
        ;;
    *)
        fail "no such mode: $mode"
        ;;
esac

kill -TERM "$game_pid"
expect_game_ends_well
echo "ok: voice $mode"
