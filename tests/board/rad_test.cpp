/*
 * Checks the wheel from its numbers to its drawing: colours, field texts, the place of each
 * character, and the rings. Fields are the 24 stored texts and sectors are the drawn slices;
 * sector 0 shows field 1, and sector 23 wraps round to field 0. Random amounts are tested in two
 * ways, by frequencies over many seeds and by prescribed draws. The geometry functions need no
 * window system, so those tests work on plain values or a bare Spielstand.
 */
#include "board/rad.h"

#include <gtest/gtest.h>

#include "spiel.h"
#include "sim/sim_fenstersystem.h"

using namespace zauber;
using zauber::sim::SimSpiel;

namespace {

// Builds a new game for each call, so the result depends only on the arguments, and the same seed
// gives the same wheel. The fields are returned as a copy, because t ends with the function.
std::array<std::string, 24> felder(int runde, Flag negativ, Flag zufall, std::uint64_t saat = 1) {
  SimSpiel t;
  Spielstand& s = t.spiel->s;
  s.runde = static_cast<std::int16_t>(runde);
  s.opt_negativfelder = negativ;
  s.opt_zufallsbetraege = zufall;
  t.spiel->zufall.saeen(saat);
  radfelder_belegen(*t.spiel);
  return s.radfeld;
}

}  // namespace

TEST(Rad, FarbenNachDenRegelnGleichDerTabelle) {
  // One row per field number, written out as literals so that the computed colours are compared
  // with independent values.
  const int tabelle[24][3] = {{255, 0, 0},   {255, 42, 0},   {255, 84, 0},    {255, 126, 0}, {255, 157, 0},
                              {255, 185, 0}, {255, 213, 0},  {255, 255, 0},   {205, 255, 0}, {155, 255, 0},
                              {105, 255, 0}, {0, 250, 169},  {0, 194, 197},   {0, 138, 225}, {0, 82, 253},
                              {0, 0, 213},   {0, 0, 171},    {0, 0, 129},     {129, 0, 129}, {171, 0, 171},
                              {213, 0, 213}, {255, 0, 255},  {255, 0, 170},   {255, 0, 128}};
  Spielstand s;
  radfarben_bauen(s);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(s.radfarbe[i], rgb(tabelle[i][0], tabelle[i][1], tabelle[i][2])) << i;
}

TEST(Rad, FesteBetraegeEingepasst) {
  // Amounts grow with the round: field 8 holds 2250, 4500 and 6750 in rounds 1 to 3. In the right
  // half they are padded on the left to five places, as in "  600"; in the left half they stand
  // without blanks.
  auto r2 = felder(2, 1, 0);
  EXPECT_EQ(r2[8], "4500");
  EXPECT_EQ(r2[14], "4000");
  EXPECT_EQ(r2[1], "  600");
  EXPECT_EQ(r2[0], " 1800");
  EXPECT_EQ(r2[5], "BANKR");
  EXPECT_EQ(r2[11], "AUSSETZEN");
  EXPECT_EQ(r2[23], "EXTRADREH");
  auto r1 = felder(1, 1, 0);
  EXPECT_EQ(r1[0], "  900");
  EXPECT_EQ(r1[16], "900") << "links: drei Ziffern ohne Blank";
  EXPECT_EQ(r1[8], "2250");
  auto r3 = felder(3, 1, 0);
  EXPECT_EQ(r3[8], "6750");
  // A field of blanks counts as 0 without calling feldwert. Words such as BANKR also give 0, so
  // the limit really tests the amounts.
  for (const auto& f : r3) EXPECT_LE(f.find_first_not_of(' ') == std::string::npos ? 0 : feldwert(f), 6750);
}

TEST(Rad, OhneNegativfelderFesteErsatzbetraegeInJederRunde) {
  // Fields 5 and 11 hold BANKR and AUSSETZEN when negative fields are on. Their replacements stay
  // the same in each round and are not multiplied.
  for (int runde = 1; runde <= 3; ++runde) {
    auto r = felder(runde, 0, 0);
    EXPECT_EQ(r[5], " 1200");
    EXPECT_EQ(r[11], "300");
    EXPECT_EQ(r[17], "800");
    EXPECT_EQ(r[23], "EXTRADREH");
  }
}

TEST(Rad, ZufallsbetraegeOhneNegativfelderNieBankrottOderAussetzen) {
  // 200 seeds with 24 fields each give 4800 samples. The seeds are fixed, so the counts are the
  // same on every run and the tolerances cannot fail by chance.
  std::map<std::string, int> zaehler;
  for (std::uint64_t saat = 1; saat <= 200; ++saat)
    for (const auto& f : felder(2, 0, 1, saat)) {
      EXPECT_NE(f, "BANKR");
      EXPECT_NE(f, "AUSSETZEN");
      ++zaehler[f == "EXTRADREH" ? f : "betrag"];
      if (f != "EXTRADREH") {
        int w = feldwert(f);
        EXPECT_TRUE(w >= 100 && w <= 5600 && w % 100 == 0) << f;
      }
    }
  // 7 of 187 draws: about 180 of 4800 fields.
  EXPECT_NEAR(zaehler["EXTRADREH"], 4800 * 7 / 187.0, 60);
  // With negative fields on, about 4800 * 15 / 210 = 343 bankrupt and 183 skip fields are
  // expected. Amounts share the key "b", and words are counted under their own text.
  std::map<std::string, int> mit;
  for (std::uint64_t saat = 1; saat <= 200; ++saat)
    for (const auto& f : felder(1, 1, 1, saat)) ++mit[f.find_first_of("0123456789") != std::string::npos ? "b" : f];
  EXPECT_NEAR(mit["BANKR"], 4800 * 15 / 210.0, 80);
  EXPECT_NEAR(mit["AUSSETZEN"], 4800 * 8 / 210.0, 60);
}

