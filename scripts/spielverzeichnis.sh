#!/usr/bin/env bash
# Seeds the game's working directory from the shipped data. Files the player
# owns (options, high scores, recently played puzzles) are never overwritten.
set -euo pipefail
quelle=$1 ziel=$2
mkdir -p "$ziel"
# The word lists for checking own puzzles live beside the puzzle sources.
for f in "$quelle"/* "$quelle"/raetsel/erlaubt.txt "$quelle"/raetsel/kategorien.txt; do
  [ -f "$f" ] || continue
  name=$(basename "$f")
  case "$name" in
    zauber.opt|tafel.hi|geraten.sav|erlaubt.txt|kategorien.txt) [ -e "$ziel/$name" ] && continue ;;
  esac
  cp -p "$f" "$ziel/$name"
done
