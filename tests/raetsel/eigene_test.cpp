// The player's own puzzles: the editor's checks, the source files they live
// in, and how the puzzle choice plays them.
#include "raetsel/eigene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/raetselwahl.h"
#include "game/text.h"
#include "hilfe/anzeige.h"
#include "raetsel/pruefer.h"
#include "raetsel/setzen.h"
#include "sim/raetseldateien.h"
#include "sim/sim_fenstersystem.h"
#include "spiel.h"

using namespace zauber;
using namespace zauber::raetsel;
using namespace zauber::sim;

namespace {

// The path starts at the data directory that the build passes in as ZAUBER_DATEN, so the tests
// spell-check against their own small word list wherever they are started.
std::string woerterbuch() { return std::string(ZAUBER_DATEN) + "/../tests/tools/raetsel/testwoerter"; }

// The expected messages depend on these lists. The first supplies the known categories, the third
// the shipped phrases that near-duplicates are measured against: "GOLD IM MUND" is contained in
// one of them, and "KAFFEE KANNE" has the letters of the other. Changing an entry here means going
// through the table of cases below.
Pruefer pruefer() {
  return Pruefer({"SPRICHWORT", "IM GARTEN"}, {"OMA"}, {cp1252("MORGENSTUND HAT GOLD IM MUND"), cp1252("KAFFEEKANNE")},
                 woerterbuch());
}

// Reduces messages to their text so that a failed expectation can print what the checker really
// said.
std::vector<std::string> texte(const std::vector<raetsel::Meldung>& m) {
  std::vector<std::string> aus;
  for (const auto& x : m) aus.push_back(x.text);
  return aus;
}

// Level, field and text piece must all match in one and the same message. A right text at the
// wrong level, or beside the wrong field, does not count.
bool enthaelt(const std::vector<raetsel::Meldung>& m, raetsel::Stufe s, raetsel::Feld f, const std::string& stueck) {
  return std::any_of(m.begin(), m.end(),
                     [&](const raetsel::Meldung& x) { return x.stufe == s && x.feld == f && x.text.find(stueck) != std::string::npos; });
}

}  // namespace

