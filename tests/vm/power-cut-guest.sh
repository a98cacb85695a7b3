# The power-cut guest, sourced by the run script the host writes for each boot, which sets
# lane, run, options (the data disk's mount options) and flag (the recorder's). After the cut:
# fsck, then the check against what the host received, then the next game.
e2fsck -p /dev/vdb >/tmp/fsck.log 2>&1
echo "fsck: $?"
mkdir -p /data
if ! mount -t ext4 -o "$options" /dev/vdb /data; then
    echo "data: not mounted"
    exit 1
fi
# A fault found is counted once: the class starts again on an empty folder.
if ! /host/bin/recorder check /data/classe "/host/$lane/acks.txt"; then
    rm -rf /data/classe
    sync
    echo "data: cleared"
fi
echo "check: done"
[ "$run" = check ] && exit 0
# shellcheck disable=SC2086 # no flag, or one
/host/bin/recorder play /data/classe "$run" $flag
