#!/usr/bin/env bash
# Four hundred starts of the game, eight at a time, with no session bus named: each paints its
# first window and ends. Where no bus is named, the D-Bus library forks to run dbus-launch; a
# fork while another of the game's threads holds a lock that the child needs (the sanitizer's
# allocator, in the test build) leaves the child waiting for it forever, and the game waiting
# for the child. Usage: starts.sh FIRST_PAINT_GAME
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

starts=400 together=8 limit=30
start_xvfb 1024x768
unset DBUS_SESSION_BUS_ADDRESS
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
mkdir -p "$tmp/work"
# timeout signals the start's whole process group, a child stuck since the fork included. Xvfb
# now and then refuses a connection among many at once: such a start is made once more.
seq "$starts" | (cd "$tmp/work" && xargs -P "$together" -I{} sh -c '
    timeout "$1" "$2" >/dev/null 2>"$3.{}"; code=$?
    if [ "$code" != 0 ] && [ "$code" != 124 ] && grep -q "could not connect to display" "$3.{}"; then
        timeout "$1" "$2" >/dev/null 2>&1; code=$?
    fi
    echo "$code"' _ "$limit" "$1" "$tmp/err") >"$tmp/codes"
[ "$(wc -l <"$tmp/codes")" = "$starts" ] || fail "only $(wc -l <"$tmp/codes") starts ran"
stuck=$(grep -c '^124$' "$tmp/codes" || true)
failed=$(grep -vc '^0$' "$tmp/codes" || true)
[ "$failed" = 0 ] || fail "$failed of $starts starts did not paint and end," \
    "$stuck of them still waiting after $limit s"
echo "$starts starts, each painted and ended"
