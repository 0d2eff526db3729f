#!/usr/bin/env bash
# Fails when a QtTest program names two rows of one table alike: a repeated data tag makes a
# failure report ambiguous and usually means a row was added twice.
# Usage: check-datatags.sh <build folder>
set -euo pipefail
build=${1:-build}
cd "$build"
status=0
# A program run more than once (under several settings) is looked at once.
programs=$(ctest -N -V -L qtest | sed -n 's/^[0-9]*: Test command: //p' | sort -u)
[ -n "$programs" ] || { echo "no QtTest programs found in $build" >&2; exit 1; }
while read -r program; do
    tags=$(QT_QPA_PLATFORM=offscreen "$program" -datatags 2>/dev/null)
    repeated=$(printf '%s\n' "$tags" | sort | uniq -d)
    if [ -n "$repeated" ]; then
        echo "repeated data tags in $(basename "$program"):" >&2
        printf '%s\n' "$repeated" | sed 's/^/  /' >&2
        status=1
    fi
done <<<"$programs"
[ $status -eq 0 ] && echo "data tags: no table repeats one"
exit $status
