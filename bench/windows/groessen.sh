#!/usr/bin/env bash
# What a player on Windows downloads, and what it unpacks to: the sizes of
# Zaubertafel.exe (as built, with its debugging data, and stripped as it
# ships), of the zip and of the installer, and what the zip holds unpacked.
# Usage: bench/windows/groessen.sh [windows build folder]
set -euo pipefail
bau=${1:-build-windows}
zip=$(ls "$bau"/Zaubertafel-*-windows.zip | tail -1)
setup=$(ls "$bau"/Zaubertafel-*-setup.exe | tail -1)
stufe=$bau/paket/windows/Zaubertafel

zeile() {  # name, bytes
  awk -v n="$1" -v b="$2" 'BEGIN { printf "%-40s %10d Bytes %8.2f MiB\n", n, b, b / 1048576 }'
}
groesse() { stat -c %s "$1"; }

zeile "Zaubertafel.exe (gebaut)" "$(groesse "$bau/app/win32/Zaubertafel.exe")"
zeile "Zaubertafel.exe (ausgeliefert)" "$(groesse "$stufe/Zaubertafel.exe")"
zeile "zauber-raetsel.exe (ausgeliefert)" "$(groesse "$stufe/zauber-raetsel.exe")"
zeile "Spieldaten" "$(find "$stufe" -maxdepth 1 -type f ! -name '*.exe' -printf '%s\n' | awk '{ s += $1 } END { print s }')"
zeile "entpackt zusammen" "$(find "$stufe" -maxdepth 1 -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')"
zeile "$(basename "$zip")" "$(groesse "$zip")"
zeile "$(basename "$setup")" "$(groesse "$setup")"
