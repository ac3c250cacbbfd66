#pragma once
// The end of a solved round, for a human's solve and the computer's alike:
// the solver banks the round money, the solution stays up for a while, the
// results show, and the next round or the super game follows.

namespace zauber {

struct Spiel;

// Steps E1 to E10; the solver is `am_zug`.
void runde_beenden(Spiel& sp);
// Waits while the solved board stays up, `zeit_loesung` seconds from
// `startzeit`; a click on the background ends it early.
void loesung_zeigen(Spiel& sp);
// A click on the main window's free surface.
void hintergrund_klick(Spiel& sp);

}  // namespace zauber
