/*
 * Drives the results window through its modes and checks the grid it fills from the shared game
 * state. A test sets names, points and round in `s`, then `zeigen` selects the mode, opens the
 * modal window and closes it through a queued click. Closing only hides the window, so the grid
 * keeps its text, and several tests show it more than once to see which rows a mode rewrites and
 * which it leaves. Unloading it, directly or through a new game, gives an empty grid again.
 */
#include "results/ergebnis.h"

#include <gtest/gtest.h>

#include "game/text.h"
#include "board/hauptfenster.h"
#include "sim/raetseldateien.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"
#include "spiel.h"

using namespace zauber;
using zauber::sim::SimSpiel;
using zauber::sim::u;

namespace {

// The references depend on the order of declaration: `sp` needs `t`, and `s` and `g` need `sp`.
struct ErgebnisFenster : ::testing::Test {
  SimSpiel t;
  Spiel& sp = *t.spiel;
  Spielstand& s = sp.s;
  const Gitter& g = sp.ergebnis.gitter1;

  void SetUp() override {
    // Players are counted from 1; entry 0 is unused here and in the points.
    s.spielername = {"", "Anna", "Bernd", "Computer1"};
  }
  // Shows the window in mode `art` and presses "Weiter !" once it is up.
  void zeigen(int art) {
    s.ergebnis_art = static_cast<std::int16_t>(art);
    bool modal_gezeigt = false;
    // Queued before the window is shown, because showing it blocks until the click. Visibility is
    // recorded inside, since the window is hidden again afterwards.
    t.fs.eingabe([&] {
      modal_gezeigt = sp.ergebnis.sichtbar && sp.ergebnis.modal;
      ergebnis_befehl1_klick(sp);
    });
    t.ereignis([&] { ergebnis_zeigen(sp); });
    EXPECT_TRUE(modal_gezeigt);
    EXPECT_FALSE(sp.ergebnis.sichtbar) << "Weiter ! verbirgt das Fenster";
    EXPECT_TRUE(sp.ergebnis.geladen) << "verborgen, nicht entladen";
  }
  std::vector<std::string> zeile(int r) const {
    std::vector<std::string> z;
    for (int c = 0; c < g.spalten; ++c) z.push_back(u(g.zelle(r, c)));
    return z;
  }
  using Z = std::vector<std::string>;
};

}  // namespace

TEST_F(ErgebnisFenster, RundenergebnisseWachsenZeileFuerZeile) {
  s.runde = 1;
  s.rundenpunkte = {0, 1500, 0, 0};
  s.gesamtpunkte = {0, 1500, 0, 0};
  zeigen(1);
  EXPECT_EQ(sp.ergebnis.titel, "Zwischenergebnis");
  EXPECT_EQ(sp.ergebnis.links, 1000);
  EXPECT_EQ(sp.ergebnis.oben, 1400);
  EXPECT_FALSE(sp.ergebnis.maximiert);
  // Seven rows: the names, three rounds, Superspiel, Bonusrunde and the total.
  EXPECT_EQ(g.zeilen, 7);
  EXPECT_EQ(g.spalten, 4);
  EXPECT_EQ(g.oben, 720);
  EXPECT_EQ(g.hoehe, 3375);
  EXPECT_EQ(g.spaltenbreite, (std::vector<int>{2298, 2298, 2298, 2298}));
  EXPECT_EQ(g.feste_zeilen, 1);
  EXPECT_EQ(g.feste_spalten, 1);
  EXPECT_FALSE(g.aktiv) << "keine Eingabe im Gitter";

  // The window is shown again without unloading it. The points now hold round 2 only, so the 1500
  // in row 1 can come only from the first display.
  s.runde = 2;
  s.rundenpunkte = {0, 0, 2250, 0};
  s.gesamtpunkte = {0, 1500, 2250, 0};
  zeigen(1);
  EXPECT_EQ(zeile(0), (Z{"", "Anna", "Bernd", "Computer1"}));
  EXPECT_EQ(zeile(1), (Z{"Runde  1", "1500", "0", "0"})) << "die Zeile von Runde 1 bleibt";
  EXPECT_EQ(zeile(2), (Z{"Runde  2", "0", "2250", "0"}));
  EXPECT_EQ(zeile(3), (Z{"Runde  3", "", "", ""}));
  EXPECT_EQ(zeile(4), (Z{"Superspiel", "", "", ""}));
  EXPECT_EQ(zeile(5), (Z{"Bonusrunde", "", "", ""}));
  EXPECT_EQ(zeile(6), (Z{"Gesamt", "1500", "2250", "0"}));
}

