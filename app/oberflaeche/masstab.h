#pragma once
// Twips to pixels: every window is designed in twips and scaled uniformly
// to the size it has on the screen.
#include <algorithm>

#include "board/rad.h"
#include "services/steuerelemente.h"

namespace zauber {
struct Spiel;
struct Form2;
}  // namespace zauber

namespace zauber::oberflaeche {

inline constexpr int twips_je_pixel = 15;  // at 100 %
inline constexpr double pi = 3.14159265358979323846;
inline constexpr double grad_je_bogen = 180.0 / pi;

// In pixels, on the surface of a window.
struct Rechteck {
  double links = 0, oben = 0, breite = 0, hoehe = 0;
  double rechts() const { return links + breite; }
  double unten() const { return oben + hoehe; }
  // Edges included, as the toolkits count a point on a control's border;
  // an empty rectangle holds no point.
  bool enthaelt(Punkt p) const {
    const double l = std::min(links, rechts()), r = std::max(links, rechts());
    const double o = std::min(oben, unten()), u = std::max(oben, unten());
    return l != r && o != u && p.x >= l && p.x <= r && p.y >= o && p.y <= u;
  }
};

// A uniform scale from twips to pixels, with an offset.
struct Masstab {
  double faktor = 1.0 / twips_je_pixel;  // pixels per twip
  Punkt versatz{0, 0};
  Rechteck rechteck(double l, double o, double b, double h) const {
    return {versatz.x + l * faktor, versatz.y + o * faktor, b * faktor, h * faktor};
  }
  Rechteck rechteck(const Element& e) const { return rechteck(e.links, e.oben, e.breite, e.hoehe); }
  Punkt punkt(double x, double y) const { return {versatz.x + x * faktor, versatz.y + y * faktor}; }
  double laenge(double twips) const { return twips * faktor; }
  // Back from a pixel of the surface to twips of the design.
  Punkt twips(Punkt p) const { return {(p.x - versatz.x) / faktor, (p.y - versatz.y) / faktor}; }
};

// A fixed scale without offset: the dialog windows at their designed size.
inline Masstab masstab(double faktor) { return {faktor, {0, 0}}; }
// A control of such a window in whole pixels, each edge cut down.
struct Pixelrechteck {
  int x, y, breite, hoehe;
};
inline Pixelrechteck entwurfsrechteck(const Element& e, double faktor) {
  return {int(e.links * faktor), int(e.oben * faktor), int(e.breite * faktor), int(e.hoehe * faktor)};
}

// The designed size of a window's surface, in twips.
struct Flaechenmass {
  double breite, hoehe;
};
Flaechenmass flaechenmass_form1(bool kleinbild);
Flaechenmass flaechenmass(const Spiel& sp);  // the main window, also compact
Flaechenmass flaechenmass(const Form2& f);
Flaechenmass flaechenmass_optionen();

// The largest scale at which the design fits a surface of that many pixels,
// centred on it.
Masstab masstab(double breite_px, double hoehe_px, Flaechenmass mass);

// Pixels per twip for a dialog window at its designed size: larger on
// screens more than 800 pixels high.
double entwurfsfaktor(double bildschirmhoehe_px);

// A font's pixel size at a scale: one point is 20 twips.
int schriftpixel(const Schrift& s, const Masstab& m);

}  // namespace zauber::oberflaeche
