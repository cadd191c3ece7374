#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and its tools need, if any is missing.
# As root it runs apt-get; otherwise it prints the exact apt-get line and stops.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev            # libFuzzer target of the save-file decoder
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  fonts-noto-color-emoji              # the pictures of the package looks
  python3                             # the layout generator (tools/layout/) and its CI check
  libpng-dev                          # PNG output of the driver's `shot`
  libfreetype-dev                     # the colour pictures read from the emoji font's strike
  libpugixml-dev libcurl4-openssl-dev libsodium-dev nlohmann-json3-dev
  nginx-light                         # local HTTP server for the web and download tests
  xvfb xauth xdotool                  # a real window in tests without a display, and its clicks
  libx11-dev libxfixes-dev            # the window test's helper (close requests, pixels, cursor)
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && $line" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
