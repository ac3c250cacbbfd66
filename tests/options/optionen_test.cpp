/*
 * Checks how the settings are turned into zauber.opt and back, down to the single byte.
 * optionen_text builds the content that optionen_schreiben puts on disk; optionen_lesen fills a
 * Spielstand from it, replaces what it cannot use by defaults and returns the numbers of the bad
 * lines, with one message at most for the whole file. Apart from the test of the default text, the
 * tests create a SimSpiel before they touch a file, as the relative names refer to its folder.
 */
#include "options/optionen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include "game/text.h"
#include "sim/nur_posix.h"
#include "sim/fifo.h"
#include "sim/sim_fenstersystem.h"

using namespace zauber;
using zauber::sim::SimSpiel;
using zauber::sim::u;

namespace {

// Umlauts, quotes and a comma in the names show that the file neither quotes nor splits its
// values. Blue and red in the first two colours would reveal swapped lines or swapped colour
// bytes.
Spielstand beispiel() {
  Spielstand s;
  standardoptionen(s);
  s.spielername[1] = T("Jürgen \"Jo\", der Größte");
  s.spielername[2] = "Computer1";
  s.spielername[3] = T("Änne");
  s.farbe[0] = rgb(0, 0, 255);
  s.farbe[1] = rgb(255, 0, 0);
  return s;
}

}  // namespace

TEST(Optionen, StandardwerteByteGenau) {
  Spielstand s;
  standardoptionen(s);
  // 28 lines: three names, nine numbers, four switches, four file names, six colours, two
  // switches. A number has a blank in the place of its sign and another after it. The first colour
  // is 255 + 128 * 256 = 33023, with red in the lowest byte.
  const std::string erwartet =
      "Spieler\r\nComputer1\r\nComputer2\r\n 2 \r\n 30 \r\n 30 \r\n 15 \r\n 15 \r\n 1000 \r\n 30 \r\n"
      " 5 \r\n 5 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\nHINTERG.BMP\r\nWOERTER3.dat\r\nSUPERSP3.DAT\r\n"
      "STAN1.BMP\r\n 33023 \r\n 65280 \r\n 65535 \r\n 8388608 \r\n 16777215 \r\n 255 \r\n 1 \r\n 1 \r\n";
  EXPECT_EQ(optionen_text(s), erwartet);
}

TEST(Optionen, RundreiseGibtJedesFeldZurueck) {
  SimSpiel t;
  Spielstand s = beispiel();
  s.vokalpreis = -300;  // a negative number starts with its sign
  s.hintergrundbild.clear();
  ASSERT_TRUE(optionen_schreiben(s, t.fs));
  std::string datei = t.lesen("zauber.opt");
  EXPECT_NE(datei.find("\r\n 16711680 \r\n 255 \r\n"), std::string::npos);
  EXPECT_NE(datei.find("\r\n-300 \r\n"), std::string::npos);
  EXPECT_NE(datei.find("\r\n\r\nWOERTER3.dat"), std::string::npos) << "leere Zeile 17";

  Spielstand g;
  auto probleme = optionen_lesen(g, t.fs);
  ASSERT_EQ(probleme.size(), 1u) << "nur der Vokalpreis ausserhalb des Bereichs";
  EXPECT_EQ(probleme[0].zeile, 9);
  // Put back by hand, so that the comparison of the whole text covers the other 27 lines.
  g.vokalpreis = s.vokalpreis;
  EXPECT_EQ(optionen_text(g), optionen_text(s));
  EXPECT_EQ(g.spielername[1], s.spielername[1]);
  EXPECT_EQ(g.farbe, s.farbe);
  EXPECT_EQ(t.lesen("zauber.opt"), datei) << "Lesen schreibt nichts";
}

TEST(Optionen, FuehrendeBlanksEinesNamensGehenVerloren) {
  SimSpiel t;
  Spielstand s = beispiel();
  s.spielername[1] = "   Anna";
  optionen_schreiben(s, t.fs);
  Spielstand g;
  optionen_lesen(g, t.fs);
  EXPECT_EQ(g.spielername[1], "Anna");
  EXPECT_TRUE(t.fs.meldungen.empty());
}

TEST(Optionen, FehlendeDateiEineMeldungUndStandardwerte) {
  SimSpiel t;
  Spielstand g;
  auto probleme = optionen_lesen(g, t.fs);
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(t.fs.meldungen[0].titel, "Fehler Nr. 1");
  EXPECT_EQ(t.fs.meldungen[0].symbol, Symbol::ausrufezeichen);
  EXPECT_NE(t.fs.meldungen[0].text.find("Datei nicht gefunden (zauber.opt)"), std::string::npos);
  Spielstand standard;
  standardoptionen(standard);
  EXPECT_EQ(optionen_text(g), optionen_text(standard));
  EXPECT_FALSE(std::filesystem::exists("zauber.opt")) << "Lesen legt keine Datei an";
}

