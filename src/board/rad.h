#pragma once
// The wheel: 24 fields, their colours, and the geometry the skin draws with.
#include <string>
#include <vector>

#include "game/farbe.h"

namespace zauber {

struct Spiel;
struct Spielstand;

inline constexpr double rad_einheit = 3.14159 / 12;
inline constexpr int rad_radius = 1900;

// The fixed sector colours.
void radfarben_bauen(Spielstand& s);
// The 24 fields of round `runde`, by the options for amounts and penalties.
void radfelder_belegen(Spiel& sp);
// An amount as text, fitted to the five character slots of field `feld`.
std::string betrag_einpassen(int feld, long betrag);
// Puts the wheel on the window surface. `beim_neuen_spiel` picks where the
// rings take their colour from (x 7800 for a new game, 7500 on a repaint).
void rad_zeichnen(Spiel& sp, bool beim_neuen_spiel);

// Geometry, in twips of the main window.
struct Punkt {
  double x, y;
};
Punkt rad_mitte(int kleinbild);
Punkt zeiger_ursprung(int kleinbild);
// The pointer line's width: five pixels on the designed scale.
inline constexpr int zeiger_breite = 75;
double sektor_anfang(int sektor);
double sektor_ende(int sektor);
// The field a sector shows: field s + 1, and field 0 on sector 23.
int sektor_feld(int sektor);
bool rechte_haelfte(int sektor);
Farbe sektor_textfarbe(int sektor);

struct Radzeichen {
  Punkt oben_links;
  char zeichen;
};
// The characters of a sector's label at their five slots.
std::vector<Radzeichen> sektor_zeichen(const Spielstand& s, int sektor, int kleinbild);

// The money of an amount field: its digits, blanks ignored; 0 for the others.
int feldwert(const std::string& feld);

}  // namespace zauber
