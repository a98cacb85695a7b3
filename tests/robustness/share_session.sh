# Sourced by the proofs over a network share on this machine's loopback: a server of the
# test's own, two mounts of one folder as two computers would have, the seats spread over
# both; all of it undone at the end. The sourcing script sets $work/classe as the shared folder
# and mounts it on $work/poste-a and $work/poste-b.

skip() {
    echo "SKIPPED: $*"
    exit 77
}

work=$(mktemp -d "/tmp/boulier-${share_name:?}-XXXXXX")
server_pid=""
cleanup() {
    local point
    for point in "$work/poste-a" "$work/poste-b"; do
        if mountpoint -q "$point" 2>/dev/null; then
            fusermount3 -u -z "$point" 2>/dev/null || umount -l "$point" 2>/dev/null || true
        fi
    done
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/classe" "$work/poste-a" "$work/poste-b"

# A port of its own, so that a server already running here is left alone.
port=$((20000 + $$ % 20000))

# wait_for_server NAME LOG: until the server started in the background ($server_pid) takes
# connections on $port; what NAME said in LOG if it stops first.
wait_for_server() {
    for _ in $(seq 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
        kill -0 "$server_pid" 2>/dev/null || {
            echo "$1 did not start: $(tail -3 "$2")"
            return 1
        }
        sleep 0.1
    done
    echo "$1 takes no connection on port $port"
    return 1
}

# run_seats SEATS_TESTS [GTEST FILTER]: the proof, the seats spread over both mounts.
run_seats() {
    BOULIER_DOSSIER_PARTAGE="$work/poste-a:$work/poste-b" "$1" ${2:+--gtest_filter="$2"}
}
