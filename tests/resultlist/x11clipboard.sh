#!/usr/bin/env bash
# Runs the X11 clipboard test on a virtual X server inside a desktop session of its own
# (tests/desktopsession.sh), with the xcb platform, so that another program (xclip) can read and
# own the clipboard and the primary selection.
# Usage: x11clipboard.sh <path of tst_x11clipboard>
set -euo pipefail

source "$(dirname "$(realpath "$0")")/../smokesteps.sh"
require_tools xclip
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
bash "$(dirname "$(realpath "$0")")/../desktopsession.sh" "$work" \
    env QT_QPA_PLATFORM=xcb "$(realpath "$1")" || status=$?
exit "$status"
