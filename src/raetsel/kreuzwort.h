#pragma once
// Crosswords of the super game: the hand-written blocks of four lines
// (W, W, S, S) and the 152-byte records the game reads.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/raetselsatz.h"
#include "raetsel/meldungen.h"

namespace zauber::raetsel {

// Recent crossword numbers the game avoids.
inline constexpr int zuletzt_superspiel = 10;

using Gitter = std::array<std::string, 4>;  // 4 lines of 12, Windows-1252

struct Wortplatz {
  std::string wort;     // Windows-1252
  std::string hinweis;  // Windows-1252
  int zeile = 0;        // first cell, 1-based
  int spalte = 0;
  bool senkrecht = false;
  std::string ort;      // where the word was written, for messages
};

// Words 1 and 2 across (lines 1-2 and 3-4), words 3 and 4 down.
struct Kreuzwort {
  std::array<Wortplatz, 4> wort;
  std::string ort;
};

struct Kreuzeintrag {
  Superspielraetsel satz;
  std::string ort;
  std::array<std::string, 4> wortorte;  // the source line of each word; empty for a stored record
  Kreuzwort lage;                        // as written in the source; empty for a stored record
};

// Places the words and checks how they lie: inside the board, crossings
// agreeing, no touching letters on a line, down words apart and crossing,
// no word inside another. The grid, or nothing after an error.
std::optional<Gitter> kreuzwort_legen(const Kreuzwort& k, Bericht& b);
Superspielraetsel kreuzwort_satz(const Kreuzwort& k, const Gitter& g);

// A whole source file; the good crosswords are appended to `aus`.
void kreuz_quelle_lesen(std::string_view inhalt, const std::string& name, std::vector<Kreuzeintrag>& aus,
                        Bericht& b);
// A stored record, as the game will see it: where its words stand, or
// nothing after an error.
std::optional<Kreuzwort> kreuz_satz_pruefen(const Superspielraetsel& r, const std::string& ort, Bericht& b);

// Reports duplicates (same four words) and returns the number of distinct crosswords.
int kreuz_bestand(const std::vector<Kreuzeintrag>& eintraege, Bericht& b);
void kreuz_auswahl_pruefen(int anzahl, const std::string& ort, Bericht& b, Stufe stufe = Stufe::Fehler);

}  // namespace zauber::raetsel
