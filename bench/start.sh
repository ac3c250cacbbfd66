#!/usr/bin/env bash
# Start-up to the info window and to the main window shown, and peak memory,
# of the game beside a minimal Qt Widgets program built the same way, under
# one X server. The three run in turn, round after round, and each ratio is
# the median of the rounds' own ratios, so a machine whose speed drifts
# still compares like with like. CPU is user plus system time; the page
# faults (first touches of fresh memory) are most of the system time.
# Usage: bench/start.sh [build folder] [runs]
set -euo pipefail
source "$(dirname "$0")/gemeinsam.sh"
laeufe=${2:-7}
trap 'rm -rf "$ordner"' EXIT

einmal() {  # command...: prints wall seconds, CPU seconds, peak KiB and page faults
  /usr/bin/time -o "$ordner/zeit" -f '%e %U %S %M %R' "$@" >/dev/null 2>&1
  tail -1 "$ordner/zeit" | awk '{ printf "%s %.3f %s %s\n", $1, $2 + $3, $4, $5 }'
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
  echo "Programm      Sekunden  CPU-Sekunden  Spitze-KiB  Seitenfehler"
  local spalte=1
  for name in bis_info bis_haupt qt_minimal; do
    printf '%-13s %8s  %12s  %10s  %12s\n' "$name" \
      "$(awk -v s=$spalte '{ print $s }' "$ordner/runden" | median)" \
      "$(awk -v s=$((spalte + 1)) '{ print $s }' "$ordner/runden" | median)" \
      "$(awk -v s=$((spalte + 2)) '{ print $s }' "$ordner/runden" | median)" \
      "$(awk -v s=$((spalte + 3)) '{ print $s }' "$ordner/runden" | median)"
    spalte=$((spalte + 4))
  done
  spalte=1
  for name in bis_info bis_haupt; do
    printf 'Verhaeltnis %s/minimal: Zeit %.2f, CPU %.2f, Speicher %.2f, Seitenfehler %.2f\n' "$name" \
      "$(awk -v s=$spalte '{ print ($9 > 0 ? $s / $9 : 0) }' "$ordner/runden" | median)" \
      "$(awk -v s=$((spalte + 1)) '{ print ($10 > 0 ? $s / $10 : 0) }' "$ordner/runden" | median)" \
      "$(awk -v s=$((spalte + 2)) '{ print $s / $11 }' "$ordner/runden" | median)" \
      "$(awk -v s=$((spalte + 3)) '{ print $s / $12 }' "$ordner/runden" | median)"
    spalte=$((spalte + 4))
  done
}

lauf
