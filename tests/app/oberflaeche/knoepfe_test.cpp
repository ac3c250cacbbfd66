// Focus order and hit-testing of the painted buttons, at several scales and
// in both layouts of the main window and the super game.
#include "oberflaeche/knoepfe.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "sim/spielordner.h"
#include "spiel.h"

using namespace zauber;
using namespace zauber::oberflaeche;

namespace {

// Tests click here because the middle stays clear of the edges, which neighbouring tiles share.
Punkt mitte(const Rechteck& r) { return {r.links + r.breite / 2, r.oben + r.hoehe / 2}; }

// Surfaces of several shapes: wider and higher than the design, and small.
const std::pair<int, int> flaechen[] = {{1024, 717}, {1920, 1057}, {640, 455}, {801, 1200}, {400, 290}};

// The parameter is the screen width in pixels: 640 brings up the compact layout, 1024 the designed
// one. Each test runs once in both.
struct Hauptfenster : ::testing::TestWithParam<int> {
  sim::SimSpiel t;
  // Bound while the fixture is constructed, so t has to stay declared above it.
  Spiel& sp = *t.spiel;
  void SetUp() override {
    sim::spielordner_anlegen(t);
    // The width has to be set before the start, since the layout is checked right after it.
    t.fs.breite_pixel = GetParam();
    sim::starten(t);
    ASSERT_EQ(sp.s.kleinbild, GetParam() == 640);
  }
  // Every button on or off at random, some hidden.
  void mischen(std::mt19937& z) {
    for (const Treffer& k : fokusreihe()) {
      // knopf() hands out a const reference; the cast is permissible because the buttons belong to
      // a game that is held here as changeable.
      Knopf& b = const_cast<Knopf&>(knopf(sp, k));
      // On in about two of three cases and visible in four of five, so roughly half of the buttons
      // are both.
      b.aktiv = z() % 3 != 0;
      b.sichtbar = z() % 5 != 0;
    }
  }
};

TEST_P(Hauptfenster, TabBesuchtJedenVerfuegbarenKnopfGenauEinmal) {
  // A fixed seed, so that a failing round comes back the same on the next run.
  std::mt19937 z(7);
  for (int runde = 0; runde < 200; ++runde) {
    mischen(z);
    // Rounds 0, 17, 34 and so on up to 187 run with the form not loaded, 12 of the 200.
    sp.form1.geladen = runde % 17 != 0;
    std::set<std::pair<int, int>> erwartet;
    for (const Treffer& k : fokusreihe())
      if (verfuegbar(sp, k)) erwartet.insert({k.art, k.index});
    for (bool vor : {true, false}) {
      SCOPED_TRACE(vor ? "Tab" : "Umschalt+Tab");
      // Drawn from the whole row, so the walk may also begin on a button that is itself locked or
      // hidden.
      const Treffer start = fokusreihe()[z() % fokusreihe().size()];
      std::set<std::pair<int, int>> besucht;
      std::vector<Treffer> weg;
      Treffer f = start;
      // Takes exactly as many steps as there are available buttons. If the set of visited ones
      // then equals the expected set, none was skipped and none came twice.
      for (std::size_t i = 0; i < erwartet.size(); ++i) {
        f = naechster(sp, f, vor);
        EXPECT_TRUE(verfuegbar(sp, f));
        besucht.insert({f.art, f.index});
        weg.push_back(f);
      }
      EXPECT_EQ(besucht, erwartet) << "jeder einmal";
      if (erwartet.empty()) {
        EXPECT_EQ(naechster(sp, start, vor), start) << "ohne Knopf bleibt der Fokus";
      } else {
        // One step more has to close the ring on the first button reached, not on the start, which
        // may be unavailable.
        EXPECT_EQ(naechster(sp, f, vor), weg.front()) << "und dann wieder von vorn";
      }
    }
  }
}

// Covers the two exceptions to plain focus order: a button that gets locked passes the focus on,
// but while a solution is being typed neither locking nor Tab moves it.
TEST_P(Hauptfenster, DerFokusFolgtDenKnoepfenAusserBeimLoesen) {
  Knopf& drehen = sp.form1.drehen;
  drehen.aktiv = true;
  sp.form1.kaufen.aktiv = true;
  EXPECT_EQ(fokus_nachgefuehrt(sp, drehen_knopf), drehen_knopf);
  drehen.aktiv = false;
  const Treffer kaufen{int(Form1Knopf::kaufen), 0};
  EXPECT_EQ(fokus_nachgefuehrt(sp, drehen_knopf), kaufen) << "weiter, wenn der eigene Knopf gesperrt wird";
  sp.form1.loesung_eingabe = true;
  EXPECT_EQ(fokus_nachgefuehrt(sp, drehen_knopf), drehen_knopf) << "beim Lösen haben die Felder den Fokus";

  sp.form1.fokus_kachel = 7;
  EXPECT_EQ(fokus_tab(sp, kaufen, true), kaufen) << "Tab beim Lösen";
  EXPECT_EQ(sp.form1.fokus_kachel, 7);
  // With solving over, the same Tab call moves from kaufen to loesen and also clears fokus_kachel
  // from 7 to -1.
  sp.form1.loesung_eingabe = false;
  sp.form1.loesen.aktiv = true;
  EXPECT_EQ(fokus_tab(sp, kaufen, true), (Treffer{int(Form1Knopf::loesen), 0}));
  EXPECT_EQ(sp.form1.fokus_kachel, -1) << "Tab nimmt der Kachel die Tasten";
}

TEST_P(Hauptfenster, TrefferUndRechteckeStimmenBeiJederGroesseUeberein) {
  std::mt19937 z(3);
  for (auto [b, h] : flaechen) {
    SCOPED_TRACE(std::to_string(b) + "x" + std::to_string(h));
    const Masstab m = masstab(b, h, flaechenmass(sp));
    mischen(z);
    for (const Treffer& k : fokusreihe()) {
      const Rechteck r = m.rechteck(knopf(sp, k));
      // A locked or hidden button must give the empty Treffer at its own place, exactly as if
      // nothing were there.
      const bool nimmt = knopf(sp, k).aktiv && knopf(sp, k).sichtbar;
      // The top left and bottom right corners belong to the button too.
      for (Punkt p : {mitte(r), Punkt{r.links, r.oben}, Punkt{r.rechts(), r.unten()}})
        EXPECT_EQ(knopf_bei(sp, m, p), nimmt ? k : Treffer{}) << k.art << "/" << k.index;
      // Asks only for "not this button", because a neighbour may lie at that point.
      EXPECT_NE(knopf_bei(sp, m, {r.links - 0.01, mitte(r).y}), k) << "links daneben nicht mehr";
    }
    for (int i = 0; i < 48; ++i) {
      const Rechteck r = m.rechteck(sp.form1.bild1[std::size_t(i)]);
      EXPECT_EQ(kachel_bei(sp, m, mitte(r)), i);
      EXPECT_EQ(knopf_bei(sp, m, mitte(r)), Treffer{}) << "auf einer Kachel liegt kein Knopf";
    }
    // A point off the surface gives -1 for tiles and the empty Treffer for buttons.
    EXPECT_EQ(kachel_bei(sp, m, {-1, -1}), -1);
    EXPECT_EQ(knopf_bei(sp, m, {double(b) + 1, double(h) + 1}), Treffer{});
  }
}

TEST_P(Hauptfenster, KeineZweiKnoepfeUndKeinKnopfUndKachelUeberlappen) {
  std::vector<Rechteck> teile;
  const Masstab m = masstab(1024, 717, flaechenmass(sp));
  const Flaechenmass f = flaechenmass(sp);
  for (const Treffer& k : fokusreihe()) teile.push_back(m.rechteck(knopf(sp, k)));
  for (const auto& b : sp.form1.bild1) teile.push_back(m.rechteck(b));
  const Rechteck ganz = m.rechteck(0, 0, f.breite, f.hoehe);
  for (std::size_t i = 0; i < teile.size(); ++i) {
    EXPECT_TRUE(teile[i].links >= ganz.links && teile[i].rechts() <= ganz.rechts() && teile[i].oben >= ganz.oben &&
                teile[i].unten() <= ganz.unten())
        << "Teil " << i << " liegt im Fenster";
    // Starting at i + 1 checks each pair once and never a part against itself.
    for (std::size_t j = i + 1; j < teile.size(); ++j) {
      const Rechteck &a = teile[i], &c = teile[j];
      // Neighbouring tiles share an edge; more is an overlap.
      const bool ueber = a.links < c.rechts() - 1e-6 && c.links < a.rechts() - 1e-6 && a.oben < c.unten() - 1e-6 &&
                         c.oben < a.unten() - 1e-6;
      EXPECT_FALSE(ueber) << i << " und " << j;
    }
  }
}

// Names the two runs, so a failure shows the layout instead of a bare number.
INSTANTIATE_TEST_SUITE_P(Layouts, Hauptfenster, ::testing::Values(1024, 640),
                         [](const auto& i) { return i.param == 640 ? "Kompakt" : "Entwurf"; });

TEST(Superspielknoepfe, TrefferReiheUndVerfuegbarkeit) {
  for (bool kompakt : {false, true}) {
    SCOPED_TRACE(kompakt ? "kompakt" : "entworfen");
    Form2 f = form2_entwurf();
    if (kompakt) form2_kleinbild(f);
    f.geladen = true;
    std::mt19937 z(5);
    for (auto [b, h] : flaechen) {
      const Masstab m = masstab(b, h, flaechenmass(f));
      for (int i = 0; i < form2_knoepfe; ++i) {
        // Locks and hides at random as in the main window, here directly on the local form f.
        Knopf& k = const_cast<Knopf&>(*form2_knopf(f, i));
        k.aktiv = z() % 2;
        k.sichtbar = z() % 4 != 0;
      }
      for (int i = 0; i < form2_knoepfe; ++i) {
        const Knopf& k = *form2_knopf(f, i);
        EXPECT_EQ(form2_verfuegbar(f, i), k.aktiv && k.sichtbar);
        EXPECT_EQ(form2_knopf_bei(f, m, mitte(m.rechteck(k))), k.aktiv && k.sichtbar ? i : -1) << i;
      }
      std::set<int> frei, besucht;
      for (int i = 0; i < form2_knoepfe; ++i)
        if (form2_verfuegbar(f, i)) frei.insert(i);
      // Starts at button 0 whether or not it is available, then takes one step per free button;
      // equal sets again mean one visit each.
      int fokus = 0;
      for (std::size_t i = 0; i < frei.size(); ++i) besucht.insert(fokus = form2_naechster(f, fokus, true));
      EXPECT_EQ(besucht, frei) << "Tab besucht jeden freien Buchstaben einmal";
      // The index runs through the consonants first and goes on with the vowels at
      // form2_konsonanten; outside 0 to form2_knoepfe - 1 there is no button and the pointer is
      // null.
      EXPECT_EQ(form2_knopf(f, 0), &f.buchst[0]);
      EXPECT_EQ(form2_knopf(f, form2_konsonanten), &f.vokalfeld[0]);
      EXPECT_EQ(form2_knopf(f, form2_knoepfe), nullptr);
      EXPECT_EQ(form2_knopf(f, -1), nullptr);
    }
    // An unloaded form offers no button, whatever its flags say.
    f.geladen = false;
    for (int i = 0; i < form2_knoepfe; ++i) EXPECT_FALSE(form2_verfuegbar(f, i));
  }
}

TEST(NaechsterKnopf, SpringtUeberNichtVerfuegbareUndUmDasEnde) {
  // Buttons 1, 2 and 4 of six are available.
  auto frei = [](int i) { return i == 1 || i == 2 || i == 4; };
  struct Fall {
    int von;
    bool vor;
    int erwartet;
  };
  // From 4 forwards the search passes 5 and 0 and stops at 1; from -1 backwards it passes 5 and
  // stops at 4. Starts outside the row, such as -1 and 9, are allowed and enter it at an end.
  const Fall faelle[] = {{1, true, 2}, {2, true, 4}, {4, true, 1}, {4, false, 2}, {1, false, 4},
                         {0, true, 1}, {5, true, 1}, {-1, true, 1}, {-1, false, 4}, {9, true, 1}};
  for (const auto& f : faelle) EXPECT_EQ(naechster_knopf(6, f.von, f.vor, frei), f.erwartet) << f.von << f.vor;
  // With nothing available the start comes back, so the search has to end after one round.
  EXPECT_EQ(naechster_knopf(6, 3, true, [](int) { return false; }), 3);
  EXPECT_EQ(naechster_knopf(6, 3, true, [](int i) { return i == 3; }), 3) << "nur er selbst";
}

}  // namespace
