/*
 * Folds the state behind each window into one number that can be compared with an earlier one.
 * Every overload of the operator ends in the one for whole numbers, which does the mixing, and the
 * functions below choose which fields go in. A field that is not fed in can change without
 * changing the number, so a new field that affects a window has to be added here. Fast-moving
 * parts such as the pointer and the clock disc have numbers of their own.
 */
#include "oberflaeche/fingerabdruck.h"

#include <cmath>
#include <functional>
#include <string_view>

#include "spiel.h"

namespace zauber::oberflaeche {

// Taken many times a second while a clock runs: a word at a time, not a byte.
Fingerabdruck& Fingerabdruck::operator<<(const std::string& s) {
  // std::hash promises equal results only within one run of the program, so these numbers must not
  // be stored.
  return *this << static_cast<long long>(std::hash<std::string_view>{}(s)) << static_cast<long long>(s.size());
}

Fingerabdruck& Fingerabdruck::operator<<(long long n) {
  // The result depends on order: the same values fed in another sequence give another number.
  // Multiplying carries changes only towards the high bits, and the shift below brings them back
  // down.
  h_ = (h_ ^ static_cast<std::size_t>(n)) * 0x9E3779B97F4A7C15ull;
  h_ ^= h_ >> 29;
  return *this;
}

Fingerabdruck& Fingerabdruck::operator<<(const Element& e) {
  return *this << e.links << e.oben << e.breite << e.hoehe << e.sichtbar << e.aktiv;
}

Fingerabdruck& Fingerabdruck::operator<<(const Schrift& s) {
  // Sizes count in hundredths, so 8.25 goes in as 825.
  return *this << s.name << static_cast<long long>(s.groesse * 100) << s.fett << s.kursiv << s.unterstrichen;
}

Fingerabdruck& Fingerabdruck::operator<<(const Beschriftung& b) {
  // The cast picks the overload for the base; without it this operator would call itself without
  // end.
  return *this << static_cast<const Element&>(b) << b.text << b.schrift << b.farbe << b.hintergrund
               << static_cast<long long>(b.ausrichtung) << b.transparent << b.einzeilig;
}

Fingerabdruck& Fingerabdruck::operator<<(const Knopf& k) {
  return *this << static_cast<const Element&>(k) << k.beschriftung << k.schrift << k.hintergrund;
}

Fingerabdruck& Fingerabdruck::operator<<(const Bildfeld& b) {
  return *this << static_cast<const Element&>(b) << b.bild << b.gedruckt << b.markiert << b.druck_x << b.druck_y
               << b.schrift << b.textfarbe << b.hintergrund;
}

std::size_t stand_form1(const Spiel& sp) {
  const Form1& f = sp.form1;
  Fingerabdruck fa;
  fa << f.geladen << f.hintergrundbild << f.hintergrundfarbe << f.rad_gezeichnet << f.ring_x << sp.s.kleinbild;
  for (const auto& b : f.bild1) fa << b;
  for (const auto& k : f.buchst) fa << k;
  for (const auto& k : f.vokalfeld) fa << k;
  for (const auto* k : {&f.drehen, &f.kaufen, &f.loesen}) fa << *k;
  for (const auto& b : f.name_anzeige) fa << b;
  for (const auto& b : f.punkte_anzeige) fa << b;
  for (const auto& a : f.anzeige1) fa << static_cast<const Element&>(a) << a.bild;
  for (const auto* b : {&f.bezeichnung1, &f.rundenanzeige, &f.umschreib, &f.gedreht, &f.hinweis}) fa << *b;
  for (const auto& t : sp.s.radfeld) fa << t;
  for (auto c : sp.s.radfarbe) fa << c;
  return fa.wert();
}

std::size_t stand_zeiger(const Spiel& sp) {
  const Form1Lokal& z = sp.form1_lokal;
  Fingerabdruck fa;
  // Positions are rounded to a sixteenth: 10.03 gives 160 and 10.04 gives 161. Of the round only
  // whether one has begun counts, not its number.
  fa << static_cast<long long>(std::llround(z.zeiger_x * 16)) << z.zeiger_y << (sp.s.runde > 0);
  return fa.wert();
}

std::size_t stand_scheibe(const Form1& f) {
  Fingerabdruck fa;
  fa << f.uhrscheibe.x << f.uhrscheibe.y << f.uhrscheibe.radius;
  for (const auto& t : f.uhrscheibe.stuecke)
    fa << static_cast<long long>(std::llround(t.anfang * 1e4)) << static_cast<long long>(std::llround(t.ende * 1e4))
       << t.farbe;
  return fa.wert();
}

// Returned unfinished, without wert(), so that a caller can feed in more values.
Fingerabdruck stand_rad(const Spiel& sp) {
  const Form1& f = sp.form1;
  Fingerabdruck fa;
  fa << sp.s.kleinbild << f.ring_x << f.hintergrundbild << f.schrift;
  for (const auto& t : sp.s.radfeld) fa << t;
  for (auto col : sp.s.radfarbe) fa << col;
  return fa;
}

// The innermost of three nested numbers for the super game. It leaves out the bar and the wording
// of counter and hint, so it stays the same while only those change.
std::size_t stand_form2_ruhend(const Form2& f) {
  Fingerabdruck fa;
  fa << f.hintergrundbild << f.hintergrundfarbe << f.kompakt << f.titel;
  for (const auto& b : f.bild1) fa << b;
  for (const auto& k : f.buchst) fa << k;
  for (const auto& k : f.vokalfeld) fa << k;
  // Emptied copies keep the place, font and colours of counter and hint in the number, but not
  // their text.
  Beschriftung zaehler = f.bezeichnung[form2_zaehler];
  zaehler.text.clear();
  for (std::size_t i = 0; i < f.bezeichnung.size(); ++i) fa << (i == form2_zaehler ? zaehler : f.bezeichnung[i]);
  Beschriftung hinweis = f.hinweis;
  hinweis.text.clear();
  fa << hinweis;
  return fa.wert();
}

// Adds the hint's text and the bar's colour, but neither the counter's text nor the bar's extent.
std::size_t stand_form2_ohne_uhr(const Form2& f) {
  Fingerabdruck fa;
  fa << static_cast<long long>(stand_form2_ruhend(f)) << f.hinweis.text << f.balken.farbe;
  return fa.wert();
}

std::size_t stand_form2(const Form2& f) {
  Fingerabdruck fa;
  fa << static_cast<long long>(stand_form2_ohne_uhr(f)) << f.bezeichnung[form2_zaehler].text;
  // The bar's height goes in as sixteenths, cut off rather than rounded.
  fa << f.balken.sichtbar << f.balken.x1 << f.balken.x2 << static_cast<long long>(f.balken.unten * 16)
     << static_cast<long long>(f.balken.oben * 16);
  return fa.wert();
}

std::size_t stand_form3(const Form3& f) {
  Fingerabdruck fa;
  for (const auto& t : f.datei) fa << t;
  for (const auto& z : f.zahl) fa << z.panel;
  fa << f.bild1.hintergrund << f.anzeige1.bild;
  return fa.wert();
}

std::size_t stand_form4(const Form4& f) {
  Fingerabdruck fa;
  for (const auto& b : f.sspanel) fa << b;
  for (const auto* b : {&f.bezeichnung8, &f.bezeichnung9, &f.bezeichnung10, &f.bezeichnung11}) fa << *b;
  return fa.wert();
}

std::size_t stand_ergebnis(const Ergebnis& e) {
  Fingerabdruck fa;
  const Gitter& g = e.gitter1;
  // The row and column counts tell apart grids whose cells read the same in sequence, such as two
  // by three and three by two.
  fa << g << g.zeilen << g.spalten << g.feste_zeilen << g.feste_spalten << e.maximiert << e.links << e.oben << e.gewinner;
  for (int b : g.spaltenbreite) fa << b;
  for (const auto& z : g.zellen)
    for (const auto& c : z) fa << c;
  return fa.wert();
}

std::size_t stand_regeln(const Regelfenster& r) {
  Fingerabdruck fa;
  fa << r.titel << r.schliessen << r.breite << r.hoehe;
  for (const auto& a : r.abschnitte) {
    // The count marks where a section ends. Without it, a section A with paragraphs x and B would
    // feed the same texts as A with x followed by an empty section B.
    fa << a.ueberschrift << static_cast<long long>(a.absaetze.size());
    for (const auto& t : a.absaetze) fa << t;
  }
  return fa.wert();
}

namespace {

// The selection is fed in beside the entries, so choosing another line changes the number even
// when the list stays the same.
void liste(Fingerabdruck& fa, const Listenfeld& l) {
  fa << l << l.auswahl << static_cast<long long>(l.eintraege.size());
  for (const auto& e : l.eintraege) fa << e;
}

void teil(Fingerabdruck& fa, const Form5Teil& t) {
  fa << t.rahmen << t.vorschau_titel << t.verwendbar << t.neu << t.aendern << t.loeschen;
  for (const auto& v : t.vorschau) fa << v;
  liste(fa, t.liste);
  liste(fa, t.meldungen);
}

}  // namespace

std::size_t stand_form5(const Form5& f) {
  Fingerabdruck fa;
  fa << f.titel << f.links << f.oben;
  teil(fa, f.normal);
  teil(fa, f.kreuz);
  for (const auto* b : {&f.kategorie_titel, &f.satz_titel, &f.titel_zeile, &f.titel_spalte, &f.titel_wort,
                        &f.titel_hinweis, &f.modus_meldung})
    fa << *b;
  for (const auto& b : f.wortname) fa << b;
  // Feeds in the typed text along with the field's place and state, so each edit gives a new
  // number.
  auto feld = [&](const Textfeld& t) { fa << t << t.text; };
  feld(f.kategorie);
  feld(f.satz);
  for (int i = 0; i < 4; ++i)
    for (const auto* t : {&f.zeile[i], &f.spalte[i], &f.wort[i], &f.hinweis[i]}) feld(*t);
  for (const auto& k : f.kategorie_vorschlaege) fa << k;
  for (const auto& m : f.modus) fa << m << m.beschriftung << (m.wert ? 1 : 0);
  fa << f.speichern << f.schliessen;
  return fa.wert();
}

}  // namespace zauber::oberflaeche
