/*
 * Checks the sounds through the command strings they send to a simulated sound device, which logs
 * them, and through the simulated clock, which moves on when a sound is waited for. The tests
 * cover opening and closing order, the music and noise switches, and silence when a file or the
 * device is missing. The last one checks the command parser alone.
 */
#include "services/toene.h"

#include <gtest/gtest.h>

#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"

using namespace zauber;
using zauber::sim::SimSpiel;

TEST(Toene, OeffnenInTabellenreihenfolge) {
  SimSpiel t;
  sim::spielordner_anlegen(t);
  t.spiel->toene.toene_oeffnen();
  // Fatal on a mismatch, since the lines below index up to 13. Entries 6 and 8 open the same
  // jubel.wav under different aliases.
  ASSERT_EQ(t.klang.log.size(), 14u);
  EXPECT_EQ(t.klang.log[0], "open keinkons.wav type waveaudio alias keinkonsonantmehr");
  EXPECT_EQ(t.klang.log[6], "open jubel.wav type waveaudio alias vorextra");
  EXPECT_EQ(t.klang.log[8], "open jubel.wav type waveaudio alias tusch2");
  EXPECT_EQ(t.klang.log[13], "open tick4.wav type waveaudio alias ticken");
}

TEST(Toene, SchalterEntscheidenUndWartendeToeneHaltenDieUhrAuf) {
  struct Fall {
    Flag musik, geraeusche;
    std::vector<std::string> erwartet;
    double dauer;
  };
  // Only sounds played with wait add time: ping 0.3 and loesen 0.08 make 0.38, while rattata adds
  // nothing. ping follows the music switch; rattata, loesen and the stop follow the noise switch.
  const Fall faelle[] = {
      {1, 1, {"play ping from 0 wait", "play rattata from 0", "stop ticken", "play loesen from 0 wait"}, 0.38},
      {1, 0, {"play ping from 0 wait"}, 0.3},
      {0, 1, {"play rattata from 0", "stop ticken", "play loesen from 0 wait"}, 0.08},
      {0, 0, {}, 0},
  };
  for (const auto& f : faelle) {
    SimSpiel t;
    sim::spielordner_anlegen(t);
    Toene& toene = t.spiel->toene;
    t.spiel->s.opt_musik = f.musik;
    t.spiel->s.opt_geraeusche = f.geraeusche;
    toene.toene_oeffnen();
    for (const char* cue : {"ping", "rattata"}) toene.ton_spielen(cue);
    toene.ton_stoppen("ticken");
    // The four names after loesen leave no play command in any row, even with both switches on.
    for (const char* cue : {"loesen", "info", "zwischenstand", "hiscore", "einstellungen"}) toene.ton_spielen(cue);
    EXPECT_EQ(t.klang.abgespielt(), f.erwartet) << "Musik " << f.musik << ", Geraeusche " << f.geraeusche;
    EXPECT_NEAR(t.fs.zeit, f.dauer, 1e-9);
  }
}

// Nothing was opened before, yet every close is sent: closing doesn't depend on an earlier open.
TEST(Toene, SchliessenInDerFestenReihenfolge) {
  SimSpiel t;
  t.spiel->toene.toene_schliessen();
  EXPECT_EQ(t.klang.log, (std::vector<std::string>{"close keinkonsonantmehr", "close leider", "close nichtdrin",
                                                   "close ping", "close raetselerscheint", "close rattata",
                                                   "close vorextra", "close tusch2", "close jubel"}));
}

TEST(Toene, OhneGeraetOderDateiStummUndOhneWarten) {
  SimSpiel t;
  sim::spielordner_anlegen(t);
  // Must go before toene_oeffnen, so that the open already misses the file. The device is present,
  // which leaves the file as the only cause of the error.
  std::remove("tick4.wav");
  t.klang.geraet = true;
  Spielstand& s = t.spiel->s;
  s.opt_musik = s.opt_geraeusche = 1;
  t.spiel->toene.toene_oeffnen();
  t.spiel->toene.ton_spielen("ticken");
  EXPECT_NE(s.mci_antwort, 0) << "ein fehlendes tick4.wav laesst das Ticken stumm";

  SimSpiel ohne;
  sim::spielordner_anlegen(ohne);
  ohne.klang.geraet = false;
  ohne.spiel->s.opt_musik = 1;
  ohne.spiel->toene.toene_oeffnen();
  ohne.spiel->toene.ton_spielen("ping");
  // With a device, ping would have moved the clock by 0.3.
  EXPECT_EQ(ohne.fs.zeit, 0) << "ohne Geraet wird nicht gewartet";
  EXPECT_TRUE(ohne.fs.meldungen.empty());
}

TEST(Medienbefehl, Zerlegen) {
  auto o = befehl_zerlegen("open klick1.wav type waveaudio alias klick1");
  EXPECT_EQ(o.verb, "open");
  EXPECT_EQ(o.ziel, "klick1.wav");
  EXPECT_EQ(o.alias, "klick1");
  // The trailing blank must not end up in the alias or count as a wait.
  auto p = befehl_zerlegen("play raetselerscheint from 0 ");
  EXPECT_EQ(p.alias, "raetselerscheint");
  EXPECT_FALSE(p.warten);
  EXPECT_TRUE(befehl_zerlegen("play ping from 0 wait").warten);
}
