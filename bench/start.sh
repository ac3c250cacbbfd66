#!/usr/bin/env bash
# Start-up to the info window and to the main window shown, and peak memory,
# of the game beside a minimal Qt Widgets program built the same way, under
# one X server.
# Usage: bench/start.sh [build folder] [runs]
set -euo pipefail
source "$(dirname "$0")/gemeinsam.sh"
laeufe=${2:-7}
trap 'rm -rf "$ordner"' EXIT

messen() {  # name, command...: prints median seconds and median peak KiB
  local name=$1; shift
  local zeiten=() speicher=()
  for _ in $(seq "$laeufe"); do
    local aus
    /usr/bin/time -o "$ordner/zeit" -f '%e %M' "$@" >/dev/null 2>&1
    aus=$(tail -1 "$ordner/zeit")
    zeiten+=("${aus% *}") speicher+=("${aus#* }")
  done
  local t m
  t=$(printf '%s\n' "${zeiten[@]}" | sort -n | sed -n "$(( (laeufe + 1) / 2 ))p")
  m=$(printf '%s\n' "${speicher[@]}" | sort -n | sed -n "$(( (laeufe + 1) / 2 ))p")
  echo "$name $t $m"
}

lauf() {
  cd "$ordner/spiel"
  info=$(messen bis_info env ZAUBER_BIS_INFOFENSTER=1 "$build/app/zaubertafel")
  spiel=$(messen bis_haupt env ZAUBER_BIS_HAUPTFENSTER=1 "$build/app/zaubertafel")
  minimal=$(messen qt_minimal "$build/bench/minimal/qt_minimal")
  echo "Programm      Sekunden  Spitze-KiB"
  printf '%-13s %8s  %10s\n' $info
  printf '%-13s %8s  %10s\n' $spiel
  printf '%-13s %8s  %10s\n' $minimal
  read -r _ tm mm <<<"$minimal"
  for zeile in "$info" "$spiel"; do
    read -r name ts ms <<<"$zeile"
    awk -v n="$name" -v ts="$ts" -v tm="$tm" -v ms="$ms" -v mm="$mm" \
      'BEGIN { printf "Verhaeltnis %s/minimal: Zeit %.2f, Speicher %.2f\n", n, (tm > 0 ? ts / tm : 0), ms / mm }'
  done
}

lauf
