#!/usr/bin/env bash
# Runs one step of `make` (a build or a test run) and shows it short: on a
# terminal one status line that updates in place, elsewhere nothing while it
# runs; then one closing line. Compiler messages, failed tests with their
# whole output and ctest's summary are shown in full.
#
#   scripts/schritt.sh bauen "Bauen (build)" cmake --build build ...
#   scripts/schritt.sh tests "Tests (build)" ctest --test-dir build ...
#
# A test run ends with ctest's own summary and the line "N passed, N failed".
set -uo pipefail
art=$1
name=$2
shift 2
terminal=0
[ -t 1 ] && terminal=1

"$@" 2>&1 | awk -v art="$art" -v name="$name" -v terminal="$terminal" '
function status(text) {
  if (!terminal) return
  printf "\r\033[K%s: %s", name, substr(text, 1, 100)
  fflush()
  offen = 1
}
function zeigen(zeile) {
  # Never two blank lines in a row, none at the start.
  if (zeile == "" && leer) return
  leer = zeile == ""
  if (offen) printf "\r\033[K"
  offen = 0
  print zeile
  fflush()
}
BEGIN { leer = 1; offen = 0; bestanden = 0; gescheitert = 0; uebersprungen = 0; bilanz = 0; fehlerausgabe = 0; label = 0 }

art == "bauen" {
  if (match($0, /^\[ *[0-9]+%\] /)) { status($0); next }
  if ($0 ~ /^Consolidate compiler generated dependencies of target / || $0 ~ /^-- /) next
  zeigen($0)
  next
}

# ctest: from its summary on, everything but the time per label.
bilanz {
  if ($0 ~ /^Label Time Summary:/) { label = 1; next }
  if (label && ($0 ~ /sec\*proc/ || $0 == "")) { if ($0 == "") label = 0; next }
  zeigen($0)
  next
}
/^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+/ { bilanz = 1; zeigen(""); zeigen($0); next }
/^Test project / || /^Internal ctest changing into directory/ || /^ *Start +[0-9]+: / { fehlerausgabe = 0; next }
# A run again after a failure comes without its "N/M" in front.
/^ *([0-9]+\/[0-9]+ +)?Test +#[0-9]+: / {
  fehlerausgabe = 0
  # A test run again after a failure (ctest --repeat) counts by its last run.
  match($0, /#[0-9]+: [^ ]+/)
  test = substr($0, RSTART + 1, RLENGTH - 1)
  sub(/^[0-9]+: /, "", test)
  war = ergebnis[test]
  if ($0 ~ / Passed +[0-9.]+ sec$/) {
    ergebnis[test] = "bestanden"
    if (war == "gescheitert") { --gescheitert; nachgeholt = nachgeholt (nachgeholt == "" ? "" : ", ") test }
    ++bestanden
  } else if ($0 ~ /(\*\*\*| )Skipped +[0-9.]+ sec$/ || $0 ~ /\*\*\*Not Run \(Disabled\)/) {
    # A disabled test did not run: no failure.
    ergebnis[test] = "uebersprungen"
    ++uebersprungen
  } else {
    if (war != "gescheitert") ++gescheitert
    ergebnis[test] = "gescheitert"
    zeigen($0)
    fehlerausgabe = 1
  }
  split($1, nr, "/")
  status(nr[1] "/" nr[2] " Tests" (gescheitert ? ", " gescheitert " gescheitert" : ""))
  next
}
fehlerausgabe { zeigen($0); next }
$0 != "" { zeigen($0) }

END {
  if (offen) printf "\r\033[K"
  if (art == "tests" && nachgeholt != "") printf "Erst im zweiten Lauf bestanden: %s\n", nachgeholt
  if (art == "tests") printf "%d passed, %d failed\n", bestanden, gescheitert
}
'
ergebnis=${PIPESTATUS[0]}
if [ "$art" = bauen ]; then
  if [ "$ergebnis" -eq 0 ]; then echo "$name: fertig"; else echo "$name: Fehler"; fi
fi
exit "$ergebnis"