// The board as stored, and what the checker says beside it: the same rules
// the tool compiles with.
TEST(EigenePruefung, TafelUndMeldungenJeSatz) {
  // One row of the table. Where `meldung` is empty, `stufe` and `feld` are not looked at, because
  // the test then demands that there are no messages at all.
  struct Fall {
    std::string kategorie, satz;
    std::array<std::string, 4> tafel;  // empty when the phrase cannot be laid out
    raetsel::Stufe stufe;
    raetsel::Feld feld;
    std::string meldung;  // a piece of one message; empty: none at all
  };
  // The expected rows show the layout rules. A row has 12 cells and text is centred, with an odd
  // spare cell going to the right: "HAUS IM" has 7 characters, leaving 2 blanks before and 3
  // after. A hyphen may end a row, as in "NORDRHEIN-", while "STRASSENGARTEN" with its 14
  // characters fits in no row and gives an error instead of a board.
  const std::vector<Fall> faelle = {
      {"IM GARTEN", "HAUS IM GARTEN", {"", "  HAUS IM   ", "   GARTEN   ", ""}, raetsel::Stufe::Hinweis,
       raetsel::Feld::satz, ""},
      {"IM GARTEN", "OMA UND OPA AUA", {"", "  OMA UND   ", "  OPA AUA   ", ""}, raetsel::Stufe::Hinweis,
       raetsel::Feld::satz, "Weniger als 5 verschiedene Konsonanten"},
      {"IM GARTEN", "GUT GELAUFEN IM STRASSENGARTEN", {}, raetsel::Stufe::Fehler, raetsel::Feld::satz, "„STRASSENGARTEN“ hat 14 Zeichen"},
      {"IM GARTEN", "NORDRHEIN-WESTFALEN LIEGT IM WESTEN", {" NORDRHEIN- ", " WESTFALEN  ", "  LIEGT IM  ", "   WESTEN   "},
       raetsel::Stufe::Warnung, raetsel::Feld::satz, "Nicht im Wörterbuch: „NORDRHEIN“, „WESTFALEN“"},
      {"IM GARTEN", "NORDRHEIN-WESTFALEN LIEGT IM GARTEN DES WESTENS", {}, raetsel::Stufe::Fehler, raetsel::Feld::satz,
       "passt nicht auf die Tafel"},
      {"SPRICHWORT", "Haus", {}, raetsel::Stufe::Fehler, raetsel::Feld::satz, "Kleinbuchstaben"},
      {"SPRICHWORT", "ZWEI & DREI", {}, raetsel::Stufe::Fehler, raetsel::Feld::satz, "Satzzeichen „&“"},
      {"sprichwort", "HAUS IM GARTEN", {}, raetsel::Stufe::Fehler, raetsel::Feld::kategorie, "Großbuchstaben"},
      {"KÜCHE", "HAUS IM GARTEN", {"", "  HAUS IM   ", "   GARTEN   ", ""}, raetsel::Stufe::Warnung, raetsel::Feld::kategorie,
       "nicht unter den bekannten Kategorien"},
      {"SPRICHWORT", "HAUS IM GRATEN", {"", "  HAUS IM   ", "   GRATEN   ", ""}, raetsel::Stufe::Warnung, raetsel::Feld::satz,
       "Nicht im Wörterbuch: „GRATEN“"},
      {"SPRICHWORT", "GOLD IM MUND", {"", "GOLD IM MUND", "", ""}, raetsel::Stufe::Warnung, raetsel::Feld::satz,
       "steckt ganz in „MORGENSTUND HAT GOLD IM MUND“"},
      {"SPRICHWORT", "KAFFEE KANNE", {"", "KAFFEE KANNE", "", ""}, raetsel::Stufe::Warnung, raetsel::Feld::satz,
       "hat dieselben Buchstaben wie „KAFFEEKANNE“ (mitgeliefert)"},
      {"SPRICHWORT", "OMA", {"", "    OMA     ", "", ""}, raetsel::Stufe::Hinweis, raetsel::Feld::satz, "Nur als Bonusrätsel brauchbar"},
  };
  auto p = pruefer();
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.satz);
    auto v = p.raetsel({f.kategorie, f.satz}, {});
    // Looking at the two middle rows is enough to tell that no board is expected, since each
    // phrase in the table that can be laid out uses at least one of them. A new case must keep to
    // that.
    if (f.tafel[1].empty() && f.tafel[2].empty()) {
      EXPECT_FALSE(v.tafel);
    } else {
      // This has to be an ASSERT, because the next line dereferences the optional board.
      ASSERT_TRUE(v.tafel);
      // The board holds cp1252 text and is converted before the comparison. An empty expected row
      // is shorthand for 12 blanks.
      for (int i = 0; i < 4; ++i) EXPECT_EQ(utf8((*v.tafel)[i]), f.tafel[i].empty() ? std::string(12, ' ') : f.tafel[i]);
    }
    // Built without hunspell (Windows), the spelling rows have nothing to say.
    const bool rechtschreibung = f.meldung.starts_with("Nicht im Wörterbuch");
    // Skips only the message check. The board of a spelling row has already been compared above,
    // so that part is tested without hunspell too.
    if (rechtschreibung && !p.ohne_rechtschreibung().empty()) continue;
    if (f.meldung.empty()) {
      EXPECT_TRUE(v.meldungen.empty()) << ::testing::PrintToString(texte(v.meldungen));
    } else {
      EXPECT_TRUE(enthaelt(v.meldungen, f.stufe, f.feld, f.meldung)) << ::testing::PrintToString(texte(v.meldungen));
    }
  }
}

