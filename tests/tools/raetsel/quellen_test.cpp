// Source entries as writers type them, each bad one with the message it must give.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/text.h"
#include "raetsel/kreuzwort.h"
#include "raetsel/normal.h"

using namespace zauber;
using namespace zauber::raetsel;

namespace {

// Searches a whole list of messages for a fragment, so a check passes if it turns up in at least
// one of them. It says nothing about how many messages there are or in what order, and an empty
// list gives false.
bool enthaelt(const std::vector<std::string>& texte, const std::string& teil) {
  return std::any_of(texte.begin(), texte.end(), [&](const std::string& t) { return t.find(teil) != std::string::npos; });
}

// Text for failure output: each message on a line of its own, whatever its level, or an empty
// string when nothing was reported.
std::string alle(const Bericht& b) {
  std::string s;
  for (const auto& m : b.meldungen()) s += "\n  " + als_zeile(m);
  return s;
}

}  // namespace

// Each line is read by itself into a fresh report, so one case cannot hide or cause another's
// messages.
TEST(NormaleQuelle, GuteZeilenWerdenZuRaetseln) {
  // "ZWÖLF ZEICHE" is the longest category the rules let through: 5 + 1 + 6 = 12 characters, the
  // blank counted and "Ö" counted once although it is two bytes in UTF-8.
  const char* gute[] = {
      "SPRICHWORT | MORGENSTUND HAT GOLD IM MUND",
      "GETRÄNK | HEISSE SCHOKOLADE",
      "GEOGRAFIE | NORDRHEIN-WESTFALEN",
      "IM HAUSHALT|KAFFEEKANNE",           // blanks around the bar are optional
      "\tTIER  |  IGEL \r",                 // tabs, extra blanks and CR at the ends
      "ZWÖLF ZEICHE | VOR- UND NACHTEILE",  // hyphen at a word's end
  };
  for (const char* zeile : gute) {
    SCOPED_TRACE(zeile);
    Bericht b;
    std::vector<Normaleintrag> aus;
    // The text has no newline at its end, so this also covers a last line that simply stops.
    normal_quelle_lesen(zeile, "t.txt", aus, b);
    EXPECT_EQ(aus.size(), 1u) << alle(b);
    // Asks for no errors rather than no messages: "IGEL" has only 4 letters and draws a Hinweis
    // that it is usable as a bonus puzzle alone.
    EXPECT_FALSE(b.hat_fehler()) << alle(b);
  }
}

