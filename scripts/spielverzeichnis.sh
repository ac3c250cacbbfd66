#!/usr/bin/env bash
# Seeds the game's working directory from the shipped data. Files the player
# owns (options, high scores, recently played puzzles) are never overwritten.
set -euo pipefail
quelle=$1 ziel=$2
mkdir -p "$ziel"
for f in "$quelle"/*; do
  [ -f "$f" ] || continue
  name=$(basename "$f")
  case "$name" in
    zauber.opt|tafel.hi|geraten.sav) [ -e "$ziel/$name" ] && continue ;;
  esac
  cp -p "$f" "$ziel/$name"
done
