#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds
# (default 60). Usage: bash scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/deps.sh clang-14 libclang-rt-14-dev
build=${FUZZ_BUILD_DIR:-build-fuzz}
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
status=0
for target in fuzz_intread fuzz_plan fuzz_blockplan fuzz_document fuzz_cliargs fuzz_addresssets; do
    name=${target#fuzz_}
    corpus=$(mktemp -d)
    cp fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
    echo "== $target for ${seconds}s"
    if ! (cd "$build" && UBSAN_OPTIONS=print_stacktrace=1 \
            ./fuzz/"$target" -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix="$PWD/$target-" "$corpus" 2>&1 | tail -n 25); then
        status=1
    fi
    rm -rf "$corpus"
done
exit $status
