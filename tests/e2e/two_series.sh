#!/usr/bin/env bash
# A new pupil registers, passes a reading series at level 1, then builds numbers at level 2,
# in the real program under Xvfb with a window manager. Every input comes from outside the
# process (XTEST, through xdotool) and every number is read from the screen's pixels, as a
# child would. Afterwards the pupil's file must hold exactly the lines the series give.
# Usage: two_series.sh BOULIER SCREEN_READER
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/../x11/x11_session.sh"

reader=$(realpath "$2")
pupil=Lucie
answering=42 # seconds of a 50-second series: the last answer is seen scored before the end

export HOME="$tmp/home" ASAN_OPTIONS=detect_leaks=0
mkdir -m 700 "$HOME"

# The figures of the building activity are told by comparing them with the same figures
# drawn by ImageMagick, in the face that stands in for the layout's "Arial".
refs="$tmp/figures"
mkdir "$refs"
font=$(fc-match -f '%{file}' 'Liberation Sans:bold')
for d in 1 2 3 4 5; do
    convert -size 100x130 xc:white -font "$font" -pointsize 96 -fill black \
        -annotate +10+105 "$d" -depth 8 "$refs/$d.pgm"
done

start_x 1024x768
today=$(date +%d/%m/%Y)
LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 launch_game "$1" 90

# The main window is the game's 1010 x 641 one; its client area starts below the 20-pixel
# menu bar. Its place is read from the X server, then confirmed by the entry panel's colour.
read -r left top main_width main_height _ <<<"$(geometry "$main")"
[ "${main_width}x$main_height" = 1010x641 ] ||
    fail "the main window is ${main_width}x$main_height, not 1010x641"
top=$((top + 20))
look() { "$reader" "$left" "$top" "$@"; }
entry_shown() { look 1 colour 60 440 DDDDFF 2>/dev/null; }
until_true 90 "the entry screen" entry_shown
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
    local id geometry
    for id in $(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
        eval "$geometry"
        if [ "$id" != "$main" ] && [ "$WIDTH" -ge 150 ]; then
            box=$id
            return 0
        fi
    done
    return 1
}

# The 100th tick ends the series with a message box; OK leads to the end panel.
end_of_series() {
    until_true 120 "the end-of-series message" message_box
    xdotool windowactivate --sync "$box" key Return
    look 30 colour 280 15 30AA00 || fail "no end panel"
}

# Registering: a double click empties the name field, "Inscrire" writes the pupil's file.
xdotool mousemove --sync $((left + 185)) $((top + 172)) click --repeat 2 --delay 80 1
xdotool type --delay 50 "$pupil"
click 185 222
file="$work/Eleves/BoulesKOVA1/$pupil"
until_true 30 "the file of the new pupil" test -f "$file"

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
xdotool windowactivate --sync "$main" key alt+F4
expect_game_ends_with 0 60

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
printf 'Ton niveau :\r\n%d\r\nTes résultats :\r\n' "$level" >"$tmp/expected"
printf '%s -> Niveau 1. Nombres 0 à 5 : %d point(s).\r\n' "${dates[0]}" "$reading" \
    >>"$tmp/expected"
printf '%s -> Niveau 2. Nombres 0 à 5 : %d point(s).\r\n' "${dates[1]}" "$building" \
    >>"$tmp/expected"
if ! cmp "$tmp/expected" "$file"; then
    diff <(od -c "$tmp/expected") <(od -c "$file") >&2 || true
    fail "the pupil's file differs from what the two series give"
fi
echo "the pupil's file holds level $level and both series' lines"
