# Sourced by the tests that drive the real game in a real X server: starts Xvfb and openbox,
# starts the game in a fresh working directory, and gives the helpers that read the screen
# and wait on conditions with deadlines.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tmp=$(mktemp -d)
xvfb_pid=""
openbox_pid=""
game_pid=""
# The game's arguments, and variables of its environment alone, for the tests that give some.
game_args=()
game_env=()

cleanup() {
    for pid in "$game_pid" "$openbox_pid" "$xvfb_pid"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ] && import -window root "$tmp/failure.png" 2>/dev/null; then
        local kept
        kept=$(mktemp --suffix=.png /tmp/boulier-x11-failure-XXXXXX)
        cp "$tmp/failure.png" "$kept"
        echo "the screen at the failure: $kept" >&2
    fi
    for log in xvfb openbox game; do
        if [ -s "$tmp/$log.log" ]; then
            sed "s/^/$log: /" "$tmp/$log.log" >&2
        fi
    done
    exit 1
}

# until SECONDS DESCRIPTION COMMAND...: runs COMMAND until it succeeds, or fails the test.
until_true() {
    local deadline=$((SECONDS + $1)) what=$2
    shift 2
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for: $what"
        sleep 0.05
    done
}

# start_xvfb WIDTHxHEIGHT: a server on the first free display, and a desktop's settings and
# runtime folders of its own.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    until_true 20 "Xvfb to start" test -s "$tmp/display"
    export DISPLAY=":$(head -n 1 "$tmp/display")"
    export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
}

# start_x WIDTHxHEIGHT: the same server, with openbox managing it.
start_x() {
    start_xvfb "$1"
    openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
    openbox_pid=$!
    until_true 20 "openbox to manage the screen" window_manager_ready
}

window_manager_ready() {
    kill -0 "$openbox_pid" 2>/dev/null || fail "openbox ended at start-up"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# start_game BINARY: the game in an empty working directory but for the pupil Zoe at level 1;
# sets $main to its main window.
start_game() {
    pupil_file="$tmp/work/Eleves/BoulesKOVA1/Zoe"
    mkdir -p "$(dirname "$pupil_file")"
    new_pupil_file "$pupil_file"
    launch_game "$1"
}

# launch_game BINARY [SECONDS]: the game in the working directory $work, empty unless the
# caller put files there, with the arguments in $game_args; waits SECONDS (30) for its main
# window and sets $main to it.
launch_game() {
    local game
    game=$(realpath "$1")
    work="$tmp/work"
    mkdir -p "$work"
    # In the sanitized build a leak at exit makes the game's status non-zero, which the tests
    # check; what the system's libraries keep until the end is not the game's.
    (cd "$work" && LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0" \
        exec env "${game_env[@]}" "$game" "${game_args[@]}") >"$tmp/game.log" 2>&1 &
    game_pid=$!
    until_true "${2:-30}" "the main window" main_window_found
}

# new_pupil_file FILE: a pupil's file as registering writes it, at level 1 with no result.
new_pupil_file() {
    printf 'Ton niveau :\r\n1\r\nTes résultats :\r\n' >"$1"
}

main_window_found() {
    game_ended && fail "the game ended at start-up"
    main=$(shown_window '^PERLIMPIN$')
    [ -n "$main" ]
}

# shown_window TITLE_REGEX: the first shown window of the program under test with that title.
shown_window() {
    xdotool search --all --pid "$game_pid" --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

# geometry WINDOW: "left top width height" on the screen, then "mapped" or "unmapped".
geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF }
        /Map State:/ { m = ($NF == "IsViewable") ? "mapped" : "unmapped" }
        END { print x, y, w, h, m }'
}

game_ended() {
    local state
    state=$(ps -o stat= -p "$game_pid" 2>/dev/null || true)
    [ -z "$state" ] || [ "${state:0:1}" = Z ]
}

# The game must end by itself, through its event loop, with status 0: neither killed by a
# signal nor stopped by the sanitizers at exit.
expect_game_ends_well() {
    expect_game_ends_with 0
}

expect_game_ends_with() {  # STATUS [SECONDS]
    local status=0
    until_true "${2:-15}" "the game to end" game_ended
    wait "$game_pid" || status=$?
    game_pid=""
    [ $status = "$1" ] || fail "the game ended with status $status, not $1"
}

has_geometry() {  # WINDOW "left top width height mapped"
    [ "$(geometry "$1")" = "$2" ]
}

title_matches() {  # WINDOW REGEX
    xdotool getwindowname "$1" | grep -Eq "$2"
}

# pixels WINDOW|root X Y [X Y...]: the colours as RRGGBB, on one line, from one snapshot; the
# coordinates are the window's own.
pixels() {
    local source=$1 format=""
    shift
    while [ $# -gt 0 ]; do
        format+="%[hex:p{$1,$2}] "
        shift 2
    done
    import -window "$source" "$tmp/shot.miff"
    convert "$tmp/shot.miff" -depth 8 -format "${format% }" info:
}

pixel_is() {  # WINDOW|root X Y RRGGBB
    [ "$(pixels "$1" "$2" "$3")" = "$4" ]
}

# read_abacus: sets $shown, the number on the abacus of kind 1 in the main window ($main):
# the run of beads from the violet stop, bead j's centre standing at 55 + 46 j when active.
read_abacus() {
    local colours colour r g b
    colours=($(pixels "$main" 101 290 147 290 193 290 239 290 285 290 331 290))
    shown=0
    for colour in "${colours[@]}"; do
        r=$((16#${colour:0:2})) g=$((16#${colour:2:2})) b=$((16#${colour:4:2}))
        if ! { [ $b -gt 150 ] && [ $r -lt 120 ]; } && ! { [ $r -gt 150 ] && [ $g -lt 100 ]; }; then
            break
        fi
        shown=$((shown + 1))
    done
    [ $shown -gt 0 ]
}

# Places in the main window: the client area lies below the 20-pixel menu bar.
click_client() {  # X Y
    xdotool mousemove --window "$main" "$1" $(($2 + 20)) click 1
}
