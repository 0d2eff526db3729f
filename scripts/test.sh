#!/usr/bin/env bash
# Builds everything, the tests and benchmarks included, with any compiler warning failing the
# build; runs every test, and checks that no test table repeats a data tag. Both checks run even
# when the other fails; the command fails when either does.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DBUILD_TESTING=ON -DTAVREL_BENCHMARKS=ON -DTAVREL_WARNINGS_AS_ERRORS=ON
build=${BUILD_DIR:-build}
failed=()
(cd "$build" && ctest --output-on-failure --timeout 1200 -j "$(nproc)") || failed+=(ctest)
bash scripts/check-datatags.sh "$build" || failed+=("the data-tag check")
if ((${#failed[@]})); then
    echo "failed: ${failed[*]}" >&2
    exit 1
fi
