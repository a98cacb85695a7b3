# shellcheck shell=bash
# Sourced by the scripts that run a chroot. A chroot is only copied or removed once nothing
# runs or is mounted inside it: cp -a or rm -rf would otherwise walk into /proc, /dev/pts or
# whatever a test mounted there.

# mounts_under DIR: the mount points at or below DIR, deepest first.
mounts_under() {
    local dir=$1 point
    while read -r _ _ _ _ point _; do
        point=$(printf '%b' "$point")  # mountinfo writes a space as \040
        if [ "$point" = "$dir" ] || [ "${point#"$dir"/}" != "$point" ]; then
            echo "$point"
        fi
    done </proc/self/mountinfo | sort -r
}

# release_root DIR: ends what still runs with its root inside DIR, then unmounts everything
# mounted at or below it; fails if a mount stays.
release_root() {
    local dir pid process_root point
    dir=$(realpath -m "$1")
    for pid in /proc/[0-9]*; do
        process_root=$(readlink "$pid/root" 2>/dev/null) || continue
        if [ "$process_root" = "$dir" ] || [ "${process_root#"$dir"/}" != "$process_root" ]; then
            kill -KILL "${pid#/proc/}" 2>/dev/null || true
        fi
    done
    while read -r point; do
        [ -n "$point" ] || continue
        umount "$point" 2>/dev/null || umount -l "$point"
    done < <(mounts_under "$dir")
    if [ -n "$(mounts_under "$dir")" ]; then
        echo "still mounted below $dir: $(mounts_under "$dir" | tr '\n' ' ')" >&2
        return 1
    fi
}

# make_base BASE MIRROR [DEBOOTSTRAP_OPTION]...: a minimal Debian 12 made into BASE from
# MIRROR. It is made beside BASE and moved there whole, so a run cut short leaves no
# half-made system, nor anything still mounted in one.
make_base() {
    local base=$1 mirror=$2
    shift 2
    mkdir -p "$(dirname "$base")"
    release_root "$base.new"
    rm -rf --one-file-system "$base.new"
    debootstrap --variant=minbase "$@" bookworm "$base.new" "$mirror"
    release_root "$base.new"
    release_root "$base"
    rm -rf --one-file-system "$base"
    mv "$base.new" "$base"
}

# fresh_root BASE ROOT: ROOT becomes a fresh copy of BASE, ready to chroot into: the
# machine's name servers, no service started by a package, /proc, and a pseudo-terminal
# space of its own for apt's log.
fresh_root() {
    local base=$1 root=$2
    release_root "$root"
    rm -rf --one-file-system "$root"
    release_root "$base"
    cp -a "$base" "$root"
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod +x "$root/usr/sbin/policy-rc.d"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    mount -t proc proc "$root/proc"
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
}

# stop_group PGID: asks a process group started with setsid to end, then kills what is left
# after ten seconds. Nothing for an empty PGID.
stop_group() {
    [ -n "$1" ] || return 0
    kill -TERM -- "-$1" 2>/dev/null || return 0
    local deadline=$((SECONDS + 10))
    while kill -0 -- "-$1" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
    kill -KILL -- "-$1" 2>/dev/null || true
}
