/*
 * Checks where the four words of a crossword may lie on the board. `lagefehler` is first asked
 * directly, with positions at and beyond the limits. Then `raetsel_auswaehlen` draws from files
 * that mix good and faulty records; it must take only the good one, name a faulty one at most
 * once, and refuse the game when no good one is left.
 */
#include "game/kreuzwort.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/raetselwahl.h"
#include "game/text.h"
#include "sim/raetseldateien.h"
#include "sim/sim_fenstersystem.h"
#include "spiel.h"

using namespace zauber;
using namespace zauber::sim;

TEST(Kreuzlage, BereicheDerVierWoerter) {
  // `zahl` holds the lines of words 1 and 2, then the columns of words 3 and 4. An empty `fehler`
  // means the position is admissible; several faults are joined by "; ".
  struct Fall {
    std::array<std::int16_t, 4> zahl;
    const char* fehler;
  };
  const Fall faelle[] = {
      {{1, 3, 1, 12}, ""},
      {{2, 4, 12, 1}, ""},
      {{3, 3, 1, 1}, "Wort 1 steht in Zeile 3 (erlaubt 1 oder 2)"},
      {{1, 2, 0, 13}, "Wort 2 steht in Zeile 2 (erlaubt 3 oder 4); Wort 3 steht in Spalte 0 (erlaubt 1 bis 12); "
                      "Wort 4 steht in Spalte 13 (erlaubt 1 bis 12)"},
      {{-1, 3, 5, 5}, "Wort 1 steht in Zeile -1 (erlaubt 1 oder 2)"},
  };
  for (const Fall& fall : faelle) {
    Superspielraetsel k = kreuz("HAUS");
    k.zahl = fall.zahl;
    EXPECT_EQ(u(lagefehler(k)), fall.fehler);
  }
}

TEST(Kreuzlage, DieRaetselwahlUebergehtFalscheSaetzeMitMeldung) {
  SimSpiel t;
  Spielstand& s = t.spiel->s;
  s.datei_normal = "WOERTER3.dat";
  s.datei_superspiel = "SUPERSP3.DAT";
  normaldatei("WOERTER3.dat", mischung(5, 2));
  Superspielraetsel schlecht = kreuz("SCHLECHT");
  schlecht.zahl = {1, 3, 2, 14};
  // Two of the three records are faulty, so a game may or may not draw one before "GUT"; hence at
  // most one message, not exactly one.
  for (int spiel = 0; spiel < 5; ++spiel) {
    // Record 2 is the only good one. Left in the list of recent games, it would be barred from the
    // next choice.
    std::filesystem::remove("geraten.sav");
    t.fs.meldungen.clear();
    superdatei("SUPERSP3.DAT", {schlecht, kreuz("GUT"), schlecht});
    ASSERT_TRUE(raetsel_auswaehlen(*t.spiel));
    EXPECT_EQ(s.superspiel_wort[1], "GUT");
    ASSERT_LE(t.fs.meldungen.size(), 1u) << "hoechstens eine Meldung je Wahl";
    if (!t.fs.meldungen.empty()) {
      EXPECT_NE(u(t.fs.meldungen[0].text).find("Wort 4 steht in Spalte 14"), std::string::npos);
    }
  }
  // Nothing but faulty records: the game is refused with the reason.
  std::filesystem::remove("geraten.sav");
  t.fs.meldungen.clear();
  superdatei("SUPERSP3.DAT", {schlecht, schlecht});
  EXPECT_FALSE(raetsel_auswaehlen(*t.spiel));
  ASSERT_FALSE(t.fs.meldungen.empty());
  // The refusal comes last; a message naming a faulty record may stand before it.
  EXPECT_NE(u(t.fs.meldungen.back().text).find("auf der Tafel liegen"), std::string::npos)
      << u(t.fs.meldungen.back().text);
  EXPECT_EQ(t.fs.meldungen.back().titel, "Fehler Nr. 7");
}
