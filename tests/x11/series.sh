#!/usr/bin/env bash
# The real game in a real X server under openbox: Zoe chooses her name by typing it, plays a
# series at level 1 and answers right; then the series in progress is ended by openbox's
# Alt+F4 or by SIGTERM during a message box, and her file must hold the series' line.
# The failed-save endings first put a folder where her file is, so that the file cannot be
# replaced by anyone, root included: Alt+F4 then opens the error box, whose "Continuer" keeps
# the window open until the folder is gone and Alt+F4 records the series, and whose "Quitter
# le programme" ends the game without recording, saying on standard error which series was lost;
# SIGTERM ends the game with no box and says the same.
# The during-write endings hold the closing's write in its fsync (SLOW_FSYNC, preloaded) and
# send the signal there; in sigterm-then-more-during-write SIGTERM itself ends the series, and
# SIGHUP and SIGINT arrive during its write. The series must be recorded once, nothing torn, no
# temporary file left, and the game end well.
# Usage: series.sh alt-f4|sigterm|failed-save-continue|failed-save-quit|failed-save-sigterm
#        BOULIER
#        series.sh during-write-sigterm|during-write-sighup|during-write-sigint|
#        sigterm-then-more-during-write BOULIER SLOW_FSYNC
set -euo pipefail
ending=$1
. "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

start_x 1024x768
held="$tmp/fsync-en-cours"
case $ending in
    during-write-* | sigterm-then-more-during-write)
        game_env=("LD_PRELOAD=$(realpath "$3")"
            "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
            "BOULIER_FSYNC_EN_COURS=$held" "BOULIER_FSYNC_REPRISE=$tmp/fsync-reprise")
        ;;
esac
start_game "$2"
has_geometry "$main" "7 63 1010 641 mapped" ||
    fail "the main window is not centred: $(geometry "$main")"

# Places in the client area, from the window's layout.
combo_text=(145 390)
jouer=(191 481)
commencer=(431 270)
verifier=(933 541)
frame=(13 117)     # a corner of Shape1, the answer signal
gauge_x=933        # the middle column of the gauge, 418 pixels high from the top
gauge_top=77

frame_is() {
    pixel_is "$main" "${frame[0]}" $((frame[1] + 20)) "$1"
}

answer_right() {
    until_true 10 "a number on the abacus" read_abacus
    xdotool type "$shown"
    until_true 5 "the frame to turn lime for $shown" frame_is 00FF00
    xdotool key Return
    # The next number comes after the pause that follows a right answer.
    until_true 5 "the next number" frame_is FFFFFF
}

gauge_fill() {
    import -window "$main" "$tmp/shot.miff"
    convert "$tmp/shot.miff" -crop "1x418+$gauge_x+$((gauge_top + 20))" +repage -depth 8 txt:- |
        grep -ci '#00FF00' || true
}

gauge_above() {
    [ "$(gauge_fill)" -gt "$1" ]
}

box_found() {
    box=$(xdotool search --all --pid "$game_pid" --onlyvisible --name '^boulier$' 2>/dev/null |
        head -n 1)
    [ -n "$box" ]
}

main_active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]
}

box_gone() {
    ! box_found
}

close_with_alt_f4() {
    xdotool windowactivate "$main"
    until_true 5 "the main window to be active" main_active
    xdotool key alt+F4
}

# The error box that the failed recording opens, focused.
expect_error_box() {
    until_true 10 "the error box" box_found
    xdotool windowactivate "$box"
    until_true 5 "the error box to be active" test "$(xdotool getactivewindow)" = "$box"
}

expect_still_a_folder() {
    [ -d "$pupil_file" ] || fail "Zoe's folder was replaced"
}

