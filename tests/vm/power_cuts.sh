#!/usr/bin/env bash
# One lane of power cuts: the recorder plays in a guest whose data disk sits behind nbdkit's
# cache filter in write-back mode, so that what the guest did not flush is lost with the cache;
# at a random moment after the game's first recording of the boot, qemu and nbdkit are killed
# by one signal together. Each next boot checks the pupils' files against every series the host
# received on the console before the cut.
#
#   power_cuts.sh LANE CUTS MOUNT_OPTIONS [RECORDER_FLAG]
#
# Prints its summary as its last line:
#   LANE: N cycles, L lost in C cycles, T torn, D twice, list faults F, fsck faults K, no record R,
#   no check B
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
lane=$1 cuts=$2 options=$3 flag=${4:-}
dir=$VM_WORK/host/$lane
rm -rf "$dir"
mkdir -p "$dir"
mkfs.ext4 -q -F "$dir/data.img" 256M >/dev/null
: >"$dir/acks.txt"
waits=()
rm -f "$VM_WORK/$lane.all.log"
lost=0 lossy=0 torn=0 twice=0 listfaults=0 fsckfaults=0 norecord=0 nocheck=0 cycles=0
log=$VM_WORK/$lane.log
# Only whole lines: a line whose end never reached the console was not acknowledged.
received_acks() {
    head -n "$(wc -l <"$log")" "$log" |
        sed -n 's/^ack:\(Ana\|Leo\|Zoe\):\([0-9]*\/[0-9]*\/2026\):end\r$/\1 \2/p'
}
for ((i = 1; i <= cuts + 1; i++)); do
    run=$i
    [ "$i" -gt "$cuts" ] && run=check
    printf 'lane=%s\nrun=%s\noptions=%s\nflag=%s\n. /host/power-cut-guest.sh\n' \
        "$lane" "$run" "$options" "$flag" >"$dir/run.sh"
    rm -f "$dir/nbd.sock"
    prelude="nbdkit -f -P '$dir/nbdkit.pid' --unix '$dir/nbd.sock' --filter=cache \
        file '$dir/data.img' cache=writeback >'$VM_WORK/$lane.nbdkit.log' 2>&1 &
        for t in \$(seq 200); do [ -S '$dir/nbd.sock' ] && break; sleep 0.05; done;"
    booted=$SECONDS
    vm_start_group "$lane" "$prelude" "$lane/run.sh" 256 \
        -drive "file=nbd:unix:$dir/nbd.sock,if=virtio,format=raw"
    # A guest starved by a loaded host can take minutes over its fsck and sync.
    if ! vm_wait "$lane" '^check: done' 600; then
        vm_log "$lane: boot $i gave no check"
        tail -5 "$log" >&2
        vm_kill "$lane"
        nocheck=$((nocheck + 1))
        continue
    fi
    line=$(grep -aE '^check: [0-9]+ acknowledged' "$log" | tr -d '\r')
    read -r n_lost n_twice n_torn < <(echo "$line" |
        sed -E 's/.* ([0-9]+) lost, ([0-9]+) twice, ([0-9]+) torn.*/\1 \2 \3/')
    lost=$((lost + n_lost)); twice=$((twice + n_twice)); torn=$((torn + n_torn))
    [ "$n_lost" -gt 0 ] && lossy=$((lossy + 1))
    [[ $line == *"list ok" ]] || listfaults=$((listfaults + 1))
    grep -aqE '^fsck: [0-3]'$'\r''?$' "$log" || fsckfaults=$((fsckfaults + 1))
    if grep -aq '^data: cleared' "$log"; then
        grep -a '^check: ' "$log" | tr -d '\r' | sed "s/^/$lane boot $i: /" >&2
        : >"$dir/acks.txt"
    fi
    if [ "$run" = check ]; then
        vm_end "$lane" 60
        break
    fi
    cycles=$((cycles + 1))
    # The next game records: within the minute a reservation left by the dead computer is
    # kept before it is taken over, and the boot.
    if ! vm_wait "$lane" '^ack:' 180; then
        vm_log "$lane: boot $i recorded nothing"
        tail -5 "$log" >&2
        norecord=$((norecord + 1))
    fi
    waits+=($((SECONDS - booted)))
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", r / 32768 * 5 }')"
    vm_kill "$lane"
    received_acks >>"$dir/acks.txt"
    cat "$log" >>"$VM_WORK/$lane.all.log"
done
vm_log "$lane: seconds from boot to the first recording: ${waits[*]}"
echo "$lane: $cycles cycles, $lost lost in $lossy cycles, $torn torn, $twice twice, list faults $listfaults, fsck faults $fsckfaults, no record $norecord, no check $nocheck"
