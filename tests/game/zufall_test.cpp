/*
 * Checks how the random source is seeded: two generators with the same run seed draw alike
 * whatever clock values they get, while without one the clock value decides. The drawing helper
 * moves its generator on, so a sequence needed for several comparisons is drawn once and kept.
 * Reading a seed from text is checked apart from the generators.
 */
#include "game/zufall.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zauber;

namespace {

std::vector<std::int64_t> ziehungen(Zufall& z, int n = 20) {
  std::vector<std::int64_t> v;
  for (int i = 0; i < n; ++i) v.push_back(z.ziehen(1000));
  return v;
}

}  // namespace

TEST(Zufall, LaufsaatMachtJedeNeueSaatWiederholbar) {
  Zufall a, b;
  a.laufsaat_setzen(42);
  b.laufsaat_setzen(42);
  // Different clocks, as two runs at different times of day.
  a.saeen_aus_uhr(100.25);
  b.saeen_aus_uhr(50000.5);
  auto erste = ziehungen(a);
  EXPECT_EQ(erste, ziehungen(b));
  a.saeen_aus_uhr(7);
  b.saeen_aus_uhr(8);
  auto zweite = ziehungen(a);
  EXPECT_EQ(zweite, ziehungen(b)) << "auch die Saat beim naechsten neuen Spiel";
  EXPECT_NE(erste, zweite) << "jedes Spiel eines Laufs zieht anders";

  Zufall c;
  c.laufsaat_setzen(43);
  c.saeen_aus_uhr(100.25);
  EXPECT_NE(ziehungen(c), erste);
}

TEST(Zufall, OhneLaufsaatZiehtDieUhr) {
  Zufall a, b;
  a.saeen_aus_uhr(100.25);
  b.saeen_aus_uhr(100.5);
  EXPECT_NE(ziehungen(a), ziehungen(b));
}

TEST(Zufall, SaatLesen) {
  struct Fall {
    const char* text;
    std::optional<std::uint64_t> saat;
  };
  // 18446744073709551615 is the largest 64-bit value, so one more must give nullopt, not wrap to
  // 0.
  for (Fall f : {Fall{"42", 42}, Fall{"0", 0}, Fall{"18446744073709551615", UINT64_MAX},
                 Fall{"18446744073709551616", std::nullopt}, Fall{"99999999999999999999", std::nullopt},
                 Fall{"", std::nullopt}, Fall{"-1", std::nullopt}, Fall{" 7", std::nullopt},
                 Fall{"7x", std::nullopt}, Fall{"0x10", std::nullopt}})
    EXPECT_EQ(saat_lesen(f.text), f.saat) << f.text;
}
