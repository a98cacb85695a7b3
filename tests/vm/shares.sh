#!/usr/bin/env bash
# The school's share between two client guests: in each of three class folders at once, the
# eight seats' proof, seats 1 to 4 on one computer and 5 to 8 on the other, and the share's
# server restarted while they play.
#
#   shares.sh RUN KIND OPTIONS
#
# KIND is cifs (smbd on the host's loopback, its own configuration, reached through each
# guest's user network), nfs4 or nfs (an NFS server guest, reached through a socket network
# on the loopback, one per client). OPTIONS are the clients' mount options; for cifs,
# "CREDENTIALS" in them stands for a credentials file. Prints "RUN: ok" or "RUN: failed ..."
# as its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
run=$1 kind=$2 options=$3
tests=${SHARE_TESTS:-*PlayingOnePupil*:*Registering*}
classes=${SHARE_CLASSES:-CP CE1 CE2}
nclasses=$(echo "$classes" | wc -w)
dir=$VM_WORK/host/$run
rm -rf "$dir"
mkdir -p "$dir"
started=$SECONDS
port_base=$((20000 + RANDOM % 20000))

samba=$VM_WORK/samba-$run
smb_start() {
    setsid smbd -D -s "$samba/smb.conf" </dev/null >>"$samba/smbd.out" 2>&1
    for _ in $(seq 100); do
        [ -s "$samba/run/smbd.pid" ] && kill -0 "$(cat "$samba/run/smbd.pid")" 2>/dev/null &&
            return 0
        sleep 0.1
    done
    vm_log "$run: smbd did not start"
    return 1
}
smb_stop() {
    local pid
    pid=$(cat "$samba/run/smbd.pid" 2>/dev/null) || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    rm -f "$samba/run/smbd.pid"
}
# A run stopped or broken before its end still counts, as failed.
printed=false
cleanup() {
    $printed || echo "$run: failed: stopped before its end"
    vm_kill "$run-1"
    vm_kill "$run-2"
    vm_kill "$run-server"
    [ "$kind" = cifs ] && smb_stop
    return 0
}
trap cleanup EXIT

net=()
if [ "$kind" = cifs ]; then
    port=$port_base
    rm -rf "$samba"
    mkdir -p "$samba"/{run,lock,state,cache,private,ncalrpc,share}
    chmod 1777 "$samba/share"
    cat >"$samba/smb.conf" <<EOF
[global]
    server role = standalone server
    smb ports = $port
    interfaces = 127.0.0.1
    bind interfaces only = yes
    disable netbios = yes
    server min protocol = SMB3_11
    pid directory = $samba/run
    lock directory = $samba/lock
    state directory = $samba/state
    cache directory = $samba/cache
    private dir = $samba/private
    ncalrpc dir = $samba/ncalrpc
    log file = $samba/log.%m
    log level = ${SMB_LOG_LEVEL:-0}
    max log size = 0
    passdb backend = tdbsam
    load printers = no
    printing = bsd
    printcap name = /dev/null
    disable spoolss = yes
[classes]
    path = $samba/share
    read only = no
    create mask = 0664
    directory mask = 2775
