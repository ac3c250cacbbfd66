/*
 * Puts the texts of the windows' records into words: names for single controls, and one running
 * description for a whole results table or info window. Each function builds its strings anew from
 * the record it is given and keeps nothing, so a caller sees a changed text only by asking again.
 */
#include "zugang/fensternamen.h"

#include "game/text.h"
#include "results/ergebnis.h"
#include "services/info.h"
#include "zugang/worte.h"

namespace zauber {

std::string form2_eingabename() { return T("Lösungswort"); }

Form3Namen form3_namen(const Form3& f) {
  Form3Namen n;
  for (std::size_t i = 0; i < n.name.size(); ++i) n.name[i] = "Name von Spieler " + std::to_string(i + 1);
  n.farbliste = "Farbeinstellung";
  n.farbfeld = T("Farbe ändern");
  for (std::size_t i = 0; i < zahlzeilen; ++i) {
    n.leiste[i] = f.zahl[i].panel.text;
    // The row's own text is added because the bare word would be the same in every row.
    n.standard[i] = "Standardwert: " + f.zahl[i].panel.text;
  }
  for (std::size_t i = 0; i < dateizeilen; ++i) n.aendern[i] = f.aendern[i].beschriftung + ": " + f.datei[i].text;
  return n;
}

std::string ergebnis_beschreibung(const Ergebnis& e) {
  const Gitter& g = e.gitter1;
  std::vector<std::string> zeilen;
  for (int r = 0; r < g.zeilen; ++r) {
    std::vector<std::string> z;
    // Cells are joined by commas and rows by full stops: rows A B and C D read "A, B. C, D".
    for (int c = 0; c < g.spalten; ++c) z.push_back(vereinfacht(g.zelle(r, c)));
    zeilen.push_back(verbunden(z, ", "));
  }
  return verbunden(zeilen, ". ");
}

std::string info_beschreibung(const Form4& f) {
  std::vector<std::string> inhalt;
  auto dazu = [&](const Beschriftung& b) {
    // Tested after simplifying, so a label with nothing left adds no empty sentence.
    if (std::string t = vereinfacht(b.text); !t.empty()) inhalt.push_back(t);
  };
  for (std::size_t i = 1; i <= 7; ++i) dazu(f.sspanel[i]);
  for (const auto* b : {&f.bezeichnung8, &f.bezeichnung9, &f.bezeichnung10, &f.bezeichnung11}) dazu(*b);
  return verbunden(inhalt, ". ");
}

}  // namespace zauber
