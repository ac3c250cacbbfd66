// The files the game reads: exact bytes, the checks of stored records, and
// the commands end to end on a small folder of sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/raetselsatz.h"
#include "game/text.h"
#include "raetsel/befehle.h"
#include "raetsel/kreuzwort.h"
#include "raetsel/normal.h"
#include "ordner.h"

using namespace zauber;
using namespace zauber::raetsel;
using namespace zauber::raetsel::test;
namespace fs = std::filesystem;

namespace {

// Reads in binary mode, as the records hold number bytes and single-byte umlauts that must arrive
// unchanged. A file that cannot be opened gives an empty string, so the size checks fail instead
// of the read.
std::string lesen(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  std::ostringstream s;
  s << ein.rdbuf();
  return s.str();
}

bool enthaelt(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

// 24 round puzzles (two of them also one-liners) and 24 one-line bonus
// puzzles: just enough for the game's choice.
std::string normale_quelle() {
  std::string s = "# Beispiel\nSPRICHWORT | MORGENSTUND HAT GOLD IM MUND\nGEOGRAFIE | NORDRHEIN-WESTFALEN\n"
                  "IM HAUSHALT | KAFFEEKANNE\nTIER | EICHHÖRNCHEN\n";
  const char* woerter[] = {"APFEL", "BIRNE", "KIRSCHE", "PFLAUME", "MELONE", "ZITRONE", "ORANGE", "MANGO",
                           "FEIGE", "DATTEL", "TRAUBE", "BANANE", "QUITTE", "LIMETTE", "BEERE", "NUSS",
                           "KIWI", "PAPAYA", "ANANAS", "KOKOS", "MISPEL", "OLIVE"};
  // A single fruit is a one-liner of fewer than eleven characters and so fit for the bonus round
  // only. The same fruit in the sentence below has at least fourteen letters and needs several
  // lines, so it serves the rounds only.
  for (const char* w : woerter) s += std::string("OBST | ") + w + "\n";
  for (const char* w : woerter) s += std::string("SPRUCH | EINE ") + w + " IM KORB\n";
  return s;
}

// Eleven crosswords: the worked example with another first letter of word 1
// each time, every other one shifted a column to the right.
std::string kreuz_quelle() {
  const std::string anfang = "LRKWSTDGHMP";
  std::string s;
  // The first letter of word 1 is crossed by no other word, so it can change freely. Shifting by a
  // column moves all four words together and keeps the crossings: BAHN meets the A of word 1 and
  // the H of OHR, TEE the E of both rows' column.
  for (int i = 0; i < 11; ++i) {
    int versatz = i % 2;
    std::string w1 = anfang[i] + std::string("AMPE");
    s += "W 2 " + std::to_string(2 + versatz) + " " + w1 + " | Leuchte\n";
    s += "W 3 " + std::to_string(2 + versatz) + " OHR | Hörorgan\n";
    s += "S " + std::to_string(3 + versatz) + " 1 BAHN | Zug fährt\n";
    s += "S " + std::to_string(6 + versatz) + " 1 TEE | Heißgetränk\n\n";
  }
  return s;
}

}  // namespace

TEST(Satz, NormalesRaetselByteGenau) {
  Bericht b;
  auto r = normal_zeile_lesen("SPRICHWORT | MORGENSTUND HAT GOLD IM MUND", "t.txt:1", b);
  ASSERT_TRUE(r);
  const std::string erwartet =
      "MORGENSTUND "
      "  HAT GOLD  "
      "  IM MUND   "
      "            "
      "SPRICHWORT  ";
  // Four lines of twelve bytes and the category make 60. Lines are centred, and an odd space goes
  // to the right: IM MUND has 7 characters and gets 2 spaces before and 3 after.
  EXPECT_EQ(normal_packen(*r), erwartet);

  // Umlauts are single Windows-1252 bytes, so lines stay 12 bytes long.
  r = normal_zeile_lesen("GETRÄNK | KÜHLE MILCH", "t.txt:2", b);
  ASSERT_TRUE(r);
  EXPECT_EQ(normal_packen(*r), std::string(12, ' ') + "K\xDCHLE MILCH " + std::string(24, ' ') + "GETR\xC4NK     ");
}

TEST(Satz, KreuzwortByteGenau) {
  Bericht b;
  std::vector<Kreuzeintrag> aus;
  // W gives row and column of a horizontal word, S gives column and row of a vertical one. BAHN
  // thus runs down column 3 from row 1 and shares its A with LAMPE and its H with OHR.
  kreuz_quelle_lesen("W 2 2 LAMPE | Leuchte\nW 3 2 OHR | Hörorgan\nS 3 1 BAHN | Zug fährt\nS 6 1 TEE | Heißgetränk\n",
                     "k.txt", aus, b);
  ASSERT_EQ(aus.size(), 1u);
  const std::string erwartet = std::string(
                                   "  B  T      "
                                   " LAMPE      "
                                   " OHR E      "
                                   "  N         "
                                   "LAMPE       "
                                   "OHR         "
                                   "BAHN        "
                                   "TEE         "
                                   "Leuchte     "
                                   "H\xF6rorgan    "
                                   "Zug f\xE4hrt   "
                                   "Hei\xDFgetr\xE4nk ") +
                               std::string("\x02\x00\x03\x00\x03\x00\x06\x00", 8);
  // Twelve fields of twelve bytes, the rows, words and hints, are followed by four 16-bit numbers
  // with the low byte first, 152 bytes in all. The explicit length of 8 is needed because the
  // numbers contain zero bytes, at which a plain literal would end.
  EXPECT_EQ(superspiel_packen(aus[0].satz), erwartet);
}

TEST(Satz, GespeicherteNormaleRaetselWieDasSpielSieSieht) {
  // Builds a stored record directly, without the source reader, so that it can hold text the
  // reader would refuse.
  auto satz = [](std::array<const char*, 4> zeilen, const char* kategorie) {
    Normalraetsel r;
    for (int i = 0; i < 4; ++i) r.zeile[i] = auf_laenge(cp1252(zeilen[i]), 12);
    r.umschreibung = auf_laenge(cp1252(kategorie), 12);
    return r;
  };
  // Spaces do not count towards the length: ABC DE and FG HI make 9 characters. That is too short
  // for a round, which needs 11, and two lines are too many for a bonus puzzle, so no use is left.
  const std::pair<Normalraetsel, const char*> faelle[] = {
      {satz({"", "Straße", "", ""}, "ORT"), "Kleinbuchstaben „t“, „r“, „a“, „e“"},
      {satz({"", "STRAßE", "", ""}, "ORT"), "„ß“ hat keinen Knopf"},
      {satz({"", "ZIMMER 12", "", ""}, "ORT"), "Ziffer „1“"},
      {satz({"", "", "", ""}, "LEER"), "Das Rätsel ist leer"},
      {satz({"", "ABC DE", "FG HI", ""}, "KURZ"), "Unbrauchbar: nur 9 Zeichen"},
      {satz({"", "IGEL\t", "", ""}, "TIER"), "Tabulator"},
  };
  for (const auto& [r, meldung] : faelle) {
    SCOPED_TRACE(meldung);
    Bericht b;
    EXPECT_FALSE(normal_satz_pruefen(r, "d.dat: Satz 1", b));
    auto texte = b.texte(Stufe::Fehler);
    // The message is captured under a new name because before C++20 a lambda cannot capture a
    // structured binding.
    EXPECT_TRUE(std::any_of(texte.begin(), texte.end(), [m = meldung](auto& t) { return enthaelt(t, m); }));
  }
  Bericht b;
  EXPECT_TRUE(normal_satz_pruefen(satz({"", "IGEL", "", ""}, "TIER"), "d.dat: Satz 1", b));
  // Four letters on one line pass as a bonus puzzle. Being too short for the rounds is worth a
  // note but is no error.
  EXPECT_EQ(b.anzahl(Stufe::Hinweis), 1);  // bonus only
}

TEST(Satz, GespeicherteKreuzwortraetselWieDasSpielSieSieht) {
  Bericht gut_b;
  std::vector<Kreuzeintrag> aus;
  kreuz_quelle_lesen("W 2 2 LAMPE | Leuchte\nW 3 2 OHR | Hörorgan\nS 3 1 BAHN | Zug fährt\nS 6 1 TEE | Heißgetränk\n",
                     "k.txt", aus, gut_b);
  ASSERT_EQ(aus.size(), 1u);
  const auto gut = aus[0].satz;
  {
    Bericht b;
    auto k = kreuz_satz_pruefen(gut, "d: Satz 1", b);
    ASSERT_TRUE(k);
    // The record stores only the row of a horizontal word and the column of a vertical one. The
    // other coordinate has to be searched for on the board: LAMPE begins in column 2, TEE in row
    // 1.
    EXPECT_EQ(k->wort[0].spalte, 2);  // the start found again
    EXPECT_EQ(k->wort[3].zeile, 1);
  }
  struct Fall {
    void (*aendern)(Superspielraetsel&);
    const char* meldung;
  };
  // Each case spoils one thing in a good record. Word 1 may stand in rows 1 and 2, word 2 in rows
  // 3 and 4, and the vertical words in columns 1 to 12; the values just outside are tried.
  // Messages count from 1, so `zeile[0][10]` is reported as row 1, column 11.
  const Fall faelle[] = {
      {[](Superspielraetsel& r) { r.zahl[0] = 3; }, "Die Zeile von Wort 1 ist 3, erlaubt sind 1 und 2."},
      {[](Superspielraetsel& r) { r.zahl[0] = -1; }, "Die Zeile von Wort 1 ist -1, erlaubt sind 1 und 2."},
      {[](Superspielraetsel& r) { r.zahl[1] = 2; }, "Die Zeile von Wort 2 ist 2, erlaubt sind 3 und 4."},
      {[](Superspielraetsel& r) { r.zahl[1] = 5; }, "Die Zeile von Wort 2 ist 5, erlaubt sind 3 und 4."},
      {[](Superspielraetsel& r) { r.zahl[2] = 0; }, "Die Spalte von Wort 3 ist 0, erlaubt sind 1 bis 12."},
      {[](Superspielraetsel& r) { r.zahl[3] = 13; }, "Die Spalte von Wort 4 ist 13, erlaubt sind 1 bis 12."},
      {[](Superspielraetsel& r) { r.wort[1] = auf_laenge("WENDE", 12); }, "Wort 2 „WENDE“ enthält „ENDE“"},
      {[](Superspielraetsel& r) { r.zahl[0] = 1; }, "Wort 1 „LAMPE“ steht nicht in Zeile 1"},
      {[](Superspielraetsel& r) { r.zahl[2] = 4; }, "Wort 3 „BAHN“ steht nicht senkrecht in Spalte 4 (dort von oben: „ MR “)."},
      {[](Superspielraetsel& r) { r.zeile[0][10] = 'X'; }, "Zeile 1, Spalte 11: „X“ gehört zu keinem der vier Wörter."},
      {[](Superspielraetsel& r) { r.wort[1] = auf_laenge(" OHR", 12); }, "beginnt mit einem Leerzeichen"},
      {[](Superspielraetsel& r) { r.wort[2] = std::string(12, ' '); }, "Wort 3 ist leer."},
      {[](Superspielraetsel& r) { r.hinweis[3] = std::string(12, ' '); }, "Der Hinweis zu Wort 4 fehlt."},
      {[](Superspielraetsel& r) { r.wort[0] = auf_laenge("lampe", 12); }, "Kleinbuchstaben"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.meldung);
    // Every case changes its own copy, so no earlier damage can cause the expected message.
    auto r = gut;
    f.aendern(r);
    Bericht b;
    EXPECT_FALSE(kreuz_satz_pruefen(r, "d: Satz 1", b));
    for (const auto& m : b.meldungen()) EXPECT_EQ(m.ort, "d: Satz 1");  // the record number
    auto texte = b.texte(Stufe::Fehler);
    EXPECT_TRUE(std::any_of(texte.begin(), texte.end(), [&](auto& t) { return enthaelt(t, f.meldung); }))
        << (texte.empty() ? "" : texte.front());
  }
}

TEST_F(Ordner, UebersetzenZeigenUndZurueck) {
  schreiben(wurzel / "q/normal/b.txt", normale_quelle());
  schreiben(wurzel / "q/normal/a.txt", "TIER | HUND\n");  // file-name order: a.txt first
  schreiben(wurzel / "q/superspiel/k.txt", kreuz_quelle());
  auto l = starten({"uebersetzen", (wurzel / "q").string(), (wurzel / "z").string()});
  ASSERT_EQ(l.ende, ende_gut) << l.fehler;
  auto normal = lesen(wurzel / "z/WOERTER3.dat");
  auto kreuz = lesen(wurzel / "z/SUPERSP3.DAT");
  // One puzzle from a.txt and 48 from b.txt.
  ASSERT_EQ(normal.size(), 49 * normal_satzlaenge);
  ASSERT_EQ(kreuz.size(), 11 * superspiel_satzlaenge);
  EXPECT_EQ(normal.substr(0, 60), std::string(12, ' ') + "    HUND    " + std::string(24, ' ') + "TIER        ");

  // The listing shows the board and the words in UTF-8.
  l = starten({"zeigen", (wurzel / "z/WOERTER3.dat").string()});
  EXPECT_EQ(l.ende, ende_gut);
  // HUND from a.txt is record 1, so the fourth puzzle of b.txt is record 5. With twelve letters on
  // one line it is long enough for a round and still fits the bonus round.
  EXPECT_TRUE(enthaelt(l.aus, "Satz 5: TIER (12 Zeichen, Runde und Bonus)\n  |            |\n  |EICHHÖRNCHEN|\n"))
      << l.aus;
  l = starten({"zeigen", (wurzel / "z/SUPERSP3.DAT").string()});
  EXPECT_TRUE(enthaelt(l.aus, "  Wort 4, senkrecht in Spalte 6: TEE – Heißgetränk\n")) << l.aus;

  // Listed as source and compiled again, both files come out byte for byte.
  for (auto [datei, art] : {std::pair{"WOERTER3.dat", "normal"}, std::pair{"SUPERSP3.DAT", "superspiel"}}) {
    // The listing is saved under a folder named after its kind, the same layout as the sources it
    // was first compiled from.
    l = starten({"zeigen", "--quelle", (wurzel / "z" / datei).string()});
    ASSERT_EQ(l.ende, ende_gut);
    schreiben(wurzel / "zurueck" / art / "alles.txt", l.aus);
  }
  l = starten({"uebersetzen", (wurzel / "zurueck").string(), (wurzel / "z2").string()});
  ASSERT_EQ(l.ende, ende_gut) << l.fehler;
  EXPECT_EQ(lesen(wurzel / "z2/WOERTER3.dat"), normal);
  EXPECT_EQ(lesen(wurzel / "z2/SUPERSP3.DAT"), kreuz);

  // The checker accepts what the compiler wrote, under any file name.
  fs::copy_file(wurzel / "z/SUPERSP3.DAT", wurzel / "meine_kreuzwort.raetsel");
  l = starten({"pruefen", (wurzel / "z/WOERTER3.dat").string(), (wurzel / "meine_kreuzwort.raetsel").string()});
  EXPECT_EQ(l.ende, ende_gut) << l.aus;
  // The four puzzles at the top and the 22 sentences give 26 for the rounds. The 22 fruits,
  // KAFFEEKANNE, EICHHÖRNCHEN and HUND give 25 for the bonus. Two are in both groups, and 26 + 25
  // - 2 = 49.
  EXPECT_TRUE(enthaelt(l.aus, "49 Rätsel in 6 Kategorien; für die Runden (mindestens 11 Zeichen): 26, "
                              "Bonusrätsel (eine Zeile): 25, davon für beides: 2.")) << l.aus;
  EXPECT_TRUE(enthaelt(l.aus, "meine_kreuzwort.raetsel: Kreuzworträtsel des Superspiels")) << l.aus;
  EXPECT_TRUE(enthaelt(l.aus, "11 Kreuzworträtsel.")) << l.aus;
}

TEST_F(Ordner, FehlerInDenQuellenLassenDieAltenDateienStehen) {
  schreiben(wurzel / "q/normal/a.txt", normale_quelle() + "TIER | Hund\n");
  schreiben(wurzel / "q/superspiel/k.txt", kreuz_quelle());
  schreiben(wurzel / "z/WOERTER3.dat", "alt");
  auto l = starten({"uebersetzen", (wurzel / "q").string(), (wurzel / "z").string()});
  EXPECT_EQ(l.ende, ende_fehler);
  EXPECT_TRUE(enthaelt(l.fehler, "a.txt:50: Fehler: Kleinbuchstaben „u“, „n“, „d“")) << l.fehler;
  EXPECT_TRUE(enthaelt(l.fehler, "Nichts geschrieben: 1 Fehler.")) << l.fehler;
  EXPECT_EQ(lesen(wurzel / "z/WOERTER3.dat"), "alt");
  // The crossword sources have no errors, yet their file is not written either: one error in any
  // source stops both outputs, so old and new files never get mixed.
  EXPECT_FALSE(fs::exists(wurzel / "z/SUPERSP3.DAT"));
  // and no temporary file is left behind
  EXPECT_EQ(std::distance(fs::directory_iterator(wurzel / "z"), fs::directory_iterator()), 1);
}

TEST_F(Ordner, EigeneKleineDateiWirdMitWarnungGeschrieben) {
  // Too few for the game yet: the compiler warns and writes, the checker refuses.
  schreiben(wurzel / "meine.txt", "TIER | IGEL\nSPRICHWORT | ÜBUNG MACHT DEN MEISTER\n");
  // A single source file with a target file is accepted as well as folders. IGEL is too short for
  // a round, so the count of round puzzles is 1.
  auto l = starten({"uebersetzen", (wurzel / "meine.txt").string(), (wurzel / "meine.dat").string()});
  EXPECT_EQ(l.ende, ende_gut) << l.fehler;
  EXPECT_TRUE(enthaelt(l.fehler, "Warnung: Zu wenige Rundenrätsel: es gibt 1")) << l.fehler;
  EXPECT_EQ(fs::file_size(wurzel / "meine.dat"), 2 * normal_satzlaenge);
  l = starten({"pruefen", (wurzel / "meine.dat").string()});
  EXPECT_EQ(l.ende, ende_fehler);
  EXPECT_TRUE(enthaelt(l.aus, "Fehler: Zu wenige Rundenrätsel: es gibt 1")) << l.aus;
}

TEST_F(Ordner, PruefenMeldetJedenSatzUndDieDateilaenge) {
  // Record 2 is a duplicate of 1, record 3 has a lower-case letter, and ten bytes trail.
  Normalraetsel r;
  r.zeile = {std::string(12, ' '), "KAFFEEKANNE ", std::string(12, ' '), std::string(12, ' ')};
  r.umschreibung = auf_laenge("IM HAUSHALT", 12);
  auto klein = r;
  klein.zeile[1] = "KAFFEEKANNe ";
  // Three records of 60 bytes and ten more make 190. The game counts whole records only, and the
  // checker goes on to examine these three despite the wrong length.
  schreiben(wurzel / "eigene.dat", normal_packen(r) + normal_packen(r) + normal_packen(klein) + "0123456789");
  auto l = starten({"pruefen", (wurzel / "eigene.dat").string()});
  EXPECT_EQ(l.ende, ende_fehler);
  const auto name = (wurzel / "eigene.dat").string();
  EXPECT_TRUE(enthaelt(l.aus, name + ": Fehler: Die Dateilänge von 190 Bytes ist kein Vielfaches von 60: am Ende "
                                     "stehen 10 Bytes eines unvollständigen Satzes (das Spiel zählt 3 Sätze)."))
      << l.aus;
  // The second record is the one reported, with the place of the first.
  EXPECT_TRUE(enthaelt(l.aus, name + ": Satz 2: Fehler: Doppelt: „KAFFEEKANNE“ steht schon in " + name + ": Satz 1."))
      << l.aus;
  EXPECT_TRUE(enthaelt(l.aus, name + ": Satz 3: Fehler: Kleinbuchstabe „e“")) << l.aus;
  EXPECT_TRUE(enthaelt(l.aus, "Zu wenige Rundenrätsel")) << l.aus;
  EXPECT_TRUE(enthaelt(l.aus, "Rätselauswahl: zu wenig für das Spiel")) << l.aus;
}

TEST_F(Ordner, ArtDerDateiErkennen) {
  // 2280 bytes are 38 normal records or 15 crosswords; the zero bytes decide.
  Normalraetsel r;
  r.zeile = {std::string(12, ' '), "KAFFEEKANNE ", std::string(12, ' '), std::string(12, ' ')};
  r.umschreibung = auf_laenge("IM HAUSHALT", 12);
  std::string normal;
  // A crossword record has zero bytes in its row and column numbers, while a normal record is text
  // throughout. The file name below suggests the other kind, so the test also shows that the name
  // does not decide.
  for (int i = 0; i < 38; ++i) normal += normal_packen(r);
  schreiben(wurzel / "superspiel.dat", normal);
  auto l = starten({"pruefen", (wurzel / "superspiel.dat").string()});
  EXPECT_TRUE(enthaelt(l.aus, "Rätsel der normalen Runden (60 Bytes je Satz)")) << l.aus;
  // A flag overrides the guess.
  l = starten({"pruefen", "--superspiel", (wurzel / "superspiel.dat").string()});
  // Only the chosen kind is checked here, not the outcome: read as crosswords, this content makes
  // no sense.
  EXPECT_TRUE(enthaelt(l.aus, "Kreuzworträtsel des Superspiels (152 Bytes je Satz)")) << l.aus;
}

TEST(Befehle, SetzenUndFalscheAufrufe) {
  auto l = starten({"setzen", "KINDER-GARTEN"});
  EXPECT_EQ(l.ende, ende_gut);
  // With 13 characters the word is too long for one line and is broken after its hyphen. Two lines
  // go to rows 2 and 3, and KINDER- gets its odd space on the right.
  EXPECT_EQ(l.aus, "|            |\n|  KINDER-   |\n|   GARTEN   |\n|            |\n");
  l = starten({"setzen", "FUSSBALLWELTMEISTER"});
  // Nineteen letters without a hyphen offer no place to break, so the text cannot be set at all.
  EXPECT_EQ(l.ende, ende_fehler);
  EXPECT_TRUE(enthaelt(l.fehler, "Satz 1: Fehler: Das Wort „FUSSBALLWELTMEISTER“ hat 19 Zeichen")) << l.fehler;

  // A wrong call has an exit code of its own, apart from errors found in the puzzles. It covers a
  // missing or unknown command, an unknown option and a file that does not exist; asking for help
  // counts as success.
  EXPECT_EQ(starten({}).ende, ende_aufruf);
  EXPECT_EQ(starten({"hilfe"}).ende, ende_gut);
  l = starten({"machen"});
  EXPECT_EQ(l.ende, ende_aufruf);
  EXPECT_TRUE(enthaelt(l.fehler, "Unbekannter Befehl „machen“")) << l.fehler;
  l = starten({"pruefen", "/gibt/es/nicht.dat"});
  EXPECT_EQ(l.ende, ende_aufruf);
  EXPECT_TRUE(enthaelt(l.fehler, "Die Datei „/gibt/es/nicht.dat“ gibt es nicht.")) << l.fehler;
  EXPECT_EQ(starten({"pruefen", "--schnell", "x.dat"}).ende, ende_aufruf);
}