TEST(Rad, ZufallsbetragAusDenZiehungen) {
  SimSpiel t;
  Spielstand& s = t.spiel->s;
  s.runde = 3;
  s.opt_negativfelder = 1;
  s.opt_zufallsbetraege = 1;
  // n = 1 (amount), u = 8, v = 7 -> 5600, for every field.
  std::vector<double> r = {0.0, 0.99, 0.99};
  // Counts the draws across all fields. The cycle of three stays in step only while each field
  // takes exactly three draws; one more or less would shift all the fields after it.
  std::size_t i = 0;
  t.spiel->zufall.vorgabe = [&] { return r[i++ % 3]; };
  radfelder_belegen(*t.spiel);
  EXPECT_EQ(s.radfeld[0], " 5600");
  EXPECT_EQ(s.radfeld[10], "5600");
}

TEST(Rad, BeschriftungLiestRechtsNachAussenUndLinksNachInnen) {
  Spielstand s;
  s.radfeld[1] = "  600";   // sector 0, right half
  s.radfeld[8] = "4500";    // sector 7, left half
  s.radfeld[12] = "AUSSETZEN";
  auto rechts = sektor_zeichen(s, 0, 0);
  ASSERT_EQ(rechts.size(), 5u);
  // Places 0 and 1 hold the two blanks of the padding, so the digits start at place 2 and run
  // outwards.
  EXPECT_EQ(std::string({rechts[2].zeichen, rechts[3].zeichen, rechts[4].zeichen}), "600");
  EXPECT_GT(rechts[4].oben_links.x, rechts[2].oben_links.x) << "die Ziffern stehen aussen";
  auto links = sektor_zeichen(s, 7, 0);
  ASSERT_EQ(links.size(), 4u) << "Platz 1 bleibt leer";
  // Index 0 is the innermost place. The text reads from the outside in, so "4500" appears reversed
  // here.
  EXPECT_EQ(std::string({links[0].zeichen, links[1].zeichen, links[2].zeichen, links[3].zeichen}), "0054");
  auto lang = sektor_zeichen(s, 11, 0);
  // Sector 11 shows field 12. A sector has five places, so the nine letters are cut to AUSSE,
  // again with the first letter outermost.
  ASSERT_EQ(lang.size(), 5u);
  EXPECT_EQ(std::string({lang[4].zeichen, lang[3].zeichen, lang[2].zeichen, lang[1].zeichen, lang[0].zeichen}),
            "AUSSE");
  // Slot 1 of sector 0 at distance 840 on the middle angle.
  double m = (0.001 + rad_einheit) / 2;
  // The y axis points down on the screen, which is why the sine is subtracted for y and the cosine
  // added for x.
  EXPECT_NEAR(rechts[0].oben_links.x, 7735 + 840 * std::cos(m), 1e-9);
  EXPECT_NEAR(rechts[0].oben_links.y, 5850 - 840 * std::sin(m), 1e-9);
  auto klein = sektor_zeichen(s, 0, 1);
  EXPECT_NEAR(klein[0].oben_links.x, rechts[0].oben_links.x - 330, 1e-9);
  EXPECT_NEAR(klein[0].oben_links.y, rechts[0].oben_links.y - 1400, 1e-9);
}

TEST(Rad, GeometrieUndTextfarben) {
  EXPECT_EQ(sektor_feld(0), 1);
  EXPECT_EQ(sektor_feld(23), 0);
  // The circle starts slightly above 0 and ends just under two pi.
  EXPECT_DOUBLE_EQ(sektor_anfang(0), 0.001);
  EXPECT_DOUBLE_EQ(sektor_ende(23), 6.28318);
  EXPECT_DOUBLE_EQ(zeiger_ursprung(0).y, 5970);
  EXPECT_DOUBLE_EQ(rad_mitte(1).x, 7470);
  EXPECT_DOUBLE_EQ(rad_mitte(1).y, 4600);
  // Sectors 5 to 11 show fields 6 to 12, the bright yellow to turquoise colours, where black text
  // is used.
  for (int s = 0; s < 24; ++s)
    EXPECT_EQ(sektor_textfarbe(s), s >= 5 && s <= 11 ? rgb(0, 0, 0) : rgb(255, 255, 255)) << s;
  EXPECT_EQ(feldwert("  600"), 600);
  EXPECT_EQ(feldwert("BANKR"), 0);
}

TEST(Rad, RingeNurAufDemGrossenLayout) {
  SimSpiel t;
  rad_zeichnen(*t.spiel, true);
  EXPECT_EQ(t.spiel->form1.ring_x, 7800);
  rad_zeichnen(*t.spiel, false);
  EXPECT_EQ(t.spiel->form1.ring_x, 7500);
  // The previous call left 7500 in ring_x, so the 0 below shows that the small layout resets it.
  t.spiel->s.kleinbild = 1;
  rad_zeichnen(*t.spiel, true);
  EXPECT_EQ(t.spiel->form1.ring_x, 0);
}
