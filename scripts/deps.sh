#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the run command need,
# but only those that are missing; safe to run again.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev googletest
  libbenchmark-dev
  libgeographiclib-dev
  xz-utils
  libgdal-dev gdal-bin
  clang-14 libclang-rt-14-dev
  xvfb xauth
  dbus dbus-bin dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  fonts-noto-core fonts-noto-mono fonts-dejavu-core
  locales
  man-db
  desktop-file-utils appstream
  dpkg-dev file lintian
)
if [ "$#" -gt 0 ]; then packages+=("$@"); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "error: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q || true
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
