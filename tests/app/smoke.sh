#!/usr/bin/env bash
# Starts the built program under a virtual X server, types a request the way a user does,
# presses Enter, saves the list through the save dialog and looks for the first range line in
# the file. With a platform theme named (gtk3), the program runs under that theme.
# Usage: smoke.sh <path of tavrel> [platform theme]
set -euo pipefail

program=$(realpath "$1")
theme=${2:-}
if [ -n "$theme" ]; then
    plugins=$(qtpaths6 --plugin-dir 2>/dev/null || true)
    if [ -z "$plugins" ] || ! ls "$plugins/platformthemes/libq$theme".* >/dev/null 2>&1; then
        echo "skipped: the $theme platform theme is not installed (scripts/deps.sh installs it)"
        exit 77
    fi
fi
for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/deps.sh installs it)"
        exit 77
    fi
done
if [ -z "${TAVREL_SMOKE_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" env TAVREL_SMOKE_DISPLAY=1 bash "$0" "$@"
fi

work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

if [ -n "$theme" ]; then
    export QT_QPA_PLATFORMTHEME=$theme
else
    unset QT_QPA_PLATFORMTHEME
fi
QT_QPA_PLATFORM=xcb "$program" &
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

# The save button of the result panel: group at (8, 158), button at (272, 172), 97 x 25.
xdotool mousemove --window "$window" 328 342 click 1
for _ in $(seq 50); do
    if [ "$(xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l)" -ge 2 ]; then break; fi
    sleep 0.2
done
sleep 1
# The dialog offers Result.txt in the current folder.
xdotool key Return

expected=$(printf '1>\t192.168.001.1\tTO\t192.168.001.62\r')
for _ in $(seq 50); do
    if [ -s Result.txt ] && grep -qF "$expected" Result.txt; then
        echo "saved list holds: 1>	192.168.001.1	TO	192.168.001.62"
        exit 0
    fi
    sleep 0.2
done
echo "the saved list did not appear or lacks the first range line" >&2
ls -la >&2
[ -f Result.txt ] && od -c Result.txt | head -20 >&2
exit 1
