/*
 * Follows a person's spin from the press on the button to the next player's turn. The hold time
 * gives the number of steps, the steps move the pointer and set the duration, and the field
 * reached decides money, turn, sounds and messages. Whole spins run through drehen() with the
 * field, the consonant and any answer arranged beforehand; the step count, the pointer and the
 * timing are also checked by direct calls. Amounts rest on the puzzle BANANEN / IM HAUS, which
 * holds N three times and seven consonants in all.
 */
#include "turns/drehen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board/hauptfenster.h"
#include "board/rad.h"
#include "game/text.h"
#include "sim/rundenspiel.h"
#include "spiel.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

struct Drehen : ::testing::Test, Rundenspiel {};

}  // namespace

TEST_F(Drehen, FeldUndAntwortBestimmenGeldZugUndToene) {
  struct Fall {
    const char* feld;
    char konsonant;      // on an amount
    bool extradreh;      // a token held before the spin
    // Antwort::ok doubles as the mark for rows in which no question may appear.
    Antwort antwort;     // to the Extradreh question, if asked
    int geld_danach;     // round money of player 1, who had 700
    int am_zug_danach;
    bool extradreh_danach;
    const char* ton;     // a cue that must have been played
    const char* meldung;  // Bezeichnung1 (UTF-8)
  };
  const Fall faelle[] = {
      {"  500", 'N', false, Antwort::ok, 700 + 1500, 1, false, "play ping from 0 wait", ""},
      {"  500", 'T', false, Antwort::ok, 700, 2, false, "play nichtdrin from 0 wait", ""},
      {"  500", 'T', true, Antwort::ja, 700, 1, false, "play nichtdrin from 0 wait", ""},
      {"  500", 'T', true, Antwort::nein, 700, 2, true, "play nichtdrin from 0 wait", ""},
      {"BANKR", 0, false, Antwort::ok, 0, 2, false, "play leider from 0 wait", "Sie sind leider bankrott !"},
      {"BANKR", 0, true, Antwort::ja, 0, 1, false, "play leider from 0 wait", "Sie sind leider bankrott !"},
      {"AUSSETZEN", 0, false, Antwort::ok, 700, 2, false, "play leider from 0 wait", "Sie müssen leider aussetzen !"},
      {"AUSSETZEN", 0, true, Antwort::nein, 700, 2, true, "play leider from 0 wait", "Sie müssen leider aussetzen !"},
      {"EXTRADREH", 0, false, Antwort::ok, 700, 1, true, "play rattata from 0", "Sie haben einen Extradreh!"},
      {"EXTRADREH", 0, true, Antwort::ok, 700, 1, true, "play rattata from 0", "Sie haben einen Extradreh!"},
  };
  for (const Fall& fall : faelle) {
    // A new game for each row, so that money, tokens and named letters do not carry over into the
    // next one.
    Rundenspiel r;
    SCOPED_TRACE(std::string(fall.feld) + " " + (fall.konsonant ? fall.konsonant : '-') +
                 (fall.extradreh ? " mit Extradreh" : ""));
    r.felder(fall.feld);
    r.s.rundenpunkte[1] = 700;
    r.f.punkte_anzeige[0].text = "700";
    r.f.anzeige1[0].sichtbar = fall.extradreh;
    bool gefragt = fall.antwort != Antwort::ok;
    // The answer has to be ready before drehen(), because the question comes up in the middle of
    // the spin.
    if (gefragt) r.antwort(fall.antwort);
    if (fall.konsonant) r.konsonant(fall.konsonant);
    r.drehen();
    EXPECT_EQ(r.s.rundenpunkte[1], fall.geld_danach);
    EXPECT_EQ(r.f.punkte_anzeige[0].text, std::to_string(fall.geld_danach));
    EXPECT_EQ(r.s.am_zug, fall.am_zug_danach);
    // Each player has two name labels, three places apart: for player 2 they are 1 and 4. Both
    // must be underlined for whoever is to move.
    EXPECT_EQ(r.f.name_anzeige[fall.am_zug_danach - 1].schrift.unterstrichen, true);
    EXPECT_EQ(r.f.name_anzeige[fall.am_zug_danach + 2].schrift.unterstrichen, true);
    EXPECT_EQ(r.f.anzeige1[0].sichtbar, fall.extradreh_danach);
    EXPECT_GE(r.gespielt(fall.ton), 1);
    EXPECT_EQ(u(r.f.bezeichnung1.text), fall.meldung);
    // ASSERT rather than EXPECT, since meldungen[0] is read below and must exist.
    ASSERT_EQ(r.t.fs.meldungen.size(), gefragt ? 1u : 0u);
    if (gefragt) {
      EXPECT_EQ(u(r.t.fs.meldungen[0].text), "Wollen Sie Ihren Extradreh verwenden ?");
      EXPECT_EQ(r.t.fs.meldungen[0].titel, "Zauber");
      EXPECT_EQ(r.t.fs.meldungen[0].symbol, Symbol::frage);
      EXPECT_EQ(r.sp.form1_lokal.zeiger_weg, 1) << "die Frage kann das Rad verdecken";
    }
    // Ready again for whoever is to move.
    EXPECT_TRUE(r.f.drehen.aktiv && r.f.loesen.aktiv);
    // The purchase depends on the money of the player now to move, not of the one who spun.
    EXPECT_EQ(r.f.kaufen.aktiv, r.s.rundenpunkte[r.s.am_zug] >= r.s.vokalpreis);
    for (const auto& k : r.f.buchst) EXPECT_FALSE(k.aktiv);
    EXPECT_FALSE(r.f.zeit2.aktiv);
  }
}

