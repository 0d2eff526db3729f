#!/usr/bin/env bash
# Builds the program and starts it; tavrel-plan is built beside it while the window is up (the
# window comes sooner for it), and the tests are built by scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh tavrel
build=${BUILD_DIR:-build}
(cd "$build" && exec ./tavrel "$@") &
program=$!
trap 'kill "$program" 2>/dev/null || true' INT TERM
# A failed build of tavrel-plan is reported but leaves the window open.
nice cmake --build "$build" --parallel "$(nproc)" --target tavrel-plan >"$build"/tavrel-plan-build.log 2>&1 ||
    echo "tavrel-plan was not built: see $build/tavrel-plan-build.log" >&2
wait "$program"
