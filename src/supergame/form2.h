#pragma once
// The super-game window, as far as other windows look at it.
#include <string>

namespace zauber {

struct Spiel;

struct Form2 {
  std::string titel;
  bool geladen = false;
  bool sichtbar = false;
};

// Shows the super-game window without waiting; loading it runs its set-up
// when `superspiel_faellig` is 1.
void form2_zeigen(Spiel& sp);

}  // namespace zauber
