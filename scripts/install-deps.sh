#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need (as root, or with sudo).
set -euo pipefail
packages=(cmake g++ clang libgtest-dev libsdl2-dev libgl-dev libgl1-mesa-dri libglu1-mesa-dev
  libopenal-dev libmpg123-dev libmp3lame-dev lame pkg-config libfreetype-dev libfontconfig-dev fonts-liberation2
  fonts-wqy-microhei libpng-dev xvfb xauth xfonts-base x11-utils xdotool x11-apps imagemagick
  python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
