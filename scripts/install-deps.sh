#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and be tested, and only those
# that are missing, so that a second run costs nothing.
set -euo pipefail

packages=(
    g++ make cmake pkg-config
    ninja-build             # the layer probes are also run under CMake's Ninja generator
    qt6-base-dev            # Qt Widgets, with moc, rcc and the offscreen platform
    libfontconfig-dev       # the start-up reads fontconfig's files in a helper thread, beside Qt
    libgtest-dev libgmock-dev
    fonts-unfonts-core      # UnBatang
    fonts-liberation2       # faces with the metrics of Arial and Times New Roman
    fonts-open-sans         # stands in for Ubuntu; also the menus' and message boxes' face
    desktop-file-utils appstream    # check the menu entry and the AppStream metadata
    # The tests that drive the real game: an X server, a small window manager for Alt+F4, the
    # tools that click, type, find windows and read pixels, and Xlib for reading the screen.
    xvfb xauth openbox xdotool x11-utils imagemagick libx11-dev
    qt6-translations-l10n   # Qt's own texts in French: menus of text boxes, file and print dialogs
    poppler-utils           # pdftoppm and pdftotext read back boulier-suivi's report in tests
    groff-base              # formats the manual pages in tests
    # A class folder on a network share in tests: an sshd of the test's own on the loopback,
    # mounted twice with sshfs.
    sshfs openssh-server
    # The voice: the sound server's client library for its module (PipeWire serves it too),
    # espeak-ng and sox to render the phrases at build time, and for its tests a PulseAudio
    # server of their own, parec to record it, and arecord, the README's recording command.
    libpulse-dev espeak-ng sox pulseaudio pulseaudio-utils alsa-utils
)
case "${1:-}" in
--bench) packages+=(time) ;;
--deb) packages+=(dpkg-dev file lintian) ;;  # dpkg-buildflags, dpkg-shlibdeps; CPack runs file
--check-deb | --check-fresh) packages+=(debootstrap) ;;
--fuzz) packages+=(clang libclang-rt-14-dev) ;;  # clang++ and its libFuzzer
--format) packages+=(clang-format) ;;
--network-share) packages+=(samba cifs-utils) ;;  # a loopback network share for the eight-seat proof
# make vm-proof: Debian guests under qemu (built by mmdebstrap, which fetches through this
# machine's apt), a Samba server on the loopback for them, and nbdkit's write-back cache as the
# disk that loses what was not flushed when the power goes; socat carries each of a guest's
# connections to that smbd.
--vm-proof) packages+=(samba socat qemu-system-x86 mmdebstrap nbdkit e2fsprogs) ;;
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
# The tests start an sshd and an smbd of their own: the packages' services are neither started
# nor left enabled by this install, so that no server listens on the machine because of them.
services=()
[[ " ${missing[*]} " == *" openssh-server "* ]] && services+=(ssh.service)
[[ " ${missing[*]} " == *" samba "* ]] && services+=(smbd.service nmbd.service samba-ad-dc.service)
new_policy=false
if [ ${#services[@]} -gt 0 ] && [ ! -e /usr/sbin/policy-rc.d ]; then
    new_policy=true
    printf '#!/bin/sh\nexit 101\n' | $sudo tee /usr/sbin/policy-rc.d >/dev/null
    $sudo chmod 755 /usr/sbin/policy-rc.d
fi
# sudo resets the environment, so the variable goes through env, after sudo.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
status=0
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" || status=$?
if $new_policy; then
    $sudo rm -f /usr/sbin/policy-rc.d
fi
if [ ${#services[@]} -gt 0 ] && [ -d /run/systemd/system ]; then
    $sudo systemctl disable --quiet "${services[@]}" 2>/dev/null || true
fi
exit $status
