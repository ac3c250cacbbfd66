// The window "Eigene Rätsel" without a skin: its record and its handlers.
#include "raetsel/form5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "game/text.h"
#include "sim/raetseldateien.h"
#include "sim/sim_fenstersystem.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

struct Fenster : ::testing::Test {
  SimSpiel t;
  Form5 f = form5_entwurf();
  // Not part of SetUp, so that a test can first put its own files into the folder.
  void laden() {
    form5_laden(f, "WOERTER3.dat", "", "SPRICHWORT\nIM GARTEN\n",
                std::string(ZAUBER_DATEN) + "/../tests/tools/raetsel/testwoerter");
  }
  void SetUp() override {
    normaldatei("WOERTER3.dat", {sim::normalraetsel({"MORGENSTUND", "HAT GOLD", "IM MUND"}, "SPRICHWORT")});
  }
};

// The comparisons are strict, so elements that merely touch do not overlap: one ending at 100 and
// another starting at 100 are fine.
bool ueberlappen(const Element& a, const Element& b) {
  return a.links < b.links + b.breite && b.links < a.links + a.breite && a.oben < b.oben + b.hoehe &&
         b.oben < a.oben + a.hoehe;
}

}  // namespace

TEST_F(Fenster, TippenZeigtTafelUndMeldungenSofort) {
  laden();
  EXPECT_FALSE(f.normal.neu.aktiv) << "nichts getippt";
  form5_kategorie_geaendert(f, "IM GARTEN");
  form5_satz_geaendert(f, T("GOLD IM MUND"));
  EXPECT_EQ(f.normal.vorschau[1].text, "GOLD IM MUND");
  // A reference to the live list, read after the phrase was typed and before the next change
  // replaces the messages.
  const auto& m = f.normal.meldungen.eintraege;
  EXPECT_TRUE(std::any_of(m.begin(), m.end(), [](const std::string& x) {
    return utf8(x).starts_with("Warnung: Fast doppelt: „GOLD IM MUND“ steckt ganz in");
  })) << ::testing::PrintToString(m);
  EXPECT_TRUE(f.normal.neu.aktiv) << "eine Warnung hält nicht auf";
  // Blanks are not counted: 4 + 2 + 4 letters make 10, one short of the 11 a round puzzle needs,
  // although the text fills all 12 cells of its row.
  EXPECT_EQ(utf8(f.normal.verwendbar.text), "Nur als Bonusrätsel") << "10 Zeichen";

  // The exclamation mark is an error, unlike the near-duplicate before. The preview goes blank,
  // the usability text disappears and "Neu" is switched off.
  form5_satz_geaendert(f, T("GOLD IM MUND!"));
  EXPECT_EQ(f.normal.vorschau[1].text, std::string(12, ' '));
  EXPECT_FALSE(f.normal.neu.aktiv);
  EXPECT_EQ(f.normal.verwendbar.text, "");

  form5_kategorie_geaendert(f, T("KÜCHE"));
  form5_satz_geaendert(f, T("KAFFEEKANNE"));
  EXPECT_EQ(f.kategorie_vorschlaege, (std::vector<std::string>{"IM GARTEN", "SPRICHWORT"}));
}

