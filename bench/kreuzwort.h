#pragma once
// A small crossword, due now: HAUS and BAUM across, HUT and RUM down.
#include <cstdint>

#include "game/spielstand.h"

inline void kreuzwort_faellig(zauber::Spielstand& s) {
  const char* zeilen[4] = {"HAUS     R  ", "U        U  ", "T     BAUM  ", "            "};
  const char* woerter[4] = {"HAUS", "BAUM", "HUT", "RUM"};
  const std::int16_t zahlen[4] = {1, 3, 1, 10};
  for (int k = 1; k <= 4; ++k) {
    zauber::puzzlezeile(s, k, 4) = zeilen[k - 1];
    s.superspiel_wort[k] = woerter[k - 1];
    s.superspiel_zahl[k] = zahlen[k - 1];
  }
  s.superspiel_faellig = 1;
}