TEST_F(ErgebnisFenster, SuperspielUndEndergebnisZeigenDieNamenFruehererAnzeigen) {
  s.runde = 3;
  s.rundenpunkte = {0, 0, 0, 800};
  s.gesamtpunkte = {0, 0, 0, 800};
  zeigen(1);
  s.rundenpunkte = {0, 2000, 2000, 2000};
  s.gesamtpunkte = {0, 2000, 2000, 2800};
  // Renamed after the names were written, so the old name in the heading proves that mode 2 leaves
  // row 0 alone.
  s.spielername[1] = "Umbenannt";
  zeigen(2);
  EXPECT_EQ(zeile(0), (Z{"", "Anna", "Bernd", "Computer1"})) << "Art 2 schreibt keine Namen";
  EXPECT_EQ(zeile(4), (Z{"Superspiel", "2000", "2000", "2000"}));
  EXPECT_EQ(zeile(6), (Z{"Gesamt", "2000", "2000", "2800"}));

  sp.ergebnis.titel = "Endergebnis !";
  s.rundenpunkte = {0, 0, 0, -500};
  s.gesamtpunkte = {0, 2000, 2000, 2300};
  // Mode 3 fills the bonus row and the total; the Superspiel row and round 3 must still show the
  // values from the two earlier displays.
  zeigen(3);
  EXPECT_EQ(sp.ergebnis.titel, "Endergebnis !") << "Art 3 laesst die Ueberschrift des Aufrufers";
  EXPECT_EQ(zeile(5), (Z{"Bonusrunde", "0", "0", "-500"}));
  EXPECT_EQ(zeile(4), (Z{"Superspiel", "2000", "2000", "2000"}));
  EXPECT_EQ(zeile(3), (Z{"Runde  3", "0", "0", "800"}));
}

TEST_F(ErgebnisFenster, HiscoreListe) {
  for (int i = 1; i <= 10; ++i) {
    s.hiscore_name[i] = "Name" + std::to_string(i);
    // Gives falling scores, from 10000 for place 1 down to 1000 for place 10.
    s.hiscore_punkte[i] = 11000 - 1000 * i;
  }
  zeigen(4);
  EXPECT_EQ(sp.ergebnis.titel, "Hiscore-Liste");
  EXPECT_EQ(g.zeilen, 10);
  EXPECT_EQ(g.spalten, 3);
  EXPECT_EQ(g.oben, 100);
  EXPECT_EQ(g.hoehe, 4800);
  EXPECT_EQ(g.spaltenbreite, (std::vector<int>{3065, 3065, 3065}));
  EXPECT_EQ(zeile(0), (Z{" 1. Platz", "Name1", "10000"})) << "der erste Platz steht in der festen Zeile";
  EXPECT_EQ(zeile(9), (Z{" 10. Platz", "Name10", "1000"}));
}

