/*
 * Exercises the ten-place high-score list: where a total is entered, which bytes reach tafel.hi,
 * and what is left in memory and on disk when reading or writing goes wrong. A test sets up the
 * places in the game state, runs reading, entering or writing, then compares the arrays, the file
 * and the recorded messages. The order read, enter, write matters, because a list that could not
 * be read whole still takes entries in memory but makes the later write fail, so the file on disk
 * keeps its content.
 */
#include "results/hiscore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "game/text.h"
#include "sim/nur_posix.h"
#include "sim/fifo.h"
#include "sim/lesefehler.h"
#include "sim/sim_fenstersystem.h"
#include "spiel.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

// sp and s are references into the game that t owns, so t has to stay the first member: members
// are initialised in the order they are declared. Each test gets a fixture of its own.
struct Hiscore : ::testing::Test {
  SimSpiel t;
  Spiel& sp = *t.spiel;
  Spielstand& s = sp.s;

  // Fills places 1 to 10 in memory only; the file is not touched. Place i takes entry i - 1, and
  // the places beyond the given entries become empty with 0 points, so nothing of an earlier case
  // survives.
  void liste(std::vector<std::pair<const char*, std::int32_t>> eintraege) {
    for (int i = 1; i <= 10; ++i) {
      s.hiscore_name[i] = i <= int(eintraege.size()) ? T(eintraege[i - 1].first) : "";
      s.hiscore_punkte[i] = i <= int(eintraege.size()) ? eintraege[i - 1].second : 0;
    }
  }
};

}  // namespace

