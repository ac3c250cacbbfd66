/*
 * Checks how a puzzle becomes board tiles, and how newly uncovered letters are printed and
 * announced. A puzzle is first coded into rows of twelve characters: a dot for a hidden letter, a
 * slash for a hyphen and a minus for a decorative tile. tafel_aufbauen then sets the pictures, and
 * buchstaben_zeigen prints what is uncovered. What counts as new is the difference between
 * tafelzeile and alt_tafelzeile, so a test draws once, changes tafelzeile and draws again. Sound
 * log, simulated time and event counts show what happened in between.
 */
#include "board/tafel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "spiel.h"
#include "game/text.h"
#include "services/datei.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"

using namespace zauber;
using zauber::sim::SimSpiel;

namespace {

// Sets up only what the board needs, without starting the program: the picture series, the
// designed form and the opened sounds. t comes first because sp and s refer into it.
struct Tafel : ::testing::Test {
  SimSpiel t;
  Spiel& sp = *t.spiel;
  Spielstand& s = sp.s;
  void SetUp() override {
    sim::spielordner_anlegen(t);
    s.bildserie = "STAN1.BMP";
    s.opt_musik = s.opt_geraeusche = 1;
    sp.form1 = form1_entwurf();
    sp.toene.toene_oeffnen();
  }
  // Fills puzzle 1, each row padded to twelve characters, and codes it. That covers all letters
  // again, but nothing is drawn until a test asks for it.
  void puzzle(const char* z1, const char* z2 = "", const char* z3 = "", const char* z4 = "") {
    s.zeile1[1] = auf_laenge(T(z1), 12);
    s.zeile2[1] = auf_laenge(T(z2), 12);
    s.zeile3[1] = auf_laenge(T(z3), 12);
    s.zeile4[1] = auf_laenge(T(z4), 12);
    tafel_vorbereiten(s, 1);
  }
  std::vector<std::string> pings() {
    std::vector<std::string> p;
    for (const auto& l : t.klang.abgespielt())
      if (l == "play ping from 0 wait") p.push_back(l);
    return p;
  }
};

}  // namespace

TEST_F(Tafel, VorbereitenKodiertBuchstabenBlanksUndBindestrich) {
  puzzle("ABC DEF-GHI", "", "X.Y!", "");
  // ABC gives three dots, the blank a minus, DEF three dots, the hyphen a slash and GHI three
  // dots; the padding adds one more minus to make twelve.
  EXPECT_EQ(s.tafelzeile[1], "...-.../...-");
  EXPECT_EQ(s.tafelzeile[2], "------------") << "eine leere Zeile gibt zwoelf Zierkacheln";
  EXPECT_EQ(s.tafelzeile[3], "....--------") << "Satzzeichen bleiben verdeckt";
}

TEST_F(Tafel, AufbauenSetztBilderUndDruecktBindestriche) {
  puzzle("ABC DEF-GHI");
  tafel_aufbauen(sp);
  const auto& b = sp.form1.bild1;
  EXPECT_EQ(b[0].bild, "STAN5.BMP") << "STAN5.bmp findet die Datei STAN5.BMP";
  EXPECT_EQ(b[7].bild, "STAN5.BMP");
  EXPECT_EQ(b[7].gedruckt, "-");
  EXPECT_TRUE(b[0].gedruckt.empty());
  std::set<std::string> zier;
  // Rows 2 to 4 are empty, so tiles 12 to 47 are all decorative.
  for (int i = 12; i < 48; ++i) zier.insert(b[i].bild);
  for (const auto& z : zier) EXPECT_TRUE(z == "STAN1.BMP" || z == "STAN2.BMP" || z == "STAN3.BMP" || z == "STAN4.BMP") << z;
  EXPECT_EQ(zier.size(), 4u) << "36 Zierkacheln zeigen alle vier Bilder";
  EXPECT_EQ(b[3].druck_x, 30);
  EXPECT_EQ(b[3].druck_y, -25);
  EXPECT_TRUE(pings().empty()) << "ein Bindestrich ist kein neuer Buchstabe";
}

TEST_F(Tafel, FehlendesBildEinmalGemeldetUndKachelBehaeltIhrBild) {
  std::remove("STAN5.BMP");
  puzzle("ABC");
  // Gives each tile a known old picture and letter, so that a tile that was skipped can be told
  // from one that was set.
  for (auto& k : sp.form1.bild1) {
    k.bild = "alt.bmp";
    k.gedruckt = "Q";  // a letter of the last puzzle
  }
  tafel_aufbauen(sp);
  // Three tiles want the missing picture, yet it is reported once.
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(t.fs.meldungen[0].titel, "Fehler Nr. 6");
  EXPECT_EQ(sp.form1.bild1[0].bild, "alt.bmp");
  EXPECT_EQ(sp.form1.bild1[0].gedruckt, "") << "kein Buchstabe des letzten Raetsels bleibt stehen";
  EXPECT_NE(sp.form1.bild1[5].bild, "alt.bmp") << "die uebrigen Kacheln werden gesetzt";
}

