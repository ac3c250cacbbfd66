/*
 * Checks how the start value is read from the command line and the environment text: both
 * spellings of the option count, the command line goes first, and a bad value yields an error text
 * and no number.
 */
#include "oberflaeche/laufsaat.h"

#include <gtest/gtest.h>

namespace zauber::oberflaeche {
namespace {

TEST(Laufsaat, AusBefehlszeileUndUmgebung) {
  // The largest value accepted is 2^64 - 1; one more must be reported, not wrapped round to 0.
  const struct {
    std::vector<std::string> argumente;
    std::string umgebung;
    std::optional<std::uint64_t> saat;
    bool fehler;
  } faelle[] = {
      {{}, "", std::nullopt, false},
      {{"--seed", "42"}, "", 42, false},
      {{"--seed=7"}, "", 7, false},
      {{}, "9", 9, false},
      {{"--seed", "3"}, "9", 3, false},  // the command line wins
      {{"--seed=18446744073709551615"}, "", 18446744073709551615ull, false},
      {{"--seed=18446744073709551616"}, "", std::nullopt, true},
      {{"--seed"}, "", std::nullopt, true},  // no value after it
      {{}, "vier", std::nullopt, true},
  };
  for (const auto& f : faelle) {
    const Laufsaat l = laufsaat(f.argumente, f.umgebung);
    EXPECT_EQ(l.saat, f.saat) << f.umgebung;
    // No option and an empty environment text are no error: the value is just absent.
    EXPECT_EQ(!l.fehler.empty(), f.fehler) << f.umgebung;
  }
}

TEST(Laufsaat, DieMeldungNenntDenTextUndDieForm) {
  EXPECT_EQ(laufsaat({"--seed", "x1"}, "").fehler,
            "\"x1\" ist kein Startwert. Erwartet wird eine ganze Zahl von 0 bis 18446744073709551615, etwa --seed "
            "42 oder ZAUBER_SEED=42.");
}

}  // namespace
}  // namespace zauber::oberflaeche
