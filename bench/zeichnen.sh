#!/usr/bin/env bash
# What drawing costs in the real windows, one line a situation, from RUNS
# rounds in which every measurement runs once, in turn (so a drift of the
# machine hits all alike); medians, and ratios taken pair by pair:
#   super game with the clock running, 1280x800 and 3840x2160: CPU ms/s, wake-ups/s;
#   once with a time of 999 s (the bar hardly moves), once with the default 30 s
#   options window open; the board waiting for a player: wake-ups/s, CPU ms/s
#   continuous resize (50 sizes a second) against the minimal Qt program
#   a spin of 49 fields at 3840x2160 against 1280x800
# Without a display, on its own X server of 3840x2160; a display given must
# be as large and have no window manager, so every window gets the size asked.
# Usage: bench/zeichnen.sh [build folder] [runs] [seconds per measurement]
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 3840x2160x24" "$0" "$@"; fi
source "$(dirname "$0")/gemeinsam.sh"
laeufe=${2:-3}
dauer=${3:-5}
trap 'rm -rf "$ordner"' EXIT
cd "$ordner/spiel"
z="$build/bench/zeichnen/zauber_zeichnen"
m="$build/bench/minimal/qt_minimal"

for ((i = 1; i <= laeufe; i++)); do
  {
    "$z" uhr 1280 800 "$dauer" | sed 's/^/uhr_1280 /'
    "$z" uhr 3840 2160 "$dauer" | sed 's/^/uhr_3840 /'
    "$z" uhr30 1280 800 "$dauer" | sed 's/^/uhr30_1280 /'
    "$z" uhr30 3840 2160 "$dauer" | sed 's/^/uhr30_3840 /'
    "$z" optionen 1280 800 "$dauer" | sed 's/^/optionen /'
    "$z" warten 1280 800 "$dauer" | sed 's/^/warten /'
    "$z" groesse 1280 800 "$dauer" | sed 's/^/groesse /'
    "$m" groesse 1280 800 "$dauer" | sed 's/^/minimal_groesse /'
    "$z" drehen 1280 800 0 | sed 's/^/drehen_1280 /'
    "$z" drehen 3840 2160 0 | sed 's/^/drehen_3840 /'
  } 2>/dev/null | sed "s/^/$i /" >>"$ordner/messungen"
done

python3 - "$ordner/messungen" <<'PY'
import collections, statistics, sys
werte = collections.defaultdict(dict)  # (row, figure) -> {run: value}
for z in open(sys.argv[1]):
    teile = z.split("|")[0].split()
    lauf, zeile = int(teile[0]), teile[1]
    for t in teile[3:]:
        k, v = t.split("=")
        werte[(zeile, k)][lauf] = float(v)
def median(zeile, k):
    return statistics.median(werte[(zeile, k)].values())
def verhaeltnis(a, b, k):
    paare = [werte[(a, k)][l] / werte[(b, k)][l] for l in werte[(a, k)] if l in werte[(b, k)] and werte[(b, k)][l] > 0]
    return statistics.median(paare), min(paare), max(paare)
print(f"{'Lage':<36} {'CPU ms/s':>9} {'Wecker/s':>9}")
for zeile, name in [("uhr_1280", "Superspiel, Uhr laeuft, 1280x800"), ("uhr_3840", "Superspiel, Uhr laeuft, 3840x2160"),
                    ("uhr30_1280", "Superspiel 30 s, 1280x800"), ("uhr30_3840", "Superspiel 30 s, 3840x2160"),
                    ("optionen", "Optionsfenster offen"), ("warten", "Tafel wartet auf Spieler")]:
    print(f"{name:<36} {median(zeile, 'cpu_ms_je_s'):>9.2f} {median(zeile, 'wecker_je_s'):>9.1f}")
v = verhaeltnis("groesse", "minimal_groesse", "cpu_ms_je_s")
print(f"Groesse aendern, CPU Spiel/minimal: {v[0]:.2f} (min {v[1]:.2f}, max {v[2]:.2f}); "
      f"Spiel {median('groesse', 'cpu_ms_je_s'):.1f} ms/s, minimal {median('minimal_groesse', 'cpu_ms_je_s'):.1f} ms/s")
v = verhaeltnis("drehen_3840", "drehen_1280", "cpu_s")
print(f"Drehen, CPU 3840x2160/1280x800: {v[0]:.2f} (min {v[1]:.2f}, max {v[2]:.2f}); "
      f"{median('drehen_1280', 'cpu_s'):.3f} s gegen {median('drehen_3840', 'cpu_s'):.3f} s")
PY
