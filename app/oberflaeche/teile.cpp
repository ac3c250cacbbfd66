/*
 * Answers a screen reader's questions about the main window by reading the game record anew on
 * each call, keeping nothing between calls. A control number is looked up as a button through
 * form1_teilknopf, and an art of -1 leaves it to the tiles and labels. State and place are worked
 * out apart, so the place does not tell whether a control is shown.
 */
#include "oberflaeche/teile.h"

#include <algorithm>

#include "oberflaeche/geometrie.h"
#include "spiel.h"
#include "zugang/form1_teile.h"

namespace zauber::oberflaeche {
namespace {

Rechteck vereint(const Rechteck& a, const Rechteck& b) {
  // The size comes from the outer edges, so a gap between the two counts: spans 10 to 30 and 50 to
  // 70 give left 10 and width 60.
  const double l = std::min(a.links, b.links), o = std::min(a.oben, b.oben);
  return {l, o, std::max(a.rechts(), b.rechts()) - l, std::max(a.unten(), b.unten()) - o};
}

}  // namespace

Treffer form1_teilknopf(int t) {
  auto k = form1_knopfteil(t);
  return k ? Treffer{int(k->art), k->index} : Treffer{};
}

Teilrolle form1_teilrolle(int t) {
  if (form1_teilknopf(t).art >= 0) return Teilrolle::knopf;
  if (teil::ist_kachel(t)) return Teilrolle::zelle;
  return Teilrolle::text;
}

Teilzustand form1_teilzustand(const Spiel& sp, int t) {
  Teilzustand s;
  const Form1& f = sp.form1;
  // A hidden window hides each control; the lines below can only add reasons, never take this one
  // back.
  s.unsichtbar = !f.geladen || !f.sichtbar;
  if (auto k = form1_teilknopf(t); k.art >= 0) {
    const Knopf& knopf = oberflaeche::knopf(sp, k);
    s.unsichtbar = s.unsichtbar || !knopf.sichtbar;
    s.gesperrt = !knopf.aktiv;
    s.fokussierbar = knopf.aktiv && knopf.sichtbar;
  }
  if (t == teil::uhrscheibe) s.unsichtbar = s.unsichtbar || f.uhrscheibe.stuecke.empty();
  if (t == teil::gedreht) s.unsichtbar = s.unsichtbar || f.gedreht.text.empty();
  if (t == teil::meldung) s.unsichtbar = s.unsichtbar || f.bezeichnung1.text.empty();
  if (t == teil::hinweis) s.unsichtbar = s.unsichtbar || !f.hinweis.sichtbar || f.hinweis.text.empty();
  if (teil::ist_kachel(t)) s.fokussierbar = f.loesung_eingabe;
  return s;
}

Rechteck form1_teilbereich(const Spiel& sp, const Masstab& m, int t) {
  const Form1& f = sp.form1;
  if (teil::ist_kachel(t)) return m.rechteck(f.bild1[std::size_t(t - teil::kachel)]);
  if (auto k = form1_teilknopf(t); k.art >= 0) return m.rechteck(knopf(sp, k));
  if (teil::ist_spieler(t)) {
    const std::size_t k = std::size_t(t - teil::spieler);
    // Name and score of a player are one control, so its area covers both labels.
    return vereint(m.rechteck(f.name_anzeige[k]), m.rechteck(f.punkte_anzeige[k]));
  }
  switch (t) {
    case teil::umschreib: return m.rechteck(f.umschreib);
    case teil::gedreht: return m.rechteck(f.gedreht);
    case teil::uhrscheibe: return scheibe(f, m);
    case teil::meldung: return m.rechteck(f.bezeichnung1);
    case teil::runde: return m.rechteck(f.rundenanzeige);
    case teil::hinweis: return m.rechteck(f.hinweis);
  }
  return {};
}

int form1_fokusteil(const Spiel& sp, Treffer fokus) {
  if (sp.form1.loesung_eingabe) {
    // The bound takes the player numbers to follow straight after the tiles.
    for (int i = 0; i < teil::spieler - teil::kachel; ++i)
      if (sp.form1.bild1[std::size_t(i)].markiert) return teil::kachel + i;
    // The button in `fokus` is no fallback while a solution is typed.
    return -1;
  }
  return verfuegbar(sp, fokus) ? form1_teil({Form1Knopf(fokus.art), fokus.index}) : -1;
}

}  // namespace zauber::oberflaeche
