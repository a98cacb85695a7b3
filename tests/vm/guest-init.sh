#!/bin/sh
# The guests' first process: no service manager, only what the proof needs. The host's folder
# of programs and scripts arrives over 9p; the kernel's command line names the script to run
# (boulier.run=NAME). The console is the proof's only channel back to the host.
PATH=/usr/sbin:/usr/bin:/sbin:/bin
export PATH
# The initrd hands over /proc, /sys and /dev already mounted, or not.
mountpoint -q /proc || mount -t proc proc /proc
mountpoint -q /sys || mount -t sysfs sys /sys
mountpoint -q /dev || mount -t devtmpfs dev /dev
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
mount -t tmpfs tmpfs /dev/shm
mount -t tmpfs tmpfs /run
mount -t tmpfs tmpfs /tmp
mount -o remount,rw /
ip link set lo up
modprobe -q 9pnet_virtio
mkdir -p /host
mount -t 9p -o trans=virtio,version=9p2000.L,ro,cache=none hote /host
run=$(sed -n 's/.*boulier\.run=\([^ ]*\).*/\1/p' /proc/cmdline)
echo "vm: ready $(cut -d' ' -f1 /proc/uptime) s"
if [ -n "$run" ] && [ -f "/host/$run" ]; then
    sh "/host/$run"
    echo "vm: done $?"
else
    echo "vm: nothing to run"
fi
sync
echo o >/proc/sysrq-trigger
sleep 60
