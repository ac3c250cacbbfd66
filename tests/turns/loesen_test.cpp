/*
 * Tests for solving the puzzle by keyboard: which tile each key fills, when the attempt ends and
 * who plays next. Each test scripts its keys, and where needed the closing of the results or the
 * answer to a question, before it calls loesen(), because the whole attempt plays out inside that
 * call. What shows only during typing is caught by a sound hook or a timed callback; the rest is
 * read from the state afterwards.
 */
#include "turns/loesen.h"

#include <gtest/gtest.h>

#include "board/tafel.h"
#include "game/text.h"
#include "sim/rundenspiel.h"
#include "spiel.h"
#include "turns/zug.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

struct Loesen : ::testing::Test, Rundenspiel {
  // Uncovers letters as a spin or purchase would have done.
  void aufdecken(const std::string& buchstaben) {
    t.ereignis([&] {
      for (char c : buchstaben) buchstabe_eintragen(sp, c);
      buchstaben_zeigen(sp);
    });
    t.klang.log.clear();
  }
};

}  // namespace

TEST_F(Loesen, TastenfolgenLoesenOderScheitern) {
  struct Fall {
    const char* aufgedeckt;
    const char* tasten;  // Windows-1252
    bool geloest;
  };
  // The phrase is BANANEN IM HAUS, thirteen letters. With N uncovered only B A A E I M H A U S are
  // left to type; if the Backspace in that row stepped back past the N, the next A would refill
  // the first gap and E would land on the second A.
  const Fall faelle[] = {
      {"", "BANANENIMHAUS", true},
      {"", "bananenimhaus", true},
      {"", "BANANENIMHAUX", false},  // wrong on the last hidden tile
      {"", "\r", false},
      {"", "\x1b", false},
      {"", "BANANEN1", false},
      {"", "\bBANANENIMHAUS", true},     // Backspace on the first hidden tile
      {"", "BANANENI\b\bIMHAUS", true},  // back one onto I, not further onto the blank
      {"", "BANANENI\bMHAUS", false},    // ... so M now lands on the I
      {"N", "BA\bAEIMHAUS", true},       // an uncovered N before the cursor: it stays
      {"", "BANANENIM\bHAUS", true},     // a blank before the cursor: it stays
      {"BNMHSAEIU", "", true},           // nothing hidden: solved at once
  };
  for (const Fall& fall : faelle) {
    Rundenspiel r;
    SCOPED_TRACE(u(fall.tasten));
    r.t.ereignis([&] {
      for (char c : std::string(fall.aufgedeckt)) buchstabe_eintragen(r.sp, c);
      buchstaben_zeigen(r.sp);
    });
    r.t.klang.log.clear();
    r.tasten(fall.tasten);
    if (fall.geloest) r.weiter();
    r.loesen();
    // Player 2 is next in both outcomes, so the round number alone tells solved from failed.
    EXPECT_EQ(r.s.runde, fall.geloest ? 2 : 1);
    EXPECT_EQ(r.s.am_zug, 2) << "geloest: Runde 2 beginnt mit Spieler 2; falsch: der Zug geht weiter";
    if (fall.geloest) {
      EXPECT_EQ(r.gespielt("play loesen from 0 wait"), long(std::string(fall.tasten).size()))
          << "jede Taste klickt, auch die Ruecktaste";
    }
    EXPECT_TRUE(r.t.fs.meldungen.empty());
  }
}

TEST_F(Loesen, SchnellGetippteTastenGehenNichtVerloren) {
  // All at one moment, as after a cue that held them back.
  tasten("BANAN\bNENIMHAUS", 0);
  weiter();
  loesen();
  EXPECT_EQ(s.runde, 2);
}

TEST_F(Loesen, UmlauteWerdenGrossGeschriebenVerglichen) {
  s.zeile1[1] = auf_laenge(T("KÄSE"), 12);
  s.zeile2[1] = std::string(12, ' ');
  // The board is derived from the puzzle texts, so it has to be rebuilt after they are replaced.
  tafel_vorbereiten(s, 1);
  tasten(T("käse"));
  weiter();
  loesen();
  EXPECT_EQ(s.runde, 2);
}

TEST_F(Loesen, FalscherVersuchNimmtDieGetipptenBuchstabenWegOhneMeldung) {
  aufdecken("N");
  s.rundenpunkte[1] = 2000;
  std::string waehrend;
  bool markiert_waehrend = false;
  t.klang.bei_befehl = [&](const std::string& b) {
    if (b != "play loesen from 0 wait") return;
    waehrend = f.bild1[0].gedruckt;
    // With N already open, B and A fill tiles 0 and 1, and the mark skips tile 2 to wait on tile
    // 3. Since the mark moves, one sighting among the clicks is enough, and a later click must not
    // reset the flag.
    markiert_waehrend = markiert_waehrend || f.bild1[3].markiert;
  };
  tasten("BAX");
  loesen();
  EXPECT_EQ(waehrend, "B") << "das getippte B stand auf der Kachel";
  EXPECT_TRUE(markiert_waehrend) << "die Marke sass auf der naechsten verdeckten Kachel";
  EXPECT_EQ(f.bild1[0].druck_y, -25);
  EXPECT_EQ(f.bild1[0].gedruckt, "");
  EXPECT_EQ(f.bild1[1].gedruckt, "");
  EXPECT_EQ(f.bild1[2].gedruckt, "N") << "Aufgedecktes bleibt";
  for (const auto& b : f.bild1) EXPECT_FALSE(b.markiert);
  EXPECT_EQ(s.am_zug, 2);
  EXPECT_EQ(s.rundenpunkte[1], 2000);
  EXPECT_TRUE(t.fs.meldungen.empty());
  EXPECT_EQ(gespielt("play nichtdrin from 0 wait"), 0);
  EXPECT_TRUE(f.drehen.aktiv && f.loesen.aktiv) << "fuer Spieler 2 bereit";
  EXPECT_EQ(f.fokus_kachel, 1);
}

TEST_F(Loesen, FalscherVersuchMitExtradrehFragtNachDemEinsetzen) {
  for (Antwort a : {Antwort::ja, Antwort::nein}) {
    Rundenspiel r;
    r.f.anzeige1[0].sichtbar = true;
    r.antwort(a);
    r.tasten("Q");
    r.loesen();
    ASSERT_EQ(r.t.fs.meldungen.size(), 1u);
    EXPECT_EQ(u(r.t.fs.meldungen[0].text), "Wollen Sie den Extradreh einsetzen ?");
    EXPECT_EQ(r.t.fs.meldungen[0].knoepfe, Knoepfe::ja_nein);
    // Yes spends the extra spin and keeps the turn with player 1; no leaves it on display and
    // passes the turn.
    EXPECT_EQ(r.s.am_zug, a == Antwort::ja ? 1 : 2);
    EXPECT_EQ(r.f.anzeige1[0].sichtbar, a == Antwort::nein);
  }
}

TEST_F(Loesen, WaehrendDesTippensSindDieAktionsknoepfeGesperrt) {
  bool gesperrt = false;
  // A failed attempt leaves no tile marked, so the state has to be sampled while loesen() is still
  // running.
  spaeter([&] { gesperrt = !f.drehen.aktiv && !f.kaufen.aktiv && !f.loesen.aktiv && f.bild1[0].markiert; }, 0.1);
  tasten("Z");
  loesen();
  EXPECT_TRUE(gesperrt);
}
