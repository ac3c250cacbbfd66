#pragma once
// The info window "Zaubertafel für Windows - Info": a greeting with the
// display check, and the source of the screen's colour depth.
#include <array>

#include "services/steuerelemente.h"

namespace zauber {

struct Spiel;

struct Form4 {
  std::string titel;
  bool geladen = false;
  bool sichtbar = false;
  bool modal = false;
  int links = 2670, oben = 2775, breite = 6975, hoehe = 4755;
  Farbe hintergrundfarbe = rgb(192, 192, 192);
  std::array<Beschriftung, 8> sspanel;  // 1..7: framed text panels
  Knopf befehl1;
  Beschriftung bezeichnung8, bezeichnung9, bezeichnung10, bezeichnung11;
};

Form4 form4_entwurf();

// Loads the window (its load step runs) unless it is loaded already.
void info_laden(Spiel& sp);
// Shows the window modally; returns when it is closed.
void info_zeigen(Spiel& sp);
// "Hier gehts los !"
void info_befehl1_klick(Spiel& sp);
// Bits per pixel, asked through the info window (loading it); -1 on failure.
int farbtiefe_abfragen(Spiel& sp);

}  // namespace zauber
