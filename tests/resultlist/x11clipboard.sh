#!/usr/bin/env bash
# Runs the X11 clipboard test under a virtual X server with the xcb platform, so that another
# program (xclip) can read and own the clipboard and the primary selection.
# Usage: x11clipboard.sh <path of tst_x11clipboard>
set -euo pipefail

for tool in xvfb-run xclip; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/deps.sh installs it)"
        exit 77
    fi
done
exec xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb "$1"
