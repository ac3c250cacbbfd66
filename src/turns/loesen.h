#pragma once
// Solving: the player types the missing letters straight onto the tiles;
// the first wrong letter ends the attempt.

namespace zauber {

struct Spiel;

// `loesen` clicked.
void loesen_klick(Spiel& sp);
// A key (its Windows-1252 code) pressed while a tile has the focus.
void kachel_taste(Spiel& sp, int zeichen);

}  // namespace zauber