TEST(NormaleQuelle, SchlechteZeilenGebenIhreMeldung) {
  // Lengths are counted in two ways. A category counts its blanks, so "GROSSE STÄDTE" is 6 + 1 + 6
  // = 13 and one too long. The minimum for a round counts no blanks, so "AB CD EF GH IJ" is 10,
  // though it takes 14 places and needs a second line. "\xC3\x28" is a UTF-8 lead byte without its
  // continuation byte.
  const std::pair<const char*, const char*> faelle[] = {
      {"TIER IGEL", "Es fehlt der Strich „|“ zwischen Kategorie und Satz"},
      {"TIER | IGEL | DACHS", "Mehr als ein „|“"},
      {" | IGEL", "Die Kategorie fehlt"},
      {"TIER |  ", "Der Satz fehlt"},
      {"Tier | IGEL", "Die Kategorie bitte in Großbuchstaben schreiben: „Tier“ → „TIER“."},
      {"GROSSE STÄDTE | BERLIN", "Die Kategorie „GROSSE STÄDTE“ hat 13 Zeichen, erlaubt sind höchstens 12"},
      {"GROßSTADT | BERLIN", "In der Kategorie bitte „SS“ statt „ß“ schreiben."},
      {"STADT | Berlin", "Kleinbuchstaben „e“, „r“, „l“, „i“, „n“: die Tafel kennt nur Großbuchstaben."},
      {"ORT | HAUPTSTRAßE", "„ß“ hat keinen Knopf auf der Tafel: bitte „SS“ schreiben."},
      {"MÄRCHEN | DIE 7 ZWERGE", "Ziffer „7“ hat keinen Knopf auf der Tafel"},
      {"GRUSS | HALLO, WELT", "Satzzeichen „,“ hat keinen Knopf auf der Tafel (erlaubt ist nur der Bindestrich „-“)."},
      {"GETRÄNK | CAFÉ AU LAIT", "Buchstabe „É“ hat keinen Knopf auf der Tafel"},
      {"GETRÄNK | KALTER\tKAFFEE", "Tabulator"},
      {"TIER | KLEINER\xC2\xA0HUND", "geschütztes Leerzeichen"},
      {"TIER | 漢字", "Das Zeichen „漢“ kennt das Spiel nicht."},
      {"TIER | \xC3\x28", "Kein gültiges UTF-8"},
      {"SPORT | BALL  SPIEL", "Doppeltes Leerzeichen"},
      {"SPORT | BALL - SPIEL", "Ein Bindestrich steht allein"},
      {"SPORT | BALL--SPIEL", "Doppelter Bindestrich"},
      {"TIER | FLUSSPFERDBABY", "Das Wort „FLUSSPFERDBABY“ hat 14 Zeichen, eine Zeile fasst nur 12"},
      {"SPRICHWORT | WER ANDEREN EINE GRUBE GRÄBT FÄLLT SELBST HINEIN", "passt nicht auf die Tafel"},
      // too short for a round and on two lines: the game can use it nowhere
      {"KURZ | AB CD EF GH IJ", "Unbrauchbar: nur 10 Zeichen (ein Rundenrätsel braucht mindestens 11) auf 2 Zeilen"},
  };
  for (auto [zeile, meldung] : faelle) {
    SCOPED_TRACE(zeile);
    Bericht b;
    std::vector<Normaleintrag> aus;
    normal_quelle_lesen(std::string("# Kopf\n\n") + zeile + "\n", "quelle.txt", aus, b);
    EXPECT_TRUE(aus.empty());
    // Has to be an ASSERT: front() below needs at least one message in the report.
    ASSERT_TRUE(b.hat_fehler());
    EXPECT_TRUE(enthaelt(b.texte(Stufe::Fehler), meldung)) << alle(b);
    // The message names the file and the line, counting comments and blank lines.
    EXPECT_EQ(b.meldungen().front().ort, "quelle.txt:3");
  }
}

// The pair sits on both sides of the limit: "KAFFEEKANNE" has exactly the 11 letters a round
// puzzle needs and gets no message, "IGEL" with 4 gets the single Hinweis.
TEST(NormaleQuelle, KurzeEinzeilerSindNurBonusraetsel) {
  Bericht b;
  std::vector<Normaleintrag> aus;
  normal_quelle_lesen("TIER | IGEL\nIM HAUSHALT | KAFFEEKANNE\n", "t.txt", aus, b);
  ASSERT_EQ(aus.size(), 2u);
  EXPECT_FALSE(b.hat_fehler());
  ASSERT_EQ(b.anzahl(Stufe::Hinweis), 1) << alle(b);
  EXPECT_EQ(b.meldungen()[0].ort, "t.txt:1");
  EXPECT_TRUE(enthaelt(b.texte(Stufe::Hinweis), "Nur als Bonusrätsel brauchbar: 4 Zeichen"));
}

// What makes a duplicate is the sentence, not the category: "IGEL" under HAUSTIER repeats "IGEL"
// under TIER. It drops out of the counts, which leaves IGEL, DACHS and HIN UND HER.
TEST(NormaleQuelle, DoppelteUndAuswahlregelImBestand) {
  Bericht b;
  std::vector<Normaleintrag> aus;
  normal_quelle_lesen("TIER | IGEL\nTIER | DACHS\nHAUSTIER | IGEL\nSPRUCH | HIN UND HER\n", "t.txt", aus, b);
  auto n = normal_bestand(aus, b);
  EXPECT_TRUE(enthaelt(b.texte(Stufe::Fehler), "Doppelt: „IGEL“ steht schon in t.txt:1."));
  EXPECT_EQ(n.raetsel, 3);
  EXPECT_EQ(n.bonus, 3);
  // "HIN UND HER" fills 11 places on the board but has only 9 letters, so it does not qualify for
  // a round; all three puzzles fit on one line and count as bonus puzzles.
  EXPECT_EQ(n.runde, 0);
  EXPECT_EQ(n.kategorien.at("TIER"), 2);
  normal_auswahl_pruefen(n, "t.txt", b);
  EXPECT_TRUE(enthaelt(b.texte(Stufe::Fehler), "Zu wenige Rundenrätsel: es gibt 0, das Spiel braucht mindestens 23"));
  // With no puzzle in both groups the need is 21, the same as the first case of the next test.
  EXPECT_TRUE(enthaelt(b.texte(Stufe::Fehler), "Zu wenige Bonusrätsel: es gibt 3, das Spiel braucht mindestens 21"));
}

