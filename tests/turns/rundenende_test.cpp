/*
 * Tests for what follows a solved round: the solution stays on show for a while, the results open,
 * and closing them starts the next round or, after the third, the super game. loesen_und_weiter()
 * plays that path once and records the main window and the results grid while they are showing,
 * since both have moved on when the call returns. The timing tests call runde_beenden() directly
 * and measure on the simulated clock.
 */
#include "turns/rundenende.h"

#include <gtest/gtest.h>

#include "board/hauptfenster.h"
#include "game/text.h"
#include "results/ergebnis.h"
#include "sim/rundenspiel.h"
#include "spiel.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

struct Rundenende : ::testing::Test, Rundenspiel {
  using Z = std::vector<std::string>;
  std::vector<Z> gitter_beim_zeigen;  // the grid rows 1..6 each time the results show
  bool minimiert_beim_zeigen = false;
  bool hiscore_beim_zeigen = true;
  double ergebnis_um = -1;

  void SetUp() override {
    felder("  500");
  }
  // Solves the current round by typing the whole phrase; "Weiter !" follows.
  void loesen_und_weiter() {
    // Only tiles still showing '.' take a key, so just their letters are collected; an open letter
    // typed again would land on the next hidden tile.
    std::string fehlend;
    for (int l = 1; l <= 4; ++l)
      for (int c = 0; c < 12; ++c)
        if (s.tafelzeile[l][c] == '.') fehlend += puzzlezeile(s, l, s.runde)[c];
    tasten(fehlend, 0.1);
    // The results hold up loesen() until they are closed, so the reaction has to be registered
    // before that call. It records first and clicks last, because the click leads on into the next
    // round.
    wenn([this] { return sp.ergebnis.sichtbar; },
         [this] {
           ergebnis_um = t.fs.zeit;
           minimiert_beim_zeigen = f.minimiert;
           hiscore_beim_zeigen = f.hiscoreliste.aktiv;
           const Gitter& g = sp.ergebnis.gitter1;
           // Seven rows of four cells, header row 0 included, become 28 strings in one vector.
           // zeile(r) cuts out four of them from index 4 * r, so the totals in row 6 are cells 24
           // to 27.
           Z alle;
           for (int r = 0; r < 7; ++r)
             for (int c = 0; c < 4; ++c) alle.push_back(u(g.zelle(r, c)));
           gitter_beim_zeigen.push_back(alle);
           ergebnis_befehl1_klick(sp);
         },
         0);
    loesen();
  }
  Z zeile(int r) const {
    const Z& g = gitter_beim_zeigen.back();
    return Z(g.begin() + 4 * r, g.begin() + 4 * r + 4);
  }
};

}  // namespace

TEST_F(Rundenende, DreiRundenBisZumSuperspiel) {
  // Round 1: Anna wins 1500 and misses; Bernd wins 1000 and solves.
  konsonant('N');
  drehen();
  konsonant('T');
  drehen();
  ASSERT_EQ(s.am_zug, 2);
  f.anzeige1[1].sichtbar = true;  // lost at the end of the round
  konsonant('M');
  drehen();
  t.klang.log.clear();
  loesen_und_weiter();
  EXPECT_EQ(gespielt("play tusch2 from 0"), 1);
  EXPECT_TRUE(minimiert_beim_zeigen) << "das Hauptfenster liegt minimiert unter den Ergebnissen";
  EXPECT_FALSE(hiscore_beim_zeigen);
  EXPECT_EQ(zeile(0), (Z{"", "Anna", "Bernd", "Carla"}));
  // N opens three tiles at 500, yet Anna's 1500 are missing here because Bernd solved; his single
  // M brought 1 x 500.
  EXPECT_EQ(zeile(1), (Z{"Runde  1", "0", "500", "0"})) << "nur der Loeser behaelt sein Geld";
  EXPECT_EQ(zeile(6), (Z{"Gesamt", "0", "500", "0"}));

  // Round 2 for Bernd, on a fresh board and wheel.
  EXPECT_EQ(s.runde, 2);
  // The round number decides who begins, not the solver: player 2 opens round 2 and player 3 round
  // 3.
  EXPECT_EQ(s.am_zug, 2);
  EXPECT_FALSE(f.minimiert);
  EXPECT_TRUE(f.name_anzeige[1].schrift.unterstrichen && f.name_anzeige[4].schrift.unterstrichen);
  EXPECT_FALSE(f.name_anzeige[0].schrift.unterstrichen);
  EXPECT_EQ(f.rundenanzeige.text, "Runde 2");
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(f.punkte_anzeige[k].text, "0");
    EXPECT_FALSE(f.anzeige1[k].sichtbar) << "die Extradrehs verfallen";
    EXPECT_EQ(s.rundenpunkte[k + 1], 0);
  }
  EXPECT_EQ(f.bezeichnung1.text, "");
  EXPECT_EQ(s.tafelzeile[1], ".......-----");
  EXPECT_LT(std::count(s.radfeld.begin(), s.radfeld.end(), "  500"), 24) << "neue Felder fuer Runde 2";
  EXPECT_EQ(f.umschreib.text, auf_laenge("OBST", 12));
  for (const auto& k : f.buchst) EXPECT_TRUE(k.sichtbar && k.tag == "1");
  EXPECT_TRUE(f.drehen.aktiv && f.loesen.aktiv);
  EXPECT_FALSE(f.kaufen.aktiv);
  EXPECT_FALSE(f.hiscoreliste.aktiv) << "bis zum naechsten neuen Spiel";
  EXPECT_EQ(gespielt("play raetselerscheint from 0"), 1);
  EXPECT_EQ(sp.form1_lokal.zeiger_weg, 1);

  // Round 2: Bernd solves at once, with nothing won.
  loesen_und_weiter();
  EXPECT_EQ(zeile(1), (Z{"Runde  1", "0", "500", "0"})) << "die Zeile von Runde 1 bleibt";
  EXPECT_EQ(zeile(2), (Z{"Runde  2", "0", "0", "0"}));
  EXPECT_EQ(zeile(3), (Z{"Runde  3", "", "", ""}));
  EXPECT_EQ(s.am_zug, 3);

  // Round 3: Carla wins 1500 and solves; the super game opens and sets
  // itself up, which takes the players' letters.
  felder(" 1500");
  konsonant('N');
  drehen();
  // The letters are queued before solving, because the super game already opens inside the next
  // call.
  superspiel_wahl("CDFGJE");
  loesen_und_weiter();
  EXPECT_EQ(zeile(3), (Z{"Runde  3", "0", "0", "4500"}));
  EXPECT_EQ(zeile(6), (Z{"Gesamt", "0", "500", "4500"}));
  EXPECT_EQ(s.runde, 3) << "bleibt fuer das Superspiel";
  EXPECT_FALSE(f.geladen);
  EXPECT_FALSE(f.sichtbar);
  EXPECT_EQ(f.hintergrundbild, "");
  EXPECT_FALSE(f.zeit1.aktiv || f.zeit2.aktiv);
  EXPECT_EQ(s.superspiel_faellig, 0) << "vom Superspiel uebernommen";
  EXPECT_TRUE(sp.form2.geladen && sp.form2.sichtbar && sp.form2.zeit1.aktiv);
  EXPECT_EQ(s.gesamtpunkte, (std::array<std::int32_t, 4>{0, 0, 500, 4500}));
  EXPECT_EQ(gitter_beim_zeigen.size(), 3u) << "ein Ergebnisfenster je Runde";
}

