#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those that are missing.
set -euo pipefail
# One package a line, so that additions merge cleanly.
pakete=(
  cmake
  g++
  clang-14
  make
  pkg-config
  qt6-base-dev
  libgl-dev
  libsdl2-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  fonts-liberation2
  qt6-translations-l10n
  xvfb
  xauth
  python3
  libhunspell-dev
  hunspell-de-de
  clang-14
  desktop-file-utils
  appstream
  lintian
  man-db
  dpkg-dev
  xdotool
  wmctrl
  x11-utils
  imagemagick
  tesseract-ocr
  tesseract-ocr-deu
  openbox
  icewm
  fluxbox
  pulseaudio
  pulseaudio-utils
  python3-numpy
  g++-mingw-w64-x86-64-posix
  wine64
  wine
  googletest
  nsis
)
fehlend=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || fehlend+=("$p")
done
[ ${#fehlend[@]} -eq 0 ] && exit 0
echo "Installiere: ${fehlend[*]}"
als_root=()
[ "$(id -u)" -eq 0 ] || als_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${als_root[@]}" apt-get update -qq
"${als_root[@]}" apt-get install -y -qq --no-install-recommends "${fehlend[@]}" >/dev/null
