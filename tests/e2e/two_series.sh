#!/usr/bin/env bash
# A new pupil registers, passes a reading series at level 1, then builds numbers at level 2,
# in the real program under Xvfb with a window manager. Every input comes from outside the
# process (XTEST, through xdotool) and every number is read from the screen's pixels, as a
# child would. Afterwards the pupil's file must hold exactly the lines the series give.
# Usage: two_series.sh BOULIER SCREEN_READER
set -euo pipefail

game=$(realpath "$1")
reader=$(realpath "$2")
pupil=Lucie
answering=42 # seconds of a 50-second series: the last answer is seen scored before the end
work=$(mktemp -d)
xvfb_pid='' wm_pid='' game_pid=''

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

stop() { # ends one process started here and waits for it
    if [ -n "$1" ]; then
        kill "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}

cleanup() {
    local status=$?
    if [ $status -ne 0 ] && [ -n "${DISPLAY:-}" ]; then
        if import -window root "$PWD/two_series-failure.png" 2>/dev/null; then
            echo "the screen at the failure: $PWD/two_series-failure.png" >&2
        fi
        sed 's/^/game: /' "$work/game.log" >&2 || true
    fi
    stop "$game_pid"
    stop "$wm_pid"
    stop "$xvfb_pid"
    rm -rf "$work"
    exit $status
}
trap cleanup EXIT

poll() { # seconds, what is awaited, command...: runs the command until it succeeds
    local seconds=$1 what=$2
    local deadline=$((SECONDS + seconds))
    shift 2
    until "$@"; do
        if ((SECONDS >= deadline)); then
            fail "no $what within $seconds s"
        fi
        sleep 0.1
    done
}

export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" ASAN_OPTIONS=detect_leaks=0
mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"

# The figures of the building activity are told by comparing them with the same figures
# drawn by ImageMagick, in the face that stands in for the layout's "Arial".
refs="$work/figures"
mkdir "$refs"
font=$(fc-match -f '%{file}' 'Liberation Sans:bold')
for d in 1 2 3 4 5; do
    convert -size 100x130 xc:white -font "$font" -pointsize 96 -fill black \
        -annotate +10+105 "$d" -depth 8 "$refs/$d.pgm"
done

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
poll 30 "X server" test -s "$work/display"
display=$(head -n 1 "$work/display")
export DISPLAY=":$display"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
poll 30 "window manager" wm_ready

today=$(date +%d/%m/%Y)
mkdir "$work/play"
(cd "$work/play" && exec env LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 "$game") >"$work/game.log" 2>&1 &
game_pid=$!

# The main window is the game's 1010 x 641 one; its client area starts below the 20-pixel
# menu bar. Its place is read from the X server, then confirmed by the entry panel's colour.
window='' left=0 top=0 geometry=''
main_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
        eval "$geometry"
        if [ "$WIDTH" = 1010 ] && [ "$HEIGHT" = 641 ]; then
            window=$id left=$X top=$((Y + 20))
            return 0
        fi
    done
    return 1
}
look() { "$reader" "$left" "$top" "$@"; }
entry_shown() { main_window && look 1 colour 60 440 DDDDFF 2>/dev/null; }
poll 90 "entry screen" entry_shown
echo "main window at $left,$((top - 20)) on display $DISPLAY"

click() { # x, y in the client area
    xdotool mousemove --sync $((left + $1)) $((top + $2)) click 1
}
rest_pointer() { # on the bare window colour, away from the beads' tooltips
    xdotool mousemove --sync $((left + 700)) $((top + 560))
}

# A box of the game other than the main window; tooltips are far smaller.
box=''
message_box() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
        eval "$geometry"
        if [ "$id" != "$window" ] && [ "$WIDTH" -ge 150 ]; then
            box=$id
            return 0
        fi
    done
    return 1
}

# The 100th tick ends the series with a message box; OK leads to the end panel.
end_of_series() {
    poll 120 "end-of-series message" message_box
    xdotool windowactivate --sync "$box" key Return
    look 30 colour 280 15 30AA00 || fail "no end panel"
}

# Registering: a double click empties the name field, "Inscrire" writes the pupil's file.
xdotool mousemove --sync $((left + 185)) $((top + 172)) click --repeat 2 --delay 80 1
xdotool type --delay 50 "$pupil"
click 185 222
file="$work/play/Eleves/BoulesKOVA1/$pupil"
poll 30 "file for the new pupil" test -f "$file"

# Choosing: the name typed in the player box loads the pupil and enables "Jouer".
click 150 386
xdotool key ctrl+a
xdotool type --delay 50 "$pupil"
look 30 dark 133 431 109 92 || fail "\"Jouer\" was not enabled"
click 187 477
look 30 colour 340 320 0000FF || fail "no \"Commencer\" button"

# Level 1, "lire": count the active beads, type the count and Return. A right answer brings a
# different number half a second later; a wrong one turns the answer box red.
start=$SECONDS
click 431 270
rest_pointer
shown=0 answered=0 reading=0
while :; do
    shown=$(look 30 beads "$shown") || fail "no new number of beads after $reading points"
    reading=$((reading + answered))
    if ((SECONDS - start >= answering)); then
        break
    fi
    xdotool type --delay 30 "$shown"
    xdotool key Return
    answered=1
done
echo "reading series: $reading points"
end_of_series
((reading >= 10)) || fail "$reading points in the reading series; 10 pass to level 2"

# "Continuer" prepares level 2, "representer": the number is written in figures; clicking
# bead n puts beads 1 to n against the stop, and the thumb hands the abacus in.
click 450 74
look 30 colour 340 320 0000FF || fail "no \"Commencer\" button after \"Continuer\""
start=$SECONDS
click 431 270
shown=0 answered=0 building=0
while :; do
    shown=$(look 30 digit "$shown" "$refs") || fail "no new figure after $building points"
    building=$((building + answered))
    if ((SECONDS - start >= answering)); then
        break
    fi
    click $((257 + 46 * shown + 24)) 270
    click 424 400
    rest_pointer
    answered=1
done
echo "building series: $building points"
end_of_series

# Alt+F4 asks the window manager to close the main window; the game then ends by itself.
xdotool windowactivate --sync "$window" key alt+F4
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
poll 60 "end of the game after Alt+F4" game_ended
status=0
wait "$game_pid" || status=$?
game_pid=''
((status == 0)) || fail "the game ended with status $status"

# The file, byte for byte; each result line starts with the day it was written.
level=$((building >= 10 ? 3 : 2))
dates=()
for line in 4 5; do
    date=$(sed -n "${line}p" "$file" | cut -c 1-10)
    if [ "$date" != "$today" ] && [ "$date" != "$(date +%d/%m/%Y)" ]; then
        od -c "$file" >&2
        fail "line $line does not start with today's date"
    fi
    dates+=("$date")
done
printf 'Ton niveau :\r\n%d\r\nTes résultats :\r\n' "$level" >"$work/expected"
printf '%s -> Niveau 1. Nombres 0 à 5 : %d point(s).\r\n' "${dates[0]}" "$reading" \
    >>"$work/expected"
printf '%s -> Niveau 2. Nombres 0 à 5 : %d point(s).\r\n' "${dates[1]}" "$building" \
    >>"$work/expected"
if ! cmp "$work/expected" "$file"; then
    diff <(od -c "$work/expected") <(od -c "$file") >&2 || true
    fail "the pupil's file differs from what the two series give"
fi
echo "the pupil's file holds level $level and both series' lines"
