#pragma once
// The rules window "Zaubertafel für Windows - Spielregeln": the rules in plain
// German, with the numbers of the current settings.
#include <string>
#include <vector>

#include "services/steuerelemente.h"

namespace zauber {

struct Spiel;
struct Spielstand;

struct Regelabschnitt {
  std::string ueberschrift;
  std::vector<std::string> absaetze;
};

struct Regelfenster {
  std::string titel;
  bool geladen = false;
  bool sichtbar = false;
  bool modal = false;
  // The size it opens with, twips; the skin fits it to the screen and lets
  // the player resize it, the text wrapping and scrolling.
  int breite = 9000, hoehe = 7200;
  std::vector<Regelabschnitt> abschnitte;
  // A little larger than the dialogs' labels: it is read at length.
  Schrift schrift{"MS Sans Serif", 10};
  Knopf schliessen;
};

// The rules with the settings `s` holds now (Windows-1252).
std::vector<Regelabschnitt> spielregeln(const Spielstand& s);

// Fills the window from the settings and shows it modally; returns when it
// is closed. Opened already, it only comes to the front.
void regeln_zeigen(Spiel& sp);
// The button, Escape and the window's close box.
void regeln_schliessen(Spiel& sp);

}  // namespace zauber
