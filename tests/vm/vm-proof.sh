#!/usr/bin/env bash
# `make vm-proof`: the class folder on Samba and NFS between virtual computers, and the game's
# recording through power cuts, in guests of Debian's own kernel under qemu. Root; not part of
# `make test`.
#
#   tests/vm/vm-proof.sh BUILD_DIR     (a Release build with -DBOULIER_VM_PROOF=ON)
#
# CUTS (100) power cuts of the game as shipped, over LANES (5) guests at once; VARIANT_CUTS (20)
# for each must-fail variant. The image is cached in VM_IMAGE (/var/tmp/boulier-vm), the run's
# files and consoles are in VM_WORK (BUILD_DIR/vm-proof).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "vm-proof.sh must run as root" >&2; exit 1; }
cuts=${CUTS:-100} variant_cuts=${VARIANT_CUTS:-20} lanes=${LANES:-5}
export VM_IMAGE=${VM_IMAGE:-/var/tmp/boulier-vm} VM_WORK=${VM_WORK:-$build/vm-proof}
. "$here/lib.sh"
started=$SECONDS

t=$SECONDS
"$here/image.sh" "$VM_IMAGE" >/dev/null
vm_log "image ready in $((SECONDS - t)) s"
rm -rf "$VM_WORK"
mkdir -p "$VM_WORK/host/bin"
cp "$build/tests/vm/recorder" "$build/tests/robustness/seats_tests" "$VM_WORK/host/bin/"
cp "$here"/*-guest.sh "$VM_WORK/host/"
vm_accel
export VM_ACCEL

# The shares' runs in the background beside the power cuts, Samba's and NFS's side by side,
# with the README's mount options. Samba with the server's byte-range locks is no run of the
# proof: it is not advised (network-share.md says what it did).
cifs_runs() {
    "$here/shares.sh" cifs-readme cifs \
        'credentials=CREDENTIALS,uid=0,gid=0,vers=3.1.1,nobrl,nolease,echo_interval=15' || true
}
# NFS version 4 with the README's options. NFS version 3 with `nolock` is no run: the README
# makes no claim for it.
nfs_runs() {
    "$here/shares.sh" nfs4 nfs4 'soft,timeo=100,retrans=2' || true
}
cifs_runs >"$VM_WORK/cifs.summary" 2>"$VM_WORK/cifs.err" &
cifs_pid=$!
nfs_runs >"$VM_WORK/nfs.summary" 2>"$VM_WORK/nfs.err" &
nfs_pid=$!

# Every lane in the background at once: most of a cycle is the guest waiting, a minute, for
# the reservation that the dead computer left to be taken over.
pids=()
per_lane=$(((cuts + lanes - 1) / lanes))
for ((l = 1; l <= lanes; l++)); do
    n=$((cuts - (l - 1) * per_lane))
    [ "$n" -gt "$per_lane" ] && n=$per_lane
    [ "$n" -gt 0 ] || break
    "$here/power_cuts.sh" "cut$l" "$n" defaults >"$VM_WORK/cut$l.summary" 2>"$VM_WORK/cut$l.err" &
    pids+=($!)
done
"$here/power_cuts.sh" without-file-fsync "$variant_cuts" noauto_da_alloc --without-file-fsync \
    >"$VM_WORK/without-file-fsync.summary" 2>"$VM_WORK/without-file-fsync.err" &
pids+=($!)
"$here/power_cuts.sh" without-folder-fsync "$variant_cuts" defaults --without-folder-fsync \
    >"$VM_WORK/without-folder-fsync.summary" 2>"$VM_WORK/without-folder-fsync.err" &
pids+=($!)
"$here/power_cuts.sh" barrier-0 "$variant_cuts" barrier=0 \
    >"$VM_WORK/barrier-0.summary" 2>"$VM_WORK/barrier-0.err" &
pids+=($!)
for pid in "${pids[@]}"; do
    wait "$pid" || true
done
cat "$VM_WORK"/{cut,without,barrier}*.err >&2
vm_log "power cuts done in $((SECONDS - started)) s"
wait "$cifs_pid" "$nfs_pid" || true
cat "$VM_WORK"/{cifs,nfs}.err "$VM_WORK"/{cifs,nfs}.summary >&2
cat "$VM_WORK"/{cifs,nfs}.summary >"$VM_WORK/shares.summary"
# A run is one mount configuration's whole share proof.
share_result() {
    local ok runs
    runs=$(grep -c "^$1" "$VM_WORK/shares.summary" || true)
    ok=$(grep -c "^$1[^:]*: ok$" "$VM_WORK/shares.summary" || true)
    echo "$ok/$runs"
}
CIFS_RESULT=$(share_result cifs) NFS_RESULT=$(share_result nfs)
share_ok=true
for r in "$CIFS_RESULT" "$NFS_RESULT"; do
    [ "${r%/*}" = "${r#*/}" ] && [ "${r#*/}" -gt 0 ] || share_ok=false
done

# The figures: N cycles, L lost in C cycles, T torn, D twice, list faults F, fsck faults K,
# no record R.
field() {
    if [ "$1" = cycles ]; then
        sed -nE 's/^[^:]*: ([0-9]+) cycles.*/\1/p' "$2"
    else
        sed -nE "s/.* ([0-9]+) $1.*/\1/p" "$2"
    fi
}
fieldafter() { sed -nE "s/.*$1 ([0-9]+).*/\1/p" "$2"; }
sum() {
    local what=$1 total=0 f
    for f in "$VM_WORK"/cut*.summary; do
        total=$((total + $(field "$what" "$f")))
    done
    echo "$total"
}
cycles=$(sum cycles) lost=$(sum lost) torn=$(sum torn)
faults=0
for f in "$VM_WORK"/cut*.summary; do
    cat "$f" >&2
    faults=$((faults + $(field twice "$f") + $(fieldafter 'list faults' "$f") +
        $(fieldafter 'fsck faults' "$f") + $(fieldafter 'no record' "$f") +
        $(fieldafter 'no check' "$f")))
done
ok=true
[ "$cycles" -ge "$cuts" ] && [ "$lost" -eq 0 ] && [ "$torn" -eq 0 ] && [ "$faults" -eq 0 ] || ok=false
must_fail=()
for v in without-file-fsync without-folder-fsync barrier-0; do
    f=$VM_WORK/$v.summary
    cat "$f" >&2
    v_lost=$(field lost "$f") v_torn=$(field torn "$f")
    v_lossy=$(sed -nE 's/.* in ([0-9]+) cycles.*/\1/p' "$f")
    must_fail+=("$v lost $v_lost in $v_lossy of $(field cycles "$f") cuts, $v_torn torn")
    [ $((v_lost + v_torn)) -gt 0 ] || ok=false
done
$share_ok || ok=false
vm_log "done in $((SECONDS - started)) s"
list=$(printf '%s; ' "${must_fail[@]}")
echo "vm-proof: cifs ${CIFS_RESULT:-0/0}, nfs ${NFS_RESULT:-0/0}, power cuts $cycles cycles $lost lost $torn torn; must fail: ${list%; }"
$ok
