#include "turns/computer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "board/hauptfenster.h"
#include "game/text.h"
#include "results/ergebnis.h"
#include "sim/rundenspiel.h"
#include "spiel.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

// A round of "BANANEN" / "IM HAUS" with the given players; the first tick
// after the new game comes one second later.
struct ComputerSpiel : Rundenspiel {
  std::deque<double> ziehungen;

  void neu(std::array<const char*, 3> namen) {
    for (int k = 1; k <= 3; ++k) s.spielername[k] = namen[k - 1];
    t.ereignis([this] { menue_neues_spiel(sp); });
    t.klang.log.clear();
  }
  // The next draws: ziehen(N) gives ⌊r·N⌋ + 1; 0.5 once the list is used up.
  void ziehen(std::initializer_list<double> r) {
    ziehungen.assign(r);
    sp.zufall.vorgabe = [this] {
      if (ziehungen.empty()) return 0.5;
      double x = ziehungen.front();
      ziehungen.pop_front();
      return x;
    };
  }
  // Until the tick after the next one has acted.
  void ticks(int n) {
    double bis = t.fs.zeit + n + 0.01;
    t.laufen_bis([&] { return t.fs.zeit >= bis && !t.spiel->ablauf.wartet(); }, 120);
  }
  std::string meldung() const { return u(f.bezeichnung1.text); }
  // "Weiter !" on each of the next n results, one after the other.
  void weiter_kette(int n) {
    wenn([this] { return sp.ergebnis.sichtbar; }, [this, n] {
      ergebnis_befehl1_klick(sp);
      if (n > 1) weiter_kette(n - 1);
    });
  }
};

struct Computer : ::testing::Test, ComputerSpiel {};

// r for a draw of `wert` from 1..n.
double r(int wert, int n) { return (wert - 0.5) / n; }

}  // namespace

TEST_F(Computer, StaerkeGeldUndZiehungenEntscheidenUeberDieAktion) {
  struct Fall {
    int staerke;
    int versteckt;  // hidden consonants
    int geld;       // round money; the vowel costs 500
    int m;          // the solve draw (0: none is drawn for this strength)
    int vokal;      // 1..5
    int muenze;     // 1 or 2
    const char* meldung;
  };
  const Fall faelle[] = {
      // Strength 1 solves only when no consonant is hidden.
      {1, 1, 0, 2, 1, 2, "Der Computer nimmt das S"},
      {1, 0, 0, 5, 1, 2, nullptr},
      // Strength 2 below two hidden consonants, on a draw of 2 out of 3.
      {2, 1, 0, 2, 1, 2, nullptr},
      {2, 1, 0, 3, 1, 2, "Der Computer nimmt das S"},
      {2, 2, 0, 2, 1, 2, "Der Computer nimmt das S"},
      // Strength 3 below four, on 2 out of 2.
      {3, 3, 0, 2, 1, 2, nullptr},
      {3, 4, 0, 2, 1, 2, "Der Computer nimmt das S"},
      // A purchase needs strictly more than the price and beats a solve.
      {3, 3, 501, 2, 2, 1, "Der Computer kauft das E"},
      {3, 3, 500, 2, 2, 1, nullptr},
      {2, 5, 501, 1, 1, 2, "Der Computer nimmt das S"},
      // Out of range: no solve draw at all.
      {0, 5, 0, 0, 1, 2, "Der Computer nimmt das S"},
  };
  for (const Fall& fall : faelle) {
    ComputerSpiel c;
    SCOPED_TRACE("Stärke " + std::to_string(fall.staerke) + ", " + std::to_string(fall.versteckt) +
                 " versteckt, Geld " + std::to_string(fall.geld));
    c.neu({"Computer1", "Anna", "Bernd"});
    c.felder("  500");
    c.s.spielstaerke = static_cast<std::int16_t>(fall.staerke);
    c.s.vokalpreis = 500;
    c.s.rest_konsonanten[1] = static_cast<std::int16_t>(fall.versteckt);
    c.s.rundenpunkte[1] = fall.geld;
    const int L[] = {0, 10, 3, 2};
    if (fall.m)
      c.ziehen({r(fall.m, L[fall.staerke]), r(fall.vokal, 5), r(fall.muenze, 2)});
    else
      c.ziehen({r(fall.vokal, 5), r(fall.muenze, 2)});
    c.weiter();
    c.ticks(2);
    if (fall.meldung) {
      EXPECT_EQ(c.meldung(), fall.meldung);
      EXPECT_EQ(c.s.runde, 1);
    } else {
      EXPECT_EQ(c.s.runde, 2) << "gelöst";
    }
  }
}

