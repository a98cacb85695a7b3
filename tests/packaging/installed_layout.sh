#!/bin/sh
# Installs the build into a scratch folder, checks that every file lands where a desktop looks
# for it, then starts the installed game through its launcher and sees it make the pupils'
# folder in the user's data folder.
# Arguments: build folder, install prefix, application id.
set -eu
build=$1
prefix=$2
id=$3

scratch=$(mktemp -d)
game_pid=
cleanup() {
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

root=$scratch/root
DESTDIR=$root cmake --install "$build" >/dev/null
top=$root$prefix

launcher=$top/games/boulier
game=$top/libexec/boulier/boulier
desktop=$top/share/applications/$id.desktop
metainfo=$top/share/metainfo/$id.metainfo.xml
for file in "$launcher" "$game" "$desktop" "$metainfo" "$top/share/man/man6/boulier.6.gz" \
    "$top/share/doc/boulier/copyright" "$top/share/doc/boulier/changelog.gz"; do
    [ -f "$file" ] || fail "${file#"$root"} is not installed"
done
for program in "$launcher" "$game"; do
    [ -x "$program" ] || fail "${program#"$root"} is not executable"
done
gzip -t "$top/share/man/man6/boulier.6.gz" "$top/share/doc/boulier/changelog.gz" ||
    fail "a compressed document is damaged"
leftovers=$(find "$root" -name '*test*' -o -name drawpictures -o -name drawicons -o \
    -name screenshots)
[ -z "$leftovers" ] || fail "build tools or tests are installed: $leftovers"

# Width and height of a PNG: two big-endian 32-bit numbers from byte 16 of its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}
for size in 16 24 32 48 64 128 256; do
    icon=$top/share/icons/hicolor/${size}x$size/apps/$id.png
    [ -f "$icon" ] || fail "no ${size}x$size icon"
    [ "$(png_size "$icon")" = "${size}x$size" ] || fail "the ${size}x$size icon is $(png_size "$icon")"
done

grep -qx "Exec=$prefix/games/boulier" "$desktop" || fail "the menu entry does not run the launcher"
grep -qx "Icon=$id" "$desktop" || fail "the menu entry does not name the icon $id"
grep -qx "Categories=Education;Game;KidsGame;" "$desktop" || fail "the menu entry is not in Education, Game and KidsGame"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not name the menu entry $id.desktop"
grep -q "exec \"$prefix/libexec/boulier/boulier\"" "$launcher" ||
    fail "the launcher does not start the installed game"
# AppStream's own view of the tree: the metadata finds its menu entry.
appstreamcli validate-tree --no-net --strict "$top" >"$scratch/tree.txt" 2>&1 || {
    cat "$scratch/tree.txt"
    fail "the installed tree does not pass AppStream's checks"
}

# The voice: the menu entry's second action starts the game with --voix, the sound module lies
# beside the game, and the 68 phrases with the game's data.
grep -qx "Actions=voix;" "$desktop" || fail "the menu entry has no action voix"
grep -qx "Exec=$prefix/games/boulier --voix" "$desktop" ||
    fail "the menu entry's action does not start the game with --voix"
grep -qx "Name\[fr\]=Boulier, consignes lues à voix haute" "$desktop" ||
    fail "the menu entry's action is not named in French"
[ -f "$top/libexec/boulier/boulier_speaker.so" ] || fail "the sound module is not installed"
phrases=$(find "$top/share/boulier/voix" -name '*.wav' 2>/dev/null | wc -l)
[ "$phrases" = 68 ] || fail "$phrases phrases installed, not 68"

# The launcher as installed, pointed at the game in the scratch folder.
sed "s|exec \"$prefix/libexec/boulier/boulier\"|exec \"$game\"|" "$launcher" >"$scratch/launcher"

# Waits up to 60 s for a folder to appear.
appears() {
    tries=600
    while [ ! -d "$1" ]; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

mkdir "$scratch/home"
HOME=$scratch/home XDG_DATA_HOME=$scratch/data QT_QPA_PLATFORM=offscreen \
    sh "$scratch/launcher" >"$scratch/game.txt" 2>&1 &
game_pid=$!
appears "$scratch/data/boulier/Eleves/BoulesKOVA1" || {
    cat "$scratch/game.txt"
    fail "the game made no pupils' folder in XDG_DATA_HOME/boulier"
}
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=

# Where the launcher goes when XDG_DATA_HOME is unset or relative: a stand-in game tells.
printf '#!/bin/sh\npwd >"%s"\n' "$scratch/where" >"$scratch/pwd-game"
chmod +x "$scratch/pwd-game"
sed "s|exec \"$game\"|exec \"$scratch/pwd-game\"|" "$scratch/launcher" >"$scratch/pwd-launcher"
for data in "" relative/folder; do
    rm -f "$scratch/where"
    (cd "$scratch" && HOME=$scratch/home XDG_DATA_HOME=$data sh "$scratch/pwd-launcher")
    [ "$(cat "$scratch/where")" = "$scratch/home/.local/share/boulier" ] ||
        fail "with XDG_DATA_HOME='$data' the game starts in $(cat "$scratch/where")"
done
