/*
 * Tests the choice of a game's puzzles: three for the rounds, one for the bonus round and one
 * crossword for the super game. Most tests write small puzzle files, run `raetsel_auswaehlen` and
 * then compare the record numbers in "geraten.sav", the fields of the Spielstand and the messages
 * shown. That list carries over from one choice to the next and bars recent numbers, so tests with
 * few puzzles delete it before each draw. The later tests put missing, damaged, unreadable or
 * blocking files in the way: a bad puzzle file stops the game, a bad list only causes a message.
 */
#include "game/raetselwahl.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "game/raetselsatz.h"
#include "game/satzfehler.h"
#include "spiel.h"
#include "game/text.h"
#include "sim/nur_posix.h"
#include "sim/fifo.h"
#include "sim/lesefehler.h"
#include "sim/raetseldateien.h"
#include "sim/sim_fenstersystem.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

// The list has 30 numbers of two bytes, 60 bytes in all, read into 1..30. Entries 1..3 are the
// rounds and 4 the bonus round of the latest game, 5..20 the four games before it; 21 is the
// latest crossword, 22..30 the nine before it.
struct Wahl : ::testing::Test {
  SimSpiel t;
  // Refers into `*t.spiel`, so a test that replaced `t.spiel` would leave it dangling.
  Spielstand& s = t.spiel->s;
  void SetUp() override {
    s.datei_normal = "WOERTER3.dat";
    s.datei_superspiel = "SUPERSP3.DAT";
  }
  // The record numbers of the last choice, from "geraten.sav".
  std::array<std::int16_t, 31> zuletzt() { return geraten_lesen(); }
};

}  // namespace

// Halves go to the even neighbour: 150 bytes are 2.5 records and count as 2, 210 are 3.5 and count
// as 4. From 31 bytes on, a piece of a record counts as one, so the last record may be incomplete.
TEST(Satzanzahl, HalbeRundetZurGeradenZahl) {
  EXPECT_EQ(satzanzahl(0, 60), 0);
  EXPECT_EQ(satzanzahl(30, 60), 0);   // 0.5
  EXPECT_EQ(satzanzahl(31, 60), 1);
  EXPECT_EQ(satzanzahl(90, 60), 2);   // 1.5
  EXPECT_EQ(satzanzahl(150, 60), 2);  // 2.5
  EXPECT_EQ(satzanzahl(210, 60), 4);  // 3.5
  EXPECT_EQ(satzanzahl(152 * 80, 152), 80);
}

// Fixes the byte layout of both files. A normal record is four board lines of 12 bytes and then
// the category, 4 * 12 + 12 = 60, padded with spaces; "Ä" takes one byte.
TEST(Raetselsatz, GoldeneSaetze) {
  Normalraetsel n = normalraetsel({"ÄPFEL", "", "", "BIRNE"}, "ESSEN");
  std::string satz = normal_packen(n);
  ASSERT_EQ(satz.size(), 60u);
  EXPECT_EQ(satz, T("ÄPFEL       ") + std::string(24, ' ') + "BIRNE       ESSEN       ");
  Superspielraetsel k = kreuz("haus");
  k.zahl = {2, 4, 12, -1};
  std::string super = superspiel_packen(k);
  ASSERT_EQ(super.size(), 152u);
  // The four numbers fill the last 8 of the 152 bytes, low byte first: 12 is 0C 00, -1 is FF FF.
  // The length is given because the literal contains zero bytes.
  EXPECT_EQ(super.substr(144), std::string("\x02\x00\x04\x00\x0C\x00\xFF\xFF", 8));
  EXPECT_EQ(superspiel_entpacken(super).zahl, k.zahl);
  EXPECT_EQ(normal_entpacken(satz).zeile[3], "BIRNE       ");
}

