#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Kwintel builds and tests with.
# Idempotent: only missing packages are installed, and the package index is
# refreshed once, only when something has to be installed.
set -euo pipefail

packages=(
  build-essential
  cmake
  pkg-config
  qt6-base-dev
  libasound2-dev
  qt6-svg-dev
  libturbojpeg0-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  fonts-liberation2
  desktop-file-utils
  appstream
  groff-base
  dpkg-dev
  lintian
  clang
  clang-format
  libclang-rt-14-dev
  xvfb
  xauth
  xdotool
  imagemagick
)

# Only Debian and its derivatives are known here; elsewhere, install the
# equivalents by hand and use `make build`.
if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "install-deps: not a Debian system; install the packages listed in $0 yourself" >&2
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
