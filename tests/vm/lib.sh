# shellcheck shell=bash
# Sourced by the proof's scripts: starts, watches and stops the guests. Each guest is one qemu
# in a process group of its own (with its nbdkit, where it has one), its console written to
# $VM_WORK/NAME.log, the host's folder $VM_WORK/host shared read-only over 9p.
#
# Needs: VM_IMAGE (the folder image.sh made), VM_WORK.

vm_log() { echo "vm-proof: $*" >&2; }

# vm_accel: sets VM_ACCEL to the qemu options of the fastest accelerator whose guest is ready
# within 60 s, KVM if it is, else qemu's software emulation, and prints which. The answer is
# kept for this boot of the host and this image.
vm_accel() {
    local cache
    cache=$VM_IMAGE/accel.$(cat /proc/sys/kernel/random/boot_id).$(cat "$VM_IMAGE/key")
    if [ ! -f "$cache" ]; then
        local kvm=no
        if [ -r /dev/kvm ] && [ -w /dev/kvm ]; then
            VM_ACCEL="-accel kvm -cpu host"
            mkdir -p "$VM_WORK/host"
            printf 'true\n' >"$VM_WORK/host/probe.sh"
            local started=$SECONDS
            vm_start probe probe.sh 256
            if vm_wait probe '^vm: ready' 60; then
                kvm=yes
                vm_log "KVM: a guest was ready in $((SECONDS - started)) s"
            else
                vm_log "KVM: no guest ready within 60 s"
            fi
            vm_kill probe
        else
            vm_log "no /dev/kvm to use"
        fi
        echo "$kvm" >"$cache"
    fi
    if [ "$(cat "$cache")" = yes ]; then
        VM_ACCEL="-accel kvm -cpu host"
        vm_log "the guests run under KVM"
    else
        # A translation cache of 128 MB, not the 1 GB of qemu's default, so that a dozen
        # guests at once fit in the memory of a small machine.
        VM_ACCEL="-accel tcg,thread=multi,tb-size=128 -cpu max"
        vm_log "the guests run under qemu's software emulation (TCG)"
    fi
}

# vm_start NAME SCRIPT MEMORY_MB [QEMU_OPTION]...: boots a guest that runs /host/SCRIPT, in
# the background, in a process group of its own whose id is in $VM_WORK/NAME.group. With
# VM_REBOOT set empty, a guest that reboots stays the same qemu, its disk's snapshot and its
# sockets kept; else it powers off.
vm_start() {
    local name=$1 script=$2 memory=$3
    shift 3
    vm_start_group "$name" "" "$script" "$memory" "$@"
}

# vm_start_group NAME PRELUDE SCRIPT MEMORY_MB [QEMU_OPTION]...: the same, PRELUDE (shell) run
# first in the same process group, in the background: what the guest's disk needs.
vm_start_group() {
    local name=$1 prelude=$2 script=$3 memory=$4
    shift 4
    rm -f "$VM_WORK/$name.log" "$VM_WORK/$name.pid"
    # shellcheck disable=SC2086 # VM_ACCEL is a list of options
    setsid bash -c "$prelude"'
        exec qemu-system-x86_64 -nodefaults -no-user-config -display none \
            "$@"' qemu -m "$memory" -smp 1 ${VM_ACCEL:?} ${VM_REBOOT--no-reboot} \
        -kernel "$VM_IMAGE/vmlinuz" -initrd "$VM_IMAGE/initrd.img" \
        -append "root=/dev/vda rw console=ttyS0 net.ifnames=0 init=/sbin/boulier-init boulier.run=$script quiet panic=-1" \
        -drive "file=$VM_IMAGE/root.img,if=virtio,format=raw,snapshot=on" \
        -virtfs "local,path=$VM_WORK/host,mount_tag=hote,security_model=none,readonly=on" \
        -chardev "file,id=console,path=$VM_WORK/$name.log" -serial chardev:console \
        -pidfile "$VM_WORK/$name.pid" "$@" \
        </dev/null >"$VM_WORK/$name.qemu.log" 2>&1 &
    echo $! >"$VM_WORK/$name.group"
}

# vm_alive NAME: the guest's qemu still runs (a zombie does not).
vm_alive() {
    local state
    state=$(ps -o stat= -p "$(cat "$VM_WORK/$1.group" 2>/dev/null)" 2>/dev/null) || return 1
    [[ $state != Z* ]]
}

# vm_wait NAME PATTERN SECONDS: waits until the guest's console has a line matching PATTERN
# (extended regular expression); fails at the deadline or when the guest is gone.
vm_wait() {
    local name=$1 pattern=$2 deadline=$((SECONDS + $3))
    while [ $SECONDS -lt $deadline ]; do
        grep -qE "$pattern" "$VM_WORK/$name.log" 2>/dev/null && return 0
        vm_alive "$name" || {
            grep -qE "$pattern" "$VM_WORK/$name.log" 2>/dev/null
            return
        }
        sleep 0.2
    done
    return 1
}

# vm_end NAME SECONDS: waits for the guest to power itself off, else kills it.
vm_end() {
    local name=$1 deadline=$((SECONDS + $2))
    while [ $SECONDS -lt $deadline ] && vm_alive "$name"; do
        sleep 0.2
    done
    vm_kill "$name"
}

# vm_kill NAME: one SIGKILL to the guest's whole process group at once (qemu and its nbdkit
# together, as a power cut takes the machine and its disk's cache), then waits for it.
vm_kill() {
    local group
    group=$(cat "$VM_WORK/$1.group" 2>/dev/null) || return 0
    kill -KILL -- "-$group" 2>/dev/null || true
    wait "$group" 2>/dev/null || true
    while pgrep -g "$group" >/dev/null; do
        sleep 0.05
    done
    rm -f "$VM_WORK/$1.group"
}
