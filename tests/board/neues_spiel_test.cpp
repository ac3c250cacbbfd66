/*
 * Starts games from the menu and checks that the board, the wheel, the buttons and the labels fit
 * round 1. The fixture writes its own puzzle files and starts the program; a test that needs other
 * puzzles overwrites the file before it chooses the new game. Some tests choose it in the middle
 * of a game or of a wait, where old labels must go and the interrupted turn must not go on. The
 * last one gives an unusable file and expects an empty board.
 */
#include "board/neues_spiel.h"

#include <gtest/gtest.h>

#include "board/hauptfenster.h"
#include "board/tafel.h"
#include "spiel.h"
#include "game/text.h"
#include "sim/raetseldateien.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

// t has to stay the first member: sp, s and f are references into it and are bound in the order of
// declaration.
struct NeuesSpiel : ::testing::Test {
  SimSpiel t;
  Spiel& sp = *t.spiel;
  Spielstand& s = sp.s;
  Form1& f = sp.form1;
  void SetUp() override {
    spielordner_anlegen(t);
    // Every puzzle: two N, two T and vowels.
    std::vector<Normalraetsel> r(12, normalraetsel({"ANTON", "TANNEN"}, "NAME"));
    // These four leave the first row empty. Tests that expect ".....-------" in row 1 therefore
    // need one of the twelve ANTON puzzles.
    for (int i = 0; i < 4; ++i) r.push_back(normalraetsel({"", "EINZEILER"}));
    normaldatei("WOERTER3.dat", r);
    superdatei("SUPERSP3.DAT", {kreuz("KREUZ"), kreuz("QUER"), kreuz("WORT")});
    starten(t);
    t.klang.log.clear();
  }
};

}  // namespace

TEST_F(NeuesSpiel, Runde1AufTafelUndRad) {
  t.ereignis([&] { menue_neues_spiel(sp); });
  EXPECT_EQ(s.runde, 1);
  EXPECT_EQ(s.am_zug, 1);
  EXPECT_EQ(s.spielnummer, 1);
  // Padded with blanks to twelve characters, the width of a board row.
  EXPECT_EQ(f.umschreib.text, "NAME        ");
  // Five dots for the hidden letters of ANTON, then seven decorative tiles up to the row width of
  // twelve.
  EXPECT_EQ(s.tafelzeile[1], ".....-------");
  EXPECT_EQ(s.rest_konsonanten[1], 7) << "N, T, N in ANTON und T, N, N, N in TANNEN";
  EXPECT_FALSE(s.radfeld[0].empty());
  EXPECT_TRUE(f.rad_gezeichnet);
  EXPECT_EQ(f.ring_x, 7800) << "die Ringe nehmen die Farbe ueber dem Rad bei x 7800";
  EXPECT_TRUE(f.drehen.aktiv);
  EXPECT_TRUE(f.loesen.aktiv);
  EXPECT_FALSE(f.kaufen.aktiv);
  EXPECT_TRUE(f.zeit1.aktiv);
  EXPECT_TRUE(f.hiscoreliste.aktiv);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(f.punkte_anzeige[k].text, "0");
  // am_zug is 1, and labels 0 and 3 both mark that player.
  EXPECT_TRUE(f.name_anzeige[0].schrift.unterstrichen && f.name_anzeige[3].schrift.unterstrichen);
  EXPECT_FALSE(f.name_anzeige[1].schrift.unterstrichen || f.name_anzeige[5].schrift.unterstrichen);
  // "1" marks a letter that can still be called; the button of a called consonant carries "0".
  for (const auto& k : f.buchst) EXPECT_EQ(k.tag, "1");
  EXPECT_EQ(f.name_anzeige[4].farbe, s.farbe[1]);
  EXPECT_EQ(f.bild1[0].textfarbe, s.farbe[3]);
  EXPECT_EQ(t.klang.abgespielt(), (std::vector<std::string>{"play raetselerscheint from 0"}));
  EXPECT_TRUE(t.fs.meldungen.empty());
}

TEST_F(NeuesSpiel, KonsonantenZaehlenJedesVorkommen) {
  // Three equal puzzles make the count independent of which one a round gets. N, N, T and T count
  // as 4, repeats included; the vowels do not count.
  normaldatei("WOERTER3.dat", {normalraetsel({"NNTT AEAEAEA"}), normalraetsel({"NNTT AEAEAEA"}), normalraetsel({"NNTT AEAEAEA"}),
                               normalraetsel({"BONUS"})});
  t.ereignis([&] { menue_neues_spiel(sp); });
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(s.rest_konsonanten[r], 4);
}

