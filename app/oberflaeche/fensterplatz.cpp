/*
 * Converts the design to pixels, adds the frame, and then shifts the window into the free area or
 * fills that area.
 */
#include "oberflaeche/fensterplatz.h"

#include <algorithm>

namespace zauber::oberflaeche {

Fensterplatz dialogplatz(const Element& entwurf, double faktor, Pixelrechteck frei, int rahmen_breite,
                         int rahmen_hoehe) {
  const Pixelrechteck p = entwurfsrechteck(entwurf, faktor);
  const int aussen_b = p.breite + rahmen_breite, aussen_h = p.hoehe + rahmen_hoehe;
  if (aussen_b > frei.breite || aussen_h > frei.hoehe)
    return {{frei.x, frei.y, std::max(1, frei.breite - rahmen_breite), std::max(1, frei.hoehe - rahmen_hoehe)}, true};
  // With 800 free and 300 outside, 600 becomes 500; the test above keeps the upper bound from
  // going negative.
  const int x = std::clamp(p.x, 0, frei.breite - aussen_b), y = std::clamp(p.y, 0, frei.hoehe - aussen_h);
  return {{frei.x + x, frei.y + y, p.breite, p.hoehe}, false};
}

}  // namespace zauber::oberflaeche
