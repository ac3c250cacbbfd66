#include "game/zufall.h"

#include <bit>

namespace zauber {

void Zufall::saeen_aus_uhr(double tageszeit) {
  // The simulated clock makes this repeatable in tests.
  gen_.seed(std::bit_cast<std::uint64_t>(tageszeit));
}

double Zufall::r() {
  if (vorgabe) return vorgabe();
  // 53 random bits: exactly representable, never 1.0.
  return static_cast<double>(gen_() >> 11) * 0x1.0p-53;
}

std::int64_t Zufall::ziehen(std::int64_t n) {
  auto z = static_cast<std::int64_t>(r() * static_cast<double>(n)) + 1;
  return z > n ? n : z;
}

}  // namespace zauber