TEST(NormaleQuelle, BonusbedarfRechnetMitDemSchlimmstenFall) {
  struct Fall {
    // bonus includes the puzzles counted in beides, so bonus - beides are the ones usable only as
    // bonus: 23 - 3 = 20 in the third case, 22 - 5 = 17 in the fourth.
    int bonus, beides, noetig;
  };
  // The 20 recent numbers may all be one-liners, and the three round
  // puzzles may be one-liners too when enough puzzles are both.
  const Fall faelle[] = {
      {30, 0, 21},   // no overlap: 20 recent + 1
      {30, 10, 24},  // plenty of overlap: the round puzzles can eat three more
      {23, 3, 24},   // 20 bonus-only as recent, the three overlaps as rounds: none left
      {22, 5, 23},   // recent take 17 bonus-only and 3 overlaps, rounds only 2 more
  };
  for (auto f : faelle) {
    Normalbestand n;
    n.bonus = f.bonus;
    n.beides = f.beides;
    // The result is the number that can be blocked at worst, plus one. In the last case 17 + 3 + 2
    // = 22 are blocked and 23 are needed, so a stock of 22 falls one short; with 30 in stock there
    // are enough either way.
    EXPECT_EQ(noetige_bonusraetsel(n), f.noetig) << f.bonus << " Bonus, " << f.beides << " beides";
  }
}

namespace {

// The worked example from the writers' guide; valid.
const char* const gut_zeilen[4] = {
    "W 2 2 LAMPE | Leuchte",
    "W 3 2 OHR | Hörorgan",
    "S 3 1 BAHN | Zug fährt",
    "S 6 1 TEE | Heißgetränk",
};

// Ends every line with a newline but adds no blank line after the fourth, so two blocks joined
// together follow each other without a separator.
std::string block(std::array<std::string, 4> zeilen) {
  return zeilen[0] + "\n" + zeilen[1] + "\n" + zeilen[2] + "\n" + zeilen[3] + "\n";
}

// Returns a fresh copy each time, so a case can overwrite one line without spoiling the example
// for the next.
std::array<std::string, 4> gut() { return {gut_zeilen[0], gut_zeilen[1], gut_zeilen[2], gut_zeilen[3]}; }

}  // namespace

TEST(KreuzQuelle, DasBeispielWirdZumSatz) {
  Bericht b;
  std::vector<Kreuzeintrag> aus;
  kreuz_quelle_lesen(block(gut()), "k.txt", aus, b);
  ASSERT_EQ(aus.size(), 1u) << alle(b);
  // Stricter than a check for errors: the guide's example must not draw a warning or a Hinweis
  // either.
  EXPECT_TRUE(b.meldungen().empty()) << alle(b);
  const auto& r = aus[0].satz;
  EXPECT_EQ(r.zeile[0], "  B  T      ");
  EXPECT_EQ(r.zeile[1], " LAMPE      ");
  EXPECT_EQ(r.zeile[2], " OHR E      ");
  EXPECT_EQ(r.zeile[3], "  N         ");
  // zahl holds the first number of each source line: the row for the two W words, the column for
  // the two S words. Where a word starts along its line shows only in the rows above, each padded
  // to 12 places.
  EXPECT_EQ((std::array<std::int16_t, 4>{2, 3, 3, 6}), r.zahl);
}