TEST_F(Fenster, KaputteZeileFlicktManMitAendernUndNichtsGehtVerloren) {
  t.datei("eigene_raetsel.txt", "TIERE | KLEINER HUND\nTIERE | groesser hund\n# Ende\n");
  laden();
  ASSERT_EQ(f.normal.liste.eintraege.size(), 2u);
  EXPECT_EQ(utf8(f.normal.liste.eintraege[1]), "Zeile 2 (fehlerhaft): TIERE | groesser hund");
  // Loading alone changes nothing, so there is nothing to save, even with a bad line in the list.
  EXPECT_FALSE(f.speichern.aktiv);

  // The click puts the bad line into the fields as it was written. "Ändern" stays off while the
  // text still has small letters, but deleting is possible at once.
  form5_liste_klick(f, 1);
  EXPECT_EQ(f.satz.text, "groesser hund");
  EXPECT_FALSE(f.normal.aendern.aktiv);
  EXPECT_TRUE(f.normal.loeschen.aktiv);
  form5_satz_geaendert(f, "GROESSER HUND");
  // The corrected phrase replaces the bad line in the list. In the saved file it appears at the
  // end, after the comment, because the bad line is dropped and the new entry appended.
  form5_aendern_klick(f);
  EXPECT_EQ(utf8(f.normal.liste.eintraege[1]), "TIERE – GROESSER HUND");

  const char* w[][2] = {{"LAMPE", "Leuchte"}, {"OHR", "Hörorgan"}, {"BAHN", "Zug fährt"}, {"TEE", "Heißgetränk"}};
  // Row first, then column, as fields 0 and 1 expect. The saved file turns this round for the
  // words going down: BAHN with 1 and 3 becomes "S 3 1".
  const int lage[][2] = {{2, 2}, {3, 2}, {1, 3}, {1, 6}};
  for (int i = 0; i < 4; ++i) {
    form5_kreuz_geaendert(f, i, 0, std::to_string(lage[i][0]));
    form5_kreuz_geaendert(f, i, 1, std::to_string(lage[i][1]));
    form5_kreuz_geaendert(f, i, 2, T(w[i][0]));
    form5_kreuz_geaendert(f, i, 3, T(w[i][1]));
  }
  EXPECT_EQ(f.kreuz.vorschau[1].text, " LAMPE      ");
  ASSERT_TRUE(f.kreuz.neu.aktiv) << utf8(f.kreuz.meldungen.eintraege.empty() ? "" : f.kreuz.meldungen.eintraege[0]);
  form5_kreuz_neu_klick(f);
  // A second "Neu" on what is in the list already adds nothing.
  EXPECT_FALSE(f.kreuz.neu.aktiv);
  form5_kreuz_neu_klick(f);
  EXPECT_EQ(f.kreuz.liste.eintraege.size(), 1u);
  form5_liste_klick(f, 0);
  EXPECT_FALSE(f.normal.neu.aktiv);
  EXPECT_FALSE(form5_getipptes_offen(f));

  form5_modus_klick(f, raetsel::Eigenmodus::nur_eigene);
  // Both own puzzles count as round puzzles, "KLEINER HUND" with exactly 11 letters and "GROESSER
  // HUND" with 12, so 21 of the 23 are missing.
  EXPECT_NE(utf8(f.modus_meldung.text).find("fehlen noch 21 Rundenrätsel"), std::string::npos);
  std::string fehler;
  ASSERT_TRUE(form5_speichern_klick(f, fehler)) << fehler;
  EXPECT_EQ(t.lesen("eigene_raetsel.txt"), "TIERE | KLEINER HUND\n# Ende\nTIERE | GROESSER HUND\n");
  EXPECT_EQ(t.lesen("eigene_kreuzwort.txt"),
            "W 2 2 LAMPE | Leuchte\nW 3 2 OHR | Hörorgan\nS 3 1 BAHN | Zug fährt\nS 6 1 TEE | Heißgetränk\n");
  EXPECT_EQ(t.lesen("zusatz.opt"), "EigeneRaetsel=nur\r\n");
}

TEST_F(Fenster, UnlesbareDateiWirdNichtUeberschrieben) {
  t.datei("eigene_raetsel.txt", "");
  std::filesystem::remove("eigene_raetsel.txt");
  std::filesystem::create_directory("eigene_raetsel.txt");  // a folder where the file should be
  laden();
  EXPECT_FALSE(f.ladefehler_raetsel.empty());
  // Changes the mode so that there is something to save. The save must still be refused and name
  // the file that could not be read, as writing an empty list would lose what is there.
  form5_modus_klick(f, raetsel::Eigenmodus::nur_eigene);
  std::string fehler;
  EXPECT_FALSE(form5_speichern_klick(f, fehler));
  EXPECT_NE(fehler.find("eigene_raetsel.txt"), std::string::npos) << fehler;
  EXPECT_TRUE(std::filesystem::is_directory("eigene_raetsel.txt"));
}

