// The editorial checks: spelling against a small dictionary of our own,
// near-duplicates, categories and the balance table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/text.h"
#include "raetsel/befehle.h"
#include "raetsel/lektorat.h"
#include "raetsel/woerterbuch.h"
#include "ordner.h"

using namespace zauber;
using namespace zauber::raetsel;
using namespace zauber::raetsel::test;
namespace fs = std::filesystem;

namespace {

// Haus, Garten(s), Straße, Größe, laufen, gut, im, Zug, fährt, Port, Sport; no affix rules,
// and unlike the German dictionary no rule that reads "SS" as "ß".
const std::string testwoerter = TESTWOERTER;

std::string alle(const Bericht& b) {
  std::string s;
  for (const auto& m : b.meldungen()) s += "\n  " + als_zeile(m);
  return s;
}

bool enthaelt(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

#define WOERTERBUCH_ODER_WEITER(w)                  \
  if (!(w).bereit()) GTEST_SKIP() << (w).grund(); \
  static_assert(true)

}  // namespace

TEST(Woerterbuch, GrossgeschriebeneWoerterInNormalerSchreibung) {
  Woerterbuch w(testwoerter);
  WOERTERBUCH_ODER_WEITER(w);
  const std::pair<const char*, bool> faelle[] = {
      {"HAUS", true},     // capitalised noun
      {"LAUFEN", true},   // lower-case verb
      {"STRASSE", true},  // "SS" where "ß" stands
      {"GRÖSSE", true},   // umlaut and "ß" together
      {"GUT", true},
      {"STRASE", false},
      {"HAUSS", false},
      {"GARTENHAUS", false},  // a compound is not the dictionary's word
  };
  for (auto [wort, bekannt] : faelle) EXPECT_EQ(w.kennt(cp1252(wort)), bekannt) << wort;
  // A clue is in normal spelling already: a noun in lower case is wrong,
  // a capital at the start of a clue is not.
  EXPECT_TRUE(w.kennt(cp1252("Straße"), true));
  EXPECT_FALSE(w.kennt("haus", true));
  EXPECT_TRUE(w.kennt("Laufen", true));
  EXPECT_FALSE(w.kennt("Strasse", true));
}

TEST(Woerterbuch, EszettVarianten) {
  EXPECT_EQ(eszett_varianten("HAUS"), std::vector<std::string>{"HAUS"});
  EXPECT_EQ(eszett_varianten("MASS"), (std::vector<std::string>{"MASS", "MA\xDF"}));
  // "SSS" holds two overlapping pairs; each may be the "ß", never both.
  EXPECT_EQ(eszett_varianten("SSS"), (std::vector<std::string>{"SSS", "S\xDF", "\xDFS"}));
  EXPECT_EQ(eszett_varianten("Fluss").size(), 2u);
}

TEST(Woerterbuch, OhneWoerterbuchIstDiePruefungAus) {
  Woerterbuch w("/gibt/es/nicht/de_DE");
  EXPECT_FALSE(w.bereit());
  EXPECT_FALSE(w.kennt("HAUS"));
  EXPECT_FALSE(w.grund().empty());
}

TEST(Rechtschreibung, SaetzeGebenIhreMeldung) {
  Woerterbuch w(testwoerter);
  WOERTERBUCH_ODER_WEITER(w);
  struct Fall {
    const char* satz;
    const char* warnung;  // nullptr: none
    const char* hinweis;  // nullptr: none
  };
  const Fall faelle[] = {
      {"GUT IM GARTEN", nullptr, nullptr},
      {"HAUS-GARTEN", nullptr, nullptr},          // hyphenated parts one by one
      {"A HAUS", nullptr, nullptr},               // a single letter is not a word
      {"RAPUNZEL IM GARTEN", nullptr, nullptr},   // allow-listed name
      {"GROSSE STRASSE", nullptr, nullptr},       // allowed as "Große", written in any case
      {"GUTT IM HAUS", "Nicht im Wörterbuch: „GUTT“ (", nullptr},
      {"HAUS HAUZ HAUZ", "Nicht im Wörterbuch: „HAUZ“ (", nullptr},  // each word named once
      {"GARTENHAUS", nullptr, "Zusammensetzung bekannter Wörter gefunden: „GARTEN+HAUS“."},
      {"ZUGSHAUS", nullptr, "„ZUGS+HAUS“"},               // with a linking "S"
      {"HAUSGARTENHAUS", nullptr, "„HAUS+GARTEN+HAUS“"},  // three parts
      {"GARTENSPORT", nullptr, "„GARTEN+SPORT“"},         // not GARTENS+PORT: the longer end wins
      {"HAUSRAPUNZEL", nullptr, "„HAUS+RAPUNZEL“"},       // allowed words count as parts
      {"HAUSGA", "„HAUSGA“", nullptr},                    // parts of fewer than three letters do not
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.satz);
    Rechtschreibung rs(w, liste_lesen("# Namen\nRapunzel\nGroße  # Adjektiv\n"));
    Bericht b;
    rs.satz_pruefen(cp1252(f.satz), "t.txt:4", b);
    auto warnungen = b.texte(Stufe::Warnung), hinweise = b.texte(Stufe::Hinweis);
    ASSERT_EQ(warnungen.size(), f.warnung ? 1u : 0u) << alle(b);
    ASSERT_EQ(hinweise.size(), f.hinweis ? 1u : 0u) << alle(b);
    if (f.warnung) {
      EXPECT_TRUE(enthaelt(warnungen[0], f.warnung)) << alle(b);
    }
    if (f.hinweis) {
      EXPECT_TRUE(enthaelt(hinweise[0], f.hinweis)) << alle(b);
    }
    for (const auto& m : b.meldungen()) EXPECT_EQ(m.ort, "t.txt:4");
  }
}

