#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test ovitron-lab.
# Safe to run again: does nothing when every package is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  libsdl2-dev libepoxy-dev libimgui-dev
  libbullet-dev librecast-dev libopenal-dev
  libcurl4-openssl-dev libsqlite3-dev sqlite3
  nlohmann-json3-dev libpugixml-dev libcli11-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  fonts-dejavu-core libgl1-mesa-dri mesa-utils xvfb xauth
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
