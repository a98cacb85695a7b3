#!/usr/bin/env bash
# Plays one series at level 1 on the real window under Xvfb and prints its length from
# "Commencer" to the end message; the target is 50.0 s within 0.1%.
set -euo pipefail
build=$(realpath "${1:-build-bench}")
exec xvfb-run -a -s '-screen 0 1280x1024x24' "$build/bench/series_length"
