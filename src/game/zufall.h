#pragma once
// The game's one random generator: r uniform in [0, 1), draws from 1..N as
// the integer part of r * N + 1. Seeded from the clock in the program and
// from a fixed value in tests.
#include <cstdint>
#include <functional>
#include <random>

namespace zauber {

class Zufall {
 public:
  explicit Zufall(std::uint64_t saat = 1) : gen_(saat) {}
  void saeen(std::uint64_t saat) { gen_.seed(saat); }
  void saeen_aus_uhr(double tageszeit);
  double r();
  // 1..n, each equally likely; n >= 1.
  std::int64_t ziehen(std::int64_t n);

  // Tests may replace the stream of r values.
  std::function<double()> vorgabe;

 private:
  std::mt19937_64 gen_;
};

}  // namespace zauber
