#pragma once
// What a second reading of the puzzles looks for beyond the file format:
// unknown words, near-duplicates, unusual categories, and the balance of a
// set of puzzles. Everything here is a warning or a note, never an error:
// players write their own puzzles with their own names and categories.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "raetsel/kreuzwort.h"
#include "raetsel/meldungen.h"
#include "raetsel/normal.h"
#include "raetsel/woerterbuch.h"

namespace zauber::raetsel {

// The puzzle spelling of a word or category (Windows-1252): capitals, "SS" for "ß".
std::string raetselschreibung(std::string_view cp);
// A word list (UTF-8, one entry a line, "#" comments) in puzzle spelling.
std::set<std::string> liste_lesen(std::string_view inhalt);

// Checks words against the dictionary and the allow-list and counts them.
class Rechtschreibung {
 public:
  Rechtschreibung(Woerterbuch& buch, std::set<std::string> liste) : buch_(buch), erlaubt_(std::move(liste)) {}

  // Words of a phrase in capitals (Windows-1252); one warning for the unknown
  // ones, one note for words accepted only as compounds of known words.
  void satz_pruefen(std::string_view satz, const std::string& ort, Bericht& b);
  // The answers and clues of a crossword, reported at each word's source
  // line where there is one.
  void kreuz_pruefen(const Kreuzeintrag& e, Bericht& b);

  int woerter = 0;          // word uses checked
  int unbekannt = 0;        // neither in the dictionary nor allowed nor a compound
  int erlaubt = 0;          // found only in the allow-list
  int zusammengesetzt = 0;  // accepted as a compound of known words

 private:
  enum class Befund { bekannt, erlaubt, zusammengesetzt, unbekannt };
  struct Ergebnis {
    std::vector<std::string> unbekannt, zusammengesetzt;
  };
  Befund wort(std::string_view w, bool wie_geschrieben, std::string& zerlegt);
  bool teil_bekannt(std::string_view w);
  bool zerlegen(std::string_view w, int tiefe, std::string& aus);
  void zaehlen(std::string_view w, bool wie_geschrieben, const std::string& wo, Ergebnis& e);
  void melden(const Ergebnis& e, const std::string& ort, Bericht& b);

  Woerterbuch& buch_;
  std::set<std::string> erlaubt_;
};

// One phrase of the normal rounds as the near-duplicate search sees it.
struct Fundstelle {
  std::string satz;  // Windows-1252, as on the board
  std::string ort;
  Bericht* bericht;  // where a finding about this phrase goes
};

// Reports pairs of different phrases that a player would call the same:
// the same letters with other spacing or hyphens, the same words in another
// order, or one phrase standing whole-word inside another. Each pair once,
// at the later place, naming the earlier. Equal phrases are the same puzzle
// (in two files) and not reported here.
void fast_doppelte_pruefen(const std::vector<Fundstelle>& saetze);

// A category missing from the list of known ones, once per category.
void kategorien_pruefen(const std::vector<Normaleintrag>& eintraege, const std::set<std::string>& bekannt,
                        const std::string& liste, Bericht& b);

// The balance of a set of normal puzzles (distinct phrases) as text lines.
std::vector<std::string> normal_statistik(const std::vector<Normaleintrag>& eintraege);
std::vector<std::string> kreuz_statistik(const std::vector<Kreuzeintrag>& eintraege);

// The consonant buttons of the board; the umlauts count among them.
inline constexpr std::string_view konsonanten = "BCDFGHJKLMNPQRSTVWXYZ\xC4\xD6\xDC";
int verschiedene_konsonanten(std::string_view cp);

}  // namespace zauber::raetsel