TEST_F(Rundenende, LoesungBleibtZwischenZeitLoesungMinusEinsUndZeitLoesungStehen) {
  for (double bruchteil : {0.0, 0.3, 0.99}) {
    Rundenspiel r;
    // The fraction shifts the start within a second of the clock. From x.3, for instance, the
    // fifth change of the full second comes after 4.7 s, which the bounds of 4 to 5 s allow.
    r.t.fs.start_tageszeit = 12 * 3600 + bruchteil;
    r.weiter(0);
    double beginn = r.t.fs.zeit;
    r.t.ereignis([&] { runde_beenden(r.sp); });
    ASSERT_EQ(r.s.zeit_loesung, 5);
    // runde_beenden waits for the display, then the results; "Weiter !" came at once.
    double dauer = r.t.fs.zeit - beginn;
    EXPECT_GT(dauer, 4 - 1e-9) << bruchteil;
    EXPECT_LE(dauer, 5 + 0.05 + 1e-9) << bruchteil;
  }
}

TEST_F(Rundenende, KlickAufDenHintergrundBeendetDieAnzeigeBinnenEinerHalbenSekunde) {
  // At every fraction of a second of the time of day, which the computer's
  // clock does not keep step with.
  for (double klick : {1.0, 1.3, 1.5, 1.8}) {
    SCOPED_TRACE(klick);
    Rundenspiel r;
    r.t.fs.start_tageszeit += 0.6;
    double beginn = r.t.fs.zeit, gezeigt = -1;
    r.spaeter([&] { form1_flaeche_klick(r.sp); }, klick);
    // runde_beenden() returns only once the results are closed, so the hook has to close them
    // itself. Only the first sighting is kept, as the time they opened.
    r.t.fs.bei_abgleich = [&] {
      if (r.sp.ergebnis.sichtbar && gezeigt < 0) {
        gezeigt = r.t.fs.zeit;
        r.t.fs.eingabe([&] { ergebnis_befehl1_klick(r.sp); });
      }
    };
    r.t.ereignis([&] { runde_beenden(r.sp); });
    EXPECT_GE(gezeigt - beginn, klick);
    EXPECT_LE(gezeigt - beginn, klick + 0.5 + 1e-6);
  }
}

TEST_F(Rundenende, AnzeigeUeberMitternachtEndet) {
  // The display starts 2.5 s before midnight and may last 5 s, so the time of day drops back to 0
  // on the way. An end reckoned as 86402.5 s would not be reached on a clock that restarts at
  // 86400.
  t.fs.start_tageszeit = 24 * 3600 - 2.5;
  weiter(0);
  double beginn = t.fs.zeit;
  t.ereignis([&] { runde_beenden(sp); });
  EXPECT_LE(t.fs.zeit - beginn, 5.05);
  EXPECT_EQ(s.runde, 2);
}

TEST_F(Rundenende, EinComputerBeginntDieNaechsteRundeOhneKnoepfe) {
  // Player 2 begins round 2, so that seat becomes the computer; with buttons enabled a person
  // could act in its place.
  f.name_anzeige[1].text = "Computer1";
  s.spielername[2] = "Computer1";
  weiter(0);
  t.ereignis([&] { runde_beenden(sp); });
  EXPECT_EQ(s.am_zug, 2);
  EXPECT_FALSE(f.drehen.aktiv || f.loesen.aktiv || f.kaufen.aktiv);
}