TEST_F(Drehen, DreiTrefferAuf500BringenTausendfuenfhundertInLesefolge) {
  felder("  500");
  std::vector<std::string> tafel_beim_ping;
  // The hook runs as the sound command is given, so it catches the board at each ping and not just
  // at the end.
  t.klang.bei_befehl = [&](const std::string& b) {
    if (b == "play ping from 0 wait") tafel_beim_ping.push_back(s.tafelzeile[1]);
  };
  konsonant('N');
  drehen();
  EXPECT_EQ(s.rundenpunkte[1], 1500);
  EXPECT_EQ(f.gedreht.text, "500");
  EXPECT_EQ(s.gedreht_wert, 500);
  EXPECT_EQ(tafel_beim_ping.size(), 3u) << "ein Ping je neuer Kachel";
  // In BANANEN the N stands on tiles 2, 4 and 6; the first and the last are checked.
  EXPECT_EQ(f.bild1[2].gedruckt, "N");
  EXPECT_EQ(f.bild1[6].gedruckt, "N");
  // B, N, N, N and M, H, S make seven hidden consonants; the three N leave four.
  EXPECT_EQ(s.rest_konsonanten[1], 7 - 3);
  EXPECT_EQ(f.buchst[buchst_index('N')].tag, "0");
  EXPECT_FALSE(f.buchst[buchst_index('N')].sichtbar) << "mit Buchstabentablett verschwindet der Knopf";
  EXPECT_EQ(s.buchst_wahl, -1);
  EXPECT_EQ(gespielt("stop ticken"), 3 + 1) << "je neuem Buchstaben und nach der Wertung";
  EXPECT_EQ(s.am_zug, 1);
  EXPECT_TRUE(f.kaufen.aktiv) << "1500 decken den Vokal";
}

TEST_F(Drehen, OhneTablettZaehltEinGenannterKonsonantAlsFehlgriff) {
  s.opt_tablett = 0;
  felder("  500");
  konsonant('N');
  drehen();
  ASSERT_EQ(s.rundenpunkte[1], 1500);
  // The button stays visible without the tablet, which is what lets the same letter be named again
  // below.
  EXPECT_TRUE(f.buchst[buchst_index('N')].sichtbar);
  // Cleared so that the counts below cover the second spin alone.
  t.klang.log.clear();
  konsonant('N');
  drehen();
  EXPECT_EQ(s.rundenpunkte[1], 1500) << "kein Geld fuer einen schon genannten Buchstaben";
  EXPECT_EQ(gespielt("play nichtdrin from 0 wait"), 1);
  EXPECT_EQ(gespielt("play ping from 0 wait"), 0);
  EXPECT_EQ(s.am_zug, 2);
  // Still the 4 left by the first N: a repeated letter must not be deducted twice.
  EXPECT_EQ(s.rest_konsonanten[1], 4);
}

TEST_F(Drehen, LetzterKonsonantMeldetSichUndDrehenSperrtDannNurSichSelbst) {
  felder(" 1000");
  // These five letters cover all seven consonants: 1 + 3 + 1 + 1 + 1 tiles at 1000 each give the
  // 7000 below.
  for (char c : std::string("BNMHS")) {
    konsonant(c);
    drehen();
  }
  EXPECT_EQ(s.rest_konsonanten[1], 0);
  ASSERT_GE(t.klang.log.size(), 2u);
  EXPECT_EQ(t.klang.log.back(), "play keinkonsonantmehr from 0 wait") << "nach der Wertung";
  EXPECT_EQ(t.klang.log[t.klang.log.size() - 2], "stop ticken");
  EXPECT_EQ(s.rundenpunkte[1], 7000);

  auto vorher = sp.form1_lokal.radposition;
  t.klang.log.clear();
  drehen();
  EXPECT_FALSE(f.drehen.aktiv);
  EXPECT_TRUE(f.loesen.aktiv && f.kaufen.aktiv) << "Kaufen und Loesen bleiben";
  // An unchanged position and an empty log show that the press started no spin at all.
  EXPECT_EQ(sp.form1_lokal.radposition, vorher);
  EXPECT_TRUE(t.klang.log.empty());
}

