#!/usr/bin/env bash
# CPU and wake-ups of the game while it waits for input, over 10 s each,
# read from /proc under Xvfb. A wake-up is a context switch of any of its
# threads; the busiest threads are named.
# Usage: bench/leerlauf.sh [build folder] [seconds]
set -euo pipefail
source "$(dirname "$0")/gemeinsam.sh"
dauer=${2:-10}
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$ordner"' EXIT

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
    # "Spiel – Neues Spiel" (the menu's first entry, top left): the first
    # round's board, waiting for player 1.
    xdotool mousemove 24 9 click 1
    sleep 0.5
    xdotool mousemove 60 32 click 1
    sleep 3
    zeitraum "Spiel auf der Tafel, Spieler 1 am Zug"
  fi
  kill "$pid"
}

# Per thread: id, name, context switches so far.
wecker() {
  local t
  for t in /proc/"$pid"/task/*; do
    awk -v id="${t##*/}" -v name="$(cat "$t/comm" 2>/dev/null)" \
      '/ctxt_switches/ { n += $2 } END { print id, name, n }' "$t/status" 2>/dev/null || true
  done
}

zeitraum() {
  local hz a b
  hz=$(getconf CLK_TCK)
  a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  wecker >"$ordner/vorher"
  sleep "$dauer"
  b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  wecker >"$ordner/nachher"
  awk -v t=$((b - a)) -v hz="$hz" -v d="$dauer" -v was="$1" \
    'BEGIN { printf "CPU, %s: %d Ticks in %d s = %.2f %% eines Kerns\n", was, t, d, 100 * t / hz / d }'
  awk -v d="$dauer" 'NR == FNR { vorher[$1] = $3; next }
    { n = $3 - vorher[$1]; if (n > 0) faeden = faeden sprintf(" %s %.1f", $2, n / d); summe += n }
    END { printf "  Aufwachen je Sekunde: %.1f%s\n", summe / d, faeden }' "$ordner/vorher" "$ordner/nachher"
}
messen
