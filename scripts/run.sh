#!/usr/bin/env bash
# Builds the program (and tavrel-plan beside it) and starts it; the tests are built by
# scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh tavrel tavrel-plan
build=${BUILD_DIR:-build}
cd "$build"
exec ./tavrel
