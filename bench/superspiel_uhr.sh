#!/usr/bin/env bash
# The super-game clock: time from the start of the timed phase to the
# time-up outcome for the limits 5 and 30 s, on an idle machine and with
# every core busy, against the limit (goal: within 1 %).
# Usage: bench/superspiel_uhr.sh [build folder] [runs]
set -euo pipefail
source "$(dirname "$0")/gemeinsam.sh"
laeufe=${2:-3}
last=""
aufraeumen() {
  [ -n "$last" ] && kill "$last" 2>/dev/null || true
  rm -rf "$ordner"
}
trap aufraeumen EXIT

messreihe() {  # label
  for limit in 5 30; do
    for _ in $(seq "$laeufe"); do
      printf '%-10s ' "$1"
      (cd "$ordner/spiel" && "$build/bench/superspiel_uhr/superspiel_uhr" "$limit" 2>/dev/null)
    done
  done
}

messreihe leerlauf
if command -v stress-ng >/dev/null; then
  stress-ng --cpu "$(nproc)" --quiet &
  last=$!
  sleep 1
  messreihe ausgelastet
fi