TEST_F(NeuesSpiel, OhneMusikKeinJingle) {
  s.opt_musik = 0;
  t.ereignis([&] { menue_neues_spiel(sp); });
  EXPECT_TRUE(t.klang.abgespielt().empty());
  EXPECT_EQ(s.runde, 1);
}

TEST_F(NeuesSpiel, ImSpielGewaehltKeineAltenBeschriftungen) {
  t.ereignis([&] { menue_neues_spiel(sp); });
  // Imitates a game in round 3 with its labels and points, so that the second new game has
  // something to clear.
  s.runde = 3;
  f.rundenanzeige.text = "Runde 3";
  f.bezeichnung1.text = "Sie sind dran";
  f.gedreht.text = "BANKR";
  f.anzeige1[2].sichtbar = true;
  s.rundenpunkte[2] = 900;
  t.ereignis([&] { menue_neues_spiel(sp); });
  EXPECT_EQ(f.rundenanzeige.text, "Runde 1");
  EXPECT_EQ(f.bezeichnung1.text, "");
  EXPECT_EQ(f.gedreht.text, "");
  EXPECT_FALSE(f.anzeige1[2].sichtbar);
  EXPECT_EQ(s.rundenpunkte[2], 0);
  // The abandoned game does not raise the number.
  EXPECT_EQ(s.spielnummer, 1);
}

TEST_F(NeuesSpiel, WartenderZugWirdFuerDasNeueSpielAbgewickelt) {
  t.ereignis([&] { menue_neues_spiel(sp); });
  auto erste_tafel = s.tafelzeile;
  bool weiter = false;
  // -1 means that nothing is chosen yet, which keeps the wait below from ending at once.
  s.buchst_wahl = -1;
  // Comes at time 4, while the old turn is still waiting for a letter. Nothing ever makes that
  // choice, so the turn has to be abandoned by the new game.
  t.fs.eingabe([&] { menue_neues_spiel(sp); }, 4);
  t.ereignis([&] {
    sp.ablauf.warten_bis([&] { return s.buchst_wahl >= 0; });
    weiter = true;
  });
  EXPECT_FALSE(weiter) << "der alte Zug laeuft nicht weiter";
  EXPECT_TRUE(t.fs.meldungen.empty());
  EXPECT_EQ(s.runde, 1);
  // No nested wait is left over from the abandoned turn.
  EXPECT_EQ(sp.ablauf.tiefe(), 0);
  // One jingle for the first game and one for the second.
  EXPECT_EQ(std::count(t.klang.log.begin(), t.klang.log.end(), "play raetselerscheint from 0"), 2);
}

TEST_F(NeuesSpiel, NeuesSpielWaehrendDerPingsBeginntSauberVonVorn) {
  t.ereignis([&] { menue_neues_spiel(sp); });
  // Uncovers ANTON by hand, so that drawing finds five new letters and pings for each.
  s.tafelzeile[1] = "ANTON-------";
  int runs = 0;
  // Replaces the restart handler to count its calls. It has to start the new game itself, as the
  // menu choice in the middle of drawing only leads here.
  sp.ablauf.bei_neustart = [&] {
    ++runs;
    neues_spiel(sp);
  };
  // 0.1 falls into the first ping, so the drawing is interrupted with letters still to come.
  t.fs.eingabe([&] { menue_neues_spiel(sp); }, 0.1);
  t.ereignis([&] { buchstaben_zeigen(sp); });
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(s.tafelzeile[1], ".....-------");
  // Equal rows mean that no letter counts as new, so the next drawing stays silent.
  EXPECT_EQ(s.alt_tafelzeile[1], s.tafelzeile[1]);
}

TEST_F(NeuesSpiel, UnbrauchbareDateiHinterlaesstKeinHalbesBrett) {
  // The file holds a single puzzle, too little for a game.
  normaldatei("WOERTER3.dat", {normalraetsel({"KURZ"})});
  t.ereignis([&] { menue_neues_spiel(sp); });
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(t.fs.meldungen[0].titel, "Fehler Nr. 7");
  // The failure leaves no round running, and the checks below make sure that neither buttons,
  // tiles nor wheel were partly filled.
  EXPECT_EQ(s.runde, 0);
  EXPECT_FALSE(f.drehen.aktiv || f.loesen.aktiv || f.zeit1.aktiv);
  for (const auto& b : f.bild1) EXPECT_TRUE(b.bild.empty());
  EXPECT_EQ(f.umschreib.text, "");
  EXPECT_TRUE(s.radfeld[3].empty());
}
