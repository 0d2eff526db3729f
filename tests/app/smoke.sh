#!/usr/bin/env bash
# Starts the built program on a virtual X server inside a desktop session of its own
# (tests/desktopsession.sh), types a request the way a user does, copies the list with its button,
# saves it through the save dialog, looks for the first range line in the file, checks that
# another program (xclip) reads the same text from the clipboard, and closes the window. The
# program keeps nothing: once the session has ended, its home and XDG folders, empty folders of
# its own, are still empty (the runtime folder belongs to the session's bus and services). With a
# platform theme named (gtk3), the program runs under that theme.
# Usage: smoke.sh <path of tavrel> <path of closewindow> [platform theme]
set -euo pipefail

program=$(realpath "$1")
closewindow=$(realpath "$2")
theme=${3:-}
if [ -n "$theme" ]; then
    plugins=$(qtpaths6 --plugin-dir 2>/dev/null || true)
    if [ -z "$plugins" ] || ! ls "$plugins/platformthemes/libq$theme".* >/dev/null 2>&1; then
        echo "skipped: the $theme platform theme is not installed (scripts/deps.sh installs it)"
        exit 77
    fi
fi
source "$(dirname "$(realpath "$0")")/../smokesteps.sh"
require_tools xdotool xclip iconv

enter_fresh_session "$@"

pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME="$theme" "$program" &
pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name 'Tavrel V4\.0' | head -n 1)
echo "main window: $window"
xdotool windowfocus --sync "$window"
sleep 1
if [ -n "$theme" ] && ! grep -q "platformthemes/libq$theme" "/proc/$pid/maps"; then
    echo "the program did not load the $theme platform theme" >&2
    exit 1
fi

# 192, 168 and 001 each move the focus on; the count field's old text is selected.
xdotool type --delay 80 '192168001'
xdotool type --delay 80 '4'
xdotool key Return
sleep 1

# The copy button of the result panel: group at (8, 158), button at (182, 172), 75 x 25.
xdotool mousemove --window "$window" 227 342 click 1
sleep 0.5
timeout 20 xclip -o -selection clipboard >copied.txt

# The save button: at (272, 172), 97 x 25.
xdotool mousemove --window "$window" 328 342 click 1
wait_for_second_window
# The dialog offers Result.txt in the current folder.
xdotool key Return

expected=$(printf '1>\t192.168.001.1\tTO\t192.168.001.62\r')
saved=
for _ in $(seq 50); do
    if [ -s Result.txt ] && grep -qF "$expected" Result.txt; then
        saved=yes
        break
    fi
    sleep 0.2
done
if [ -z "$saved" ]; then
    echo "the saved list did not appear or lacks the first range line" >&2
    ls -la >&2
    [ -f Result.txt ] && od -c Result.txt | head -20 >&2
    exit 1
fi
echo "saved list holds: 1>	192.168.001.1	TO	192.168.001.62"
# The clipboard holds the list in UTF-8, the file in GBK: the same text.
if ! iconv -f UTF-8 -t GBK copied.txt | cmp - Result.txt; then
    echo "the clipboard differs from the saved list" >&2
    od -c copied.txt | head -20 >&2
    exit 1
fi
echo "the clipboard holds the same text"

# Closing the main window ends the program.
close_and_wait "$closewindow" "$window" "$pid"
pid=
