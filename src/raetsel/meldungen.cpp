/*
 * Stores findings in the order they arrive, then counts, filters and prints them; the three named
 * levels all pass through melden.
 */
#include "raetsel/meldungen.h"

#include <algorithm>

namespace zauber::raetsel {

void Bericht::fehler(std::string ort, std::string text) { melden(Stufe::Fehler, std::move(ort), std::move(text)); }
void Bericht::warnung(std::string ort, std::string text) { melden(Stufe::Warnung, std::move(ort), std::move(text)); }
void Bericht::hinweis(std::string ort, std::string text) { melden(Stufe::Hinweis, std::move(ort), std::move(text)); }

// Stamps the finding with the field and word set at this moment, so feld() must be called before
// the check reports. The alternatives start empty, and auswahl() can add them only while this
// finding is the last.
void Bericht::melden(Stufe s, std::string ort, std::string text) {
  meldungen_.push_back({s, std::move(ort), std::move(text), feld_, wort_, {}});
}

int Bericht::anzahl(Stufe s) const {
  return static_cast<int>(
      std::count_if(meldungen_.begin(), meldungen_.end(), [s](const Meldung& m) { return m.stufe == s; }));
}

std::vector<std::string> Bericht::texte(Stufe s) const {
  std::vector<std::string> aus;
  for (const auto& m : meldungen_)
    if (m.stufe == s) aus.push_back(m.text);
  return aus;
}

std::string als_zeile(const Meldung& m) {
  const char* stufe = m.stufe == Stufe::Fehler ? "Fehler" : m.stufe == Stufe::Warnung ? "Warnung" : "Hinweis";
  return m.ort + ": " + stufe + ": " + m.text;
}

}  // namespace zauber::raetsel
