/*
 * Checks how a finished game turns into the next one: totals go into the statistics and the
 * high-score file, the result windows follow one another, and the game number moves on. The first
 * test plays the way there through the super game and bonus round; the others set the totals and
 * call spielende, or the menu entry, directly inside a simulated event. What the windows showed is
 * read from the fixture's record gezeigt, since they are closed again by the time the checks run.
 */
#include "results/spielende.h"

#include <filesystem>

#include "board/form1.h"
#include "results/hiscore.h"
#include "supergame/superspiel_fixture.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

using Spielende = NachRunde3;

}  // namespace

TEST_F(Spielende, VomSuperspielBisZumNaechstenSpiel) {
  std::filesystem::copy_file(std::string(ZAUBER_DATEN) + "/tafel.hi", "tafel.hi");
  waehlen("CDFGJE");
  oeffnen();
  ASSERT_FALSE(sp.form1.geladen) << "das Hauptfenster ist waehrend des Superspiels zu";
  for (const char* w : {"RUM", "HUT", "BAUM", "HAUS"}) tippen(w);
  bonus_waehlen("KLMNPU", "KUCKUCK");
  // The round only returns to 1 when the next game starts, so by then every result window has been
  // shown and closed.
  t.laufen_bis([&] { return s.runde == 1; }, 120);

  // Super game 300 each, then Bert's bonus round.
  ASSERT_EQ(gezeigt.size(), 4u);
  EXPECT_EQ(gezeigt[0].art, 2);
  EXPECT_EQ(gezeigt[1].art, 3);
  EXPECT_EQ(u(gezeigt[1].titel), "Endergebnis !");
  EXPECT_EQ(gezeigt[1].gitter.zelle(4, 1), "300") << "die Zeile Superspiel vom Mal davor bleibt";
  // The bonus amount is taken from the game's own record instead of a fixed number; the other
  // totals are known in advance.
  const std::int32_t bert = 900 + l.bonus_betrag;
  EXPECT_EQ(gezeigt[1].gesamt, (std::array<std::int32_t, 4>{0, 600, bert, 300}));
  EXPECT_EQ(gezeigt[2].art, 4);
  EXPECT_EQ(u(gezeigt[2].titel), "Hiscore-Liste");
  EXPECT_EQ(gezeigt[2].gitter.zelle(0, 1), "Bert");
  EXPECT_EQ(gezeigt[2].gitter.zelle(1, 2), "600");
  EXPECT_EQ(gezeigt[3].art, 5);
  EXPECT_EQ(u(gezeigt[3].titel), "Gesamtstatistik über 10 Spiele");
  EXPECT_EQ(gezeigt[3].gitter.zelle(1, 2), std::to_string(bert));
  EXPECT_EQ(gezeigt[3].gitter.zelle(11, 1), " 600");
  EXPECT_EQ(gezeigt[3].gitter.zelle(2, 1), "") << "Spiel 2 steht noch aus";
  EXPECT_FALSE(sp.ergebnis.geladen) << "das Ergebnisfenster ist geschlossen";
  EXPECT_EQ(s.statistik[1][1], 600);
  EXPECT_EQ(s.statistik[2][1], bert);
  EXPECT_EQ(s.statistik[3][1], 300);
  // The file is ordered by total, not by player: Bert, the second player, comes first.
  std::string liste = "\"Bert\"," + std::to_string(bert) + "\r\n\"Anna\",600\r\n\"Cora\",300\r\n";
  for (int i = 4; i <= 10; ++i) liste += "\"\",0\r\n";
  EXPECT_EQ(t.lesen("tafel.hi"), liste);

  // The next game runs on a fresh main window; nothing of the finished one is left.
  EXPECT_FALSE(f.geladen || f.sichtbar || f.zeit1.aktiv);
  EXPECT_TRUE(sp.form1.geladen && sp.form1.sichtbar);
  EXPECT_FALSE(sp.form4.sichtbar) << "kein Infofenster beim zweiten Laden";
  EXPECT_EQ(s.neustart_faellig, 0);
  EXPECT_EQ(s.spielnummer, 2);
  EXPECT_EQ(s.am_zug, 1);
  EXPECT_EQ(s.gesamtpunkte, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
  EXPECT_TRUE(sp.form1.zeit1.aktiv);
  EXPECT_TRUE(sp.form1.hiscoreliste.aktiv);
  ASSERT_EQ(t.fs.meldungen.size(), 2u) << "nur die beiden Meldungen des Superspiels";
  EXPECT_EQ(u(t.fs.meldungen[1].text), "Sie haben erfolgreich die Bonusrunde gelöst !");
}

TEST_F(Spielende, StatistikUeberZehnSpiele) {
  // Games 1..12 end with totals g, 10 g, 100 g.
  std::vector<std::int16_t> nummern;
  for (int g = 1; g <= 12; ++g) {
    // Index 0 belongs to no player and stays 0. For g = 3 the players get 3, 30 and 300.
    s.gesamtpunkte = {0, g, 10 * g, 100 * g};
    t.ereignis([&] { spielende(sp); });
    nummern.push_back(s.spielnummer);
    // Column 4 can only be seen empty now, before game 4 fills it.
    if (g == 3) {
      EXPECT_EQ(s.statistik[3][3], 300);
      EXPECT_EQ(s.statistik[1][4], 0);
    }
  }
  // The number after each game: after game 10 it returns to 1, so games 11 and 12 write to columns
  // 1 and 2 again. That is why player 2 has 10 * 12 = 120 in column 2.
  EXPECT_EQ(nummern, (std::vector<std::int16_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3}));
  EXPECT_EQ(s.statistik[1][1], 11) << "Spiel 11 ueberschreibt Spalte 1";
  EXPECT_EQ(s.statistik[2][2], 120);
  EXPECT_EQ(s.statistik[3][10], 1000) << "Spiel 10 bleibt stehen";
}

TEST_F(Spielende, FehlendeDateiEineMeldungUndDieDateiEntsteht) {
  // Only Anna enters the list: 0 merely equals the empty tenth place, and -20 is below it.
  s.gesamtpunkte = {0, 50, 0, -20};
  t.ereignis([&] { spielende(sp); });
  ASSERT_GE(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(u(t.fs.meldungen[0].text), "Datei nicht gefunden (tafel.hi)");
  EXPECT_EQ(t.fs.meldungen[0].titel, "Fehler Nr. 3");
  EXPECT_EQ(t.fs.meldungen.size(), 1u) << "eine Meldung fuer die Datei, nicht eine je Zeile";
  // Unlike a file that exists but cannot be read whole, a missing one does not block the save. The
  // 17 bytes are 11 for Anna's line and 6 for the first empty one.
  EXPECT_EQ(t.lesen("tafel.hi").substr(0, 17), "\"Anna\",50\r\n\"\",0\r\n");
}

// Zora stands only in the file, so the menu must read it before showing the list. The window is
// shown as kind 4, yet ergebnis_art is 1 afterwards, so the menu leaves no trace in the state of
// the running game.
TEST_F(Spielende, MenueHiscoreListe) {
  t.datei("tafel.hi", "\"Zora\",10\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n");
  t.ereignis([&] { menue_hiscoreliste(sp); });
  ASSERT_EQ(gezeigt.size(), 1u);
  EXPECT_EQ(gezeigt[0].art, 4);
  EXPECT_EQ(s.ergebnis_art, 1);
  EXPECT_EQ(s.hiscore_name[1], "Zora");
  EXPECT_TRUE(t.fs.meldungen.empty());
}
