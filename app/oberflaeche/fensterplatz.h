#pragma once
// Where a dialog window designed in twips opens on a screen: at its
// designed size and place where they fit, else over the whole free area
// with its design scaled down to it.
#include "oberflaeche/masstab.h"

namespace zauber::oberflaeche {

struct Fensterplatz {
  // The inside of the window; x and y are the frame's corner on the screen.
  Pixelrechteck rechteck;
  bool maximiert;
};

// `entwurf` is the window in twips from the screen's top left, `frei` the
// screen's free area and `rahmen_*` what the window manager's frame adds.
// A window that fits but would stand over the edge is moved in.
Fensterplatz dialogplatz(const Element& entwurf, double faktor, Pixelrechteck frei, int rahmen_breite = 0,
                         int rahmen_hoehe = 0);

}  // namespace zauber::oberflaeche
