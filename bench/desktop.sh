#!/usr/bin/env bash
# The desktop suite's games per window manager: each scenario of
# tests/desktop played RUNS times under every manager and on a bare X server
# for comparison, with the runs that got through, their length, the game's
# CPU seconds and its peak memory.
# Usage: bench/desktop.sh [build folder] [runs per scenario]
set -euo pipefail
build=$(realpath "${1:-build}")
laeufe=${2:-2}
quelle=$(cd "$(dirname "$0")/.." && pwd)
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

wms=ohne,openbox,icewm,fluxbox
for szenario in computer mensch ganzes_spiel fensteraktionen; do
  for ((i = 1; i <= laeufe; i++)); do
    # The managers side by side, as in the tests: the game's CPU time and
    # peak memory are its own, whoever shares the cores.
    python3 "$quelle/tests/desktop/desktop.py" --programm "$build/app/zaubertafel" \
      --werkzeug "$build/tools/raetsel/zauber-raetsel" --daten "$quelle/data" \
      --wm "$wms" --szenario "$szenario" --seed "$i" --ablage "$ordner/laeufe" \
      --messung "$ordner/messung" >"$ordner/log" 2>&1 || grep -h "^FEHLER" "$ordner/log" || true
    for wm in ${wms//,/ }; do echo "$wm $szenario" >>"$ordner/versucht"; done
  done
done

python3 - "$ordner/versucht" "$ordner/messung" <<'EOF'
import collections, json, os, sys
versucht = collections.Counter(tuple(z.split()) for z in open(sys.argv[1]))
gemessen = collections.defaultdict(list)
if os.path.exists(sys.argv[2]):
    for z in open(sys.argv[2]):
        m = json.loads(z)
        gemessen[(m["wm"], m["szenario"])].append(m)
# Failed runs count with their figures up to the failure; a crashed game has none.
print(f"{'Fenstermanager':<15} {'Szenario':<16} {'durch':>6} {'Sekunden':>9} {'CPU s':>7} {'CPU %':>6} {'Spitze MB':>10}")
for (wm, sz), n in versucht.items():
    ms = gemessen[(wm, sz)]
    durch = sum(m["bestanden"] for m in ms)
    if ms:
        s = sum(m["sekunden"] for m in ms) / len(ms)
        c = sum(m["cpu"] for m in ms) / len(ms)
        p = max(m["spitze_kb"] for m in ms) / 1024
        print(f"{wm:<15} {sz:<16} {durch:>3}/{n:<2} {s:>9.1f} {c:>7.2f} {100 * c / s:>6.0f} {p:>10.0f}")
    else:
        print(f"{wm:<15} {sz:<16} {durch:>3}/{n:<2} {'-':>9} {'-':>7} {'-':>6} {'-':>10}")
EOF
