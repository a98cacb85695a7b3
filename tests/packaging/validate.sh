#!/bin/sh
# Runs the freedesktop.org and AppStream validators on the menu entry and the metadata; any
# error, warning or note fails, only the validators' hints are let through.
set -eu
desktop=$1
metainfo=$2

report=$(desktop-file-validate --no-hints "$desktop" 2>&1) || true
if [ -n "$report" ]; then
    printf '%s\n' "$report"
    exit 1
fi
appstreamcli validate --no-net --strict "$metainfo"