// An unknown category is a warning that carries its alternatives along. They come back in
// alphabetical order, although the checker was given "SPRICHWORT" first. The phrase fills two
// rows, so it serves as a round puzzle but not as a bonus puzzle, which has to fit on one.
TEST(EigenePruefung, UnbekannteKategorieBietetDieBekanntenAn) {
  auto p = pruefer();
  auto v = p.raetsel({"KÜCHE", "HAUS IM GARTEN"}, {});
  auto m = std::find_if(v.meldungen.begin(), v.meldungen.end(), [](const raetsel::Meldung& x) { return x.feld == raetsel::Feld::kategorie; });
  ASSERT_NE(m, v.meldungen.end());
  EXPECT_EQ(m->auswahl, (std::vector<std::string>{"IM GARTEN", "SPRICHWORT"}));
  EXPECT_TRUE(v.fehlerfrei()) << "eine eigene Kategorie ist erlaubt";
  EXPECT_TRUE(v.runde);
  EXPECT_FALSE(v.bonus);
}

// The same phrase again is an error and blocks the puzzle. "KAFFEE-KANNE" differs from
// "KAFFEEKANNE" only by the hyphen, so the letters are equal and it gets a warning, which leaves
// the puzzle free of errors.
TEST(EigenePruefung, DoppeltUndFastDoppeltGegenDieEigenenAnderen) {
  auto p = pruefer();
  std::vector<EigenesRaetsel> andere{{"SPRICHWORT", "KAFFEEKANNE AUS GLAS"}};
  auto gleich = p.raetsel({"SPRICHWORT", "KAFFEEKANNE AUS GLAS"}, andere);
  EXPECT_TRUE(enthaelt(gleich.meldungen, raetsel::Stufe::Fehler, raetsel::Feld::satz, "Doppelt"));
  auto fast = p.raetsel({"SPRICHWORT", "KAFFEE-KANNE AUS GLAS"}, andere);
  EXPECT_TRUE(enthaelt(fast.meldungen, raetsel::Stufe::Warnung, raetsel::Feld::satz, "dieselben Buchstaben"));
  EXPECT_TRUE(fast.fehlerfrei());
  // The puzzle being changed is not among the others: no finding about itself.
  EXPECT_TRUE(p.raetsel(andere[0], {}).fehlerfrei());
}

TEST(EigenePruefung, KreuzwortMeldungenStehenBeimWort) {
  auto p = pruefer();
  // The two numbers of a word are row and column, counted from 1; the first two words run across,
  // the last two down. LAMPE covers columns 2 to 6 of row 2. BAHN goes down column 3 from row 1
  // and shares its A with LAMPE and its H with OHR. TEE goes down column 6 and meets the final E
  // of LAMPE.
  EigenesKreuzwort gut{{EigenesWort{"LAMPE", "Leuchte", 2, 2}, {"OHR", "Hörorgan", 3, 2}, {"BAHN", "Zug fährt", 1, 3},
                        {"TEE", "Heißgetränk", 1, 6}}};
  auto v = p.kreuzwort(gut);
  ASSERT_TRUE(v.tafel) << ::testing::PrintToString(texte(v.meldungen));
  EXPECT_TRUE(v.fehlerfrei());
  EXPECT_EQ(utf8((*v.tafel)[1]), " LAMPE      ");

  // Each variation below starts from a copy of the good crossword and changes one thing, so the
  // message can be tied to that word.
  auto ende = gut;
  // From column 2 of row 3, LEGENDE puts an E where BAHN has its H and an N where TEE has an E, so
  // the crossings no longer agree.
  ende.wort[1].wort = "LEGENDE";
  auto e = p.kreuzwort(ende);
  EXPECT_FALSE(e.tafel);
  auto m = std::find_if(e.meldungen.begin(), e.meldungen.end(),
                        [](const raetsel::Meldung& x) { return x.text.find("ENDE") != std::string::npos; });
  ASSERT_NE(m, e.meldungen.end());
  EXPECT_EQ(m->feld, raetsel::Feld::wort);
  // Messages count the words from 1 while the array counts from 0: index 1 is reported as word 2,
  // and the clue changed at index 3 further down as word 4.
  EXPECT_EQ(m->wort, 2);

  auto lang = gut;
  lang.wort[3].hinweis = "Ein sehr langer Hinweis";
  auto h = p.kreuzwort(lang);
  ASSERT_FALSE(h.meldungen.empty());
  EXPECT_EQ(h.meldungen[0].feld, raetsel::Feld::hinweis);
  EXPECT_EQ(h.meldungen[0].wort, 4);

  auto weit = gut;
  // LAMPE ends in column 6 and OHR in column 4, so a word going down column 7 meets neither of
  // them.
  weit.wort[2].spalte = 7;  // down word no longer crosses
  auto w = p.kreuzwort(weit);
  EXPECT_TRUE(enthaelt(w.meldungen, raetsel::Stufe::Fehler, raetsel::Feld::wort, "Wort 3 „BAHN“ kreuzt kein waagerechtes Wort"));
}

