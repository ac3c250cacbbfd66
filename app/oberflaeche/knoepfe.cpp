/*
 * Maps points and keys to painted buttons and passes clicks on to the game. The main window names
 * a button by a Treffer and the super game by its place in one row, and both share the same
 * wrapping search for Tab. Availability is read from the Knopf records at each call, so the skin
 * has to keep only the focus.
 */
#include "oberflaeche/knoepfe.h"

#include <algorithm>

#include "spiel.h"
#include "supergame/superspiel.h"

namespace zauber::oberflaeche {

int naechster_knopf(int n, int von, bool vor, const std::function<bool(int)>& verfuegbar) {
  // With a start outside the row, the first step lands on button 0 going forward and on n - 1
  // going back.
  int i = von >= 0 && von < n ? von : (vor ? n - 1 : 0);
  for (int schritt = 1; schritt <= n; ++schritt) {
    // The remainder of a negative number is negative in C++, so n is added: one step back from 0
    // among 32 gives -1, then 31.
    int j = ((i + (vor ? schritt : -schritt)) % n + n) % n;
    if (verfuegbar(j)) return j;
  }
  return von;
}

const Knopf& knopf(const Spiel& sp, Treffer t) {
  const Form1& f = sp.form1;
  // An art outside the enum also ends at loesen, so callers rule out -1 first, as verfuegbar does.
  switch (Form1Knopf(t.art)) {
    case Form1Knopf::buchst: return f.buchst[static_cast<std::size_t>(t.index)];
    case Form1Knopf::vokalfeld: return f.vokalfeld[static_cast<std::size_t>(t.index)];
    case Form1Knopf::drehen: return f.drehen;
    case Form1Knopf::kaufen: return f.kaufen;
    case Form1Knopf::loesen: break;
  }
  return f.loesen;
}

bool verfuegbar(const Spiel& sp, Treffer t) {
  if (t.art < 0 || !sp.form1.geladen) return false;
  const Knopf& k = knopf(sp, t);
  return k.aktiv && k.sichtbar;
}

const std::vector<Treffer>& fokusreihe() {
  static const auto reihe = [] {
    std::vector<Treffer> r;
    for (int i = 0; i < 24; ++i) r.push_back({int(Form1Knopf::buchst), i});
    for (int i = 0; i < 5; ++i) r.push_back({int(Form1Knopf::vokalfeld), i});
    for (auto a : {Form1Knopf::drehen, Form1Knopf::kaufen, Form1Knopf::loesen}) r.push_back({int(a), 0});
    return r;
  }();
  return reihe;
}

Treffer naechster(const Spiel& sp, Treffer von, bool vor) {
  const auto& reihe = fokusreihe();
  // A Treffer not in the row gives reihe.size(), which the search takes as no start. If nothing is
  // available that value comes back, and the range check below returns von.
  int i = int(std::find(reihe.begin(), reihe.end(), von) - reihe.begin());
  int j = naechster_knopf(int(reihe.size()), i, vor, [&](int k) { return verfuegbar(sp, reihe[std::size_t(k)]); });
  return j >= 0 && j < int(reihe.size()) ? reihe[std::size_t(j)] : von;
}

Treffer fokus_nachgefuehrt(const Spiel& sp, Treffer fokus) {
  if (verfuegbar(sp, fokus) || sp.form1.loesung_eingabe) return fokus;
  const Treffer n = naechster(sp, fokus, true);
  // The search may hand back a button that is itself unavailable; the focus then stays where it
  // was.
  return verfuegbar(sp, n) ? n : fokus;
}

Treffer fokus_tab(Spiel& sp, Treffer fokus, bool vor) {
  if (sp.form1.loesung_eingabe) return fokus;
  sp.form1.fokus_kachel = -1;
  return naechster(sp, fokus, vor);
}

void tastenklick(Spiel& sp, Treffer t) {
  // The button may have been disabled since it got the focus.
  if (!verfuegbar(sp, t)) return;
  sp.form1.fokus_kachel = -1;
  sp.ablauf.ereignis([&sp, t] { form1_knopf_klick(sp, Form1Knopf(t.art), t.index); });
}

Treffer knopf_bei(const Spiel& sp, const Masstab& m, Punkt p) {
  // In reading order, the first that takes the point.
  for (const Treffer& t : fokusreihe()) {
    const Knopf& k = knopf(sp, t);
    if (k.sichtbar && k.aktiv && m.rechteck(k).enthaelt(p)) return t;
  }
  return {};
}

int kachel_bei(const Spiel& sp, const Masstab& m, Punkt p) {
  // Edges count as inside, so a point on a shared edge goes to the tile with the lower index.
  for (int i = 0; i < 48; ++i)
    if (m.rechteck(sp.form1.bild1[std::size_t(i)]).enthaelt(p)) return i;
  return -1;
}

bool form2_verfuegbar(const Form2& f, int i) {
  const Knopf* k = form2_knopf(f, i);
  return f.geladen && k && k->aktiv && k->sichtbar;
}

int form2_naechster(const Form2& f, int von, bool vor) {
  return naechster_knopf(form2_knoepfe, von, vor, [&](int i) { return form2_verfuegbar(f, i); });
}

int form2_knopf_bei(const Form2& f, const Masstab& m, Punkt p) {
  for (int i = 0; i < form2_knoepfe; ++i) {
    const Knopf& k = *form2_knopf(f, i);
    if (k.sichtbar && k.aktiv && m.rechteck(k).enthaelt(p)) return i;
  }
  return -1;
}

void form2_klicken(Spiel& sp, int i) {
  // The vowels follow the consonants in the row, so the first vowel, at form2_konsonanten, becomes
  // index 0.
  if (i < form2_konsonanten)
    form2_buchst_klick(sp, i);
  else
    form2_vokal_klick(sp, i - form2_konsonanten);
}

}  // namespace zauber::oberflaeche
