#!/usr/bin/env bash
# Builds the programs and the tests (not the benchmarks, which are not run there) with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs every test there; any
# sanitizer report fails the run. clang builds them: with the sanitizers it compiles in two thirds
# of g++'s time, and it is a second compiler's view of the code.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh clang-14 libclang-rt-14-dev
build=${ASAN_BUILD_DIR:-build-asan}
# A new build folder is built by Ninja, which starts each source as soon as what it needs is
# there; a folder made before keeps the generator it was made with.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
cmake --preset sanitize -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
# use_tls=0: the leak checker crashes reading the dynamic thread-local storage that
# glibc 2.36 sets up for libraries loaded at run time (its thread tracer reads a bogus range);
# what only thread-local storage points at is then reported, hence GLib's line in lsan.supp.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0:use_tls=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$build"
# Symbolizing the stacks of the leaks the suppressions hide costs each process about 0.2 s at
# exit, most of the time of the tests that start tavrel-plan hundreds of times; so the suite runs
# without symbols, and the tests that fail run once more with them, for readable reports.
if ! ASAN_OPTIONS="$ASAN_OPTIONS:symbolize=0" UBSAN_OPTIONS="$UBSAN_OPTIONS:symbolize=0" \
    ctest --timeout 1800 -j "$(nproc)"; then
    ctest --rerun-failed --output-on-failure --timeout 1800 -j "$(nproc)" || true
    exit 1
fi
