#!/usr/bin/env bash
# Builds the guests' disk image from Debian's packages alone: mmdebstrap's minbase with
# packages.txt, through the mirror this machine's apt already uses, made into an ext4 image
# with `mkfs.ext4 -d` (no loop device), with the kernel and initrd beside it. It is cached in
# DIR and made again only when packages.txt, the guests' init or this script change.
#
#   tests/vm/image.sh DIR      prints DIR/root.img's path when done
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/debian-mirror.sh"
dir=$1
mkdir -p "$dir"
key=$(cat "$here/packages.txt" "$here/guest-init.sh" "$0" | sha256sum | cut -c1-16)
if [ -f "$dir/root.img" ] && [ "$(cat "$dir/key" 2>/dev/null)" = "$key" ]; then
    echo "$dir/root.img"
    exit 0
fi
started=$SECONDS
rm -rf --one-file-system "$dir/rootfs" "$dir/root.img" "$dir/key"
packages=$(grep -v '^#' "$here/packages.txt" | xargs | tr ' ' ',')
mmdebstrap --quiet --variant=minbase --include="$packages" \
    --customize-hook='echo boulier-vm >"$1/etc/hostname"' \
    bookworm "$dir/rootfs" "$(debian_mirror)" >&2
install -m 755 "$here/guest-init.sh" "$dir/rootfs/sbin/boulier-init"
cp -L "$dir/rootfs/vmlinuz" "$dir/vmlinuz"
cp -L "$dir/rootfs/initrd.img" "$dir/initrd.img"
# Room for what the guests write on their root (which they see through a snapshot).
size=$(( $(du -sm "$dir/rootfs" | cut -f1) * 13 / 10 + 200 ))
mkfs.ext4 -q -F -L boulier-vm -d "$dir/rootfs" "$dir/root.img.new" "${size}M" >&2
rm -rf --one-file-system "$dir/rootfs"
mv "$dir/root.img.new" "$dir/root.img"
echo "$key" >"$dir/key"
echo "image built in $((SECONDS - started)) s" >&2
echo "$dir/root.img"
