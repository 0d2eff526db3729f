#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
build=${BUILD_DIR:-build}
cd "$build"
ctest --output-on-failure --timeout 1200 -j "$(nproc)"
