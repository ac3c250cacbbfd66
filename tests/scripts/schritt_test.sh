#!/usr/bin/env bash
# The closing line of a test run counts each test by its last run: a test
# that passes when ctest runs it again is not a failure, one that fails
# twice is one failure.
set -euo pipefail
schritt=$1
pruefen() {  # name, ctest output, expected closing lines
  local aus
  aus=$(printf '%b' "$2" | "$schritt" tests T cat | tail -n "$(printf '%s\n' "$3" | wc -l)")
  if [ "$aus" != "$3" ]; then
    printf 'FEHLER (%s):\nerwartet:\n%s\nbekommen:\n%s\n' "$1" "$3" "$aus"
    exit 1
  fi
}
pruefen "im zweiten Lauf bestanden" \
  '  1/3 Test   #1: A.b ....***Failed    1.0 sec\n  2/3 Test   #2: C.d ....   Passed    1.0 sec\n  3/3 Test   #1: A.b ....   Passed    1.0 sec\n100% tests passed, 0 tests failed out of 2\n' \
  $'Erst im zweiten Lauf bestanden: A.b\n2 passed, 0 failed'
# ctest writes the second run of a test without its "N/M" in front.
pruefen "zweiter Lauf ohne Nummer" \
  '370/371 Test #324: A.b ....***Failed  131.06 sec\n      Test #324: A.b ....   Passed   76.59 sec\n100% tests passed, 0 tests failed out of 1\n' \
  $'Erst im zweiten Lauf bestanden: A.b\n1 passed, 0 failed'
pruefen "zweimal gescheitert" \
  '  1/3 Test   #1: A.b ....***Failed    1.0 sec\n  2/3 Test   #1: A.b ....***Failed    1.0 sec\n  3/3 Test   #2: C.d ....***Skipped   0.0 sec\n0% tests passed, 1 tests failed out of 2\n' \
  '0 passed, 1 failed'
pruefen "abgeschaltet ist nicht gescheitert" \
  '  1/2 Test   #2: C.d ....***Not Run (Disabled)   0.00 sec\n  2/2 Test   #1: A.b ....   Passed    1.0 sec\n100% tests passed, 0 tests failed out of 1\n' \
  '1 passed, 0 failed'
pruefen "alles beim ersten Mal" \
  '  1/2 Test   #1: A.b ....   Passed    1.0 sec\n  2/2 Test   #2: C.d ....   Passed    1.0 sec\n100% tests passed, 0 tests failed out of 2\n' \
  '2 passed, 0 failed'
echo "bestanden"