TEST(Rechtschreibung, ZaehltDieWortvorkommen) {
  Woerterbuch w(testwoerter);
  WOERTERBUCH_ODER_WEITER(w);
  Rechtschreibung rs(w, {"RAPUNZEL"});
  Bericht b;
  rs.satz_pruefen("RAPUNZEL IM GARTENHAUS", "a", b);
  rs.satz_pruefen("HAUZ HAUZ GUT", "b", b);
  EXPECT_EQ(rs.woerter, 6);
  EXPECT_EQ(rs.erlaubt, 1);
  EXPECT_EQ(rs.zusammengesetzt, 1);
  EXPECT_EQ(rs.unbekannt, 2);
}

TEST(Rechtschreibung, KreuzwortMeldetAnDerZeileDesWortes) {
  Woerterbuch w(testwoerter);
  WOERTERBUCH_ODER_WEITER(w);
  Kreuzeintrag k;
  k.satz.wort = {auf_laenge("HAUS", 12), auf_laenge("GARTEN", 12), auf_laenge("ZUG", 12), auf_laenge("HAUZ", 12)};
  k.satz.hinweis = {auf_laenge("Zug fährt", 12), auf_laenge("(Im) Haus,", 12), auf_laenge("Fl. 42-Haus", 12),
                    auf_laenge("im haus", 12)};
  for (auto& h : k.satz.hinweis) h = cp1252(h);
  k.ort = "k.txt:10";
  k.wortorte = {"k.txt:10", "k.txt:11", "k.txt:12", "k.txt:13"};
  {
    // Brackets, commas, digits and dotted shortenings are no words; a
    // lower-case noun in a clue is wrong.
    Rechtschreibung rs(w, {});
    Bericht b;
    rs.kreuz_pruefen(k, b);
    ASSERT_EQ(b.anzahl(Stufe::Warnung), 1) << alle(b);
    EXPECT_TRUE(enthaelt(als_zeile(b.meldungen()[0]), "k.txt:13: Warnung: Nicht im Wörterbuch: „HAUZ“, „haus“ (")) << alle(b);
  }
  {
    // A stored record has one place for all eight texts; the message says which.
    k.wortorte = {};
    k.ort = "d: Satz 3";
    Rechtschreibung rs(w, {});
    Bericht b;
    rs.kreuz_pruefen(k, b);
    ASSERT_EQ(b.anzahl(Stufe::Warnung), 1) << alle(b);
    EXPECT_TRUE(enthaelt(b.texte(Stufe::Warnung)[0], "„HAUZ“ (Wort 4), „haus“ (Hinweis 4)")) << alle(b);
    EXPECT_EQ(b.meldungen()[0].ort, "d: Satz 3");
  }
}

