#pragma once
// The game's colour values as red, green and blue, and the colours the
// skins draw their own marks in.
#include "services/steuerelemente.h"

namespace zauber::oberflaeche {

struct Rgb {
  int rot = 0, gruen = 0, blau = 0;
  bool operator==(const Rgb&) const = default;
};

// The window-text and window colours follow the desktop: the skin asks its
// platform for them.
inline bool systemfarbe(Farbe f) { return f == fenstertext || f == fensterhintergrund; }
inline Rgb rgb_von(Farbe f) { return {f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF}; }
inline Farbe farbe_von(Rgb c) { return rgb(c.rot, c.gruen, c.blau); }

inline constexpr Rgb fokusfarbe{0, 0, 128};       // the keyboard focus frame, also the pointer
inline constexpr Rgb loesungsgruen{0, 128, 0};    // the tile that takes the next key of a solution
inline constexpr Rgb dialoggrau{192, 192, 192};   // the dialog windows and the results' fixed cells
inline constexpr Rgb scheibenrand{25, 25, 25};    // the clock disc's slices

}  // namespace zauber::oberflaeche