// A hand-edited file: the good lines are puzzles, every bad one is shown
// with its line number, and saving writes them back as they were.
TEST(EigeneDatei, BeschaedigteZeilenBleibenBeimSpeichern) {
  const std::string datei =
      "# meine Rätsel\n"
      "SPRICHWORT | HAUS IM GARTEN\n"
      "KAPUTT OHNE STRICH\n"
      "\n"
      "TIERE | Kleiner Hund\n"
      "IM GARTEN | GROSSE WIESE\r\n";
  EigeneRaetsel r;
  r.lesen(datei);
  ASSERT_EQ(r.eintraege().size(), 2u);
  EXPECT_EQ(r.eintraege()[1].satz, "GROSSE WIESE");
  ASSERT_EQ(r.fehlstellen().size(), 2u);
  EXPECT_EQ(r.fehlstellen()[0].zeile, 3);
  EXPECT_EQ(r.fehlstellen()[1].zeile, 5);
  EXPECT_EQ(r.fehlstellen()[1].text[0], "TIERE | Kleiner Hund");
  EXPECT_NE(r.fehlstellen()[1].meldungen.at(0).text.find("Kleinbuchstaben"), std::string::npos);

  // Deleting takes out the line of that entry alone, and adding appends at the end. The comment,
  // the blank line and both bad lines keep their places, and the CRLF of the last line is written
  // back as a plain LF.
  r.loeschen(0);
  r.hinzufuegen({"TIERE", "KLEINER HUND"});
  EXPECT_EQ(r.inhalt(),
            "# meine Rätsel\n"
            "KAPUTT OHNE STRICH\n"
            "\n"
            "TIERE | Kleiner Hund\n"
            "IM GARTEN | GROSSE WIESE\n"
            "TIERE | KLEINER HUND\n");
  // Discarding a bad line is the explicit way to get rid of it. Index 1 is "TIERE | Kleiner Hund",
  // so after reading the result again only the line without a separator is left as bad.
  r.fehlstelle_verwerfen(1);
  EigeneRaetsel wieder;
  wieder.lesen(r.inhalt());
  EXPECT_EQ(wieder.eintraege().size(), 2u);
  ASSERT_EQ(wieder.fehlstellen().size(), 1u);
  EXPECT_EQ(wieder.fehlstellen()[0].text[0], "KAPUTT OHNE STRICH");
}

