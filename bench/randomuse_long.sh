#!/usr/bin/env bash
# The long random-use run: many seeds of many actions each through the window test program.
#   bash bench/randomuse_long.sh [build folder] [first seed] [seeds] [actions per seed]
# A failing seed is printed with the action at which it failed and the actions before it;
# rerun it alone with TAVREL_RANDOM_SEED=<seed> TAVREL_RANDOM_RUNS=1.
set -euo pipefail
build=${1:-build}
first=${2:-1000}
seeds=${3:-100}
actions=${4:-5000}
program="$build/tests/hardening/tst_randomuse"
if [[ ! -x $program ]]; then
    echo "build tst_randomuse first: cmake --build $build --target tst_randomuse" >&2
    exit 2
fi
start=$(date +%s)
QT_QPA_PLATFORM=offscreen TAVREL_RANDOM_SEED=$first TAVREL_RANDOM_RUNS=$seeds \
    TAVREL_RANDOM_ACTIONS=$actions "$program" -maxwarnings 0 | grep -v '^QWARN' || status=$?
echo "seeds $first..$((first + seeds - 1)), $actions actions each, $(( $(date +%s) - start )) s"
exit "${status:-0}"