TEST(Satzfehler, NurBuchstabenMitKnopfBindestrichUndLeerzeichen) {
  struct Fall {
    std::vector<std::string> zeilen;
    const char* kategorie;
    const char* fehler;  // UTF-8; empty: playable
  };
  // Hyphens and spaces alone make an empty board, for they leave no letter to guess. The category
  // may hold small letters, but no control characters. The literal "A\x01" "B" is split because B
  // is a hex digit and would otherwise join the escape.
  const Fall faelle[] = {
      {{"STRASSE", "BINDE-STRICH"}, "TEST", ""},
      {{"", "", "", "ÄÖÜ QUIZ"}, "Im Haus", ""},  // the category is shown as stored
      {{"STRAßE"}, "TEST", "Zeile 1 der Tafel enthält „ß“, dafür gibt es keinen Buchstabenknopf"},
      {{"", "haus"}, "TEST", "Zeile 2 der Tafel enthält „h“, dafür gibt es keinen Buchstabenknopf"},
      {{"", "", "ZWEI 2"}, "TEST", "Zeile 3 der Tafel enthält „2“, dafür gibt es keinen Buchstabenknopf"},
      {{"WAS?"}, "TEST", "Zeile 1 der Tafel enthält „?“, dafür gibt es keinen Buchstabenknopf"},
      {{"A\x01" "B"}, "TEST", "Zeile 1 der Tafel enthält Byte 0x01, dafür gibt es keinen Buchstabenknopf"},
      {{"HAUS"}, "\x07", "die Kategorie enthält ein Steuerzeichen (Byte 0x07)"},
      {{"", "", "", ""}, "TEST", "die Tafel ist leer"},
      {{"- -", "-"}, "TEST", "die Tafel ist leer"},
  };
  for (const Fall& f : faelle) {
    Normalraetsel r = normalraetsel(f.zeilen, f.kategorie);
    EXPECT_EQ(utf8(satzfehler(r)), f.fehler) << f.zeilen[0];
  }
  // Bytes beyond the category's twelve or the board's 48 do not exist: every
  // byte of a record is looked at.
  std::string satz(60, 'A');
  // Byte 47 is the last cell of the fourth line, the one before the category.
  satz[47] = '\0';
  EXPECT_NE(satzfehler(normal_entpacken(satz)), "");
}

TEST_F(Wahl, ErstesSpielFuelltGeratenSav) {
  // `mischung(5, 2)` gives records 1..5 for the rounds, followed by the one-line records 6 and 7
  // for the bonus round.
  normaldatei("WOERTER3.dat", mischung(5, 2));
  superdatei("SUPERSP3.DAT", {kreuz("haus       "), kreuz("baum")});
  ASSERT_TRUE(raetsel_auswaehlen(*t.spiel)) << (t.fs.meldungen.empty() ? "" : u(t.fs.meldungen[0].text));
  std::string g = t.lesen("geraten.sav");
  ASSERT_EQ(g.size(), 60u);
  auto r = zuletzt();
  // Without earlier games everything but the latest numbers, 1..4 and 21, must be zero.
  for (int i = 5; i <= 30; ++i) {
    if (i != 21) {
      EXPECT_EQ(r[i], 0) << i;
    }
  }
  std::set<int> runden{r[1], r[2], r[3]};
  EXPECT_EQ(runden.size(), 3u);
  for (int i = 1; i <= 3; ++i) EXPECT_LE(r[i], 5);
  EXPECT_GE(r[4], 6) << "nur die einzeiligen taugen fuer die Bonusrunde";
  EXPECT_GE(r[21], 1);
  EXPECT_EQ(s.superspiel_wort[1], r[21] == 1 ? "HAUS" : "BAUM") << "gekuerzt und gross";
  EXPECT_EQ(s.superspiel_wort[4], "VIER");
  EXPECT_EQ(s.superspiel_hinweis[2], "Zwei        ") << "Hinweise wie gespeichert";
  EXPECT_EQ(s.superspiel_zahl[4], 8);
  EXPECT_EQ(s.umschreibung[5], "TEST        ");
  // The bonus puzzle goes to slot 5, so slot 4 gets no category.
  EXPECT_TRUE(s.umschreibung[4].empty());
  EXPECT_TRUE(t.fs.meldungen.empty());
}

