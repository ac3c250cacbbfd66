#!/usr/bin/env bash
# Start-up to the info window and to the main window shown, and peak memory,
# of the game beside a minimal Qt Widgets program built the same way, under
# one X server. The three run in turn, round after round, and each ratio is
# the median of the rounds' own ratios, so a machine whose speed drifts
# still compares like with like. CPU is user plus system time.
# Usage: bench/start.sh [build folder] [runs]
set -euo pipefail
source "$(dirname "$0")/gemeinsam.sh"
laeufe=${2:-7}
trap 'rm -rf "$ordner"' EXIT

einmal() {  # command...: prints wall seconds, CPU seconds and peak KiB
  /usr/bin/time -o "$ordner/zeit" -f '%e %U %S %M' "$@" >/dev/null 2>&1
  tail -1 "$ordner/zeit" | awk '{ printf "%s %.3f %s\n", $1, $2 + $3, $4 }'
}

median() { sort -g | sed -n "$(( (laeufe + 1) / 2 ))p"; }

lauf() {
  cd "$ordner/spiel"
  : >"$ordner/runden"
  for _ in $(seq "$laeufe"); do
    echo "$(einmal env ZAUBER_BIS_INFOFENSTER=1 "$build/app/zaubertafel")" \
         "$(einmal env ZAUBER_BIS_HAUPTFENSTER=1 "$build/app/zaubertafel")" \
         "$(einmal "$build/bench/minimal/qt_minimal")" >>"$ordner/runden"
  done
  echo "Programm      Sekunden  CPU-Sekunden  Spitze-KiB"
  local spalte=1
  for name in bis_info bis_haupt qt_minimal; do
    printf '%-13s %8s  %12s  %10s\n' "$name" \
      "$(awk -v s=$spalte '{ print $s }' "$ordner/runden" | median)" \
      "$(awk -v s=$((spalte + 1)) '{ print $s }' "$ordner/runden" | median)" \
      "$(awk -v s=$((spalte + 2)) '{ print $s }' "$ordner/runden" | median)"
    spalte=$((spalte + 3))
  done
  spalte=1
  for name in bis_info bis_haupt; do
    printf 'Verhaeltnis %s/minimal: Zeit %.2f, CPU %.2f, Speicher %.2f\n' "$name" \
      "$(awk -v s=$spalte '{ print ($7 > 0 ? $s / $7 : 0) }' "$ordner/runden" | median)" \
      "$(awk -v s=$((spalte + 1)) '{ print ($8 > 0 ? $s / $8 : 0) }' "$ordner/runden" | median)" \
      "$(awk -v s=$((spalte + 2)) '{ print $s / $9 }' "$ordner/runden" | median)"
    spalte=$((spalte + 3))
  done
}

lauf
