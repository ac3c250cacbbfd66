#pragma once
// Every check and the compiler collect their findings here instead of
// stopping at the first one: a writer wants the whole list in one run.
#include <string>
#include <vector>

namespace zauber::raetsel {

enum class Stufe { Hinweis, Warnung, Fehler };

// The input a finding is about, so an editor can put it beside that field.
enum class Feld { keines, kategorie, satz, wort, hinweis };

struct Meldung {
  Stufe stufe;
  std::string ort;   // "datei:zeile" or "datei: Satz n"
  std::string text;  // UTF-8
  Feld feld = Feld::keines;
  int wort = 0;                     // 1..4 for a crossword's word or clue
  std::vector<std::string> auswahl;  // what may stand there instead, UTF-8 (the known categories)
};

class Bericht {
 public:
  void fehler(std::string ort, std::string text);
  void warnung(std::string ort, std::string text);
  void hinweis(std::string ort, std::string text);
  void melden(Stufe s, std::string ort, std::string text);
  // Findings from now on are about this field; the checks set it as they go.
  void feld(Feld f, int wort = 0) {
    feld_ = f;
    wort_ = wort;
  }
  // The alternatives for the last finding.
  void auswahl(std::vector<std::string> a) {
    if (!meldungen_.empty()) meldungen_.back().auswahl = std::move(a);
  }

  const std::vector<Meldung>& meldungen() const { return meldungen_; }
  int anzahl(Stufe s) const;
  bool hat_fehler() const { return anzahl(Stufe::Fehler) > 0; }
  // Every text of the given level, for tests and short summaries.
  std::vector<std::string> texte(Stufe s) const;

 private:
  std::vector<Meldung> meldungen_;
  Feld feld_ = Feld::keines;
  int wort_ = 0;
};

// "ort: Fehler: text"
std::string als_zeile(const Meldung& m);

}  // namespace zauber::raetsel
