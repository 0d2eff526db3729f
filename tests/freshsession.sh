#!/usr/bin/env bash
# Runs a command as a desktop runs a program (tests/desktopsession.sh) in a session whose home
# and XDG folders start empty, and fails when the command left anything in them: a program that
# keeps nothing leaves them as empty as it found them (the runtime folder belongs to the
# session's bus and services). The command finds the session's folder in TAVREL_SESSION_FOLDER.
# Usage: freshsession.sh <command> [argument...]
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
TAVREL_SESSION_FOLDER=$work bash "$(dirname "$(realpath "$0")")/desktopsession.sh" "$work" \
    "$@" || status=$?
if [ "$status" -ne 0 ]; then exit "$status"; fi
stored=$(cd "$work" && find home config data cache state -mindepth 1)
if [ -n "$stored" ]; then
    echo "the program stored files in its home or XDG folders:" >&2
    echo "$stored" >&2
    exit 1
fi
echo "nothing stored in the home and XDG folders"