struct Beschaedigt {
  const char* name;
  std::string inhalt;
  // Counted from 1 and in ascending order, as optionen_lesen reports them.
  std::vector<int> schlechte_zeilen;
};

// GoogleTest finds this by the type of its argument and prints the short name; otherwise a failure
// would dump the parameter itself, which in one case holds ten megabytes.
void PrintTo(const Beschaedigt& b, std::ostream* os) { *os << b.name; }

class BeschaedigteDatei : public ::testing::TestWithParam<Beschaedigt> {};

TEST_P(BeschaedigteDatei, EndetSpielbarMitEinerMeldung) {
  SimSpiel t;
  t.datei("zauber.opt", GetParam().inhalt);
  Spielstand g;
  auto probleme = optionen_lesen(g, t.fs);
  std::vector<int> zeilen;
  for (auto& p : probleme) zeilen.push_back(p.zeile);
  EXPECT_EQ(zeilen, GetParam().schlechte_zeilen);
  // One message however many lines are bad, so that an empty file does not bring up 28 of them.
  EXPECT_EQ(t.fs.meldungen.size(), probleme.empty() ? 0u : 1u);
  // Whatever the damage, every value lies where the options window can show it.
  EXPECT_GE(g.spielstaerke, 1);
  EXPECT_LE(g.spielstaerke, 3);
  EXPECT_GE(g.vokalpreis, 300);
  EXPECT_LE(g.vokalpreis, 5000);
  EXPECT_GE(g.zeit_auswahl, 1);
  EXPECT_LE(g.superspiel_konsonanten, 10);
  EXPECT_FALSE(g.datei_normal.empty());
  for (auto f : g.farbe) EXPECT_LE(f, 0xFFFFFF);
}

std::string gut() {
  Spielstand s;
  standardoptionen(s);
  return optionen_text(s);
}

// nr counts from 1 and must be a line of the file, as the search for line ends is not checked. For
// nr = 9 the loop steps over eight line ends; the rest is taken from the line end on, so the new
// line keeps its CR LF.
std::string zeile_ersetzen(int nr, const std::string& neu) {
  std::string t = gut();
  std::size_t anfang = 0;
  for (int i = 1; i < nr; ++i) anfang = t.find("\r\n", anfang) + 2;
  return t.substr(0, anfang) + neu + t.substr(t.find("\r\n", anfang));
}

// A cut before HINTERG leaves 16 whole lines, so 17 to 28 are bad. " 2x " is refused as a whole
// and not read as 2, and the number with twenty digits must not overflow into a valid one. The
// binary line is given its length 3, because the zero byte would end it early. Overlong lines
// count as bad but must not disturb the lines after them.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, BeschaedigteDatei,
    ::testing::Values(
        Beschaedigt{"heil", gut(), {}},
        Beschaedigt{"nur_LF", [] {
                      std::string g = gut(), a;
                      for (char c : g)
                        if (c != '\r') a += c;
                      return a;
                    }(), {}},
        Beschaedigt{"leer", "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                 22, 23, 24, 25, 26, 27, 28}},
        Beschaedigt{"zu_kurz", gut().substr(0, gut().find("HINTERG")), {17, 18, 19, 20, 21, 22, 23, 24,
                                                                        25, 26, 27, 28}},
        Beschaedigt{"keine_zahl", zeile_ersetzen(9, "tausend"), {9}},
        Beschaedigt{"zahl_mit_rest", zeile_ersetzen(4, " 2x "), {4}},
        Beschaedigt{"riesige_zahl", zeile_ersetzen(5, " 99999999999999999999999 "), {5}},
        Beschaedigt{"ausser_bereich", zeile_ersetzen(11, " 40 "), {11}},
        Beschaedigt{"flag_ausser_bereich", zeile_ersetzen(13, " 7 "), {13}},
        Beschaedigt{"farbe_negativ", zeile_ersetzen(21, "-5 "), {21}},
        Beschaedigt{"binaer", zeile_ersetzen(6, std::string("\x01\x00\xFF", 3)), {6}},
        Beschaedigt{"zehn_mb_zeile", zeile_ersetzen(1, std::string(10 << 20, 'A')), {1}},
        Beschaedigt{"lange_textzeile", zeile_ersetzen(18, std::string(5000, 'B')), {18}}),
    [](const auto& fall) { return std::string(fall.param.name); });

TEST(Optionen, NamenDerenBytesWieUtf8AussehenBleibenWindows1252) {
  // Each alone in its file: "\xD6\x96", "\xDF\xAB" and "\xC3\xBC" are also
  // well-formed UTF-8, which must not change how the file is read.
  for (const char* name : {"Ö–Team", "Straß«Club", "Ã¼ber"}) {
    SimSpiel t;
    Spielstand s;
    standardoptionen(s);
    s.spielername[2] = T(name);
    ASSERT_TRUE(optionen_schreiben(s, t.fs));
    Spielstand g;
    EXPECT_TRUE(optionen_lesen(g, t.fs).empty()) << name;
    EXPECT_EQ(sim::u(g.spielername[2]), name);
  }
}

