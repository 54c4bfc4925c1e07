#!/usr/bin/env bash
# Installs what the build and the tests need (Debian 12, as root). Quiet when all is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ googletest libbenchmark-dev clang
  g++-mingw-w64-x86-64-posix
  wine wine64 fonts-wine xvfb x11-utils xdotool imagemagick fonts-liberation
  libstb-dev openuniverse-common xplanet python3-ephem fp-utils unicode-data
  cups-daemon cups-client libcups2 ghostscript poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  echo "== installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}" >/tmp/nl-apt.log 2>&1 || {
    tail -30 /tmp/nl-apt.log >&2
    exit 1
  }
fi
