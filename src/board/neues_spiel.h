#pragma once
// A new game on the main window, and the round set-up it shares with the
// round end.

namespace zauber {

struct Spiel;

void neues_spiel(Spiel& sp);
// The players' and messages' colours from the settings onto the labels.
void farben_anwenden(Spiel& sp);
// Each player's name on both labels and the round money beside it.
void spieler_anzeigen(Spiel& sp);
// Wheel, category, board and jingle of round `runde`, letter buttons reset.
void runde_einrichten(Spiel& sp, bool neues_spiel);
// The main window with no game running: grey tiles, unlabelled wheel,
// every game button disabled.
void kein_spiel(Spiel& sp);

}  // namespace zauber
