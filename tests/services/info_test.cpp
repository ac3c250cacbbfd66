/*
 * Checks the info window against a simulated window system. One test feeds screen size and colour
 * depth into the simulation, loads the form and compares its labels and position; the other opens
 * it modally and lets scripted input close it.
 */
#include "services/info.h"

#include <gtest/gtest.h>

#include "game/text.h"
#include "sim/sim_fenstersystem.h"

using namespace zauber;
using zauber::sim::SimSpiel;
using zauber::sim::u;

TEST(Info, Anzeigepruefung) {
  struct Fall {
    int breite, hoehe, tiefe;
    const char *aufloesung, *urteil_aufloesung, *farbmodus, *urteil_farbe;
    int links, oben;
  };
  // Only 800*600 earns the OK: the larger 1024*768 and the smaller 640*480 get the same advice.
  // Position depends on the screen too, 1000/500 at 640*480 against 2000/1000 for the others.
  const Fall faelle[] = {
      {1024, 768, 16, "aktuelle Auflösung:  1024 *  768", "Auflösung 800*600 ist schöner !", "Farbmodus:  16 Bit",
       "Der Farbmodus ist OK !", 2000, 1000},
      {800, 600, 8, "aktuelle Auflösung:  800 *  600", "Auflösung OK !", "Farbmodus:  8 Bit",
       "Die Grafik wurde eingeschränkt - Bitte unbedingt Hicolor-Modus einstellen !", 2000, 1000},
      {640, 480, 4, "aktuelle Auflösung:  640 *  480", "Auflösung 800*600 ist schöner !", "Farbmodus:  4 Bit",
       "16-Farben-Modus ist eingestellt - sofort auf 256 Farben oder mehr ändern !", 1000, 500},
  };
  for (const auto& f : faelle) {
    SimSpiel t;
    t.fs.breite_pixel = f.breite;
    t.fs.hoehe_pixel = f.hoehe;
    t.fs.tiefe = f.tiefe;
    // The screen values must be set before this call, since the labels are filled from them here.
    info_laden(*t.spiel);
    const Form4& i = t.spiel->form4;
    EXPECT_EQ(u(i.bezeichnung8.text), f.aufloesung);
    EXPECT_EQ(u(i.bezeichnung9.text), f.urteil_aufloesung);
    EXPECT_EQ(u(i.bezeichnung10.text), f.farbmodus);
    EXPECT_EQ(u(i.bezeichnung11.text), f.urteil_farbe);
    EXPECT_EQ(i.links, f.links);
    EXPECT_EQ(i.oben, f.oben);
    EXPECT_EQ(t.spiel->s.programmverzeichnis, t.verzeichnis);
  }
}

TEST(Info, ModalBisHierGehtsLos) {
  SimSpiel t;
  Spiel& sp = *t.spiel;
  t.fs.eingabe([&] {
    EXPECT_TRUE(sp.form4.sichtbar);
    EXPECT_TRUE(sp.form4.modal);
    info_befehl1_klick(sp);
  }, 3);
  t.ereignis([&] { info_zeigen(sp); });
  EXPECT_FALSE(sp.form4.geladen);
  // The simulated clock stands at 3, the time given with the input, so the window stayed open
  // until the click.
  EXPECT_DOUBLE_EQ(t.fs.zeit, 3);
}
