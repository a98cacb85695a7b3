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
modprobe -q nfsd
mount -t nfsd nfsd /proc/fs/nfsd
# The server's own lease and grace times (90 s), unless the run sets `lease`.
if [ -n "${lease:-}" ]; then
    echo "$lease" >/proc/fs/nfsd/nfsv4leasetime
    echo "$lease" >/proc/fs/nfsd/nfsv4gracetime
fi
rpcbind -w
rpc.statd
exportfs -ra
rpc.mountd
rpc.nfsd 8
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
    fi
done
echo "nfs: rebooting"
rpc.nfsd 0
sync
echo b >/proc/sysrq-trigger
sleep 60