TEST_F(ErgebnisFenster, StatistikZeigtNurGespielteSpieleSummiertAberAlle) {
  struct Fall {
    int spielnummer;
    int erste_leere_zeile;
  };
  for (Fall f : {Fall{3, 4}, Fall{2, 3}, Fall{10, 11}}) {
    SCOPED_TRACE(f.spielnummer);
    // Without this the second case would still show the row of game 3 from the case before it.
    ergebnis_entladen(sp);
    s.spielnummer = static_cast<std::int16_t>(f.spielnummer);
    for (int spiel = 1; spiel <= 10; ++spiel) {
      s.statistik[1][spiel] = 100 * spiel;
      s.statistik[2][spiel] = 0;
      s.statistik[3][spiel] = -10;
    }
    zeigen(5);
    EXPECT_EQ(u(sp.ergebnis.titel), "Gesamtstatistik über 10 Spiele");
    EXPECT_EQ(g.zeilen, 12);
    EXPECT_EQ(g.oben, 50);
    EXPECT_EQ(g.hoehe, 6000);
    EXPECT_EQ(zeile(0), (Z{"", "Anna", "Bernd", "Computer1"}));
    EXPECT_EQ(zeile(1), (Z{" 1. Spiel", "100", "0", "-10"}));
    // Rows up to the current game number are filled: number 3 fills rows 1 to 3, so row 4 is the
    // first empty one. For number 10 the loop has nothing to check.
    for (int r = f.erste_leere_zeile; r <= 10; ++r) EXPECT_EQ(zeile(r), (Z{"", "", "", ""})) << r;
    // 100 + 200 + ... + 1000 makes 5500, even when only two or three games are shown. The totals
    // have a leading blank unless they are negative, while the rows above have none.
    EXPECT_EQ(zeile(11), (Z{"Gesamt", " 5500", " 0", "-100"})) << "die Summe laeuft ueber alle zehn Spiele";
  }
}

TEST_F(ErgebnisFenster, BildschirmMit640PixelnFuelltDasFensterAus) {
  t.fs.breite_pixel = 640;
  zeigen(1);
  EXPECT_TRUE(sp.ergebnis.maximiert);
  EXPECT_EQ(sp.ergebnis.befehl1.links, 4260) << "die Steuerelemente bleiben an ihrem Platz";
}

TEST_F(ErgebnisFenster, EntladenBeginntMitLeeremGitter) {
  s.runde = 2;
  s.rundenpunkte = {0, 700, 0, 0};
  zeigen(1);
  // Round 2 was written before the unloading. Showing round 1 afterwards must leave that row with
  // its heading only.
  ergebnis_entladen(sp);
  EXPECT_FALSE(sp.ergebnis.geladen);
  s.runde = 1;
  zeigen(1);
  EXPECT_EQ(zeile(2), (Z{"Runde  2", "", "", ""}));
  EXPECT_EQ(sp.ergebnis.titel, "Zwischenergebnis");
}

TEST_F(ErgebnisFenster, UnbekannteArtSchreibtNurDieZeilenkoepfe) {
  // Even the player names are missing in this mode; only the first column is filled.
  zeigen(0);
  EXPECT_EQ(zeile(6), (Z{"Gesamt", "", "", ""}));
  EXPECT_EQ(zeile(0), (Z{"", "", "", ""}));
}

TEST_F(ErgebnisFenster, NeuesSpielMittenImSpielZeigtKeineAltenZeilen) {
  sim::spielordner_anlegen(t);
  sim::normaldatei("WOERTER3.dat", sim::mischung(12, 4));
  sim::superdatei("SUPERSP3.DAT", {sim::kreuz("KREUZ"), sim::kreuz("QUER")});
  sim::starten(t);
  t.ereignis([&] { menue_neues_spiel(sp); });
  s.runde = 2;
  s.rundenpunkte = {0, 0, 900, 0};
  zeigen(1);
  // The new game has to unload the window and set the round back. The test does not touch `runde`
  // again, yet the 400 points must appear in row 1, and the 900 from the old round 2 must be gone.
  t.ereignis([&] { menue_neues_spiel(sp); });
  EXPECT_FALSE(sp.ergebnis.geladen);
  s.rundenpunkte = {0, 400, 0, 0};
  zeigen(1);
  EXPECT_EQ(zeile(1)[1], "400");
  EXPECT_EQ(zeile(2), (Z{"Runde  2", "", "", ""})) << "keine Zeile des alten Spiels";
}
