#pragma once
// The game's one random generator: r uniform in [0, 1), draws from 1..N as
// the integer part of r * N + 1. Seeded from the clock in the program and
// from a fixed value in tests.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string_view>

namespace zauber {

class Zufall {
 public:
  explicit Zufall(std::uint64_t saat = 1) : gen_(saat) {}
  void saeen(std::uint64_t saat) { gen_.seed(saat); }
  // Seeds from the clock, or, with a seed for the whole run, from that seed
  // and the number of this seeding, so a run can be played again draw by draw.
  void saeen_aus_uhr(double tageszeit);
  void laufsaat_setzen(std::uint64_t saat) { laufsaat_ = saat; }
  double r();
  // 1..n, each equally likely; n >= 1.
  std::int64_t ziehen(std::int64_t n);

  // Tests may replace the stream of r values.
  std::function<double()> vorgabe;

 private:
  std::mt19937_64 gen_;
  std::optional<std::uint64_t> laufsaat_;
  std::uint64_t saatzaehler_ = 0;
};

// A run seed as written on the command line or in ZAUBER_SEED: decimal
// digits only, at most 2^64 - 1. Nothing for anything else.
std::optional<std::uint64_t> saat_lesen(std::string_view text);

}  // namespace zauber
