# A client computer of the class, sourced by the run script the host writes, which sets name,
# run, kind (cifs, nfs4 or nfs), options (the mount's), address (this guest's, for NFS),
# seats (BOULIER_POSTES) and tests (a gtest filter).
hostname "$name"
ip link set eth0 up
if [ "$kind" = cifs ]; then
    ip addr add 10.0.2.15/24 dev eth0
    source=//10.0.2.100/classes
else
    ip addr add "$address" dev eth0
    modprobe -q nfs
    modprobe -q nfsv4
    # Two clients of one name would be one client to the server.
    echo "$name" >/sys/module/nfs/parameters/nfs4_unique_id
    source=${address%.*}.1:/srv/classes
fi
mkdir -p /mnt/classes
mounted=false
for _ in $(seq 60); do
    if mount -t "$kind" -o "$options" "$source" /mnt/classes 2>/tmp/mount.log; then
        mounted=true
        break
    fi
    sleep 2
done
if ! $mounted; then
    echo "share: not mounted: $(cat /tmp/mount.log)"
    exit 1
fi
echo "share: mounted $(grep /mnt/classes /proc/mounts)"
for _ in $(seq 600); do
    [ -e "/host/$run/go" ] && break
    sleep 0.5
done
mkdir -p /mnt/classes/preuve
cd /tmp || exit 1
# How far the play is, for the host to restart the server in its middle.
(
    before=-1 same=0
    while sleep 5; do
        lines=$(cat /mnt/classes/preuve/*/Eleves/BoulesKOVA1/Lucas 2>/dev/null | wc -l)
        echo "progress: $lines lines"
        # Stuck for half a minute: what the seats wait on, once.
        [ "$lines" = "$before" ] && same=$((same + 1)) || same=0
        before=$lines
        if [ "$same" = 6 ]; then
            for p in $(pgrep seats_tests); do
                echo "stuck: $p $(cut -d' ' -f3 /proc/$p/stat) $(cat /proc/$p/wchan) $(tr '\n' ' ' </proc/$p/stack 2>/dev/null | cut -c1-300)"
            done
            echo "stuck: locks $(tr '\n' ';' </proc/locks)"
        fi
    done
) &
progress=$!
BOULIER_DOSSIER_PARTAGE=/mnt/classes/preuve BOULIER_POSTES=$seats BOULIER_SERVEUR_INTERROMPU=1 \
    /host/bin/seats_tests --gtest_color=no --gtest_filter="$tests"
echo "seats: exit $?"
kill "$progress"
umount /mnt/classes