// Follows the first game's numbers through the list. Each game moves the normal numbers on by four
// places and the crossword by one, so they stand in 17..20 after game 5 and in 30 after game 10,
// and the next game drops them.
TEST_F(Wahl, NachSechsUndElfSpielenSindDieErstenNummernAusDerListe) {
  normaldatei("WOERTER3.dat", mischung(40, 30));
  // In game 11 ten crosswords are barred, so twelve leave two to draw from.
  std::vector<Superspielraetsel> k(12, kreuz("WORT"));
  superdatei("SUPERSP3.DAT", k);
  std::array<std::int16_t, 31> erstes{};
  for (int spiel = 1; spiel <= 11; ++spiel) {
    t.spiel->zufall.saeen(static_cast<std::uint64_t>(spiel));
    ASSERT_TRUE(raetsel_auswaehlen(*t.spiel)) << spiel;
    auto r = zuletzt();
    if (spiel == 1) erstes = r;
    // Never one of the recent numbers.
    if (spiel > 1) {
      for (int i = 1; i <= 4; ++i) {
        for (int j = 5; j <= 20; ++j) EXPECT_NE(r[i], r[j]) << "Spiel " << spiel;
      }
      for (int j = 22; j <= 30; ++j) EXPECT_NE(r[21], r[j]);
    }
    if (spiel == 5) {
      for (int i = 1; i <= 4; ++i) EXPECT_EQ(r[16 + i], erstes[i]) << "nach fuenf Spielen in 17..20";
    }
    if (spiel == 6) {
      for (int i = 1; i <= 4; ++i) {
        // Game 6 still finds them in 17..20 when it draws, so it cannot take them again before
        // they drop out.
        EXPECT_EQ(std::count(r.begin() + 1, r.begin() + 21, erstes[i]), 0) << "erstes Spiel ist heraus";
      }
    }
    if (spiel == 10) {
      EXPECT_EQ(r[30], erstes[21]);
    }
    if (spiel == 11) {
      EXPECT_EQ(std::count(r.begin() + 21, r.end(), erstes[21]), 0);
    }
  }
}

// A round needs at least 11 characters, and spaces do not count: "ABCDE FGHIJ" fills 11 cells but
// has only ten. The bonus round needs a single line and has no such minimum.
TEST_F(Wahl, KurzeRaetselNieInDenRundenAberAlsBonus) {
  // Records 1..3: ten characters on one line; 4..6: long on two lines.
  std::vector<Normalraetsel> r = {normalraetsel({"ABCDE FGHIJ"}), normalraetsel({"ABCDEFGHIJ"}), normalraetsel({"KLMNOPQRST"}),
                                  normalraetsel({"LANGE ZEILE", "ZWEITE ZEILE"}), normalraetsel({"NOCH EINE", "LANGE ZEILE"}),
                                  normalraetsel({"UND NOCH", "EINE ZEILE"})};
  normaldatei("WOERTER3.dat", r);
  superdatei("SUPERSP3.DAT", {kreuz("A")});
  for (int i = 0; i < 50; ++i) {
    // There are just three round puzzles, so a kept list would make the second choice fail.
    std::filesystem::remove("geraten.sav");
    t.spiel->zufall.saeen(static_cast<std::uint64_t>(i));
    ASSERT_TRUE(raetsel_auswaehlen(*t.spiel));
    auto g = zuletzt();
    std::set<int> runden{g[1], g[2], g[3]};
    EXPECT_EQ(runden, (std::set<int>{4, 5, 6}));
    EXPECT_LE(g[4], 3) << "einzeilig mit zehn Zeichen darf Bonus sein";
  }
}

TEST_F(Wahl, JedeZulaessigeWahlIstGleichWahrscheinlich) {
#ifdef _WIN32
  // 6000 choices, each through the files: minutes under Wine, and what they
  // measure, the draws' distribution, is the same on every system.
  GTEST_SKIP() << "Die Gleichverteilung prüft der Linux-Bau; unter Wine dauerte sie Minuten.";
#endif
  // 4 round puzzles among 200 blanks force the read of the whole file; 6 round
  // puzzles in a small file take the plain draws. Both must be uniform.
  struct Fall {
    // `runden` is how many puzzles of `datei` suit the rounds.
    std::vector<Normalraetsel> datei;
    int runden;
  };
  std::vector<Normalraetsel> duenn(200, normalraetsel({"", "", "", ""}));
  auto m = mischung(4, 2);
  // Puts the six usable puzzles at indices 7, 37, up to 157, which are records 8, 38, up to 158;
  // the first four of them suit the rounds.
  for (int i = 0; i < 6; ++i) duenn[static_cast<std::size_t>(30 * i + 7)] = m[static_cast<std::size_t>(i)];
  const Fall faelle[] = {{duenn, 4}, {mischung(6, 3), 6}};
  for (const auto& f : faelle) {
    normaldatei("WOERTER3.dat", f.datei);
    superdatei("SUPERSP3.DAT", {kreuz("A"), kreuz("B"), kreuz("C")});
    std::map<std::array<int, 3>, int> dreier;
    std::map<int, int> super;
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
      // Every draw must start from the same state, or the numbers barred by the last one would
      // skew the counts.
      std::filesystem::remove("geraten.sav");
      ASSERT_TRUE(raetsel_auswaehlen(*t.spiel));
      auto g = zuletzt();
      ++dreier[{g[1], g[2], g[3]}];
      ++super[g[21]];
    }
    int k = f.runden;
    // Counts ordered triples, since the order of the rounds must be random too: 4 * 3 * 2 = 24 or
    // 6 * 5 * 4 = 120, so 125 or 25 hits are expected for each.
    std::size_t geordnet = static_cast<std::size_t>(k * (k - 1) * (k - 2));
    EXPECT_EQ(dreier.size(), geordnet);
    double erwartet = double(n) / double(geordnet);
    // The tolerance is about five standard deviations, 56 around 125, so chance alone hardly ever
    // fails the test. The size check above catches a triple that never came up.
    for (auto& [d, c] : dreier) EXPECT_NEAR(c, erwartet, 5 * std::sqrt(erwartet)) << d[0] << d[1] << d[2];
    for (auto& [nr, c] : super) EXPECT_NEAR(c, n / 3.0, 5 * std::sqrt(n / 3.0));
  }
}

