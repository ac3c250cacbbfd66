#pragma once
// A human's spin: the pointer runs over the wheel, slows down, and the field
// it stops on takes effect; on an amount the player names a consonant.

namespace zauber {

struct Spiel;

// The pause after a sub-step of the pointer is ⌊(faktor·v·j/n)²⌋ iterations
// of this length: a spin of 25 field steps at the default delay 30 takes
// about 4 s, a quick click (7 steps) 1.3 s, 49 steps 7.7 s.
inline constexpr double iterationsdauer = 3.4e-6;  // seconds
// A sub-step lasts at least one display frame, so the pointer is seen moving.
inline constexpr double bildzeit = 1.0 / 60;
inline constexpr int faktor_mensch = 5;
inline constexpr int faktor_computer = 3;

// Length of the pause after sub-step j of n, delay v.
double teilschritt_dauer(int j, int n, int v, int faktor);
// Length of a whole spin of n field steps.
double drehdauer(int n, int v, int faktor);

// The number of field steps from how long `Drehen` was held.
int drehschritte(Spiel& sp);
// Runs the pointer n field steps round the wheel, one field per step in five
// sub-steps, slowing with the square of the progress. Ends on `radposition`.
void zeiger_drehen(Spiel& sp, int n, int faktor);

// Mouse button pressed on `Drehen`.
void drehen_maus_runter(Spiel& sp);
// `Drehen` clicked: the spin.
void drehen_klick(Spiel& sp);
// `buchst(i)` clicked.
void buchst_klick(Spiel& sp, int i);

}  // namespace zauber
