#!/usr/bin/env bash
# Memory of the real program after games 1, 2, 10, 20, 50 and the last: N
# whole games of three computer players with quick settings and M
# demonstration games as shipped, side by side under one X server, the
# game's clock 20 times as fast. Resident memory and heap in use, and
# whether the last game of each holds more than 2 MB over game 2.
# Usage: bench/speicher.sh [build folder] [games] [demonstration games]
set -euo pipefail
source "$(dirname "$0")/gemeinsam.sh"
trap 'rm -rf "$ordner"' EXIT
python3 "$quelle/tests/app/speicher/speicher_test.py" --bildschirm --tabelle "$build/app/zaubertafel" \
  "$build/tools/raetsel/zauber-raetsel" "$quelle/data" "${2:-50}" "${3:-50}"
