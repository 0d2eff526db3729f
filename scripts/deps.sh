#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when any is missing,
# together with any further packages named as arguments.
set -euo pipefail
packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins qt6-gtk-platformtheme qt6-translations-l10n
    fonts-wqy-microhei fonts-arphic-gkai00mp
    ninja-build  # the build tool the scripts use for a new build folder
    xvfb xauth xdotool x11-utils libx11-dev xclip
    # what a desktop has, so that the tests meet it: the session bus (the real program's tests
    # run inside one of their own), D-Bus's X11 autolaunch, the accessibility bus and the
    # settings backend GTK reads
    dbus dbus-x11 at-spi2-core dconf-gsettings-backend
    desktop-file-utils shared-mime-info
    dpkg-dev file appstream lintian  # the Debian package and its checks
)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "missing packages and not root: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
