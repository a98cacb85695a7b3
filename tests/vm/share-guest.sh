# A client computer of the school, sourced by the run script the host writes, which sets name,
# run, kind (cifs, nfs4 or nfs), options (the mount's), address (this guest's, for NFS),
# seats (BOULIER_POSTES), tests (a gtest filter), classes (the class folders played at once) and
# manage (set on the computer that also runs the teacher's management during play).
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
    printf %s "$name" >/sys/module/nfs/parameters/nfs4_unique_id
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
cd /tmp || exit 1
# How far the play is, for the host to restart the server in its middle: the lines of every
# class's file.
(
    before=-1 same=0
    while sleep 5; do
        lines=$(cat /mnt/classes/*/*/Eleves/BoulesKOVA1/Lucas 2>/dev/null | wc -l)
        echo "progress: $lines lines"
        # Stuck for half a minute: what the seats wait on, once.
        [ "$lines" = "$before" ] && same=$((same + 1)) || same=0
        before=$lines
        if [ "$same" = 6 ]; then
            for p in $(pgrep seats_tests); do
                echo "stuck: $p $(cut -d' ' -f3 /proc/$p/stat) $(cat /proc/$p/wchan) $(tr '\n' ' ' </proc/$p/stack 2>/dev/null | cut -c1-300)"
            done
            echo "stuck: locks $(tr '\n' ';' </proc/locks)"
            dmesg | tail -8 | sed 's/^/stuck: kernel: /'
            # NFSv4's state manager, which every lock call waits for while it recovers.
            for p in $(pgrep -- '-manager$'); do
                echo "stuck: $(cat /proc/$p/comm) $(tr '\n' ' ' </proc/$p/stack 2>/dev/null | cut -c1-300)"
            done
        fi
    done
) &
progress=$!
# Every class at once, each its own proof, its lines on the console under the class's name.
pids=
for class in $classes; do
    mkdir -p "/mnt/classes/$class"
    (
        BOULIER_DOSSIER_PARTAGE=/mnt/classes/$class BOULIER_POSTES=$seats \
            BOULIER_SERVEUR_INTERROMPU=1 BOULIER_DELAIS_FOIS=4 /host/bin/seats_tests --gtest_color=no \
            --gtest_filter="$tests" 2>&1
        echo $? >"/tmp/exit-$class"
    ) | sed -u "s/^/$class: /" &
    pids="$pids $!"
done
for p in $pids; do
    wait "$p"
done
status=0
for class in $classes; do
    [ "$(cat "/tmp/exit-$class" 2>/dev/null)" = 0 ] || status=1
done
# Then, on the first computer, the teacher's management run during play: eight seats of one
# more class play while the teachers' view lowers the pupil's level, renames and archives him.
if [ -n "${manage:-}" ]; then
    mkdir -p /mnt/classes/gestion
    (
        BOULIER_DOSSIER_PARTAGE=/mnt/classes/gestion BOULIER_DELAIS_FOIS=4 \
            /host/bin/seats_tests --gtest_color=no --gtest_filter='*TheTeacherManages*' 2>&1
        echo $? >/tmp/exit-gestion
    ) | sed -u "s/^/gestion: /"
    [ "$(cat /tmp/exit-gestion 2>/dev/null)" = 0 ] || status=1
fi
echo "seats: exit $status"
kill "$progress"
umount /mnt/classes
