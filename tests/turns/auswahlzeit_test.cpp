/*
 * Checks the time limit for naming a consonant after a spin, on a simulated clock. The fixture
 * makes the spin's length predictable, so clicks and checks can be placed at exact moments
 * relative to the start of the choice. They have to be scheduled before drehen(), which plays the
 * spin and the choice through before it returns. The cases cover expiry, a click at the last
 * instant, a limit lowered during the choice and the clock face on a small screen.
 */
#include "turns/auswahlzeit.h"

#include <gtest/gtest.h>

#include "board/hauptfenster.h"
#include "sim/rundenspiel.h"
#include "spiel.h"
#include "turns/drehen.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

struct Auswahlzeit : ::testing::Test, Rundenspiel {
  double wahl_beginn = 0;
  void SetUp() override {
    felder("  500");
    // No press on Drehen and every draw 0: 40 field steps, so the choice
    // begins at a known moment.
    sp.zufall.vorgabe = [] { return 0.0; };
    // Holds only if drehen() starts at the present time with the present delay. A test that lets
    // time pass or changes rad_verzoegerung before the spin must work out wahl_beginn anew.
    wahl_beginn = t.fs.zeit + drehdauer(40, s.rad_verzoegerung, faktor_mensch);
  }
  void klick_um(double nach_beginn, char c) {
    int i = buchst_index(c);
    t.fs.eingabe_um(wahl_beginn + nach_beginn, [this, i] { form1_knopf_klick(sp, Form1Knopf::buchst, i); });
  }
  // Looks in without acting on the game. The tests pick half seconds, such as 14.5, to stay clear
  // of the ticks on whole seconds.
  void pruefen_um(double nach_beginn, std::function<void()> pruefung) {
    t.fs.eingabe_um(wahl_beginn + nach_beginn, std::move(pruefung));
  }
  // State after player 1 let the time run out: the turn is with player 2, and neither money nor
  // board has changed.
  void zeit_um_pruefen() {
    EXPECT_EQ(s.am_zug, 2);
    EXPECT_TRUE(f.uhrscheibe.stuecke.empty()) << "die Scheibe ist geloescht";
    EXPECT_FALSE(f.zeit2.aktiv);
    EXPECT_TRUE(f.zeit1.aktiv);
    EXPECT_TRUE(f.drehen.aktiv && f.loesen.aktiv);
    EXPECT_FALSE(f.kaufen.aktiv);
    for (const auto& k : f.buchst) EXPECT_FALSE(k.aktiv);
    EXPECT_EQ(s.rundenpunkte[1], 0);
    EXPECT_EQ(s.tafelzeile[1], ".......-----") << "kein Buchstabe genommen";
    EXPECT_TRUE(t.fs.meldungen.empty()) << "keine Meldung beim Ablauf der Zeit";
  }
};

}  // namespace

TEST_F(Auswahlzeit, EineSekundeGibtDenZugNachEinerSekundeWeiter) {
  s.zeit_auswahl = 1;
  drehen();
  EXPECT_NEAR(t.fs.zeit, wahl_beginn + 1, 1e-9);
  EXPECT_EQ(gespielt("play ticken from 0"), 1);
  EXPECT_EQ(gespielt("stop ticken"), 0) << "nach dem Ablauf wird das Ticken nicht gestoppt";
  zeit_um_pruefen();
}

TEST_F(Auswahlzeit, FuenfzehnSekundenZeigenVierzehnStueckeVorDemAblauf) {
  ASSERT_EQ(s.zeit_auswahl, 15);
  pruefen_um(14.5, [&] {
    // One piece is added per second, so 14 stand at 14.5. A full 15 cannot be seen here, as the
    // disc is cleared when the time runs out.
    ASSERT_EQ(f.uhrscheibe.stuecke.size(), 14u);
    EXPECT_EQ(f.uhrscheibe.x, 10900);
    EXPECT_EQ(f.uhrscheibe.y, 5500);
    EXPECT_EQ(f.uhrscheibe.radius, 400);
    EXPECT_DOUBLE_EQ(f.uhrscheibe.stuecke[0].anfang, 0.0001);
    EXPECT_DOUBLE_EQ(f.uhrscheibe.stuecke[0].ende, 6.28 / 15);
    // Piece 13 starts at 0.0001 + 6.285 · 13 / 15, about 5.4471.
    EXPECT_DOUBLE_EQ(f.uhrscheibe.stuecke[13].anfang, 0.0001 + 6.285 * 13 / 15);
    EXPECT_EQ(f.uhrscheibe.stuecke[13].farbe, s.farbe[0]) << "in der Farbe des Spielers";
    EXPECT_EQ(sp.form1_lokal.auswahl_sekunden, 14);
  });
  drehen();
  EXPECT_NEAR(t.fs.zeit, wahl_beginn + 15, 1e-9);
  EXPECT_EQ(gespielt("play ticken from 0"), 15);
  zeit_um_pruefen();
}

TEST_F(Auswahlzeit, KlickImAugenblickDesAblaufsGewinntAllein) {
  klick_um(15, 'N');
  drehen();
  EXPECT_EQ(s.rundenpunkte[1], 1500);
  EXPECT_EQ(s.am_zug, 1) << "kein Zeitablauf nach dem Klick";
  EXPECT_FALSE(f.zeit2.aktiv);
  EXPECT_TRUE(f.uhrscheibe.stuecke.empty());
  // The click comes ahead of the tick due at the same instant, so the 15th ticking is not played.
  EXPECT_EQ(gespielt("play ticken from 0"), 14);
}

TEST_F(Auswahlzeit, HerabgesetzteZeitUnterDemZaehlerLaeuftNieAb) {
  // The counter already stands at 5 when the limit drops to 3, so it never meets the limit and the
  // choice stays open.
  pruefen_um(5.5, [&] { s.zeit_auswahl = 3; });
  klick_um(40, 'N');
  drehen();
  EXPECT_EQ(s.rundenpunkte[1], 1500);
  EXPECT_EQ(s.am_zug, 1);
  EXPECT_NEAR(t.fs.zeit - wahl_beginn, 40 + 3 * 0.3, 1e-9) << "gewartet bis zum Klick, dann drei Pings";
  EXPECT_EQ(gespielt("play ticken from 0"), 39) << "es tickt weiter";
}

TEST_F(Auswahlzeit, KleinerBildschirmSetztDieScheibeAnIhrenKleinenPlatz) {
  t.fs.breite_pixel = 640;
  pruefen_um(2.5, [&] {
    EXPECT_EQ(f.uhrscheibe.x, 9030);
    EXPECT_EQ(f.uhrscheibe.y, 2570);
    EXPECT_EQ(f.uhrscheibe.radius, 310);
    EXPECT_EQ(f.uhrscheibe.stuecke.size(), 2u);
  });
  // T is not in the puzzle. The turn passes on because of the miss, well before the 15 seconds are
  // over.
  klick_um(3.5, 'T');
  drehen();
  EXPECT_EQ(s.am_zug, 2);
  EXPECT_TRUE(f.uhrscheibe.stuecke.empty());
}
