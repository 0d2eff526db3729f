#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${BUILD_DIR:-build}
cmake --preset default -B "$build" ${BUILD_TYPE:+-DCMAKE_BUILD_TYPE=$BUILD_TYPE}
cmake --build "$build" --parallel "$(nproc)"
