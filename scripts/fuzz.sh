#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds
# (default 60). Usage: bash scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/deps.sh clang-14 libclang-rt-14-dev
build=${FUZZ_BUILD_DIR:-build-fuzz}
# A new build folder is built by Ninja, which starts each source as soon as what it needs is
# there; a folder made before keeps the generator it was made with.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Runs one target on a copy of its seed inputs; its report goes to $logs/<target>.log and its
# exit status to $logs/<target>.status.
run_target() {
    local target=$1 corpus
    corpus=$(mktemp -d -p "$logs")
    cp fuzz/corpus/"${target#fuzz_}"/* "$corpus"/ 2>/dev/null || true
    local status=0
    (cd "$build" && UBSAN_OPTIONS=print_stacktrace=1 \
        ./fuzz/"$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$PWD/$target-" "$corpus") >"$logs/$target.log" 2>&1 || status=$?
    echo "$status" >"$logs/$target.status"
}

# A fuzzer keeps one core busy: as many run at once as there are cores, each for its full time.
targets=(fuzz_intread fuzz_plan fuzz_blockplan fuzz_planfile fuzz_document fuzz_cliargs fuzz_addresssets)
for target in "${targets[@]}"; do
    while (($(jobs -rp | wc -l) >= $(nproc))); do
        wait -n || true
    done
    run_target "$target" &
done
wait

status=0
for target in "${targets[@]}"; do
    echo "== $target for ${seconds}s"
    if [ "$(cat "$logs/$target.status")" = 0 ]; then
        tail -n 25 "$logs/$target.log"
    else
        cat "$logs/$target.log"
        echo "$target failed" >&2
        status=1
    fi
done
exit $status
