#include "services/ablauf.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "sim/sim_fenstersystem.h"

using namespace zauber;
using zauber::sim::EndlosesWarten;
using zauber::sim::SimSpiel;

TEST(Ablauf, ZeitgeberTickenInReihenfolgeUndNurWennAktiv) {
  SimSpiel t;
  Ablauf& a = t.spiel->ablauf;
  std::vector<std::string> ticks;
  Zeitgeber schnell{"schnell", 250, true, [&] { ticks.push_back("s" + std::to_string(int(t.fs.zeit * 1000))); }};
  Zeitgeber langsam{"langsam", 1000, true, [&] { ticks.push_back("l" + std::to_string(int(t.fs.zeit * 1000))); }};
  Zeitgeber aus{"aus", 100, false, [&] { ticks.push_back("aus"); }};
  for (auto* z : {&schnell, &langsam, &aus}) a.zeitplan.anmelden(*z);
  t.laufen_bis([&] { return ticks.size() >= 5; });
  EXPECT_EQ(ticks, (std::vector<std::string>{"s250", "s500", "s750", "s1000", "l1000"}));
}

TEST(Ablauf, WartenSchlaeftBisZurEingabe) {
  SimSpiel t;
  bool geklickt = false;
  t.fs.eingabe([&] { geklickt = true; }, 42.5);
  t.ereignis([&] { t.spiel->ablauf.warten_bis([&] { return geklickt; }); });
  EXPECT_TRUE(geklickt);
  EXPECT_DOUBLE_EQ(t.fs.zeit, 42.5) << "die Uhr springt, statt in kleinen Schritten zu laufen";
}

// Also when the tick resets its window's record to the design, as loading a
// window does: the scheduler's view of the timer is not in the record.
TEST(Ablauf, EinZeitgeberTicktNichtInSichHinein) {
  for (bool zuruecksetzen : {false, true}) {
    SCOPED_TRACE(zuruecksetzen ? "Datensatz im Tick neu" : "Datensatz bleibt");
    SimSpiel t;
    Ablauf& a = t.spiel->ablauf;
    int laufend = 0, hoechstens = 0, ticks = 0;
    Zeitgeber z;
    std::function<void()> tick = [&] {
      ++ticks;
      hoechstens = std::max(hoechstens, ++laufend);
      if (zuruecksetzen && laufend == 1) z = Zeitgeber{"z", 100, true, tick};
      if (laufend == 1) a.pause(0.35);
      --laufend;
    };
    z = Zeitgeber{"z", 100, true, tick};
    a.zeitplan.anmelden(z);
    try {
      t.laufen_bis([&] { return ticks >= 3; });
    } catch (const EndlosesWarten& e) {
      FAIL() << e.was << " bei " << t.fs.zeit;
    }
    EXPECT_EQ(hoechstens, 1);
  }
}

// A window loaded again while its timer runs on: the timer keeps its beat.
TEST(Ablauf, EinNeuerFensterdatensatzBehaeltDenTaktSeinesZeitgebers) {
  SimSpiel t;
  Ablauf& a = t.spiel->ablauf;
  std::vector<int> ticks;
  Zeitgeber z;
  std::function<void()> tick = [&] { ticks.push_back(int(std::lround(t.fs.zeit * 1000))); };
  z = Zeitgeber{"z", 1000, true, tick};
  a.zeitplan.anmelden(z);
  t.fs.eingabe([&] { z = Zeitgeber{"z", 1000, true, tick}; }, 1.5);
  t.laufen_bis([&] { return ticks.size() >= 3; });
  EXPECT_EQ(ticks, (std::vector<int>{1000, 2000, 3000}));
}

TEST(Ablauf, EingabeWaehrendEinesWartendenTonsKommtDanachInReihenfolge) {
  SimSpiel t;
  std::vector<std::string> folge;
  t.fs.eingabe([&] { folge.push_back("a@" + std::to_string(t.fs.zeit)); }, 0.1);
  t.fs.eingabe([&] { folge.push_back("b@" + std::to_string(t.fs.zeit)); }, 0.1);
  t.ereignis([&] {
    t.spiel->ablauf.blockieren(1.0);
    folge.push_back("ton zu Ende");
    t.spiel->ablauf.warten_bis([&] { return folge.size() == 3; });
  });
  EXPECT_EQ(folge, (std::vector<std::string>{"ton zu Ende", "a@1.000000", "b@1.000000"}));
}

