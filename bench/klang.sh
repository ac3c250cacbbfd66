#!/usr/bin/env bash
# The game heard through a real PulseAudio null sink, three computers in a
# round and the start of the next: the cues found in the recording against
# those the game started, and the latency from the game asking for a cue to
# its first sample at the sink (median and max; goal under 50 ms).
# Usage: bench/klang.sh [build folder] [runs]
set -euo pipefail
build=$(realpath "${1:-build}")
laeufe=${2:-3}
quelle=$(cd "$(dirname "$0")/.." && pwd)
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
for i in $(seq "$laeufe"); do
  if ! KLANG_SAAT=$i KLANG_ERGEBNIS="$ordner/$i.json" /usr/bin/python3 -W ignore::ResourceWarning \
      "$quelle/tests/app/klang/klang_test.py" "$build" "$quelle/data" \
      Hoeren.test_musik_eine_runde_und_die_naechste >"$ordner/$i.log" 2>&1; then
    echo "Lauf $i (Saat $i) fehlgeschlagen:"
    tail -15 "$ordner/$i.log"
  fi
done
/usr/bin/python3 - "$ordner" "$laeufe" <<'PY'
import glob, json, sys
laeufe = [json.load(open(f)) for f in sorted(glob.glob(sys.argv[1] + "/*.json"))]
if not laeufe:
    sys.exit("kein Lauf gelang")
lat = sorted(l for e in laeufe for l in e["latenzen_ms"])
je = {}
for e in laeufe:
    for n, k in e["je_ton"].items():
        je[n] = je.get(n, 0) + k
print("Läufe: %d von %s" % (len(laeufe), sys.argv[2]))
print("Einsätze gefunden/erwartet: %d/%d (%s)" % (sum(e["gefunden"] for e in laeufe),
      sum(e["erwartet"] for e in laeufe), ", ".join("%s %d" % kv for kv in sorted(je.items()))))
print("Nicht probengenau (Aussetzer der Ausgabe): %d" % sum(e["ungenau"] for e in laeufe))
print("Latenz Ereignis bis Klangbeginn: Median %.1f ms, Maximum %.1f ms, 90 %%: %.1f ms"
      % (lat[len(lat) // 2], lat[-1], lat[int(0.9 * (len(lat) - 1))]))
PY