TEST(Rechtschreibung, DasDeutscheWoerterbuchDesSystems) {
  Woerterbuch w;
  WOERTERBUCH_ODER_WEITER(w);
  for (const char* gut : {"HEISSE", "SCHOKOLADE", "STRASSE", "ÜBUNG", "KÄSEKUCHEN", "FLUSS"})
    EXPECT_TRUE(w.kennt(cp1252(gut))) << gut;
  // The old spelling and a slip of the pen are not German words.
  for (const char* falsch : {"SCHOKOLAHDE", "DAß", "STANDARTT"}) EXPECT_FALSE(w.kennt(cp1252(falsch))) << falsch;
}

TEST(FastDoppelt, PaareUndIhreMeldung) {
  struct Fall {
    const char* frueher;
    const char* spaeter;
    const char* meldung;  // at the later place; nullptr: none
  };
  const Fall faelle[] = {
      {"KAFFEEKANNE", "KAFFEE-KANNE", "„KAFFEE-KANNE“ hat dieselben Buchstaben wie „KAFFEEKANNE“ (a.txt:1), nur anders getrennt."},
      {"KAFFEE KANNE", "KAFFEEKANNE", "dieselben Buchstaben wie „KAFFEE KANNE“"},
      {"HIN UND HER", "HER UND HIN", "„HER UND HIN“ hat dieselben Wörter wie „HIN UND HER“ (a.txt:1), in anderer Reihenfolge."},
      {"HIN-UND HER", "HER UND HIN", "dieselben Wörter"},
      {"ALLES GUT", "ENDE GUT ALLES GUT", "„ENDE GUT ALLES GUT“ enthält „ALLES GUT“ (a.txt:1)."},
      {"ENDE GUT ALLES GUT", "ALLES GUT", "„ALLES GUT“ steckt ganz in „ENDE GUT ALLES GUT“ (a.txt:1)."},
      {"NORDRHEIN-WESTFALEN", "WESTFALEN", "steckt ganz in „NORDRHEIN-WESTFALEN“"},
      {"GUT", "GUT UND GUT", "enthält „GUT“"},  // twice inside, reported once
      {"LAMPE", "PALME", nullptr},              // the same letters but another word
      {"HUND", "HUNDE BELLEN", nullptr},        // not a whole word
      {"GUT", "ALLES GUTE", nullptr},
      {"IGEL", "IGEL", nullptr},                // the very same puzzle, in two files
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.frueher) + " / " + f.spaeter);
    Bericht a, b;
    fast_doppelte_pruefen({{cp1252(f.frueher), "a.txt:1", &a}, {cp1252(f.spaeter), "b.txt:7", &b}});
    EXPECT_TRUE(a.meldungen().empty()) << alle(a);
    if (!f.meldung) {
      EXPECT_TRUE(b.meldungen().empty()) << alle(b);
      continue;
    }
    ASSERT_EQ(b.anzahl(Stufe::Warnung), 1) << alle(b);
    EXPECT_EQ(b.meldungen()[0].ort, "b.txt:7");
    EXPECT_TRUE(enthaelt(b.meldungen()[0].text, std::string("Fast doppelt: ")));
    EXPECT_TRUE(enthaelt(b.meldungen()[0].text, f.meldung)) << alle(b);
  }
}

TEST(Kategorien, UnbekannteEinmalJeKategorie) {
  Bericht b;
  std::vector<Normaleintrag> aus;
  normal_quelle_lesen("TIER | IGEL\nHAUSTIER | KATZE\nGETRÄNK | TEE\nHAUSTIER | HUND\nGRUSS | HALLO\n", "t.txt", aus, b);
  Bericht k;
  kategorien_pruefen(aus, liste_lesen("Tier\nGetränk\n"), "kategorien.txt", k);
  ASSERT_EQ(k.anzahl(Stufe::Warnung), 2) << alle(k);
  EXPECT_EQ(k.meldungen()[0].ort, "t.txt:2");
  EXPECT_TRUE(enthaelt(k.meldungen()[0].text, "Die Kategorie „HAUSTIER“ (2 Rätsel) steht nicht unter den bekannten "
                                              "Kategorien in kategorien.txt")) << alle(k);
  EXPECT_EQ(k.meldungen()[1].ort, "t.txt:5");
  EXPECT_TRUE(enthaelt(k.meldungen()[1].text, "„GRUSS“ (1 Rätsel)")) << alle(k);
}

