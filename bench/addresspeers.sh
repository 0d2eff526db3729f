#!/usr/bin/env bash
# Installs the programs and data build/bench/bench_addresscli compares tavrel-plan with, as
# root on Debian 12: iprange, ipcalc-ng, Python 3 (for its ipaddress module), and the GeoIP
# country database with the library that reads it. None of them is a dependency of Tavrel.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
    echo "run as root: apt-get install iprange ipcalc-ng python3 geoip-database libgeoip1" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends iprange ipcalc-ng python3 geoip-database libgeoip1
