#!/usr/bin/env bash
# The eight-seat proof (seats_tests) over a real network share: a Samba server on this
# machine's loopback, mounted twice with the kernel's CIFS client, each mount a connection of
# its own, as two computers would have; the seats are spread over both. Skipped (exit 77),
# saying why, where the machine cannot: not root, Samba or cifs-utils missing
# (`make network-share` installs them), or a kernel that refuses the mount.
# Usage: network_share.sh POSTES_TESTS
set -euo pipefail
seats_tests=$(realpath "$1")

share_name=partage
. "$(dirname "${BASH_SOURCE[0]}")/share_session.sh"
[ "$(id -u)" -eq 0 ] || skip "mounting a share needs root"
command -v smbd >/dev/null || skip "no Samba server here: the package samba is not installed"
command -v mount.cifs >/dev/null || skip "no CIFS mount helper here: cifs-utils is not installed"

mkdir -p "$work/samba"/{etat,cache,verrous,prive,pid}
cat >"$work/smb.conf" <<EOF
[global]
    smb ports = $port
    interfaces = lo
    bind interfaces only = yes
    server min protocol = SMB3
    map to guest = Bad User
    state directory = $work/samba/etat
    cache directory = $work/samba/cache
    lock directory = $work/samba/verrous
    private dir = $work/samba/prive
    pid directory = $work/samba/pid
    ncalrpc dir = $work/samba/prive/ncalrpc
    log file = $work/samba/smbd.log
    load printers = no
    disable spoolss = yes
[classe]
    path = $work/classe
    read only = no
    guest ok = yes
    force user = root
EOF
# In a process group of its own: when it stops, smbd signals its whole group.
smbd --foreground --configfile="$work/smb.conf" >"$work/samba/sortie" 2>&1 &
server_pid=$!
erreur=$(wait_for_server smbd "$work/samba/sortie") || skip "$erreur"

# With the README's nobrl and nolease: the server's byte-range locks and the client's leases
# left games waiting without end between virtual computers (docs/network-share.md).
for poste in a b; do
    if ! erreur=$(mount -t cifs "//127.0.0.1/classe" "$work/poste-$poste" \
        -o "port=$port,guest,vers=3.1.1,nosharesock,cache=strict,nobrl,nolease" 2>&1); then
        skip "the kernel refuses the CIFS mount: $erreur"
    fi
done

echo "Two CIFS mounts of //127.0.0.1/classe (port $port): $work/poste-a and $work/poste-b"
run_seats "$seats_tests"
