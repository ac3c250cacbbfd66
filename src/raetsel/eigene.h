#pragma once
// The player's own puzzles: two source files in the game folder, in the very
// format zauber-raetsel reads, so the tool and the game edit the same files.
// A file is read as far as it is good; a line that is not stays in the file,
// verbatim and in its place, until the player mends or drops it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/raetselsatz.h"
#include "raetsel/kreuzwort.h"
#include "raetsel/meldungen.h"
#include "services/zusatz.h"

namespace zauber::raetsel {

inline constexpr const char* eigene_raetsel_datei = "eigene_raetsel.txt";
inline constexpr const char* eigene_kreuzwort_datei = "eigene_kreuzwort.txt";

// A number for "geraten.sav" derived from the text alone: -1..-32767, where
// no record of a puzzle file stands, and unmoved when other puzzles come or go.
std::int16_t eigene_nummer(std::string_view text);

// One own puzzle of the normal rounds, as the player typed it (UTF-8).
struct EigenesRaetsel {
  std::string kategorie;
  std::string satz;
};

// One word of an own crossword: across words give line then column, down
// words column then line, as in the source.
struct EigenesWort {
  std::string wort;     // UTF-8
  std::string hinweis;  // UTF-8
  int zeile = 0, spalte = 0;
};
struct EigenesKreuzwort {
  std::array<EigenesWort, 4> wort;  // W, W, S, S
};

// A line or block of the file that could not be read, kept as it was.
struct Fehlstelle {
  int zeile = 0;                 // first line in the file, from 1
  std::vector<std::string> text;  // the lines, verbatim
  std::vector<Meldung> meldungen;
};

// A source file as a sequence of pieces: comments and blank lines, good
// puzzles, and bad lines, each written back where it stood.
template <class Eintrag>
class Quelldatei {
 public:
  const std::vector<Eintrag>& eintraege() const { return eintraege_; }
  const std::vector<Fehlstelle>& fehlstellen() const { return fehlstellen_; }

  int hinzufuegen(Eintrag e);
  void aendern(int i, Eintrag e);
  void loeschen(int i);
  // The player has dealt with a bad line: it goes when the file is saved.
  void fehlstelle_verwerfen(int i);

 protected:
  enum class Art { kommentar, eintrag, fehler };
  struct Stueck {
    Art art;
    int index = 0;            // into eintraege_ or fehlstellen_
    std::string text;         // a comment's line
    bool verworfen = false;   // an entry deleted or a bad line dropped
  };
  std::vector<Stueck> stuecke_;
  std::vector<Eintrag> eintraege_;
  std::vector<Fehlstelle> fehlstellen_;
  std::vector<int> stueck_von_;  // entry index -> its piece
};

class EigeneRaetsel : public Quelldatei<EigenesRaetsel> {
 public:
  // `name` is what messages call the file.
  void lesen(std::string_view inhalt, const std::string& name = eigene_raetsel_datei);
  std::string inhalt() const;
  // The playable records with their numbers, bad entries skipped.
  std::vector<std::pair<std::int16_t, Normalraetsel>> saetze() const;
};

class EigeneKreuzworte : public Quelldatei<EigenesKreuzwort> {
 public:
  void lesen(std::string_view inhalt, const std::string& name = eigene_kreuzwort_datei);
  std::string inhalt() const;
  std::vector<std::pair<std::int16_t, Superspielraetsel>> saetze() const;
};

// The source line of a puzzle and the four lines of a crossword.
std::string quellzeile(const EigenesRaetsel& r);
std::array<std::string, 4> quellzeilen(const EigenesKreuzwort& k);

// Reading and saving in the game folder. A missing file is an empty one; a
// file that cannot be read gives its German reason and is never written.
// Saving replaces the file atomically.
bool eigene_laden(const std::string& pfad, EigeneRaetsel& r, std::string& fehler);
bool eigene_laden(const std::string& pfad, EigeneKreuzworte& k, std::string& fehler);
bool eigene_speichern(const std::string& pfad, const std::string& inhalt, std::string& fehler);

// Whether own puzzles are mixed in with the shipped ones or played alone:
// the line "EigeneRaetsel=mitspielen" or "=nur" of the small settings file
// beside "zauber.opt", whose other lines stay as they are.
enum class Eigenmodus { mitspielen, nur_eigene };
inline constexpr const char* eigenmodus_datei = zusatzdatei;
Eigenmodus eigenmodus_lesen(const std::string& pfad = eigenmodus_datei);
bool eigenmodus_schreiben(Eigenmodus m, std::string& fehler, const std::string& pfad = eigenmodus_datei);

// What "Nur eigene Rätsel" lacks for the puzzle choice's rules, as one German
// sentence (UTF-8); empty when the own puzzles suffice.
std::string eigene_fehlen(const EigeneRaetsel& r, const EigeneKreuzworte& k);

}  // namespace zauber::raetsel