TEST(KreuzQuelle, SchlechteBloeckeGebenIhreMeldung) {
  struct Fall {
    int zeile;  // which line of the good block is replaced (0..3)
    const char* neu;
    const char* meldung;
  };
  // After W come row and start column, after S column and start row, all counted from 1. LAMPE
  // from column 9 would end in column 13, one past the edge. "MR" in column 4 meets the M of LAMPE
  // and the R of OHR correctly, so what is wrong with it is standing right beside BAHN in column
  // 3.
  const Fall faelle[] = {
      {0, "W 3 2 LAMPE | Leuchte", "Wort 1 „LAMPE“ steht waagerecht in Zeile 1 oder 2, nicht in Zeile 3."},
      {1, "W 2 2 OHR | Hörorgan", "Wort 2 „OHR“ steht waagerecht in Zeile 3 oder 4, nicht in Zeile 2."},
      {0, "W 0 2 LAMPE | Leuchte", "Wort 1 „LAMPE“ steht waagerecht in Zeile 1 oder 2, nicht in Zeile 0."},
      {1, "W 5 2 OHR | Hörorgan", "Wort 2 „OHR“ steht waagerecht in Zeile 3 oder 4, nicht in Zeile 5."},
      {0, "W 2 0 LAMPE | Leuchte", "Wort 1 „LAMPE“: die Startspalte 0 liegt nicht auf der Tafel (Spalten 1 bis 12)."},
      {0, "W 2 9 LAMPE | Leuchte", "Wort 1 „LAMPE“ (5 Buchstaben ab Spalte 9) reicht über Spalte 12 hinaus."},
      {2, "S 0 1 BAHN | Zug fährt", "Wort 3 „BAHN“: die Spalte 0 liegt nicht auf der Tafel"},
      {3, "S 6 5 TEE | Heißgetränk", "Wort 4 „TEE“: die Startzeile 5 liegt nicht auf der Tafel (Zeilen 1 bis 4)."},
      {2, "S 3 2 BAHN | Zug fährt", "Wort 3 „BAHN“ (4 Buchstaben ab Zeile 2) reicht über Zeile 4 hinaus."},
      {2, "S 13 1 BAHN | Zug fährt", "die Spalte 13 liegt nicht auf der Tafel"},
      {2, "S 3 1 BEIN | Bein", "Zeile 2, Spalte 3: „E“ aus Wort 3 „BEIN“ trifft auf „A“ aus Wort 1 „LAMPE“."},
      {3, "S 4 2 MR | Kürzel", "Wort 3 (Spalte 3) und Wort 4 (Spalte 4) stehen direkt nebeneinander"},
      {3, "S 3 1 TEE | Heißgetränk", "Wort 3 und Wort 4 stehen beide in Spalte 3."},
      {3, "S 10 1 TEE | Heißgetränk", "Wort 4 „TEE“ kreuzt kein waagerechtes Wort."},
      {3, "S 7 1 TEE | Heißgetränk", "Zeile 2: „E“ (Spalte 6) und „E“ (Spalte 7) stoßen aneinander"},
      {0, "W 2 2 LAMPE | Leuchte im Flur", "Der Hinweis zu Wort 1 „Leuchte im Flur“ hat 15 Zeichen, erlaubt sind höchstens 12"},
      {0, "W 2 2 LAMPE |", "Der Hinweis zu Wort 1 fehlt."},
      {0, "W 2 2 Lampe | Leuchte", "Wort 1 „Lampe“: Kleinbuchstaben „a“, „m“, „p“, „e“: die Tafel kennt nur Großbuchstaben."},
      {3, "S 6 1 TE-E | Heißgetränk", "Wort 4 „TE-E“ enthält einen Bindestrich"},
      // typing an answer with ENDE in it would stop the clock
      {0, "W 2 2 LEGENDE | Sage", "Wort 1 „LEGENDE“ enthält „ENDE“: wer es im Superspiel eintippt, beendet damit die Zeit."},
      {3, "S 6 1 ENDE | Schluss", "Wort 4 „ENDE“ enthält „ENDE“"},
      {0, "W 2 2 ROTE LAMPE | Leuchte", "„ROTE LAMPE“: ein Wort des Kreuzworträtsels ist ein einziges Wort ohne Leerzeichen."},
      {0, "W 2 2 LAMPE Leuchte", "Es fehlt der Strich „|“ vor dem Hinweis"},
      {0, "W zwei 2 LAMPE | Leuchte", "„zwei“ ist keine Zeilen- oder Spaltennummer."},
      {0, "W 2 LAMPE | Leuchte", "Zu wenige Angaben"},
      {0, "X 2 2 LAMPE | Leuchte", "beginnt mit „W“ (waagerecht) oder „S“ (senkrecht)"},
      {0, "S 2 2 LAMPE | Leuchte", "Zeile 1 des Kreuzworträtsels beginnt mit „W“"},
      {2, "W 3 1 BAHN | Zug fährt", "Zeile 3 des Kreuzworträtsels beginnt mit „S“"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.neu);
    auto zeilen = gut();
    zeilen[f.zeile] = f.neu;
    Bericht b;
    std::vector<Kreuzeintrag> aus;
    kreuz_quelle_lesen(block(zeilen), "k.txt", aus, b);
    // One bad line rejects the whole crossword, even though the other three are good.
    EXPECT_TRUE(aus.empty());
    // Other errors may stand beside the expected one, since a changed line can break more than one
    // rule.
    EXPECT_TRUE(enthaelt(b.texte(Stufe::Fehler), f.meldung)) << alle(b);
  }
}

