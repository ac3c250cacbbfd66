#!/usr/bin/env bash
# Spin duration and CPU of the real program, on an idle machine and with
# every core kept busy by stress-ng: the loaded spin should take the same
# time. Usage: bench/drehen.sh [build folder] [runs per step count]
set -euo pipefail
source "$(dirname "$0")/gemeinsam.sh"
laeufe=${2:-3}
trap '[ -n "${last:-}" ] && kill "$last" 2>/dev/null; rm -rf "$ordner"' EXIT
cd "$ordner/spiel"

echo "== ohne Last"
"$build/bench/drehen/zauber_drehen" "$laeufe" 2>/dev/null | tee "$ordner/leer"
echo "== alle $(nproc) Kerne belegt (stress-ng --cpu $(nproc))"
stress-ng --cpu "$(nproc)" --quiet &
last=$!
sleep 1
"$build/bench/drehen/zauber_drehen" "$laeufe" 2>/dev/null | tee "$ordner/last"
kill "$last"
wait "$last" 2>/dev/null || true
last=

mittel() { awk -v n="$2" '$1 == "drehen" && $2 == "n=" n { sub("ist=", "", $6); s += $6; k++ } END { print s / k }' "$1"; }
for n in 10 25 49; do
  awk -v n="$n" -v a="$(mittel "$ordner/leer" "$n")" -v b="$(mittel "$ordner/last" "$n")" \
    'BEGIN { printf "n=%d: ohne Last %.3f s, mit Last %.3f s, Abweichung %+.1f %%\n", n, a, b, 100 * (b - a) / a }'
done
