#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Kestledesk
# need. Quiet and quick when everything is already present. With --peers it also
# installs the programs the peer benchmark compares with.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache mold
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libfontconfig-dev libpng-dev
  libx11-dev libxext-dev libxrandr-dev
  libglib2.0-dev libglib2.0-bin shared-mime-info xdg-utils
  fonts-liberation fonts-wine
  xvfb xdotool openbox x11-utils x11-xserver-utils
  imagemagick python3 python3-gi gir1.2-gtk-3.0
  trash-cli
  dbus-daemon udisks2 udev python3-dbusmock
  desktop-file-utils man-db groff-base dpkg-dev file
  clang-14 libclang-rt-14-dev
)
# The peer benchmark (./bench.sh --peers) compares the desktop with pcmanfm; only it asks.
if [ "${1:-}" = "--peers" ]; then
  packages+=(pcmanfm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
