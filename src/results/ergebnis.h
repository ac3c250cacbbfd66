#pragma once
// The results window "Zwischenergebnis": one grid and "Weiter !". It shows,
// by `ergebnis_art`, the score after a round (1), after the super game (2),
// the final result (3), the high-score list (4) or the ten-game statistic (5).
#include <string>
#include <vector>

#include "services/steuerelemente.h"

namespace zauber {

struct Spiel;

// A table of texts with fixed header rows and columns and no input.
// Changing the number of rows or columns keeps the cells that remain.
struct Gitter : Element {
  int zeilen = 2, spalten = 2;
  int feste_zeilen = 1, feste_spalten = 1;
  std::vector<int> spaltenbreite = std::vector<int>(2, 600);  // twips
  std::vector<std::vector<std::string>> zellen = std::vector<std::vector<std::string>>(2, std::vector<std::string>(2));

  void zeilen_setzen(int n);
  void spalten_setzen(int n);
  std::string& zelle(int zeile, int spalte) { return zellen.at(zeile).at(spalte); }
  const std::string& zelle(int zeile, int spalte) const { return zellen.at(zeile).at(spalte); }
};

struct Ergebnis {
  std::string titel;
  bool geladen = false;
  bool sichtbar = false;
  bool modal = false;
  bool maximiert = false;
  int links = 3690, oben = 1890, breite = 9600, hoehe = 6915;
  Farbe hintergrundfarbe = rgb(192, 192, 192);
  Schrift schrift;
  Knopf befehl1;
  Gitter gitter1;
  // The final result names the winner: "Gewonnen hat Anna mit 12.200 DM".
  Beschriftung gewinner;
};

Ergebnis ergebnis_entwurf();

// Loads the window unless it is loaded: an empty grid, caption "Zwischenergebnis".
void ergebnis_laden(Spiel& sp);
// What the window does each time it becomes active: place itself and fill
// the grid from the game state by `ergebnis_art`.
void ergebnis_aktiviert(Spiel& sp);
// Shows the window modally (loading it first if needed) and returns once
// "Weiter !" has hidden it. The caller sets `ergebnis_art` and plays its cue.
void ergebnis_zeigen(Spiel& sp);
// "Weiter !": hides the window, nothing else.
void ergebnis_befehl1_klick(Spiel& sp);
// Closes the window for good; the next showing starts with an empty grid.
void ergebnis_entladen(Spiel& sp);

}  // namespace zauber
