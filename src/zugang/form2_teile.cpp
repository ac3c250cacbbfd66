/*
 * Finds the button or label behind a super-game control number and puts its name together. Tiles
 * are read from the board lines in Spielstand, the other controls from the captions and labels in
 * Form2. Button numbers count from teil2::knoepfe, so that offset must come off before form2_knopf
 * is called.
 */
#include "zugang/form2_teile.h"

#include "game/text.h"
#include "spiel.h"
#include "zugang/worte.h"

namespace zauber {

const Knopf* form2_knopf(const Form2& f, int i) {
  constexpr int zahl = int(std::tuple_size_v<decltype(Form2::buchst)>);
  if (i >= 0 && i < zahl) return &f.buchst[std::size_t(i)];
  if (i >= zahl && i < teil2::anzahl - teil2::knoepfe) return &f.vokalfeld[std::size_t(i - zahl)];
  return nullptr;
}

const Beschriftung* form2_beschriftung(const Form2& f, int t) {
  // The clues sit at 1 to 4 in bezeichnung, hence the + 1.
  if (t >= teil2::hinweise && t < teil2::wahl) return &f.bezeichnung[std::size_t(t - teil2::hinweise + 1)];
  if (t == teil2::wahl) return &f.bezeichnung[5];
  if (t == teil2::sekunden) return &f.bezeichnung[10];
  if (t == teil2::summe) return &f.bezeichnung[11];
  if (t == teil2::hinweis) return &f.hinweis;
  return nullptr;
}

std::string form2_teilname(const Spiel& sp, int t) {
  const Form2& f = sp.form2;
  const Spielstand& s = sp.s;
  if (t >= teil2::kacheln && t < teil2::hinweise) {
    const std::string& zeile = s.tafelzeile[std::size_t(t / 12 + 1)];
    char code = t % 12 < int(zeile.size()) ? zeile[std::size_t(t % 12)] : '-';
    // kachelname would read '/' as "Bindestrich"; as '-' the tile reads "leer" until something is
    // printed on it.
    if (code == '/') code = '-';
    return kachelname(t, code, f.bild1[std::size_t(t)].gedruckt);
  }
  // The range check keeps the index within both letter rows, so the pointer is not null here.
  if (t >= teil2::knoepfe && t < teil2::anzahl) return form2_knopf(f, t - teil2::knoepfe)->beschriftung;
  if (t >= teil2::hinweise && t < teil2::wahl) {
    int w = t - teil2::hinweise + 1;
    std::string zahl = std::to_string(s.superspiel_zahl[std::size_t(w)]);
    // Clues 1 and 2 run across and give a row, 3 and 4 run down and give a column.
    std::string wo = w <= 2 ? "waagerecht in Zeile " + zahl : "senkrecht in Spalte " + zahl;
    std::string n = "Hinweis " + std::to_string(w) + ", " + wo + ": " + ohne_rand(form2_beschriftung(f, t)->text);
    if (sp.form2_lokal.gefunden[std::size_t(w)] == 1) n += ", gefunden";
    return n;
  }
  if (t == teil2::wahl) {
    std::string b = buchstabiert(f.bezeichnung[5].text);
    return T("Gewählte Buchstaben: ") + (b.empty() ? std::string("keine") : b);
  }
  if (t == teil2::sekunden) return "Sekunden: " + f.bezeichnung[10].text + " von " + std::to_string(s.zeitlimit);
  if (t == teil2::summe) return vereinfacht(f.bezeichnung[11].text);
  if (t == teil2::hinweis) return "Hinweis: " + f.hinweis.text;
  return {};
}

}  // namespace zauber