// The letters agree at every crossing (R and H of ROHR, R of OHR), so the grid itself is sound and
// the contained words are the fault under test. Both pairs must be reported in one pass, and the
// containing word is named first even when it comes later in the block.
TEST(KreuzQuelle, WortImWortIstEinFehler) {
  // ROHR holds OHR: once one is found the other can no longer be typed.
  Bericht b;
  std::vector<Kreuzeintrag> aus;
  kreuz_quelle_lesen("W 2 1 ROHR | Leitung\nW 4 1 OHR | Hörorgan\nS 1 1 ER | Fürwort\nS 3 2 HER | Hierhin\n",
                     "k.txt", aus, b);
  EXPECT_TRUE(aus.empty());
  EXPECT_TRUE(enthaelt(b.texte(Stufe::Fehler), "Wort 1 „ROHR“ enthält Wort 2 „OHR“")) << alle(b);
  EXPECT_TRUE(enthaelt(b.texte(Stufe::Fehler), "Wort 4 „HER“ enthält Wort 3 „ER“")) << alle(b);
}

// NEST covers columns 3 to 6 of row 4. Its N is also the last letter of BAHN, a proper crossing;
// its T lies in column 6 just below TEE, which ends in row 3.
TEST(KreuzQuelle, BuchstabeDirektUnterEinemSenkrechtenWortIstEineWarnung) {
  // NEST passes right under TEE: the column then reads TEET.
  Bericht b;
  std::vector<Kreuzeintrag> aus;
  kreuz_quelle_lesen("W 2 2 LAMPE | Leuchte\nW 4 3 NEST | Vogelheim\nS 3 1 BAHN | Zug fährt\nS 6 1 TEE | Heißgetränk\n",
                     "k.txt", aus, b);
  // A warning does not reject the crossword; the entry is still delivered.
  EXPECT_EQ(aus.size(), 1u) << alle(b);
  EXPECT_TRUE(enthaelt(b.texte(Stufe::Warnung), "Spalte 6: unter Wort 4 „TEE“ steht noch „T“ (Zeile 4)")) << alle(b);
}

// The lines count as follows: 1 the heading, 2 to 5 the first block, 6 the comment, 7 to 10 the
// second block, 11 blank, 12 to 14 the short one. A block's place is its first line, hence
// k.txt:12 for the error and k.txt:2 for the earlier twin.
TEST(KreuzQuelle, BloeckeZaehlenUndTrennen) {
  // Two good crosswords, one with a comment inside and without the blank
  // line before the next; then a block that is one line short.
  std::string text = "# Kopf\n" + block(gut()) + "# noch eins\n" + block(gut()) + "\n" +
                     std::string(gut_zeilen[0]) + "\n" + gut_zeilen[1] + "\n" + gut_zeilen[2] + "\n";
  Bericht b;
  std::vector<Kreuzeintrag> aus;
  kreuz_quelle_lesen(text, "k.txt", aus, b);
  EXPECT_EQ(aus.size(), 2u) << alle(b);
  // Must come before kreuz_bestand, which adds the duplicate to the same report. Reading alone
  // lets both equal crosswords through and complains only about the short block.
  ASSERT_EQ(b.anzahl(Stufe::Fehler), 1) << alle(b);
  EXPECT_EQ(b.meldungen()[0].ort, "k.txt:12");
  EXPECT_TRUE(enthaelt(b.texte(Stufe::Fehler), "genau vier Zeilen (W, W, S, S), dieses hat 3"));
  // Returns the number of different crosswords, so the two equal ones count as 1.
  EXPECT_EQ(kreuz_bestand(aus, b), 1);
  EXPECT_TRUE(enthaelt(b.texte(Stufe::Fehler), "Doppelt: ein Kreuzworträtsel mit denselben vier Wörtern steht schon in k.txt:2."));
}
