#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the sample run need, but only
# those that are missing, so that a prepared machine does not touch the network.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config python3
  clang libclang-rt-14-dev lld llvm
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libfreetype-dev libpng-dev nettle-dev libsdl2-dev nlohmann-json3-dev
  libx11-dev xvfb xauth x11-utils xdotool
  fonts-dejavu-core fonts-noto-cjk
  libcli11-dev
  ccache
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