TEST_F(Wahl, BeschaedigteSaetzeWerdenUebergangenUndEinmalGenannt) {
  // Every second record is random bytes, as a damaged disk leaves a file.
  std::mt19937 bytes(7);
  auto zufallssatz = [&] {
    std::string satz(normal_satzlaenge, ' ');
    for (char& c : satz) c = static_cast<char>(bytes());
    return satz;
  };
  std::string inhalt;
  // A good record comes first in each pair, so the 40 round puzzles and 20 bonus puzzles have the
  // odd numbers 1..119 and the random bytes the even ones.
  for (const auto& gut : mischung(40, 20)) inhalt += normal_packen(gut) + zufallssatz();
  t.datei("WOERTER3.dat", inhalt);
  superdatei("SUPERSP3.DAT", std::vector<Superspielraetsel>(12, kreuz("WORT")));
  int genannt = 0;
  for (int spiel = 1; spiel <= 11; ++spiel) {
    SCOPED_TRACE(spiel);
    t.spiel->zufall.saeen(static_cast<std::uint64_t>(spiel));
    t.fs.meldungen.clear();
    ASSERT_TRUE(raetsel_auswaehlen(*t.spiel));
    auto r = zuletzt();
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(r[i] % 2, 1) << "nur heile Saetze, sie haben ungerade Nummern";
      for (int j = 5; j <= 20; ++j) EXPECT_NE(r[i], r[j]) << "keines der letzten Spiele";
    }
    for (int slot : {1, 2, 3, 5}) EXPECT_EQ(s.umschreibung[slot], "TEST        ");
    ASSERT_LE(t.fs.meldungen.size(), 1u) << "einmal genannt, nicht fuer jeden Satz";
    // A game that happens to draw only whole records has nothing to report.
    if (t.fs.meldungen.empty()) continue;
    ++genannt;
    EXPECT_EQ(t.fs.meldungen[0].titel, "Fehler Nr. 7");
    std::string text = u(t.fs.meldungen[0].text);
    std::size_t nr = 0;
    ASSERT_EQ(std::sscanf(text.c_str(), "Das Rätsel Nr. %zu der Rätseldatei WOERTER3.dat ist fehlerhaft: Zeile ", &nr), 1)
        << text;
    EXPECT_EQ(nr % 2, 0u) << text;
    EXPECT_NE(text.find("Es wird übergangen"), std::string::npos) << text;
  }
  // Without a single message, the checks of its text above would never have run.
  EXPECT_GT(genannt, 0);

  // Too few whole records left: the file's own message says so.
  inhalt.clear();
  // Now the random bytes come first, so the whole records are 2, 4 and 6. Only two of them suit
  // the rounds, one too few.
  for (const auto& gut : mischung(2, 1)) inhalt += zufallssatz() + normal_packen(gut);
  t.datei("WOERTER3.dat", inhalt);
  std::filesystem::remove("geraten.sav");
  t.fs.meldungen.clear();
  EXPECT_FALSE(raetsel_auswaehlen(*t.spiel));
  // First the damaged record is named, then the reason for the refusal.
  ASSERT_EQ(t.fs.meldungen.size(), 2u);
  EXPECT_NE(u(t.fs.meldungen[0].text).find("ist fehlerhaft"), std::string::npos);
  EXPECT_NE(u(t.fs.meldungen[1].text).find("stehen darin 2 Rätsel mit mindestens 11 Zeichen"), std::string::npos)
      << u(t.fs.meldungen[1].text);
}

