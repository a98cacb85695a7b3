#!/bin/sh
# An include that climbs to a parent folder ("../toolkit/qt/...") is found beside the source
# file, before any include folder: it would step around the layers.
# Argument: the src folder.
set -eu
if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*\.\./' "$1"; then
    echo "FAIL: the includes above reach a header through a parent folder" >&2
    exit 1
fi
