#pragma once
// Puzzles of the normal rounds: the hand-written source lines
// ("KATEGORIE | PHRASE") and the 60-byte records the game reads.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/raetselsatz.h"
#include "raetsel/meldungen.h"

namespace zauber::raetsel {

// The game skips shorter puzzles for rounds 1 to 3.
inline constexpr int mindestzeichen_runde = 11;
// Recent normal-puzzle numbers the game avoids, and how many it takes per game.
inline constexpr int zuletzt_normal = 20;
inline constexpr int rundenraetsel_je_spiel = 3;

struct Normaleintrag {
  Normalraetsel satz;
  std::string ort;  // "datei:zeile" or "datei: Satz n"
};

// The characters of a phrase (UTF-8): buttons, blanks, hyphens. True if clean.
bool satz_zeichen_pruefen(std::string_view satz, const std::string& ort, Bericht& b);
// One source line that is neither blank nor a comment; nothing on error.
std::optional<Normalraetsel> normal_zeile_lesen(std::string_view zeile, const std::string& ort, Bericht& b);
// A whole source file; the good entries are appended to `aus`.
void normal_quelle_lesen(std::string_view inhalt, const std::string& name, std::vector<Normaleintrag>& aus,
                         Bericht& b);
// A stored record, as the game will see it. True if it has no error.
bool normal_satz_pruefen(const Normalraetsel& r, const std::string& ort, Bericht& b);

struct Normalbestand {
  int raetsel = 0;  // distinct puzzles
  int runde = 0;    // of them usable in rounds 1..3
  int bonus = 0;    // of them on a single line
  int beides = 0;   // both
  std::map<std::string, int> kategorien;  // UTF-8, without padding
};

// Reports duplicates (the later entry) and counts the distinct puzzles.
Normalbestand normal_bestand(const std::vector<Normaleintrag>& eintraege, Bericht& b);
// Bonus puzzles needed so that the game always finds one: the 20 recent
// numbers and the three round puzzles of the game may all be one-liners.
int noetige_bonusraetsel(const Normalbestand& n);
// Whether the game's puzzle choice can always succeed with these puzzles;
// a shortfall is reported at level `stufe`.
void normal_auswahl_pruefen(const Normalbestand& n, const std::string& ort, Bericht& b,
                            Stufe stufe = Stufe::Fehler);

int belegte_zeilen(const Normalraetsel& r);

}  // namespace zauber::raetsel