// A new total goes behind equal ones already listed. So 700 lands on place 5, behind D, while 100
// only equals the tenth place and is refused.
TEST_F(Hiscore, Einfuegeregeln) {
  struct Fall {
    const char* was;
    std::vector<std::pair<const char*, std::int32_t>> spieler;  // in player order
    std::vector<const char*> erwartet;                           // names of places 1..10
  };
  // The list before each case: A..J with 1000, 900, ..., 100.
  const std::vector<Fall> faelle = {
      {"gleich dem zehnten: kein Eintrag", {{"X", 100}}, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
      {"gleich dem vierten: Platz 5", {{"X", 700}}, {"A", "B", "C", "D", "X", "E", "F", "G", "H", "I"}},
      {"drei Spieler eines Spiels", {{"X", 50}, {"Y", 2000}, {"Z", 550}},
       {"Y", "A", "B", "C", "D", "E", "Z", "F", "G", "H"}},
      {"gleiche Summen: Spieler 1 vor Spieler 2", {{"X", 650}, {"Y", 650}},
       {"A", "B", "C", "D", "X", "Y", "E", "F", "G", "H"}},
      {"negativ gegen positive Liste", {{"X", -5}}, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    liste({{"A", 1000}, {"B", 900}, {"C", 800}, {"D", 700}, {"E", 600},
           {"F", 500},  {"G", 400}, {"H", 300}, {"I", 200}, {"J", 100}});
    // Player order decides ties between players of one game: X enters 650 first on place 5, then
    // Y's equal 650 goes behind it on place 6.
    for (auto [name, punkte] : fall.spieler) hiscore_eintragen(s, name, punkte);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(s.hiscore_name[i], fall.erwartet[i - 1]) << "Platz " << i;
  }
  // A negative total enters a list whose tenth place is lower still.
  liste({{"A", -1}});
  // The nameless places count by their points alone. With -10 in them, -5 goes to place 2 behind
  // A's -1; the tenth place is still -10 afterwards, so an equal -10 is refused.
  for (int i = 2; i <= 10; ++i) s.hiscore_punkte[i] = -10;
  EXPECT_TRUE(hiscore_eintragen(s, "X", -5));
  EXPECT_EQ(s.hiscore_name[2], "X");
  EXPECT_FALSE(hiscore_eintragen(s, "Y", -10));
}

TEST_F(Hiscore, DateiBytegenauUndZurueck) {
  liste({{"Anna", 12500}, {"Computer1", 0}, {"Bert", -300}});
  ASSERT_TRUE(hiscore_schreiben(sp, 3));
  std::string erwartet = "\"Anna\",12500\r\n\"Computer1\",0\r\n\"Bert\",-300\r\n";
  // All ten lines are written even when fewer places are taken; an empty place becomes an empty
  // quoted name and 0.
  for (int i = 4; i <= 10; ++i) erwartet += "\"\",0\r\n";
  EXPECT_EQ(t.lesen("tafel.hi"), erwartet);
  // The new content is first written under this second name, which must be gone once the save has
  // succeeded.
  EXPECT_FALSE(std::filesystem::exists("tafel.hi.neu"));

  // Quotes, commas and umlauts come back whole; only a quote changes the bytes.
  liste({{"Jörg \"der Große\"", 7}, {"Meier, Müller", 6}, {"\"", 5}, {"\"\"", 4}, {" Blank ", 3}});
  ASSERT_TRUE(hiscore_schreiben(sp, 3));
  // A quote inside a name is doubled and the whole name is put in quotes, hence the three quotes
  // after Große: two for the inner one, one that closes the field.
  const std::string zeile1 = T("\"Jörg \"\"der Große\"\"\",7\r\n");
  EXPECT_EQ(t.lesen("tafel.hi").substr(0, zeile1.size()), zeile1);
  Spielstand vorher = s;
  // Emptied in between, so that the equality below can only come from the file.
  liste({});
  hiscore_lesen(sp, 3);
  EXPECT_EQ(s.hiscore_name, vorher.hiscore_name);
  EXPECT_EQ(s.hiscore_punkte, vorher.hiscore_punkte);
  EXPECT_TRUE(t.fs.meldungen.empty());
}

TEST_F(Hiscore, GelieferteDateiHatZehnLeerePlaetze) {
  std::filesystem::copy_file(std::string(ZAUBER_DATEN) + "/tafel.hi", "tafel.hi");
  // An old entry that the ten empty lines must overwrite; without it the loop below would also
  // pass if nothing had been read.
  liste({{"alt", 99}});
  hiscore_lesen(sp, 3);
  EXPECT_TRUE(t.fs.meldungen.empty());
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(s.hiscore_name[i], "");
    EXPECT_EQ(s.hiscore_punkte[i], 0);
  }
  // Writing out the list just read gives the same bytes, so reading and saving leave the supplied
  // file unchanged.
  EXPECT_EQ(hiscore_text(s), t.lesen("tafel.hi"));
}

TEST_F(Hiscore, FehlerWerdenEinmalJeDateiGemeldet) {
  struct Fall {
    const char* was;
    const char* inhalt;  // nullptr: no file
    const char* meldung;
    std::int32_t punkte2;  // place 2 afterwards; 77 = kept, 0 = an unreadable line left out
  };
  const Fall faelle[] = {
      {"fehlt", nullptr, "Datei nicht gefunden (tafel.hi)", 77},
      {"kurz", "\"A\",5\r\n\"B\",4\r\n", "Einlesen hinter Dateiende (tafel.hi: nur 2 von 10 Zeilen)", 4},
      {"kaputte Zahl", "\"A\",5\r\n\"B\",vier\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n\"\",0\r\n",
       "Typen unverträglich (tafel.hi, Zeile 2)\n\nDie Bestenliste bleibt, wie sie ist: Neue Einträge dieses "
       "Spiels werden nicht gesichert.",
       0},
      {"ohne Anfuehrung, LF", "A,5\nB,4\n,0\n,0\n,0\n,0\n,0\n,0\n,0\n,0\n", nullptr, 4},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    std::filesystem::remove("tafel.hi");
    if (fall.inhalt) t.datei("tafel.hi", fall.inhalt);
    // All cases share one simulation, so messages of the case before would spoil the count.
    t.fs.meldungen.clear();
    liste({{"x", 88}, {"y", 77}});
    hiscore_lesen(sp, 2);
    if (fall.meldung) {
      ASSERT_EQ(t.fs.meldungen.size(), 1u);
      EXPECT_EQ(u(t.fs.meldungen[0].text), fall.meldung);
      EXPECT_EQ(t.fs.meldungen[0].titel, "Fehler Nr. 2");
    } else {
      EXPECT_TRUE(t.fs.meldungen.empty());
    }
    EXPECT_EQ(s.hiscore_punkte[2], fall.punkte2);
  }
}

TEST_F(Hiscore, UnschreibbarBleibtDieAlteDateiUndMeldetEinmal) {
  NUR_POSIX("eine Grenze der Dateigröße");
  t.datei("tafel.hi", "alt");
  sim::Schreibgrenze voll;  // the temporary file cannot be written
  bool gemeldet = false;
  // The flag carries over between the two calls: the first failure reports and sets it, the second
  // fails silently. The 3 passed in comes back in the message title.
  EXPECT_FALSE(hiscore_schreiben(sp, 3, &gemeldet));
  EXPECT_FALSE(hiscore_schreiben(sp, 3, &gemeldet));
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(t.fs.meldungen[0].titel, "Fehler Nr. 3");
  EXPECT_EQ(t.lesen("tafel.hi"), "alt");
}

TEST_F(Hiscore, NichtGanzGeleseneListeBleibtUndWirdEinmalGemeldet) {
  std::string zehn;
  for (int i = 1; i <= 10; ++i) zehn += "\"P" + std::to_string(i) + "\"," + std::to_string(1100 - 100 * i) + "\r\n";
  std::string kaputt = zehn;
  kaputt.replace(kaputt.find("\"P3\",800"), 9, "\"P3\",acht");
  struct Fall {
    const char* was;
    std::function<void()> anlegen;
    const char* meldung;  // begins so
    std::vector<std::int32_t> liste;  // the places afterwards, before the game's entry
  };
  // Both obstacles live outside the table so that they outlast anlegen and stay in force while the
  // list is read and written.
  std::unique_ptr<sim::Lesefehler> gesperrt;
  std::unique_ptr<sim::Fifo> rohr;
  const Fall faelle[] = {
      {"nicht lesbar", [&] { t.datei("tafel.hi", zehn), gesperrt = std::make_unique<sim::Lesefehler>("tafel.hi", EACCES); },
       "Zugriff verweigert (tafel.hi)\n\nDie Bestenliste bleibt", {77, 66}},
      {"Pipe", [&] { rohr = std::make_unique<sim::Fifo>("tafel.hi"); }, "Keine gewöhnliche Datei", {77, 66}},
      {"eine Zeile kaputt", [&] { t.datei("tafel.hi", kaputt); },
       "Typen unverträglich (tafel.hi, Zeile 3)\n\nDie Bestenliste bleibt",
       {1000, 900, 700, 600, 500, 400, 300, 200, 100, 0}},
  };
  for (const Fall& fall : faelle) {
    if (std::string(fall.was) != "eine Zeile kaputt" && sim::nur_posix_fall(fall.was)) continue;
    SCOPED_TRACE(fall.was);
    std::filesystem::remove("tafel.hi");
    fall.anlegen();
    // The kind of file is compared again after the write, since a pipe must not have been replaced
    // by a regular file.
    const auto vorher = std::filesystem::status("tafel.hi").type();
    const std::string inhalt = std::filesystem::is_regular_file("tafel.hi") ? t.lesen("tafel.hi") : "";
    t.fs.meldungen.clear();
    liste({{"x", 77}, {"y", 66}});
    // As at a game's end: read, enter, write.
    hiscore_lesen(sp, 3);
    for (int i = 1; i <= 10; ++i)
      EXPECT_EQ(s.hiscore_punkte[i], i <= int(fall.liste.size()) ? fall.liste[i - 1] : 0) << "Platz " << i;
    EXPECT_TRUE(hiscore_eintragen(s, "Neu", 5000));
    bool gemeldet = false;
    // The flag starts out false and still no second message appears: the refusal and the fact that
    // it was reported both date from hiscore_lesen.
    EXPECT_FALSE(hiscore_schreiben(sp, 3, &gemeldet));
    ASSERT_EQ(t.fs.meldungen.size(), 1u) << "einmal gesagt";
    // rfind from position 0 compares the beginning only, so the rest of the message may vary.
    EXPECT_EQ(u(t.fs.meldungen[0].text).rfind(fall.meldung, 0), 0u) << u(t.fs.meldungen[0].text);
    // The read error has to end before the file is read back for comparison.
    gesperrt.reset();
    EXPECT_EQ(std::filesystem::status("tafel.hi").type(), vorher);
    if (!inhalt.empty()) {
      EXPECT_EQ(t.lesen("tafel.hi"), inhalt) << "nicht überschrieben";
    }
    EXPECT_FALSE(rohr && rohr->gewartet());
    rohr.reset();
  }
}

TEST_F(Hiscore, ZeilenendenNurMitCR) {
  std::string cr;
  for (int i = 1; i <= 10; ++i) cr += "\"P" + std::to_string(i) + "\"," + std::to_string(1100 - 100 * i) + "\r";
  t.datei("tafel.hi", cr);
  hiscore_lesen(sp, 3);
  EXPECT_TRUE(t.fs.meldungen.empty());
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(s.hiscore_name[i], "P" + std::to_string(i));
    EXPECT_EQ(s.hiscore_punkte[i], 1100 - 100 * i);
  }
  // 150 goes between P9 with 200 and P10 with 100, so P10 drops out and the first two lines stay
  // as they were.
  hiscore_eintragen(s, "Neu", 150);
  ASSERT_TRUE(hiscore_schreiben(sp, 3));
  // The file is written back with CR and LF, whatever it had before: 11 bytes for the first line
  // and 10 for the second make 21.
  EXPECT_EQ(t.lesen("tafel.hi").substr(0, 21), "\"P1\",1000\r\n\"P2\",900\r\n");
}
