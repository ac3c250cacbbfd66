#pragma once
// Buying a vowel: the price is taken whether the vowel occurs or not.

namespace zauber {

struct Spiel;

// `kaufen` clicked: waits for a vowel button, uncovers and charges it.
void kaufen_klick(Spiel& sp);
// `vokalfeld(i)` clicked.
void vokalfeld_klick(Spiel& sp, int i);

}  // namespace zauber
