#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, where they
# are missing. Runs apt-get as root (directly, or through sudo).
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev
  liblapack-dev libblas-dev libsuitesparse-dev
  libgtest-dev libgmock-dev libbenchmark-dev libfaketime
  libboost-dev
  xvfb xauth x11-utils imagemagick
  xdotool xclip fonts-dejavu-core
  clang-format clang-tidy
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
