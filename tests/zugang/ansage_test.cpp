// What the screen reader is told, made from what happened: looked at where
// the skin looks (after each handler, at each wait, before each box).
#include <gtest/gtest.h>

#include "board/hauptfenster.h"
#include "board/neues_spiel.h"
#include "game/text.h"
#include "sim/raetseldateien.h"
#include "sim/rundenspiel.h"
#include "spiel.h"
#include "supergame/superspiel_fixture.h"
#include "zugang/ansage.h"
#include "zugang/form1_teile.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

using Texte = std::vector<std::string>;

// Every look's announcement, in UTF-8, and the controls renamed at each.
struct Zuhoerer {
  std::vector<std::string> gesagt;
  std::vector<int> umbenannt;
  void blick(const Blick& b) {
    umbenannt.insert(umbenannt.end(), b.geaendert.begin(), b.geaendert.end());
    if (!b.ansage.empty()) gesagt.push_back(u(b.ansage));
  }
  void einhaengen(SimFenstersystem& fs, std::function<void()> blick) {
    auto vorher = fs.bei_abgleich;
    fs.bei_abgleich = [vorher, blick] {
      blick();
      if (vorher) vorher();
    };
    fs.bei_schlafen = [blick](double) { blick(); };
    fs.bei_meldung = [blick](const Meldung&) { blick(); };
  }
};

struct Ansagen : ::testing::Test, Rundenspiel, Zuhoerer {
  Form1Ansager ansager{sp};
  Ansagen() {
    ansager.abgleichen();  // the window as it appears
    einhaengen(t.fs, [this] { blick(ansager.abgleichen()); });
  }
};

}  // namespace

TEST_F(Ansagen, EinKonsonantDecktDreiFelderAufUndBringtGeld) {
  felder("  500");
  konsonant('N');
  drehen();
  EXPECT_EQ(gesagt, (Texte{"Gedreht: 500. Bitte einen Konsonanten wählen", "N aufgedeckt in Zeile 1, Feld 3",
                           "N aufgedeckt in Zeile 1, Feld 5", "N aufgedeckt in Zeile 1, Feld 7",
                           "3 × N: 1.500 DM für Anna. Spieler 1: Anna, 1500 DM, am Zug. "
                           "Möglich: Drehen, Kaufen oder Lösen"}));
  for (int k : {2, 4, 6}) EXPECT_NE(std::find(umbenannt.begin(), umbenannt.end(), teil::kachel + k), umbenannt.end()) << k;
}

TEST_F(Ansagen, ZugwechselUndMeldungen) {
  felder("  500");
  konsonant('T');  // not in the puzzle
  drehen();
  felder("BANKR");
  drehen();
  felder("EXTRADREH");
  drehen();
  drehen();  // the same message again tells nothing new, nor the choices said for this turn
  EXPECT_EQ(gesagt, (Texte{"Gedreht: 500. Bitte einen Konsonanten wählen",
                           "Kein T im Rätsel. Bernd ist am Zug. Möglich: Drehen oder Lösen",
                           "Sie sind leider bankrott !. Carla ist am Zug. Möglich: Drehen oder Lösen",
                           "Sie haben einen Extradreh!. Spieler 3: Carla, 0 DM, am Zug, mit Extradreh"}));
}

TEST_F(Ansagen, WasDerComputerAufloestKommtInEinerAnsage) {
  s.spielername = {"", "Computer1", "Computer2", "Computer3"};
  t.ereignis([this] { menue_neues_spiel(sp); });
  weiter();
  t.laufen_bis([this] { return s.runde == 2; }, 3600);
  // The letters it fills in, in board order, then its message, then what it keeps.
  auto it = std::find_if(gesagt.begin(), gesagt.end(),
                         [](const std::string& a) { return a.find("aufgelöst!") != std::string::npos; });
  ASSERT_NE(it, gesagt.end());
  EXPECT_EQ(it->substr(0, it->find(" Richtig! ")),
            "B aufgedeckt in Zeile 1, Feld 1. A aufgedeckt in Zeile 1, Feld 2. A aufgedeckt in Zeile 1, Feld 4. "
            "E aufgedeckt in Zeile 1, Feld 6. I aufgedeckt in Zeile 2, Feld 1. A aufgedeckt in Zeile 2, Feld 5. "
            "U aufgedeckt in Zeile 2, Feld 6. Der Computer hat aufgelöst!.");
  EXPECT_NE(it->find(". Richtig! Computer"), std::string::npos) << *it;
}

TEST_F(Ansagen, GetippteLoesungIstKeinAufdecken) {
  felder("  500");
  // The last letter typed used to count as uncovered: its tile stopped being
  // hidden while no solution was typed any more.
  konsonant('N');
  drehen();
  gesagt.clear();
  wenn([this] { return f.loesung_eingabe; }, [this] { tasten("BAAEIMHAUS"); });
  weiter();
  loesen();
  EXPECT_EQ(gesagt, (Texte{"Lösung eintippen, Feld für Feld", "Richtig! Anna behält 1.500 DM",
                           "Runde 2. Bernd ist am Zug. Möglich: Drehen oder Lösen"}));
}

TEST_F(Ansagen, EinNeuesBrettDecktNichtsAuf) {
  // Blank tiles of a new board where the last one hid letters used to count
  // as uncovered, "leer aufgedeckt".
  std::vector<Normalraetsel> r(12, normalraetsel({"KIWI", "", "SAFTSCHORLE"}, "FRUCHT"));
  for (int i = 0; i < 4; ++i) r.push_back(normalraetsel({"", "BONUS"}));
  normaldatei("WOERTER3.dat", r);
  ASSERT_EQ(form1_teilname(sp, teil::kachel + 5), "Zeile 1, Feld 6: verdeckt");
  t.ereignis([this] { menue_neues_spiel(sp); });
  ASSERT_EQ(form1_teilname(sp, teil::kachel + 5), "Zeile 1, Feld 6: leer");
  EXPECT_EQ(gesagt, (Texte{"Umschreibung: FRUCHT. Möglich: Drehen oder Lösen"}));
}