TEST(Statistik, VerschiedeneKonsonanten) {
  const std::pair<const char*, int> faelle[] = {
      {"KAFFEEKANNE", 3}, {"AEIOU", 0}, {"MORGENSTUND", 7}, {"ÄÖÜ", 3}, {"GEHT-NICHT", 5}};
  for (auto [satz, n] : faelle) EXPECT_EQ(verschiedene_konsonanten(cp1252(satz)), n) << satz;
}

TEST(Statistik, TabelleDerNormalenRaetsel) {
  Bericht b;
  std::vector<Normaleintrag> aus;
  normal_quelle_lesen(
      "TIER | IGEL\n"                            // 1 line, 4 letters, bonus only
      "IM HAUSHALT | KAFFEEKANNE\n"              // 11 letters, both, 3 consonants: too easy
      "SPRICHWORT | MORGENSTUND HAT GOLD IM MUND\n"  // 3 lines, 24 letters
      "TIER | IGEL\n",                           // a duplicate counts once
      "t.txt", aus, b);
  auto zeilen = normal_statistik(aus);
  std::string text;
  for (const auto& z : zeilen) text += z + "\n";
  EXPECT_EQ(zeilen.front(), "Statistik: 3 verschiedene Rätsel, 2 für die Runden, 2 Bonusrätsel, 1 für beides.");
  const char* erwartet[] = {
      "  Kategorie                  Rätsel   Anteil  Runde  Bonus\n",
      "  TIER                            1   33,3 %      0      1\n",
      "  1                               2   66,7 %      1      2\n",
      "   1–5                            1   33,3 %      0      1\n",
      "  21–25                           1   33,3 %      1      0\n",
      "  3                               1   33,3 %      1      1\n",
      "  Rundenrätsel mit weniger als 5 verschiedenen Konsonanten (zu leicht): 1 von 2 (50,0 %).\n",
  };
  for (const char* z : erwartet) EXPECT_TRUE(enthaelt(text, z)) << z << "\nin:\n" << text;

  // Categories in dictionary order: an umlaut sorts with its base letter.
  aus.clear();
  normal_quelle_lesen("MUSIK | OPER\nMÄRCHEN | RAPUNZEL\nLAND | MALI\n", "t.txt", aus, b);
  text.clear();
  for (const auto& z : normal_statistik(aus)) text += z + "\n";
  auto land = text.find("  LAND "), maerchen = text.find("  MÄRCHEN "), musik = text.find("  MUSIK ");
  EXPECT_TRUE(land < maerchen && maerchen < musik && musik != std::string::npos) << text;
}

namespace {

std::size_t vorkommen(const std::string& text, const std::string& teil) {
  std::size_t n = 0;
  for (auto p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1)) ++n;
  return n;
}

}  // namespace

