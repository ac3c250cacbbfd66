// "Neues Spiel" and "Ende" from every wait of a turn leave a clean game.
#include <gtest/gtest.h>

#include "board/hauptfenster.h"
#include "results/ergebnis.h"
#include "sim/rundenspiel.h"
#include "spiel.h"
#include "turns/rundenende.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

// Pairs the way into a wait with the sign that it is reached: beginnen sets the turn going, and
// the interruption strikes while darin holds.
struct Warten {
  const char* name;
  std::function<bool(Rundenspiel&)> darin;  // the game waits there now
  std::function<void(Rundenspiel&)> beginnen;
};

// Ends the round directly, with no solution typed. Two entries share it, so darin alone decides
// whether the interruption lands before or after the result window shows.
void runde_geloest(Rundenspiel& r) {
  r.t.ereignis([&r] { runde_beenden(r.sp); });
}

const Warten wartestellen[] = {
    {"Zeiger laeuft",
     [](Rundenspiel& r) { return r.sp.form1_lokal.zeiger_x != 0 && !r.f.drehen.aktiv && !r.f.zeit2.aktiv; },
     [](Rundenspiel& r) { r.drehen(); }},
    {"Konsonant", [](Rundenspiel& r) { return r.f.zeit2.aktiv && r.f.uhrscheibe.stuecke.size() == 2; },
     [](Rundenspiel& r) { r.drehen(); }},
    {"Vokal", [](Rundenspiel& r) { return r.f.vokalfeld[0].aktiv; },
     [](Rundenspiel& r) {
       // The money has to be there before the purchase, or the turn would not get as far as the
       // vowel buttons.
       r.s.rundenpunkte[1] = 5000;
       r.kaufen();
     }},
    {"Tippen", [](Rundenspiel& r) { return r.f.bild1[1].markiert; },
     [](Rundenspiel& r) {
       // B belongs on tile 0, so the mark then stands on bild1[1] and the interruption lands in
       // the middle of typing.
       r.tasten("B");
       r.loesen();
     }},
    {"Loesungsanzeige",
     [](Rundenspiel& r) { return !r.f.name_anzeige[0].schrift.unterstrichen && !r.sp.ergebnis.sichtbar; },
     runde_geloest},
    {"Ergebnisfenster", [](Rundenspiel& r) { return r.sp.ergebnis.sichtbar; }, runde_geloest},
};

}  // namespace

TEST(Abbruch, NeuesSpielAusJederWartestelleBeginntSauber) {
  for (const Warten& w : wartestellen) {
    SCOPED_TRACE(w.name);
    Rundenspiel r;
    r.felder("  500");
    bool unterbrochen = false;
    // Armed before beginnen, because the wait comes and goes inside that call. The flag proves the
    // wait was reached; without it a turn that simply ran through could be taken for an
    // interrupted one.
    r.wenn([&] { return w.darin(r); },
           [&] {
             unterbrochen = true;
             menue_neues_spiel(r.sp);
           },
           0.1);
    w.beginnen(r);
    ASSERT_TRUE(unterbrochen);
    EXPECT_EQ(r.sp.ablauf.tiefe(), 0);
    EXPECT_EQ(r.s.runde, 1);
    EXPECT_EQ(r.s.am_zug, 1);
    // Compares with four zeros. In the vowel case player 1 held 5000, so money left over from the
    // old game would show here.
    EXPECT_EQ(r.s.rundenpunkte, (std::array<std::int32_t, 4>{}));
    EXPECT_EQ(r.s.tafelzeile[1], ".......-----") << "ein frisches Brett";
    EXPECT_FALSE(r.f.zeit2.aktiv) << "kein verwaister Zeitgeber";
    EXPECT_TRUE(r.f.zeit1.aktiv);
    EXPECT_TRUE(r.f.uhrscheibe.stuecke.empty());
    for (const auto& k : r.f.buchst) EXPECT_FALSE(k.aktiv);
    for (const auto& k : r.f.vokalfeld) EXPECT_FALSE(k.aktiv);
    for (const auto& b : r.f.bild1) EXPECT_FALSE(b.markiert);
    EXPECT_EQ(r.f.fokus_kachel, -1);
    EXPECT_FALSE(r.sp.ergebnis.geladen) << "kein zweites, kein altes Ergebnisfenster";
    EXPECT_TRUE(r.f.geladen && r.f.sichtbar);
    EXPECT_FALSE(r.f.minimiert);
    EXPECT_TRUE(r.f.drehen.aktiv && r.f.loesen.aktiv);
    EXPECT_FALSE(r.f.kaufen.aktiv);
    EXPECT_TRUE(r.f.hiscoreliste.aktiv);
    EXPECT_TRUE(r.t.fs.meldungen.empty());

    // The new game plays on normally.
    r.felder("  500");
    // N stands three times in the puzzle, so a field of 500 must bring 3 · 500 = 1500.
    r.konsonant('N');
    r.drehen();
    EXPECT_EQ(r.s.rundenpunkte[1], 1500);
  }
}

TEST(Abbruch, EndeAusJederWartestelleBeendetDasProgramm) {
  for (const Warten& w : wartestellen) {
    SCOPED_TRACE(w.name);
    Rundenspiel r;
    r.felder("  500");
    r.wenn([&] { return w.darin(r); }, [&] { menue_ende(r.sp); }, 0.1);
    w.beginnen(r);
    // No flag is needed here: nothing else in the test ends the program, so beendet also proves
    // that the wait was reached.
    EXPECT_TRUE(r.t.fs.beendet);
    EXPECT_TRUE(r.sp.ablauf.beendet());
    EXPECT_EQ(r.gespielt("close jubel"), 1);
  }
}
