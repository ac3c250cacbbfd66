// The main window's surface for screen readers: the core names its
// controls; here they get their roles, states and places on the screen.
#include "board/hauptfenster.h"
#include "qt/form1_ansicht.h"
#include "qt/zeichnen.h"
#include "spiel.h"
#include "zugang/form1_teile.h"

namespace zauber::qt {
namespace {

Form1Flaeche::Treffer knopf_von(int t) {
  auto k = form1_knopfteil(t);
  return k ? Form1Flaeche::Treffer{int(k->art), k->index} : Form1Flaeche::Treffer{};
}

int teil_von(Form1Flaeche::Treffer k) { return form1_teil({Form1Knopf(k.art), k.index}); }

const Bildfeld& kachel_von(const Spiel& sp, int t) { return sp.form1.bild1[std::size_t(t - teil::kachel)]; }

}  // namespace

int Form1Flaeche::teilzahl() const { return teil::anzahl; }

QString Form1Flaeche::teilname(int t) const { return text(form1_teilname(sp_, t)); }

QAccessible::Role Form1Flaeche::teilrolle(int t) const {
  if (knopf_von(t).art >= 0) return QAccessible::Button;
  if (teil::ist_kachel(t)) return QAccessible::Cell;
  return QAccessible::StaticText;
}

QAccessible::State Form1Flaeche::teilzustand(int t) const {
  QAccessible::State s;
  const Form1& f = sp_.form1;
  s.invisible = !f.geladen || !f.sichtbar;
  if (auto k = knopf_von(t); k.art >= 0) {
    const Knopf& knopf = oberflaeche::knopf(sp_, k);
    s.invisible = s.invisible || !knopf.sichtbar;
    s.disabled = !knopf.aktiv;
    s.focusable = knopf.aktiv && knopf.sichtbar;
  }
  if (t == teil::uhrscheibe) s.invisible = s.invisible || f.uhrscheibe.stuecke.empty();
  if (t == teil::gedreht) s.invisible = s.invisible || f.gedreht.text.empty();
  if (t == teil::meldung) s.invisible = s.invisible || f.bezeichnung1.text.empty();
  if (teil::ist_kachel(t)) s.focusable = f.loesung_eingabe;
  return s;
}

QRect Form1Flaeche::teilbereich(int t) const {
  const Form1& f = sp_.form1;
  if (teil::ist_kachel(t)) return bereich(kachel_von(sp_, t));
  if (auto k = knopf_von(t); k.art >= 0) return bereich(oberflaeche::knopf(sp_, k));
  if (teil::ist_spieler(t)) {
    std::size_t k = std::size_t(t - teil::spieler);
    return bereich(f.name_anzeige[k]).united(bereich(f.punkte_anzeige[k]));
  }
  switch (t) {
    case teil::umschreib: return bereich(f.umschreib);
    case teil::gedreht: return bereich(f.gedreht);
    case teil::uhrscheibe: return scheibe_bereich();
    case teil::meldung: return bereich(f.bezeichnung1);
    case teil::runde: return bereich(f.rundenanzeige);
  }
  return {};
}

QString Form1Flaeche::teilbeschreibung(int t) const { return text(form1_teilbeschreibung(sp_, t)); }

QString Form1Flaeche::teilkuerzel(int t) const { return text(form1_teilkuerzel(sp_, t)); }

bool Form1Flaeche::drueckbar(int t) const { return knopf_von(t).art >= 0; }

void Form1Flaeche::druecken(int t) { klicken(knopf_von(t)); }

int Form1Flaeche::fokusteil() const {
  // While a solution is typed, the tile that takes the next letter.
  if (sp_.form1.loesung_eingabe) {
    for (int i = 0; i < teil::spieler - teil::kachel; ++i)
      if (sp_.form1.bild1[std::size_t(i)].markiert) return teil::kachel + i;
    return -1;
  }
  return oberflaeche::verfuegbar(sp_, fokus_) ? teil_von(fokus_) : -1;
}

}  // namespace zauber::qt
