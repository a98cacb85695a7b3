#!/usr/bin/env bash
# Proves the README's two commands on a truly fresh Debian 12: a minimal system (minbase plus
# g++, make, cmake and git) in a chroot, this repository's committed HEAD cloned into it, then
# `make test`, then `make run` under Xvfb for ten seconds with a screenshot of the screen.
# Needs root and Debian's mirror (the one the machine's apt uses) and takes long, so it is not
# part of `make test`.
#
#   scripts/check-fresh.sh [screenshot.png]
#
# The debootstrapped system is made once into $CHECK_FRESH_DIR/base (default
# /var/tmp/boulier-fresh) and copied afresh for every run into $CHECK_FRESH_DIR/chroot.
set -euo pipefail
# Braces make bash read the whole script before it runs: the checkout may change meanwhile.
{
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/debian-mirror.sh"
. "$here/scripts/chroot-mounts.sh"

shot=$(realpath -m "${1:-$here/build-fresh/check-fresh.png}")
work=${CHECK_FRESH_DIR:-/var/tmp/boulier-fresh}
base=$work/base
root=$work/chroot
checkout=/root/boulier
started=$SECONDS

[ "$(id -u)" -eq 0 ] || { echo "check-fresh.sh must run as root" >&2; exit 1; }
commit=$(git -C "$here" rev-parse HEAD)
if [ -n "$(git -C "$here" status --porcelain --untracked-files=no)" ]; then
    echo "note: the changes not committed are not part of this check"
fi
"$here/scripts/install-deps.sh" --check-fresh

run_group=""
xvfb_group=""
cleanup() {
    stop_group "$run_group"
    stop_group "$xvfb_group"
    release_root "$root"
}
trap cleanup EXIT

elapsed() {
    local seconds=$((SECONDS - started))
    printf '%d min %02d s' $((seconds / 60)) $((seconds % 60))
}

if [ ! -f "$base/etc/debian_version" ]; then
    echo "== debootstrap of Debian 12 into $base (once)"
    mirror=$(debian_mirror)
    make_base "$base" "$mirror" --include=g++,make,cmake,git
fi

echo "== a fresh copy of the base system"
fresh_root "$base" "$root"
mount -t tmpfs -o mode=1777 shm "$root/dev/shm"

echo "== clone of $commit"
git clone --quiet --no-hardlinks --no-checkout "$here" "$root$checkout"
git -C "$root$checkout" checkout --quiet --detach "$commit"

in_root() {
    chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 TERM=dumb "$@"
}

echo "== make test (log: $work/make-test.log)"
test_result=""
if in_root sh -c "cd $checkout && make test" >"$work/make-test.log" 2>&1; then
    count=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' \
        "$work/make-test.log" | tail -n 1)
    test_result="make test passed (${count:-?} tests)"
else
    tail -n 40 "$work/make-test.log"
    counts=$(sed -n 's/.* \([0-9]*\) tests failed out of \([0-9]*\).*/\1 of \2/p' \
        "$work/make-test.log" | tail -n 1)
    # ctest lists the failed tests as "<TAB>550 - name (Failed)".
    failed=$(awk '/The following tests FAILED:/ { listed = 1; next }
        listed && /^[ \t]+[0-9]+ - / {
            sub(/^[ \t]+[0-9]+ - /, ""); sub(/ \([^)]*\)$/, "")
            printf "%s%s", sep, $0; sep = ", "; next
        }
        listed && !/^[ \t]/ { listed = 0 }' "$work/make-test.log")
    if [ -n "$counts" ]; then
        test_result="make test FAILED ($counts failed: $failed)"
    else
        test_result="make test FAILED before its tests ran (see $work/make-test.log)"
    fi
fi
echo "$test_result"

echo "== make run under Xvfb (log: $work/make-run.log)"
mkdir -p "$root/tmp/fb"
rm -f "$work/display"
setsid chroot "$root" Xvfb -displayfd 3 -screen 0 1024x768x24 -fbdir /tmp/fb -nolisten tcp \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_group=$!
deadline=$((SECONDS + 30))
until [ -s "$work/display" ]; do
    [ $SECONDS -lt $deadline ] || { cat "$work/xvfb.log"; echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.2
done
display=:$(head -n 1 "$work/display")
setsid chroot "$root" env -i PATH=/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LANG=C.UTF-8 DISPLAY="$display" sh -c "cd $checkout && exec make run" \
    >"$work/make-run.log" 2>&1 &
run_group=$!

# `make run` builds the game first: it has up to an hour to show its window.
window_shown() {
    in_root env DISPLAY="$display" xdotool search --onlyvisible --name '^PERLIMPIN$' \
        >/dev/null 2>&1
}
run_result=""
deadline=$((SECONDS + 3600))
until window_shown; do
    if ! kill -0 "$run_group" 2>/dev/null; then
        run_result="make run ended without a window"
        break
    fi
    if [ $SECONDS -ge $deadline ]; then
        run_result="make run showed no window within an hour"
        break
    fi
    sleep 1
done
if [ -z "$run_result" ]; then
    sleep 10
    mkdir -p "$(dirname "$shot")"
    in_root convert xwd:/tmp/fb/Xvfb_screen0 png:/tmp/check-fresh.png
    cp "$root/tmp/check-fresh.png" "$shot"
    if kill -0 "$run_group" 2>/dev/null && window_shown; then
        run_result="make run showed the window for ten seconds, screenshot: $shot"
    else
        run_result="make run lost its window within ten seconds, screenshot: $shot"
    fi
fi
[ "${run_result#make run showed the window}" != "$run_result" ] || tail -n 40 "$work/make-run.log"

echo "check-fresh: $test_result, $run_result ($(elapsed))"
[ "${test_result#make test passed}" != "$test_result" ] &&
    [ "${run_result#make run showed the window}" != "$run_result" ]
exit
}
