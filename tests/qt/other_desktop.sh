#!/usr/bin/env bash
# Runs a widget test as on a machine whose default fonts differ from this one's:
#   project-fonts  fontconfig sees only the fonts of the packages scripts/install-deps.sh names,
#                  and Ghostscript's URW fonts, which come along with its tools: the default
#                  sans is then Nimbus Sans, as on a fresh Debian 12;
#   large-fonts    a KDE session on a real X server whose settings ask for 16-point menus
#                  and a 12-point general font.
# Usage: other_desktop.sh MODE PROGRAM [ARGUMENT]...
set -euo pipefail
mode=$1
shift
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
# Its temporary folder, its clean-up, and the X server of the large-fonts mode.
. "$(dirname "${BASH_SOURCE[0]}")/../x11/x11_session.sh"

font_folders() {  # PACKAGE: the folders that hold the package's font files
    dpkg-query -L "$1" | grep -E '\.(ttf|otf|pfb|t1)$' | xargs -r -n 1 dirname | sort -u
}

case $mode in
project-fonts)
    command -v dpkg-query >/dev/null || { echo "SKIP: no dpkg to list the fonts' packages"; exit 77; }
    packages=$(sed 's/#.*//' "$scripts/install-deps.sh" | grep -o 'fonts-[a-z0-9.+-]*' |
        sort -u)
    [ -n "$packages" ] || { echo "no font package in install-deps.sh" >&2; exit 1; }
    if dpkg-query -W -f='${Status}' fonts-urw-base35 2>/dev/null | grep -q 'ok installed'; then
        packages+=" fonts-urw-base35"
    fi
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo '<fontconfig>'
        for package in $packages; do
            folders=$(font_folders "$package") ||
                { echo "$package is not installed: run make deps" >&2; exit 1; }
            for folder in $folders; do echo "  <dir>$folder</dir>"; done
        done
        echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
        echo "  <cachedir>/var/cache/fontconfig</cachedir>"
        echo "  <cachedir>$tmp/cache</cachedir>"
        echo '</fontconfig>'
    } >"$tmp/fonts.conf"
    echo "fonts of: $packages"
    export FONTCONFIG_FILE="$tmp/fonts.conf"
    ;;
large-fonts)
    start_xvfb 1024x768
    mkdir -p "$XDG_CONFIG_HOME"
    cat >"$XDG_CONFIG_HOME/kdeglobals" <<'EOF'
[General]
font=Sans Serif,12,-1,5,50,0,0,0,0,0
menuFont=Sans Serif,16,-1,5,50,0,0,0,0,0
toolBarFont=Sans Serif,12,-1,5,50,0,0,0,0,0
smallestReadableFont=Sans Serif,12,-1,5,50,0,0,0,0,0
EOF
    export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=kde XDG_CURRENT_DESKTOP=KDE \
        KDE_SESSION_VERSION=5
    # Qt finds no session bus here, and D-Bus keeps a buffer until the end: not the game's leak.
    export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
    ;;
*)
    echo "unknown mode: $mode" >&2
    exit 2
    ;;
esac
"$@"
