#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and be tested, and only those
# that are missing, so that a second run costs nothing.
set -euo pipefail

packages=(
    g++ make cmake pkg-config
    qt6-base-dev            # Qt Widgets, with moc, rcc and the offscreen platform
    libgtest-dev libgmock-dev
    fonts-unfonts-core      # UnBatang
    fonts-liberation2       # faces with the metrics of Arial and Times New Roman
    fonts-open-sans         # stands in for Ubuntu, which Debian does not ship
    desktop-file-utils appstream    # check the menu entry and the AppStream metadata
    xvfb                    # the end-to-end test's X server
    openbox                 # a window manager, so that Alt+F4 closes the window
    xdotool                 # input from outside the game, through XTEST
    x11-utils               # xprop: is the window manager up?
    imagemagick             # reference figures and screenshots of failures
    libx11-dev              # the end-to-end test reads the screen's pixels
)
case "${1:-}" in
--bench) packages+=(xvfb xauth time) ;;
--deb) packages+=(dpkg-dev file lintian) ;;  # dpkg-buildflags, dpkg-shlibdeps; CPack runs file
--check-deb) packages+=(debootstrap imagemagick) ;;
esac

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    if [ "$status" != "install ok installed" ]; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