TEST(Ablauf, NeuesSpielWaehrendEinesWartensWickeltDenZugAb) {
  SimSpiel t;
  Ablauf& a = t.spiel->ablauf;
  int neue_spiele = 0;
  bool nach_dem_warten = false;
  a.bei_neustart = [&] { ++neue_spiele; };
  // A turn waits for a letter; meanwhile a timer tick waits too, nested.
  Zeitgeber z{"z", 500, true, [&] { a.warten_bis([] { return false; }); }};
  a.zeitplan.anmelden(z);
  t.fs.eingabe([&] { a.neustart_anfordern(); }, 2.0);
  t.ereignis([&] {
    a.warten_bis([] { return false; });
    nach_dem_warten = true;
  });
  EXPECT_EQ(neue_spiele, 1);
  EXPECT_FALSE(nach_dem_warten);
  EXPECT_EQ(a.tiefe(), 0);
  EXPECT_FALSE(a.wartet());
}

TEST(Ablauf, NeuesSpielOhneLaufendenZugStartetSofort) {
  SimSpiel t;
  Ablauf& a = t.spiel->ablauf;
  int neue_spiele = 0;
  a.bei_neustart = [&] { ++neue_spiele; };
  t.ereignis([&] { a.neustart_anfordern(); });
  EXPECT_EQ(neue_spiele, 1);
}

TEST(Ablauf, EndeWaehrendEinesWartensBeendetOhneWeiterzulaufen) {
  SimSpiel t;
  Ablauf& a = t.spiel->ablauf;
  int enden = 0, weiter = 0;
  a.bei_ende = [&] { ++enden; };
  t.fs.eingabe([&] { a.ende_anfordern(); }, 1.0);
  t.ereignis([&] {
    a.warten_bis([] { return false; });
    ++weiter;
  });
  t.ereignis([&] { ++weiter; });
  EXPECT_EQ(enden, 1);
  EXPECT_EQ(weiter, 0) << "nach dem Ende laeuft kein Ereignis mehr";
  EXPECT_TRUE(t.fs.beendet);
}

namespace {
void ewig_warten() {
  SimSpiel t;
  try {
    t.ereignis([&] { t.spiel->ablauf.warten_bis([] { return false; }); });
  } catch (const EndlosesWarten&) {
  }
}
}  // namespace

TEST(Ablauf, WartenOhneEndeIstEinKlarerTestfehler) {
  EXPECT_NONFATAL_FAILURE(ewig_warten(), "wartet auf eine Eingabe, die nie kommt");
}

TEST(Ablauf, UnerwarteterFehlerWirdGemeldetUndDasProgrammLaeuftWeiter) {
  SimSpiel t;
  t.ereignis([] { throw std::runtime_error("kaputt"); });
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(t.fs.meldungen[0].titel, "Zauber");
  EXPECT_EQ(t.fs.meldungen[0].text, "Interner Fehler: kaputt");
  bool weiter = false;
  t.ereignis([&] { weiter = true; });
  EXPECT_TRUE(weiter);
}

