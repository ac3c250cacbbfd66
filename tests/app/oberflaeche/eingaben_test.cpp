// What keys and clicks do on the main and the super-game window.
#include "oberflaeche/eingaben.h"

#include <gtest/gtest.h>

#include "sim/spielordner.h"
#include "spiel.h"

using namespace zauber;
using namespace zauber::oberflaeche;

namespace {

using Art = Tastenwirkung::Art;
using Taste = Tastendruck::Taste;

// Builds a key press from its character. The code of a to z is that of the capital, 'n' 0x6E
// becoming 0x4E, while others keep their own value, so 'ö' stays 0xF6. Enter lies below 0x20 and
// is not printable.
Tastendruck zeichen(char32_t z) {
  Tastendruck t;
  t.zeichen = z;
  t.druckbar = z >= 0x20;
  t.code = z >= U'a' && z <= U'z' ? int(z - 0x20) : int(z);
  if (z == U' ') t.taste = Taste::leertaste;
  if (z == U'\r') t.taste = Taste::eingabe;
  return t;
}
// These helpers change their own copy and return it, so they can be nested, as in
// mit_gruppe(mit_alt(...)).
Tastendruck mit_alt(Tastendruck t) { return t.alt = true, t; }
Tastendruck mit_strg(Tastendruck t) { return t.strg = true, t; }
Tastendruck mit_gruppe(Tastendruck t) { return t.gruppe = true, t; }
Tastendruck wiederholt(Tastendruck t) { return t.wiederholt = true, t; }
// For arrows and the like: a key code with no character set.
Tastendruck taste_ohne_zeichen(int code) {
  Tastendruck t;
  t.code = code;
  return t;
}

struct Eingaben : ::testing::Test {
  sim::SimSpiel t;
  // Bound to the game inside `t`, which therefore has to be declared first.
  Spiel& sp = *t.spiel;
  void SetUp() override {
    sim::spielordner_anlegen(t);
    sim::starten(t);
    // The click cases need an enabled button under the focus; a locked one passes the key on as a
    // character.
    sp.form1.drehen.aktiv = true;
  }
};

TEST_F(Eingaben, TastenDesHauptfensters) {
  struct Fall {
    const char* was;
    Tastendruck taste;
    bool loesung;  // a solution is being typed
    Tastenwirkung wirkung;
  };
  const Fall faelle[] = {
      {"Buchstabe", zeichen(U'n'), false, {Art::zeichen, 'n'}},
      {"Umlaut", zeichen(U'ö'), false, {Art::zeichen, 0xF6}},
      {"Leertaste klickt", zeichen(U' '), false, {Art::klicken}},
      {"Enter klickt", zeichen(U'\r'), false, {Art::klicken}},
      {"gehaltene Leertaste klickt nicht nochmal", wiederholt(zeichen(U' ')), false, {Art::zeichen, ' '}},
      {"beim Lösen geht die Leertaste an die Tafel", zeichen(U' '), true, {Art::zeichen, ' '}},
      {"Alt+D", mit_alt(zeichen(U'd')), false, {Art::zugangstaste, 'D'}},
      {"Alt+Ö", mit_alt(zeichen(U'ö')), false, {Art::zugangstaste, 0xF6}},
      {"Alt mit Pfeil", mit_alt(taste_ohne_zeichen(0x01000012)), false, {}},
      {"Strg+N", mit_strg(zeichen(U'n')), false, {}},
      {"AltGr", mit_gruppe(mit_alt(zeichen(U'q'))), false, {}},
      {"Euro fehlt in Latin-1", zeichen(U'€'), false, {}},
      {"Pfeil", taste_ohne_zeichen(0x01000012), false, {}},
  };
  for (const auto& f : faelle) {
    // Set for every case, so none depends on the one before it.
    sp.form1.loesung_eingabe = f.loesung;
    EXPECT_EQ(form1_taste(sp, drehen_knopf, f.taste), f.wirkung) << f.was;
  }
  // Typing a solution would also keep keys from clicking, so it is switched off to leave the
  // locked button as the sole cause.
  sp.form1.loesung_eingabe = false;
  sp.form1.drehen.aktiv = false;
  EXPECT_EQ(form1_taste(sp, drehen_knopf, zeichen(U'\r')), (Tastenwirkung{Art::zeichen, 13}))
      << "ein gesperrter Knopf klickt nicht";
}

// Works on a form of its own made from the design, with button 3 enabled and the first vowel
// locked. form2_konsonanten is the index of that vowel, as the vowels follow the consonants.
TEST_F(Eingaben, TastenDesSuperspiels) {
  Form2 f = form2_entwurf();
  f.geladen = true;
  f.buchst[3].aktiv = true;
  f.vokalfeld[0].aktiv = false;
  EXPECT_EQ(form2_taste(f, 3, zeichen(U' ')), Tastenwirkung{Art::klicken});
  EXPECT_EQ(form2_taste(f, 3, wiederholt(zeichen(U'\r'))), (Tastenwirkung{Art::zeichen, 13}));
  EXPECT_EQ(form2_taste(f, form2_konsonanten, zeichen(U' ')), (Tastenwirkung{Art::zeichen, ' '}));
  EXPECT_EQ(form2_taste(f, 3, zeichen(U'ü')), (Tastenwirkung{Art::zeichen, 0xFC}));
  EXPECT_EQ(form2_taste(f, 3, mit_alt(zeichen(U'n'))), Tastenwirkung{}) << "Alt geht an die Menüs";
  EXPECT_EQ(form2_taste(f, 3, zeichen(U'€')), Tastenwirkung{});

  struct Fall {
    const char* was;
    Tastendruck taste;
    Tastenwirkung wirkung;
  };
  // The text entry works in Windows-1252, where the euro sign has code 0x80; on the letter buttons
  // above the same key does nothing. 'ł' has no code there and is dropped.
  const Fall eingabe[] = {
      {"Enter", zeichen(U'\r'), {Art::zeichen, 13}},
      {"Buchstabe", zeichen(U'h'), {Art::zeichen, 'h'}},
      {"Euro gibt es in Windows-1252", zeichen(U'€'), {Art::zeichen, 0x80}},
      {"Fragezeichen", zeichen(U'?'), {Art::zeichen, '?'}},
      {"ein Zeichen ohne Code", zeichen(U'ł'), {Art::nichts}},
      {"Strg+V fügt ein", mit_strg(zeichen(U'v')), {}},
      {"Rücktaste", taste_ohne_zeichen(0x01000003), {}},
  };
  for (const auto& e : eingabe) EXPECT_EQ(form2_eingabe_taste(e.taste), e.wirkung) << e.was;
}

TEST_F(Eingaben, KlicksDesHauptfensters) {
  const Masstab m = masstab(1200, 864, flaechenmass(sp));
  // The middle of an element in window pixels, through the same scale the click functions get, so
  // the points hold at any window size.
  auto mitte = [&](const Element& e) {
    Rechteck r = m.rechteck(e);
    return Punkt{r.links + r.breite / 2, r.oben + r.hoehe / 2};
  };
  const Punkt drehen = mitte(sp.form1.drehen), kachel = mitte(sp.form1.bild1[5]);
  // A point given in the form's own units, clear of tiles and buttons.
  const Punkt frei = m.punkt(100, 8000);

  const Form1Druck d = form1_druecken(sp, m, drehen);
  EXPECT_EQ(d.knopf, drehen_knopf);
  EXPECT_TRUE(d.drehen_runter);
  EXPECT_EQ(d.kachel, -1);
  EXPECT_EQ(form1_druecken(sp, m, kachel).kachel, 5);
  EXPECT_FALSE(form1_druecken(sp, m, mitte(sp.form1.kaufen)).drehen_runter);

  // The focus follows the press: a tile takes the keys, a button the focus,
  // the free surface leaves both.
  EXPECT_FALSE(form1_druck_fokus(sp, form1_druecken(sp, m, kachel)));
  // The press on the free surface below must leave this 5 standing; the button press after it sets
  // -1.
  EXPECT_EQ(sp.form1.fokus_kachel, 5);
  EXPECT_FALSE(form1_druck_fokus(sp, form1_druecken(sp, m, frei)));
  EXPECT_EQ(sp.form1.fokus_kachel, 5);
  EXPECT_TRUE(form1_druck_fokus(sp, d));
  EXPECT_EQ(sp.form1.fokus_kachel, -1);

  using L = Loslassen::Art;
  // A click needs press and release on the same enabled button. Empty braces stand for a press
  // that began on no button.
  EXPECT_EQ(form1_loslassen(sp, m, drehen_knopf, drehen).art, L::knopf);
  EXPECT_EQ(form1_loslassen(sp, m, drehen_knopf, frei).art, L::nichts) << "vom Knopf weggezogen";
  EXPECT_EQ(form1_loslassen(sp, m, {}, kachel).art, L::nichts) << "eine Kachel ist kein Hintergrund";
  EXPECT_EQ(form1_loslassen(sp, m, {}, frei).art, L::flaeche);
  sp.form1.drehen.aktiv = false;
  // Same point, locked button: a press that began on it comes to nothing, while one that began on
  // no button counts as the surface.
  EXPECT_EQ(form1_loslassen(sp, m, drehen_knopf, drehen).art, L::nichts) << "inzwischen gesperrt";
  EXPECT_EQ(form1_loslassen(sp, m, {}, drehen).art, L::flaeche) << "ein gesperrter Knopf ist Hintergrund";
}

TEST_F(Eingaben, NurDieFreieFlaecheDesSuperspielsBeendetEinePause) {
  Form2 f = form2_entwurf();
  f.geladen = true;
  f.bezeichnung[1].text = "Hinweis";
  f.buchst[0].aktiv = true;
  const Masstab m = masstab(1024, 740, flaechenmass(f));
  auto mitte = [&](const Element& e) {
    Rechteck r = m.rechteck(e);
    return Punkt{r.links + r.breite / 2, r.oben + r.hoehe / 2};
  };
  using L = Loslassen::Art;
  // -1 means no button was pressed, and {2, 2} is a free spot near the corner.
  EXPECT_EQ(form2_loslassen(f, m, -1, {2, 2}).art, L::flaeche);
  EXPECT_EQ(form2_loslassen(f, m, -1, mitte(f.bild1[7])).art, L::nichts) << "Kachel";
  EXPECT_EQ(form2_loslassen(f, m, -1, mitte(f.bezeichnung[1])).art, L::nichts) << "Hinweis";
  f.text1.aktiv = false;
  // Being visible is what counts: a locked field still covers the surface, a hidden one lets the
  // click through. The tile below follows the same rule.
  EXPECT_EQ(form2_loslassen(f, m, -1, mitte(f.text1)).art, L::nichts) << "auch das gesperrte Eingabefeld";
  f.text1.sichtbar = false;
  EXPECT_EQ(form2_loslassen(f, m, -1, mitte(f.text1)).art, L::flaeche) << "ein verborgenes nicht";
  f.bild1[7].sichtbar = false;
  EXPECT_EQ(form2_loslassen(f, m, -1, mitte(f.bild1[7])).art, L::flaeche);
  // Index 0 is the first consonant, enabled above; the release must land on it again to count.
  EXPECT_EQ(form2_loslassen(f, m, 0, mitte(f.buchst[0])).art, L::knopf);
  EXPECT_EQ(form2_loslassen(f, m, 0, {2, 2}).art, L::nichts) << "vom Knopf weggezogen";
}

}  // namespace
