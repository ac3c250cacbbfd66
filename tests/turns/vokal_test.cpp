#include "turns/vokal.h"

#include <gtest/gtest.h>

#include "sim/rundenspiel.h"
#include "spiel.h"
#include "turns/zug.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

struct Vokal : ::testing::Test, Rundenspiel {
  void geld(int betrag) {
    s.rundenpunkte[s.am_zug] = betrag;
    // Money written straight into the state does not reach the buttons until they are refreshed.
    t.ereignis([&] { knoepfe_auffrischen(sp); });
  }
  void kaufe(char v, double nach = 0.5) {
    vokal(v, nach);
    kaufen();
  }
};

}  // namespace

TEST_F(Vokal, KaufenNurWennDasGeldDenPreisDeckt) {
  for (int betrag : {999, 1000, 1001}) {
    geld(betrag);
    EXPECT_EQ(f.kaufen.aktiv, betrag >= 1000) << betrag;
  }
}

TEST_F(Vokal, DreifacherVokalKostetEinmalUndBehaeltDenZug) {
  geld(1000);
  kaufe('A');
  // The price is charged per purchase and not per tile: 1000 - 1000 = 0, although three A open,
  // each with its own ping.
  EXPECT_EQ(s.rundenpunkte[1], 0);
  EXPECT_EQ(f.punkte_anzeige[0].text, "0");
  EXPECT_EQ(gespielt("play ping from 0 wait"), 3);
  EXPECT_EQ(s.tafelzeile[1], ".A.A...-----");
  EXPECT_EQ(s.tafelzeile[2], "..-.A..-----");
  EXPECT_EQ(s.am_zug, 1);
  EXPECT_FALSE(f.kaufen.aktiv) << "0 reicht fuer keinen weiteren Vokal";
  EXPECT_TRUE(f.drehen.aktiv && f.loesen.aktiv);
  EXPECT_FALSE(f.vokalfeld[0].sichtbar) << "Tablett an";
  EXPECT_EQ(f.vokalfeld[0].tag, "0");
  for (const auto& k : f.vokalfeld) EXPECT_FALSE(k.aktiv);
  EXPECT_EQ(s.vokal_wahl, 0) << "bleibt nach dem Klick stehen";
}

TEST_F(Vokal, FehlenderVokalKostetDenPreisUndDenZug) {
  struct Fall {
    bool extradreh;
    Antwort antwort;
    int am_zug;
  };
  for (Fall fall : {Fall{false, Antwort::ok, 2}, Fall{true, Antwort::ja, 1}, Fall{true, Antwort::nein, 2}}) {
    Rundenspiel r;
    r.s.rundenpunkte[1] = 1500;
    r.f.anzeige1[0].sichtbar = fall.extradreh;
    if (fall.extradreh) r.antwort(fall.antwort);
    r.vokal('O');
    r.kaufen();
    // 1500 - 1000 = 500 in all three cases: the extra spin can rescue the turn, but not the money.
    EXPECT_EQ(r.s.rundenpunkte[1], 500);
    EXPECT_EQ(r.gespielt("play nichtdrin from 0 wait"), 1);
    EXPECT_EQ(r.s.am_zug, fall.am_zug);
    EXPECT_EQ(r.t.fs.meldungen.size(), fall.extradreh ? 1u : 0u);
    EXPECT_EQ(r.f.anzeige1[0].sichtbar, fall.extradreh && fall.antwort == Antwort::nein);
  }
}

TEST_F(Vokal, MitTablettUndAllenFuenfGekauftTutKaufenNichts) {
  s.rundenpunkte[1] = 10000;
  for (char v : std::string("AEIU")) kaufe(v);
  s.rundenpunkte[1] = 10000;
  t.fs.antworten.clear();
  kaufe('O');  // a miss: the turn passes to player 2
  s.am_zug = 1;
  // The miss took 10000 to 9000 and handed on the turn. Turn and button are forced back so that
  // the click meets a player who could pay but has no vowel left to buy.
  f.kaufen.aktiv = true;
  long pings = gespielt("play ping from 0 wait");
  t.ereignis([&] { kaufen_klick(sp); });
  EXPECT_EQ(s.rundenpunkte[1], 10000 - 1000);
  EXPECT_TRUE(f.kaufen.aktiv) << "der Klick tut nichts";
  EXPECT_EQ(gespielt("play ping from 0 wait"), pings);
}

TEST_F(Vokal, OhneTablettKostetDerZweiteKaufWiederUndPingtNicht) {
  s.opt_tablett = 0;
  s.rundenpunkte[1] = 2500;
  kaufe('A');
  EXPECT_TRUE(f.vokalfeld[0].sichtbar);
  t.klang.log.clear();
  kaufe('A');
  EXPECT_EQ(s.rundenpunkte[1], 500);
  // The A tiles are already open, so the second 1000 uncovers nothing; that A occurs in the puzzle
  // is enough to keep the turn.
  EXPECT_EQ(gespielt("play ping from 0 wait"), 0);
  EXPECT_EQ(s.am_zug, 1) << "der Vokal steht im Raetsel";
}

TEST_F(Vokal, DerKaufWartetBeliebigLangeOhneUhr) {
  s.rundenpunkte[1] = 1000;
  kaufe('E', 1000);
  EXPECT_EQ(s.rundenpunkte[1], 0);
  EXPECT_EQ(gespielt("play ticken from 0"), 0);
  EXPECT_FALSE(f.zeit2.aktiv);
}