TEST_F(Wahl, UnerfuellbareDateienMeldenUndHaltenAn) {
  // `normal` is what gets written to WOERTER3.dat, `normal_pfad` the name the game is told to
  // open; only in the first two cases do they differ. `kreuze` is the number of crosswords.
  struct Fall {
    const char* name;
    std::vector<Normalraetsel> normal;
    int kreuze;
    std::string normal_pfad;
    const char* erwartet;
  };
  const Fall faelle[] = {
      {"fehlt", {}, 1, "FEHLT.dat", "Datei nicht gefunden (FEHLT.dat)"},
      {"kein_name", {}, 1, "", "keine Rätseldatei"},
      {"leer", {}, 1, "WOERTER3.dat", "Die Datei ist leer"},
      {"zwei_runden", mischung(2, 5), 1, "WOERTER3.dat", "stehen darin 2 Rätsel mit mindestens 11 Zeichen"},
      {"kein_bonus", mischung(5, 0), 1, "WOERTER3.dat", "und 0 einzeilige"},
      {"kein_kreuz", mischung(5, 2), 0, "WOERTER3.dat", "Superspieldatei SUPERSP3.DAT hat zu wenige"},
  };
  for (const auto& f : faelle) {
    // Each case gets its own game, so messages do not add up. The name hides the helper `u()`,
    // which is why the texts go through `utf8()` here.
    SimSpiel u;
    Spielstand& st = u.spiel->s;
    st.datei_normal = f.normal_pfad;
    st.datei_superspiel = "SUPERSP3.DAT";
    if (std::string(f.name) != "fehlt") normaldatei("WOERTER3.dat", f.normal);
    superdatei("SUPERSP3.DAT", std::vector<Superspielraetsel>(static_cast<std::size_t>(f.kreuze), kreuz("A")));
    EXPECT_FALSE(raetsel_auswaehlen(*u.spiel)) << f.name;
    ASSERT_EQ(u.fs.meldungen.size(), 1u) << f.name;
    EXPECT_EQ(u.fs.meldungen[0].titel, "Fehler Nr. 7");
    EXPECT_NE(utf8(u.fs.meldungen[0].text).find(f.erwartet), std::string::npos)
        << f.name << ": " << utf8(u.fs.meldungen[0].text);
    // A refused choice must not leave a list behind, or puzzles nobody played would be barred.
    EXPECT_FALSE(std::filesystem::exists("geraten.sav")) << f.name;
    EXPECT_FALSE(std::filesystem::exists("FEHLT.dat")) << "nichts wird angelegt";
  }
}

TEST_F(Wahl, VolleListeDerLetztenSpieleWirdGemeldetStattEwigZuZiehen) {
  normaldatei("WOERTER3.dat", mischung(22, 1));
  superdatei("SUPERSP3.DAT", {kreuz("A")});
  std::string g;
  // Entries 1..20 name records 1..20 as played, and the crossword entries stay 0. Of the 22 round
  // puzzles only 21 and 22 are left, and three are needed.
  for (int i = 1; i <= 30; ++i) g += int16_packen(static_cast<std::int16_t>(i <= 20 ? i : 0));
  t.datei("geraten.sav", g);
  EXPECT_FALSE(raetsel_auswaehlen(*t.spiel));
  EXPECT_NE(utf8(t.fs.meldungen.at(0).text).find("Außerhalb der 20 zuletzt gespielten stehen darin 2"),
            std::string::npos);
  EXPECT_EQ(t.lesen("geraten.sav"), g) << "unveraendert";
}

TEST_F(Wahl, NichtSchreibbareListeHaeltDasSpielNichtAuf) {
  // A folder where the file should be: reading and replacing it both fail,
  // as in a working directory that cannot be written.
  normaldatei("WOERTER3.dat", mischung(5, 2));
  superdatei("SUPERSP3.DAT", {kreuz("A")});
  std::filesystem::create_directory("geraten.sav");
  EXPECT_TRUE(raetsel_auswaehlen(*t.spiel));
  // Reading and replacing both fail, but the player sees one message, not two.
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(t.fs.meldungen[0].titel, "Fehler Nr. 7");
  EXPECT_NE(u(t.fs.meldungen[0].text).find("nicht gesichert"), std::string::npos);
  // Round 1 has its puzzle on the board although the list could not be kept.
  EXPECT_FALSE(s.zeile1[1].empty() && s.zeile2[1].empty());
}

