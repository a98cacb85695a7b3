#!/usr/bin/env bash
# The eight-seat proof (seats_tests) on a folder mounted twice with sshfs, as two computers of a
# school would mount the same server: an sshd of the test's own on 127.0.0.1, a port of its own,
# and two mounts with sshfs's default options (its caches on, as a teacher would mount it), the
# seats spread over both. Record locks on such a mount stay on each computer, and each mount
# may serve a stale file: only the game's reservation and its reads at the server keep the
# lines. Then the teachers' view on one mount, reading a pupil's file the game rewrites on the
# other. Skipped (exit 77), saying why, only where FUSE is missing.
# Usage: sshfs_share.sh SEATS_TESTS BOULIER_SUIVI
set -euo pipefail
seats_tests=$(realpath "$1")
suivi=$(realpath "$2")

share_name=sshfs
. "$(dirname "${BASH_SOURCE[0]}")/share_session.sh"
[ -c /dev/fuse ] || skip "no FUSE here: /dev/fuse is missing"
[ -r /dev/fuse ] && [ -w /dev/fuse ] || command -v fusermount3 >/dev/null ||
    skip "no FUSE here: /dev/fuse cannot be opened and fusermount3 is missing"
for program in sshfs ssh ssh-keygen; do
    command -v "$program" >/dev/null ||
        { echo "FAILED: $program is missing (scripts/install-deps.sh installs it)"; exit 1; }
done
sshd=$(command -v sshd || echo /usr/sbin/sshd)
[ -x "$sshd" ] || { echo "FAILED: sshd is missing (scripts/install-deps.sh installs it)"; exit 1; }

mkdir -p "$work/ssh"
ssh-keygen -q -t ed25519 -N '' -f "$work/ssh/hote"
ssh-keygen -q -t ed25519 -N '' -f "$work/ssh/client"
cp "$work/ssh/client.pub" "$work/ssh/autorisees"
chmod 600 "$work/ssh/autorisees"
# Root's sshd separates its privileges in this folder.
if [ "$(id -u)" -eq 0 ]; then
    mkdir -p /run/sshd
fi

cat >"$work/ssh/sshd_config" <<EOF
Port $port
ListenAddress 127.0.0.1
HostKey $work/ssh/hote
AuthorizedKeysFile $work/ssh/autorisees
PidFile $work/ssh/sshd.pid
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
StrictModes no
UsePAM no
Subsystem sftp internal-sftp
EOF
"$sshd" -D -e -f "$work/ssh/sshd_config" >"$work/ssh/sshd.log" 2>&1 &
server_pid=$!
erreur=$(wait_for_server sshd "$work/ssh/sshd.log") || { echo "FAILED: $erreur"; exit 1; }

for poste in a b; do
    if ! erreur=$(sshfs -p "$port" "$(id -un)@127.0.0.1:$work/classe" "$work/poste-$poste" \
        -o "IdentityFile=$work/ssh/client,BatchMode=yes,StrictHostKeyChecking=no" \
        -o "UserKnownHostsFile=/dev/null,LogLevel=ERROR" \
        -o "ServerAliveInterval=15,ServerAliveCountMax=3" 2>&1); then
        case "$erreur" in
        *fuse*device* | *fusermount* | */dev/fuse*) skip "FUSE refuses the mount: $erreur" ;;
        esac
        echo "FAILED: sshfs could not mount the folder: $erreur"
        exit 1
    fi
done

echo "Two sshfs mounts of 127.0.0.1:$work/classe (port $port): $work/poste-a and $work/poste-b"

# The teachers' view on mount b, right after the game on mount a rewrote a pupil's file (a new
# file under a name of the game's own, renamed over the old one): the view must show every
# series at once, not the copy mount b keeps of the file it read before.
view_sees_the_rewrite_at_once() {
    local ecrit=$work/poste-a/suivi lu=$work/poste-b/suivi n vu
    mkdir -p "$ecrit"
    eleve() {
        printf 'Zo\xc3\xa9\r\n1\r\n'
        for jour in $(seq "$1"); do
            printf '%02d/03/2026 -> Niveau 1. Nombres 0 \xc3\xa0 5 : %d point(s).\r\n' "$jour" "$jour"
        done
    }
    for n in 1 2 3 4 5 6; do
        eleve "$n" >"$ecrit/.~boulier-$n.tmp"
        mv "$ecrit/.~boulier-$n.tmp" "$ecrit/Zoé"
        # The CSV of the series: its title line, then one line a series.
        vu=$(QT_QPA_PLATFORM=offscreen "$suivi" --csv - "$lu" | tail -n +2 | wc -l)
        if [ "$vu" -ne "$n" ]; then
            echo "FAILED: the view on the other mount shows $vu series of Zoé's $n"
            return 1
        fi
    done
    echo "The view on the other mount showed each of the game's six rewrites at once"
}
view_sees_the_rewrite_at_once

# A school keeps all its classes on one share: three class folders at once, in each the eight
# seats playing for one pupil and, beside them, eight registering the same names, the seats of
# each spread over both mounts. As root, every odd seat also has a boot id of its own, as on
# another computer.
if [ "$(id -u)" -eq 0 ]; then
    export BOULIER_POSTES_AUTRE_DEMARRAGE=1
    echo "Every odd seat runs with a boot id of its own, in a mount namespace of its own"
else
    echo "Not root: every seat has this machine's boot id"
fi
together=(PlusieursPostes.eightGamesPlayingOnePupilKeepEveryLineOnceInItsSeatsOrder
    PlusieursPostes.eightGamesRegisteringTheSameNamesAtOnceMakeEachFileOnce)
runs=()
for class in CP CE1 CE2; do
    for proof in "${together[@]}"; do
        journal="$work/$class-${proof#*.}.log"
        BOULIER_DOSSIER_PARTAGE="$work/poste-a/$class:$work/poste-b/$class" \
            "$seats_tests" --gtest_filter="$proof" >"$journal" 2>&1 &
        runs+=("$!:$class:$journal")
    done
done
failed=0
for run in "${runs[@]}"; do
    IFS=: read -r pid class journal <<<"$run"
    if ! wait "$pid"; then
        failed=1
        echo "FAILED in class $class:"
        cat "$journal"
    fi
    grep -E '^\[ +(OK|FAILED) +\]' "$journal" | sed "s/^/$class: /" | sort -u
done
unset BOULIER_POSTES_AUTRE_DEMARRAGE
[ "$failed" -eq 0 ] || exit 1

# The other proofs one after the other, the stalled seat's with the takeover delay shortened
# (its run with the real minute is the local disk's).
run_seats "$seats_tests" "-$(IFS=:; echo "${together[*]}"):SeanceFigee.*RealMinute*"