TEST_F(Computer, NenntKonsonantenInFesterFolgeOhneSchonGenannte) {
  neu({"Anna", "Computer1", "Bernd"});
  felder("  300");
  // Anna names K (a miss) and the turn passes to the computer.
  konsonant('K');
  drehen();
  ASSERT_EQ(s.am_zug, 2);
  for (char l : {'S', 'R'}) f.buchst[static_cast<std::size_t>(buchst_index(l))].tag = "0";  // named before
  ziehen({0.9, 0.9, 0.9});  // no solve, no purchase
  ticks(2);
  EXPECT_EQ(meldung(), "Der Computer nimmt das T");
  EXPECT_EQ(s.am_zug, 3) << "T steht nicht im Rätsel";
  EXPECT_EQ(f.buchst[static_cast<std::size_t>(buchst_index('T'))].tag, "0");
  EXPECT_GE(gespielt("play nichtdrin from 0 wait"), 1);
  // Bernd's buttons are ready; nothing is left enabled for the computer's letters.
  EXPECT_TRUE(f.drehen.aktiv);
  for (const auto& k : f.buchst) EXPECT_FALSE(k.aktiv);
}

TEST_F(Computer, TrefferBringenGeldUndDerComputerBleibtAmZug) {
  neu({"Computer1", "Anna", "Bernd"});
  felder("  500");
  // N is the first consonant of the order that the puzzle holds: S, R, T, L, M miss.
  for (char l : {'S', 'R', 'T', 'L', 'M'}) f.buchst[static_cast<std::size_t>(buchst_index(l))].tag = "0";
  ziehen({0.9, 0.9, 0.9});
  ticks(2);
  EXPECT_EQ(meldung(), "Der Computer nimmt das N");
  EXPECT_EQ(s.rundenpunkte[1], 1500);
  EXPECT_EQ(f.punkte_anzeige[0].text, "1500");
  EXPECT_EQ(std::count(s.tafelzeile[1].begin(), s.tafelzeile[1].end(), 'N'), 3);
  EXPECT_EQ(s.am_zug, 1);
  EXPECT_EQ(s.comp_bereit, 0) << "nach einem Konsonanten wartet er einen Takt";
  EXPECT_TRUE(f.zeit1.aktiv);
  EXPECT_TRUE(s.such_buchstabe.empty());
}

TEST_F(Computer, StraffelderMitUndOhneExtradreh) {
  struct Fall {
    const char* feld;
    bool marke;
    int geld_danach;
    int am_zug_danach;
    int bereit_danach;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"BANKR", false, 0, 2, 0, "Der Computer ist bankrott !"},
      {"BANKR", true, 800, 1, 1, "Der Computer ist bankrott !"},
      {"AUSSETZEN", false, 800, 2, 0, "Der Computer muß aussetzen !"},
      {"AUSSETZEN", true, 800, 1, 1, "Der Computer muß aussetzen !"},
      {"EXTRADREH", false, 800, 1, 1, "Der Computer hat einen Extradreh !"},
  };
  for (const Fall& fall : faelle) {
    ComputerSpiel c;
    SCOPED_TRACE(std::string(fall.feld) + (fall.marke ? " mit Marke" : ""));
    c.neu({"Computer1", "Anna", "Bernd"});
    c.felder(fall.feld);
    c.s.rundenpunkte[1] = 800;
    c.f.anzeige1[0].sichtbar = fall.marke;
    c.ziehen({0.9, 0.9, 0.9});
    c.ticks(2);
    EXPECT_EQ(c.meldung(), fall.meldung);
    EXPECT_EQ(c.s.rundenpunkte[1], fall.geld_danach);
    EXPECT_EQ(c.s.am_zug, fall.am_zug_danach);
    EXPECT_EQ(c.s.comp_bereit, fall.bereit_danach);
    EXPECT_EQ(c.f.anzeige1[0].sichtbar, std::string(fall.feld) == "EXTRADREH");
    EXPECT_TRUE(c.t.fs.meldungen.empty()) << "der Computer fragt nie nach dem Extradreh";
    EXPECT_EQ(c.gespielt("play leider from 0 wait"), 0);
  }
}

