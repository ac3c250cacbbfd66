/*
 * Turns the positions and sizes the game keeps in twips into pixel shapes, using the Masstab the
 * caller passes in. The functions only read their arguments and store nothing, so the same state
 * and scale give the same shapes. A part that may be absent comes back as an empty optional or an
 * empty vector, which the caller has to check before drawing. Line widths mostly have a floor of
 * one or two pixels, so that a small scale does not thin them away.
 */
#include "oberflaeche/geometrie.h"

#include <algorithm>

#include "board/rad.h"
#include "spiel.h"

namespace zauber::oberflaeche {
namespace {

Rechteck kreis(const Masstab& m, Punkt c, double r) { return m.rechteck(c.x - r, c.y - r, 2 * r, 2 * r); }

}  // namespace

Rechteck rad_kreis(const Spiel& sp, const Masstab& m) { return kreis(m, rad_mitte(sp.s.kleinbild), rad_radius); }

Bogen radsektor(int sektor) {
  double a = sektor_anfang(sektor) * grad_je_bogen, e = sektor_ende(sektor) * grad_je_bogen;
  // The second value is the length of the arc, not its end angle.
  return {a, e - a};
}

std::vector<Ring> radringe(const Spiel& sp, const Masstab& m) {
  std::vector<Ring> ringe;
  // A ring_x of 0 stands for a wheel not yet placed.
  if (sp.form1.ring_x == 0) return ringe;
  const Punkt c = rad_mitte(sp.s.kleinbild);
  // The radii run from 1925 to 1970 twips in steps of 15. The pen is 18 twips wide, so
  // neighbouring rings overlap by 3 and leave no gap.
  for (int q = 1; q <= 4; ++q)
    ringe.push_back({kreis(m, c, 1910 + 15 * q), {double(sp.form1.ring_x), double(4090 - 30 * q)},
                     std::max(1.0, m.laenge(18))});
  return ringe;
}

// The rings reach 1970 twips from the centre.
Rechteck rad_bereich(const Spiel& sp, const Masstab& m) { return kreis(m, rad_mitte(sp.s.kleinbild), 2000); }

Rechteck zeiger_bereich(const Spiel& sp, const Masstab& m) { return kreis(m, zeiger_ursprung(sp.s.kleinbild), 2100); }

std::optional<Linie> zeiger(const Spiel& sp, const Masstab& m) {
  const Form1Lokal& z = sp.form1_lokal;
  // Both tests are needed: a round may be running while no end point has been set, which zeiger_x
  // == 0 marks.
  if (sp.s.runde <= 0 || z.zeiger_x == 0) return std::nullopt;
  const Punkt c = zeiger_ursprung(sp.s.kleinbild);
  return Linie{m.punkt(c.x, c.y), m.punkt(z.zeiger_x, z.zeiger_y), std::max(2.0, m.laenge(zeiger_breite))};
}

Rechteck scheibe(const Form1& f, const Masstab& m) {
  const Uhrscheibe& u = f.uhrscheibe;
  return m.rechteck(u.x - u.radius, u.y - u.radius, 2 * u.radius, 2 * u.radius);
}

Bogen scheibenstueck(const Tortenstueck& t) { return {t.anfang * grad_je_bogen, (t.ende - t.anfang) * grad_je_bogen}; }

std::optional<Rechteck> zeitbalken(const Form2& f, const Masstab& m) {
  if (!f.balken.sichtbar) return std::nullopt;
  return zeitbalken(f.balken, f.balken.oben, m);
}

Rechteck zeitbalken(const Zeitbalken& b, double oben, const Masstab& m) {
  // Two pixels expressed in twips, 30 at a factor of 1/15. The span then starts 15 twips above the
  // top line and ends 15 below the base, because each line is centred on its position.
  const double linie = 2.0 / m.faktor;
  return m.rechteck(b.x1, oben - linie / 2, b.x2 - b.x1, b.unten - oben + linie);
}

Punkt kacheldruck(const Bildfeld& b, const Masstab& m) {
  // Stretches the print position with the tile: a tile 600 wide with a skala_breite of 300 doubles
  // druck_x. A scale of 0 would divide by zero and counts as unscaled.
  const double sx = b.skala_breite ? double(b.breite) / b.skala_breite : 1.0;
  const double sy = b.skala_hoehe ? double(b.hoehe) / b.skala_hoehe : 1.0;
  return m.punkt(b.links + b.druck_x * sx, b.oben + b.druck_y * sy);
}

Rahmen loesungsmarke(const Bildfeld& b, const Masstab& m) {
  // The pen runs centred on the rectangle, so moving it in by half its width keeps the stroke
  // inside the tile. At 1/15 the pen is 3 pixels and the inset 1.5.
  const double d = std::max(2.0, m.laenge(45));
  Rechteck r = m.rechteck(b);
  // Summed as the toolkits adjust a rectangle, to the last bit.
  return {{r.links + d / 2, r.oben + d / 2, r.breite - d / 2 - d / 2, r.hoehe - d / 2 - d / 2}, d};
}

Rahmen fokusrahmen(const Element& e, const Masstab& m) {
  const double d = std::max(2.0, m.laenge(30));
  Rechteck r = m.rechteck(e);
  // One and a half pen widths out leaves a gap one pen wide between button and stroke: with a pen
  // of 2 pixels the stroke covers 2 to 4 pixels outside the edge.
  return {{r.links - 1.5 * d, r.oben - 1.5 * d, r.breite + 1.5 * d + 1.5 * d, r.hoehe + 1.5 * d + 1.5 * d}, d};
}

Rahmen fokusrahmen(const Rechteck& r, const Masstab& m) {
  const double d = std::max(2.0, m.laenge(30));
  return {{r.links - d, r.oben - d, r.breite + d + d, r.hoehe + d + d}, d};
}

double tafelkante(const Masstab& m) { return std::max(1.0, m.laenge(15)); }

Rechteck rahmentitel(const Beschriftung& b, const Masstab& m) {
  return m.rechteck(b.links, b.oben + 60, b.breite, 360);
}

Rechteck dateitext(const Beschriftung& b, const Masstab& m) {
  const Rechteck r = m.rechteck(b);
  const double rand = m.laenge(90);
  // Summed as the toolkits adjust a rectangle, to the last bit.
  return {r.links + rand, r.oben, r.breite + -rand - rand, r.hoehe};
}

Bildpunkt bildpunkt(Punkt t, Flaechenmass mass, int bild_breite, int bild_hoehe) {
  // A point on the right edge gives bild_breite, one past the last column, hence the clamp. The
  // picture must have at least one pixel each way, or the clamp's bounds would cross.
  return {std::clamp(int(t.x / mass.breite * bild_breite), 0, bild_breite - 1),
          std::clamp(int(t.y / mass.hoehe * bild_hoehe), 0, bild_hoehe - 1)};
}

int spaltenbreite(const Gitter& g, int spalte, double faktor) {
  return int(g.spaltenbreite[static_cast<std::size_t>(spalte)] * faktor);
}

int zeilenhoehe(const Gitter& g, double faktor) {
  // Whole division keeps all rows equally high: 500 pixels over 7 rows give 71 each and leave 3
  // over.
  return g.zeilen > 0 ? std::max(1, int(g.hoehe * faktor) / g.zeilen) : 1;
}

bool feste_zelle(const Gitter& g, int zeile, int spalte) { return zeile < g.feste_zeilen || spalte < g.feste_spalten; }

bool linksbuendig(const Gitter& g, int zeile, int spalte) {
  return feste_zelle(g, zeile, spalte) && spalte < g.feste_spalten;
}

}  // namespace zauber::oberflaeche