TEST_F(Tafel, DreiGleicheBuchstabenDreiPingsInLeserichtung) {
  puzzle("ANNA", "NEBEL");
  tafel_aufbauen(sp);
  t.klang.log.clear();
  std::vector<int> gedruckt_beim_ping;
  // Runs at the moment of each ping and counts the N already printed. Looking only at the final
  // board could not show whether the letter or its ping came first.
  t.klang.bei_befehl = [&](const std::string& b) {
    if (b != "play ping from 0 wait") return;
    int n = 0;
    for (const auto& k : sp.form1.bild1) n += k.gedruckt == "N";
    gedruckt_beim_ping.push_back(n);
  };
  // Uncovers the two N of ANNA and the one of NEBEL together, as a called letter does.
  for (int l = 1; l <= 2; ++l)
    for (int c = 0; c < 12; ++c)
      if (puzzlezeile(s, l, 1)[c] == 'N') s.tafelzeile[l][c] = 'N';
  s.such_buchstabe = "N";
  double vorher = t.fs.zeit;
  tafel_aufbauen(sp);
  EXPECT_EQ(gedruckt_beim_ping, (std::vector<int>{1, 2, 3})) << "jeder Ping nach seinem Buchstaben";
  EXPECT_EQ(t.klang.abgespielt(), (std::vector<std::string>{"stop ticken", "play ping from 0 wait", "stop ticken",
                                                            "play ping from 0 wait", "stop ticken",
                                                            "play ping from 0 wait"}));
  // Each ping lasts 0.3 in simulated time, and drawing waits for it to end.
  EXPECT_NEAR(t.fs.zeit - vorher, 0.9, 1e-9) << "drei Pinglaengen";
  EXPECT_EQ(s.alt_tafelzeile[1], s.tafelzeile[1]);
  EXPECT_EQ(s.such_buchstabe, "");

  // Both rows are equal after the last drawing, so the letters are printed again without counting
  // as new.
  t.klang.log.clear();
  buchstaben_zeigen(sp);
  EXPECT_TRUE(t.klang.abgespielt().empty()) << "Neuzeichnen pingt nicht";
  EXPECT_EQ(sp.form1.bild1[1].gedruckt, "N");
}

TEST_F(Tafel, OhneMusikNurDasAnhaltenDesTickens) {
  s.opt_musik = 0;
  puzzle("OTTO");
  tafel_aufbauen(sp);
  // Two new letters, hence two stop commands in the log. Without pings no simulated time passes.
  s.tafelzeile[1] = ".TT.--------";
  t.klang.log.clear();
  buchstaben_zeigen(sp);
  EXPECT_EQ(t.klang.abgespielt(), (std::vector<std::string>{"stop ticken", "stop ticken"}));
  EXPECT_EQ(t.fs.zeit, 0);
}

TEST_F(Tafel, EreignisseZwischenDenBuchstaben) {
  puzzle("ABAB");
  tafel_aufbauen(sp);
  int zwischendurch = 0;
  // 0.1 falls into the first ping. The event can only run if drawing lets events through before it
  // returns.
  t.fs.eingabe([&] { ++zwischendurch; }, 0.1);
  s.tafelzeile[1] = "A.A.--------";
  t.ereignis([&] { buchstaben_zeigen(sp); });
  EXPECT_EQ(zwischendurch, 1) << "ein Klick waehrend der Pings laeuft zwischen zwei Buchstaben";
}

TEST_F(Tafel, EreignisseNachJederBuchstabenkachelAuchDenAlten) {
  s.opt_musik = 0;
  puzzle("ANNA-ANNA", "EIS");
  tafel_aufbauen(sp);
  s.tafelzeile[1] = "ANNA/A...---";  // five letters shown
  // Makes the first five letters old, so that the measured drawing below has five old letters and
  // one new.
  buchstaben_zeigen(sp);
  s.tafelzeile[1] = "ANNA/AN..---";  // and one new
  // The counter runs on over the whole test, so only differences to this value mean anything.
  long vorher = t.fs.durchlaeufe();
  buchstaben_zeigen(sp);
  EXPECT_EQ(t.fs.durchlaeufe() - vorher, 6) << "sechs Buchstabenkacheln, der Bindestrich zaehlt nicht";
  vorher = t.fs.durchlaeufe();
  buchstaben_zeigen(sp);
  EXPECT_EQ(t.fs.durchlaeufe() - vorher, 6) << "auch das Neuzeichnen ohne neuen Buchstaben";
}

TEST_F(Tafel, KleinesLayoutDrucktHoeher) {
  s.kleinbild = 1;
  puzzle("AB");
  tafel_aufbauen(sp);
  // The large layout prints at -25, so the letter stands 30 units higher here.
  EXPECT_EQ(sp.form1.bild1[0].druck_y, -55);
}

TEST_F(Tafel, SerienbildAusDemStamm) {
  // The number and extension, five characters such as "1.BMP", are replaced and the stem is kept,
  // including a folder. "x" is shorter than that and leaves an empty stem.
  EXPECT_EQ(serienbild("STAN1.BMP", 4), "STAN4.bmp");
  EXPECT_EQ(serienbild("bilder/holz1.bmp", 5), "bilder/holz5.bmp");
  EXPECT_EQ(serienbild("x", 2), "2.bmp") << "ein zu kurzer Name bricht nichts";
}

TEST_F(Tafel, EinNeuesBrettLiestDenOrdnerNichtNochEinmal) {
  // The pictures are spelt "STAN5.bmp" and lie as "STAN5.BMP": found by
  // reading the folder, which stands unchanged for the next board.
  std::filesystem::last_write_time(".", std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  puzzle("ABC DEF-GHI", "ZAUBER");
  // The counter adds up across tests in the same process, so the checks compare with this starting
  // value.
  const std::uint64_t vorher = ordner_durchsuchungen();
  tafel_aufbauen(sp);
  EXPECT_EQ(sp.form1.bild1[0].bild, "STAN5.BMP");
  EXPECT_EQ(ordner_durchsuchungen() - vorher, 1u) << "ein Blick in den Ordner fuer alle 48 Kacheln";
  // The difference stays at 1 after this second board, so its pictures are found from what the
  // first scan learned.
  tafel_aufbauen(sp);
  EXPECT_EQ(ordner_durchsuchungen() - vorher, 1u) << "das zweite Brett liest den Ordner nicht noch einmal";
  EXPECT_EQ(sp.form1.bild1[0].bild, "STAN5.BMP");
}
