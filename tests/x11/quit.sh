#!/usr/bin/env bash
# "Quitter" ends the game at once, as the pupil sees it: the real game under openbox, Zoe
# plays a series at level 1 with one right answer, then
#   end-panel  once the series is over and "C'est fini pour cette fois." answered, the end
#              panel's "Quitter" is clicked;
#   menu       mid-series, "Fichier" then "Quitter" in the menu.
# With "voix", the game has its voice on, through a PulseAudio server of the test's own, and
# the end panel's "Quitter" is clicked while the voice speaks (skipped, saying why, where no
# server can start).
# Either way the window is gone within 0.3 s of the click, the game ended with status 0
# within 1 s, and Zoe's file holds the series. The click is timed from the button's release,
# where a button acts, not from the start of a command that sleeps after it. Prints the times
# with "closed in".
# Usage: quit.sh end-panel|menu BOULIER [voix]
set -euo pipefail
ending=$1
voice=${3:-}
. "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

limit_ms=300
# The game itself may take longer to end once its window is gone, the sanitizers' check of its
# memory at exit included, but far less than the second and more of a close that waits.
end_limit_ms=1000
start_x 1024x768
if [ "$voice" = voix ]; then
    . "$(dirname "${BASH_SOURCE[0]}")/pulse_session.sh"
    trap 'stop_sound; cleanup' EXIT
    # No teacher's recording of the account's: the built-in phrases are said.
    export XDG_DATA_HOME="$tmp/data" XDG_CONFIG_DIRS="$tmp/xdg"
    start_pulse
    game_args=(--voix)
fi
start_game "$2"

frame=(13 117)  # a corner of Shape1, the answer signal
end_panel=(300 25)  # inside the end panel, above its buttons
quitter=(458 439)   # the end panel's "Quitter"

box_found() {
    box=$(xdotool search --all --pid "$game_pid" --onlyvisible --name '^boulier$' 2>/dev/null |
        head -n 1)
    [ -n "$box" ]
}

# The window's end as the X server has it, polled from just before the click: the time goes
# to $tmp/window_gone.
watch_window() {
    while xwininfo -id "$main" >/dev/null 2>&1; do :; done
    echo "$EPOCHREALTIME" >"$tmp/window_gone"
}

# Whether the game has ended, from /proc alone, so that the wait is measured to a few
# milliseconds rather than to the time a command takes to start.
gone() {
    local state=""
    [ -r "/proc/$game_pid/stat" ] || return 0
    read -r _ _ state _ <"/proc/$game_pid/stat" 2>/dev/null || return 0
    [ "$state" = Z ]
}

click_client 145 390
xdotool key ctrl+a type --delay 40 Zoe
until_true 10 "Zoe's file to load" title_matches "$main" 'Tu es Zoe et tu joues au niveau 1\.$'
click_client 191 481
until_true 10 "the ready screen" title_matches "$main" '^ Titre\. Tu es Zoe'
click_client 431 270
until_true 10 "a number on the abacus" read_abacus
xdotool type "$shown"
until_true 5 "the frame to turn lime for $shown" pixel_is "$main" "${frame[0]}" $((frame[1] + 20)) 00FF00
xdotool key Return

case $ending in
    end-panel)
        # The series lasts 50 s at level 1; then the box, answered with its default button.
        until_true 70 "the box at the end of the series" box_found
        xdotool windowactivate "$box"
        until_true 5 "the box to be active" test "$(xdotool getactivewindow)" = "$box"
        [ "$voice" != voix ] || answered=$(recorded)
        xdotool key Return
        until_true 10 "the end panel" pixel_is "$main" "${end_panel[0]}" $((end_panel[1] + 20)) 30AA00
        if [ "$voice" = voix ]; then
            until_true 10 "the voice to speak on the end panel" heard_from "$answered"
        fi
        xdotool mousemove --window "$main" "${quitter[0]}" $((quitter[1] + 20)) mousedown 1
        watch_window &
        clicked=$EPOCHREALTIME
        xdotool mouseup 1
        ;;
    menu)
        click_client 30 -10
        until_true 5 "the menu" test -n "$(xdotool search --all --pid "$game_pid" --onlyvisible \
            --class boulier 2>/dev/null | grep -vx "$main" | head -n 1)"
        # "Quitter" is the last item of "Fichier".
        xdotool key Up
        watch_window &
        clicked=$EPOCHREALTIME
        xdotool key Return
        ;;
    *)
        fail "no such ending: $ending"
        ;;
esac

deadline=$((SECONDS + 10))
until gone; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the game did not end within 10 s of \"Quitter\""
    sleep 0.005
done
ended=$EPOCHREALTIME
until_true 5 "the window's end to be seen" test -s "$tmp/window_gone"
window_gone=$(cat "$tmp/window_gone")
closed=$(awk -v a="$clicked" -v b="$window_gone" 'BEGIN { printf "%d", (b - a) * 1000 }')
elapsed=$(awk -v a="$clicked" -v b="$ended" 'BEGIN { printf "%d", (b - a) * 1000 }')
echo "closed in: $closed ms (the window), $elapsed ms (the game)"
expect_game_ends_well
[ "$closed" -le $limit_ms ] ||
    fail "\"Quitter\" took $closed ms to close the window, above $limit_ms ms"
[ "$elapsed" -le $end_limit_ms ] ||
    fail "\"Quitter\" took $elapsed ms to end the game, above $end_limit_ms ms"
grep -Eq ' -> Niveau 1\. Nombres 0 à 5 : 1 point\(s\)\.'$'\r''$' "$pupil_file" ||
    fail "Zoe's file does not hold the series: $(cat -A "$pupil_file")"
echo "ok: $ending"
