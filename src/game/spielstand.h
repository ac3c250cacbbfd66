#pragma once
// The one record of game state that all windows share. Arrays are sized to
// their documented upper bound + 1; where a range starts at 1, slot 0 exists
// and stays unused, so `rundenpunkte[am_zug]` reads as written.
#include <array>
#include <cstdint>
#include <string>

#include "game/farbe.h"

namespace zauber {

using Flag = std::int16_t;   // 0 or 1
using Sekunden = std::int32_t;

struct Spielstand {
  // Players and money
  std::array<std::string, 4> spielername;  // 1..3
  std::array<std::int32_t, 4> rundenpunkte{};
  std::array<std::int32_t, 4> gesamtpunkte{};
  std::int16_t am_zug = 0;  // 1..3

  // Rounds and puzzles (slots 1..3 rounds, 4 super game, 5 bonus round)
  std::int16_t runde = 0;
  std::array<std::string, 6> zeile1, zeile2, zeile3, zeile4;  // 12 characters each
  std::array<std::string, 6> umschreibung;
  std::array<std::string, 5> tafelzeile;      // 1..4
  std::array<std::string, 5> alt_tafelzeile;  // 1..4
  std::array<std::int16_t, 4> rest_konsonanten{};
  std::string such_buchstabe;

  // Wheel
  std::array<std::string, 24> radfeld;
  std::array<Farbe, 24> radfarbe{};
  std::int16_t gedreht_wert = 0;

  // Waiting for input
  std::int16_t buchst_wahl = 0;
  std::int16_t vokal_wahl = 0;
  std::int16_t taste = 0;
  std::int32_t startzeit = 0;
  Flag comp_bereit = 0;

  // Super game and bonus round
  std::array<std::string, 5> superspiel_hinweis;  // 1..4
  std::array<std::string, 5> superspiel_wort;     // 1..4
  std::array<std::int16_t, 5> superspiel_zahl{};  // 1..4
  std::string bonus_loesung;
  Sekunden zeitlimit = 0;
  Flag superspiel_faellig = 0;

  // Settings, from "zauber.opt"
  std::int16_t spielstaerke = 0;
  std::int16_t schriftgroesse = 0;
  Sekunden zeit_superspiel = 0;
  Sekunden zeit_bonusrunde = 0;
  Sekunden zeit_auswahl = 0;
  std::int16_t vokalpreis = 0;
  std::int16_t rad_verzoegerung = 0;
  std::int16_t superspiel_konsonanten = 0;
  std::int16_t zeit_loesung = 0;
  Flag opt_tablett = 0;
  Flag opt_negativfelder = 0;
  Flag opt_computergegner = 0;
  Flag opt_zufallsbetraege = 0;
  std::string hintergrundbild;
  std::string datei_normal;
  std::string datei_superspiel;
  std::string bildserie;
  std::array<Farbe, 6> farbe{};  // 0..2 players, 3 board letters, 4 messages, 5 time bar
  Flag opt_musik = 0;
  Flag opt_geraeusche = 0;

  // Results, statistics and high scores
  std::int16_t ergebnis_art = 0;
  std::int16_t spielnummer = 0;
  std::array<std::array<std::int32_t, 11>, 4> statistik{};  // [player 1..3][game 1..10]
  std::array<std::string, 11> hiscore_name;                 // 1..10
  std::array<std::int32_t, 11> hiscore_punkte{};            // 1..10
  bool hiscore_behalten = false;  // tafel.hi was not read whole: it is not written over
  Flag neustart_faellig = 0;

  // Program state
  Flag kleinbild = 0;
  Flag info_gezeigt = 0;
  std::string programmverzeichnis;
  std::int32_t mci_antwort = 0;
};

// A name the program plays: it begins with "Computer" ("Mein Computer" is a person's).
inline bool computername(const std::string& name) { return name.rfind("Computer", 0) == 0; }

// Puzzle line L (1..4) of a slot, as the four parallel arrays hold it.
inline std::string& puzzlezeile(Spielstand& s, int zeile, int slot) {
  switch (zeile) {
    case 1: return s.zeile1[slot];
    case 2: return s.zeile2[slot];
    case 3: return s.zeile3[slot];
    default: return s.zeile4[slot];
  }
}

}  // namespace zauber
