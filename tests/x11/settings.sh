#!/usr/bin/env bash
# The settings as the game reads them at start-up, in the real game under openbox:
#   pipe     a named pipe in place of the account's boulier.conf: the window appears all the
#            same, the pipe is taken as absent and said once on standard error;
#   unknown  a misspelt option, and a voice setting that is neither oui nor non: each said
#            once on standard error, in French, and the game goes on; Qt's own options are
#            Qt's, never said.
# Usage: settings.sh pipe|unknown BOULIER
set -euo pipefail
mode=$1
. "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

export XDG_CONFIG_DIRS="$tmp/xdg"
start_x 1024x768
mkdir -p "$XDG_CONFIG_HOME"
conf="$XDG_CONFIG_HOME/boulier.conf"

# expect_said_once TEXT: TEXT is one whole line of standard error, once.
expect_said_once() {
    local count
    count=$(grep -cxF "$1" "$tmp/game.log" || true)
    [ "$count" = 1 ] || fail "standard error says \"$1\" $count times: $(cat "$tmp/game.log")"
}

case $mode in
    pipe)
        mkfifo "$conf"
        pupil_file="$tmp/work/Eleves/BoulesKOVA1/Zoe"
        mkdir -p "$(dirname "$pupil_file")"
        new_pupil_file "$pupil_file"
        launch_game "$2" 20
        expect_said_once "$conf n'est pas un fichier ordinaire ; le jeu fait comme s'il n'existait pas."
        [ -p "$conf" ] || fail "the pipe was replaced"
        ;;
    unknown)
        printf '# la classe de Mme Martin\n\nvoix=peut-etre\n' >"$conf"
        game_args=(--voice -style Fusion -name boulier)
        start_game "$2"
        expect_said_once "boulier : « --voice » n'est pas compris ; le jeu ne connaît que --voix et --sans-voix."
        expect_said_once "$conf, ligne 3 : « peut-etre » n'est ni oui ni non ; la ligne est passée."
        ;;
    *)
        fail "no such mode: $mode"
        ;;
esac

# The window gets the logo as its icon, given once it has been painted.
window_has_icon() {
    xprop -id "$main" _NET_WM_ICON 2>/dev/null | grep -q 'Icon ('
}
until_true 10 "the window's icon" window_has_icon

# The game goes on: it answers, and ends well when its window is closed.
click_client 145 390
xdotool key ctrl+a type --delay 40 Zoe
until_true 10 "Zoe's file to load" title_matches "$main" 'Tu es Zoe et tu joues au niveau 1\.$'
xdotool windowactivate "$main"
until_true 5 "the main window to be active" test "$(xdotool getactivewindow)" = "$main"
xdotool key alt+F4
expect_game_ends_well
lines=$(grep -cv '^$' "$tmp/game.log" || true)
expected=$([ "$mode" = pipe ] && echo 1 || echo 2)
[ "$lines" = "$expected" ] ||
    fail "standard error holds $lines lines, not $expected: $(cat "$tmp/game.log")"
echo "ok: $mode"