TEST_F(Wahl, EinzigesBonusraetselIstAuchRundenraetsel) {
  // Four round puzzles, one of them on one line: the rounds must leave it
  // for the bonus round.
  normaldatei("WOERTER3.dat", {normalraetsel({"ERSTES", "RAETSEL"}), normalraetsel({"ZWEITES", "RAETSEL"}),
                               normalraetsel({"DRITTES", "RAETSEL"}), normalraetsel({"ZAUBERTAFEL"})});
  superdatei("SUPERSP3.DAT", {kreuz("A")});
  for (int i = 0; i < 40; ++i) {
    std::filesystem::remove("geraten.sav");
    ASSERT_TRUE(raetsel_auswaehlen(*t.spiel));
    auto g = zuletzt();
    // The three rounds can come in any order, so they are compared as a set.
    EXPECT_EQ((std::set<int>{g[1], g[2], g[3]}), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(g[4], 4);
  }
}

TEST_F(Wahl, AllesHinterSatz30BleibtWieGrossDieDateiAuchIst) {
  normaldatei("WOERTER3.dat", mischung(5, 2));
  superdatei("SUPERSP3.DAT", {kreuz("A")});
  // Shorter than the list, exactly as long, five bytes longer, and 3 MiB longer. A short file
  // grows to 60 bytes; a longer one keeps its size.
  for (std::size_t laenge : {std::size_t{7}, std::size_t{60}, std::size_t{65}, std::size_t{60 + (3 << 20)}}) {
    std::string alt(laenge, '\0');
    // The first 60 bytes stay zero, which means no recent games. The pattern behind them repeats
    // every 251 bytes, a prime, so a block copied to a wrong place of a power-of-two distance
    // would not match.
    for (std::size_t i = 60; i < laenge; ++i) alt[i] = static_cast<char>(i * 7 % 251);
    t.datei("geraten.sav", alt);
    ASSERT_TRUE(raetsel_auswaehlen(*t.spiel)) << laenge;
    std::string neu = t.lesen("geraten.sav");
    EXPECT_EQ(neu.size(), std::max<std::size_t>(laenge, 60)) << laenge;
    EXPECT_TRUE(laenge <= 60 || neu.compare(60, std::string::npos, alt, 60) == 0) << laenge;
    EXPECT_NE(zuletzt()[1], 0) << laenge;
  }
}

TEST_F(Wahl, UnlesbareListeWirdGemeldetUndBleibtStehen) {
  struct Fall {
    const char* name;
    // Puts the obstacle in place of "geraten.sav"; it runs after the puzzle files are written and
    // before the choice.
    std::function<void()> anlegen;
    const char* fehler;
  };
  const Fall faelle[] = {
      {"Ordner", [] { std::filesystem::create_directory("geraten.sav"); }, "Fehler beim Zugriff auf Pfad/Datei"},
      {"Verweis auf sich selbst", [] { std::filesystem::create_symlink("geraten.sav", "geraten.sav"); },
       "Fehler beim Zugriff auf Pfad/Datei"},
      {"ohne Leserecht",
       [] {
         std::ofstream("geraten.sav", std::ios::binary) << std::string(60, '\x01');
         ::chmod("geraten.sav", 0200);
       },
       "Zugriff verweigert"},
  };
  for (const auto& f : faelle) {
    // Root reads whatever the permissions say.
    if (std::string(f.name) != "Ordner" && sim::nur_posix_fall(f.name)) continue;
#ifndef _WIN32
    // For root the mode 0200 would not stop the read, so the case would have no fault to report.
    if (std::string(f.name) == "ohne Leserecht" && ::geteuid() == 0) continue;
#endif
    SimSpiel u;
    u.spiel->s.datei_normal = "WOERTER3.dat";
    u.spiel->s.datei_superspiel = "SUPERSP3.DAT";
    normaldatei("WOERTER3.dat", mischung(5, 2));
    superdatei("SUPERSP3.DAT", {kreuz("A")});
    f.anlegen();
    // `symlink_status` looks at the link itself; following one that points to itself would end in
    // an error.
    auto vorher = std::filesystem::symlink_status("geraten.sav").type();
    EXPECT_TRUE(raetsel_auswaehlen(*u.spiel)) << f.name << ": das Spiel geht weiter";
    ASSERT_EQ(u.fs.meldungen.size(), 1u) << f.name;
    EXPECT_EQ(u.fs.meldungen[0].titel, "Fehler Nr. 7");
    std::string text = utf8(u.fs.meldungen[0].text);
    // The position 0 asks that the message begin with the system's reason and the file name; the
    // explanation follows.
    EXPECT_EQ(text.find(std::string(f.fehler) + " (geraten.sav)"), 0u) << f.name << ": " << text;
    EXPECT_NE(text.find("lässt sich nicht lesen"), std::string::npos) << f.name;
    // A list that could not be read may still hold something, so it must not be overwritten with a
    // new one.
    EXPECT_EQ(std::filesystem::symlink_status("geraten.sav").type(), vorher) << f.name << ": nicht ersetzt";
    EXPECT_FALSE(std::filesystem::exists("geraten.sav.neu"));
  }
}

TEST_F(Wahl, LesefehlerNenntDieDateiDieIhnHatte) {
  NUR_POSIX("ein Lesefehler auf Abruf");
  for (const char* datei : {"WOERTER3.dat", "SUPERSP3.DAT"}) {
    SimSpiel u;
    u.spiel->s.datei_normal = "WOERTER3.dat";
    u.spiel->s.datei_superspiel = "SUPERSP3.DAT";
    normaldatei("WOERTER3.dat", mischung(5, 2));
    superdatei("SUPERSP3.DAT", {kreuz("A")});
    {
      // The fault lasts only for this block, so the checks below run without it.
      sim::Lesefehler defekt(datei, EIO);
      EXPECT_FALSE(raetsel_auswaehlen(*u.spiel)) << datei;
    }
    ASSERT_EQ(u.fs.meldungen.size(), 1u) << datei;
    EXPECT_EQ(u.fs.meldungen[0].titel, "Fehler Nr. 7");
    // The whole text is compared: the error must carry the name of the file that failed, not of
    // the other one.
    EXPECT_EQ(utf8(u.fs.meldungen[0].text), std::string("Geräte-E/A-Fehler (") + datei + ")");
    EXPECT_FALSE(std::filesystem::exists("geraten.sav")) << datei;
  }
}

// Opening a pipe for reading normally blocks until someone writes to it, so the game would hang.
// `gewartet()` must stay false.
TEST_F(Wahl, PipeStattDateiWirdGemeldetOhneZuWarten) {
  NUR_POSIX("eine Pipe im Ordner");
  const std::pair<const char*, bool> faelle[] = {
      {"geraten.sav", true}, {"WOERTER3.dat", false}, {"SUPERSP3.DAT", false}};  // file, game goes on
  for (const auto& [datei, weiter] : faelle) {
    SimSpiel u;
    u.spiel->s.datei_normal = "WOERTER3.dat";
    u.spiel->s.datei_superspiel = "SUPERSP3.DAT";
    // The pipe needs a free name, so the puzzle file whose place it takes is not written.
    if (std::string(datei) != "WOERTER3.dat") normaldatei("WOERTER3.dat", mischung(5, 2));
    if (std::string(datei) != "SUPERSP3.DAT") superdatei("SUPERSP3.DAT", {kreuz("A")});
    sim::Fifo rohr(datei);
    EXPECT_EQ(raetsel_auswaehlen(*u.spiel), weiter) << datei;
    EXPECT_FALSE(rohr.gewartet()) << datei;
    ASSERT_EQ(u.fs.meldungen.size(), 1u) << datei;
    EXPECT_EQ(u.fs.meldungen[0].titel, "Fehler Nr. 7");
    const std::string text = utf8(u.fs.meldungen[0].text);
    EXPECT_EQ(text.find(std::string("Keine gewöhnliche Datei (etwa eine Pipe oder ein Gerät) (") + datei + ")"), 0u)
        << text;
    // Matters most for "geraten.sav": that game goes on and would normally write its new list
    // under this name.
    EXPECT_TRUE(std::filesystem::is_fifo(datei)) << datei << ": nicht ersetzt";
  }
}
