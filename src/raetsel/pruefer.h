#pragma once
// The checks of a puzzle being typed, for the editor beside the game: the
// board as the game will store it and every finding of the tool's checks,
// each tied to its field. Built once per window, cheap per keystroke.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "raetsel/eigene.h"
#include "raetsel/kreuzwort.h"
#include "raetsel/meldungen.h"
#include "raetsel/woerterbuch.h"

namespace zauber::raetsel {

struct Vorschau {
  std::optional<std::array<std::string, 4>> tafel;  // 4 lines of 12, Windows-1252
  std::vector<Meldung> meldungen;                    // errors first, then warnings, then hints
  bool runde = false;  // usable in rounds 1 to 3
  bool bonus = false;  // usable as the bonus puzzle
  bool fehlerfrei() const;
};

struct Kreuzvorschau {
  std::optional<Gitter> tafel;
  std::vector<Meldung> meldungen;
  bool fehlerfrei() const;
};

// The fewest distinct consonants a round puzzle should have: below, a few
// turns of the wheel reveal it.
inline constexpr int wenig_konsonanten = 5;

class Pruefer {
 public:
  // `kategorien` and `erlaubt` in puzzle spelling (raetselschreibung);
  // `vergleich` the shipped phrases (Windows-1252, as on the board) for the
  // near-duplicate search; `woerterbuch` a hunspell dictionary path, empty
  // for the system's German one, "-" for none.
  Pruefer(std::set<std::string> kategorien, std::set<std::string> erlaubt, std::vector<std::string> vergleich,
          std::string woerterbuch = {});
  ~Pruefer();

  // `andere`: the player's other puzzles (not the one being edited).
  Vorschau raetsel(const EigenesRaetsel& r, const std::vector<EigenesRaetsel>& andere);
  Kreuzvorschau kreuzwort(const EigenesKreuzwort& k);

  // The known categories for a choice list, UTF-8, sorted.
  const std::vector<std::string>& kategorienliste() const { return liste_; }
  // Why the spelling check is off (German), empty when it is on.
  std::string ohne_rechtschreibung();

 private:
  Woerterbuch& buch();
  // The shipped phrases that can be near duplicates of `satz` at all: those
  // sharing a word or all the letters with it, in their order.
  std::vector<std::size_t> kandidaten(const std::string& satz) const;
  std::set<std::string> kategorien_, erlaubt_;
  std::vector<std::string> vergleich_, liste_;
  std::map<std::string, std::vector<std::size_t>> nach_wort_, nach_buchstaben_;
  std::string pfad_;
  std::unique_ptr<Woerterbuch> buch_;
};

// The phrases and categories of a puzzle file (60-byte records), for the
// checker; a file that cannot be read gives none.
void raetseldatei_lesen(const std::string& pfad, std::vector<std::string>& saetze, std::set<std::string>& kategorien);

}  // namespace zauber::raetsel
