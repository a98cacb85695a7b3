#!/usr/bin/env bash
# boulier-suivi on the 1366 x 768 screen of many school laptops, in a real X server under
# openbox: the window takes the whole screen, frame and status bar included, and a pupil file
# ending in 4,096 NUL bytes (what a power cut leaves) makes it no wider than a plain class
# does. Then the window's tests that measure the columns run on this server too: every column
# read in full without scrolling sideways, with the fonts and the frame of a real desktop; and
# the tests of Qt's dialogs in French read every text of the real print dialog and preview;
# and the families' sheets are chosen and written, and two periods compared, in the real window;
# and the class is managed from the window's menu, through its real dialogs.
# Usage: suivi_ecran.sh BOULIER_SUIVI SUIVI_FENETRE_TEST SUIVI_TRADUCTIONS_TEST SUIVI_GESTION_TEST
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"
suivi=$(realpath "$1")
fenetre_test=$(realpath "$2")
traductions_test=$(realpath "$3")
gestion_test=$(realpath "$4")
largeur=1366 hauteur=768

start_x "${largeur}x${hauteur}"

# ouvrir FOLDER: boulier-suivi on FOLDER; sets $fenetre once the window manager has placed it.
ouvrir() {
    (LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0" \
        exec "$suivi" "$1") >"$tmp/game.log" 2>&1 &
    game_pid=$!
    until_true 30 "the window" fenetre_trouvee
    until_true 10 "the window to settle" fenetre_posee
}

fenetre_trouvee() {
    game_ended && fail "boulier-suivi ended at start-up"
    fenetre=$(shown_window '^Suivi des élèves')
    [ -n "$fenetre" ]
}

fenetre_posee() {
    local avant
    avant=$(geometry "$fenetre")
    sleep 0.5
    [ "${avant##* }" = mapped ] && [ "$(geometry "$fenetre")" = "$avant" ]
}

# sur_l_ecran: the client area and the frame the window manager drew around it on the screen.
sur_l_ecran() {
    local x y w h etat gauche droite haut bas
    read -r x y w h etat <<<"$(geometry "$fenetre")"
    read -r gauche droite haut bas <<<"$(xprop -id "$fenetre" _NET_FRAME_EXTENTS |
        sed 's/.*= //; s/,/ /g')"
    [ $((x - gauche)) -ge 0 ] && [ $((y - haut)) -ge 0 ] &&
        [ $((x + w + droite)) -le $largeur ] && [ $((y + h + bas)) -le $hauteur ] ||
        fail "the window leaves the screen: $x $y $w $h, frame $gauche $droite $haut $bas"
    [ $((w + gauche + droite)) -ge $((largeur - 2)) ] &&
        [ $((h + haut + bas)) -ge $((hauteur - 2)) ] ||
        fail "the window leaves the screen unused: $w x $h, frame $gauche $droite $haut $bas"
    echo "$w"
}

fermer() {
    xdotool windowactivate --sync "$fenetre" key ctrl+q
    expect_game_ends_well
}

mkdir -p "$tmp/simple" "$tmp/coupure"
printf 'Ton niveau :\r\n2\r\nTes résultats :\r\n05/03/2026 -> Niveau 1. Nombres 0 à 5 : 11 point(s).\r\n' \
    >"$tmp/simple/Arthur"
cp "$tmp/simple/Arthur" "$tmp/coupure/Arthur"
# First in name order, so chosen as the window opens, its unreadable line shown under the chart.
{
    printf 'Ton niveau :\r\n1\r\nTes résultats :\r\n'
    head -c 4096 /dev/zero
} >"$tmp/coupure/Aline"

ouvrir "$tmp/simple"
largeur_simple=$(sur_l_ecran)
fermer

ouvrir "$tmp/coupure"
largeur_coupure=$(sur_l_ecran)
[ "$largeur_coupure" = "$largeur_simple" ] ||
    fail "the file of a power cut widened the window from $largeur_simple to $largeur_coupure"
fermer

# The window's own tests of the screen, on this X server and its window manager.
QT_QPA_PLATFORM=xcb LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0" \
    "$fenetre_test" theWindowFitsA1366By768Screen theWindowUsesTheScreenAndEveryColumnReadsInFull \
    aLongNameWrapsAndLeavesEveryColumnInView \
    theFamiliesSheetsAreWrittenForThePupilsChosenIntoTheFolderChosen \
    twoPeriodsSideBySideGiveEachPupilsAndTheClasssFigures \
    >"$tmp/fenetre_test.log" 2>&1 || { cat "$tmp/fenetre_test.log" >&2; fail "the window's tests failed"; }
QT_QPA_PLATFORM=xcb LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0" \
    "$traductions_test" >"$tmp/traductions_test.log" 2>&1 ||
    { cat "$tmp/traductions_test.log" >&2; fail "the tests of Qt's dialogs in French failed"; }
QT_QPA_PLATFORM=xcb LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0" \
    "$gestion_test" >"$tmp/gestion_test.log" 2>&1 ||
    { cat "$tmp/gestion_test.log" >&2; fail "the tests of the class's management failed"; }
echo "ok: boulier-suivi on ${largeur}x${hauteur}, $largeur_simple pixels wide either way, every column read"
