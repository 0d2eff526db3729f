#!/usr/bin/env bash
# Takes the README's screenshots: the compact and the wide window after a class B request
# (172.016.000.x divided into 300 subnets), on a virtual X display, and the wide window once
# more under a dark desktop palette (GTK's dark Adwaita through the GTK platform theme).
# Writes docs/screenshot-compact.png, docs/screenshot-wide.png and docs/screenshot-dark.png.
set -euo pipefail
cd "$(dirname "$0")/.."

# Besides what the build needs: ImageMagick's import.
bash scripts/deps.sh imagemagick
bash scripts/build.sh tavrel
build=${BUILD_DIR:-build}
out=$PWD/docs
mkdir -p "$out"

# a free display number
display=
for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        display=:$n
        break
    fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }

xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "the virtual display $display did not start" >&2; exit 1; }

# Starts the program with the given environment, makes the request and widens the window.
# Takes the compact window into $1 (unless empty) and the wide one into $2.
shoot() {
    local compact=$1 wide=$2
    shift 2
    (cd "$build" && exec env "$@" ./tavrel) &
    app_pid=$!

    win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tavrel V4\.0' | head -n1)
    [ -n "$win" ] || { echo "the main window did not appear" >&2; exit 1; }
    sleep 1

    # Client coordinates of the controls (group box origin plus control position).
    click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.2; }
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    click 30 63     # Ip1No
    xdotool type --delay 60 "172016000"
    click 50 112    # WillSubNo
    xdotool key --delay 60 ctrl+a
    xdotool type --delay 60 "300"
    xdotool key Return
    sleep 2

    if [ -n "$compact" ]; then import -window "$win" "$compact"; fi

    click 359 147   # Label16, the arrow that widens the window
    sleep 1
    import -window "$win" "$wide"

    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=
}

shoot "$out/screenshot-compact.png" "$out/screenshot-wide.png" QT_QPA_PLATFORMTHEME=
shoot "" "$out/screenshot-dark.png" QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark

echo "wrote $out/screenshot-compact.png, $out/screenshot-wide.png and $out/screenshot-dark.png"
