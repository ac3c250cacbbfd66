#!/usr/bin/env bash
# Memory of the real program after each of N whole games of three computer
# players with quick settings, under one X server: resident memory and heap
# in use, and how much game N holds more than game 2.
# Usage: bench/speicher.sh [build folder] [games]
set -euo pipefail
source "$(dirname "$0")/gemeinsam.sh"
spiele=${2:-20}
trap 'rm -rf "$ordner"' EXIT
python3 - "$quelle" "$ordner" "$build/tools/raetsel/zauber-raetsel" <<'PY'
import os, subprocess, sys
quelle, ordner, werkzeug = sys.argv[1:4]
sys.path.insert(0, os.path.join(quelle, "tests", "desktop"))
import desktop, tischplatte as tp
with open(os.path.join(ordner, "raetsel.txt"), "w") as f:
    f.write(desktop.raetsel_quelle())
subprocess.run([werkzeug, "uebersetzen", "--normal", os.path.join(ordner, "raetsel.txt"),
                os.path.join(ordner, "spiel", "WOERTER3.dat")], check=True, stdout=subprocess.DEVNULL)
tp.optionen_schreiben(os.path.join(ordner, "spiel"), ["Computer1", "Computer2", "Computer3"])
PY
cd "$ordner/spiel"
ZAUBER_SPIELE=$spiele SDL_AUDIODRIVER=dummy "$build/app/zaubertafel" 2>&1 | grep '^Spiel' | tee "$ordner/stand"
awk -v n="$spiele" '{ rss[$2 + 0] = $3; heap[$2 + 0] = $7 }
  END { if (n >= 2 && (n in rss)) printf "Spiel %d gegen Spiel 2: %+d KiB im Speicher, %+d KiB belegt\n", n, rss[n] - rss[2], heap[n] - heap[2] }' "$ordner/stand"
