#!/usr/bin/env bash
# The soak of the real program: the demonstration for N games under Xvfb
# with openbox, in a fresh game folder. Checked afterwards: no message box
# ever stood, the memory after the last game is that after the second, not a
# byte of the folder changed, and the program ended by itself. The CPU share
# of the demonstration is set beside the idle program's.
# From three games on, the game's clock runs 20 times as fast (a game takes
# some 20 s instead of 6 minutes); ZEITRAFFER=N sets the factor, 1 real speed.
#   tests/dauerlauf/vorfuehrung.sh SPIELE [BUILD] [ANZEIGE]
set -euo pipefail
spiele=${1:-3}
if [ "$spiele" -ge 3 ]; then zeitraffer=${ZEITRAFFER:-20}; else zeitraffer=${ZEITRAFFER:-1}; fi
build=$(realpath "${2:-build}")
anzeige=${3:-$((200 + $$ % 500))}
quelle=$(realpath "$(dirname "$0")/../..")
programm="$build/app/zaubertafel"
arbeit=$(mktemp -d /tmp/zauber-vorfuehrung.XXXXXX)
# Growth after the second game that still counts as none: the allocator's slack.
zugabe_kb=${VORFUEHRUNG_ZUGABE_KB:-2048}
eigene=()
aufraeumen() {
  for p in "${eigene[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ "${VORFUEHRUNG_BEHALTEN:-0}" = 1 ] || rm -rf "$arbeit"
}
trap aufraeumen EXIT
fehler() { echo "Vorführung im echten Programm: $*" >&2; exit 1; }

Xvfb ":$anzeige" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & eigene+=($!)
export DISPLAY=":$anzeige"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 & eigene+=($!)
"$quelle/scripts/spielverzeichnis.sh" "$quelle/data" "$arbeit/spiel"
cd "$arbeit/spiel"
# zauber.lock is the running program's lock, made by any start.
pruefsummen() { sha256sum -- * | grep -v ' zauber\.lock$' | sort; }
pruefsummen > "$arbeit/vorher"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

# The program at rest at its greeting: the CPU share a waiting game takes.
"$programm" >"$arbeit/ruhe.log" 2>&1 & ruhe=$!; eigene+=($ruhe)
sleep 3
a=$(cpu_ticks "$ruhe"); sleep 10; b=$(cpu_ticks "$ruhe")
kill -TERM "$ruhe"; wait "$ruhe" 2>/dev/null || true
ruhe_prozent=$(awk -v d=$((b - a)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * d / hz / 10 }')

start=$(date +%s)
ZAUBER_ZEITRAFFER="$zeitraffer" ZAUBER_VORFUEHRUNG="$spiele" ZAUBER_VORFUEHRUNG_PROTOKOLL="$arbeit/protokoll" \
  "$programm" >"$arbeit/spiel.log" 2>&1 & prog=$!; eigene+=($prog)
# A quarter of an hour a game at real speed, for a loaded machine.
minuten=$(((spiele * 15 + zeitraffer - 1) / zeitraffer + 2))
frist=$((start + minuten * 60))
boxen=0
while kill -0 "$prog" 2>/dev/null; do
  # Message boxes carry the title "Zauber" or "Fehler Nr. N".
  if xdotool search --onlyvisible --name '^(Zauber|Fehler Nr\..*)$' >/dev/null 2>&1; then
    boxen=$((boxen + 1))
    xdotool search --onlyvisible --name '^(Zauber|Fehler Nr\..*)$' getwindowname %@ >>"$arbeit/boxen" 2>/dev/null || true
    import -window root "$arbeit/box$boxen.png" 2>/dev/null || true
    kill -TERM "$prog"
  fi
  [ "$(date +%s)" -lt "$frist" ] || { kill -TERM "$prog"; fehler "nach $minuten Minuten nicht fertig"; }
  sleep 2
done
rc=0; wait "$prog" || rc=$?
dauer=$(($(date +%s) - start))
[ "$boxen" = 0 ] || fehler "eine Meldung stand: $(cat "$arbeit/boxen")"
[ "$rc" = 0 ] || fehler "Rückgabewert $rc: $(cat "$arbeit/spiel.log")"
pruefsummen > "$arbeit/nachher"
diff "$arbeit/vorher" "$arbeit/nachher" >&2 || fehler "der Spielordner hat sich verändert"

cat "$arbeit/protokoll"
zeile() { awk -v n="$1" -v feld="$2" '$2 == n { for (i = 3; i < NF; i += 2) if ($i == feld) print $(i + 1) }' "$arbeit/protokoll"; }
cpu_ende=$(zeile "$spiele" cpu_s)
demo_prozent=$(awk -v c="$cpu_ende" -v d="$dauer" 'BEGIN { printf "%.2f", 100 * c / d }')
echo "Spiele: $spiele in $dauer s ($(awk -v n="$spiele" -v d="$dauer" 'BEGIN { printf "%.1f", 3600 * n / d }') je Stunde)"
zusatz=""; [ "$zeitraffer" = 1 ] || zusatz=" (Uhr ${zeitraffer}-mal so schnell)"
echo "CPU: Vorführung $demo_prozent %$zusatz, ruhendes Programm $ruhe_prozent %"
if [ "$spiele" -ge 3 ]; then
  for art in rss_kb heap_kb; do
    nach2=$(zeile 2 $art) ende=$(zeile "$spiele" $art)
    echo "Speicher ($art): nach 2 Spielen $nach2 kB, nach $spiele Spielen $ende kB"
    [ $((ende - nach2)) -le "$zugabe_kb" ] || fehler "der Speicher ($art) wächst: $nach2 kB -> $ende kB"
  done
fi
echo "Vorführung im echten Programm: $spiele Spiele, keine Meldung, keine Datei geschrieben"
