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
