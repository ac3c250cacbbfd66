#pragma once
// The super-game window, as far as other windows look at it.
#include <string>

namespace zauber {

struct Form2 {
  std::string titel;
  bool geladen = false;
};

}  // namespace zauber
