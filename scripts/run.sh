#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
build=${BUILD_DIR:-build}
if [ ! -x "$build/tavrel" ]; then
    echo "built; the window program is not part of the build yet"
    exit 0
fi
cd "$build"
exec ./tavrel