// Only a handler that says it changed nothing goes without reconciling; one
// around it or inside it that changed something still reconciles. One that
// moved only the clock asks for the clock's pass, unless anything else in it
// or after it calls for a whole one.
TEST(Ablauf, NurEinHandlerOhneAenderungLaesstDenAbgleichAus) {
  struct Fall {
    const char* was;
    std::function<void(Ablauf&)> handler;
    long abgleiche, uhr_abgleiche;
  };
  const std::vector<Fall> faelle = {
      {"ändert etwas", [](Ablauf&) {}, 1, 0},
      {"ändert nichts", [](Ablauf& a) { a.nichts_geaendert(); }, 0, 0},
      {"innen nichts, außen etwas", [](Ablauf& a) { a.ereignis([&a] { a.nichts_geaendert(); }); }, 1, 0},
      {"innen etwas, außen nichts",
       [](Ablauf& a) {
         a.ereignis([] {});
         a.nichts_geaendert();
       },
       1, 0},
      {"nichts, dann abgebrochen",
       [](Ablauf& a) {
         a.nichts_geaendert();
         throw Abbruch{};
       },
       1, 0},
      {"nur die Uhr", [](Ablauf& a) { a.nur_uhr_geaendert(); }, 1, 1},
      {"innen nur die Uhr, außen etwas", [](Ablauf& a) { a.ereignis([&a] { a.nur_uhr_geaendert(); }); }, 2, 1},
      {"innen etwas, außen nur die Uhr",
       [](Ablauf& a) {
         a.ereignis([] {});
         a.nur_uhr_geaendert();
       },
       2, 1},
      {"nur die Uhr, dann abgebrochen",
       [](Ablauf& a) {
         a.nur_uhr_geaendert();
         throw Abbruch{};
       },
       1, 0},
      {"nur die Uhr, dann ein Fehler",
       [](Ablauf& a) {
         a.nur_uhr_geaendert();
         throw std::runtime_error("kaputt");
       },
       1, 0},
      {"nur die Uhr, und ein neues Spiel angefordert",
       [](Ablauf& a) {
         a.nur_uhr_geaendert();
         a.neustart_anfordern();
       },
       1, 0},
      {"nichts, und nur die Uhr", [](Ablauf& a) {
         a.nichts_geaendert();
         a.nur_uhr_geaendert();
       }, 0, 0},
  };
  for (const auto& f : faelle) {
    SimSpiel t;
    Ablauf& a = t.spiel->ablauf;
    const long vorher = t.fs.abgleiche, uhr_vorher = t.fs.uhr_abgleiche;
    a.ereignis([&] { f.handler(a); });
    EXPECT_EQ(t.fs.abgleiche - vorher, f.abgleiche) << f.was;
    EXPECT_EQ(t.fs.uhr_abgleiche - uhr_vorher, f.uhr_abgleiche) << f.was;
    a.ereignis([] {});
    EXPECT_EQ(t.fs.abgleiche - vorher, f.abgleiche + 1) << f.was << ": der nächste Handler gleicht wieder ab";
    EXPECT_EQ(t.fs.uhr_abgleiche - uhr_vorher, f.uhr_abgleiche) << f.was << ": und ganz";
  }
}

// Inside a wait, the pass that starts each round may be left out only while
// nothing but handlers ran since the last one: never as the wait begins or
// ends (the waiting procedure's own code runs then), and never after a
// handler that neither reconciled nor said it changed nothing.
TEST(Ablauf, AllesGezeigtGiltNurZwischenDenRundenEinesWartens) {
  SimSpiel t;
  Ablauf& a = t.spiel->ablauf;
  // V: events are let run, S: the game sleeps; + everything shown, - not.
  std::string gesehen;
  auto merken = [&](char wo) { (gesehen += wo) += a.alles_gezeigt() ? '+' : '-'; };
  t.fs.bei_verarbeiten = [&] { merken('V'); };
  t.fs.bei_schlafen = [&](double) { merken('S'); };
  int ticks = 0;
  Zeitgeber z{"z", 100, true, [&] {
                ++ticks;
                if (ticks == 1) a.pause(0.01);  // a wait of its own inside the handler
                if (ticks == 2) a.nichts_geaendert();
                if (ticks == 3) a.nur_uhr_geaendert();
              }};
  a.zeitplan.anmelden(z);
  bool am_ende = true;
  t.ereignis([&] {
    a.warten_bis([&] { return ticks >= 4; });
    am_ende = a.alles_gezeigt();
    a.pause(0.05);
  });
  EXPECT_FALSE(am_ende) << "nach dem Warten läuft die Prozedur selbst";
  EXPECT_EQ(gesehen, "V-S+V+"      // the wait begins, then the first tick
                     "V-S+V+"      // ... whose own pause begins afresh
                     "S+V+S+V+S+V+"  // ticks 2 to 4, each shown or changing nothing
                     "V-S+V+");    // the pause after the wait
}
