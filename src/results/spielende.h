#pragma once
// The end of a game: high-score list, ten-game statistic, and the hand-over
// to a fresh main window that starts the next game.

namespace zauber {

struct Spiel;

void spielende(Spiel& sp);
// The menu entry "Hiscore-Liste".
void hiscore_liste_zeigen(Spiel& sp);

}  // namespace zauber
