#pragma once
// The hint line of the main and the super-game window: whose turn it is, what
// they can do, what the last action did. Made from the Chronik and the
// records each time the skin brings its windows in line.
#include <cstdint>
#include <string>

namespace zauber {

struct Spiel;

class Hinweisgeber {
 public:
  // Sets the hint labels' texts and visibility of both windows.
  void nachfuehren(Spiel& sp);

 private:
  std::uint64_t gelesen_ = 0;
  std::string zuletzt_;  // what the last action did
};

// Called by the skins (and the simulation) at the start of every
// reconciliation of the windows with the records.
void hinweise_nachfuehren(Spiel& sp);

}  // namespace zauber
