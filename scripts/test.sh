#!/usr/bin/env bash
# Builds everything, runs every test, and checks that no test table repeats a data tag.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
build=${BUILD_DIR:-build}
(cd "$build" && ctest --output-on-failure --timeout 1200 -j "$(nproc)")
bash scripts/check-datatags.sh "$build"
