#!/usr/bin/env bash
# Runs a command as a desktop runs a program, in a session of its own: on a virtual X server,
# inside its own session bus (on which the desktop's services, accessibility and settings, start
# when asked), with home and XDG folders that are empty folders under the folder given. Nothing
# reaches the machine's own display, session bus, home or runtime folder, and the caller sees
# afterwards what was left in the session's folders.
# Usage: desktopsession.sh <folder> <command> [argument...]
# Makes <folder>/home, config, data, cache, state and runtime (the last is the session's own, for
# its bus and services). Exits with the command's status, or with 77, a skip for ctest, when a
# tool is missing.
set -euo pipefail

folder=$(realpath -m "$1")
shift
source "$(dirname "$(realpath "$0")")/smokesteps.sh"
require_tools xvfb-run dbus-run-session
for name in home config data cache state runtime; do mkdir -p "$folder/$name"; done
chmod 700 "$folder/runtime"

# The variables that would tie the command to the desktop it was started from go.
exec xvfb-run -a -s "-screen 0 1024x768x24" \
    env -u AT_SPI_BUS_ADDRESS -u SESSION_MANAGER -u WAYLAND_DISPLAY -u XDG_CURRENT_DESKTOP \
    -u XDG_SESSION_DESKTOP -u DESKTOP_SESSION \
    HOME="$folder/home" XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data" \
    XDG_CACHE_HOME="$folder/cache" XDG_STATE_HOME="$folder/state" \
    XDG_RUNTIME_DIR="$folder/runtime" \
    dbus-run-session -- "$@"