TEST(EigeneDatei, KreuzworteMitKaputtemBlockDazwischen) {
  // Blank lines separate the crosswords, while a comment inside a block does not split it. The
  // order of the numbers depends on the direction: after W comes row then column, after S column
  // then row. "S 3 1 BAHN" therefore goes down column 3 from row 1.
  const std::string datei =
      "W 2 2 LAMPE | Leuchte\n"
      "W 3 2 OHR | Hörorgan\n"
      "S 3 1 BAHN | Zug fährt\n"
      "S 6 1 TEE | Heißgetränk\n"
      "\n"
      "W 2 2 LAMPE | Leuchte\n"
      "S 3 1 BAHN | Zug fährt\n"
      "\n"
      "W 1 1 HAUS | Gebäude\n"
      "W 3 1 BAD | Waschraum\n"
      "# der Kommentar bleibt\n"
      "S 1 1 HOB | Erhob\n"
      "S 3 1 UND | Bindewort\n";
  EigeneKreuzworte k;
  k.lesen(datei);
  ASSERT_EQ(k.fehlstellen().size(), 1u);
  EXPECT_EQ(k.fehlstellen()[0].zeile, 6);
  EXPECT_EQ(k.fehlstellen()[0].text.size(), 2u);
  ASSERT_EQ(k.eintraege().size(), 2u) << ::testing::PrintToString(texte(k.fehlstellen()[0].meldungen));
  EXPECT_EQ(k.eintraege()[1].wort[3].wort, "UND");
  // The last word was written as "S 3 1 UND", which confirms that the first number after S is the
  // column.
  EXPECT_EQ(k.eintraege()[1].wort[3].spalte, 3);
  EXPECT_EQ(k.saetze().size(), 2u);

  // Without the first crossword the bad block still stands apart from the next.
  k.loeschen(0);
  EigeneKreuzworte wieder;
  // Reading the written text again shows whether the blank line between the blocks survived. If it
  // were lost, the two bad lines would run into the following crossword and spoil that as well.
  wieder.lesen(k.inhalt());
  EXPECT_EQ(wieder.eintraege().size(), 1u);
  ASSERT_EQ(wieder.fehlstellen().size(), 1u);
  EXPECT_EQ(wieder.fehlstellen()[0].text, k.fehlstellen()[0].text);
  EXPECT_NE(k.inhalt().find("# der Kommentar bleibt\n"), std::string::npos);
}

TEST(EigeneDatei, SpeichernUndModusImSpielordner) {
  SimSpiel t;
  std::string fehler;
  EigeneRaetsel r;
  ASSERT_TRUE(eigene_laden(eigene_raetsel_datei, r, fehler)) << "eine fehlende Datei ist leer";
  EXPECT_TRUE(r.eintraege().empty());
  r.hinzufuegen({"TIERE", "KLEINER HUND"});
  ASSERT_TRUE(eigene_speichern(eigene_raetsel_datei, r.inhalt(), fehler)) << fehler;
  EXPECT_EQ(t.lesen(eigene_raetsel_datei), "TIERE | KLEINER HUND\n");

  // With no mode written yet, the setting reads as `mitspielen`.
  EXPECT_EQ(eigenmodus_lesen(), Eigenmodus::mitspielen);
  ASSERT_TRUE(eigenmodus_schreiben(Eigenmodus::nur_eigene, fehler));
  EXPECT_EQ(eigenmodus_lesen(), Eigenmodus::nur_eigene);
  EXPECT_EQ(t.lesen("zusatz.opt"), "EigeneRaetsel=nur\r\n");
  // The setting now occurs twice, once with blanks around the equals sign and a bare LF. Reading
  // accepts that form, and the next write must leave a single line for the setting without
  // touching the other option.
  t.datei("zusatz.opt", "Hinweiszeile=0\r\nEigeneRaetsel = nur\nEigeneRaetsel=nur\r\n");
  EXPECT_EQ(eigenmodus_lesen(), Eigenmodus::nur_eigene);
  ASSERT_TRUE(eigenmodus_schreiben(Eigenmodus::mitspielen, fehler));
  EXPECT_EQ(t.lesen("zusatz.opt"), "Hinweiszeile=0\r\nEigeneRaetsel=mitspielen\r\n") << "die Hinweiszeile bleibt";
  // Reads the other option through its own reader, so the file has to remain usable for both.
  EXPECT_EQ(anzeige_lesen().hinweiszeile, false);
}

