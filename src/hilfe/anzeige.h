#pragma once
// How the game shows itself beyond the options window: the hint line (kept
// across starts in a file of its own, beside "zauber.opt") and full screen
// (for the rest of the run).
#include <string>

namespace zauber {

struct Anzeige {
  bool hinweiszeile = true;
  bool vollbild = false;
};

}  // namespace zauber