TEST(Optionen, Utf8DateiEinesEditorsWirdVerstanden) {
  SimSpiel t;
  // The three bytes in front are the UTF-8 byte order mark. They stand directly before the first
  // name, so the comparison below also fails if they are taken for part of it.
  std::string text = "\xEF\xBB\xBF" + utf8(gut());
  text.replace(text.find("Spieler"), 7, "Jürgen");
  t.datei("zauber.opt", text);
  Spielstand g;
  optionen_lesen(g, t.fs);
  EXPECT_EQ(g.spielername[1], T("Jürgen"));
  EXPECT_TRUE(t.fs.meldungen.empty());
}

TEST(Optionen, SchreibgeschuetztesVerzeichnisMeldetUndLaesstAlteDatei) {
  NUR_POSIX("die Rechte eines Ordners");
#ifndef _WIN32
  if (::geteuid() == 0) GTEST_SKIP() << "als root greift kein Schreibschutz";
#endif
  SimSpiel t;
  t.datei("zauber.opt", "alt");
  ::chmod(".", 0555);
  Spielstand s = beispiel();
  // The file itself may still be written; it is the folder that admits no new file, and "alt"
  // survives. The rights are given back before the checks, since a failed ASSERT leaves the test
  // at once.
  EXPECT_FALSE(optionen_schreiben(s, t.fs));
  ::chmod(".", 0755);
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(t.fs.meldungen[0].titel, "Fehler Nr. 5");
  EXPECT_EQ(t.lesen("zauber.opt"), "alt");
}

TEST(Optionen, ZielIstVerzeichnisMeldetFehlerNr5) {
  SimSpiel t;
  std::filesystem::create_directory("zauber.opt");
  Spielstand s = beispiel();
  EXPECT_FALSE(optionen_schreiben(s, t.fs));
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(t.fs.meldungen[0].titel, "Fehler Nr. 5");
  EXPECT_FALSE(std::filesystem::exists("zauber.opt.neu")) << "keine halbe Datei bleibt liegen";
  Spielstand g;
  optionen_lesen(g, t.fs);
  // The second message comes from reading; the first, from the failed saving, is still in the
  // list.
  EXPECT_EQ(t.fs.meldungen.size(), 2u) << "ein Verzeichnis statt der Datei wird gemeldet";
}

TEST(Optionen, SichernNebenFremdemUndDurchEinenVerweis) {
  struct Fall {
    const char* was;
    std::function<void(SimSpiel&)> anlegen;
    const char* datei;  // holds the settings afterwards
  };
  // A folder already occupies the name zauber.opt.neu in the first case, and saving has to succeed
  // all the same. In the second the settings must arrive in the file the link points to.
  const Fall faelle[] = {
      {"Ordner zauber.opt.neu", [](SimSpiel&) { std::filesystem::create_directory("zauber.opt.neu"); }, "zauber.opt"},
      {"Verweis",
       [](SimSpiel& t) {
         std::filesystem::create_directory("eigen");
         t.datei("eigen/meine.opt", "alt");
         std::filesystem::create_symlink("eigen/meine.opt", "zauber.opt");
       },
       "eigen/meine.opt"},
  };
  for (const auto& f : faelle) {
    // Leaves out this one case where links cannot be tested; the first case still runs.
    if (std::string(f.was) == "Verweis" && sim::nur_posix_fall(f.was)) continue;
    SimSpiel t;
    f.anlegen(t);
    // Noted before saving, because putting a new file in the place of the link would leave the
    // settings readable but the link gone.
    const bool verweis = std::filesystem::is_symlink("zauber.opt");
    Spielstand s = beispiel();
    EXPECT_TRUE(optionen_schreiben(s, t.fs)) << f.was;
    EXPECT_TRUE(t.fs.meldungen.empty()) << f.was;
    EXPECT_EQ(t.lesen(f.datei), optionen_text(s)) << f.was;
    EXPECT_EQ(std::filesystem::is_symlink("zauber.opt"), verweis) << f.was << ": ein Verweis bleibt einer";
  }
}

TEST(Optionen, PipeStattDateiGibtStandardwerteOhneZuWarten) {
  NUR_POSIX("eine Pipe im Ordner");
  SimSpiel t;
  // Opening a pipe for reading normally waits until someone writes to it, so the kind of file has
  // to be checked first or the start of the game would hang.
  sim::Fifo rohr("zauber.opt");
  Spielstand s = beispiel();
  // Neither the default nor a value from a file: 1000 afterwards proves that the defaults were
  // really set and the old state not just left alone.
  s.vokalpreis = 777;
  optionen_lesen(s, t.fs);
  EXPECT_FALSE(rohr.gewartet());
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(u(t.fs.meldungen[0].text).find("Keine gewöhnliche Datei (etwa eine Pipe oder ein Gerät) (zauber.opt)"), 0u);
  EXPECT_EQ(s.vokalpreis, 1000) << "Standardwert";
}
