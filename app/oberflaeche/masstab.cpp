/*
 * Gives the designed size of each window's surface and the scale that fits such a size into the
 * pixels at hand.
 */
#include "oberflaeche/masstab.h"

#include <algorithm>
#include <cmath>

#include "options/form3.h"
#include "spiel.h"

namespace zauber::oberflaeche {

Flaechenmass flaechenmass_form1(bool kleinbild) {
  if (kleinbild) return {form1_breite_klein, form1_hoehe_klein};
  return {form1_breite, form1_hoehe};
}

Flaechenmass flaechenmass(const Spiel& sp) { return flaechenmass_form1(sp.s.kleinbild); }

Flaechenmass flaechenmass(const Form2& f) {
  if (f.kompakt) return {form2_breite_klein, form2_hoehe_klein};
  return {form2_breite, form2_hoehe};
}

Flaechenmass flaechenmass_optionen() { return {form3_breite, form3_hoehe}; }

Masstab masstab(double breite_px, double hoehe_px, Flaechenmass mass) {
  Masstab m;
  // The smaller ratio lets both sides fit: 12000 by 9000 twips on 1000 by 600 pixels give 1/15, a
  // width of 800 and 100 pixels free on either side.
  m.faktor = std::min(breite_px / mass.breite, hoehe_px / mass.hoehe);
  m.versatz = {(breite_px - mass.breite * m.faktor) / 2, (hoehe_px - mass.hoehe * m.faktor) / 2};
  return m;
}

double entwurfsfaktor(double bildschirmhoehe_px) { return std::max(1.0, bildschirmhoehe_px / 800.0) / twips_je_pixel; }

int schriftpixel(const Schrift& s, const Masstab& m) {
  // A 12 point font at 1/15 comes to 16 pixels.
  return std::max(1, static_cast<int>(std::lround(s.groesse * 20 * m.faktor)));
}

}  // namespace zauber::oberflaeche