TEST_F(Drehen, SchritteAusDerHaltedauer) {
  struct Fall {
    double gehalten;  // seconds; < 0: never pressed (a spin by keyboard)
    int schritte_min, schritte_max;
  };
  // The ranges are 5 to 9 steps plus 50 per second held: 0.34 s adds 17 and gives 22 to 26, 0.8 s
  // adds 40 and gives 45 to 49. Very long holds do not go on adding; 3 s gives 40 to 49, the same
  // as a spin without a press.
  for (Fall fall : {Fall{0, 5, 9}, Fall{0.34, 22, 26}, Fall{0.8, 45, 49}, Fall{0.9, 40, 50}, Fall{0.99, 40, 49}, Fall{3, 40, 49},
                    Fall{-1, 40, 49}}) {
    SCOPED_TRACE(fall.gehalten);
    // The count contains a random draw, so the range is tried repeatedly for each hold time.
    for (int i = 0; i < 30; ++i) {
      if (fall.gehalten >= 0)
        sp.form1_lokal.drueckzeit = t.fs.uhr() - fall.gehalten;
      else
        sp.form1_lokal = Form1Lokal{};
      int n = drehschritte(sp);
      EXPECT_GE(n, fall.schritte_min);
      EXPECT_LE(n, fall.schritte_max);
    }
  }
}

TEST_F(Drehen, DruckUeberMitternachtGibtKeineNegativeHaltedauer) {
  t.fs.start_tageszeit = 24 * 3600 - 0.1;
  t.ereignis([&] { form1_drehen_maus_runter(sp); });
  // The press was 0.1 s before midnight and the count is taken 0.2 s after it. Subtracting times
  // of day would give about -86399.7 s; the true 0.3 s adds 15 steps.
  t.fs.zeit += 0.3;
  int n = drehschritte(sp);
  EXPECT_GE(n, 5 + 15);
  EXPECT_LE(n, 9 + 15);
}

TEST_F(Drehen, ZeigerLaeuftEinFeldJeSchrittUndBleibtAmEndpunkt) {
  sp.form1_lokal.radposition = 20;
  double start = t.fs.zeit;
  t.ereignis([&] { zeiger_drehen(sp, 7, faktor_mensch); });
  // The wheel has 24 fields, so 27 wraps round to 27 - 24 = 3.
  EXPECT_EQ(sp.form1_lokal.radposition, 3) << "20 + 7 ueber 23 hinaus";
  EXPECT_EQ(gespielt("play rattata from 0"), 7);
  EXPECT_NEAR(t.fs.zeit - start, drehdauer(7, 30, faktor_mensch), 1e-9);
  // At rest 0.15 past the start of the sector before the field under it.
  double a = 5 * 0.06 + 2 * 6.28318 / 24 - 0.15;
  Punkt c = zeiger_ursprung(0);
  EXPECT_NEAR(sp.form1_lokal.zeiger_x, c.x + 2000 * std::cos(a), 1e-6);
  // Screen y grows downwards, hence the minus; y is rounded to a whole number while x keeps its
  // fraction.
  EXPECT_EQ(sp.form1_lokal.zeiger_y, std::lround(c.y - 2000 * std::sin(a)));
  EXPECT_EQ(sp.form1_lokal.zeiger_weg, 0);
  // The angle a is 0.3 + 0.5236 - 0.15 = 0.6736, about 2.57 sectors of 6.28318 / 24, which floors
  // to 2.
  EXPECT_EQ(int(std::floor(a / rad_einheit)), 2) << "zeigt in Sektor 2, der Feld 3 traegt";

  // Set by hand because the spin above left it at 0; if a spin of no steps touched the pointer,
  // the flag would change.
  sp.form1_lokal.zeiger_weg = 1;
  t.ereignis([&] { zeiger_drehen(sp, 0, faktor_mensch); });
  EXPECT_EQ(sp.form1_lokal.radposition, 3) << "null Schritte: der Zeiger bleibt";
  EXPECT_EQ(sp.form1_lokal.zeiger_weg, 1);
}

TEST_F(Drehen, DauerFolgtDerQuadratischenVerzoegerung) {
  // The figures the time base was chosen for.
  EXPECT_NEAR(drehdauer(25, 30, faktor_mensch), 4.0, 0.1);
  EXPECT_NEAR(drehdauer(7, 30, faktor_mensch), 1.3, 0.1);
  EXPECT_NEAR(drehdauer(49, 30, faktor_mensch), 7.7, 0.1);
  // The last sub-step of a spin: (5 · 30)² = 22500 iterations, the computer's (3 · 30)² = 8100.
  EXPECT_DOUBLE_EQ(teilschritt_dauer(25, 25, 30, faktor_mensch), 22500 * iterationsdauer);
  // The factor enters squared, so the computer's last sub-step takes 8100 / 22500 = 0.36 of a
  // person's.
  EXPECT_DOUBLE_EQ(teilschritt_dauer(25, 25, 30, faktor_computer), 8100 * iterationsdauer);
  // No slowing at 0, but every sub-step shows for a frame.
  EXPECT_DOUBLE_EQ(drehdauer(10, 0, faktor_mensch), 10 * 5 * bildzeit);
  // The first step of ten is hardly slowed, so its computed time falls below one frame and
  // bildzeit applies as the lower bound.
  EXPECT_DOUBLE_EQ(teilschritt_dauer(1, 10, 30, faktor_mensch), bildzeit);
}