TEST_F(Computer, AbgeschalteterGegnerWirdImTaktUebersprungen) {
  neu({"Computer1", "Computer2", "Anna"});
  s.opt_computergegner = 0;
  double start = t.fs.zeit;
  t.laufen_bis([&] { return s.am_zug == 2; }, 10);
  double erster = t.fs.zeit;
  t.laufen_bis([&] { return s.am_zug == 3; }, 10);
  EXPECT_NEAR(erster - start, 1.0, 0.01);
  EXPECT_NEAR(t.fs.zeit - erster, 1.0, 0.01);
  EXPECT_TRUE(f.drehen.aktiv && f.loesen.aktiv) << "Anna ist am Zug";
  EXPECT_TRUE(f.bezeichnung1.text.empty());
}

// While a person is to act, the computers' tick keeps its beat but asks for
// no reconciliation of the windows; the tick in which a computer acts does.
TEST_F(Computer, TaktOhneZugGleichtNichtAbDerDesComputersSchon) {
  neu({"Anna", "Computer1", "Bernd"});
  ASSERT_TRUE(f.zeit1.aktiv);
  long vorher = t.fs.abgleiche;
  ticks(3);
  EXPECT_EQ(t.fs.abgleiche, vorher) << "drei Takte, in denen Anna am Zug ist";
  s.am_zug = 2;
  s.opt_computergegner = 1;
  vorher = t.fs.abgleiche;
  ticks(1);
  EXPECT_GT(t.fs.abgleiche, vorher) << "der Computer ist am Zug";
}

TEST_F(Computer, ErsterSpielerComputerHandeltImZweitenTakt) {
  neu({"Computer1", "Anna", "Bernd"});
  felder("EXTRADREH");
  ticks(1);
  EXPECT_EQ(s.comp_bereit, 1);
  EXPECT_FALSE(f.drehen.aktiv || f.loesen.aktiv || f.kaufen.aktiv) << "niemand darf für ihn drücken";
  EXPECT_TRUE(f.bezeichnung1.text.empty());
  ticks(1);
  EXPECT_EQ(meldung(), "Der Computer hat einen Extradreh !");
}

// Between the turn coming to a computer and its next tick, a click on an
// enabled button would play the computer's turn, with the tick then acting
// inside that spin or solve. Cases: how the turn came to it, opponent option.
struct BisZumTakt : ::testing::TestWithParam<std::tuple<bool, Flag>>, ComputerSpiel {};

TEST_P(BisZumTakt, KeineKnoepfeFuerDenComputer) {
  auto [nach_auswahlzeit, gegner] = GetParam();
  if (nach_auswahlzeit) {
    neu({"Anna", "Computer1", "Bernd"});
    s.zeit_auswahl = 1;
    s.rundenpunkte[2] = 5000;
    felder("  500");
    drehen();
    ASSERT_EQ(s.am_zug, 2) << "die Zeit ist abgelaufen";
  } else {
    neu({"Computer1", "Anna", "Bernd"});
  }
  s.opt_computergegner = gegner;
  EXPECT_FALSE(f.drehen.aktiv || f.loesen.aktiv || f.kaufen.aktiv);
  EXPECT_TRUE(f.zeit1.aktiv);
  // Its tick then takes the turn, or without the opponent passes it on to a person.
  int computer = s.am_zug;
  ticks(1);
  EXPECT_EQ(s.am_zug != computer, gegner == 0);
  EXPECT_EQ(f.drehen.aktiv && f.loesen.aktiv, gegner == 0);
}

INSTANTIATE_TEST_SUITE_P(Faelle, BisZumTakt,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(Flag{0}, Flag{1})));

TEST_F(Computer, NurEinNameDerMitComputerBeginntSpieltSelbst) {
  neu({"Mein Computer", "Anna", "Bernd"});
  ticks(3);
  EXPECT_TRUE(f.bezeichnung1.text.empty());
  EXPECT_EQ(s.am_zug, 1);
  EXPECT_TRUE(f.drehen.aktiv);
  // A person's turn to the end: the buttons come back after the spin, or nobody could move.
  felder("EXTRADREH");
  drehen();
  EXPECT_TRUE(f.drehen.aktiv && f.loesen.aktiv);
}