TEST_F(Ordner, PruefenFindetListenUndMeldetUeberDateienHinweg) {
  Woerterbuch w(testwoerter);
  WOERTERBUCH_ODER_WEITER(w);
  // The lists stand one folder above the sources, as in data/raetsel.
  schreiben(wurzel / "q/erlaubt.txt", "RAPUNZEL\n");
  schreiben(wurzel / "q/kategorien.txt", "ORT\nTIER\n");
  schreiben(wurzel / "q/normal/a.txt", "ORT | IM GARTENHAUS\nORT | RAPUNZEL IM HAUS\n");
  schreiben(wurzel / "q/normal/b.txt", "GRUSS | GUT IM HAUZ\n");
  schreiben(wurzel / "eigen/c.txt", "ORT | GARTENHAUS\n");
  auto l = starten({"pruefen", "--woerterbuch", testwoerter + ".dic", (wurzel / "q/normal").string(),
                    (wurzel / "eigen/c.txt").string()});
  EXPECT_EQ(l.ende, ende_fehler) << l.aus;  // too few puzzles for the game: the only errors
  EXPECT_TRUE(enthaelt(l.aus, "Wörterbuch: " + testwoerter + ".dic, erlaubte Wörter: " +
                                  (wurzel / "q/erlaubt.txt").string() + "\n")) << l.aus;
  EXPECT_TRUE(enthaelt(l.aus, "b.txt:1: Warnung: Nicht im Wörterbuch: „HAUZ“")) << l.aus;
  EXPECT_TRUE(enthaelt(l.aus, "b.txt:1: Warnung: Die Kategorie „GRUSS“")) << l.aus;
  EXPECT_TRUE(enthaelt(l.aus, "c.txt:1: Warnung: Fast doppelt: „GARTENHAUS“ steckt ganz in „IM GARTENHAUS“ (" +
                                  (wurzel / "q/normal/a.txt").string() + ":1).")) << l.aus;
  // Counted for each set of puzzles on its own.
  EXPECT_TRUE(enthaelt(l.aus, "Rechtschreibung: 8 Wörter, davon 1 nicht im Wörterbuch, 1 aus erlaubt.txt, "
                              "1 als Zusammensetzung bekannter Wörter.")) << l.aus;
  EXPECT_TRUE(enthaelt(l.aus, "Rechtschreibung: 1 Wort, davon 0 nicht im Wörterbuch, 0 aus erlaubt.txt, "
                              "1 als Zusammensetzung bekannter Wörter.")) << l.aus;
  EXPECT_EQ(vorkommen(l.aus, "Fehler: "), vorkommen(l.aus, "Fehler: Zu wenige")) << l.aus;
}

TEST_F(Ordner, OhneWoerterbuchUndListenEinHinweisUndWeiter) {
  schreiben(wurzel / "a.txt", "TIER | HAUZ\n");
  schreiben(wurzel / "b.txt", "TIER | GUTT\n");
  auto l = starten({"pruefen", "--woerterbuch", (wurzel / "fehlt").string(), (wurzel / "a.txt").string(),
                    (wurzel / "b.txt").string()});
  EXPECT_EQ(vorkommen(l.aus, "; die Rechtschreibung wird nicht geprüft.\n"), 1u) << l.aus;
  if (Woerterbuch(testwoerter).bereit()) {  // built with hunspell: the reason is the file
    EXPECT_TRUE(enthaelt(l.aus, "Hinweis: Das Wörterbuch „" + (wurzel / "fehlt").string() +
                                    ".dic“ (mit .aff) lässt sich nicht lesen; die Rechtschreibung")) << l.aus;
  }
  EXPECT_EQ(vorkommen(l.aus, "Hinweis: Keine kategorien.txt gefunden"), 1u) << l.aus;
  EXPECT_FALSE(enthaelt(l.aus, "Nicht im Wörterbuch")) << l.aus;
  EXPECT_FALSE(enthaelt(l.aus, "Rechtschreibung:")) << l.aus;
  EXPECT_FALSE(enthaelt(l.aus, "Warnung: ")) << l.aus;
}

TEST_F(Ordner, StatistikAufWunsch) {
  schreiben(wurzel / "a.txt", "TIER | IGEL\n");
  schreiben(wurzel / "k.txt", "W 2 2 LAMPE | Leuchte\nW 3 2 OHR | Hörorgan\nS 3 1 BAHN | Zug fährt\nS 6 1 TEE | Heißgetränk\n");
  auto ohne = starten({"pruefen", (wurzel / "a.txt").string()});
  EXPECT_FALSE(enthaelt(ohne.aus, "Statistik: ")) << ohne.aus;
  auto mit = starten({"pruefen", "--statistik", (wurzel / "a.txt").string(), (wurzel / "k.txt").string()});
  EXPECT_TRUE(enthaelt(mit.aus, "Statistik: 1 verschiedene Rätsel, 0 für die Runden, 1 Bonusrätsel, 0 für beides.\n"))
      << mit.aus;
  EXPECT_TRUE(enthaelt(mit.aus, "Statistik: 1 verschiedene Kreuzworträtsel.\n")) << mit.aus;
  EXPECT_TRUE(enthaelt(mit.aus, "  3                               2   50,0 %\n")) << mit.aus;  // OHR, TEE
  EXPECT_EQ(starten({"pruefen", (wurzel / "a.txt").string(), "--woerterbuch"}).ende, ende_aufruf);
  EXPECT_EQ(starten({"uebersetzen", "--statistik", "a", "b"}).ende, ende_aufruf);
}