// The number is worked out from the text alone, so it stays the same from one start to the next.
// Own numbers lie between -32767 and -1, which lets the sign tell own puzzles from shipped ones.
TEST(EigeneNummer, FestUndAusserhalbDerDateinummern) {
  auto a = eigene_nummer(cp1252("HAUS IM GARTEN"));
  EXPECT_EQ(a, eigene_nummer(cp1252("HAUS IM GARTEN")));
  EXPECT_NE(a, eigene_nummer(cp1252("HAUS IM GARTE")));
  std::set<std::int16_t> gesehen;
  for (int i = 0; i < 2000; ++i) {
    auto n = eigene_nummer("SATZ " + std::to_string(i));
    EXPECT_LT(n, 0);
    EXPECT_GE(n, -32767);
    gesehen.insert(n);
  }
  // Different phrases may share a number. Spreading 2000 phrases evenly over 32767 numbers would
  // give about 1940 different ones, so the limit of 1900 tolerates normal collisions but not
  // clumping.
  EXPECT_GT(gesehen.size(), 1900u);
}

namespace {

// Turns a counter into two letters, since the phrases should consist of capitals: 0 gives AA, 25
// gives AZ and 26 gives BA. It stays within A to Z up to 675.
std::string buchstaben(int i) { return std::string{static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)}; }

// Own sources with `runde` two-line round puzzles, `bonus` one-liners and `kreuz` crosswords.
void eigene_schreiben(SimSpiel& t, int runde, int bonus, int kreuz, int ab = 0) {
  // "GROSSE WIESE AA" has 13 letters and needs two rows, so it can only be a round puzzle, while
  // "KLEIN AA" has 7 and fits on one. The crosswords differ only in the last letter of TEA, TEB
  // and so on. That letter is in row 3, column 6, where no other word crosses, so the grid stays
  // valid. The counter there must stay below 26.
  std::string normal, k;
  for (int i = ab; i < ab + runde; ++i) normal += "EIGENE | GROSSE WIESE " + buchstaben(i) + "\n";
  for (int i = ab; i < ab + bonus; ++i) normal += "EIGENE | KLEIN " + buchstaben(i) + "\n";
  for (int i = ab; i < ab + kreuz; ++i)
    k += "W 2 2 LAMPE | Leuchte\nW 3 2 OHR | Hörorgan\nS 3 1 BAHN | Zug fährt\nS 6 1 TE" + std::string(1, static_cast<char>('A' + i)) +
         " | Kürzel\n\n";
  t.datei(eigene_raetsel_datei, normal);
  t.datei(eigene_kreuzwort_datei, k);
}

// `t` has to be declared before `s`, which refers into its game. The twelve shipped crosswords all
// start with "WORT", so a test can recognise one by its first word.
struct EigeneWahl : ::testing::Test {
  SimSpiel t;
  Spielstand& s = t.spiel->s;
  void SetUp() override {
    s.datei_normal = "WOERTER3.dat";
    s.datei_superspiel = "SUPERSP3.DAT";
    normaldatei("WOERTER3.dat", mischung(40, 30));
    superdatei("SUPERSP3.DAT", std::vector<Superspielraetsel>(12, kreuz("WORT")));
  }
  // Puts the phrase together again from the four board rows of a puzzle. The rows are numbered
  // from 1, the array from 0. Numbers 1 to 3 are the rounds and 5 is the bonus puzzle.
  std::string slot(int nr) {
    std::array<std::string, 4> z;
    for (int l = 1; l <= 4; ++l) z[l - 1] = puzzlezeile(s, l, nr);
    return satz_aus_zeilen(z);
  }
  EigeneRaetsel r;
  EigeneKreuzworte k;
  // "Nur eigene Rätsel", and the own files as the window would read them.
  void nur_eigene() {
    // The own files must be written before this is called, because it loads them into `r` and `k`.
    // A failed ASSERT in here leaves only this helper; the calling test goes on.
    std::string fehler;
    ASSERT_TRUE(eigenmodus_schreiben(Eigenmodus::nur_eigene, fehler));
    ASSERT_TRUE(eigene_laden(eigene_raetsel_datei, r, fehler));
    ASSERT_TRUE(eigene_laden(eigene_kreuzwort_datei, k, fehler));
  }
  void spielen() {
    ASSERT_TRUE(raetsel_auswaehlen(*t.spiel)) << (t.fs.meldungen.empty() ? "" : u(t.fs.meldungen[0].text));
  }
};

}  // namespace