TEST_F(Computer, LoesungDruecktDieFehlendenBuchstabenHoeher) {
  neu({"Computer1", "Anna", "Bernd"});
  s.rest_konsonanten[1] = 0;
  ziehen({r(5, 10), 0.9, 0.9});
  weiter();
  bool gesehen = false;
  t.klang.bei_befehl = [&](const std::string& befehl) {
    if (befehl != "play tusch2 from 0") return;
    gesehen = true;
    EXPECT_EQ(meldung(), "Der Computer hat aufgelöst!");
    auto c = s.tafelzeile[1].find('.');
    ASSERT_NE(c, std::string::npos) << "die Zeilen selbst bleiben verdeckt";
    const Bildfeld& b = f.bild1[c];
    EXPECT_EQ(b.gedruckt, std::string(1, s.zeile1[1][c]));
    EXPECT_EQ(b.druck_y, -70);
  };
  t.laufen_bis([&] { return s.runde == 2; }, 120);
  EXPECT_TRUE(gesehen);
  EXPECT_EQ(s.am_zug, 2);
  EXPECT_EQ(sp.ergebnis.gitter1.zelle(1, 1), s.gesamtpunkte[1] == 0 ? "0" : std::to_string(s.gesamtpunkte[1]));
  EXPECT_TRUE(f.zeit1.aktiv);
}

TEST(ComputerLoesung, KlickAufDenHintergrundBeendetDieAnzeigeBinnenEinerHalbenSekunde) {
  // The click lands at the given fraction of a second of the time of day; from
  // half a second on, the display runs on to the next whole second. Nothing
  // else wakes the game meanwhile: the computer's clock stands still.
  for (double bruchteil : {0.2, 0.5, 0.7, 0.95}) {
    SCOPED_TRACE(bruchteil);
    ComputerSpiel c;
    c.neu({"Computer1", "Anna", "Bernd"});
    c.s.zeit_loesung = 20;
    c.s.rest_konsonanten[1] = 0;
    c.ziehen({r(5, 10), 0.9, 0.9});
    double klick = -1, ergebnis = -1;
    c.t.klang.bei_befehl = [&](const std::string& b) {
      if (b != "play tusch2 from 0") return;
      double jetzt = c.t.fs.tageszeit();
      klick = c.t.fs.zeit + (std::floor(jetzt) + 2 + bruchteil - jetzt);
      c.t.fs.eingabe_um(klick, [&c] { form1_flaeche_klick(c.sp); });
    };
    c.t.fs.bei_abgleich = [&] {
      if (!c.sp.ergebnis.sichtbar || ergebnis >= 0) return;
      ergebnis = c.t.fs.zeit;
      c.t.fs.eingabe([&c] { ergebnis_befehl1_klick(c.sp); });
    };
    c.t.laufen_bis([&] { return ergebnis >= 0; }, 120);
    ASSERT_GE(klick, 0) << "der Computer hat nicht geloest";
    EXPECT_GE(ergebnis, klick);
    EXPECT_LE(ergebnis, klick + 0.5 + 1e-6);
  }
}

TEST_F(Computer, DreiComputerSpielenDieRundenBisZumSuperspiel) {
  neu({"Computer1", "Computer2", "Computer3"});
  weiter_kette(3);
  superspiel_wahl("CDFGJE");
  t.laufen_bis([&] { return sp.form2.zeit1.aktiv; }, 4 * 3600);
  EXPECT_FALSE(f.geladen) << "das Hauptfenster ist entladen";
  EXPECT_EQ(sp.ergebnis.gitter1.zelle(0, 1), "Computer1");
  EXPECT_FALSE(sp.ergebnis.gitter1.zelle(3, 1).empty()) << "Runde 3 steht im Ergebnis";
}

TEST_F(Computer, GleicheSaatGleichesSpiel) {
  auto spielen = [](std::uint64_t saat) {
    ComputerSpiel c;
    c.neu({"Computer1", "Computer2", "Computer3"});
    c.sp.zufall.saeen(saat);
    c.weiter_kette(3);
    c.superspiel_wahl("CDFGJE");
    std::string protokoll;
    c.t.klang.bei_befehl = [&](const std::string& b) {
      protokoll += c.f.bezeichnung1.text + "|" + b + "\n";
    };
    c.t.laufen_bis([&] { return c.sp.form2.zeit1.aktiv; }, 4 * 3600);
    for (int k = 1; k <= 3; ++k) protokoll += std::to_string(c.s.gesamtpunkte[k]) + " ";
    return protokoll;
  };
  std::string a = spielen(42), b = spielen(42), anders = spielen(43);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, anders);
}
