#!/usr/bin/env bash
# The manual pages as man shows them: no warning from groff or man, and the
# pages of zauber-raetsel name every command and option its help names.
set -euo pipefail
seiten=$1 werkzeug=$2
fehler=0
for seite in "$seiten"/*/*.6; do
  warnungen=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$seite" 2>&1 >/dev/null || echo "man scheiterte")
  if [ -n "$warnungen" ]; then
    echo "$seite: $warnungen"
    fehler=1
  fi
done
hilfe=$("$werkzeug" hilfe)
befehle=$(sed -n 's/^  zauber-raetsel \([a-z]*\).*/\1/p' <<<"$hilfe" | sort -u)
optionen=$(grep -o -- '--[a-z-]*' <<<"$hilfe" | sort -u)
[ -n "$befehle" ] && [ -n "$optionen" ] || { echo "Die Hilfe von zauber-raetsel nennt keine Befehle."; exit 1; }
for seite in "$seiten"/*/zauber-raetsel.6; do
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$seite" 2>/dev/null)
  for w in $befehle $optionen; do
    if ! grep -qF -- "$w" <<<"$text"; then
      echo "$seite: „$w“ aus der Hilfe fehlt"
      fehler=1
    fi
  done
done
exit $fehler
