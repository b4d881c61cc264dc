#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, play and test, if any is missing.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config
  libbullet-dev libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri
  libopenal-dev libsndfile1-dev libsqlite3-dev nlohmann-json3-dev libglm-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth sqlite3 python3
  clang-14 libclang-rt-14-dev # libFuzzer for tools/fuzz.sh
  vorbis-tools sox libsox-fmt-base
  chromium # the balance lab page's screenshot test
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
