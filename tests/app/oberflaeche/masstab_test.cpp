// Twips to pixels, fonts and the designed sizes of the dialog windows.
#include "oberflaeche/masstab.h"

#include <gtest/gtest.h>

#include "oberflaeche/farben.h"
#include "oberflaeche/geometrie.h"
#include "spiel.h"

using namespace zauber;
using namespace zauber::oberflaeche;

namespace {

TEST(Masstab, DerEntwurfFuelltDieFlaecheMittig) {
  const Flaechenmass entwurf = flaechenmass_form1(false);
  // Wider, higher and nearly fitting surfaces, so that each direction gets to limit the scale.
  for (auto [b, h] : {std::pair{1024, 717}, {1920, 1057}, {400, 290}, {800, 1200}, {12000, 8640}}) {
    SCOPED_TRACE(std::to_string(b) + "x" + std::to_string(h));
    const Masstab m = masstab(b, h, entwurf);
    const Rechteck r = m.rechteck(0, 0, entwurf.breite, entwurf.hoehe);
    EXPECT_GE(r.links, -1e-9);
    EXPECT_GE(r.oben, -1e-9);
    EXPECT_NEAR(r.links, b - r.rechts(), 1e-9) << "waagerecht mittig";
    EXPECT_NEAR(r.oben, h - r.unten(), 1e-9) << "senkrecht mittig";
    // The smaller of the two ratios sets the scale, so one direction is filled. For 400x290 that
    // is the width: 12000 x 8640 twips become 400 x 288, with one pixel left above and below.
    EXPECT_TRUE(std::abs(r.breite - b) < 1e-9 || std::abs(r.hoehe - h) < 1e-9) << "an zwei Seiten bündig";
    for (Punkt p : {Punkt{0, 0}, Punkt{517, 8000}, Punkt{12000, 8640}}) {
      // There and back again must give the same point, as mouse positions are turned into twips
      // and drawings into pixels by the same scale.
      const Punkt zurueck = m.twips(m.punkt(p.x, p.y));
      EXPECT_NEAR(zurueck.x, p.x, 1e-6);
      EXPECT_NEAR(zurueck.y, p.y, 1e-6);
    }
  }
  EXPECT_EQ(Masstab{}.laenge(twips_je_pixel), 1.0) << "ohne Skalierung 15 Twips je Pixel";
}

TEST(Masstab, SchriftgroesseUndDialogfaktor) {
  Schrift s;
  // A point is 20 twips, and 15 twips make a pixel: 8.25 pt are 165 twips, thus 11 pixels. 0.1 pt
  // would come to nothing and is held at 1.
  const std::pair<double, int> groessen[] = {{8.25, 11}, {30, 40}, {0.1, 1}, {12, 16}};
  for (auto [punkte, pixel] : groessen) {
    s.groesse = punkte;
    EXPECT_EQ(schriftpixel(s, Masstab{}), pixel) << punkte << " pt bei 100 %";
  }
  s.groesse = 12;
  EXPECT_EQ(schriftpixel(s, masstab(2.0 / 15)), 32);
  EXPECT_DOUBLE_EQ(entwurfsfaktor(768), 1.0 / 15) << "bis 800 Pixel Höhe wie entworfen";
  // Above 800 pixels the factor grows with the height: 1600 / 800 doubles it.
  EXPECT_DOUBLE_EQ(entwurfsfaktor(1600), 2.0 / 15);
  // Fractions are cut off, not rounded: 1000 / 15 = 66.67 gives 66 and 1495 / 15 = 99.67 gives 99.
  const Pixelrechteck r = entwurfsrechteck(Element{1000, 2000, 1495, 300}, 1.0 / 15);
  EXPECT_EQ((std::array{r.x, r.y, r.breite, r.hoehe}), (std::array{66, 133, 99, 20}));
}

TEST(Masstab, RechteckEnthaeltSeineKanten) {
  const Rechteck r{10, 20, 30, 40};
  EXPECT_TRUE(r.enthaelt({10, 20}));
  EXPECT_TRUE(r.enthaelt({40, 60}));
  EXPECT_FALSE(r.enthaelt({40.001, 30}));
  EXPECT_FALSE(r.enthaelt({9.999, 30}));
  EXPECT_FALSE((Rechteck{10, 20, 0, 40}.enthaelt({10, 30}))) << "ein leeres enthält nichts";
  // Negative sizes reach back from the corner: 40 - 30 and 60 - 40 span 10 to 40 and 20 to 60,
  // where the point lies.
  EXPECT_TRUE((Rechteck{40, 60, -30, -40}.enthaelt({20, 30})));
}

TEST(Farben, HinUndZurueck) {
  for (Farbe f : {rgb(0, 0, 0), rgb(255, 128, 0), rgb(1, 2, 3), rgb(255, 255, 255)}) {
    EXPECT_EQ(farbe_von(rgb_von(f)), f);
    EXPECT_FALSE(systemfarbe(f));
  }
  EXPECT_EQ(rgb_von(rgb(255, 128, 0)), (Rgb{255, 128, 0}));
  // System colours are a kind of their own, which no colour built by rgb() above may be mistaken
  // for.
  EXPECT_TRUE(systemfarbe(fenstertext) && systemfarbe(fensterhintergrund));
}

TEST(Geometrie, RadZeigerUndBalken) {
  const Masstab m = masstab(1200, 864, flaechenmass_form1(false));
  double summe = 0;
  for (int s = 0; s < 24; ++s) {
    const Bogen b = radsektor(s);
    // Each of the 24 sectors starts at a multiple of 15 degrees; the tolerance allows for small
    // rounding in the single angles, while the sum below guards against gaps.
    EXPECT_NEAR(b.anfang_grad, s == 0 ? 0 : s * 15.0, 0.06) << s;
    summe += b.spanne_grad;
  }
  EXPECT_NEAR(summe, 360, 0.1) << "das Rad ist ganz";
  Form2 f = form2_entwurf();
  EXPECT_FALSE(zeitbalken(f, m));
  // Gives a bar 400 - 100 = 300 twips wide and 3000 - 2000 = 1000 high; before this the designed
  // form yields no bar at all.
  f.balken = {true, 100, 400, 3000, 2000, 0};
  const auto r = zeitbalken(f, m);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->breite, m.laenge(300), 1e-9);
  EXPECT_NEAR(r->hoehe, m.laenge(1000) + 2, 1e-9) << "je eine halbe Linie von zwei Pixeln darüber und darunter";
}