# The file after the series: the level stays 1 below 10 points, one line for the series.
expect_recorded() {  # POINTS
    local crlf lines
    crlf=$(tr -cd '\r' <"$pupil_file" | wc -c)
    lines=$(wc -l <"$pupil_file")
    [ "$crlf" = "$lines" ] || fail "not every line ends in CR LF: $(od -c "$pupil_file")"
    mapfile -t line < <(tr -d '\r' <"$pupil_file")
    [ ${#line[@]} = 4 ] && [ "${line[0]}" = "Ton niveau :" ] && [ "${line[1]}" = 1 ] &&
        [ "${line[2]}" = "Tes résultats :" ] &&
        [[ "${line[3]}" =~ ^.+\ -\>\ Niveau\ 1\.\ Nombres\ 0\ à\ 5\ :\ $1\ point\(s\)\.$ ]] ||
        fail "Zoe's file does not hold the series with $1 point(s): $(cat -A "$pupil_file")"
}

click_client "${combo_text[@]}"
xdotool key ctrl+a type --delay 40 Zoe
until_true 10 "Zoe's file to load" title_matches "$main" 'Tu es Zoe et tu joues au niveau 1\.$'
click_client "${jouer[@]}"
until_true 10 "the ready screen" title_matches "$main" '^ Titre\. Tu es Zoe'

case $ending in
    alt-f4)
        click_client "${commencer[@]}"
        answer_right
        answer_right
        close_with_alt_f4
        points=2
        ;;
    sigterm)
        # The Enter key clicks "Commencer" while it is shown.
        xdotool key Return
        answer_right
        # "Vérifier" on an empty answer opens a modal box, under which the clock goes on.
        click_client "${verifier[@]}"
        until_true 10 "the message box" box_found
        xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL ||
            fail "the message box is not modal: $(xprop -id "$box" _NET_WM_STATE)"
        filled=$(gauge_fill)
        until_true 5 "the gauge to grow under the box (from $filled pixels)" gauge_above "$filled"
        kill -TERM "$game_pid"
        points=1
        ;;
    during-write-* | sigterm-then-more-during-write)
        click_client "${commencer[@]}"
        answer_right
        answer_right
        if [ "$ending" = sigterm-then-more-during-write ]; then
            kill -TERM "$game_pid"
            signals=(HUP INT)
        else
            close_with_alt_f4
            signal=${ending#during-write-sig}
            signals=("${signal^^}")
        fi
        until_true 10 "the write to reach its fsync" test -e "$held"
        for signal in "${signals[@]}"; do
            kill -s "$signal" "$game_pid"
        done
        touch "$tmp/fsync-reprise"
        expect_game_ends_well
        expect_recorded 2
        left=$(ls -A "$(dirname "$pupil_file")" | grep -vx -e Zoe -e '\.~boulier-verrou\.tmp' || true)
        [ -z "$left" ] || fail "the write left behind: $left"
        echo "ok: ${signals[*]} during the write: the series recorded once, nothing left"
        exit 0
        ;;
    failed-save-*)
        click_client "${commencer[@]}"
        answer_right
        answer_right
        rm "$pupil_file"
        mkdir "$pupil_file"
        points=2
        case $ending in
            failed-save-continue)
                close_with_alt_f4
                expect_error_box
                # Its default button is "Continuer".
                xdotool key Return
                until_true 10 "the error box to close" box_gone
                game_ended && fail "the game ended after Continuer"
                has_geometry "$main" "7 63 1010 641 mapped" ||
                    fail "the main window did not stay open: $(geometry "$main")"
                rmdir "$pupil_file"
                new_pupil_file "$pupil_file"
                close_with_alt_f4
                ;;
            failed-save-quit)
                close_with_alt_f4
                expect_error_box
                # From "Continuer" to "Quitter le programme".
                xdotool key Tab space
                expect_game_ends_with 1
                expect_still_a_folder
                # Standard error keeps the series that was not recorded.
                lost="^La série de Zoe n'a pas été enregistrée : .+ -> Niveau 1\. "
                lost+="Nombres 0 à 5 : 2 point\(s\)\.$"
                grep -qE "$lost" "$tmp/game.log" ||
                    fail "standard error does not name the lost series: $(cat "$tmp/game.log")"
                echo "ok: $ending ended the game without recording, the line on standard error"
                exit 0
                ;;
            failed-save-sigterm)
                kill -TERM "$game_pid"
                expect_game_ends_well
                expect_still_a_folder
                # No box held the end back; standard error names Zoe and gives the line.
                lost="^La série de Zoe n'a pas été enregistrée : .+ -> Niveau 1\. "
                lost+="Nombres 0 à 5 : 2 point\(s\)\.$"
                grep -qE "$lost" "$tmp/game.log" ||
                    fail "standard error does not name the lost series: $(cat "$tmp/game.log")"
                echo "ok: $ending named the lost series on standard error"
                exit 0
                ;;
        esac
        ;;
    *)
        fail "no such ending: $ending"
        ;;
esac

expect_game_ends_well
expect_recorded $points
echo "ok: $ending recorded the series with $points point(s)"
