// Where a dialog window opens: designed size and place, moved in, or the
// whole free area on a screen too small for it.
#include "oberflaeche/fensterplatz.h"

#include <gtest/gtest.h>

#include <string>

#include "raetsel/form5.h"

using namespace zauber;
using namespace zauber::oberflaeche;

TEST(Fensterplatz, PasstAufJedenBildschirmUndSonstUeberDieGanzeFlaeche) {
  const Element entwurf{700, 1200, form5_breite, form5_hoehe};
  struct Fall {
    Pixelrechteck frei;
    int rahmen_b, rahmen_h;
    Pixelrechteck rechteck;
    bool maximiert;
  };
  const Fall faelle[] = {
      {{0, 0, 640, 480}, 8, 28, {0, 0, 632, 452}, true},   // 640 wide with a frame: no room
      {{0, 24, 640, 456}, 0, 0, {0, 24, 640, 456}, true},  // a panel above, no frame
      {{0, 0, 800, 600}, 8, 28, {46, 80, 640, 460}, false},
      {{0, 0, 1024, 768}, 8, 28, {46, 80, 640, 460}, false},
      {{0, 0, 700, 560}, 8, 28, {46, 72, 640, 460}, false},  // moved up, not shrunk
      {{100, 30, 1920, 1050}, 8, 28, {161, 135, 840, 603}, false},  // larger on a high screen
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.frei.breite) + "x" + std::to_string(f.frei.hoehe));
    const Fensterplatz p = dialogplatz(entwurf, entwurfsfaktor(f.frei.hoehe), f.frei, f.rahmen_b, f.rahmen_h);
    EXPECT_EQ(p.maximiert, f.maximiert);
    EXPECT_EQ(p.rechteck.x, f.rechteck.x);
    EXPECT_EQ(p.rechteck.y, f.rechteck.y);
    EXPECT_EQ(p.rechteck.breite, f.rechteck.breite);
    EXPECT_EQ(p.rechteck.hoehe, f.rechteck.hoehe);
    // Frame and all on the free area.
    EXPECT_GE(p.rechteck.x, f.frei.x);
    EXPECT_GE(p.rechteck.y, f.frei.y);
    EXPECT_LE(p.rechteck.x + p.rechteck.breite + f.rahmen_b, f.frei.x + f.frei.breite);
    EXPECT_LE(p.rechteck.y + p.rechteck.hoehe + f.rahmen_h, f.frei.y + f.frei.hoehe);
  }
}
