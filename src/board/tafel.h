#pragma once
// The 48-tile board of the main window.
#include <string>

namespace zauber {

struct Spiel;
struct Spielstand;

// Board lines of puzzle slot `slot`: "-" no letter, "." hidden, "/" hyphen.
void tafel_vorbereiten(Spielstand& s, int slot);
// Tile pictures from the board lines, hyphens printed, then the letters.
void tafel_aufbauen(Spiel& sp);
// Prints uncovered letters and hyphens; each newly uncovered letter pings.
void buchstaben_zeigen(Spiel& sp);

// Picture k (1..5) of the series whose picture 1 is `bildserie`.
std::string serienbild(const std::string& bildserie, int k);

}  // namespace zauber
