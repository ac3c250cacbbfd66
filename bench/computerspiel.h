#pragma once
// Three rounds of three computer players on the simulated window system,
// with the shipped puzzle files, observed action by action.
#include <array>
#include <cstdint>

namespace zauber::bench {

struct Rundenbilanz {
  long runden = 0, aktionen = 0, kaeufe = 0;
  long versteckt_beim_loesen = 0;  // consonants still hidden, summed over the solves
  long gebankt = 0;                // round money the solvers banked
  // Spins stopped on an amount, AUSSETZEN, BANKR, EXTRADREH.
  std::array<long, 4> felder{};
};

// Plays one seeded game to the super game; false if it did not get there.
bool computerrunden(std::uint64_t saat, int staerke, Rundenbilanz& b);

}  // namespace zauber::bench