EOF
    password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
    printf '%s\n%s\n' "$password" "$password" | smbpasswd -c "$samba/smb.conf" -s -a root >/dev/null
    printf 'username=root\npassword=%s\n' "$password" >"$dir/credentials"
    options=${options//CREDENTIALS//host/$run/credentials}
    smb_start
    # socat's own messages go to its log: on the guest's connection they would be taken for
    # the server's answer.
    net=(-netdev "user,id=n,restrict=on,net=10.0.2.0/24,guestfwd=tcp:10.0.2.100:445-cmd:socat -lf $samba/socat.log - TCP:127.0.0.1:$port"
        -device virtio-net-pci,netdev=n)
fi

for c in 1 2; do
    seats=$([ $c = 1 ] && echo 1-4 || echo 5-8)
    manage=
    [ $c = 2 ] || manage=${SHARE_MANAGE-yes}
    printf 'name=client%s\nrun=%s\nkind=%s\noptions=%s\naddress=10.0.%s.2/24\nseats=%s\ntests=%s\nclasses="%s"\nmanage=%s\n. /host/share-guest.sh\n' \
        "$c" "$run" "$kind" "$options" $((2 + c)) "$seats" "$tests" "$classes" "$manage" >"$dir/client$c.sh"
    if [ "$kind" != cifs ]; then
        net=(-netdev "socket,id=n,listen=127.0.0.1:$((port_base + c))"
            -device "virtio-net-pci,netdev=n,mac=52:54:00:00:0$((2 + c)):02")
    fi
    vm_start "$run-$c" "$run/client$c.sh" 384 "${net[@]}"
done
if [ "$kind" != cifs ]; then
    printf 'run=%s\nlease=%s\ndelegations=%s\n. /host/nfs-server-guest.sh\n' "$run" "${NFS_LEASE:-}" \
        "${NFS_DELEGATIONS:-}" >"$dir/server.sh"
    sleep 1
    VM_REBOOT="" vm_start "$run-server" "$run/server.sh" 384 \
        -netdev "socket,id=a,connect=127.0.0.1:$((port_base + 1))" \
        -device virtio-net-pci,netdev=a,mac=52:54:00:00:03:01 \
        -netdev "socket,id=b,connect=127.0.0.1:$((port_base + 2))" \
        -device virtio-net-pci,netdev=b,mac=52:54:00:00:04:01
    vm_wait "$run-server" '^nfs: serving boot 1' 180 || { vm_log "$run: no NFS server"; }
fi
for c in 1 2; do
    if ! vm_wait "$run-$c" '^share: mounted' 300; then
        tail -5 "$VM_WORK/$run-$c.log" >&2
        echo "$run: failed: client $c did not mount the share"
        printed=true
        exit 1
    fi
done
vm_log "$run: both clients mounted in $((SECONDS - started)) s"
touch "$dir/go"
# The most lines client 1 has seen in the classes' files: a read that fails for a moment says 0.
lines_seen() {
    grep -a '^progress:' "$VM_WORK/$run-1.log" | tr -d '\r' | awk '
        { if ($2 > most) most = $2 } END { print most + 0 }'
}
# The server restarted in the middle of the eight seats' play: once the files have a quarter of
# their 1,600 lines each.
deadline=$((SECONDS + 1800))
while [ "$(lines_seen)" -lt $((400 * nclasses)) ] && [ $SECONDS -lt $deadline ] &&
    vm_alive "$run-1"; do
    sleep 2
done
if [ "$kind" = cifs ]; then
    vm_log "$run: smbd restarted"
    smb_stop
    smb_start
else
    vm_log "$run: the NFS server reboots"
    touch "$dir/reboot-1"
    vm_wait "$run-server" '^nfs: serving boot 2' 300 || vm_log "$run: the NFS server did not come back"
fi
# Until both clients are done, within the hour; the eight seats' play failing when its file has
# had no new line for STALL_SECONDS (240).
result=ok
deadline=$((SECONDS + 3600)) last=-1 since=$SECONDS
while ! grep -aq '^seats: exit' "$VM_WORK/$run-1.log" ||
    ! grep -aq '^seats: exit' "$VM_WORK/$run-2.log"; do
    if [ $SECONDS -ge $deadline ]; then
        result="failed: not done within the hour"
        break
    fi
    if [ "$(grep -acE '(OK|FAILED) +\] PlusieursPostes.eightGamesPlaying' "$VM_WORK/$run-1.log")" \
        -lt "$nclasses" ]; then
        now=$(lines_seen)
        if [ "$now" != "$last" ]; then
            last=$now since=$SECONDS
        elif [ $((SECONDS - since)) -ge "${STALL_SECONDS:-240}" ]; then
            result="failed: the play stalled at $now lines for $((SECONDS - since)) s"
            grep -a '^stuck:' "$VM_WORK/$run-1.log" | tr -d '\r' | cut -c1-400 |
                sed "s/^/$run client 1: /" >&2 || true
            break
        fi
    fi
    sleep 2
done
for c in 1 2; do
    if [ "$result" = ok ] && ! grep -aq '^seats: exit 0' "$VM_WORK/$run-$c.log"; then
        result="failed: client $c: $(grep -a 'FAILED  \]' "$VM_WORK/$run-$c.log" | head -3 | tr -d '\r' | tr '\n' ' ')"
    fi
    grep -aE '^[A-Za-z0-9]+: \[ +(OK|FAILED) +\]' "$VM_WORK/$run-$c.log" | tr -d '\r' | sed "s/^/$run client $c: /" >&2 || true
done
vm_log "$run: done in $((SECONDS - started)) s"
echo "$run: $result"
printed=true
