#!/usr/bin/env bash
# CPU of the game while its main window waits for input, over 10 s, read
# from /proc under Xvfb. Usage: bench/leerlauf.sh [build folder] [seconds]
set -euo pipefail
source "$(dirname "$0")/gemeinsam.sh"
dauer=${2:-10}
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$ordner"' EXIT

messen() {
  cd "$ordner/spiel"
  "$build/app/zaubertafel" >/dev/null 2>&1 &
  pid=$!
  sleep 3
  zeitraum "Begruessung (Infofenster wartet)"
  # With xdotool, "Hier gehts los !" is pressed and the main window measured.
  if command -v xdotool >/dev/null; then
    xdotool key Return
    sleep 2
    zeitraum "Hauptfenster wartet auf Eingabe"
  fi
  kill "$pid"
}

zeitraum() {
  local hz a b
  hz=$(getconf CLK_TCK)
  a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$dauer"
  b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  awk -v t=$((b - a)) -v hz="$hz" -v d="$dauer" -v was="$1" \
    'BEGIN { printf "CPU, %s: %d Ticks in %d s = %.2f %% eines Kerns\n", was, t, d, 100 * t / hz / d }'
}
messen