TEST_F(EigeneWahl, NurEigeneSpieltNurEigeneUndWiederholtNichtsAusDerListe) {
  eigene_schreiben(t, 25, 25, 12);
  nur_eigene();
  // Nothing is missing from 23 round puzzles, 21 bonus puzzles and 11 crosswords upwards: the 20
  // remembered puzzles plus three new rounds or one bonus, and the 10 remembered crosswords plus
  // one.
  EXPECT_EQ(eigene_fehlen(r, k), "");
  std::map<std::int16_t, std::string> eigen;
  for (const auto& [nr, x] : r.saetze()) eigen[nr] = satz_aus_zeilen(x.zeile);
  std::set<std::int16_t> eigene_kreuz;
  for (const auto& [nr, x] : k.saetze()) eigene_kreuz.insert(nr);

  std::vector<std::array<std::int16_t, 5>> spiele;
  for (int g = 0; g < 15; ++g) {
    spielen();
    auto l = geraten_lesen();
    // Entries 1 to 4 are the puzzles of the latest game, the fourth being the bonus puzzle, and
    // entry 21 is its crossword.
    spiele.push_back({l[21], l[1], l[2], l[3], l[4]});
    for (int j = 1; j <= 4; ++j) {
      ASSERT_TRUE(eigen.count(l[j])) << "Spiel " << g << ": Nummer " << l[j];
      // The fourth entry of the list belongs to board number 5, so the index has to be translated
      // for the bonus puzzle.
      EXPECT_EQ(slot(j == 4 ? 5 : j), eigen[l[j]]);
    }
    EXPECT_TRUE(eigene_kreuz.count(l[21]));
    EXPECT_EQ(s.umschreibung[1], "EIGENE      ");
  }
  // The last five games fill the list of 20, the last ten its 10 crosswords.
  for (std::size_t g = 0; g < spiele.size(); ++g)
    for (std::size_t h = g + 1; h < spiele.size(); ++h) {
      // Compares across positions, so a puzzle may not come back in another round either. Five
      // games of four puzzles fill the list, hence the distance of up to 5. Beyond that repeats
      // are allowed and needed: 15 games take 45 round puzzles out of 25.
      for (int j = 1; j <= 4; ++j)
        for (int i = 1; i <= 4 && h - g <= 5; ++i) EXPECT_NE(spiele[g][j], spiele[h][i]) << g << " " << h;
      if (h - g <= 10) {
        EXPECT_NE(spiele[g][0], spiele[h][0]) << g << " " << h;
      }
    }
}

// Three own puzzles and one crossword: the next game plays them all, the one
// after fills in from the shipped ones instead of repeating them.
TEST_F(EigeneWahl, DreiEigeneUndEinKreuzwortKommenImNaechstenSpiel) {
  eigene_schreiben(t, 3, 0, 1);
  nur_eigene();
  EXPECT_EQ(eigene_fehlen(r, k),
            "Für „Nur eigene Rätsel“ fehlen noch 20 Rundenrätsel (mindestens 11 Zeichen), 21 Bonusrätsel (auf einer "
            "Zeile) und 10 Kreuzworträtsel. Bis dahin füllt das Spiel mit mitgelieferten Rätseln auf; die eigenen "
            "kommen zuerst.");

  spielen();
  // A set, because which of the three puzzles lands in which round is left open.
  std::set<std::string> runden{slot(1), slot(2), slot(3)};
  EXPECT_EQ(runden, (std::set<std::string>{"GROSSE WIESE AA", "GROSSE WIESE AB", "GROSSE WIESE AC"}));
  EXPECT_EQ(s.superspiel_wort[4], "TEA");
  auto l = geraten_lesen();
  EXPECT_GT(l[4], 0) << "das Bonusrätsel kommt aus der mitgelieferten Datei";

  spielen();
  EXPECT_EQ(slot(1).find("WIESE"), std::string::npos);
  EXPECT_EQ(s.superspiel_wort[1], "WORT");
  EXPECT_TRUE(t.fs.meldungen.empty());
}

