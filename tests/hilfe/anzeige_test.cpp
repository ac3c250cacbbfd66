// "zusatz.opt": the hint-line setting across starts, beside the untouched
// "zauber.opt".
#include <gtest/gtest.h>

#include <filesystem>

#include "board/hauptfenster.h"
#include "hilfe/anzeige.h"
#include "sim/raetseldateien.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"
#include "spiel.h"

using namespace zauber;
using namespace zauber::sim;

TEST(Zusatzdatei, GueltigeUndKaputteZeilen) {
  // Each pair holds the file's bytes and the expected setting. The entry with leading NULs passes
  // its length, 2 + 14 + 2 = 18, because a plain literal would end at the first NUL.
  const std::pair<std::string, bool> faelle[] = {
      {"", true},
      {"Hinweiszeile=0\r\n", false},
      {"Hinweiszeile=1\r\n", true},
      {" Hinweiszeile = 0 \n", false},          // blanks and a bare LF
      {"Hinweiszeile=0", false},                // no line end
      {"Hinweiszeile=nein\r\n", true},          // damaged: the default
      {"Hinweiszeile\r\nHinweiszeile=\r\n", true},
      {"hinweiszeile=0\r\n", true},             // another key
      {"Farbe=3\r\n\x01\xFF\r\nHinweiszeile=0\r\n", false},
      {std::string("\0\0Hinweiszeile=0\r\n", 18), true},
  };
  for (const auto& [inhalt, an] : faelle) EXPECT_EQ(anzeige_auswerten(inhalt).hinweiszeile, an) << u(inhalt);
}

TEST(Zusatzdatei, FremdeZeilenBleiben) {
  Anzeige aus;
  aus.hinweiszeile = false;
  EXPECT_EQ(anzeige_text(aus, ""), "Hinweiszeile=0\r\n");
  // The first line with the key is rewritten where it stands and the second is dropped. Foreign
  // lines keep their place, though a bare LF after them becomes CR LF.
  EXPECT_EQ(anzeige_text(aus, "Farbe=3\r\nHinweiszeile=1\r\nKaputt\nHinweiszeile=1\r\n"),
            "Farbe=3\r\nHinweiszeile=0\r\nKaputt\r\n");
  // Without a line for the key, one is appended. The last foreign line first gets its missing line
  // end, or the two would run together.
  EXPECT_EQ(anzeige_text(Anzeige{}, "Spaeter=ja"), "Spaeter=ja\r\nHinweiszeile=1\r\n");
}

namespace {

struct Zusatz : ::testing::Test {
  SimSpiel t;
  // Bound to the object inside t, so t must stay declared before it: members are initialised in
  // the order of declaration.
  Spiel& sp = *t.spiel;
  std::string optionen;
  void SetUp() override {
    spielordner_anlegen(t);
    normaldatei("WOERTER3.dat", mischung(8, 3));
    // Taken before any start, as the reference for the tests that require this file to stay byte
    // for byte the same.
    optionen = t.lesen("zauber.opt");
  }
  // A later start of the program in the same folder.
  bool neu_gestartet_an() {
    SimSpiel zweites;
    // Must come before starten, so that the second game finds the files of the first game's
    // folder.
    std::filesystem::current_path(t.verzeichnis);
    starten(zweites);
    const bool an = zweites.spiel->anzeige.hinweiszeile;
    EXPECT_EQ(zweites.spiel->form1.hinweiszeile.markiert, an);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(zweites.fs.meldungen.empty()) << u(zweites.fs.meldungen.front().text);
    return an;
  }
};

}  // namespace

TEST_F(Zusatz, DieWahlGiltBeimNaechstenStartUndZauberOptBleibtWieEsWar) {
  starten(t);
  EXPECT_TRUE(sp.form1.hinweiszeile.markiert);
  EXPECT_FALSE(sp.form1.vollbild.markiert);
  t.ereignis([this] { menue_hinweiszeile(sp); });
  EXPECT_EQ(t.lesen("zusatz.opt"), "Hinweiszeile=0\r\n");
  EXPECT_EQ(t.lesen("zauber.opt"), optionen);
  EXPECT_FALSE(neu_gestartet_an());
  // The second start left the first game untouched, still switched off, so this click turns the
  // line on again.
  t.ereignis([this] { menue_hinweiszeile(sp); });
  EXPECT_TRUE(neu_gestartet_an());
  EXPECT_EQ(t.lesen("zauber.opt"), optionen);
}

TEST_F(Zusatz, FehlendOderKaputtHeisstAnOhneMeldung) {
  for (const char* inhalt : {"", "\xFF\xFE\x00kaputt", "Hinweiszeile=vielleicht\r\n"}) {
    t.datei("zusatz.opt", inhalt);
    EXPECT_TRUE(neu_gestartet_an()) << inhalt;
  }
  // The loop leaves a file behind; removing it gives the remaining case, no file at all.
  std::filesystem::remove(std::filesystem::path(t.verzeichnis) / "zusatz.opt");
  EXPECT_TRUE(neu_gestartet_an());
}

TEST_F(Zusatz, DieMarkeStehtNachJedemLadenDesHauptfensters) {
  t.datei("zusatz.opt", "Hinweiszeile=0\r\n");
  starten(t);
  EXPECT_FALSE(sp.form1.hinweiszeile.markiert);
  // Switched on before the reload, so that the check below can tell a kept mark from one reset to
  // its default.
  t.ereignis([this] { menue_vollbild(sp); });
  // The game end loads the main window afresh.
  t.ereignis([this] {
    hauptfenster_entladen(sp);
    hauptfenster_laden(sp);
  });
  EXPECT_FALSE(sp.form1.hinweiszeile.markiert);
  EXPECT_TRUE(sp.form1.vollbild.markiert);
  // Full screen holds for the run only: nothing of it in the file.
  EXPECT_EQ(t.lesen("zusatz.opt"), "Hinweiszeile=0\r\n");
}

TEST_F(Zusatz, NichtGeschriebenWirdGemeldetUndDasAlteBleibt) {
  starten(t);
  // A folder where the file should be: it cannot be replaced.
  std::filesystem::create_directory(std::filesystem::path(t.verzeichnis) / "zusatz.opt");
  // Counted first, so that exactly one new message is required whatever the start itself reported.
  const auto vorher = t.fs.meldungen.size();
  t.ereignis([this] { menue_hinweiszeile(sp); });
  ASSERT_EQ(t.fs.meldungen.size(), vorher + 1);
  EXPECT_TRUE(u(t.fs.meldungen.back().text).starts_with("Die Einstellung „Hinweiszeile“ wurde nicht gespeichert: "))
      << u(t.fs.meldungen.back().text);
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(t.verzeichnis) / "zusatz.opt"));
  // The run goes on with the player's choice.
  EXPECT_FALSE(sp.anzeige.hinweiszeile);
  EXPECT_EQ(t.lesen("zauber.opt"), optionen);
}