TEST(Form5Entwurf, TastenfolgeErreichtJedesFeldUndNichtsUeberlapptOderRagtHeraus) {
  Form5 f = form5_entwurf();
  auto folge = form5_tabfolge(f);
  std::set<const Element*> einmal(folge.begin(), folge.end());
  // The set drops repeated pointers, so equal sizes mean that no control appears twice in the tab
  // order.
  EXPECT_EQ(einmal.size(), folge.size());
  // The 16 in the middle are the crossword fields: four words with row, column, word and clue
  // each.
  EXPECT_EQ(folge.size(), 8u + 16u + 8u);
  std::vector<const Element*> alle = folge;
  // Labels and preview rows are not reached by Tab, so they are added by hand for the overlap
  // check.
  for (const auto* e : {&f.normal.vorschau[0], &f.normal.vorschau[3], &f.normal.verwendbar, &f.kreuz.vorschau[3],
                        &f.kreuz.verwendbar, &f.modus_meldung, &f.kategorie_titel, &f.satz_titel})
    alle.push_back(e);
  for (std::size_t i = 0; i < alle.size(); ++i) {
    const auto& a = *alle[i];
    EXPECT_GE(a.links, 0);
    EXPECT_GE(a.oben, 0);
    EXPECT_LE(a.links + a.breite, form5_breite) << i;
    EXPECT_LE(a.oben + a.hoehe, form5_hoehe) << i;
    // Starting at i + 1 compares each pair once and never an element with itself.
    for (std::size_t j = i + 1; j < alle.size(); ++j) EXPECT_FALSE(ueberlappen(a, *alle[j])) << i << " und " << j;
  }
  // Each side's controls stand inside its frame, clear of its edge.
  auto drin = [](const Form5Teil& t, std::vector<const Element*> v) {
    v.insert(v.end(), {&t.liste, &t.vorschau_titel, &t.vorschau[0], &t.verwendbar, &t.meldungen, &t.neu, &t.aendern,
                       &t.loeschen});
    const Element& r = t.rahmen;
    for (std::size_t i = 0; i < v.size(); ++i) {
      EXPECT_GT(v[i]->links, r.links) << i;
      EXPECT_LT(v[i]->links + v[i]->breite, r.links + r.breite) << i;
      EXPECT_GT(v[i]->oben, r.oben) << i;
      EXPECT_LT(v[i]->oben + v[i]->hoehe, r.oben + r.hoehe) << i;
    }
  };
  drin(f.normal, {&f.kategorie_titel, &f.kategorie, &f.satz_titel, &f.satz});
  std::vector<const Element*> kreuz{&f.titel_zeile, &f.titel_spalte, &f.titel_wort, &f.titel_hinweis};
  for (int i = 0; i < 4; ++i)
    kreuz.insert(kreuz.end(), {&f.wortname[i], &f.zeile[i], &f.spalte[i], &f.wort[i], &f.hinweis[i]});
  drin(f.kreuz, kreuz);
  // One access key, one control; only the two sides' buttons share theirs,
  // each within its own frame.
  std::map<char, std::string> tasten;
  // The access key is the character after the ampersand. It is lower-cased so that the same letter
  // in either case counts as a clash, and cast to unsigned first because tolower is undefined for
  // negative values, which umlauts in cp1252 can have.
  auto taste = [&](const std::string& t) {
    const auto amp = t.find('&');
    if (amp == std::string::npos || amp + 1 >= t.size()) return;
    const char k = char(std::tolower(static_cast<unsigned char>(t[amp + 1])));
    // emplace leaves an existing entry alone and returns false, so the failure text can still name
    // the control that had the key first.
    EXPECT_TRUE(tasten.emplace(k, t).second) << t << " und " << tasten[k];
  };
  for (const auto* b : {&f.kategorie_titel, &f.satz_titel}) taste(b->text);
  for (const auto* k : {&f.normal.neu, &f.normal.aendern, &f.normal.loeschen, &f.speichern, &f.schliessen})
    taste(k->beschriftung);
  for (const auto& m : f.modus) taste(m.beschriftung);
  auto n = form5_namen();
  EXPECT_EQ(utf8(n.spalte[2]), "Wort 3 senkrecht: Spalte");
}
