# The NFS server computer, sourced by the run script the host writes, which sets run. Serves
# /srv/classes to its two clients, one on each network card, with the README's export options;
# reboots when the host asks (the file /host/RUN/reboot-BOOT appears).
hostname nfs-server
ip addr add 10.0.3.1/24 dev eth0
ip addr add 10.0.4.1/24 dev eth1
ip link set eth0 up
ip link set eth1 up
boot=$(($(cat /var/boot-count 2>/dev/null || echo 0) + 1))
echo "$boot" >/var/boot-count
mkdir -p /srv/classes /var/lib/nfs/v4recovery
chmod 1777 /srv/classes
echo "/srv/classes 10.0.3.0/24(rw,sync,no_subtree_check) 10.0.4.0/24(rw,sync,no_subtree_check)" \
    >/etc/exports
sync
# With `delegations=no`, the server hands no client a delegation (it rests on the kernel's
# leases), as a school's server with fs.leases-enable = 0.
[ "${delegations:-}" = no ] && echo 0 >/proc/sys/fs/leases-enable
modprobe -q nfsd
# The server's answers other than NFS4_OK, counted every 10 s below: why a client waits.
if mount -t tracefs tracefs /sys/kernel/tracing 2>/dev/null &&
    echo 1 >/sys/kernel/tracing/events/nfsd/nfsd_compound_status/enable 2>/dev/null; then
    (grep --line-buffered -o 'op=[^ ]* [A-Z_0-9]* status=[-0-9]*' /sys/kernel/tracing/trace_pipe |
        grep --line-buffered -v 'status=0$' >>/tmp/refus) &
fi
mount -t nfsd nfsd /proc/fs/nfsd
# The server's own lease and grace times (90 s), unless the run sets `lease`. A school's server
# has been up long before the class plays: at its first boot here its grace, in which every
# lock waits inside the client's kernel, is the shortest (10 s) and over before the play starts.
if [ -n "${lease:-}" ]; then
    echo "$lease" >/proc/fs/nfsd/nfsv4leasetime
    echo "$lease" >/proc/fs/nfsd/nfsv4gracetime
elif [ "$boot" = 1 ]; then
    echo 10 >/proc/fs/nfsd/nfsv4gracetime
    # NFSv3's lock service has a grace of its own (50 s), which NFSv4's locks wait out too.
    echo 10 >/proc/sys/fs/nfs/nlm_grace_period
fi
rpcbind -w
rpc.statd
exportfs -ra
rpc.mountd
rpc.nfsd 8
[ "$boot" = 1 ] && sleep "$(($(cat /proc/fs/nfsd/nfsv4gracetime) + 2))"
echo "nfs: serving boot $boot"
# The pupil's file as the server has it, every 10 s: what the clients' copies are judged by.
tick=0
while [ ! -e "/host/$run/reboot-$boot" ]; do
    sleep 1
    tick=$((tick + 1))
    if [ $((tick % 10)) = 0 ]; then
        for f in /srv/classes/*/*/Eleves/BoulesKOVA1/Lucas; do
            [ -f "$f" ] && echo "server: $(wc -l <"$f") lines in $f"
        done
        if [ -s /tmp/refus ]; then
            echo "server: refused: $(awk '{print $2, $3}' /tmp/refus | sort | uniq -c | tr '\n' ';')"
            : >/tmp/refus
        fi
    fi
    # The clients as the server knows them, twice after each boot: two of one name would be
    # one client to it.
    if [ $tick = 20 ] || [ $tick = 60 ]; then
        for c in /proc/fs/nfsd/clients/*/info; do
            [ -f "$c" ] && echo "server: client $(grep -E '^(address|name|minor version)' "$c" | tr '\n' ' ')"
        done
    fi
done
echo "nfs: rebooting"
rpc.nfsd 0
sync
echo b >/proc/sysrq-trigger
sleep 60