TEST(Geometrie, BildpunktUndErgebnisgitter) {
  const Flaechenmass f = flaechenmass_form1(false);
  const std::pair<Punkt, std::pair<int, int>> punkte[] = {
      {{0, 0}, {0, 0}}, {{6000, 4320}, {320, 240}}, {{12000, 8640}, {639, 479}}, {{-50, 9000}, {0, 479}}};
  // Points outside are drawn to the nearest edge pixel, and the far corner gives 639 and 479, the
  // last valid indices.
  for (const auto& [twips, pixel] : punkte) {
    const Bildpunkt b = bildpunkt(twips, f, 640, 480);
    EXPECT_EQ(std::pair(b.x, b.y), pixel) << twips.x << "," << twips.y;
  }
  Gitter g;
  g.zeilen_setzen(4);
  g.spalten_setzen(3);
  g.hoehe = 1000;
  g.spaltenbreite = {1500, 700, 700};
  EXPECT_EQ(spaltenbreite(g, 0, 1.0 / 15), 100);
  // 1000 twips are 66 whole pixels, and 66 / 4 is cut to 16.
  EXPECT_EQ(zeilenhoehe(g, 1.0 / 15), 16) << "66 Pixel auf vier Zeilen";
  g.zeilen = 0;
  // No rows must neither divide by zero nor give a height of 0.
  EXPECT_EQ(zeilenhoehe(g, 1.0 / 15), 1);
  g.zeilen = 4;
  EXPECT_TRUE(feste_zelle(g, 0, 2) && feste_zelle(g, 3, 0) && !feste_zelle(g, 1, 1));
  EXPECT_TRUE(linksbuendig(g, 2, 0)) << "die Namen der Zeilen";
  EXPECT_FALSE(linksbuendig(g, 0, 1)) << "Köpfe über Zahlen stehen rechts";
  EXPECT_FALSE(linksbuendig(g, 2, 2));
}

}  // namespace
