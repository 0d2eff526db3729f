#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $BUILD_DIR).
# Usage: build.sh [-DNAME=VALUE...] [target...]
# The -D options go to the configure step; the targets named are built alone, none builds all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${BUILD_DIR:-build}
# A new build folder is built by Ninja, which starts each source as soon as what it needs is
# there; a folder made before keeps the generator it was made with.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
options=()
targets=()
for argument in "$@"; do
    case $argument in
        -D*) options+=("$argument") ;;
        *) targets+=("$argument") ;;
    esac
done
cmake --preset default -B "$build" ${BUILD_TYPE:+-DCMAKE_BUILD_TYPE=$BUILD_TYPE} "${options[@]}"
cmake --build "$build" --parallel "$(nproc)" ${targets[@]+--target "${targets[@]}"}
