/*
 * Maps the number of a painted main-window control to its button and to the words a screen reader
 * gets for it. form1_knopfteil and form1_teil convert between that number and a button's kind and
 * index, and form1_knopf finds the record behind the kind. The text functions build their strings
 * afresh from Spiel on each call, so a changed record shows in the next answer.
 */
#include "zugang/form1_teile.h"

#include <algorithm>

#include "board/tasten.h"
#include "game/text.h"
#include "spiel.h"
#include "zugang/worte.h"

namespace zauber {

// Works because buchst, vokalfeld and drehen follow one another in `teil`: the start of one group
// is the end of the one before. Tiles, players and labels give nullopt.
std::optional<Knopfteil> form1_knopfteil(int t) {
  if (t >= teil::buchst && t < teil::vokalfeld) return Knopfteil{Form1Knopf::buchst, t - teil::buchst};
  if (t >= teil::vokalfeld && t < teil::drehen) return Knopfteil{Form1Knopf::vokalfeld, t - teil::vokalfeld};
  if (t == teil::drehen) return Knopfteil{Form1Knopf::drehen};
  if (t == teil::kaufen) return Knopfteil{Form1Knopf::kaufen};
  if (t == teil::loesen) return Knopfteil{Form1Knopf::loesen};
  return std::nullopt;
}

int form1_teil(Knopfteil k) {
  switch (k.art) {
    case Form1Knopf::buchst: return teil::buchst + k.index;
    case Form1Knopf::vokalfeld: return teil::vokalfeld + k.index;
    case Form1Knopf::drehen: return teil::drehen;
    case Form1Knopf::kaufen: return teil::kaufen;
    case Form1Knopf::loesen: return teil::loesen;
  }
  return -1;
}

// The index goes unchecked into the row, so `k` should come from form1_knopfteil.
const Knopf& form1_knopf(const Form1& f, Knopfteil k) {
  switch (k.art) {
    case Form1Knopf::buchst: return f.buchst[std::size_t(k.index)];
    case Form1Knopf::vokalfeld: return f.vokalfeld[std::size_t(k.index)];
    case Form1Knopf::drehen: return f.drehen;
    case Form1Knopf::kaufen: return f.kaufen;
    case Form1Knopf::loesen: break;
  }
  return f.loesen;
}

std::string form1_teilname(const Spiel& sp, int t) {
  const Form1& f = sp.form1;
  if (teil::ist_kachel(t)) {
    int k = t - teil::kachel;
    const std::string& zeile = sp.s.tafelzeile[std::size_t(k / 12 + 1)];
    char code = k % 12 < int(zeile.size()) ? zeile[std::size_t(k % 12)] : '-';
    return kachelname(k, code, f.bild1[std::size_t(k)].gedruckt);
  }
  if (teil::ist_spieler(t)) {
    std::size_t k = std::size_t(t - teil::spieler);
    std::string n = "Spieler " + std::to_string(k + 1) + ": " + f.name_anzeige[k + 3].text + ", " +
                    f.punkte_anzeige[k].text + " DM";
    if (unterstrichen(f, int(k) + 1)) n += ", am Zug";
    if (extradreh(f, int(k) + 1)) n += ", mit Extradreh";
    return n;
  }
  if (auto k = form1_knopfteil(t)) {
    const Knopf& knopf = form1_knopf(f, *k);
    std::string n = ohne_zugangszeichen(knopf.beschriftung);
    // Relies on the two letter rows coming first in Form1Knopf.
    if (k->art <= Form1Knopf::vokalfeld && genannt(knopf)) n += ", schon genannt";
    return n;
  }
  switch (t) {
    case teil::umschreib: return "Umschreibung: " + ohne_rand(f.umschreib.text);
    case teil::gedreht: return "Gedreht: " + f.gedreht.text;
    case teil::uhrscheibe: {
      // Each piece on the dial takes one second off: 20 seconds and 8 pieces leave 12, and surplus
      // pieces give 0.
      int noch = std::max(0, int(sp.s.zeit_auswahl) - int(f.uhrscheibe.stuecke.size()));
      return "Auswahlzeit: noch " + std::to_string(noch) + " Sekunden";
    }
    case teil::meldung: return "Meldung: " + f.bezeichnung1.text;
    case teil::runde: return f.rundenanzeige.text;
    case teil::hinweis: return "Hinweis: " + f.hinweis.text;
  }
  return {};
}

std::string form1_teilbeschreibung(const Spiel& sp, int t) {
  if (teil::ist_kachel(t) && sp.form1.bild1[std::size_t(t - teil::kachel)].markiert)
    return T("Hier geht die Lösung weiter");
  return {};
}

std::string form1_teilkuerzel(const Spiel& sp, int t) {
  auto k = form1_knopfteil(t);
  if (!k || k->art <= Form1Knopf::vokalfeld) return {};
  char z = zugangsbuchstabe(form1_knopf(sp.form1, *k).beschriftung);
  return z ? "Alt+" + std::string(1, z) : std::string();
}

}  // namespace zauber
