#pragma once
// The choice timer `Zeit2`: `zeit_auswahl` seconds to name a consonant,
// shown by a clock disc that gains a slice in the player's colour each second.

namespace zauber {

struct Spiel;

void auswahlzeit_starten(Spiel& sp);
// A consonant was clicked: the timer stops and the disc is erased.
void auswahlzeit_stoppen(Spiel& sp);
// Each second of `Zeit2`; at the end of the time the turn passes.
void zeit2_tick(Spiel& sp);
void uhrscheibe_loeschen(Spiel& sp);

}  // namespace zauber
