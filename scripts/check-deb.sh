#!/usr/bin/env bash
# Installs the game's .deb in a clean Debian 12 chroot with nothing but its own dependencies,
# starts the game the way the menu does (the Exec line of its installed menu entry) under Xvfb
# as an ordinary user, and saves a screenshot of the screen.
# Needs root and Debian's mirror (the one the machine's apt uses), so it is not part of
# `make test`. Run `make deb` first.
#
#   scripts/check-deb.sh [package.deb] [screenshot.png]
#
# The debootstrapped system is kept in $CHECK_DEB_DIR (default /var/tmp/boulier-check/base)
# and copied afresh for every run.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/debian-mirror.sh
. scripts/chroot-mounts.sh

deb=${1:-$(ls build-deb/boulier_*.deb 2>/dev/null | head -n 1)}
shot=${2:-build-deb/check-deb.png}
work=${CHECK_DEB_DIR:-/var/tmp/boulier-check}
id=org.perlimpin.Boulier

[ "$(id -u)" -eq 0 ] || { echo "check-deb.sh must run as root" >&2; exit 1; }
[ -f "$deb" ] || { echo "no package: run make deb first" >&2; exit 1; }
./scripts/install-deps.sh --check-deb

base=$work/base
root=$work/chroot
if [ ! -f "$base/etc/debian_version" ]; then
    mirror=$(debian_mirror)
    make_base "$base" "$mirror"
fi

game_group=
cleanup() {
    stop_group "$game_group"
    release_root "$root"
}
trap cleanup EXIT
fresh_root "$base" "$root"
cp "$deb" "$root/tmp/"

in_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"
}

echo "== installing $(basename "$deb") with its dependencies only"
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" >/dev/null
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' boulier
missing=$(in_root sh -c 'ldd /usr/libexec/boulier/boulier \
    /usr/lib/*/qt6/plugins/platforms/libqxcb.so' | grep 'not found' || true)
[ -z "$missing" ] || { echo "libraries missing: $missing" >&2; exit 1; }

echo "== the X server, then the menu entry's command as an ordinary user"
in_root apt-get install -y -qq --no-install-recommends xvfb xauth >/dev/null
in_root useradd --create-home eleve
desktop=$root/usr/share/applications/$id.desktop
command=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ *%[fFuUdDnNickvm]//g')
echo "Exec=$command"
mkdir -p "$root/tmp/fb"
chmod 1777 "$root/tmp/fb"
setsid chroot --userspec=eleve:eleve "$root" env -i PATH=/usr/bin:/bin:/usr/games \
    HOME=/home/eleve USER=eleve LANG=C.UTF-8 \
    xvfb-run -a -s "-screen 0 1280x1024x24 -fbdir /tmp/fb" sh -c "$command" \
    >"$work/game.log" 2>&1 &
game_group=$!

# Waits up to 90 s for the game to make its pupils' folder, then for a drawn screen that holds
# still between two looks.
folder=$root/home/eleve/.local/share/boulier/Eleves/BoulesKOVA1
deadline=$((SECONDS + 90))
until [ -d "$folder" ]; do
    [ $SECONDS -lt $deadline ] || { cat "$work/game.log"; echo "no pupils' folder" >&2; exit 1; }
    kill -0 "$game_group" 2>/dev/null || { cat "$work/game.log"; echo "game ended" >&2; exit 1; }
    sleep 0.5
done
echo "pupils' folder: ${folder#"$root"}"
mkdir -p "$(dirname "$shot")"
previous=
while :; do
    [ $SECONDS -lt $deadline ] || { cat "$work/game.log"; echo "nothing drawn" >&2; exit 1; }
    sleep 1
    convert "xwd:$root/tmp/fb/Xvfb_screen0" "png:$shot" 2>/dev/null || continue
    colours=$(identify -format %k "$shot")
    pixels=$(identify -format %# "$shot")
    [ "$colours" -gt 50 ] && [ "$pixels" = "$previous" ] && break
    previous=$pixels
done
echo "screenshot: $shot ($colours colours)"
kill -0 "$game_group" 2>/dev/null || { cat "$work/game.log"; echo "game ended" >&2; exit 1; }
echo "the game is running"
