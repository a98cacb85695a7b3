# Sourced after x11_session.sh by the tests that hear the game: a PulseAudio server that only
# the test reaches, by its socket, with nothing but a null sink, and parec recording that
# sink's monitor into $tmp/sink.raw, 16-bit mono at $rate. The sink runs at the voice's rate,
# and the server changes rates with a resampler fine enough that the monitor, sound for sound,
# is the file that was played, down to the hiss of an "s".
rate=22050
pulse_pid=""
parec_pid=""

stop_sound() {
    for pid in "$parec_pid" "$pulse_pid"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
}

skip() {
    echo "SKIP: $*"
    exit 77
}

pulse_answers() {
    kill -0 "$pulse_pid" 2>/dev/null ||
        skip "PulseAudio cannot start here: $(tail -n 3 "$tmp/pulse.log")"
    pactl info >/dev/null 2>&1
}

start_pulse() {
    command -v pulseaudio >/dev/null && command -v parec >/dev/null ||
        skip "pulseaudio and parec (pulseaudio-utils) are not installed"
    mkdir -p "$tmp/pulse/home" "$tmp/pulse/runtime"
    cat >"$tmp/pulse/default.pa" <<PA
load-module module-null-sink sink_name=essai rate=48000
load-module module-native-protocol-unix auth-anonymous=1 socket=$tmp/pulse/native
set-default-sink essai
PA
    HOME="$tmp/pulse/home" XDG_RUNTIME_DIR="$tmp/pulse/runtime" pulseaudio --daemon=no \
        --system=false -n -F "$tmp/pulse/default.pa" --exit-idle-time=-1 \
        --resample-method=speex-float-10 \
        --log-target=stderr >"$tmp/pulse.log" 2>&1 &
    pulse_pid=$!
    export PULSE_SERVER="unix:$tmp/pulse/native"
    until_true 20 "PulseAudio to answer" pulse_answers
    parec -d essai.monitor --raw --format=s16le --rate=$rate --channels=1 --latency-msec=10 \
        >"$tmp/sink.raw" 2>"$tmp/parec.log" &
    parec_pid=$!
    until_true 10 "the sink's monitor to record" test -s "$tmp/sink.raw"
}

# Samples recorded so far; the file lags the sink by parec's 10 ms at most, which only makes a
# latency measured from it longer.
recorded() {
    if [ -f "$tmp/sink.raw" ]; then
        echo $(($(stat -c %s "$tmp/sink.raw") / 2))
    else
        echo 0
    fi
}

# sound_from SAMPLE: the first sample from SAMPLE on louder than 3% of full scale, if any.
sound_from() {
    tail -c +$(($1 * 2 + 1)) "$tmp/sink.raw" | od -An -v -td2 -w2 |
        awk -v from="$1" '{ v = $1 < 0 ? -$1 : $1; if (v > 1000) { print from + NR - 1; exit } }'
}

# heard_from SAMPLE: whether a sound was heard from SAMPLE on; sets $onset, its first sample.
heard_from() {
    onset=$(sound_from "$1")
    [ -n "$onset" ]
}
