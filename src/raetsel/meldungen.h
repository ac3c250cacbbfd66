#pragma once
// Every check and the compiler collect their findings here instead of
// stopping at the first one: a writer wants the whole list in one run.
#include <string>
#include <vector>

namespace zauber::raetsel {

enum class Stufe { Hinweis, Warnung, Fehler };

struct Meldung {
  Stufe stufe;
  std::string ort;   // "datei:zeile" or "datei: Satz n"
  std::string text;  // UTF-8
};

class Bericht {
 public:
  void fehler(std::string ort, std::string text);
  void warnung(std::string ort, std::string text);
  void hinweis(std::string ort, std::string text);
  void melden(Stufe s, std::string ort, std::string text);

  const std::vector<Meldung>& meldungen() const { return meldungen_; }
  int anzahl(Stufe s) const;
  bool hat_fehler() const { return anzahl(Stufe::Fehler) > 0; }
  // Every text of the given level, for tests and short summaries.
  std::vector<std::string> texte(Stufe s) const;

 private:
  std::vector<Meldung> meldungen_;
};

// "ort: Fehler: text"
std::string als_zeile(const Meldung& m);

}  // namespace zauber::raetsel