// "geraten.sav" names puzzles, not places in a list: deleting one own puzzle
// and adding others leaves the numbers of the rest, and of the shipped ones.
TEST_F(EigeneWahl, HinzufuegenUndLoeschenLaesstGeratenSavGueltig) {
  eigene_schreiben(t, 6, 2, 2);
  nur_eigene();
  spielen();
  auto vorher = geraten_lesen();
  std::string fehler;
  std::map<std::int16_t, std::string> nummern;
  for (const auto& [nr, x] : r.saetze()) nummern[nr] = satz_aus_zeilen(x.zeile);
  // Delete the first puzzle that was not played, so every later one would move up in a list.
  const std::set<std::int16_t> gespielt{vorher[1], vorher[2], vorher[3], vorher[4]};
  // At most four of the eight entries were played, so the loop stops at index 4 at the latest. The
  // number is computed from the cp1252 text, just as it is for the list.
  int weg = 0;
  while (gespielt.count(eigene_nummer(cp1252(r.eintraege()[static_cast<std::size_t>(weg)].satz)))) ++weg;
  r.loeschen(weg);
  r.hinzufuegen({"NEU", "GANZ NEUE WIESE"});
  ASSERT_TRUE(eigene_speichern(eigene_raetsel_datei, r.inhalt(), fehler));
  EigeneRaetsel danach;
  ASSERT_TRUE(eigene_laden(eigene_raetsel_datei, danach, fehler));
  int gleich = 0;
  for (const auto& [nr, x] : danach.saetze())
    if (nummern.count(nr)) {
      EXPECT_EQ(nummern[nr], satz_aus_zeilen(x.zeile)) << nr;
      ++gleich;
    }
  // Eight puzzles were written and one of them was deleted; the new one has no old number to
  // match, so seven are left.
  EXPECT_EQ(gleich, 7);

  spielen();
  auto jetzt = geraten_lesen();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(jetzt[i + 4], vorher[i]) << "die Liste rückt weiter";
  // Three of the six own round puzzles were played and one of the others was deleted. The two
  // remaining and the new one make exactly the three this game needs.
  for (int j = 1; j <= 3; ++j) {
    EXPECT_LT(jetzt[j], 0) << "eigene Rundenrätsel gibt es noch genug";
    for (int i = 1; i <= 4; ++i) EXPECT_NE(jetzt[j], vorher[i]) << "zuletzt gespielte bleiben gemieden";
  }
}

// "Mitspielen": a host's three puzzles among 70 shipped ones still come up,
// one a game, in any round, while the recent list does not hold them; the
// own crossword comes first as well, until it is among the last ten.
TEST_F(EigeneWahl, MitspielenBringtJedesSpielEinEigenesSolangeEinsFreiIst) {
  eigene_schreiben(t, 3, 0, 1);
  std::set<int> runden_mit_eigenem;
  std::set<std::string> eigene_gesehen;
  for (int g = 0; g < 7; ++g) {
    spielen();
    auto l = geraten_lesen();
    int eigene = 0;
    // None of the three own puzzles fits on one row, so they can only turn up in rounds 1 to 3,
    // where the list index and the board number are the same.
    for (int j = 1; j <= 4; ++j)
      if (l[j] < 0) {
        ++eigene;
        runden_mit_eigenem.insert(j);
        eigene_gesehen.insert(slot(j));
      }
    // Five games fill the list of 20: games four to six find none free.
    EXPECT_EQ(eigene, g < 3 || g == 6 ? 1 : 0) << "Spiel " << g;
    EXPECT_EQ(l[21] < 0, g == 0) << "Spiel " << g;
  }
  EXPECT_EQ(eigene_gesehen, (std::set<std::string>{"GROSSE WIESE AA", "GROSSE WIESE AB", "GROSSE WIESE AC"}));
  EXPECT_GT(runden_mit_eigenem.size(), 1u) << "nicht immer die erste Runde";
  EXPECT_TRUE(t.fs.meldungen.empty());
}