TEST_F(Ansagen, EinGeleertesBrettSagtKeineLeereUmschreibung) {
  // The board as after start-up, as when a demonstration ends: there is no
  // category, and "Umschreibung: " alone told nothing.
  t.ereignis([this] { kein_spiel(sp); });
  for (const auto& g : gesagt) EXPECT_EQ(g.find("Umschreibung"), std::string::npos) << g;
}

TEST_F(Ansagen, EinVerborgenesFensterSagtNichts) {
  felder("  500");
  f.sichtbar = false;
  konsonant('N');
  drehen();
  f.sichtbar = true;
  ansager.abgleichen();
  EXPECT_TRUE(gesagt.empty());
  // Seen again, it tells what happens from then on.
  vokal('A');
  kaufen();
  EXPECT_EQ(gesagt.front(), "Bitte einen Vokal wählen");
}

namespace {

struct Superspielansagen : NachRunde3, Zuhoerer {
  Form2Ansager ansager{sp};
  void SetUp() override {
    NachRunde3::SetUp();
    einhaengen(t.fs, [this] { blick(ansager.abgleichen()); });
  }
};

}  // namespace

TEST_F(Superspielansagen, BuchstabenwahlUndAufgedeckteBuchstaben) {
  s.opt_musik = 0;  // no ping, no look between the letters
  s.superspiel_konsonanten = 5;
  waehlen("HRMDTU");
  oeffnen();
  EXPECT_EQ(gesagt, (Texte{"Noch 4 Konsonanten", "Noch 3 Konsonanten", "Noch 2 Konsonanten", "Noch ein Konsonant",
                           "Bitte einen Vokal wählen",
                           "H aufgedeckt in Zeile 1, Feld 1. U aufgedeckt in Zeile 1, Feld 3. "
                           "R aufgedeckt in Zeile 1, Feld 10. U aufgedeckt in Zeile 2, Feld 1. "
                           "U aufgedeckt in Zeile 2, Feld 10. T aufgedeckt in Zeile 3, Feld 1. "
                           "U aufgedeckt in Zeile 3, Feld 9. M aufgedeckt in Zeile 3, Feld 10. "
                           "Die Lösungswörter eintippen, jedes mit Enter. Gefunden: 2 von 4 Wörtern"}));
}

TEST_F(Ansagen, DieSekundenDerHinweiszeileWerdenNichtAngesagt) {
  felder("  500");
  drehen();  // nobody names a consonant: the choice timer runs out
  for (const auto& a : gesagt) EXPECT_EQ(a.find("Sekunde"), std::string::npos) << a;
  EXPECT_NE(std::find(gesagt.begin(), gesagt.end(),
                      "Zeit abgelaufen. Bernd ist am Zug. Möglich: Drehen oder Lösen"),
            gesagt.end());
  // Nor is the hint control reported renamed as its seconds count down.
  EXPECT_EQ(std::find(umbenannt.begin(), umbenannt.end(), teil::hinweis), umbenannt.end());
}

TEST_F(Ansagen, AusgeschalteteHinweiszeileSagtNichts) {
  t.ereignis([this] { menue_hinweiszeile(sp); });
  felder("  500");
  konsonant('T');
  drehen();
  EXPECT_EQ(gesagt, (Texte{"Gedreht: 500. Bitte einen Konsonanten wählen", "Bernd ist am Zug"}));
}

TEST_F(Superspielansagen, DieUhrZaehltStill) {
  s.superspiel_konsonanten = 5;
  s.zeit_superspiel = 5;
  waehlen("HRMDTU");
  bonus_waehlen("BCDFGA");
  oeffnen();
  // On to the bonus round's clock.
  t.laufen_bis([this] { return bonusrunde_laeuft(f) && f.text1.aktiv; }, 120);
  for (const auto& a : gesagt) EXPECT_EQ(a.find("Sekunde"), std::string::npos) << a;
  EXPECT_TRUE(std::any_of(gesagt.begin(), gesagt.end(), [](const std::string& a) { return a.ends_with("Zeit abgelaufen"); }))
      << ::testing::PrintToString(gesagt);
}

// An evening of games tells thousands of things: only the last are kept.
TEST_F(Ansagen, BehaeltNurDieLetztenAnsagen) {
  for (std::size_t i = 0; i < 3 * Form1Ansager::behalten + 1; ++i)
    t.ereignis([this, i] { sp.chronik.meldung(i % 2 ? "Eins" : "Zwei"); });
  ASSERT_EQ(gesagt.size(), 3 * Form1Ansager::behalten + 1) << "each message was told";
  EXPECT_EQ(ansager.gesagt().size(), Form1Ansager::behalten);
  EXPECT_EQ(ansager.gesagt().back(), "Zwei");
}

TEST(Chronik, BehaeltDieLetztenEintraege) {
  Chronik c;
  for (std::size_t i = 0; i < Chronik::behalten + 10; ++i) c.am_zug(int(i % 3) + 1);
  EXPECT_EQ(c.anfang(), 10u);
  EXPECT_EQ(c.ende(), Chronik::behalten + 10);
  EXPECT_EQ(c[10].spieler, 2);
  c.meldung("X");
  EXPECT_EQ(c[c.ende() - 1].text, "X");
  EXPECT_EQ(c.anfang(), 11u);
}
