/*
 * Seeds the Mersenne Twister and turns its output into fractions and whole-number draws; ziehen
 * goes through r, so a replaced stream in vorgabe steers both.
 */
#include "game/zufall.h"

#include <bit>
#include <cstdint>

namespace zauber {

void Zufall::saeen_aus_uhr(double tageszeit) {
  if (laufsaat_) {
    // The counter goes into the seed so that each reseeding within a run starts a different
    // sequence.
    std::seed_seq folge{static_cast<std::uint32_t>(*laufsaat_), static_cast<std::uint32_t>(*laufsaat_ >> 32),
                        static_cast<std::uint32_t>(++saatzaehler_)};
    gen_.seed(folge);
    return;
  }
  // The simulated clock makes this repeatable in tests.
  gen_.seed(std::bit_cast<std::uint64_t>(tageszeit));
}

std::optional<std::uint64_t> saat_lesen(std::string_view text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  std::uint64_t wert = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    auto ziffer = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, since unsigned overflow would wrap around unnoticed.
    if (wert > (UINT64_MAX - ziffer) / 10) return std::nullopt;
    wert = wert * 10 + ziffer;
  }
  return wert;
}

double Zufall::r() {
  if (vorgabe) return vorgabe();
  // 53 random bits: exactly representable, never 1.0.
  return static_cast<double>(gen_() >> 11) * 0x1.0p-53;
}

std::int64_t Zufall::ziehen(std::int64_t n) {
  auto z = static_cast<std::int64_t>(r() * static_cast<double>(n)) + 1;
  // Caps the draw at n when r * n rounds up to n or vorgabe returns 1.0.
  return z > n ? n : z;
}

}  // namespace zauber
