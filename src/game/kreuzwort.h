#pragma once
// Whether a crossword record's word positions lie in their ranges.
#include <string>

#include "game/raetselsatz.h"

namespace zauber {

// German text naming each position outside its range; empty when all fit.
std::string lagefehler(const Superspielraetsel& r);

}  // namespace zauber
