#!/usr/bin/env bash
# The full-screen backdrop on a real X server under openbox: "Fond plein écran" covers the
# screen in deep purple in front of the main window; "Clic !" brings the main window to the
# top-left corner in front of it, also from minimised; "Normal" hides it.
# Usage: backdrop.sh WIDTHxHEIGHT BUTTON_LEFT BUTTON_TOP BOULIER
set -euo pipefail
size=$1 button_left=$2 button_top=$3
width=${size%x*} height=${size#*x}
. "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

purple=80008A
entry_panel=DDDDFF  # the main window's entry screen at (200, 320) of the window
black=000000        # the bare screen

start_x "$size"
start_game "$4"

# The menu "Fichier" holds "Niveau précédent", "Niveau suivant", "Changer de joueur",
# "Affichage" with "Fond plein écran" and "Normal", then "Quitter".
fichier_menu() {  # KEYS...
    xdotool mousemove --window "$main" 30 10 click 1
    xdotool key "$@" Return
}
display_menu() {  # 1 or 2: the item of "Affichage"
    if [ "$1" = 1 ]; then
        fichier_menu Down Down Down Down Right
    else
        fichier_menu Down Down Down Down Right Down
    fi
}

backdrop_found() {
    backdrop=$(xdotool search --all --pid "$game_pid" --onlyvisible --name '^Form2$' 2>/dev/null |
        head -n 1)
    [ -n "$backdrop" ]
}

main_in_front_at_origin() {
    has_geometry "$main" "0 0 1010 641 mapped" && pixel_is root 200 320 "$entry_panel"
}

clic() {
    xdotool mousemove $((button_left + 60)) $((button_top + 12)) click 1
}

display_menu 1
until_true 10 "the backdrop" backdrop_found
until_true 5 "the backdrop to cover the screen" \
    has_geometry "$backdrop" "0 0 $width $height mapped"
# In front of the main window, whose entry panel stood at (7 + 200, 63 + 320) on 1024 x 768.
until_true 5 "the backdrop in front of the main window" \
    pixel_is root $(((width - 1010) / 2 + 200)) $(((height - 641) / 2 + 320)) "$purple"

# The button is 121 x 25: its edges lie inside, the purple starts one pixel out.
read -r -a edge <<<"$(pixels root \
    $((button_left - 1)) $((button_top + 12)) $button_left $((button_top + 12)) \
    $((button_left + 120)) $((button_top + 12)) $((button_left + 121)) $((button_top + 12)) \
    $((button_left + 60)) $((button_top - 1)) $((button_left + 60)) $button_top \
    $((button_left + 60)) $((button_top + 24)) $((button_left + 60)) $((button_top + 25)))"
for i in 0 3 4 7; do
    [ "${edge[$i]}" = "$purple" ] || fail "no purple just outside the button: ${edge[*]}"
done
for i in 1 2 5 6; do
    [ "${edge[$i]}" != "$purple" ] || fail "the button is not at its place: ${edge[*]}"
done

clic
until_true 5 "Clic ! to bring the main window to (0, 0) in front" main_in_front_at_origin

xdotool windowmove "$main" 100 100
until_true 5 "the main window to move" has_geometry "$main" "100 100 1010 641 mapped"
xdotool windowminimize "$main"
until_true 5 "the main window to be minimised" has_geometry "$main" "100 100 1010 641 unmapped"
clic
until_true 5 "Clic ! to restore the main window at (0, 0) in front" main_in_front_at_origin

display_menu 2
until_true 5 "Normal to hide the backdrop" has_geometry "$backdrop" "0 0 $width $height unmapped"
pixel_is root $((width - 4)) $((height - 4)) "$black" || fail "the screen is not bare beside the window"
has_geometry "$main" "0 0 1010 641 mapped" || fail "the main window moved: $(geometry "$main")"
# "Quitter" ends the program with the backdrop still hidden.
fichier_menu Down Down Down Down Down
expect_game_ends_well
echo "ok: the backdrop on $size"
