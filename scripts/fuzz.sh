#!/usr/bin/env bash
# Runs every libFuzzer target of a ZAUBER_FUZZ build at once, each for the
# given seconds on a working copy of its seed corpus, and prints executions
# and findings per target. Findings are kept in FOLDER/NAME/funde.
# Usage: scripts/fuzz.sh BUILD SECONDS [FOLDER, default BUILD/fuzz]
# ZIELE="a b" picks targets; PROZESSE=N runs N processes per target on one
# shared corpus (their executions are added up).
set -euo pipefail
build=$(realpath "$1") sekunden=$2
ablage=$(realpath -m "${3:-$build/fuzz}")
prozesse=${PROZESSE:-1}
quelle=$(cd "$(dirname "$0")/.." && pwd)
ziele=()
for z in "$build"/tests/fuzz/fuzz_*; do
  name=${z##*/fuzz_}
  [ -z "${ZIELE:-}" ] || [[ " $ZIELE " == *" $name "* ]] && ziele+=("$z")
done
[ ${#ziele[@]} -gt 0 ] && [ -x "${ziele[0]}" ] ||
  { echo "Keine Fuzz-Ziele in $build (mit -DZAUBER_FUZZ=ON bauen)" >&2; exit 2; }
# The puzzle choice writes its files into a scratch folder per run.
export TMPDIR=${TMPDIR:-/dev/shm}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Inputs about as long as the files each reader meets.
laenge() {
  case $1 in
    raetselwahl) echo 8192 ;;  # two puzzle files of a few dozen records
    raetselsatz) echo 512 ;;
    *) echo 2048 ;;
  esac
}

pids=()
for z in "${ziele[@]}"; do
  name=${z##*/fuzz_}
  arbeit="$ablage/$name"
  mkdir -p "$arbeit/korpus" "$arbeit/funde"
  rm -f "$arbeit"/log.*
  cp -n "$quelle/tests/fuzz/korpus/$name"/* "$arbeit/korpus/" 2>/dev/null || true
  for i in $(seq "$prozesse"); do
    ( cd "$arbeit" && exec "$z" -max_total_time="$sekunden" -max_len="$(laenge "$name")" -timeout=10 \
        -rss_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$arbeit/funde/" "$arbeit/korpus" \
        >"$arbeit/log.$i" 2>&1 ) &
    pids+=($!)
  done
done
fehler=0
for p in "${pids[@]}"; do wait "$p" || fehler=1; done

printf '%-16s %14s %10s %7s\n' Ziel Ausfuehrungen "je Sekunde" Funde
for z in "${ziele[@]}"; do
  name=${z##*/fuzz_}
  arbeit="$ablage/$name"
  read -r laeufe je < <(awk '/^stat::number_of_executed_units:/ { n += $2 }
                             /^stat::average_exec_per_sec:/ { s += $2 }
                             END { print n + 0, s + 0 }' "$arbeit"/log.*)
  funde=$(find "$arbeit/funde" -type f | wc -l)
  printf '%-16s %14s %10s %7s\n' "$name" "$laeufe" "$je" "$funde"
  [ "$funde" -eq 0 ] || { fehler=1; find "$arbeit/funde" -type f -printf '  %p\n'; }
done
exit $fehler
